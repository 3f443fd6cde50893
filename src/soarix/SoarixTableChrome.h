#pragma once

#include "common/CommonRulesPopup.h"
#include "engine/SceneProperty.h"
#include "platform/Texture.h"
#include "ui/Button.h"
#include "ui/Picture.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>

// What frames the table: the more menu with rules and the audio switches, the way back to the lobby, the
// player's picture, and the loading panel.
class SoarixTableChrome : public QObject {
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

    void ShowProfileSprite(const Texture& picture);
    void ShowProfileSprite(const QUrl& sprite);
};
