#pragma once

#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Picture.h"

#include <QObject>
#include <QUrl>

#include "soarix/SoarixPopups.h"

// What frames the table: the more menu with rules and the audio switches, the way back to the lobby, the
// player's picture, and the loading panel.
class SoarixTableChrome : public QObject {
    Q_OBJECT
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

    void ShowProfileSprite(const QUrl& sprite);
};
