#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"

class LoginPanelManager;

// The welcome screen: log in or play as a guest. Holds the auth popup with the login and reset panels, and
// runs the guest sign-in.
class WelcomeManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, buttonRow)
    SCENE_REF(Button, loginButton)
    SCENE_REF(Button, playAsGuestButton)
    SCENE_REF(SceneObject, authPopup)
    SCENE_REF(SceneObject, authPopupRect)
    SCENE_REF(SceneObject, loginPanel)
    SCENE_REF(SceneObject, forgetPasswordPanel)
    // The login panel's controller, set up again whenever the login panel shows. It refers back to this
    // screen, so this reference is declared by hand.
    Q_MOC_INCLUDE("signin/LoginPanelManager.h")
    Q_PROPERTY(LoginPanelManager* loginPanelManager READ Get_loginPanelManager WRITE Set_loginPanelManager)
    SCENE_REF(SceneObject, loaderPanel)
    SCENE_VALUE(QString, dashboardSceneName, QStringLiteral("Dashboard"))
    SCENE_VALUE(float, openDuration, 0.25f)   // seconds, unscaled
    SCENE_VALUE(float, closeDuration, 0.18f)  // seconds, unscaled
    SCENE_VALUE(float, overshootScale, 1.05f)

public:
    LoginPanelManager* Get_loginPanelManager() const;
    void Set_loginPanelManager(LoginPanelManager* value);
    QPointer<LoginPanelManager> loginPanelManager;

    enum class AuthMode { Login = 0 };
    Q_ENUM(AuthMode)

    // The body of a guest sign-in, sent in this order.
    struct GuestLoginRequest {
        QString deviceId;
        QString deviceName;
    };

    Q_INVOKABLE void OpenLoginPanel();
    Q_INVOKABLE void PlayAsGuest();
    Q_INVOKABLE void OpenForgetPasswordPanel();
    Q_INVOKABLE void BackToLoginPanel();
    Q_INVOKABLE void CloseAuthPopup();

    bool isAnimating = false;
    bool isGuestLoginRequestInProgress = false;

    // The device's identity as the guest sign-in sends it: the platform's id, else a stored or new one.
    static QString GuestDeviceId();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowLoader(bool show);
    void SetUpLoginPanel();
    void HandleGuestAnswer(const QString& body);
    void HandleGuestFailure(const QString& error);
    Routine OpenAnimation();
    Routine CloseAnimation();
    void CloseAtOnce();

    RoutineHandle popupRoutine;
};
