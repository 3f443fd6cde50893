#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"

#include <QVector2D>

// Shrinks its object while the pointer is down on it and restores it on release, in scaled time.
class ButtonClickAnimation : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(float, pressedScale, 0.92f)   // share of the rest scale while pressed
    SCENE_VALUE(float, animationTime, 0.08f)  // seconds of one scale change

public:
    QVector2D originalScale{1, 1};

    void OnPointerDown();
    void OnPointerUp();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine ScaleTo(QVector2D target);
    RoutineHandle scaleRoutine;
};
