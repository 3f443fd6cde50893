#pragma once

#include "common/CommonErrorPopup.h"
#include "common/KeyboardAvoidance.h"
#include "common/ResendCountdown.h"
#include "common/SendOtpRequest.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "signin/WelcomeManager.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Label.h"

// The sign-in form of the auth popup: a mobile number, a one-time password sent to it by SMS, and the
// verification that stores the session and opens the lobby. The send button counts down before a resend.
class LoginPanelManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(WelcomeManager, welcomeManager)  // closes the auth popup
    SCENE_REF(SceneObject, loaderPanel)
    SCENE_VALUE(QString, dashboardSceneName, QStringLiteral("Dashboard"))
    SCENE_REF(SceneObject, authPopup)
    SCENE_REF(SceneObject, loginPanel)  // what the keyboard lifts; the component's own object when unset
    SCENE_REF(InputField, mobileInput)
    SCENE_REF(InputField, otpInput)
    SCENE_REF(Button, closeButton)
    SCENE_REF(Button, sendOtpButton)
    SCENE_REF(Button, loginButton)
    SCENE_REF(Label, sendOtpButtonText)
    SCENE_VALUE(float, keyboardMoveSpeed, 10.0f)  // per second, exponential
    SCENE_VALUE(float, keyboardPadding, 10.0f)    // pixels above the keyboard
    SCENE_REF(CommonErrorPopup, commonErrorPopup)
    SCENE_VALUE(int, resendOtpSeconds, 60)

public:
    // The bodies of "auth/send-otp", with the type "LOGIN", and of "auth/verify-otp", in this order.
    using SendOtpRequest = ::SendOtpRequest;
    struct VerifyOtpRequest {
        QString mobile;
        QString otp;
        Json::Ordered ToJson() const { return {{"mobile", mobile.toStdString()}, {"otp", otp.toStdString()}}; }
    };

    Q_INVOKABLE void Setup(WelcomeManager::AuthMode authMode);  // the mode is not used
    Q_INVOKABLE void SendOtp();
    Q_INVOKABLE void VerifyOtp();
    Q_INVOKABLE void ClosePopup();

    bool isRequestRunning = false;
    bool otpSent = false;    // for the number now in the input
    ResendCountdown resend;  // running while the send button waits
    QPointF originalPanelPosition;
    KeyboardAvoidance keyboard;

    // The number as it is sent: the input's decimal digits, at most ten.
    static QString Digits(const QString& text, int limit = -1);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CheckReferences();
    void Bind(bool bind);
    void OnMobileChanged(const QString& text);
    void OnInputSelected();
    void ResetForm();
    void ResetOtpState();
    void SetFormInteractable(bool interactable);
    void ClearInputFocus();
    void ResetPanelPosition();
    void ShowLoader(bool show);
    void ShowMessage(const QString& message);
    void HideMessage();
    void HandleSendAnswer(const QString& body);
    void HandleSendError(const QString& error);
    void HandleVerifyAnswer(const QString& body, const QString& mobile);
    Routine ClearFocusNextFrame();
    void StopCountdown();

    bool isUpdatingMobile = false;
    RoutineHandle focusRoutine;
};
