/*
 * Places stars at random in a layer, a first batch at start and then more from an endless routine.
 * Each star gets its size, position and kind here; from then on FlightStar moves it and destroys
 * it.
 */
#include "soarix/FlightStarSpawner.h"

#include "engine/Engine.h"
#include "soarix/FlightStar.h"

#include <random>

void FlightStarSpawner::OnStart() {
    if (!starsLayer)
        starsLayer = Object();
    for (int i = 0; i < 8; ++i)
        MakeStar(true);
    StartRoutine(Spawn());
}

Routine FlightStarSpawner::Spawn() {
    for (;;) {
        const double pause = Random(minSpawnDelay, maxSpawnDelay);
        co_await WaitSeconds(pause, TimeBase::Scaled);
        // With the default chance, a draw of 0.5 twinkles and one of 0.8 falls.
        const bool twinkle = Random(0, 1) <= twinkleChance;
        MakeStar(twinkle);
    }
}

float FlightStarSpawner::Random(float from, float to) {
    // Equal limits give a constant. Reversed ones must not reach the distribution, which requires
    // from <= to.
    if (to <= from)
        return from;
    return std::uniform_real_distribution<float>(from, to)(Engine::Current()->Random());
}

void FlightStarSpawner::MakeStar(bool twinkle) {
    if (!starsLayer || !starTemplate)
        return;
    SceneObject* object = Engine::Current()->Instantiate(starTemplate, starsLayer);
    if (!object)
        return;
    const QSizeF layer = starsLayer->RectSize();
    const double w = layer.width(), h = layer.height();
    const float side = Random(minSize, maxSize);
    object->SetSizeDelta({side, side});
    auto* star = object->GetComponent<FlightStar>();
    if (!star)
        star = object->AddComponent<FlightStar>();
    if (twinkle) {
        object->SetAnchoredPosition({Random(-0.47f * w, 0.47f * w), Random(-0.25f * h, 0.45f * h)});
        star->InitTwinkle(Random(minTwinkleLife, maxTwinkleLife), 1, Random(0.75f, 1.15f));
    } else {
        // Falling stars start high: in a layer 1000 units tall, between 275 and 500, and they end
        // at -500.
        object->SetAnchoredPosition({Random(-0.47f * w, 0.47f * w), Random(0.275f * h, 0.5f * h)});
        star->InitFalling(Random(minFallSpeed, maxFallSpeed), float(-0.5 * h), Random(0.5f, 0.9f), Random(0.7f, 1.05f));
    }
}
