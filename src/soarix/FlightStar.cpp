/*
 * Animates one star frame by frame until it destroys its own object. InitTwinkle or InitFalling
 * must run first, since OnFrame does nothing until one of them has set the kind and its values.
 * Both go through TakeParts, which finds or adds the fade group that carries the opacity.
 */
#include "soarix/FlightStar.h"

#include "engine/Engine.h"

#include <algorithm>

void FlightStar::TakeParts() {
    fade = Object()->GetComponent<FadeGroup>();
    if (!fade)
        fade = Object()->AddComponent<FadeGroup>();
    fade->SetInteractable(false);
    fade->SetBlocksPointer(false);
}

void FlightStar::InitTwinkle(float life, float, float scale) {
    TakeParts();
    starType = StarType::Twinkle;
    timer = 0;
    // The floor keeps OnFrame from dividing by zero when the given life is zero or negative.
    lifeTime = std::max(life, 0.01f);
    fade->SetAlpha(0);
    originalScale = QVector2D(scale, scale);
    Object()->SetScale(0);
    initialized = true;
}

void FlightStar::InitFalling(float fallSpeed, float bottom, float startAlpha, float scale) {
    TakeParts();
    starType = StarType::Falling;
    speed = fallSpeed;
    bottomY = bottom;
    fade->SetAlpha(startAlpha);
    Object()->SetScale(scale);
    initialized = true;
}

void FlightStar::OnFrame() {
    if (!initialized || !fade)
        return;
    SceneObject* star = Object();
    const float dt = DeltaTime();
    if (starType == StarType::Twinkle) {
        timer += dt;
        // p is the share of the life that has passed: fade in to 0.25, hold to 0.65, then fade
        // out. At p = 0.825, q is 0.5, which gives half opacity and 70% of the size.
        const float p = timer / lifeTime;
        if (p < 0.25f) {
            fade->SetAlpha(4 * p);
            star->SetScale(originalScale * std::clamp(4 * p, 0.0f, 1.0f));
        } else if (p < 0.65f) {
            fade->SetAlpha(1);
            star->SetScale(originalScale);
        } else {
            const float q = std::clamp((p - 0.65f) / 0.35f, 0.0f, 1.0f);
            fade->SetAlpha(1 - q);
            star->SetScale(originalScale * (1 - 0.6f * q));
        }
        if (timer >= lifeTime)
            Engine::Current()->Destroy(star);
        return;
    }
    QPointF position = star->AnchoredPosition();
    position.ry() -= speed * dt;
    star->SetAnchoredPosition(position);
    const float y = float(position.y());
    // Over the last 80 units the opacity follows the height: 20 units above bottomY gives 0.25.
    if (y < bottomY + 80)
        fade->SetAlpha(std::clamp((y - bottomY) / 80, 0.0f, 1.0f));
    if (y <= bottomY)
        Engine::Current()->Destroy(star);
}
