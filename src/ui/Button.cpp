/*
 * Turns mouse and touch input into presses and clicks. Both go through Press and Release, which
 * keep the down flag: a release clicks only when the button was down and the pointer is still
 * inside it. Click then checks again that the button may react.
 */
#include "ui/Button.h"

#include "ui/FadeGroup.h"

#include <QMouseEvent>
#include <QTouchEvent>

Button::Button(QQuickItem* parent) : SceneObject(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void Button::SetInteractable(bool value) {
    if (interactable == value)
        return;
    interactable = value;
    // Lets go of a held button, so the release that follows finds it up and makes no click.
    if (!interactable)
        SetDown(false);
    emit interactableChanged();
}

bool Button::IsInteractable() const { return interactable && FadeGroup::AllowsInteraction(this); }

void Button::Click() {
    if (!IsInteractable() || !ActiveInHierarchy())
        return;
    onClick.Raise();
    emit clicked();
}

void Button::SetDown(bool value) {
    if (down == value)
        return;
    down = value;
    emit downChanged();
}

void Button::Press() {
    onPointerDown.Raise();
    if (IsInteractable())
        SetDown(true);
}

void Button::Release(bool inside) {
    // Read before SetDown clears it; onPointerUp is raised even when no click follows.
    const bool wasDown = down;
    SetDown(false);
    onPointerUp.Raise();
    if (wasDown && inside)
        Click();
}

void Button::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Press();
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    Release(contains(event->position()));
}

// A list that scrolls takes the pointer over once it moved far enough: the press ends without a click.
void Button::mouseUngrabEvent() {
    // An ungrab after an ordinary release finds the button up, so onPointerUp is not raised twice.
    if (down) {
        SetDown(false);
        onPointerUp.Raise();
    }
}

void Button::touchUngrabEvent() { mouseUngrabEvent(); }

void Button::touchEvent(QTouchEvent* event) {
    if (event->points().isEmpty())
        return;
    const QEventPoint& point = event->points().first();
    event->accept();
    if (point.state() == QEventPoint::Pressed)
        Press();
    else if (point.state() == QEventPoint::Released)
        Release(contains(point.position()));
}
