/*
 * Signs a player in by phone number and one-time code. SendOtp requests the code and, once
 * HandleSendAnswer accepts the answer, otpSent opens the login button; VerifyOtp then sends number
 * and code, and HandleVerifyAnswer stores the session and loads the dashboard scene.
 * isRequestRunning admits one request at a time, and editing the number takes otpSent back.
 * OnStart checks the scene references before it binds listeners, while OnEnable, Setup and
 * ClosePopup bring the panel back to a resting state. The button states follow from three things
 * together: the running request, otpSent and the resend countdown.
 */
#include "signin/LoginPanelManager.h"

#include "base/ApiAnswer.h"
#include "base/Log.h"
#include "base/NumberParse.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "common/UserProfileCache.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"

namespace {

// The first two stand in when an answer or error carries no message of its own.
const QString SendFailed = QStringLiteral("OTP could not be sent. Please try again.");
const QString VerifyFailed = QStringLiteral("OTP verification failed.");
const QString InvalidNumber = QStringLiteral("Please enter a valid 10-digit phone number.");

}  // namespace

// A negative limit means no limit. With a limit of 10, twelve digits are cut to the first ten;
// with 0 the result is empty.
QString LoginPanelManager::Digits(const QString& text, int limit) {
    const QString digits = AsciiDigits(text);
    return limit < 0 ? digits : digits.left(limit);
}

// Life ----------------------------------------------------------------------------------------------------

void LoginPanelManager::OnCreate() {
    if (!loginPanel)
        loginPanel = Object();
    // Recorded while the panel is at rest, after the fallback above has settled which object it
    // is; ResetPanelPosition returns to it.
    originalPanelPosition = loginPanel ? loginPanel->AnchoredPosition() : QPointF();
    keyboard.Configure(this, {keyboardPadding, KeyboardAvoidance::Slide::Exponential, keyboardMoveSpeed, true});
    keyboard.AddInput(mobileInput, loginPanel);
    keyboard.AddInput(otpInput, loginPanel);
    ShowLoader(false);
    HideMessage();
}

// Goes through the whole list instead of stopping at the first gap, so one run logs every missing
// reference. loaderPanel, welcomeManager and sendOtpButtonText are not listed: they are optional,
// and their uses test for null.
bool LoginPanelManager::CheckReferences() {
    const std::pair<const QObject*, const char*> required[] = {
        {authPopup, "AuthPopup"},         {loginPanel, "LoginPanel"},
        {mobileInput, "MobileInput"},     {otpInput, "OtpInputField"},
        {sendOtpButton, "SendOtpButton"}, {loginButton, "LoginButton"},
        {closeButton, "CloseButton"},     {commonErrorPopup, "CommonErrorPopup"},
    };
    bool complete = true;
    for (const auto& [reference, name] : required) {
        if (!reference) {
            Log::Error(QLatin1String(name) + QStringLiteral(" is not assigned."));
            complete = false;
        }
    }
    return complete;
}

void LoginPanelManager::OnStart() {
    // Past this check the two inputs are used without null tests. When it fails, the component is
    // switched off with no listeners bound, so the buttons do nothing.
    if (!CheckReferences()) {
        SetEnabled(false);
        return;
    }
    mobileInput->SetContentType(InputField::ContentType::Phone);
    mobileInput->SetCharacterLimit(10);
    otpInput->SetContentType(InputField::ContentType::IntegerNumber);
    otpInput->SetCharacterLimit(6);
    Bind(true);
    // Leaves the login button locked until a code has been sent.
    ResetForm();
    keyboard.StartWatcher();
}

void LoginPanelManager::OnEnable() {
    isRequestRunning = false;
    ShowLoader(false);
    HideMessage();
    ResetPanelPosition();
    keyboard.StartWatcher();
    // The focus is cleared one frame later instead of here, so that a field focused during the
    // enabling frame loses it too.
    focusRoutine.Start(this, ClearFocusNextFrame());
}

// Routines stop first, then focus and position are reset; a slide still running could otherwise
// move the panel after it was put back. The countdown ends with the panel.
void LoginPanelManager::OnDisable() {
    keyboard.StopRoutines();
    ClearInputFocus();
    ResetPanelPosition();
    StopCountdown();
}

void LoginPanelManager::OnDestroy() {
    keyboard.StopRoutines();
    Bind(false);
}

// Adds or removes the same listeners, matched by owner and key, so the keys must be identical in
// both directions. The null tests matter on removal: OnDestroy calls this even when
// CheckReferences found a field missing.
void LoginPanelManager::Bind(bool bind) {
    const std::size_t selectedKey = 1;
    const std::size_t filterKey = 2;
    for (InputField* input : {mobileInput.data(), otpInput.data()}) {
        if (!input)
            continue;
        if (bind)
            input->onSelect.Add(this, selectedKey, [this] { OnInputSelected(); });
        else
            input->onSelect.Remove(this, selectedKey);
    }
    // Only the number field is filtered while typing; the code is reduced to digits when VerifyOtp
    // reads it.
    if (mobileInput) {
        if (bind)
            mobileInput->onValueChanged.Add(this, filterKey, [this](const QString& text) { OnMobileChanged(text); });
        else
            mobileInput->onValueChanged.Remove(this, filterKey);
    }
    Button::Listen(this,
                   {{sendOtpButton, &LoginPanelManager::SendOtp},
                    {loginButton, &LoginPanelManager::VerifyOtp},
                    {closeButton, &LoginPanelManager::ClosePopup}},
                   bind);
}

Routine LoginPanelManager::ClearFocusNextFrame() {
    co_await NextFrame();
    ClearInputFocus();
    // Empties the handle that OnEnable started this routine through, now that its work is done.
    focusRoutine.Clear();
}

// Form state ----------------------------------------------------------------------------------------------

void LoginPanelManager::Setup(WelcomeManager::AuthMode) {
    // The mode argument is unnamed because the form is prepared the same way for each mode.
    isRequestRunning = false;
    for (InputField* input : {mobileInput.data(), otpInput.data()}) {
        // Written without notifying, so OnMobileChanged does not run for this; ResetForm below
        // takes back otpSent instead.
        if (input)
            input->SetTextWithoutNotify(QString());
    }
    ResetForm();
    // The watcher is stopped while position and focus are put back, and started again only when
    // the panel is at rest.
    keyboard.StopRoutines();
    ResetPanelPosition();
    ClearInputFocus();
    keyboard.StartWatcher();
}

void LoginPanelManager::ResetForm() {
    ResetOtpState();
    for (InputField* input : {mobileInput.data(), otpInput.data()}) {
        if (input)
            input->SetInteractable(true);
    }
    if (closeButton)
        closeButton->SetInteractable(true);
}

// Returns to the state before a code was sent. The send button opens only if no countdown is
// running, so changing the number does not shorten the wait for another code.
void LoginPanelManager::ResetOtpState() {
    otpSent = false;
    if (sendOtpButton)
        sendOtpButton->SetInteractable(!resend.Running());
    if (loginButton)
        loginButton->SetInteractable(false);
    if (sendOtpButtonText)
        sendOtpButtonText->SetText(QStringLiteral("OTP"));
}

// Passing true does not open everything. With a countdown running and a code sent, the login
// button opens and the send button stays locked; with neither, it is the other way round.
void LoginPanelManager::SetFormInteractable(bool interactable) {
    for (InputField* input : {mobileInput.data(), otpInput.data()}) {
        if (input)
            input->SetInteractable(interactable);
    }
    if (sendOtpButton)
        sendOtpButton->SetInteractable(interactable && !resend.Running());
    if (loginButton)
        loginButton->SetInteractable(interactable && otpSent);
    if (closeButton)
        closeButton->SetInteractable(interactable);
}

void LoginPanelManager::ClearInputFocus() {
    for (InputField* input : {mobileInput.data(), otpInput.data()}) {
        if (input)
            input->DeactivateInputField();
    }
}

// The keyboard helper restores first, and the recorded position is written last, so the panel ends
// exactly where OnCreate found it.
void LoginPanelManager::ResetPanelPosition() {
    keyboard.RestoreAtOnce();
    if (loginPanel)
        loginPanel->SetAnchoredPosition(originalPanelPosition);
}

void LoginPanelManager::ShowLoader(bool show) {
    if (loaderPanel)
        loaderPanel->SetActive(show);
}

void LoginPanelManager::ShowMessage(const QString& message) {
    if (commonErrorPopup)
        commonErrorPopup->Show(message);
    else
        Log::Info(message);
}

void LoginPanelManager::HideMessage() {
    if (commonErrorPopup)
        commonErrorPopup->Hide();
}

// Selecting a field dismisses the last message, and makes sure that the keyboard is being watched
// before it covers the field.
void LoginPanelManager::OnInputSelected() {
    HideMessage();
    keyboard.StartWatcher();
}

// A changed number needs a new code.
void LoginPanelManager::OnMobileChanged(const QString& text) {
    // The flag marks a change that this method makes itself, so that correcting the text cannot
    // lead back into the correction.
    if (isUpdatingMobile || !mobileInput)
        return;
    const QString digits = Digits(text, 10);
    // Writes back only when something had to go, for example an eleventh digit, since replacing
    // the text also moves the caret. The caret is then set to the end, at position 10 or less.
    if (digits != text) {
        isUpdatingMobile = true;
        mobileInput->SetTextWithoutNotify(digits);
        mobileInput->SetCaretPosition(int(digits.size()));
        isUpdatingMobile = false;
    }
    // The code belongs to the number it was sent to, so it is emptied along with otpSent. Before a
    // code was sent there is nothing to take back, and the buttons stay as they are.
    if (otpSent) {
        if (otpInput)
            otpInput->SetTextWithoutNotify(QString());
        ResetOtpState();
    }
    HideMessage();
}

// Sending the code ----------------------------------------------------------------------------------------

void LoginPanelManager::SendOtp() {
    if (isRequestRunning)
        return;
    const QString mobile = Digits(mobileInput ? mobileInput->Text() : QString());
    if (mobile.size() != 10)
        return ShowMessage(InvalidNumber);
    ApiClient* client = ApiClient::Instance();
    if (!client)
        return ShowMessage(QStringLiteral("ApiClient is not available."));

    isRequestRunning = true;
    // Cleared before the call goes out, so that if a resend fails, VerifyOtp asks for a new code
    // instead of accepting the earlier one.
    otpSent = false;
    for (Button* button : {sendOtpButton.data(), loginButton.data(), closeButton.data()}) {
        if (button)
            button->SetInteractable(false);
    }
    if (sendOtpButtonText)
        sendOtpButtonText->SetText(QStringLiteral("SEND..."));
    HideMessage();
    const SendOtpRequest request{mobile, QStringLiteral("LOGIN")};
    client->PostJson(
        ApiEndpoints::SendOTP, request.ToJson(), this, [this](const QString& body) { HandleSendAnswer(body); },
        [this](const ApiError& error) { HandleSendError(error.message); }, false);
}

// Ends the request first, because the countdown started below asks isRequestRunning through its
// lambda.
void LoginPanelManager::HandleSendAnswer(const QString& body) {
    isRequestRunning = false;
    const ApiAnswer answer(body);
    if (!answer.Succeeded(WhenAbsent::Fail)) {
        // Opens the send button for another try; the close button is not covered by it and is
        // opened separately.
        ResetOtpState();
        if (closeButton)
            closeButton->SetInteractable(true);
        return ShowMessage(answer.Message(SendFailed));
    }
    otpSent = true;
    // The send button is left out on purpose: it stays locked from SendOtp, and the countdown
    // takes it over.
    for (Button* button : {loginButton.data(), closeButton.data()}) {
        if (button)
            button->SetInteractable(true);
    }
    resend.Start(this, sendOtpButton, sendOtpButtonText, resendOtpSeconds, QStringLiteral("OTP"),
                 [this] { return !isRequestRunning; });
    ShowMessage(answer.Message(QStringLiteral("OTP sent successfully.")));
}

void LoginPanelManager::HandleSendError(const QString& error) {
    isRequestRunning = false;
    // The countdown stops before ResetOtpState, which asks resend.Running() to decide whether the
    // send button opens.
    StopCountdown();
    ResetOtpState();
    if (closeButton)
        closeButton->SetInteractable(true);
    ShowMessage(ApiAnswer(error).Message(SendFailed));
}

void LoginPanelManager::StopCountdown() { resend.Stop(); }

// Verifying -----------------------------------------------------------------------------------------------

void LoginPanelManager::VerifyOtp() {
    if (isRequestRunning)
        return;
    const QString mobile = Digits(mobileInput ? mobileInput->Text() : QString());
    const QString otp = Digits(otpInput ? otpInput->Text() : QString());
    if (mobile.size() != 10)
        return ShowMessage(InvalidNumber);
    if (!otpSent)
        return ShowMessage(QStringLiteral("Please send OTP first."));
    if (otp.size() != 6)
        return ShowMessage(QStringLiteral("Please enter a valid 6-digit OTP."));
    ApiClient* client = ApiClient::Instance();
    if (!client)
        return ShowMessage(QStringLiteral("ApiClient available nahi hai."));

    isRequestRunning = true;
    SetFormInteractable(false);
    ClearInputFocus();
    HideMessage();
    ShowLoader(true);
    // Shared by both callbacks and run before either looks at the outcome. otpSent is still set at
    // that point, so after a refused code the login button opens again and the player can correct
    // the code without requesting a new one.
    auto finish = [this] {
        ShowLoader(false);
        isRequestRunning = false;
        SetFormInteractable(true);
    };
    const VerifyOtpRequest request{mobile, otp};
    client->PostJson(
        ApiEndpoints::verifyOTP, request.ToJson(), this,
        [this, finish, mobile](const QString& body) {
            finish();
            HandleVerifyAnswer(body, mobile);
        },
        [this, finish](const ApiError& error) {
            finish();
            ShowMessage(ApiAnswer(error.message).Message(VerifyFailed));
        },
        false);
}

// Reads everything into local strings before the first write to the store, so an answer that turns
// out unreadable halfway leaves the stored session untouched.
void LoginPanelManager::HandleVerifyAnswer(const QString& body, const QString& mobile) {
    const ApiAnswer answer(body);
    if (!answer.Succeeded(WhenAbsent::Fail))
        return ShowMessage(answer.Message(VerifyFailed));
    // A member of another kind than the answer's shape makes it unreadable as a whole, so that a token made of
    // an object's JSON is never stored.
    const auto objectOrAbsent = [](const Json::Value& parent, const char* key, const char* what) {
        // An absent or null member passes and leaves its values empty; a list, text or number
        // throws. With "user" given as a plain text, the whole answer is rejected even if the
        // access token beside it is fine.
        const auto found = parent.find(key);
        if (found != parent.end() && !found->is_null() && !found->is_object())
            throw Json::ReadError(std::string(what) + " is not an object");
    };
    const auto text = [](const Json::Value& data, const char* path) {
        const Json::Value* value = Json::Find(data, path);
        // Lists and objects are refused, while a plain number is accepted and turned into text, so
        // a numeric userId works. An absent value gives an empty string, and trimming makes a
        // token of nothing but spaces count as missing.
        if (value && value->is_structured())
            throw Json::ReadError(std::string("data.") + path + " is not a text");
        return value ? Json::ToText(*value).trimmed() : QString();
    };
    QString accessToken, refreshToken, answeredMobile, fullName, userId;
    try {
        // Each parent's kind is checked before its members are looked up. Without "data" the
        // strings all stay empty, and the access token check after the block reports it.
        objectOrAbsent(answer.Root(), "data", "data");
        if (const Json::Value* data = Json::Find(answer.Root(), "data")) {
            objectOrAbsent(*data, "user", "data.user");
            accessToken = text(*data, "accessToken");
            refreshToken = text(*data, "refreshToken");
            answeredMobile = text(*data, "user.mobile");
            fullName = text(*data, "user.fullName");
            userId = text(*data, "user.userId");
        }
    } catch (const Json::ReadError& failure) {
        // The log names the member that did not fit; the player gets a general message.
        Log::Error(QStringLiteral("Verify OTP response parsing error: ") + QString::fromUtf8(failure.what()));
        return ShowMessage(QStringLiteral("Invalid login response."));
    }
    if (accessToken.isEmpty())
        return ShowMessage(QStringLiteral("Access token was not found in the response."));

    // The token goes first: one that the store refuses leaves the player signed out, as a failed sign-in.
    if (!PreferenceStore::SetString(QStringLiteral("AUTH_TOKEN"), accessToken))
        return ShowMessage(VerifyFailed);
    // Written only after the token was accepted, so the signed-in mark never stands for a token
    // that this sign-in failed to store.
    PreferenceStore::SetInt(QStringLiteral("IS_LOGGED_IN"), 1);
    PreferenceStore::SetString(QStringLiteral("ACCESS_TOKEN"), accessToken);
    // The server's form of the number wins; the one sent with the request fills in when the answer
    // has none.
    PreferenceStore::SetString(QStringLiteral("MOBILE"), answeredMobile.isEmpty() ? mobile : answeredMobile);
    if (!refreshToken.isEmpty())
        PreferenceStore::SetString(QStringLiteral("REFRESH_TOKEN"), refreshToken);
    if (!fullName.isEmpty())
        PreferenceStore::SetString(QStringLiteral("USER_NAME"), fullName);
    // The previous player's id would hand this player that player's payment links.
    if (!userId.isEmpty())
        PreferenceStore::SetString(QStringLiteral("USER_ID"), userId);
    else
        PreferenceStore::DeleteKey(QStringLiteral("USER_ID"));
    // Saving and clearing the cached profile come before the scene change, so the dashboard starts
    // from this player's stored values and not from a profile cached earlier.
    PreferenceStore::Save();
    UserProfileCache::Clear();
    Engine::Current()->LoadScene(dashboardSceneName);
}

// Closing -------------------------------------------------------------------------------------------------

void LoginPanelManager::ClosePopup() {
    // Closing waits for the answer: a verify that succeeded behind a closed popup would still
    // change the scene. The flag is tested here as well as the button being locked.
    if (isRequestRunning)
        return;
    HideMessage();
    ClearInputFocus();
    keyboard.StopRoutines();
    ResetPanelPosition();
    for (InputField* input : {mobileInput.data(), otpInput.data()}) {
        if (input)
            input->SetTextWithoutNotify(QString());
    }
    // Runs after the fields are emptied without notification, since OnMobileChanged did not get
    // the chance to take back otpSent.
    ResetForm();
    // Takes the first way out that exists: the welcome screen, which is an optional reference,
    // then the popup itself, then this component's own object.
    if (welcomeManager)
        welcomeManager->CloseAuthPopup();
    else if (authPopup)
        authPopup->SetActive(false);
    else if (Object())
        Object()->SetActive(false);
}
