#pragma once

#include "engine/SceneObject.h"
#include "ui/Label.h"

// The one way the table shows, hides and writes: a missing object skips the step, and an unchanged value is
// not written again, so that a label set every frame costs nothing while it reads the same.
inline void SetObjectActive(SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active)
        object->SetActive(active);
}

inline void SetText(Label* label, const QString& text) {
    if (label && label->Text() != text)
        label->SetText(text);
}
