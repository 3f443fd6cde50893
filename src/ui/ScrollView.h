#pragma once

#include "engine/SceneObject.h"

#include <utility>

// A clipped view whose content scrolls. The skin supplies the flicking; this holds the position.
class ScrollView : public SceneObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollViewBase)
    Q_PROPERTY(QQuickItem* flickable MEMBER flickable NOTIFY flickableChanged)
    // A horizontal view of entries (the children of its content) that shows only whole ones at rest: an entry
    // that an edge cuts is left out until the view moves again. What shows lies from shownLeft to shownRight.
    Q_PROPERTY(bool wholeEntries MEMBER wholeEntries NOTIFY wholeEntriesChanged)
    Q_PROPERTY(qreal shownLeft READ ShownLeft NOTIFY shownChanged)
    Q_PROPERTY(qreal shownRight READ ShownRight NOTIFY shownChanged)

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
    qreal ShownLeft() const { return shown.first; }
    qreal ShownRight() const { return shown.second < 0 ? width() : shown.second; }

signals:
    void flickableChanged();
    void wholeEntriesChanged();
    void shownChanged();

protected:
    void componentComplete() override;

private:
    // Once a frame, after the layouts: the span of the view that whole entries fill.
    void UpdateShown();

    QQuickItem* flickable = nullptr;
    bool wholeEntries = false;
    std::pair<qreal, qreal> shown{0, -1};  // -1: the view's right edge
};
