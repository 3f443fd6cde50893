#include "common/ToastPlacement.h"

#include "engine/SceneObject.h"
#include "platform/Device.h"
#include "ui/InputField.h"
#include "ui/PanelHeader.h"

#include <algorithm>
#include <cmath>

namespace {

bool Overlaps(double top, double height, const Span& span) { return top < span.bottom && top + height > span.top; }

bool Clear(double top, double height, Span room, const std::vector<Span>& keepClear) {
    if (top < room.top - 0.5 || top + height > room.bottom + 0.5)
        return false;
    return std::ranges::none_of(keepClear, [&](const Span& span) { return Overlaps(top, height, span); });
}

// The input that takes the typing now, as its whole field.
const InputField* EditedInput(const SceneObject* scene) {
    for (const InputField* field : scene->FindAllInChildren<InputField>(false)) {
        if (field->Focused())
            return field;
    }
    return nullptr;
}

}  // namespace

std::optional<double> ClearTop(double height, Span room, const std::vector<Span>& keepClear,
                               std::optional<double> now) {
    std::vector<double> candidates;
    if (now)
        candidates.push_back(*now);
    candidates.push_back(room.top);
    candidates.push_back(room.bottom - height);
    std::vector<Span> below = keepClear;
    std::ranges::sort(below, {}, &Span::top);
    for (const Span& span : below)
        candidates.push_back(span.bottom);
    for (const double top : candidates) {
        if (Clear(top, height, room, keepClear))
            return top;
    }
    return std::nullopt;
}

void ToastPlacement::AfterFrame() {
    SceneObject* toast = Object();
    SceneObject* parent = toast ? toast->Parent() : nullptr;
    if (!popup || !popup->IsShown() || !parent || parent->RectSize().height() <= 0) {
        placed = false;
        return;
    }
    const QRectF window = parent->WindowRect();
    const QRectF rect = toast->WindowRect();
    const double pixelsPerUnit = window.height() / parent->RectSize().height();
    Span room{window.top() + margin * pixelsPerUnit, window.bottom() - margin * pixelsPerUnit};
    const Device* device = Device::Current();
    const QRectF keyboard = device ? device->KeyboardArea() : QRectF();
    if (!keyboard.isEmpty())
        room.bottom = std::min(room.bottom, keyboard.top() - gap * pixelsPerUnit);

    // Only what lies across the popup's width is in its way.
    const double around = gap * pixelsPerUnit;
    auto spanOf = [&](const QRectF& what, std::vector<Span>& into) {
        if (!what.isEmpty() && what.left() < rect.right() && what.right() > rect.left())
            into.push_back({what.top() - around, what.bottom() + around});
    };
    std::vector<Span> input;
    if (const InputField* field = EditedInput(toast->Root()))
        spanOf(field->WindowRect(), input);
    std::vector<Span> everything = input;
    for (const PanelHeader* header : PanelHeader::Shown())
        spanOf(header->WindowRect(), everything);

    const std::optional<double> now = placed ? std::optional<double>(rect.top()) : std::nullopt;
    std::optional<double> top = ClearTop(rect.height(), room, everything, now);
    if (!top)
        top = ClearTop(rect.height(), room, input, now);
    if (!top)
        top = room.top;
    placed = true;
    if (std::abs(*top - rect.top()) < 0.5)
        return;
    const QPointF position = toast->AnchoredPosition();
    toast->SetAnchoredPosition({position.x(), position.y() - (*top - rect.top()) / pixelsPerUnit});
}
