#pragma once

#include "common/CommonRulesPopup.h"
#include "engine/SceneProperty.h"
#include "platform/Texture.h"
#include "soarix/SoarixPart.h"
#include "ui/Button.h"
#include "ui/Picture.h"

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QUrl>

// What frames the table: the more menu with rules and the audio switches, the way back to the lobby, the
// player's picture, the loading panel, and the popups that a tap outside them closes.
class SoarixTableChrome : public SoarixPart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Button, moreButton)
    SCENE_REF(SceneObject, moreMenuPanel)
    SCENE_REF(Button, backButton)
    SCENE_REF(Button, lobbyButton)
    SCENE_REF(Button, ruleButton)
    SCENE_REF(Button, musicButton)
    SCENE_REF(Button, soundButton)
    SCENE_REF(SceneObject, musicOnIcon)
    SCENE_REF(SceneObject, musicOffIcon)
    SCENE_REF(SceneObject, soundOnIcon)
    SCENE_REF(SceneObject, soundOffIcon)
    SCENE_REF(Picture, profileImage)
    SCENE_VALUE(QUrl, defaultProfileSprite, QUrl())
    SCENE_REF(CommonRulesPopup, commonRulesPopup)
    SCENE_REF(SceneObject, loadingPanel)

public:
    bool isLeavingSoarix = false;
    bool socketDisconnectRequested = false;
    Texture shownProfile;  // holds the shown picture's address alive

    // The menu's, rules' and audio buttons.
    void ListenToButtons(bool listen);
    void HideAllPanels();
    void CloseAllPopups();
    void ShowLoading();
    void HideLoading();

    void ToggleMoreMenu();
    void CloseMoreMenu();
    void OpenRules();
    void ToggleMusic();
    void ToggleSound();
    void UpdateMusicIcons();
    void UpdateSoundIcons();

    // A press this frame outside the open popup or menu closes it.
    void CheckOutsideClick();
    void HandleOutsideClick(QPointF windowPoint);

    void LoadCachedProfileImage();
    void HandleProfileImageChanged(const Texture& sprite);

private:
    void ShowProfileSprite(const Texture& picture);
    void ShowProfileSprite(const QUrl& sprite);
};
