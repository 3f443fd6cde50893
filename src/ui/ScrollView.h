#pragma once

#include "engine/SceneObject.h"

// A clipped view whose content scrolls. The skin supplies the flicking; this holds the position.
class ScrollView : public SceneObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollViewBase)
    Q_PROPERTY(QQuickItem* flickable MEMBER flickable NOTIFY flickableChanged)

public:
    explicit ScrollView(QQuickItem* parent = nullptr) : SceneObject(parent) {}

    // 1 is the top, 0 the bottom, as the vertical bar reads.
    qreal VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(qreal position);
    // 0 is the left, 1 the right.
    qreal HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(qreal position);
    void ScrollToTop() { SetVerticalNormalizedPosition(1); }
    void StopMovement();

signals:
    void flickableChanged();

protected:
    void componentComplete() override;

private:
    QQuickItem* flickable = nullptr;
};
