#include "ui/ScrollView.h"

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
    for (QQuickItem* child : childItems()) {
        if (qobject_cast<SceneObject*>(child))
            child->setParentItem(content);
    }
}

qreal ScrollView::VerticalNormalizedPosition() const {
    if (!flickable)
        return 1;
    const qreal range = Read(flickable, "contentHeight") - flickable->height();
    return range <= 0 ? 1 : 1 - std::clamp(Read(flickable, "contentY") / range, 0.0, 1.0);
}

void ScrollView::SetVerticalNormalizedPosition(qreal position) {
    if (!flickable)
        return;
    const qreal range = std::max(0.0, Read(flickable, "contentHeight") - flickable->height());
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
    if (flickable)
        QMetaObject::invokeMethod(flickable, "cancelFlick");
}
