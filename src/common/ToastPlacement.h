#pragma once

#include "common/CommonErrorPopup.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// The rules of the message's place, free of any scene. Everything is in window pixels with y down, except the
// widths, which are canvas units.

// The room a message may take: the window less `edge` all round, and above the keyboard by `gap` while one is up.
QRectF MessageRoom(const QRectF& window, double edge, const QRectF& keyboard, double gap);

// The widths a message tries, widest first: `widest`, then narrower ones in equal steps down to `narrowest`
// (four widths in all, or one when the widest is no wider than the narrowest). A narrower message takes
// more lines.
std::vector<float> MessageWidths(float widest, float narrowest);

// Where a message may lie within `room`, clear of every rectangle of `keepClear`: where it lies now, when that
// is clear; else, centred across `centre` first and then at the room's left and right edges, at each of
// `sizes` in turn (the widest first), at the room's top, at its bottom, or just below or just above one of
// the rectangles, the highest first. Nothing when no place is clear.
std::optional<QRectF> ClearPlace(const std::vector<QSizeF>& sizes, const QRectF& room, double centre,
                                 const std::vector<QRectF>& keepClear, std::optional<QRectF> now);

// The first place clear of one of `keepClear`, tried in turn (what matters most comes last, and stays in every
// list); at the room's top, centred at the widest size, when none is clear.
QRectF BestPlace(const std::vector<QSizeF>& sizes, const QRectF& room, double centre,
                 const std::vector<std::vector<QRectF>>& keepClear, std::optional<QRectF> now);

// Whether a figure's plate is small enough to be its own (a balance's pill, an amount's plate) rather than a
// panel or a picture that holds much else: at most a sixteenth of the window.
bool FigurePlate(const QRectF& plate, const QRectF& window);

// Keeps the scene's message popup where it covers nothing that the player is reading or about to tap: the
// input being edited, the title bar and close button of the panel in front, the buttons and the titles and
// balances (labels that keep clear) of what is in front, and every other figure (a label that shows a digit)
// and every input of the panel in front. It lies at the top edge when that is clear; else it looks for a free
// place lower down, narrower on more lines, or at a side. Where no place is clear of everything it lets the
// panel's other figures and inputs go, then keeps clear of the input and the header, then of the input alone.
//
// It sizes the box as well: `widest` by `minimumHeight` at rest, as tall as its text needs when it is shown,
// and its text as wide as the box less `sideRoom`.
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
    void OnCreate() override;
    void AfterFrame() override;

private:
    // The sizes that the text takes at each width tried, window pixels; laid out once for a text and a room.
    const std::vector<QSizeF>& SizesFor(const Label& text, float widestFitting, double pixelsPerUnit);
    void Apply(const QRectF& place, const QRectF& rect, double pixelsPerUnit);

    QString placedText;  // the text of the message where it was last put; empty when not placed
    std::vector<QSizeF> sizes;
    QString sizedText;
    float sizedWidth = 0;
    double sizedScale = 0;
};
