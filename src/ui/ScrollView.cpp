/*
 * Moves the view's declared children into the flickable and reads and sets its position through
 * properties, by name. Positions are shares of the range, which is the content's size less the
 * view's. After each frame UpdateShown works out which span of the view holds whole entries.
 * Without a flickable the getters give the start position and the setters do nothing.
 */
#include "ui/ScrollView.h"

#include "engine/Engine.h"

#include <QMetaObject>

#include <algorithm>

namespace {
qreal Read(const QQuickItem* flickable, const char* name) { return flickable->property(name).toReal(); }
}  // namespace

// The content is declared inside the view; it scrolls inside the skin's flickable.
void ScrollView::componentComplete() {
    SceneObject::componentComplete();
    QQuickItem* content = flickable ? flickable->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content)
        return;
    // Only scene objects move; other items stay direct children of the view. The list is a copy,
    // so changing parents does not disturb the loop.
    for (QQuickItem* child : childItems()) {
        if (qobject_cast<SceneObject*>(child))
            child->setParentItem(content);
    }
    // While the right edge is stored as -1, ShownRight returns the width, and a resize leaves the
    // stored span unchanged.
    connect(this, &QQuickItem::widthChanged, this, &ScrollView::shownChanged);  // the right edge follows it
    if (Engine* engine = Engine::Current())
        connect(engine, &Engine::FrameDone, this, &ScrollView::UpdateShown);
}

// From the right end of an entry that the left edge cuts to the left end of one that the right edge cuts; the
// whole view while it moves, or when it keeps its entries as they fall.
void ScrollView::UpdateShown() {
    std::pair<qreal, qreal> span{0, -1};
    QQuickItem* content = flickable ? flickable->property("contentItem").value<QQuickItem*>() : nullptr;
    if (wholeEntries && content && isVisible() && !flickable->property("moving").toBool()) {
        const qreal scrolled = Read(flickable, "contentX"), right = width();
        span = {0, right};
        for (const QQuickItem* row : content->childItems()) {
            for (const QQuickItem* entry : row->childItems()) {
                if (!entry->isVisible() || entry->width() <= 0)
                    continue;
                // In a view 300 wide scrolled by 30, an entry 100 wide at 0 runs from -30 to 70,
                // so the span starts at 70. One at 300 runs from 270 to 370, so the span ends at
                // 270. The half pixel of slack ignores rounding.
                const qreal start = row->x() + entry->x() - scrolled, end = start + entry->width();
                if (start < -0.5 && end > 0.5)
                    span.first = std::max(span.first, end);
                if (end > right + 0.5 && start < right - 0.5)
                    span.second = std::min(span.second, start);
            }
        }
        // An entry wider than the view can put the end before the start, or below 0, which would
        // read as the view's right edge. The span is made empty instead.
        span.second = std::max(span.first, span.second);
    }
    if (span == shown)
        return;
    shown = span;
    emit shownChanged();
}

qreal ScrollView::VerticalNormalizedPosition() const {
    if (!flickable)
        return 1;
    const qreal range = Read(flickable, "contentHeight") - flickable->height();
    // Content 1000 high in a view of 400 has a range of 600, so contentY 150 reads 0.75. Content
    // that fits reads as the top.
    return range <= 0 ? 1 : 1 - std::clamp(Read(flickable, "contentY") / range, 0.0, 1.0);
}

void ScrollView::SetVerticalNormalizedPosition(qreal position) {
    if (!flickable)
        return;
    const qreal range = std::max(0.0, Read(flickable, "contentHeight") - flickable->height());
    // A flick still running would move the content away from the new position.
    StopMovement();
    flickable->setProperty("contentY", (1 - std::clamp(position, 0.0, 1.0)) * range);
}

qreal ScrollView::HorizontalNormalizedPosition() const {
    if (!flickable)
        return 0;
    const qreal range = Read(flickable, "contentWidth") - flickable->width();
    return range <= 0 ? 0 : std::clamp(Read(flickable, "contentX") / range, 0.0, 1.0);
}

void ScrollView::SetHorizontalNormalizedPosition(qreal position) {
    if (!flickable)
        return;
    const qreal range = std::max(0.0, Read(flickable, "contentWidth") - flickable->width());
    StopMovement();
    flickable->setProperty("contentX", std::clamp(position, 0.0, 1.0) * range);
}

void ScrollView::StopMovement() {
    // Called by name, as the flickable is held as a plain QQuickItem.
    if (flickable)
        QMetaObject::invokeMethod(flickable, "cancelFlick");
}
