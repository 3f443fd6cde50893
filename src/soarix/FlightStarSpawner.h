#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/SceneProperty.h"

#include <QQmlComponent>

// Fills its layer with stars: eight at once, then one every short while, most of them twinkling.
class FlightStarSpawner : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, starsLayer)
    SCENE_REF(QQmlComponent, starTemplate)
    SCENE_VALUE(float, minSpawnDelay, 0.18f)  // s, scaled
    SCENE_VALUE(float, maxSpawnDelay, 0.45f)
    SCENE_VALUE(float, twinkleChance, 0.7f)
    SCENE_VALUE(float, minSize, 5)  // canvas units
    SCENE_VALUE(float, maxSize, 13)
    SCENE_VALUE(float, minTwinkleLife, 0.8f)  // s
    SCENE_VALUE(float, maxTwinkleLife, 1.8f)
    SCENE_VALUE(float, minFallSpeed, 30)  // canvas units/s
    SCENE_VALUE(float, maxFallSpeed, 55)

public:
    using Component::Component;

protected:
    void OnStart() override;

private:
    Routine Spawn();
    void MakeStar(bool twinkle);
    float Random(float from, float to);
};
