#include "common/ToastPlacement.h"

#include "engine/SceneObject.h"
#include "platform/Device.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/PanelHeader.h"
#include "ui/Picture.h"

#include <algorithm>
#include <cmath>

namespace {

bool Clear(const QRectF& place, const QRectF& room, const std::vector<QRectF>& keepClear) {
    if (place.top() < room.top() - 0.5 || place.bottom() > room.bottom() + 0.5 || place.left() < room.left() - 0.5 ||
        place.right() > room.right() + 0.5)
        return false;
    return std::ranges::none_of(keepClear, [&](const QRectF& what) { return place.intersects(what); });
}

// Shown to the player: active, and neither it nor a parent faded out.
bool Seen(const SceneObject* object) {
    if (!object || !object->ActiveInHierarchy())
        return false;
    for (const QQuickItem* item = object; item; item = item->parentItem()) {
        if (item->opacity() < 0.01)
            return false;
    }
    return true;
}

// The input that takes the typing now, as its whole field.
const InputField* EditedInput(const SceneObject* scene) {
    for (const InputField* field : scene->FindAllInChildren<InputField>(false)) {
        if (field->Focused())
            return field;
    }
    return nullptr;
}

// What lies in front: the panel of a header that no other panel covers, or the whole scene.
const SceneObject* Front(const SceneObject* scene, std::vector<const PanelHeader*>& headers) {
    const SceneObject* front = scene;
    for (const PanelHeader* header : PanelHeader::Shown()) {
        if (header->Covered() || !header->Object() || header->Object()->Root() != scene)
            continue;
        headers.push_back(header);
        front = header->Object()->Parent() ? header->Object()->Parent() : header->Object();
    }
    return front;
}

}  // namespace

std::optional<QRectF> ClearPlace(const std::vector<QSizeF>& sizes, const QRectF& room, double centre,
                                 const std::vector<QRectF>& keepClear, std::optional<QRectF> now) {
    if (now && Clear(*now, room, keepClear))
        return now;
    std::vector<QRectF> byTop = keepClear;
    std::ranges::sort(byTop, {}, [](const QRectF& what) { return what.top(); });
    for (int side = 0; side < 3; ++side) {
        for (const QSizeF& size : sizes) {
            const double left = side == 0   ? centre - size.width() / 2
                                : side == 1 ? room.left()
                                            : room.right() - size.width();
            std::vector<double> tops{room.top(), room.bottom() - size.height()};
            for (const QRectF& what : byTop) {
                tops.push_back(what.bottom());
                tops.push_back(what.top() - size.height());
            }
            for (const double top : tops) {
                const QRectF place(QPointF(left, top), size);
                if (Clear(place, room, keepClear))
                    return place;
            }
        }
    }
    return std::nullopt;
}

void ToastPlacement::AfterFrame() {
    SceneObject* toast = Object();
    SceneObject* parent = toast ? toast->Parent() : nullptr;
    Label* text = popup ? popup->messageText.data() : nullptr;
    if (!popup || !popup->IsShown() || !parent || !text || parent->RectSize().height() <= 0) {
        placedText.clear();
        return;
    }
    const QRectF window = parent->WindowRect();
    const QRectF rect = toast->WindowRect();
    const double pixelsPerUnit = window.height() / parent->RectSize().height();
    const double edge = margin * pixelsPerUnit;
    const double around = gap * pixelsPerUnit;
    QRectF room = window.adjusted(edge, edge, -edge, -edge);
    const Device* device = Device::Current();
    const QRectF keyboard = device ? device->KeyboardArea() : QRectF();
    if (!keyboard.isEmpty())
        room.setBottom(std::min(room.bottom(), keyboard.top() - around));

    // The widest message that the room takes, then narrower ones on more lines; laid out once a text and room.
    const float widestFitting = std::min<float>(widest, float(room.width() / pixelsPerUnit));
    if (sizedText != text->Text() || sizedWidth != widestFitting || sizedScale != pixelsPerUnit) {
        sizedText = text->Text();
        sizedWidth = widestFitting;
        sizedScale = pixelsPerUnit;
        sizes.clear();
        const float step = std::max((widestFitting - narrowest) / 3, 1.0f);
        for (float width = widestFitting; sizes.empty() || width > narrowest - 0.5f; width -= step) {
            const double height = std::max<double>(minimumHeight, text->WrappedHeight(width - sideRoom) + textRoom);
            sizes.emplace_back(width * pixelsPerUnit, height * pixelsPerUnit);
        }
    }

    const SceneObject* scene = toast->Root();
    auto keep = [&](const QRectF& what, std::vector<QRectF>& into) {
        if (!what.isEmpty() && what.intersects(window))
            into.push_back(what.adjusted(-around, -around, around, around));
    };
    std::vector<QRectF> input;
    if (const InputField* field = EditedInput(scene))
        keep(field->WindowRect(), input);
    std::vector<const PanelHeader*> headers;
    const SceneObject* front = Front(scene, headers);
    std::vector<QRectF> inputAndHeaders = input;
    for (const PanelHeader* header : headers)
        keep(header->WindowRect(), inputAndHeaders);
    std::vector<QRectF> everything = inputAndHeaders;
    for (const Button* button : front->FindAllInChildren<Button>(false)) {
        if (Seen(button) && !toast->isAncestorOf(button))
            keep(button->WindowRect(), everything);
    }
    for (const Label* label : front->FindAllInChildren<Label>(false)) {
        if (!label->KeepClear() || label->Text().trimmed().isEmpty() || !Seen(label) || toast->isAncestorOf(label))
            continue;
        // A figure on a plate of its own (a balance, an amount) keeps its plate clear with it.
        const SceneObject* plate = label->Parent();
        const bool onPlate =
            qobject_cast<const Picture*>(plate) &&
            plate->WindowRect().width() * plate->WindowRect().height() <= window.width() * window.height() / 16;
        keep(onPlate ? plate->WindowRect() : label->WindowRect(), everything);
    }

    const double centre = window.center().x();
    const std::optional<QRectF> now = placedText == text->Text() ? std::optional<QRectF>(rect) : std::nullopt;
    std::optional<QRectF> place;
    for (const std::vector<QRectF>* keepClear : {&everything, &inputAndHeaders, &input}) {
        if ((place = ClearPlace(sizes, room, centre, *keepClear, now)))
            break;
    }
    if (!place)
        place = QRectF(QPointF(centre - sizes.front().width() / 2, room.top()), sizes.front());
    placedText = text->Text();
    if (place->toRect() == rect.toRect())
        return;
    const QPointF position = toast->AnchoredPosition();
    toast->SetSizeDelta(place->size() / pixelsPerUnit);
    toast->SetAnchoredPosition({position.x() + (place->center().x() - rect.center().x()) / pixelsPerUnit,
                                position.y() - (place->top() - rect.top()) / pixelsPerUnit});
}
