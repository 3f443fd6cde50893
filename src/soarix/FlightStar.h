#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/SceneProperty.h"
#include "ui/FadeGroup.h"

#include <QVector2D>

// One star of the night sky: it twinkles in and out where it was made, or falls and fades near the bottom.
class FlightStar : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class StarType { Twinkle = 0, Falling = 1 };
    Q_ENUM(StarType)

    using Component::Component;

    // The peak alpha is not used: a twinkle always peaks at full opacity.
    void InitTwinkle(float life, float peakAlpha, float scale);
    void InitFalling(float speed, float bottomY, float startAlpha, float scale);

    StarType Type() const { return starType; }

protected:
    void OnFrame() override;

private:
    void TakeParts();

    QPointer<FadeGroup> fade;
    StarType starType = StarType::Twinkle;
    float timer = 0;
    float lifeTime = 1;
    float speed = 0;
    float bottomY = 0;
    QVector2D originalScale{1, 1};
    bool initialized = false;
};
