/*
 * Places a tree of objects by anchors, pivot, offset and size, and converts points between their
 * coordinates and those of the stage and window. Layout values count y upwards while Qt Quick
 * counts it downwards, so the conversions flip y. Setters store a value and call Relayout, which
 * turns it into the item's size and position; a change of the parent or its size leads there too.
 * Scale and rotation leave that rectangle alone and act through a transform about the pivot.
 * Activation and new components are reported to the current engine.
 */
#include "engine/SceneObject.h"

#include "engine/Engine.h"

#include <QMatrix4x4>

#include <algorithm>
#include <cmath>

// Scales and turns an object about its pivot. Turns about x and y are flattened (no perspective, no depth),
// as a card seen head-on narrows when it flips.
class PivotTransform : public QQuickTransform {
public:
    explicit PivotTransform(SceneObject* object) : QQuickTransform(object), object(object) {}

    void applyTo(QMatrix4x4* matrix) const override {
        const QVector2D scale = object->Scale();
        const QVector3D rotation = object->Rotation();
        // At rest the matrix stays untouched, so that text keeps its crisp 2D rendering.
        if (scale == QVector2D(1, 1) && rotation.isNull())
            return;
        const QPointF pivot = object->Pivot();
        // Pivot y counts from the bottom edge, item y from the top: a 100 by 40 object with pivot
        // (0.5, 1) turns about (50, 0).
        const QPointF origin(object->width() * pivot.x(), object->height() * (1.0 - pivot.y()));
        QMatrix4x4 local;
        local.translate(float(origin.x()), float(origin.y()));
        if (rotation.z() != 0.0f)
            local.rotate(-rotation.z(), 0, 0, 1);  // counter-clockwise on screen
        // Seen from the front, a turn of 60 degrees halves the width, 90 leaves none and 180
        // mirrors the object.
        if (rotation.y() != 0.0f)
            local.rotate(rotation.y(), 0, 1, 0);
        if (rotation.x() != 0.0f)
            local.rotate(rotation.x(), 1, 0, 0);
        local.scale(scale.x(), scale.y());
        local.translate(float(-origin.x()), float(-origin.y()));
        if (rotation.x() != 0.0f || rotation.y() != 0.0f)
            local.setRow(2, QVector4D(0, 0, 0, 0));  // flat: no depth to clip against
        *matrix *= local;
    }

    void Changed() { update(); }

private:
    SceneObject* object;
};

SceneObject::SceneObject(QQuickItem* parent) : QQuickItem(parent) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(const QString& name) {
    if (objectName() == name)
        return;
    setObjectName(name);
    emit nameChanged();
}

// One inactive ancestor is enough to make the whole branch below it inactive, whatever the
// objects' own flags say.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->Parent()) {
        if (!object->activeSelf)
            return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    // Taken before the flag changes, to compare with the state after it. Under an inactive parent
    // both are false, so the engine hears nothing although the object's own flag has changed.
    const bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    setVisible(active);
    emit activeChanged();
    if (Engine* engine = Engine::Current(); engine && live && wasActive != ActiveInHierarchy())
        engine->ActivationChanged(this, !wasActive);
}

// Passes over plain items in between, so the result may be further up than `parentItem()`. It is
// null for a root.
SceneObject* SceneObject::Parent() const {
    for (QQuickItem* item = parentItem(); item; item = item->parentItem()) {
        if (auto* object = qobject_cast<SceneObject*>(item))
            return object;
    }
    return nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    SceneTree::Walk(const_cast<SceneObject*>(this), [&](SceneObject* child) {
        children.push_back(child);
        return false;
    });
    return children;
}

// Counts scene objects only, not plain items beside them. A root gets 0, the same as a first
// child.
int SceneObject::SiblingIndex() const {
    const SceneObject* parent = Parent();
    if (!parent)
        return 0;
    const auto siblings = parent->Children();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : int(it - siblings.begin());
}

// Works on all child items of the parent, plain ones included. Among items of equal z the last is
// painted on top.
void SceneObject::SetAsLastSibling() {
    QQuickItem* parent = parentItem();
    if (!parent)
        return;
    const auto siblings = parent->childItems();
    if (!siblings.isEmpty() && siblings.last() != this)
        stackAfter(siblings.last());
}

void SceneObject::SetAsFirstSibling() {
    QQuickItem* parent = parentItem();
    if (!parent)
        return;
    const auto siblings = parent->childItems();
    if (!siblings.isEmpty() && siblings.first() != this)
        stackBefore(siblings.first());
}

void SceneObject::SetParent(QQuickItem* parent, bool keepWorldPosition) {
    // Read before the move, while the old parent still defines it.
    const QPointF world = WorldPosition();
    // Sets the visual parent, which lays the object out in its new surroundings through
    // itemChange; the next line makes the same item the QObject owner. Without `keepWorldPosition`
    // the anchored position keeps its value and is measured from the new parent.
    setParentItem(parent);
    setParent(parent);
    if (keepWorldPosition)
        SetWorldPosition(world);
}

// Goes down one level of children per name; empty parts are skipped, so "/a//b" equals "a/b" and
// an empty path gives this object. Among siblings of one name the first is taken for good: if it
// lacks the next name the result is null, even if a later namesake has it.
SceneObject* SceneObject::Find(const QString& path) const {
    const SceneObject* current = this;
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        SceneObject* next = nullptr;
        for (SceneObject* child : current->Children()) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::Root() const {
    const SceneObject* root = this;
    while (SceneObject* parent = root->Parent())
        root = parent;
    return const_cast<SceneObject*>(root);
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> list;
    for (const auto& component : components) {
        if (component)
            list.push_back(component);
    }
    return list;
}

// Ignores a component that is already attached, since componentComplete offers every component
// child again. The object becomes the component's QObject parent and so its owner.
void SceneObject::AttachComponent(Component* component) {
    if (std::find(components.begin(), components.end(), component) != components.end())
        return;
    component->setParent(this);
    components.emplace_back(component);
    if (Engine* engine = Engine::Current())
        engine->ComponentAdded(component);
}

void SceneObject::SetAnchor(QPointF anchor) {
    if (anchorMin == anchor && anchorMax == anchor)
        return;
    // With both anchors on one point the parent's size adds nothing, and the size is `sizeDelta`
    // alone.
    anchorMin = anchorMax = anchor;
    Relayout();
}

void SceneObject::SetAnchorMin(QPointF anchor) {
    if (anchorMin == anchor)
        return;
    anchorMin = anchor;
    Relayout();
}

void SceneObject::SetAnchorMax(QPointF anchor) {
    if (anchorMax == anchor)
        return;
    anchorMax = anchor;
    Relayout();
}

void SceneObject::SetPivot(QPointF value) {
    if (pivot == value)
        return;
    // The pivot counts twice: it decides which point of the rectangle sits at the anchored
    // position, and it is the centre of scaling and turning.
    pivot = value;
    Relayout();
    ApplyTransform();
}

void SceneObject::SetAnchoredPosition(QPointF position) {
    if (anchoredPosition == position)
        return;
    anchoredPosition = position;
    Relayout();
}

void SceneObject::SetSizeDelta(QSizeF size) {
    if (sizeDelta == size)
        return;
    sizeDelta = size;
    Relayout();
}

// Worked out from the layout values, not stored, so changing any of them away from these ends it.
bool SceneObject::Fill() const {
    return anchorMin == QPointF(0, 0) && anchorMax == QPointF(1, 1) && sizeDelta.isNull() && anchoredPosition.isNull();
}

void SceneObject::SetFill(bool fill) {
    // Passing false changes nothing; new anchors or sizes have to be set to leave the filled
    // state.
    if (!fill || Fill())
        return;
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    Relayout();
}

void SceneObject::SetScale(QVector2D value) {
    if (scale == value)
        return;
    scale = value;
    ApplyTransform();
}

void SceneObject::SetRotation(QVector3D degrees) {
    if (rotation == degrees)
        return;
    rotation = degrees;
    ApplyTransform();
}

// The transform is made at the first scale or rotation that differs from rest, and then stays, as
// it leaves the matrix alone when back at rest.
void SceneObject::ApplyTransform() {
    if (!transform) {
        if (scale == QVector2D(1, 1) && rotation.isNull())
            return;
        transform = new PivotTransform(this);
        transform->appendToItem(this);
    }
    transform->Changed();
    emit transformChanged();
}

void SceneObject::Relayout() {
    emit rectChanged();
    QQuickItem* parent = parentItem();
    // Setting the size below can lead back here through resize handlers; the flag keeps that from
    // recursing.
    if (!parent || relayouting)
        return;
    relayouting = true;
    const double parentWidth = parent->width();
    const double parentHeight = parent->height();
    // The anchors span a share of the parent and `sizeDelta` is added to it: a parent 400 wide,
    // anchors 0 to 1 and a delta of -20 give 380. A delta that would make the size negative gives
    // 0.
    const double width = std::max(0.0, parentWidth * (anchorMax.x() - anchorMin.x()) + sizeDelta.width());
    const double height = std::max(0.0, parentHeight * (anchorMax.y() - anchorMin.y()) + sizeDelta.height());
    // Pivot position in the parent, y up from its bottom-left corner.
    const double pivotX =
        parentWidth * (anchorMin.x() + (anchorMax.x() - anchorMin.x()) * pivot.x()) + anchoredPosition.x();
    const double pivotY =
        parentHeight * (anchorMin.y() + (anchorMax.y() - anchorMin.y()) * pivot.y()) + anchoredPosition.y();
    const double left = pivotX - width * pivot.x();
    // Turns the y-up pivot into a y-down top edge. In a parent 200 high, with a height of 50,
    // pivot y 0 and `pivotY` 10, top is 200 - (10 + 50) = 140, so the bottom edge lies 10 above
    // the parent's.
    const double top = parentHeight - (pivotY + height * (1.0 - pivot.y()));
    setSize({width, height});
    setPosition({left, top});
    relayouting = false;
    if (transform)
        transform->Changed();
}

void SceneObject::WatchParent(QQuickItem* parent) {
    // Both componentComplete and itemChange may pass the same parent; connecting again would run
    // Relayout twice for each change.
    if (watchedParent == parent)
        return;
    if (watchedParent)
        disconnect(watchedParent, nullptr, this, nullptr);
    watchedParent = parent;
    if (parent) {
        connect(parent, &QQuickItem::widthChanged, this, &SceneObject::Relayout);
        connect(parent, &QQuickItem::heightChanged, this, &SceneObject::Relayout);
    }
}

void SceneObject::componentComplete() {
    QQuickItem::componentComplete();
    // These children already have this object as parent, so the `setParent` in AttachComponent
    // does not alter the list during the loop.
    for (QObject* child : children()) {
        if (auto* component = qobject_cast<Component*>(child))
            AttachComponent(component);
    }
    setVisible(activeSelf);
    // A parent given to the constructor is set while the base class is being built, before this
    // class's itemChange can be reached, so it is picked up here.
    WatchParent(parentItem());
    Relayout();
}

void SceneObject::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged) {
        WatchParent(value.item);
        Relayout();
    } else if (change == ItemChildAddedChange || change == ItemChildRemovedChange) {
        emit childrenChanged();
    }
}

void SceneObject::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    // The base class emits the width and height signals, so children watching this object are laid
    // out before the components hear of the new size.
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    if (transform)
        transform->Changed();
    if (!live || !ActiveInHierarchy())
        return;
    // Goes over a copy, so a handler may attach components without disturbing the loop.
    for (Component* component : Components()) {
        if (component->IsActiveAndEnabled())
            Engine::Guard(component->metaObject()->className(), [component] { component->OnResize(); });
    }
}

// Local points count from the pivot, world points from the stage's bottom-left corner, both y up.
// For an unturned 100 by 40 object with a central pivot, its top-left at (200, 100) on a stage 600
// high, local (10, 5) is item point (60, 15), stage point (260, 115) and world (260, 485). A
// current engine is required.
QPointF SceneObject::LocalToWorld(QPointF local) const {
    QQuickItem& stage = Engine::Current()->Stage();
    const QPointF origin(width() * pivot.x(), height() * (1.0 - pivot.y()));
    const QPointF onStage = mapToItem(&stage, origin + QPointF(local.x(), -local.y()));
    return {onStage.x(), stage.height() - onStage.y()};
}

QPointF SceneObject::WorldToLocal(QPointF world) const {
    QQuickItem& stage = Engine::Current()->Stage();
    const QPointF local = mapFromItem(&stage, QPointF(world.x(), stage.height() - world.y()));
    const QPointF origin(width() * pivot.x(), height() * (1.0 - pivot.y()));
    return {local.x() - origin.x(), origin.y() - local.y()};
}

QPointF SceneObject::WorldPosition() const { return LocalToWorld({0, 0}); }

QPointF SceneObject::WorldCentre() const {
    // Steps from the pivot to the middle: pivot (0, 0) in a 100 by 40 object gives local (50, 20).
    return LocalToWorld({(0.5 - pivot.x()) * width(), (0.5 - pivot.y()) * height()});
}

// The inverse of Relayout's pivot formula: it takes away the anchor point that Relayout adds. In a
// 400 by 200 parent with both anchors at the centre, a point 30 from the left and 50 from the
// bottom gives (-170, -50). Without a parent the present value comes back, so SetWorldPosition
// then moves nothing.
QPointF SceneObject::WorldToParentAnchored(QPointF world) const {
    QQuickItem* parent = parentItem();
    if (!parent)
        return anchoredPosition;
    QQuickItem& stage = Engine::Current()->Stage();
    const QPointF inParent = parent->mapFromItem(&stage, QPointF(world.x(), stage.height() - world.y()));
    const double parentWidth = parent->width();
    const double parentHeight = parent->height();
    const double anchorX = parentWidth * (anchorMin.x() + (anchorMax.x() - anchorMin.x()) * pivot.x());
    const double anchorY = parentHeight * (anchorMin.y() + (anchorMax.y() - anchorMin.y()) * pivot.y());
    return {inParent.x() - anchorX, (parentHeight - inParent.y()) - anchorY};
}

// The object's own scale and rotation need no correction, as they leave the pivot in place.
void SceneObject::SetWorldPosition(QPointF world) { SetAnchoredPosition(WorldToParentAnchored(world)); }

bool SceneObject::ContainsWindowPoint(QPointF windowPosition) const {
    // Mapping the point into the object undoes its turn and scale, so the test follows the turned
    // shape and not its bounding box.
    const QPointF local = mapFromScene(windowPosition);
    return QRectF(0, 0, width(), height()).contains(local);
}

QPointF SceneObject::WindowToLocal(QPointF windowPosition) const {
    const QPointF local = mapFromScene(windowPosition);
    const QPointF origin(width() * pivot.x(), height() * (1.0 - pivot.y()));
    return {local.x() - origin.x(), origin.y() - local.y()};
}

// For a turned object this is the upright box around it, so it can hold points that
// ContainsWindowPoint rejects.
QRectF SceneObject::WindowRect() const { return mapRectToScene(QRectF(0, 0, width(), height())); }
