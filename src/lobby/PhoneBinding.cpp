/*
 * Runs a two-step form: a ten-digit mobile goes to the server to get a one-time password, then
 * number, password and optional referral code go up together to bind the account. isOtpSending and
 * isPhoneBinding mark a request in flight; while either is set, sending, confirming and closing
 * return at once, and each result handler clears its own flag before anything else.
 * isOtpSentSuccessfully opens the second step and is reset by opening the popup and by each new
 * send. Messages, the keyboard slide and the countdown all go through the profile panel, so Bind
 * must come before Create.
 */
#include "lobby/PhoneBinding.h"

#include "base/ApiAnswer.h"
#include "base/Log.h"
#include "base/NumberParse.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "lobby/DashboardManager.h"
#include "lobby/ProfilePanelManager.h"
#include "platform/PreferenceStore.h"

#include <algorithm>

namespace {

const QString InvalidNumber = QStringLiteral("Please enter valid 10 digit phone number.");
const QString NoClient = QStringLiteral("ApiClient is not available.");
const QString SendFailed = QStringLiteral("OTP could not be sent. Please try again.");
const QString BindingFailed = QStringLiteral("Phone binding failed. Please try again.");

}  // namespace

void PhoneBinding::Create() {
    if (bindingPhonePopup) {
        // Taken before the keyboard can have moved the popup. Without a popup here the flag stays
        // false and RestoreBindingPopupPosition does nothing.
        bindingPhonePopupDefaultPosition = bindingPhonePopup->AnchoredPosition();
        hasSavedBindingPopupPosition = true;
        bindingPhonePopup->SetActive(false);
    }
    // Speed is the inverse of the duration: 0.2 s gives 8 / 0.2 = 40. The inner floor keeps a zero
    // or negative duration from dividing by zero and caps the speed at 160; the outer one holds it
    // at 1 for durations above 8 s.
    const float speed = std::max(1.0f, 8.0f / std::max(0.05f, bindingKeyboardMoveDuration));
    keyboard.Configure(profile, {bindingKeyboardPadding, KeyboardAvoidance::Slide::Exponential, speed, true});
    if (bindingPhonePopup)
        keyboard.AddPanel(bindingPhonePopup);
    for (InputField* input : {phoneInputField.data(), otpInputField.data(), referralInputField.data()})
        keyboard.AddInput(input, bindingPhonePopup);

    Button::Listen(this,
                   {{boundButton, &PhoneBinding::OpenBindingPhonePopup},
                    {bindingCloseButton, &PhoneBinding::CloseBindingPhonePopup},
                    {sendOtpButton, &PhoneBinding::SendBindingOtp},
                    {confirmBindingButton, &PhoneBinding::ConfirmPhoneBinding}},
                   true);
    using Handler = void (PhoneBinding::*)();
    const std::pair<InputField*, Handler> selected[] = {
        {phoneInputField, &PhoneBinding::HandlePhoneInputSelected},
        {otpInputField, &PhoneBinding::HandleOtpInputSelected},
        {referralInputField, &PhoneBinding::HandleReferralInputSelected},
    };
    // A field the scene leaves out is skipped, so the form also works without a referral field.
    for (const auto& [input, handler] : selected) {
        if (input)
            input->onSelect.Add(this, handler);
    }
}

void PhoneBinding::Destroy() {
    keyboard.StopRoutines();
    for (InputField* input : {phoneInputField.data(), otpInputField.data(), referralInputField.data()}) {
        if (input)
            input->onSelect.RemoveAll(this);
    }
}

// Three states are used: send and close before a code has gone out or after a failed send, none
// while a request runs, and all three once a code was sent or a binding was answered.
void PhoneBinding::SetButtonsClickable(bool send, bool confirm, bool close) {
    if (sendOtpButton)
        sendOtpButton->SetInteractable(send);
    if (confirmBindingButton)
        confirmBindingButton->SetInteractable(confirm);
    if (bindingCloseButton)
        bindingCloseButton->SetInteractable(close);
}

// Opening and closing -------------------------------------------------------------------------------------

// From the profile panel, with a fresh form; a countdown of an earlier opening goes on.
void PhoneBinding::OpenBindingPhonePopup() {
    if (!bindingPhonePopup) {
        Log::Warning(QStringLiteral("BindingPhonePopup assign nahi hai."));
        return;
    }
    // A code sent during an earlier opening no longer counts, so ConfirmPhoneBinding asks for a
    // new send.
    isOtpSentSuccessfully = false;
    for (InputField* input : {phoneInputField.data(), otpInputField.data(), referralInputField.data()}) {
        if (input)
            input->SetTextWithoutNotify(QString());
    }
    if (sendOtpButtonText)
        sendOtpButtonText->SetText(QStringLiteral("OTP"));
    profile->HideCommonError();
    // The keyboard may have left the popup raised; it is put back without a slide before it is
    // shown.
    RestoreBindingPopupPosition(false);
    bindingPhonePopup->SetActive(true);
    bindingPhonePopup->SetAsLastSibling();
    keyboard.StartWatcher();
    SetButtonsClickable(true, false, true);
}

void PhoneBinding::CloseBindingPhonePopup() {
    // The popup stays up until the answer has arrived. HandleBindingResult therefore has to clear
    // isPhoneBinding before it calls this, or the popup would not close after a success.
    if (isOtpSending || isPhoneBinding)
        return;
    HideBindingKeyboard();
    if (bindingPhonePopup)
        bindingPhonePopup->SetActive(false);
}

void PhoneBinding::HideBindingKeyboard() {
    for (InputField* input : {phoneInputField.data(), otpInputField.data(), referralInputField.data()}) {
        if (input && input->Focused())
            input->DeactivateInputField();
    }
    // Stopped before the restore, so that a routine still running cannot move the popup away from
    // its rest position again.
    keyboard.StopRoutines();
    RestoreBindingPopupPosition(false);
}

void PhoneBinding::RestoreBindingPopupPosition(bool animated) {
    if (!hasSavedBindingPopupPosition || !bindingPhonePopup)
        return;
    if (animated)
        keyboard.SlideBack(bindingPhonePopup);
    else
        keyboard.RestoreAtOnce();
}

void PhoneBinding::HandlePhoneInputSelected() { keyboard.InputSelected(phoneInputField); }
void PhoneBinding::HandleOtpInputSelected() { keyboard.InputSelected(otpInputField); }
void PhoneBinding::HandleReferralInputSelected() { keyboard.InputSelected(referralInputField); }

// Reading the form ----------------------------------------------------------------------------------------

QString PhoneBinding::BindingMobile(const QString& typed) {
    // "+91 98765 43210" has the twelve digits 919876543210 and becomes 9876543210. The length test
    // keeps a ten-digit number that itself begins with 91 whole. Other lengths pass through
    // unchanged and are refused by the callers, which want exactly ten digits.
    QString digits = AsciiDigits(typed);
    if (digits.size() == 12 && digits.startsWith(QLatin1String("91")))
        digits.remove(0, 2);
    return digits;
}

QString PhoneBinding::GetBindingMobile() const {
    // A missing field reads as an empty number, which then fails the callers' length check like
    // any wrong entry.
    return phoneInputField ? BindingMobile(phoneInputField->Text()) : QString();
}

// A blank or unreadable answer fails; an object without "success" passes.
bool PhoneBinding::IsApiSuccess(const QString& response) { return ApiAnswer(response).Succeeded(WhenAbsent::Pass); }

// Sending the code ----------------------------------------------------------------------------------------

void PhoneBinding::SendBindingOtp() {
    if (isOtpSending || isPhoneBinding)
        return;
    const QString mobile = GetBindingMobile();
    if (mobile.size() != 10)
        return profile->ShowCommonError(InvalidNumber);
    ApiClient* client = ApiClient::Instance();
    if (!client)
        return profile->ShowCommonError(NoClient);

    // The countdown works on the send button and its label, so it ends before the button is
    // disabled for the request; a successful answer starts a new one.
    bindingOtpTimer.Stop();
    isOtpSending = true;
    // The earlier code is given up as soon as a new one is asked for. If this send fails,
    // confirming stays shut until another send succeeds.
    isOtpSentSuccessfully = false;
    SetButtonsClickable(false, false, false);
    profile->HideCommonError();
    const ProfilePanelManager::SendOtpRequest request{mobile, QStringLiteral("SIGNUP")};
    // Both outcomes meet in HandleSendResult. A reply that arrives normally can still carry a
    // refusal, so its body is judged by IsApiSuccess; a request error counts as failed without a
    // look at its text.
    client->PostJson(
        ApiEndpoints::SendOTP, request.ToJson(), this,
        [this](const QString& body) { HandleSendResult(body, IsApiSuccess(body)); },
        [this](const ApiError& error) { HandleSendResult(error.message, false); }, false);
}

void PhoneBinding::HandleSendResult(const QString& text, bool succeeded) {
    isOtpSending = false;
    isOtpSentSuccessfully = succeeded;
    if (!succeeded) {
        bindingOtpTimer.Stop();
        SetButtonsClickable(true, false, true);
        // The text is either a reply body or an error message; SendFailed is the fallback for when
        // no message can be taken from it.
        return profile->ShowCommonError(ProfilePanelManager::GetApiMessage(text, SendFailed));
    }
    SetButtonsClickable(true, true, true);
    // Started after SetButtonsClickable, so that what the countdown does to the send button is not
    // overwritten. The test it is given is false while either request is in flight.
    bindingOtpTimer.Start(profile, sendOtpButton, sendOtpButtonText, resendOtpSeconds, QStringLiteral("RESEND"),
                          [this] { return !isOtpSending && !isPhoneBinding; });
    profile->ShowCommonError(QStringLiteral("OTP sent successfully."));
}

// Binding -------------------------------------------------------------------------------------------------

void PhoneBinding::ConfirmPhoneBinding() {
    if (isOtpSending || isPhoneBinding)
        return;
    // Checked before the fields are read, so a user who skipped the first step is told about that
    // and not about an empty password.
    if (!isOtpSentSuccessfully)
        return profile->ShowCommonError(QStringLiteral("Please send OTP first."));
    const QString mobile = GetBindingMobile();
    const QString otp = otpInputField ? otpInputField->Text().trimmed() : QString();
    const QString referralCode = referralInputField ? referralInputField->Text().trimmed() : QString();
    if (mobile.size() != 10)
        return profile->ShowCommonError(InvalidNumber);
    // Measured after trimming, so a pasted " 123456 " passes. The referral code has no such check:
    // it is optional and goes up empty when not given.
    if (otp.size() != 6)
        return profile->ShowCommonError(QStringLiteral("Please enter valid 6 digit OTP."));
    ApiClient* client = ApiClient::Instance();
    if (!client)
        return profile->ShowCommonError(NoClient);

    isPhoneBinding = true;
    SetButtonsClickable(false, false, false);
    profile->HideCommonError();
    const ProfilePanelManager::UserSignupRequest request{mobile, otp, referralCode};
    // The mobile is captured by value, so the number shown and stored after a success is the one
    // that was sent, whatever the field holds by then.
    client->PostJson(
        ApiEndpoints::UserSignup, request.ToJson(), this,
        [this, mobile](const QString& body) { HandleBindingResult(body, IsApiSuccess(body), mobile); },
        [this, mobile](const ApiError& error) { HandleBindingResult(error.message, false, mobile); }, true);
}

void PhoneBinding::HandleBindingResult(const QString& text, bool succeeded, const QString& mobile) {
    isPhoneBinding = false;
    SetButtonsClickable(true, true, true);
    if (!succeeded)
        return profile->ShowCommonError(ProfilePanelManager::GetApiMessage(text, BindingFailed));
    // The panel masks the number and hides its bind button, and the number is stored, before the
    // popup closes; the dashboard is told last, when all of this is in place.
    profile->SetBoundMobile(mobile);
    PreferenceStore::SetString(QStringLiteral("MOBILE"), mobile);
    PreferenceStore::Save();
    CloseBindingPhonePopup();
    Log::Info(QStringLiteral("Phone binding successful."));
    if (profile->dashboardManager)
        profile->dashboardManager->OnSignupCompleted(mobile);
    else
        Log::Error(QStringLiteral("ProfilePanelManager: DashboardManager reference assign nahi hai."));
}
