/*
 * Keeps a list of the enabled panel headers and hides the parts of those that another panel is
 * drawn over. OnEnable adds a header to the list, OnDisable and OnDestroy take it out, and Shown
 * filters the list down to the active ones. AfterFrame asks Covered, which compares scene objects
 * through DrawnOver, and passes the result to ShowParts as an opacity.
 */
#include "ui/PanelHeader.h"

#include "engine/SceneObject.h"

#include <QPointer>

#include <algorithm>

namespace {

std::vector<QPointer<PanelHeader>>& Registered() {
    static std::vector<QPointer<PanelHeader>> headers;
    return headers;
}

// Entries whose header has been deleted go too, as their QPointer has turned null.
void Forget(const PanelHeader* header) {
    auto& headers = Registered();
    std::erase_if(headers, [header](const QPointer<PanelHeader>& each) { return !each || each == header; });
}

// Root first and the item last, so that two chains can be compared from the top; null gives an
// empty chain.
std::vector<const QQuickItem*> Ancestry(const QQuickItem* item) {
    std::vector<const QQuickItem*> chain;
    for (; item; item = item->parentItem())
        chain.push_back(item);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Whether `front` is drawn over `back`: where their ancestries part, the higher z, or the later child at the
// same z; a descendant is drawn over its ancestor.
bool DrawnOver(const QQuickItem* front, const QQuickItem* back) {
    const auto frontChain = Ancestry(front);
    const auto backChain = Ancestry(back);
    size_t level = 0;
    while (level < frontChain.size() && level < backChain.size() && frontChain[level] == backChain[level])
        ++level;
    if (level == 0)
        return false;  // different windows
    // The back item is an ancestor of the front one, or the same item; the same item does not
    // count as over itself.
    if (level == backChain.size())
        return level < frontChain.size();
    if (level == frontChain.size())
        return false;
    const QQuickItem* frontBranch = frontChain[level];
    const QQuickItem* backBranch = backChain[level];
    if (frontBranch->z() != backBranch->z())
        return frontBranch->z() > backBranch->z();
    // The level is at least 1 here, so the one before it is the last shared ancestor. For root-A-B
    // and root-C it is root, and A is compared with C.
    const QList<QQuickItem*> siblings = frontChain[level - 1]->childItems();
    return siblings.indexOf(const_cast<QQuickItem*>(frontBranch)) >
           siblings.indexOf(const_cast<QQuickItem*>(backBranch));
}

}  // namespace

std::vector<PanelHeader*> PanelHeader::Shown() {
    std::vector<PanelHeader*> shown;
    for (const QPointer<PanelHeader>& header : Registered()) {
        if (header && header->IsActiveAndEnabled())
            shown.push_back(header);
    }
    return shown;
}

QRectF PanelHeader::WindowRect() const {
    QRectF rect;
    if (titleBar && titleBar->ActiveInHierarchy())
        rect = titleBar->WindowRect();
    // An inactive title bar leaves the rectangle null, and uniting with a null one gives the
    // button's alone.
    if (closeButton && closeButton->ActiveInHierarchy())
        rect = rect.united(closeButton->WindowRect());
    return rect;
}

bool PanelHeader::Covered() const {
    const SceneObject* object = Object();
    if (!object)
        return false;
    return std::ranges::any_of(Shown(), [this, object](const PanelHeader* other) {
        return other != this && other->Object() && DrawnOver(other->Object(), object);
    });
}

void PanelHeader::OnEnable() {
    // Taken out first, so that enabling again does not list the header twice.
    Forget(this);
    Registered().emplace_back(this);
}

void PanelHeader::AfterFrame() { ShowParts(!Covered()); }

void PanelHeader::OnDisable() {
    Forget(this);
    // A header disabled while covered would otherwise keep its parts at opacity 0.
    ShowParts(true);
}

void PanelHeader::ShowParts(bool shown) {
    const qreal opacity = shown ? 1 : 0;
    for (QQuickItem* part : {static_cast<QQuickItem*>(titleBar), static_cast<QQuickItem*>(closeButton)}) {
        if (part && part->opacity() != opacity)
            part->setOpacity(opacity);
    }
}

void PanelHeader::OnDestroy() { Forget(this); }
