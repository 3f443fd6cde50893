#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QVector2D>
#include <QVector3D>

#include <type_traits>
#include <vector>

class Component;
class PivotTransform;

// An object of a scene: a Qt Quick item with a name, an active flag and an anchored rectangle.
//
// The rectangle follows the usual game-UI rules: two anchor points in the parent (0..1 of its size; equal
// points pin, different points stretch), a pivot inside the object (0..1), the anchored position of the pivot
// relative to the anchors, and a size that is added to the stretched span. Controllers work with y up and
// angles counter-clockwise; this class is the one place that converts to Qt's y down.
//
// Only scene objects count as children; plain QML items inside may decorate an object.
class SceneObject : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ Name WRITE SetName NOTIFY nameChanged)
    Q_PROPERTY(bool active READ ActiveSelf WRITE SetActive NOTIFY activeChanged)
    Q_PROPERTY(QPointF anchor READ AnchorMin WRITE SetAnchor NOTIFY rectChanged)
    Q_PROPERTY(QPointF anchorMin READ AnchorMin WRITE SetAnchorMin NOTIFY rectChanged)
    Q_PROPERTY(QPointF anchorMax READ AnchorMax WRITE SetAnchorMax NOTIFY rectChanged)
    Q_PROPERTY(QPointF pivot READ Pivot WRITE SetPivot NOTIFY rectChanged)
    Q_PROPERTY(QPointF position READ AnchoredPosition WRITE SetAnchoredPosition NOTIFY rectChanged)
    Q_PROPERTY(QSizeF size READ SizeDelta WRITE SetSizeDelta NOTIFY rectChanged)
    Q_PROPERTY(bool fill READ Fill WRITE SetFill NOTIFY rectChanged)
    Q_PROPERTY(QVector2D localScale READ Scale WRITE SetScale NOTIFY transformChanged)
    Q_PROPERTY(QVector3D localRotation READ Rotation WRITE SetRotation NOTIFY transformChanged)

public:
    explicit SceneObject(QQuickItem* parent = nullptr);
    ~SceneObject() override;

    QString Name() const { return objectName(); }
    void SetName(const QString& name);

    // Active flags. An object is active in the hierarchy when it and every scene-object ancestor is active.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy
    SceneObject* Parent() const;
    std::vector<SceneObject*> Children() const;  // inactive included, in drawing order
    int SiblingIndex() const;
    void SetAsLastSibling();  // drawn above its siblings
    void SetAsFirstSibling();
    void SetParent(QQuickItem* parent, bool keepWorldPosition = false);
    SceneObject* Find(const QString& path) const;  // "Child/Grandchild", inactive included
    SceneObject* Root() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* AddComponent();
    template <class T>
    T* FindInChildren(bool includeInactive) const;  // this object first, then its descendants in order
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive) const;
    std::vector<Component*> Components() const;

    // Anchored rectangle, in canvas units, y up.
    QPointF AnchorMin() const { return anchorMin; }
    QPointF AnchorMax() const { return anchorMax; }
    void SetAnchor(QPointF anchor);
    void SetAnchorMin(QPointF anchor);
    void SetAnchorMax(QPointF anchor);
    QPointF Pivot() const { return pivot; }
    void SetPivot(QPointF pivot);
    QPointF AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(QPointF position);
    QSizeF SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(QSizeF size);
    bool Fill() const;
    void SetFill(bool fill);
    QSizeF RectSize() const { return {width(), height()}; }

    QVector2D Scale() const { return scale; }
    void SetScale(QVector2D scale);
    void SetScale(float uniform) { SetScale(QVector2D(uniform, uniform)); }
    QVector3D Rotation() const { return rotation; }  // degrees about x, y and z; z counter-clockwise
    void SetRotation(QVector3D degrees);

    // World space is the stage's canvas, y up from its bottom-left corner; the point is the pivot.
    QPointF WorldPosition() const;
    void SetWorldPosition(QPointF world);
    QPointF WorldCentre() const;                // the middle of its rectangle, wherever its pivot lies
    QPointF LocalToWorld(QPointF local) const;  // local: y up, from the pivot
    QPointF WorldToLocal(QPointF world) const;
    QPointF WorldToParentAnchored(QPointF world) const;  // the anchored position that puts the pivot there
    bool ContainsWindowPoint(QPointF windowPosition) const;
    QPointF WindowToLocal(QPointF windowPosition) const;  // y up, from the pivot
    QRectF WindowRect() const;                            // window pixels, scale and rotation included

    // The object belongs to a scene that the engine has started; components added now start at once.
    bool IsLive() const { return live; }

signals:
    void nameChanged();
    void activeChanged();
    void rectChanged();
    void transformChanged();
    void childrenChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    friend class Engine;
    friend class Component;

    void Relayout();
    void ApplyTransform();
    void WatchParent(QQuickItem* parent);
    void AttachComponent(Component* component);

    bool activeSelf = true;
    bool live = false;
    bool relayouting = false;
    QPointF anchorMin{0.5, 0.5};
    QPointF anchorMax{0.5, 0.5};
    QPointF pivot{0.5, 0.5};
    QPointF anchoredPosition;
    QSizeF sizeDelta{100, 100};
    QVector2D scale{1, 1};
    QVector3D rotation;
    PivotTransform* transform = nullptr;
    QPointer<QQuickItem> watchedParent;
    std::vector<QPointer<Component>> components;
};

#include "engine/Component.h"

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components) {
        if (auto* typed = qobject_cast<T*>(component.data()))
            return typed;
    }
    return nullptr;
}

template <class T>
T* SceneObject::AddComponent() {
    auto* component = new T();
    AttachComponent(component);
    return component;
}

namespace SceneTree {
// Depth-first over scene objects, through plain items; stops descending where visit returns false.
template <class Visit>
void Walk(QQuickItem* item, Visit&& visit) {
    for (QQuickItem* child : item->childItems()) {
        if (auto* object = qobject_cast<SceneObject*>(child)) {
            if (visit(object))
                Walk(object, visit);
        } else {
            Walk(child, visit);
        }
    }
}
}  // namespace SceneTree

template <class T>
std::vector<T*> SceneObject::FindAllInChildren(bool includeInactive) const {
    std::vector<T*> found;
    auto consider = [&](const SceneObject* object) {
        if constexpr (std::is_base_of_v<Component, T>) {
            for (const auto& component : object->components) {
                if (auto* typed = qobject_cast<T*>(component.data()))
                    found.push_back(typed);
            }
        } else if (auto* typed = qobject_cast<T*>(const_cast<SceneObject*>(object))) {
            found.push_back(typed);
        }
    };
    if (!includeInactive && !ActiveInHierarchy())
        return found;
    consider(this);
    SceneTree::Walk(const_cast<SceneObject*>(this), [&](SceneObject* object) {
        if (!includeInactive && !object->ActiveSelf())
            return false;
        consider(object);
        return true;
    });
    return found;
}

template <class T>
T* SceneObject::FindInChildren(bool includeInactive) const {
    const auto all = FindAllInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}
