#include "common/ToastPlacement.h"

#include "engine/SceneObject.h"
#include "platform/Device.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/PanelHeader.h"
#include "ui/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int NarrowerWidths = 3;    // the widths a message tries below its widest
constexpr int PlatesPerWindow = 16;  // a figure's own plate takes at most this share of the window
constexpr qreal FadedOut = 0.01;     // an opacity below this draws nothing that the eye sees
constexpr double PixelSlack = 0.5;   // a place this far past the room's edge still lies within it

// The three places across the room that a message tries, in this order.
enum class Across { Centred, LeftEdge, RightEdge };
constexpr std::array Acrosses{Across::Centred, Across::LeftEdge, Across::RightEdge};

double LeftOf(Across across, double width, const QRectF& room, double centre) {
    switch (across) {
        case Across::Centred:
            return centre - width / 2;
        case Across::LeftEdge:
            return room.left();
        case Across::RightEdge:
            return room.right() - width;
    }
    return room.left();
}

bool Within(const QRectF& place, const QRectF& room) {
    return place.top() >= room.top() - PixelSlack && place.bottom() <= room.bottom() + PixelSlack &&
           place.left() >= room.left() - PixelSlack && place.right() <= room.right() + PixelSlack;
}

bool Clear(const QRectF& place, const QRectF& room, const std::vector<QRectF>& keepClear) {
    return Within(place, room) &&
           std::ranges::none_of(keepClear, [&](const QRectF& what) { return place.intersects(what); });
}

// Shown to the player: active, and neither it nor a parent faded out.
bool Seen(const SceneObject* object) {
    if (!object || !object->ActiveInHierarchy())
        return false;
    for (const QQuickItem* item = object; item; item = item->parentItem()) {
        if (item->opacity() < FadedOut)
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

// A label that shows a number: an amount, an account number, a code, a date.
bool Figure(const Label& label) {
    const QString text = label.Text();
    return std::any_of(text.begin(), text.end(), [](QChar each) { return each.isDigit(); });
}

// What the message keeps clear of, most needed first: each list holds the one before it.
struct KeptClear {
    std::vector<QRectF> input;            // the input being edited
    std::vector<QRectF> inputAndHeaders;  // and the headers of the panels in front
    std::vector<QRectF> atAGlance;        // and the buttons, titles and balances of what is in front
    std::vector<QRectF> everything;       // and every other figure and every input of the panel in front
};

KeptClear WhatToKeepClear(const SceneObject* toast, const QRectF& window, double around) {
    const SceneObject* scene = toast->Root();
    KeptClear kept;
    auto keep = [&](const QRectF& what, std::vector<QRectF>& into) {
        if (!what.isEmpty() && what.intersects(window))
            into.push_back(what.adjusted(-around, -around, around, around));
    };
    if (const InputField* field = EditedInput(scene))
        keep(field->WindowRect(), kept.input);
    std::vector<const PanelHeader*> headers;
    const SceneObject* front = Front(scene, headers);
    const bool panelInFront = !headers.empty();
    kept.inputAndHeaders = kept.input;
    for (const PanelHeader* header : headers)
        keep(header->WindowRect(), kept.inputAndHeaders);
    kept.atAGlance = kept.inputAndHeaders;
    for (const Button* button : front->FindAllInChildren<Button>(false)) {
        if (Seen(button) && !toast->isAncestorOf(button))
            keep(button->WindowRect(), kept.atAGlance);
    }
    std::vector<QRectF> panelFigures;
    for (const Label* label : front->FindAllInChildren<Label>(false)) {
        const bool atAGlance = label->KeepClear();
        if (!(atAGlance || (panelInFront && Figure(*label))) || label->Text().trimmed().isEmpty() || !Seen(label) ||
            toast->isAncestorOf(label))
            continue;
        // A figure on a plate of its own (a balance, an amount) keeps its plate clear with it.
        const SceneObject* plate = label->Parent();
        const bool onPlate = qobject_cast<const Picture*>(plate) && FigurePlate(plate->WindowRect(), window);
        keep(onPlate ? plate->WindowRect() : label->WindowRect(), atAGlance ? kept.atAGlance : panelFigures);
    }
    kept.everything = kept.atAGlance;
    kept.everything.insert(kept.everything.end(), panelFigures.begin(), panelFigures.end());
    if (panelInFront) {
        for (const InputField* field : front->FindAllInChildren<InputField>(false)) {
            if (Seen(field))
                keep(field->WindowRect(), kept.everything);
        }
        for (const Dropdown* list : front->FindAllInChildren<Dropdown>(false)) {
            if (Seen(list))
                keep(list->WindowRect(), kept.everything);
        }
    }
    return kept;
}

}  // namespace

QRectF MessageRoom(const QRectF& window, double edge, const QRectF& keyboard, double gap) {
    QRectF room = window.adjusted(edge, edge, -edge, -edge);
    if (!keyboard.isEmpty())
        room.setBottom(std::min(room.bottom(), keyboard.top() - gap));
    return room;
}

std::vector<float> MessageWidths(float widest, float narrowest) {
    std::vector<float> widths;
    const float step = std::max((widest - narrowest) / NarrowerWidths, 1.0f);
    for (float width = widest; widths.empty() || width > narrowest - 0.5f; width -= step)
        widths.push_back(width);
    return widths;
}

bool FigurePlate(const QRectF& plate, const QRectF& window) {
    return plate.width() * plate.height() <= window.width() * window.height() / PlatesPerWindow;
}

std::optional<QRectF> ClearPlace(const std::vector<QSizeF>& sizes, const QRectF& room, double centre,
                                 const std::vector<QRectF>& keepClear, std::optional<QRectF> now) {
    if (now && Clear(*now, room, keepClear))
        return now;
    std::vector<QRectF> byTop = keepClear;
    std::ranges::sort(byTop, {}, [](const QRectF& what) { return what.top(); });
    for (const Across across : Acrosses) {
        for (const QSizeF& size : sizes) {
            const double left = LeftOf(across, size.width(), room, centre);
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

QRectF BestPlace(const std::vector<QSizeF>& sizes, const QRectF& room, double centre,
                 const std::vector<std::vector<QRectF>>& keepClear, std::optional<QRectF> now) {
    for (const std::vector<QRectF>& each : keepClear) {
        if (const std::optional<QRectF> place = ClearPlace(sizes, room, centre, each, now))
            return *place;
    }
    return {QPointF(centre - sizes.front().width() / 2, room.top()), sizes.front()};
}

// The box at rest, before its first message: the widest, one line tall, at the top edge; its text as wide as the
// box less the room at its sides, and centred in its height.
void ToastPlacement::OnCreate() {
    if (SceneObject* toast = Object()) {
        toast->SetSizeDelta({widest, minimumHeight});
        toast->SetAnchoredPosition({0, -margin});
    }
    if (Label* text = popup ? popup->messageText.data() : nullptr)
        text->SetSizeDelta({-sideRoom, 0});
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
    const double around = gap * pixelsPerUnit;
    const Device* device = Device::Current();
    const QRectF room = MessageRoom(window, margin * pixelsPerUnit, device ? device->KeyboardArea() : QRectF(), around);
    const float widestFitting = std::min<float>(widest, float(room.width() / pixelsPerUnit));
    const std::vector<QSizeF>& tried = SizesFor(*text, widestFitting, pixelsPerUnit);
    const KeptClear kept = WhatToKeepClear(toast, window, around);
    const std::optional<QRectF> now = placedText == text->Text() ? std::optional<QRectF>(rect) : std::nullopt;
    const QRectF place = BestPlace(tried, room, window.center().x(),
                                   {kept.everything, kept.atAGlance, kept.inputAndHeaders, kept.input}, now);
    placedText = text->Text();
    Apply(place, rect, pixelsPerUnit);
}

const std::vector<QSizeF>& ToastPlacement::SizesFor(const Label& text, float widestFitting, double pixelsPerUnit) {
    if (sizedText == text.Text() && sizedWidth == widestFitting && sizedScale == pixelsPerUnit)
        return sizes;
    sizedText = text.Text();
    sizedWidth = widestFitting;
    sizedScale = pixelsPerUnit;
    sizes.clear();
    for (const float width : MessageWidths(widestFitting, narrowest)) {
        const double height = std::max<double>(minimumHeight, text.WrappedHeight(width - sideRoom) + textRoom);
        sizes.emplace_back(width * pixelsPerUnit, height * pixelsPerUnit);
    }
    return sizes;
}

// Sizes and moves the box onto `place`; its anchored position is measured from the top edge, y up.
void ToastPlacement::Apply(const QRectF& place, const QRectF& rect, double pixelsPerUnit) {
    if (place.toRect() == rect.toRect())
        return;
    SceneObject* toast = Object();
    const QPointF position = toast->AnchoredPosition();
    toast->SetSizeDelta(place.size() / pixelsPerUnit);
    toast->SetAnchoredPosition({position.x() + (place.center().x() - rect.center().x()) / pixelsPerUnit,
                                position.y() - (place.top() - rect.top()) / pixelsPerUnit});
}
