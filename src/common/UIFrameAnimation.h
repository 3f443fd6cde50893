#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Picture.h"

#include <QList>
#include <QUrl>

// Plays a sequence of pictures on an image at a fixed frame rate, looping or once, in real time.
class UIFrameAnimation : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(Picture, targetImage)
    SCENE_VALUE(QList<QUrl>, frames, {})
    SCENE_VALUE(float, framesPerSecond, 15.0f)
    SCENE_VALUE(bool, loop, true)
    SCENE_VALUE(bool, playOnEnable, true)

public:
    int currentFrameIndex = 0;
    bool isPlaying = false;

    Q_INVOKABLE void PlayAnimation();
    Q_INVOKABLE void StopAnimation();
    Q_INVOKABLE void RestartAnimation() { PlayAnimation(); }
    Q_INVOKABLE void SetFPS(float fps);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine PlayFrames();
    void ShowFrame(int index);

    RoutineHandle frameRoutine;
};
