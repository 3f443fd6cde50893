#pragma once

#include "common/CommonErrorPopup.h"
#include "common/SendOtpRequest.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "lobby/PhoneBinding.h"
#include "lobby/ProfileEditor.h"
#include "platform/Texture.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Picture.h"

class DashboardManager;

// The player's profile panel: name, id, bound mobile, capital and bonus, fetched by the panel itself each time
// it opens, in the lobby and at the Dragon Tiger table alike. It holds the phone binding popup, the name and
// avatar editing and a bonus popup, and it is the one writer of the app's profile picture.
//
// Place it on an object that is active when the scene loads: its popups' buttons work from then on, also when
// the lobby shows the binding popup before the panel was ever opened.
class ProfilePanelManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, profilePanel)  // the component's own object when unset
    SCENE_REF(Button, profileCloseButton)
    SCENE_REF(Label, dashboardNameText)
    SCENE_REF(Picture, dashboardProfilePhoto)
    SCENE_REF(Picture, profilePhoto)
    SCENE_REF(Label, userIdText)
    SCENE_REF(Label, capitalText)
    SCENE_REF(Label, bonusText)
    SCENE_REF(Label, nameValueText)
    SCENE_REF(Label, mobileValueText)
    SCENE_REF(CommonErrorPopup, commonErrorPopup)
    SCENE_REF(SceneObject, bonusPopup)
    SCENE_REF(Button, helpButton)
    SCENE_REF(Button, bonusTrueButton)
    SCENE_GROUP(PhoneBinding, binding)
    SCENE_GROUP(ProfileEditor, editor)
    // The lobby, unset in a scene without one. The lobby refers to this panel too, so this reference is
    // declared by hand.
    Q_MOC_INCLUDE("lobby/DashboardManager.h")
    Q_PROPERTY(DashboardManager* dashboardManager READ Get_dashboardManager WRITE Set_dashboardManager)

public:
    explicit ProfilePanelManager(QObject* parent = nullptr);

    // The phone binding's bodies: "auth/send-otp" with the type "SIGNUP", and "auth/user-signup", in this order.
    using SendOtpRequest = ::SendOtpRequest;
    struct UserSignupRequest {
        QString mobile;
        QString otp;
        QString referralCode;  // "" when none was given
        Json::Ordered ToJson() const {
            return {{"mobile", mobile.toStdString()},
                    {"otp", otp.toStdString()},
                    {"referralCode", referralCode.toStdString()}};
        }
    };

    DashboardManager* Get_dashboardManager() const;
    void Set_dashboardManager(DashboardManager* value);
    QPointer<DashboardManager> dashboardManager;

    Q_INVOKABLE void OpenProfilePanel();
    Q_INVOKABLE void CloseProfilePanel();
    void GetUserProfile();
    void SetProfileData(const QString& displayName, const QString& userId, const QString& mobileNumber);
    void SetCapitalAndBonus(const QString& capitalValue, const QString& bonusValue);
    // Shows the picture here and in the lobby, and hands it to the games.
    void SetProfilePhoto(const Texture& profileSprite);
    void OpenBonusPopup();
    void CloseBonusPopup();

    // Shared with the popups: every message of the panel goes to the scene's message popup.
    void ShowCommonError(const QString& message);
    void HideCommonError();
    static QString GetApiMessage(const QString& response, const QString& fallbackMessage);
    // A real mobile shows masked and the bind button goes; the state is only ever set.
    void SetBoundMobile(const QString& mobile);

    bool isProfileLoading = false;
    QString currentProfileImage;  // the picture's address or name, as last known

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ListenToButtons(bool listen);
    void HandleProfileAnswer(const QString& body);
    Routine DownloadPicture(QString address);

    RoutineHandle profileImageRoutine;
    Texture shownPhoto;  // keeps the shown picture's address alive
};
