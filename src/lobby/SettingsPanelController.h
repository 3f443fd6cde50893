#pragma once

#include "common/GameAudioManager.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Picture.h"
#include "ui/ScrollView.h"

#include <QUrl>

// The lobby's settings: the music and sound switches, the four policy texts in a scrolling popup, and logout
// after a confirmation. It also loads the service's content texts once per lobby visit and keeps the games'
// rules texts from them for the rules sheet.
class SettingsPanelController : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, settingsPanel)
    SCENE_REF(Button, settingsCloseButton)
    SCENE_REF(Button, generalButton)
    SCENE_REF(Button, musicButton)
    SCENE_REF(Picture, musicIcon)
    SCENE_VALUE(QUrl, musicOnSprite, {})
    SCENE_VALUE(QUrl, musicOffSprite, {})
    SCENE_REF(Button, soundButton)
    SCENE_REF(Picture, soundIcon)
    SCENE_VALUE(QUrl, soundOnSprite, {})
    SCENE_VALUE(QUrl, soundOffSprite, {})
    SCENE_REF(Button, logoutButton)
    SCENE_REF(SceneObject, logoutConfirmationPopup)
    SCENE_REF(Button, cancelButton)
    SCENE_REF(Button, confirmLogoutButton)
    SCENE_REF(Button, termsButton)
    SCENE_REF(Button, privacyButton)
    SCENE_REF(Button, aboutButton)
    SCENE_REF(Button, contactButton)
    SCENE_REF(SceneObject, policyDetailPopup)
    SCENE_REF(Label, policyTitleText)
    SCENE_REF(Label, policyDescriptionText)  // rich: bold shows, every other tag shows as text
    SCENE_REF(Button, policyCloseButton)
    SCENE_REF(ScrollView, policyScrollRect)
    SCENE_VALUE(QString, welcomeSceneName, QStringLiteral("Welcome"))

public:
    enum class PolicyType { None = 0, Terms = 1, Privacy = 2, About = 3, Contact = 4 };
    Q_ENUM(PolicyType)

    static constexpr char MusicKey[] = "MUSIC_ENABLED";
    static constexpr char SoundKey[] = "SOUND_ENABLED";

    bool IsOpen() const;
    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    void LoadAllContent();
    Q_INVOKABLE void ClosePolicyPopup();
    void ToggleMusic();
    void ToggleSound();
    void OpenTerms() { OpenPolicy(PolicyType::Terms); }
    void OpenPrivacy() { OpenPolicy(PolicyType::Privacy); }
    void OpenAbout() { OpenPolicy(PolicyType::About); }
    void OpenContact() { OpenPolicy(PolicyType::Contact); }
    void OpenPolicy(PolicyType type);
    void OpenLogoutConfirmation();
    void CloseLogoutConfirmation();
    void ConfirmLogout();

    static QString DefaultTitle(PolicyType type);

    // The content texts, each replaced by a content answer read whole; the contents are cleaned HTML.
    QString termsTitle = QStringLiteral("Terms & Conditions"), termsContent;
    QString privacyTitle = QStringLiteral("Privacy Policy"), privacyContent;
    QString aboutTitle = QStringLiteral("About Us"), aboutContent;
    QString contactTitle = QStringLiteral("Contact Us"), contactContent;
    QString soarixNoticeTitle = QStringLiteral("Soarix Rules"), soarixNoticeContent;
    QString dragonTigerNoticeTitle = QStringLiteral("Dragon Tiger Rules"), dragonTigerNoticeContent;
    bool isContentLoading = false;
    bool isContentLoaded = false;
    PolicyType selectedPolicy = PolicyType::None;
    bool isMusicOn = false;
    bool isSoundOn = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Listen(bool listen);
    void Toggle(bool& isOn, const char* key, void (GameAudioManager::*toggle)(), bool (GameAudioManager::*read)() const,
                const QString& logLine);
    void SyncSwitches();
    void ApplyIcons();
    void GetContentApi();
    void HandleContent(const QString& body);
    // The title and content of the selected policy; null when none is selected.
    std::pair<const QString*, const QString*> Selected() const;
    void SetPolicyText(const QString& title, const QString& description);
};
