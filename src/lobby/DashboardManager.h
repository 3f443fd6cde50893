/*
 * Declares the component that holds the lobby's scene references and hands single panels to
 * controllers of their own, such as ProfilePanelManager and WalletPanelManager. Profile data comes
 * in as an answer body or through the public setters, and the last known registration state and
 * balances stay in public fields. Two jobs, the game loader and the picture download, are routines
 * that can span frames; each has its own handle, so one can be stopped without the other.
 */
#pragma once

#include "base/Decimal.h"
#include "cashier/ChipOutUIController.h"
#include "cashier/WalletPanelManager.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "lobby/MailPanelController.h"
#include "lobby/NoticePanelController.h"
#include "lobby/ProfilePanelManager.h"
#include "lobby/ReferralController.h"
#include "lobby/SettingsPanelController.h"
#include "platform/Texture.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <QSizeF>

// The lobby: its header (the profile summary), its panels opened one at a time under the popup gate, the
// registration gate in front of the cashier, and the loader in front of the two games.
class DashboardManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    // Hub
    SCENE_REF(Button, profileFrameButton)
    SCENE_REF(SceneObject, profilePanel)
    SCENE_REF(ProfilePanelManager, profilePanelManager)
    SCENE_REF(Button, depositButton)
    SCENE_REF(Button, shopButton)
    SCENE_REF_AS(Button, HelpButton, helpButton)
    SCENE_REF(SceneObject, bonusPanel)
    SCENE_REF(SceneObject, walletPanel)
    SCENE_REF(WalletPanelManager, walletPanelManager)
    SCENE_REF_AS(Button, MailButton, mailButton)
    SCENE_REF(Button, settingButton)
    SCENE_REF(Button, exitButton)
    SCENE_REF(SceneObject, exitPopup)
    SCENE_REF(Button, exitConfirmButton)
    SCENE_REF(Button, exitCancelButton)
    SCENE_REF(SettingsPanelController, settingsPanelController)
    SCENE_REF(SceneObject, mailPanel)
    SCENE_REF(MailPanelController, mailPanelController)
    SCENE_REF(SceneObject, bindingPhonePopup)
    SCENE_REF(Button, dragonTigerButton)
    SCENE_REF(Button, soarixButton)
    SCENE_REF(Button, noticeButton)
    SCENE_REF(SceneObject, noticePanel)
    SCENE_REF(NoticePanelController, noticePanelController)
    SCENE_REF(Button, shareButton)
    SCENE_REF(SceneObject, referWinPopup)
    SCENE_REF(ReferralController, referralController)
    SCENE_REF(Button, supportButton)
    SCENE_REF(Button, withdrawalButton)
    SCENE_REF(SceneObject, chipOutPanel)
    SCENE_REF(ChipOutUIController, chipOutUIController)
    SCENE_REF(SceneObject, loaderPanel)
    SCENE_REF(Label, loaderText)
    SCENE_VALUE(QSizeF, settingButtonClickAreaSize, QSizeF(160, 160))  // canvas units
    SCENE_VALUE(int, settingButtonClickSortingOrder, 30000)
    SCENE_VALUE(float, loaderNumberInterval, 0.04f)  // seconds of real time per loader percent
    SCENE_VALUE(QString, dragonTigerSceneName, QStringLiteral("DragonTiger"))
    SCENE_VALUE(QString, soarixSceneName, QStringLiteral("Soarix"))
    // Profile summary
    SCENE_REF(Picture, profileImage)
    SCENE_REF(Label, userNameText)
    SCENE_REF(Label, userIdText)
    SCENE_REF(Label, balanceText)
    SCENE_REF(Label, bonusText)
    SCENE_REF(Label, referralBonusText)
    SCENE_REF(Label, playerLevelText)

public:
    // Registration state and balances, from the last profile answer or phone binding.
    QString currentUserMobile;
    // False here can mean "not signed up" or "not known yet"; isSignupStatusLoaded tells the two
    // apart, so read both before treating a player as unregistered.
    bool isUserSignedUp = false;
    bool isSignupStatusLoaded = false;
    Decimal currentBalance;
    Decimal currentBonusBalance;
    Decimal currentReferralEarning;
    bool isProfileLoading = false;
    bool isSceneLoading = false;

    // Q_INVOKABLE methods can be called by name from QML, where a rename shows up only at run time
    // and not when this class is compiled.
    Q_INVOKABLE void GetUserProfile();
    Q_INVOKABLE void OnSignupCompleted(const QString& mobile);
    void SetDashboardData(const QString& userName, const QString& userId, Decimal balance, Decimal bonusBalance,
                          Decimal referralEarning);
    // These setters take one amount each, so a caller that knows only a new balance need not
    // supply the name and id that SetDashboardData asks for.
    void SetWalletBalance(Decimal balance);
    void SetBonusBalance(Decimal bonusBalance);
    void SetReferralEarning(Decimal referralEarning);
    void SetProfileImage(const QUrl& profileSprite);
    Q_INVOKABLE void OpenProfilePanel();
    // Not const, so const methods such as CanOpenPopup cannot call it.
    bool IsRegistered();

    // The address of the profile picture: absolute as sent, else joined to the answer's base.
    static QString PictureAddress(const QString& profileImage, const QString& baseUrl);

protected:
    void OnCreate() override;
    void OnStart() override;
    void AfterFrame() override;
    void OnDestroy() override;

private:
    // Hub
    std::vector<SceneObject*> GatedPanels() const;
    bool CanOpenPopup(const SceneObject* requestedPanel, const QString& popupName) const;
    // The message for a panel the scene has not set, with its severity: MissingPanel{text} gives a
    // warning, MissingPanel{text, true} an error.
    struct MissingPanel {
        QString text;
        bool error = false;  // else a warning
    };
    // The array behind hideFirst lives only until the calling statement ends, so it must be used
    // during the call and never stored. An empty list means there is nothing to hide first.
    bool ShowPanel(SceneObject* panel, const QString& popupName, const MissingPanel& missing,
                   std::initializer_list<SceneObject*> hideFirst);
    void OpenBonusPanel();
    void OpenMailPanel();
    void OpenNoticePanel();
    void OpenReferralPanel();
    void OpenWalletPanel();
    WalletPanelManager* Wallet();
    void OpenWhatsAppSupport();
    void OpenChipOutPanel();
    void OnDepositButtonClicked();
    void OnWithdrawalButtonClicked();
    void OpenBindingPhonePopup();
    void OpenSettingsPanel();
    void OpenExitPopup();
    void CloseExitPopup();
    void ConfirmExitApp();
    void OpenDragonTiger();
    void OpenSoarix();
    void LoadScene(const QString& sceneName);
    // The name is taken by value because a coroutine outlives the call that starts it: a reference
    // parameter could dangle after the first wait. At the default loaderNumberInterval, a count
    // from 0 to 100 percent takes 100 x 0.04 = 4 seconds.
    Routine LoadSceneWithLoader(QString sceneName);
    void ResetLoader();
    void SetSceneButtonsClickable(bool clickable);
    void MakeSettingsClickTarget();
    void FollowSettingButton();
    void UpdateClickTarget();
    void BindButtons(bool bind);
    bool SettingsOpen() const;

    // Profile summary
    void HandleProfileAnswer(const QString& body);
    void DownloadProfilePicture(QString address);
    // By value for the same reason as in LoadSceneWithLoader: the address must last as long as the
    // routine.
    Routine DownloadPicture(QString address);

    // QPointer turns null by itself when its object is destroyed, so test both pointers before
    // use.
    QPointer<SceneObject> settingButtonHitAreaObject;
    QPointer<Button> settingButtonHitArea;
    RoutineHandle loaderRoutine;
    RoutineHandle profileImageRoutine;
    Texture profilePicture;  // keeps the shown picture's address alive
};
