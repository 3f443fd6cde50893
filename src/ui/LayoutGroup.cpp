/*
 * Arranges the active children of its object in a row, a column or a grid. Changes to the group,
 * the object's size or the children mark the layout dirty; OnLayout then collects the active
 * children, LayRow or LayGrid computes their positions, and Place applies them. Both record the
 * extent in contentSize and, with fitContent, resize the object along one axis to match.
 */
#include "ui/LayoutGroup.h"

#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

LayoutGroup::LayoutGroup(QObject* parent) : Component(parent) {
    connect(this, &LayoutGroup::changed, this, [this] { MarkLayoutDirty(); });
}

void LayoutGroup::OnCreate() {
    // A changed child list calls for new connections, not just a new layout.
    if (SceneObject* object = Object())
        connect(object, &SceneObject::childrenChanged, this, [this] { Watch(); });
    Watch();
}

// Children that appear, disappear or change size ask for a new layout.
void LayoutGroup::Watch() {
    // The old connections go first, or a child that stays would be connected once more at each
    // change.
    for (const auto& watch : watches)
        disconnect(watch);
    watches.clear();
    MarkLayoutDirty();
    SceneObject* object = Object();
    if (!object)
        return;
    auto dirty = [this] { MarkLayoutDirty(); };
    watches.push_back(connect(object, &QQuickItem::widthChanged, this, dirty));
    watches.push_back(connect(object, &QQuickItem::heightChanged, this, dirty));
    for (SceneObject* child : object->Children()) {
        watches.push_back(connect(child, &SceneObject::activeChanged, this, dirty));
        watches.push_back(connect(child, &SceneObject::rectChanged, this, dirty));
    }
}

// Takes left and top from the object's top left corner, y down, and sets the pivot's position with
// y up. A size of 100 by 40 at left 10, top 20 with pivot (0.5, 0.5) gives (60, -40).
void LayoutGroup::Place(SceneObject* child, qreal left, qreal top, QSizeF size) {
    const QPointF pivot = child->Pivot();
    child->SetAnchor({0, 1});
    child->SetSizeDelta(size);
    child->SetAnchoredPosition({left + size.width() * pivot.x(), -top - size.height() * (1 - pivot.y())});
}

void LayoutGroup::OnLayout() {
    SceneObject* object = Object();
    if (!object)
        return;
    std::vector<SceneObject*> children;
    for (SceneObject* child : object->Children()) {
        if (child->ActiveSelf())
            children.push_back(child);
    }
    if (arrangement == Arrangement::Cells)
        LayGrid(children);
    else
        LayRow(children, arrangement == Arrangement::Vertical);
    if (laidOut != int(children.size())) {
        laidOut = int(children.size());
        emit laidOutChanged();
    }
}

void LayoutGroup::LayRow(const std::vector<SceneObject*>& children, bool vertical) {
    SceneObject* object = Object();
    const QSizeF inner(object->width() - paddingLeft - paddingRight, object->height() - paddingTop - paddingBottom);
    qreal total = 0;
    for (SceneObject* child : children)
        total += vertical ? child->height() : child->width();
    // The max keeps an empty list from wrapping the unsigned count below zero. Three children of
    // 50 with spacing 10 take 170.
    total += spacing * qreal(std::max<std::size_t>(children.size(), 1) - 1);
    const qreal room = vertical ? inner.height() : inner.width();
    const qreal share = align == Align::Center ? 0.5 : align == Align::End ? 1.0 : 0.0;
    // Room 300 and total 170, centred, start at 65. Children that overflow start at the padding,
    // as do those of a group that fits its content.
    qreal along = fitContent ? 0 : std::max(0.0, room - total) * share;
    for (SceneObject* child : children) {
        QSizeF size = child->RectSize();
        if (stretchAcross)
            (vertical ? size.rwidth() : size.rheight()) = vertical ? inner.width() : inner.height();
        const qreal across = ((vertical ? inner.width() - size.width() : inner.height() - size.height())) * share;
        if (vertical)
            Place(child, paddingLeft + across, paddingTop + along, size);
        else
            Place(child, paddingLeft + along, paddingTop + across, size);
        along += (vertical ? size.height() : size.width()) + spacing;
    }
    contentSize = vertical ? QSizeF(inner.width(), total + paddingTop + paddingBottom)
                           : QSizeF(total + paddingLeft + paddingRight, inner.height());
    if (fitContent) {
        // The size delta is the size beyond the anchors' share of the parent: content 260, parent
        // 400 and anchors 0 to 0.5 give 60.
        QSizeF size = object->SizeDelta();
        if (vertical)
            size.setHeight(contentSize.height() -
                           object->parentItem()->height() * (object->AnchorMax().y() - object->AnchorMin().y()));
        else
            size.setWidth(contentSize.width() -
                          object->parentItem()->width() * (object->AnchorMax().x() - object->AnchorMin().x()));
        object->SetSizeDelta(size);
    }
}

void LayoutGroup::LayGrid(const std::vector<SceneObject*>& children) {
    SceneObject* object = Object();
    const int count = int(children.size());
    int rows = 1;
    int columns = 1;
    // Fixed rows win over fixed columns. The division rounds up: 7 children in 3 rows need 3
    // columns.
    const bool byColumn = fixedRows > 0;
    if (byColumn) {
        rows = fixedRows;
        columns = std::max(1, (count + rows - 1) / rows);
    } else if (fixedColumns > 0) {
        columns = fixedColumns;
        rows = std::max(1, (count + columns - 1) / columns);
    } else {
        const qreal inner = object->width() - paddingLeft - paddingRight;
        // The last cell has no spacing after it, so one spacing is added to the width: inner 320,
        // cells of 100 and spacing 10 give 330 / 110, or 3 columns.
        columns = std::max(1, int(std::floor((inner + spacing) / (cellSize.width() + spacing))));
        rows = std::max(1, (count + columns - 1) / columns);
    }
    for (int i = 0; i < count; ++i) {
        // Counting from 0, child 4 lands in column 1, row 1 when 3 fixed rows are filled column by
        // column.
        const int column = byColumn ? i / rows : i % columns;
        const int row = byColumn ? i % rows : i / columns;
        Place(children[size_t(i)], paddingLeft + column * (cellSize.width() + spacing),
              paddingTop + row * (cellSize.height() + spacing), cellSize);
    }
    // Empty cells count: 2 children in 3 fixed rows still make the content three rows tall.
    contentSize = {paddingLeft + paddingRight + columns * cellSize.width() + (columns - 1) * spacing,
                   paddingTop + paddingBottom + rows * cellSize.height() + (rows - 1) * spacing};
    if (fitContent && object->parentItem()) {
        QSizeF size = object->SizeDelta();
        if (byColumn)
            size.setWidth(contentSize.width() -
                          object->parentItem()->width() * (object->AnchorMax().x() - object->AnchorMin().x()));
        else
            size.setHeight(contentSize.height() -
                           object->parentItem()->height() * (object->AnchorMax().y() - object->AnchorMin().y()));
        object->SetSizeDelta(size);
    }
}
