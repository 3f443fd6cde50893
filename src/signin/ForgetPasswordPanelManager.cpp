/*
 * Runs a password reset as two separate requests: SendOtp asks for a code for the typed number,
 * and ResetPassword sends number, code and new password together. Both check the input before
 * anything is sent, then hold the form locked between StartRequest and EndRequest, with
 * isRequestRunning turning away a second call. OnCreate prepares fields, buttons and keyboard
 * lift, while OnEnable blanks the form for each showing. The countdown in `resend` is a second
 * lock, on the OTP button alone, so code that unlocks the form has to ask it as well.
 */
#include "signin/ForgetPasswordPanelManager.h"

#include "base/ApiAnswer.h"
#include "base/Log.h"
#include "base/NumberParse.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"

namespace {

// SendFailed and ResetFailed are fallbacks, handed to ApiAnswer::Message for both a refused answer
// and a failed call.
const QString SendFailed = QStringLiteral("OTP send nahi ho paya.");
const QString ResetFailed = QStringLiteral("Password reset nahi ho paya.");
const QString InvalidNumber = QStringLiteral("Please enter valid 10 digit phone number.");
const QString NoClient = QStringLiteral("ApiClient available nahi hai.");

}  // namespace

// Leaves out the fields that the scene has not set, so callers can loop over the result without
// null checks.
std::vector<InputField*> ForgetPasswordPanelManager::Inputs() const {
    std::vector<InputField*> inputs;
    for (InputField* input :
         {phoneInputField.data(), otpInputField.data(), passwordInputField.data(), repeatPasswordInputField.data()}) {
        if (input)
            inputs.push_back(input);
    }
    return inputs;
}

void ForgetPasswordPanelManager::OnCreate() {
    if (!forgetPasswordPanel)
        forgetPasswordPanel = Object();
    // Comes after the fallback above, because panelRect may take over the value that was just
    // filled in.
    if (!panelRect)
        panelRect = forgetPasswordPanel;
    if (loaderPanel)
        loaderPanel->SetActive(false);
    // Read before the keyboard helper is configured, so it is the resting place; OnDisable puts
    // the panel back here.
    defaultPanelPosition = panelRect ? panelRect->AnchoredPosition() : QPointF();
    keyboard.Configure(this, {keyboardPadding, KeyboardAvoidance::Slide::Linear, moveSpeed, true});
    using Type = InputField::ContentType;
    ConfigureInput(phoneInputField, Type::Phone, 10);
    ConfigureInput(otpInputField, Type::IntegerNumber, 6);
    ConfigureInput(passwordInputField, Type::Password, 30);
    ConfigureInput(repeatPasswordInputField, Type::Password, 30);
    BindButtons(true);
}

// Does nothing for an unset field. The two listeners are registered under this component as owner,
// which lets OnDestroy remove them with RemoveAll(this) without knowing the keys 1 and 2.
void ForgetPasswordPanelManager::ConfigureInput(InputField* input, InputField::ContentType type, int limit) {
    if (!input)
        return;
    input->SetContentType(type);
    input->SetCharacterLimit(limit);
    input->SetInteractable(true);
    keyboard.AddInput(input, panelRect);
    const std::size_t selectKey = 1, leaveKey = 2;
    input->onSelect.Add(this, selectKey, [this, input] { keyboard.LiftOnce(input); });
    input->onEndEdit.Add(this, leaveKey, [this](const QString&) { keyboard.InputLeft(); });
}

void ForgetPasswordPanelManager::BindButtons(bool bind) {
    Button::Listen(this,
                   {{otpButton, &ForgetPasswordPanelManager::SendOtp},
                    {okButton, &ForgetPasswordPanelManager::ResetPassword},
                    {closeButton, &ForgetPasswordPanelManager::ClosePanel}},
                   bind);
}

void ForgetPasswordPanelManager::OnEnable() { ClearForm(); }

// The keyboard routines stop before the position is written, so that no slide still under way can
// move the panel off it again.
void ForgetPasswordPanelManager::OnDisable() {
    keyboard.StopRoutines();
    if (panelRect)
        panelRect->SetAnchoredPosition(defaultPanelPosition);
}

// The listeners capture `this`, so they have to be gone before the component is; the fields are
// separate objects that may outlive it.
void ForgetPasswordPanelManager::OnDestroy() {
    BindButtons(false);
    for (InputField* input : Inputs()) {
        input->onSelect.RemoveAll(this);
        input->onEndEdit.RemoveAll(this);
    }
}

// Form state ----------------------------------------------------------------------------------------------

void ForgetPasswordPanelManager::ClearForm() {
    // The flag and the countdown are cleared before SetControlsInteractable runs, since that asks
    // resend.Running() and would otherwise leave the OTP button locked from an earlier showing.
    isRequestRunning = false;
    resend.Stop();
    if (loaderPanel)
        loaderPanel->SetActive(false);
    SetControlsInteractable(true);
    for (InputField* input : Inputs())
        input->SetTextWithoutNotify(QString());
    // The countdown is given this label to work on, so the text is set afresh after the stop.
    if (otpButtonText)
        otpButtonText->SetText(QStringLiteral("OTP"));
    HideMessage();
}

void ForgetPasswordPanelManager::SetControlsInteractable(bool interactable) {
    for (Button* button : {closeButton.data(), okButton.data()}) {
        if (button)
            button->SetInteractable(interactable);
    }
    // Unlocking the form does not end the wait for a new code: if a reset fails 20 seconds into
    // the 59, the other controls open again and this button stays locked.
    if (otpButton)
        otpButton->SetInteractable(interactable && !resend.Running());
    for (InputField* input : Inputs())
        input->SetInteractable(interactable);
}

void ForgetPasswordPanelManager::StartRequest() {
    isRequestRunning = true;
    if (loaderPanel)
        loaderPanel->SetActive(true);
    SetControlsInteractable(false);
    HideMessage();
}

// Both callbacks of both requests call this first, so the form is usable again whichever way the
// request ended and before a message appears.
void ForgetPasswordPanelManager::EndRequest() {
    isRequestRunning = false;
    if (loaderPanel)
        loaderPanel->SetActive(false);
    SetControlsInteractable(true);
}

// Returns nothing, which lets the callers write `return ShowMessage(...)` to report and leave in
// one step. Without a popup the text still reaches the log.
void ForgetPasswordPanelManager::ShowMessage(const QString& message) {
    if (commonErrorPopup)
        commonErrorPopup->Show(message);
    else
        Log::Error(QStringLiteral("CommonErrorPopup is not assigned: ") + message);
}

void ForgetPasswordPanelManager::HideMessage() {
    if (commonErrorPopup)
        commonErrorPopup->Hide();
}

// The length checks apply to what AsciiDigits returns, not to the raw text of the field; an unset
// field gives an empty number and fails them.
QString ForgetPasswordPanelManager::PhoneNumber() const {
    return AsciiDigits(phoneInputField ? phoneInputField->Text() : QString());
}

// Requests ------------------------------------------------------------------------------------------------

void ForgetPasswordPanelManager::SendOtp() {
    if (isRequestRunning)
        return;
    const QString mobile = PhoneNumber();
    if (mobile.size() != 10)
        return ShowMessage(InvalidNumber);
    ApiClient* client = ApiClient::Instance();
    if (!client)
        return ShowMessage(NoClient);
    StartRequest();
    const SendOtpRequest request{mobile};
    client->PostJson(
        ApiEndpoints::passwordSendOTP, request.ToJson(), this,
        [this](const QString& body) {
            // Must precede resend.Start: EndRequest unlocks the OTP button, and the countdown then
            // takes charge of it.
            EndRequest();
            const ApiAnswer answer(body);
            // WhenAbsent::Pass is used for both requests here, while the login panel passes Fail
            // for its own.
            if (!answer.Succeeded(WhenAbsent::Pass))
                return ShowMessage(answer.Message(SendFailed));
            // The lambda lets the countdown ask whether a request is running, as a reset may be
            // when the 59 seconds run out.
            resend.Start(this, otpButton, otpButtonText, CountdownSeconds, QStringLiteral("OTP"),
                         [this] { return !isRequestRunning; });
            ShowMessage(QStringLiteral("OTP sent successfully."));
        },
        [this](const ApiError& error) {
            EndRequest();
            ShowMessage(ApiAnswer(error.message).Message(SendFailed));
        },
        false);
}

void ForgetPasswordPanelManager::ResetPassword() {
    if (isRequestRunning)
        return;
    const QString mobile = PhoneNumber();
    const QString otp = otpInputField ? otpInputField->Text().trimmed() : QString();
    // Passwords are taken as typed, without the trimming that the code gets, so a space at either
    // end counts as a character and has to be repeated too.
    const QString password = passwordInputField ? passwordInputField->Text() : QString();
    const QString repeated = repeatPasswordInputField ? repeatPasswordInputField->Text() : QString();
    // The checks stop at the first failure and nothing has been locked yet, so a plain return is
    // enough. A three-character password is refused for its length even when both fields agree;
    // four characters go on to the comparison.
    if (mobile.size() != 10)
        return ShowMessage(InvalidNumber);
    if (otp.size() != 6)
        return ShowMessage(QStringLiteral("Please enter valid 6 digit OTP."));
    if (password.size() < 4)
        return ShowMessage(QStringLiteral("Password must be at least 4 characters."));
    if (password != repeated)
        return ShowMessage(QStringLiteral("Passwords do not match."));
    ApiClient* client = ApiClient::Instance();
    if (!client)
        return ShowMessage(NoClient);
    StartRequest();
    const ResetPasswordRequest request{mobile, otp, password, repeated};
    client->PostJson(
        ApiEndpoints::forgetPassword, request.ToJson(), this,
        [this](const QString& body) {
            EndRequest();
            const ApiAnswer answer(body);
            if (!answer.Succeeded(WhenAbsent::Pass))
                return ShowMessage(answer.Message(ResetFailed));
            Log::Info(QStringLiteral("Password reset successful."));
            // Back to the login panel, where the player signs in; without the welcome screen the panel hides.
            if (welcomeManager)
                welcomeManager->BackToLoginPanel();
            else
                HidePanel();
        },
        [this](const ApiError& error) {
            EndRequest();
            ShowMessage(ApiAnswer(error.message).Message(ResetFailed));
        },
        false);
}

// Closing leaves the auth popup too: a popup without a panel in it would have no way out.
void ForgetPasswordPanelManager::ClosePanel() {
    // The close button is locked during a request, but QML can invoke this method directly, so the
    // flag is tested as well.
    if (isRequestRunning)
        return;
    if (welcomeManager)
        welcomeManager->CloseAuthPopup();
    else
        HidePanel();
}

void ForgetPasswordPanelManager::HidePanel() {
    if (forgetPasswordPanel)
        forgetPasswordPanel->SetActive(false);
}
