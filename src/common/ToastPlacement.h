#pragma once

#include "common/CommonErrorPopup.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// Where a message may lie within `room`, clear of every rectangle of `keepClear` (window pixels, y down): where
// it lies now, when that is clear; else, centred across `centre` first and then at the room's left and right
// edges, at each of `sizes` in turn (the widest first), at the room's top, at its bottom, or just below or just
// above one of the rectangles, the highest first. Nothing when no place is clear.
std::optional<QRectF> ClearPlace(const std::vector<QSizeF>& sizes, const QRectF& room, double centre,
                                 const std::vector<QRectF>& keepClear, std::optional<QRectF> now);

// Keeps the scene's message popup where it covers nothing that the player is reading or about to tap: the
// input being edited, the title bar and close button of the panel in front, the buttons and the titles and
// figures (labels that keep clear, such as balances) of what is in front. It lies at the top edge when that
// is clear; else it looks for a free place lower down, narrower on two lines, or at a side. Where no place is
// clear of everything it keeps clear of the input and the header, then of the input alone.
class ToastPlacement : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(CommonErrorPopup, popup)
    SCENE_VALUE(float, margin, 22)  // canvas units from the window's edge
    // Canvas units kept clear around what the message must not cover and above the keyboard; the popup's
    // picture has a clear rim of its own.
    SCENE_VALUE(float, gap, 4)
    SCENE_VALUE(float, widest, 760)     // canvas units
    SCENE_VALUE(float, narrowest, 340)  // canvas units; a narrower message takes more lines
    SCENE_VALUE(float, minimumHeight, 66)
    SCENE_VALUE(float, textRoom, 26)  // canvas units of height around the text
    SCENE_VALUE(float, sideRoom, 64)  // canvas units of width around the text

protected:
    void AfterFrame() override;

private:
    QString placedText;  // the text of the message where it was last put; empty when not placed
    // The sizes that the text takes at each width tried, window pixels, and what they were laid out for.
    std::vector<QSizeF> sizes;
    QString sizedText;
    float sizedWidth = 0;
    double sizedScale = 0;
};
