#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/SceneProperty.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <QColor>

// One entry of the multiplier strip under the chart: the crash multiplier with a dot, teal below 2.00x and
// pink from 2.00x.
class SoarixMultiplierItem : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(Picture, backgroundImage)
    SCENE_REF(Picture, statusDotImage)
    SCENE_REF(Label, multiplierText)
    SCENE_VALUE(QColor, lowTextColor, QColor(255, 255, 255))
    SCENE_VALUE(QColor, lowDotColor, QColor(42, 201, 166))
    SCENE_VALUE(QColor, lowBackgroundColor, QColor(48, 48, 58))
    SCENE_VALUE(QColor, highTextColor, QColor(255, 255, 255))
    SCENE_VALUE(QColor, highDotColor, QColor(255, 92, 135))
    SCENE_VALUE(QColor, highBackgroundColor, QColor(48, 48, 58))
    Q_PROPERTY(bool high READ High NOTIFY setUp)

public:
    using Component::Component;

    void Setup(double multiplier);
    bool High() const { return high; }

signals:
    void setUp();

private:
    bool high = false;
};
