/*
 * Builds a dashed frame out of child pictures around the component's own rectangle. Enabling,
 * starting and a change of size all lead to CreateDashedBorder, which deletes the old dashes,
 * measures the rectangle and has LayLine fill the four sides. The size of the last build is kept
 * in previousSize, which OnFrame compares with the present one.
 */
#include "common/DashedBorderUI.h"

#include "engine/Engine.h"
#include "ui/Kit.h"
#include "ui/Picture.h"

#include <algorithm>
#include <cmath>

void DashedBorderUI::OnCreate() { borderRect = Object(); }

void DashedBorderUI::OnEnable() {
    borderRect = Object();
    Engine::Current()->UpdateLayouts();
    CreateDashedBorder();
}

void DashedBorderUI::OnFrame() {
    if (!refreshOnResize || !borderRect)
        return;
    const QSizeF size = borderRect->RectSize();
    if (std::hypot(size.width() - previousSize.width(), size.height() - previousSize.height()) >= 0.00001) {
        // Recorded here as well, because CreateDashedBorder returns before recording an empty
        // size; without this, a rectangle shrunk to nothing would be tried again on each frame.
        previousSize = size;
        CreateDashedBorder();
    }
}

void DashedBorderUI::ClearDashedBorder() {
    SceneObject* object = Object();
    const auto children = object->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->Name() == QLatin1String("Dash"))
            delete *it;  // at once, so that a rebuild in the same frame starts clean
    }
}

void DashedBorderUI::CreateDashedBorder() {
    if (!borderRect)
        borderRect = Object();
    if (!borderRect)
        return;
    ClearDashedBorder();
    Engine::Current()->UpdateLayouts();
    const float width = float(borderRect->width());
    const float height = float(borderRect->height());
    if (width <= 0 || height <= 0)
        return;
    previousSize = {width, height};
    // With the default values this is 7, so the sides of a rectangle 100 high run from -39 to 39.
    const float corner = std::max(dashThickness, dashLength / 2);  // keeps the sides clear of the corners
    LayLine(inset - width / 2, width / 2 - inset, height / 2 - inset, true);
    LayLine(inset - width / 2, width / 2 - inset, inset - height / 2, true);
    LayLine(inset - height / 2 + corner, height / 2 - inset - corner, inset - width / 2, false);
    LayLine(inset - height / 2 + corner, height / 2 - inset - corner, width / 2 - inset, false);
}

void DashedBorderUI::LayLine(float start, float end, float at, bool horizontal) {
    const float length = end - start;
    if (length <= 0)
        return;
    const float step = dashLength + gap;
    // The gap is added to the length because n dashes have only n - 1 gaps between them. For a
    // length of 78 with the defaults, 86 / 22 gives 3 dashes taking 58, and the spare 20 is split
    // evenly between both ends. A line shorter than one dash still gets one, which sticks out
    // equally on both sides.
    const int count = std::max(1, int(std::floor((length + gap) / step)));
    const float total = count * dashLength + (count - 1) * gap;
    const float first = start + (length - total) / 2;
    for (int i = 0; i < count; ++i) {
        auto* dash = Kit::Make<Picture>(QStringLiteral("Picture"), Object());
        if (!dash)
            return;
        dash->SetName(QStringLiteral("Dash"));
        dash->SetAnchor({0.5, 0.5});
        dash->SetPivot({0.5, 0.5});
        const float centre = first + dashLength / 2 + i * step;
        dash->SetAnchoredPosition(horizontal ? QPointF(centre, at) : QPointF(at, centre));
        dash->SetSizeDelta(horizontal ? QSizeF(dashLength, dashThickness) : QSizeF(dashThickness, dashLength));
        dash->SetColor(dashColor);
        dash->setProperty("solid", true);
    }
}
