#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"

#include <QColor>
#include <QSizeF>

// A dashed rectangular border made of small child pictures named "Dash", rebuilt when the rectangle
// changes size.
class DashedBorderUI : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(QColor, dashColor, QColor::fromRgbF(1.0f, 0.83137256f, 0.3529412f, 1.0f))
    SCENE_VALUE(float, dashLength, 14.0f)
    SCENE_VALUE(float, dashThickness, 3.0f)
    SCENE_VALUE(float, gap, 8.0f)
    SCENE_VALUE(float, inset, 4.0f)  // from the rectangle's edges
    SCENE_VALUE(bool, refreshOnResize, true)
    SCENE_REF(SceneObject, borderRect)

public:
    QSizeF previousSize{0, 0};

    Q_INVOKABLE void CreateDashedBorder();
    Q_INVOKABLE void ClearDashedBorder();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { CreateDashedBorder(); }
    void OnFrame() override;

private:
    void LayLine(float start, float end, float at, bool horizontal);
};
