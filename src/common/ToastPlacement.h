#pragma once

#include "common/CommonErrorPopup.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"

#include <optional>
#include <vector>

// A stretch of the window's height, in pixels, y down.
struct Span {
    double top = 0;
    double bottom = 0;
};

// Where a message of `height` may lie between `room.top` and `room.bottom`, clear of every span of `keepClear`:
// where it lies now, when that is clear; else at the top; else at the bottom; else just below one of the spans,
// the highest first. Nothing when no place is clear.
std::optional<double> ClearTop(double height, Span room, const std::vector<Span>& keepClear, std::optional<double> now);

// Keeps the scene's message popup where it hides neither the header of a shown panel nor the input being
// edited: at the top edge when that is clear, else at the bottom edge or just above the on-screen keyboard,
// else in a gap between them. Where no place is clear of both, the input wins.
class ToastPlacement : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(CommonErrorPopup, popup)
    SCENE_VALUE(float, margin, 22)  // canvas units from the window's edge
    // Canvas units kept clear around a header, an input and the keyboard; the popup's picture has a clear rim
    // of its own.
    SCENE_VALUE(float, gap, 4)

protected:
    void AfterFrame() override;

private:
    bool placed = false;  // the popup lies where it was last put
};
