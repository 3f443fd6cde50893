#pragma once

#include "common/KeyboardAvoidance.h"
#include "common/ResendCountdown.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>

class ProfilePanelManager;

// The phone binding popup of the profile panel: a guest binds an Indian mobile with a one-time password sent
// to it, and may give a friend's referral code. The profile panel binds its buttons; the lobby may show it too,
// as it was left.
class PhoneBinding : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(SceneObject, bindingPhonePopup)
    SCENE_REF(Button, boundButton)  // the profile panel's bind button
    SCENE_REF(Button, bindingCloseButton)
    SCENE_REF(InputField, phoneInputField)
    SCENE_REF(InputField, otpInputField)
    SCENE_REF(InputField, referralInputField)
    SCENE_REF(Button, sendOtpButton)
    SCENE_REF(Label, sendOtpButtonText)
    SCENE_REF(Button, confirmBindingButton)
    SCENE_VALUE(int, resendOtpSeconds, 60)
    SCENE_VALUE(float, bindingKeyboardPadding, 15.0f)      // pixels above the keyboard
    SCENE_VALUE(float, bindingKeyboardMoveDuration, 0.2f)  // seconds; sets the slide's speed

public:
    void Bind(ProfilePanelManager* owner) { profile = owner; }
    void Create();  // remembers the rest position, hides the popup, wires the controls
    void Destroy();

    Q_INVOKABLE void OpenBindingPhonePopup();
    Q_INVOKABLE void CloseBindingPhonePopup();
    Q_INVOKABLE void SendBindingOtp();
    Q_INVOKABLE void ConfirmPhoneBinding();
    void HandlePhoneInputSelected();
    void HandleOtpInputSelected();
    void HandleReferralInputSelected();
    void HideBindingKeyboard();  // ends editing and puts the popup back at once
    void RestoreBindingPopupPosition(bool animated);

    // The form's number: its digits, without a leading 91 country code.
    QString GetBindingMobile() const;
    static QString BindingMobile(const QString& typed);
    static bool IsApiSuccess(const QString& response);

    bool isOtpSending = false;
    bool isPhoneBinding = false;
    bool isOtpSentSuccessfully = false;
    bool hasSavedBindingPopupPosition = false;
    QPointF bindingPhonePopupDefaultPosition;
    ResendCountdown bindingOtpTimer;
    KeyboardAvoidance keyboard;

private:
    void SetButtonsClickable(bool send, bool confirm, bool close);
    void HandleSendResult(const QString& text, bool succeeded);
    void HandleBindingResult(const QString& text, bool succeeded, const QString& mobile);

    ProfilePanelManager* profile = nullptr;
};
