/*
 * Shows a message for a while and then hides it by fading the group, not by deactivating the
 * object. Show and Hide both look up missing parts first, so they also work before OnCreate has
 * done so.
 */
#include "common/CommonErrorPopup.h"

#include "base/Log.h"

void CommonErrorPopup::OnCreate() {
    ResolveReferences();
    if (fadeGroup)
        fadeGroup->SetShown(false);
}

bool CommonErrorPopup::ResolveReferences() {
    SceneObject* object = Object();
    if (!messageText && object)
        messageText = object->FindInChildren<Label>(true);
    if (!fadeGroup && object) {
        fadeGroup = object->GetComponent<FadeGroup>();
        if (!fadeGroup)
            fadeGroup = object->AddComponent<FadeGroup>();
    }
    // Only the label decides the result; a missing fade group is added above.
    return messageText;
}

void CommonErrorPopup::Show(const QString& message) {
    if (message.trimmed().isEmpty())
        return;
    SceneObject* object = Object();
    if (!object)
        return;
    // The object's own flag is set first, so that if the next check still fails, an inactive
    // parent is the cause.
    if (!object->ActiveSelf())
        object->SetActive(true);
    if (!object->ActiveInHierarchy()) {
        Log::Error(
            QStringLiteral("CommonErrorPopup: its parent is inactive; the popup belongs directly under an "
                           "active canvas."));
        return;
    }
    if (!ResolveReferences()) {
        Log::Error(QStringLiteral("CommonErrorPopup: ErrorText nahi mila."));
        return;
    }
    messageText->SetText(message);
    fadeGroup->SetShown(true);
    object->SetAsLastSibling();
    hideRoutine.Start(this, HideLater());
}

Routine CommonErrorPopup::HideLater() {
    // Unscaled time lets the popup go away even while the game's time is paused.
    co_await WaitSeconds(hideAfterSeconds, TimeBase::Unscaled);
    // Hide stops hideRoutine, which is this very routine, so the handle is emptied first.
    hideRoutine.Clear();
    Hide();
}

void CommonErrorPopup::Hide() {
    hideRoutine.Stop();
    ResolveReferences();
    if (fadeGroup)
        fadeGroup->SetShown(false);
}

bool CommonErrorPopup::IsShown() const { return fadeGroup && fadeGroup->Alpha() > 0; }
