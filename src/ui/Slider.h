#pragma once

#include "engine/SceneObject.h"

// A bar that shows a share from 0 to 1, such as start-up progress.
class Slider : public SceneObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SliderBase)
    Q_PROPERTY(qreal value READ Value WRITE SetValue NOTIFY valueChanged)

public:
    explicit Slider(QQuickItem* parent = nullptr) : SceneObject(parent) {}

    qreal Value() const { return value; }
    void SetValue(qreal value);

signals:
    void valueChanged();

private:
    qreal value = 0;
};
