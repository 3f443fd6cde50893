/*
 * Each frame takes rotationSpeed times the unscaled frame time off the object's z angle.
 */
#include "common/LoaderSpinner.h"

#include "engine/SceneObject.h"

#include <cmath>

void LoaderSpinner::OnFrame() {
    SceneObject* object = Object();
    QVector3D rotation = object->Rotation();
    // fmod keeps the angle under one turn: at 220 degrees per second, half a second takes -300 to
    // -410, stored as -50.
    rotation.setZ(std::fmod(rotation.z() - rotationSpeed * UnscaledDeltaTime(), 360.0f));
    object->SetRotation(rotation);
}
