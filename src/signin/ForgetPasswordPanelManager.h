#pragma once

#include "base/Json.h"
#include "common/CommonErrorPopup.h"
#include "common/KeyboardAvoidance.h"
#include "common/ResendCountdown.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "signin/WelcomeManager.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Label.h"

// The password reset form of the auth popup: a phone number, a one-time password sent to it, the new password
// twice. It stores nothing; after a reset the welcome screen shows the login panel again.
class ForgetPasswordPanelManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, forgetPasswordPanel)  // the component's own object when unset
    SCENE_REF(WelcomeManager, welcomeManager)    // closes the auth popup, or goes back to the login panel
    SCENE_REF(Button, closeButton)
    SCENE_REF(Button, otpButton)
    SCENE_REF(Button, okButton)
    SCENE_REF(InputField, phoneInputField)
    SCENE_REF(InputField, otpInputField)
    SCENE_REF(InputField, passwordInputField)
    SCENE_REF(InputField, repeatPasswordInputField)
    SCENE_REF(Label, otpButtonText)
    SCENE_REF(CommonErrorPopup, commonErrorPopup)
    SCENE_REF(SceneObject, loaderPanel)
    SCENE_REF(SceneObject, panelRect)           // what the keyboard lifts; forgetPasswordPanel when unset
    SCENE_VALUE(float, moveSpeed, 10.0f)        // share of the way per second, linear
    SCENE_VALUE(float, keyboardPadding, 30.0f)  // pixels above the keyboard

public:
    // The bodies of "auth/forget-password/send-otp" and "auth/forget-password/reset", in this order.
    struct SendOtpRequest {
        QString mobile;
        Json::Ordered ToJson() const { return {{"mobile", mobile.toStdString()}}; }
    };
    struct ResetPasswordRequest {
        QString mobile;
        QString otp;
        QString password;
        QString confirmPassword;
        Json::Ordered ToJson() const {
            return {{"mobile", mobile.toStdString()},
                    {"otp", otp.toStdString()},
                    {"password", password.toStdString()},
                    {"confirmPassword", confirmPassword.toStdString()}};
        }
    };

    Q_INVOKABLE void SendOtp();
    Q_INVOKABLE void ResetPassword();
    Q_INVOKABLE void ClosePanel();

    bool isRequestRunning = false;
    ResendCountdown resend;  // running while the OTP button waits
    QPointF defaultPanelPosition;
    KeyboardAvoidance keyboard;

    static constexpr int CountdownSeconds = 59;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<InputField*> Inputs() const;
    void ConfigureInput(InputField* input, InputField::ContentType type, int limit);
    void BindButtons(bool bind);
    void ClearForm();
    void SetControlsInteractable(bool interactable);
    void StartRequest();
    void EndRequest();
    void HidePanel();
    void ShowMessage(const QString& message);
    void HideMessage();
    QString PhoneNumber() const;
};
