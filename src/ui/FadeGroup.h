#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"

// Fades an object and its children together, and decides whether they react to the pointer: a group that
// is not interactable keeps its buttons from reacting; one that does not block lets presses through to
// whatever lies behind.
class FadeGroup : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal alpha READ Alpha WRITE SetAlpha NOTIFY changed)
    Q_PROPERTY(bool interactable READ Interactable WRITE SetInteractable NOTIFY changed)
    Q_PROPERTY(bool blocksPointer READ BlocksPointer WRITE SetBlocksPointer NOTIFY changed)
    Q_PROPERTY(bool ignoreParentGroups MEMBER ignoreParentGroups NOTIFY changed)

public:
    explicit FadeGroup(QObject* parent = nullptr);

    qreal Alpha() const { return alpha; }
    void SetAlpha(qreal alpha);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool interactable);
    bool BlocksPointer() const { return blocksPointer; }
    void SetBlocksPointer(bool blocks);
    bool IgnoresParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups = ignore; }

    // Shown: alpha 1, interactable, blocking; hidden: alpha 0, neither.
    void SetShown(bool shown);

    // Whether the groups on the object and its ancestors let it react to the pointer.
    static bool AllowsInteraction(const SceneObject* object);

signals:
    void changed();

protected:
    void OnCreate() override { Apply(); }

private:
    void Apply();

    qreal alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
    bool ignoreParentGroups = false;
};
