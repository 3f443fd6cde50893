#pragma once

#include <QQuickItem>
#include <QRectF>

#include <string>
#include <vector>

// What of an item the window shows: its rect in the scene, cut by every ancestor that clips.
inline QRectF ShownPart(const QQuickItem* item) {
    QRectF shown = item->mapRectToScene(item->boundingRect());
    for (const QQuickItem* above = item->parentItem(); above && !shown.isEmpty(); above = above->parentItem()) {
        if (above->clip())
            shown &= above->mapRectToScene(above->boundingRect());
    }
    return shown;
}

// The entries that show only in part, named by their place in the list and the share of them that shows; and
// how many show whole.
struct CutEntries {
    std::vector<std::string> cut;
    int whole = 0;
};
template <class List>
CutEntries FindCutEntries(const List& entries) {
    CutEntries found;
    int index = 0;
    for (const QQuickItem* entry : entries) {
        const QRectF all = entry->mapRectToScene(entry->boundingRect()), shown = ShownPart(entry);
        const double share = shown.isEmpty() ? 0 : shown.width() * shown.height() / (all.width() * all.height());
        if (share > 0.99)
            ++found.whole;
        else if (share > 0.01)
            found.cut.push_back("#" + std::to_string(index) + " shows " + std::to_string(int(share * 100)) + " %");
        ++index;
    }
    return found;
}
