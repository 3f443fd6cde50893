/*
 * Animates the object's scale on press and release. Both pointer handlers run ScaleTo through the
 * one scaleRoutine, with targets taken from the scale stored at creation.
 */
#include "common/ButtonClickAnimation.h"

#include "base/Easing.h"
#include "engine/SceneObject.h"
#include "ui/Button.h"

void ButtonClickAnimation::OnCreate() {
    SceneObject* object = Object();
    // Read once, at rest. Targets derived from the current scale would shrink the button further
    // with each quick tap.
    originalScale = object->Scale();
    if (auto* button = qobject_cast<Button*>(object)) {
        button->onPointerDown.Add(this, &ButtonClickAnimation::OnPointerDown);
        button->onPointerUp.Add(this, &ButtonClickAnimation::OnPointerUp);
    }
}

void ButtonClickAnimation::OnDestroy() {
    if (auto* button = qobject_cast<Button*>(Object())) {
        button->onPointerDown.Remove(this, &ButtonClickAnimation::OnPointerDown);
        button->onPointerUp.Remove(this, &ButtonClickAnimation::OnPointerUp);
    }
}

void ButtonClickAnimation::OnPointerDown() {
    if (IsActiveAndEnabled())
        scaleRoutine.Start(this, ScaleTo(originalScale * pressedScale));
}

void ButtonClickAnimation::OnPointerUp() {
    if (IsActiveAndEnabled())
        scaleRoutine.Start(this, ScaleTo(originalScale));
}

// Each change starts from the current scale, so quick taps never jump.
Routine ButtonClickAnimation::ScaleTo(QVector2D target) {
    SceneObject* object = Object();
    const QVector2D start = object->Scale();
    // At 0.08 s and frames of 0.02 s, t goes through about 0.25, 0.5, 0.75 and 1. With a time of 0
    // the loop is skipped and the target is set at once.
    for (float elapsed = 0; elapsed < animationTime;) {
        elapsed += DeltaTime();
        const float t = animationTime > 0 ? Clamp01(elapsed / animationTime) : 1;
        object->SetScale(start + (target - start) * t);
        co_await NextFrame();
    }
    object->SetScale(target);
}
