/*
 * Runs the refer-and-earn popup as one round trip: opening it shows placeholders and locks the
 * sharing buttons, a summary request goes out, and a good answer fills the fields from which the
 * popup is drawn. The referral code links fetching to sharing: a good answer stores it and unlocks
 * the buttons unless it is blank, while a request error clears it. Copying and both ways of
 * sharing test the code again before they use it.
 */
#include "lobby/ReferralController.h"

#include "base/ApiAnswer.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "common/ApiClient.h"
#include "common/ApiConfig.h"
#include "common/ApiEndpoints.h"
#include "platform/Device.h"

#include <QUrl>

#include <algorithm>

namespace {

// A null label is skipped, so one that the scene leaves unset does not stop the rest of a redraw.
void SetText(Label* label, const QString& text) {
    if (label)
        label->SetText(text);
}

}  // namespace

// The result is plain text with real line breaks and emoji. ShareOnWhatsApp has to encode it for a
// link, while ShareReferral passes it on as it is.
QString ReferralController::ShareText(const QString& code) {
    return QStringLiteral("🎮 Join ZORVIK and play now!\n\n🎁 Use my Referral Code:\n") + code +
           QStringLiteral("\n\n💰 Join using my code and earn rewards.\n\n📲 Download Now:\n") +
           ApiConfig::DownloadLink();
}

// Life ----------------------------------------------------------------------------------------------------

void ReferralController::OnStart() {
    Listen(true);
    // The friend and rules texts are fixed and written once here. Draw leaves them alone and only
    // refreshes what the summary can change.
    SetText(friendText1, QStringLiteral("1 Friend"));
    SetText(friendText2, QStringLiteral("2 Friends"));
    SetText(friendText3, QStringLiteral("3 Friends"));
    SetText(rulesText, QStringLiteral("Each valid sub-player will return you ₹160-₹200 as bonus.\n"
                                      "If the sub-player recharges ₹1000 or above, it becomes a valid player.\n"
                                      "Share through WhatsApp and other social media.\n"
                                      "You will earn bonus continuously on Refer & Earn."));
    // Shows the fields' defaults: no friends, an empty code and an empty bar. The sharing buttons
    // then stay locked until a summary brings a code.
    Draw();
    SetShareButtonsInteractable(false);
}

void ReferralController::OnDestroy() { Listen(false); }

// Detaches before attaching, so a repeated Listen(true) does not make one tap act twice.
void ReferralController::Listen(bool listen) {
    // As a named list it keeps its array alive to the end of the function, so both calls below can
    // read it.
    const std::initializer_list<std::pair<Button*, void (ReferralController::*)()>> bindings = {
        {referCloseButton, &ReferralController::CloseReferralPopup},
        {copyButton, &ReferralController::CopyReferralCode},
        {whatsappButton, &ReferralController::ShareOnWhatsApp},
        {shareButton, &ReferralController::ShareReferral}};
    Button::Listen(this, bindings, false);
    if (listen)
        Button::Listen(this, bindings, true);
}

// The popup -----------------------------------------------------------------------------------------------

void ReferralController::OpenReferralPopup() {
    if (!referWinPopup) {
        Log::Warning(QStringLiteral("ReferralController: referWinPopup assign nahi hai."));
        return;
    }
    referWinPopup->SetActive(true);
    referWinPopup->SetAsLastSibling();
    // The placeholders and the lock come before the request: values from an earlier opening are
    // not taken for fresh ones, and an answer that came back at once would not be overwritten by
    // them.
    SetText(friendsInvitedText, QStringLiteral("Friends Invited: ..."));
    SetText(codeText, QStringLiteral("..."));
    SetShareButtonsInteractable(false);
    FetchSummary();
}

void ReferralController::CloseReferralPopup() {
    if (referWinPopup)
        referWinPopup->SetActive(false);
}

void ReferralController::Draw() {
    SetText(friendsInvitedText, QStringLiteral("Friends Invited: %1").arg(friendsInvited));
    SetText(codeText, referralCode);
    // Each tier pays the amount for one friend times its number of friends: a referAmount of 50
    // gives 50, 100 and 150.
    const std::pair<Label*, int> tiers[] = {{amountText1, 1}, {amountText2, 2}, {amountText3, 3}};
    for (const auto& [label, times] : tiers)
        SetText(label, FormatNumber(referAmount * times, "0.##"));
    // The cast to double keeps the fraction: two friends of three fill about 0.67 of the bar,
    // where integer division would give 0. The clamp holds the result between 0 and 1.
    if (progressFill)
        progressFill->SetFillAmount(double(std::clamp(validFriends, 0, maxValidFriends)) / maxValidFriends);
}

void ReferralController::SetShareButtonsInteractable(bool interactable) {
    for (Button* button : {copyButton.data(), whatsappButton.data(), shareButton.data()}) {
        if (button)
            button->SetInteractable(interactable);
    }
}

// The summary ---------------------------------------------------------------------------------------------

// Openings do not wait for each other; answers are applied as they come.
void ReferralController::FetchSummary() {
    ApiClient* client = ApiClient::Instance();
    // With no client or no token nothing is sent, and the popup keeps the placeholders and locked
    // buttons it was opened with.
    if (!client || !client->HasToken()) {
        Log::Error(QStringLiteral("ReferralController: ApiClient ya AUTH_TOKEN available nahi hai."));
        return;
    }
    client->Get(
        ApiEndpoints::ReferralSummary, this, [this](const QString& body) { HandleSummary(body); },
        [this](const ApiError& error) { HandleSummaryError(error.message); }, true);
}

void ReferralController::HandleSummary(const QString& body) {
    const ApiAnswer answer(body);
    if (!answer.IsObject()) {
        Log::Error(QStringLiteral("Referral Summary parsing error: ") + answer.Error());
        return;
    }
    if (!answer.Succeeded(WhenAbsent::Fail)) {
        Log::Warning(QStringLiteral("Referral Summary API success=false"));
        return;
    }
    const Json::Value* data = Json::Find(answer.Root(), "data");
    if (!data || !data->is_object()) {
        Log::Warning(QStringLiteral("Referral Summary response me data nahi mila."));
        return;
    }
    // The code, the count and the list are read into locals and stored only after both amounts
    // were read too. A read that throws therefore leaves these three as the previous answer set
    // them.
    try {
        const QString code = Json::Text(*data, "myReferralCode").trimmed();
        const int invited = Json::Int(*data, "totalReferred");
        std::vector<ReferredUser> users;
        if (const Json::Value* list = Json::Find(*data, "referredUsers"); list && list->is_array()) {
            for (const Json::Value& user : *list) {
                // Entries that are not objects are skipped, so the list can be shorter than
                // friendsInvited, which comes from the service's own total.
                if (user.is_object())
                    users.push_back({Json::Text(user, "_id"), Json::Text(user, "referralCode"),
                                     Json::Text(user, "fullName"), Json::Text(user, "mobile"),
                                     Json::Text(user, "createdAt")});
            }
        }
        referAmount = Json::Amount(*data, "ReferAmount");
        referralEarning = Json::Amount(*data, "referralEarning");
        referralCode = code;
        friendsInvited = invited;
        referredUsers = std::move(users);
    } catch (const Json::ReadError& failure) {
        Log::Error(QStringLiteral("Referral Summary parsing error: ") + QString::fromUtf8(failure.what()));
        return;
    }
    // Only the bar's value is capped: with five friends referred the label says 5, while
    // validFriends is 3 and the bar is full.
    validFriends = std::clamp(friendsInvited, 0, maxValidFriends);
    Draw();
    // An answer can succeed and still carry a blank code; the buttons then stay locked.
    SetShareButtonsInteractable(!referralCode.trimmed().isEmpty());
}

// Writes the labels itself instead of calling Draw, so that the missing code shows as "--" and not
// as an empty label. The tier amounts keep their last values.
void ReferralController::HandleSummaryError(const QString& error) {
    Log::Info(QStringLiteral("Referral Summary API Error: ") + error);
    friendsInvited = validFriends = 0;
    referralCode.clear();
    SetText(friendsInvitedText, QStringLiteral("Friends Invited: 0"));
    SetText(codeText, QStringLiteral("--"));
    if (progressFill)
        progressFill->SetFillAmount(0);
    SetShareButtonsInteractable(false);
}

// Sharing -------------------------------------------------------------------------------------------------

bool ReferralController::HasCode() const {
    // The sharing methods can be invoked without their buttons, so the locked buttons alone do not
    // guarantee a code. One made of spaces counts as none.
    if (!referralCode.trimmed().isEmpty())
        return true;
    Log::Warning(QStringLiteral("Referral code is empty."));
    return false;
}

void ReferralController::CopyReferralCode() {
    if (!HasCode())
        return;
    Device::Current()->SetClipboardText(referralCode);
    Log::Info(QStringLiteral("Referral code copied: ") + referralCode);
    // The clipboard shows nothing by itself: the player learns that the tap did its work.
    if (commonErrorPopup)
        commonErrorPopup->Show(QStringLiteral("Referral code copied."));
}

void ReferralController::ShareOnWhatsApp() {
    if (!HasCode())
        return;
    // The text becomes part of an address, so its spaces, line breaks and emoji are
    // percent-encoded: a space turns into %20 and a line break into %0A. The encoded bytes are
    // plain ASCII, which makes fromLatin1 lossless.
    const QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(ShareText(referralCode)));
    Device::Current()->OpenUrl(QUrl(ApiConfig::ShareLink() + escaped, QUrl::StrictMode));
}

void ReferralController::ShareReferral() {
    if (!HasCode())
        return;
    QString failure;
    // A share that fails fills in the reason, which goes to the log; the player gets no message
    // from here.
    if (!Device::Current()->Share(QStringLiteral("Share Referral"), ShareText(referralCode), &failure))
        Log::Error(QStringLiteral("Referral Share Error: ") + failure);
}
