/*
 * Stores the fade settings and writes opacity and blocking to the object through Apply. The
 * interactable flag is not written there: it is looked up when needed by AllowsInteraction, which
 * walks up the parents.
 */
#include "ui/FadeGroup.h"

#include "engine/SceneObject.h"

#include <algorithm>

FadeGroup::FadeGroup(QObject* parent) : Component(parent) {}

void FadeGroup::SetAlpha(qreal value) {
    value = std::clamp(value, 0.0, 1.0);
    if (alpha == value)
        return;
    alpha = value;
    Apply();
}

void FadeGroup::SetInteractable(bool value) {
    if (interactable == value)
        return;
    interactable = value;
    Apply();
}

void FadeGroup::SetBlocksPointer(bool value) {
    if (blocksPointer == value)
        return;
    blocksPointer = value;
    Apply();
}

void FadeGroup::SetShown(bool shown) {
    // All three are set before Apply, so a handler of changed sees no mixture of old and new.
    alpha = shown ? 1 : 0;
    interactable = shown;
    blocksPointer = shown;
    Apply();
}

void FadeGroup::Apply() {
    emit changed();
    SceneObject* object = Object();
    if (!object)
        return;
    object->setOpacity(alpha);
    // A disabled item and its children are no pointer targets, so presses reach what lies behind.
    object->setEnabled(blocksPointer);
}

bool FadeGroup::AllowsInteraction(const SceneObject* object) {
    for (const SceneObject* each = object; each; each = each->Parent()) {
        if (const FadeGroup* group = each->GetComponent<FadeGroup>()) {
            // A group's own flag is checked before ignoreParentGroups, which only shuts out the
            // groups above it.
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                return true;
        }
    }
    return true;
}
