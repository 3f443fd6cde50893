/*
 * Fetches the player's profile, fills the panel's labels and photo from it, and runs phone binding
 * and profile editing as two parts that it creates and destroys along with itself. Opening the
 * panel starts a request, with isProfileLoading keeping a second one from overlapping it.
 * HandleProfileAnswer checks the answer's structure before it writes any label, and starts the
 * picture download last. Both parts report back through the message methods here, and a downloaded
 * photo and a newly chosen avatar take the same way to the panel, the dashboard and the shared
 * cache.
 */
#include "lobby/ProfilePanelManager.h"

#include "base/ApiAnswer.h"
#include "base/Log.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "common/UserProfileCache.h"
#include "lobby/DashboardManager.h"
#include "platform/PictureDownload.h"

namespace {

const QString LoadFailed = QStringLiteral("Profile load nahi ho payi.");

// A member's JSON text: `absent` when the key is missing, "" for JSON null.
QString MemberText(const Json::Value* object, const char* key, const QString& absent) {
    // A missing key and a null differ on purpose of display: without "totalBalance", or without a
    // wallet at all, the balance reads "0", while "totalBalance": null gives "" and is shown as
    // "--".
    if (!object || !object->is_object() || !object->contains(key))
        return absent;
    return Json::ToText((*object)[key]);
}

// Keeps a label from standing blank: "  " becomes "--" and " 50 " becomes "50".
QString OrDashes(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("--") : trimmed;
}

}  // namespace

ProfilePanelManager::ProfilePanelManager(QObject* parent) : Component(parent) {
    // The parts need their owner before OnCreate, because binding.Create already passes it on to
    // the keyboard handling.
    binding.Bind(this);
    editor.Bind(this);
}

DashboardManager* ProfilePanelManager::Get_dashboardManager() const { return dashboardManager.data(); }
void ProfilePanelManager::Set_dashboardManager(DashboardManager* value) { dashboardManager = value; }

// Life ----------------------------------------------------------------------------------------------------

void ProfilePanelManager::OnCreate() {
    // Without a panel set in the scene, the component's own object is the panel that is shown and
    // hidden.
    if (!profilePanel)
        profilePanel = Object();
    if (bonusPopup)
        bonusPopup->SetActive(false);
    binding.Create();
    editor.Create();
    ListenToButtons(true);
}

void ProfilePanelManager::ListenToButtons(bool listen) {
    Button::Listen(this,
                   {{profileCloseButton, &ProfilePanelManager::CloseProfilePanel},
                    {helpButton, &ProfilePanelManager::OpenBonusPopup},
                    {bonusTrueButton, &ProfilePanelManager::CloseBonusPopup}},
                   listen);
}

void ProfilePanelManager::OnFrame() { editor.CheckOutsidePress(); }

void ProfilePanelManager::OnDestroy() {
    binding.Destroy();
    editor.Destroy();
    ListenToButtons(false);
}

// Messages ------------------------------------------------------------------------------------------------

void ProfilePanelManager::ShowCommonError(const QString& message) {
    // Without a popup the message goes to the log, so callers can report an error without checking
    // for one.
    if (commonErrorPopup)
        commonErrorPopup->Show(message);
    else
        Log::Error(QStringLiteral("CommonErrorPopup is not assigned: ") + message);
}

void ProfilePanelManager::HideCommonError() {
    if (commonErrorPopup)
        commonErrorPopup->Hide();
}

QString ProfilePanelManager::GetApiMessage(const QString& response, const QString& fallbackMessage) {
    return ApiAnswer(response).Message(fallbackMessage);
}

// The panel -----------------------------------------------------------------------------------------------

void ProfilePanelManager::OpenProfilePanel() {
    if (profilePanel) {
        profilePanel->SetActive(true);
        profilePanel->SetAsLastSibling();
    }
    // The profile is asked for on each opening; until the answer arrives the labels keep their
    // earlier values.
    GetUserProfile();
}

void ProfilePanelManager::CloseProfilePanel() {
    // Editing ends first, while the popups are still active, and each popup is sent back toward
    // its rest position. The name popup can then be hidden directly, since the rest of
    // CloseNameEditPopup's work is done.
    editor.HideNameKeyboard();
    binding.HideBindingKeyboard();
    if (editor.nameEditPopup)
        editor.nameEditPopup->SetActive(false);
    CloseBonusPopup();
    editor.CloseAvatarSelectionPopup();
    if (profilePanel)
        profilePanel->SetActive(false);
}

void ProfilePanelManager::OpenBonusPopup() {
    if (!bonusPopup)
        return;
    bonusPopup->SetActive(true);
    bonusPopup->SetAsLastSibling();
}

void ProfilePanelManager::CloseBonusPopup() {
    if (bonusPopup)
        bonusPopup->SetActive(false);
}

void ProfilePanelManager::GetUserProfile() {
    if (isProfileLoading)
        return;
    ApiClient* client = ApiClient::Instance();
    if (!client)
        return ShowCommonError(QStringLiteral("ApiClient available nahi hai."));
    if (!client->HasToken())
        return ShowCommonError(QStringLiteral("AUTH_TOKEN available nahi hai."));
    // Set only after the early returns, because just the two callbacks clear it; set sooner, a
    // missing token would block later loads.
    isProfileLoading = true;
    client->Get(
        ApiEndpoints::GetProfile, this, [this](const QString& body) { HandleProfileAnswer(body); },
        [this](const ApiError& error) {
            isProfileLoading = false;
            Log::Info(QStringLiteral("User Profile API Error: ") + error.message);
            ShowCommonError(GetApiMessage(error.message, LoadFailed));
        },
        true);
}

void ProfilePanelManager::HandleProfileAnswer(const QString& body) {
    isProfileLoading = false;
    const ApiAnswer answer(body);
    const Json::Value& root = answer.Root();
    // Treats a missing key and a JSON null alike, so "user": null is reported as a missing user
    // and not as one of the wrong type.
    const auto member = [](const Json::Value& object, const char* key) -> const Json::Value* {
        const auto found = object.find(key);
        return found == object.end() || found->is_null() ? nullptr : &*found;
    };
    const Json::Value* data = answer.IsObject() ? member(root, "data") : nullptr;
    const Json::Value* user = data && data->is_object() ? member(*data, "user") : nullptr;
    // Only wrong types stop here; a missing data or user is let through. A refusal such as
    // {"success":false,"message":"Expired"} therefore reaches the success check below and shows
    // the server's message instead of a parsing error.
    if (!answer.IsObject() || (data && !data->is_object()) || (user && !user->is_object())) {
        Log::Error(QStringLiteral("Profile response parsing error: ") +
                   (answer.IsObject() ? QStringLiteral("data or user is not an object") : answer.Error()));
        return ShowCommonError(QStringLiteral("Profile response invalid hai."));
    }
    if (!answer.Succeeded(WhenAbsent::Fail))
        return ShowCommonError(answer.MessageOnly(LoadFailed));
    // Past this point data is known to be an object too, since user was found inside it; the
    // wallet lookup below relies on that when it dereferences data.
    if (!user)
        return ShowCommonError(QStringLiteral("Profile response me data.user nahi mila."));

    const QString name = MemberText(user, "fullName", QString()).trimmed();
    const QString userId = MemberText(user, "userId", QString()).trimmed();
    const QString mobile = MemberText(user, "mobile", QString()).trimmed();
    const QString address = DashboardManager::PictureAddress(MemberText(user, "profileImage", QString()).trimmed(),
                                                             MemberText(data, "baseUrl", QString()).trimmed());
    const Json::Value* wallet = member(*data, "wallet");
    currentProfileImage = address;
    // Writes the number as it came, so it must run before SetBoundMobile, which replaces it with
    // the masked form. A number starting with "GUEST_" skips that step, and the bind button stays
    // as it is.
    SetProfileData(name, userId, mobile);
    if (!mobile.isEmpty() && !mobile.startsWith(QLatin1String("GUEST_")))
        SetBoundMobile(mobile);
    SetCapitalAndBonus(MemberText(wallet, "totalBalance", QStringLiteral("0")),
                       MemberText(wallet, "bonusBalance", QStringLiteral("0")));
    // Without an address no download starts and the photo shown so far stays.
    if (!address.isEmpty())
        profileImageRoutine.Start(this, DownloadPicture(address));
}

void ProfilePanelManager::SetProfileData(const QString& displayName, const QString& userId,
                                         const QString& mobileNumber) {
    if (nameValueText)
        nameValueText->SetText(OrDashes(displayName));
    if (userIdText) {
        const QString id = userId.trimmed();
        userIdText->SetText(id.isEmpty() ? QStringLiteral("ID : --") : QStringLiteral("ID: ") + id);
    }
    if (mobileValueText)
        mobileValueText->SetText(OrDashes(mobileNumber));
}

void ProfilePanelManager::SetCapitalAndBonus(const QString& capitalValue, const QString& bonusValue) {
    if (capitalText)
        capitalText->SetText(OrDashes(capitalValue));
    if (bonusText)
        bonusText->SetText(OrDashes(bonusValue));
}

void ProfilePanelManager::SetBoundMobile(const QString& mobile) {
    if (mobile.trimmed().isEmpty())
        return;
    // 9876543210 is shown as +91******3210. The number of stars is fixed, whatever the length.
    if (mobileValueText)
        mobileValueText->SetText(QStringLiteral("+91******") + mobile.right(4));
    // A bound account has nothing left to bind, so the button that opens the binding popup goes
    // away.
    if (binding.boundButton)
        binding.boundButton->SetActive(false);
}

// The picture ---------------------------------------------------------------------------------------------

Routine ProfilePanelManager::DownloadPicture(QString address) {
    Log::Info(QStringLiteral("ProfilePanelManager: profile picture ") + address);
    // The panel's photo is the largest place the picture is shown in; the tables take it from here too.
    QSizeF largest;
    for (const Picture* photo : {profilePhoto.data(), dashboardProfilePhoto.data()}) {
        // Width and height grow separately: photos of 200 x 100 and 120 x 150 ask for 200 x 150,
        // enough for both.
        if (photo)
            largest = largest.expandedTo(photo->size());
    }
    // A local of the coroutine, so it stays alive in its frame until the wait is over and the
    // result has been read. The address is taken by value for the same reason.
    PictureDownload download{QUrl(address), {.shownSize = PictureDownload::ShownSize(largest)}};
    co_await WaitFor(download);
    if (download.Succeeded())
        SetProfilePhoto(download.Result());
    else
        Log::Error(QStringLiteral("Profile Image Load Error: ") + download.Error() + QStringLiteral("\nURL: ") +
                   address);
    profileImageRoutine.Clear();
}

void ProfilePanelManager::SetProfilePhoto(const Texture& profileSprite) {
    // Without the panel's photo, or with an empty texture, nothing changes: the cache and the
    // dashboard photo also keep what they have.
    if (!profilePhoto || profileSprite.IsNull())
        return;
    UserProfileCache::SetProfileSprite(profileSprite);
    // The pictures below receive only the texture's address; the texture itself is kept here.
    shownPhoto = profileSprite;
    for (Picture* photo : {profilePhoto.data(), dashboardProfilePhoto.data()}) {
        if (!photo)
            continue;
        photo->SetSprite(profileSprite.Url());
        photo->SetPreserveAspect(true);
    }
}
