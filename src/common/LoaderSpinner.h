#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"

// Turns its object clockwise at a constant speed, in real time.
class LoaderSpinner : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(float, rotationSpeed, 220.0f)  // degrees per second

protected:
    void OnFrame() override;
};
