#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/FadeGroup.h"
#include "ui/Picture.h"

#include <QList>
#include <QUrl>

// The lobby's carousel: shows its pictures one after another, sliding each new one in from the right,
// with a fading overlay at the bottom that follows the slide.
class LadyImageSlider : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(float, changeInterval, 3.0f)  // seconds of real time between two slides
    SCENE_VALUE(float, slideDuration, 0.5f)   // seconds of one slide
    SCENE_VALUE(QList<QUrl>, ladySprites, {})
    SCENE_REF(SceneObject, viewport)
    SCENE_REF(SceneObject, currentImageRect)
    SCENE_REF(Picture, currentImage)
    SCENE_REF(SceneObject, nextImageRect)
    SCENE_REF(Picture, nextImage)
    SCENE_REF(SceneObject, bottomFadeRect)
    SCENE_REF(Picture, bottomFadeImage)
    SCENE_REF(FadeGroup, bottomFadeGroup)

public:
    int currentIndex = 0;
    bool isSliding = false;
    QPointF bottomFadeOriginalPosition;
    bool layoutPositionCached = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnResize() override;
    void OnDisable() override;

private:
    float SliderWidth() const;
    void RestOverlay();
    Routine Cycle();
    Routine Slide();

    RoutineHandle cycleRoutine;
};
