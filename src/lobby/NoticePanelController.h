#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Picture.h"

// The lobby's notice: a panel with its important note, whose picture and text come with the scene.
class NoticePanelController : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, noticePanel)
    SCENE_REF(Button, closeButton)
    SCENE_REF(Button, importantNoteButton)
    SCENE_REF(SceneObject, rightMenuPanel)  // the note's side panel
    SCENE_REF(Picture, noticeImage)

public:
    Q_INVOKABLE void OpenNoticePanel();
    Q_INVOKABLE void CloseNoticePanel();
    Q_INVOKABLE void ShowImportantNote();
    Q_INVOKABLE void SetNoticeImage(const QUrl& picture);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Listen(bool listen);
};
