/*
 * Moves panels so that the input being edited stays visible above the on-screen keyboard. In the
 * continuous form, Watch reads the keyboard on each frame, finds the edited input, and lets
 * LiftPanel work out the remaining rise and start a slide; when the keyboard closes, the panel
 * slides to its remembered position. The one-shot form measures once after a short wait and slides
 * back when editing ends. Both forms share the registered panels and inputs, the watcher's handle
 * and the handle of the slide, and Configure must come first, since no routine starts without a
 * host.
 */
#include "common/KeyboardAvoidance.h"

#include "ui/PanelHeader.h"

#include "engine/Engine.h"
#include "platform/Device.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

struct Keyboard {
    QRectF area;  // window pixels, y down; empty while hidden
    bool open = false;
};

Keyboard ReadKeyboard() {
    Device* device = Device::Current();
    if (!device)
        return {};
    const QRectF area = device->KeyboardArea();
    // The keyboard may be reported visible while its area is still empty. It then counts as open,
    // which keeps the session going, but Watch lifts nothing until the area has a height.
    return {area, device->KeyboardVisible() || area.height() > 0};
}

}  // namespace

void KeyboardAvoidance::Configure(Component* owner, Settings chosen) {
    host = owner;
    settings = chosen;
}

void KeyboardAvoidance::AddPanel(SceneObject* panel) {
    if (!panel)
        return;
    // Adding a known panel again replaces its remembered position instead of adding a second
    // entry. Call this while the panel is at rest, or its lifted position becomes the one it
    // returns to.
    if (PanelState* known = StateOf(panel)) {
        known->defaultPosition = panel->AnchoredPosition();
        return;
    }
    panels.push_back({panel, panel->AnchoredPosition()});
}

void KeyboardAvoidance::AddInput(InputField* input, SceneObject* panel) {
    if (!input || !panel)
        return;
    // A known panel is not added again, because that would overwrite its remembered position with
    // wherever it stands now.
    if (!StateOf(panel))
        AddPanel(panel);
    inputs.push_back({input, panel});
}

// The panels must be at rest here too, since their present positions become the ones they return
// to.
void KeyboardAvoidance::SaveDefaultPositions() {
    for (PanelState& state : panels) {
        if (state.panel)
            state.defaultPosition = state.panel->AnchoredPosition();
    }
}

QPointF KeyboardAvoidance::DefaultPosition(const SceneObject* panel) const {
    for (const PanelState& state : panels) {
        if (state.panel == panel)
            return state.defaultPosition;
    }
    // A panel that was never added has no remembered position, so its present one is reported;
    // null gives the origin.
    return panel ? panel->AnchoredPosition() : QPointF();
}

KeyboardAvoidance::PanelState* KeyboardAvoidance::StateOf(const SceneObject* panel) {
    for (PanelState& state : panels) {
        if (state.panel == panel)
            return &state;
    }
    return nullptr;
}

bool KeyboardAvoidance::AnyPanelShown() const {
    return std::any_of(panels.begin(), panels.end(),
                       [](const PanelState& state) { return state.panel && state.panel->ActiveInHierarchy(); });
}

// The first input, in focus order, that is being edited now.
InputField* KeyboardAvoidance::EditedInput(SceneObject** panel) const {
    for (const Input& input : inputs) {
        if (input.field && input.panel && input.field->Focused() && input.field->ActiveInHierarchy()) {
            *panel = input.panel;
            return input.field;
        }
    }
    return nullptr;
}

void KeyboardAvoidance::StartWatcher() {
    if (!host || watcherRoutine.Running())
        return;
    watcherRoutine.Start(host, Watch());
}

// The panels stay where they stand, even halfway through a slide; RestoreAtOnce is what puts them
// back.
void KeyboardAvoidance::StopRoutines() {
    watcherRoutine.Stop();
    moveRoutine.Stop();
    leaveRoutine.Stop();
    sessionActive = false;
    focusedInput = nullptr;
    activePanel = nullptr;
}

void KeyboardAvoidance::RestoreAtOnce() {
    // Stopped first, or the slide would pull its panel away again on the next frame.
    moveRoutine.Stop();
    for (const PanelState& state : panels) {
        if (state.panel)
            state.panel->SetAnchoredPosition(state.defaultPosition);
    }
}

void KeyboardAvoidance::SlideBack(SceneObject* panel) {
    if (PanelState* state = StateOf(panel))
        StartSlide(panel, state->defaultPosition);
}

void KeyboardAvoidance::InputSelected(InputField* input) {
    // An input that was never added changes neither value. The panel noted here is the one
    // KeyboardClosed slides back, unless the watcher finds another input being edited first.
    for (const Input& each : inputs) {
        if (each.field == input) {
            focusedInput = input;
            activePanel = each.panel;
        }
    }
    moveRoutine.Stop();
    StartWatcher();
}

// Clamped lift ------------------------------------------------------------------------------------------------

double KeyboardAvoidance::ClampedLift(const QRectF& input, const QRectF& keyboard, double padding,
                                      const QRectF& header) {
    // Window y runs down, so a positive value means that the input's bottom plus padding lies
    // below the keyboard's top. For an input from 700 to 760, a padding of 10 and a keyboard top
    // at 600, 170 is needed; the room above is 690, so the lift is 170.
    const double needed = input.bottom() + padding - keyboard.top();
    if (needed <= 0)
        return 0;
    // The input's top may rise no closer than the padding to the window's top.
    const double room = std::max(0.0, input.top() - padding);
    const double lift = std::max(0.0, std::min(needed, room));
    if (header.isEmpty())
        return lift;
    const double keepingHeader = std::min(lift, std::max(0.0, header.top()));
    // Continuing that example, the typed line ends at 740. With the header's top at 150, a lift of
    // 150 brings it to 590, above 600, and the header stays in view. With the header's top at 100
    // it would end at 640, behind the keyboard, so the full 170 is used.
    const double typedLineBottom = input.top() + input.height() * 2 / 3;
    return typedLineBottom - keepingHeader <= keyboard.top() ? keepingHeader : lift;
}

double KeyboardAvoidance::OneShotLift(const QRectF& input, const QRectF& keyboard, double padding) {
    return std::max(0.0, input.bottom() + padding - keyboard.top());
}

double KeyboardAvoidance::PanelDelta(const SceneObject* panel, double pixels) {
    const SceneObject* parent = panel ? panel->Parent() : nullptr;
    if (!parent || pixels == 0)
        return 0;
    const QPointF at = panel->WindowRect().center();
    // Converting two points and subtracting cancels the parent's offset and leaves its scale and y
    // direction. In a parent whose y runs up and whose unit covers two window pixels, 170 pixels
    // give 85.
    return parent->WindowToLocal(at - QPointF(0, pixels)).y() - parent->WindowToLocal(at).y();
}

void KeyboardAvoidance::LiftPanel(SceneObject* panel, InputField* input) {
    const Keyboard keyboard = ReadKeyboard();
    const PanelHeader* header = panel->FindInChildren<PanelHeader>(false);
    // The input is measured where it stands now, so the result is the rise still to go. If 60 of
    // 170 pixels are already done, this gives 110 and the target stays the same from frame to
    // frame.
    const double lift =
        ClampedLift(input->WindowRect(), keyboard.area, settings.padding, header ? header->WindowRect() : QRectF());
    // A panel that is higher than it needs to be is not lowered here; it comes down only when it
    // slides back or is restored.
    if (lift <= 0)
        return;
    const double dy = PanelDelta(panel, lift);
    if (dy != 0)
        StartSlide(panel, panel->AnchoredPosition() + QPointF(0, dy));
}

// The watcher -------------------------------------------------------------------------------------------------

Routine KeyboardAvoidance::Watch() {
    for (;;) {
        if (settings.watchOnlyWhileShown && !AnyPanelShown()) {
            // Clearing its own handle lets a later StartWatcher start again; the form has to call
            // it when a panel is next shown.
            watcherRoutine.Clear();
            co_return;
        }
        const Keyboard keyboard = ReadKeyboard();
        if (keyboard.open) {
            sessionActive = true;
            SceneObject* panel = nullptr;
            InputField* edited = EditedInput(&panel);
            if (edited && keyboard.area.height() > 0) {
                focusedInput = edited;
                activePanel = panel;
                LiftPanel(panel, edited);
            }
        } else if (sessionActive) {
            // The flag makes this run once per closing instead of on each frame without a
            // keyboard.
            KeyboardClosed();
        }
        co_await NextFrame();
    }
}

void KeyboardAvoidance::KeyboardClosed() {
    sessionActive = false;
    focusedInput = nullptr;
    // No active panel is known if the keyboard opened without a registered input in focus, or if
    // the panel was destroyed. A sole panel is then the obvious one to slide back; otherwise all
    // of them are put back without a slide.
    SceneObject* panel = activePanel ? activePanel.data() : panels.size() == 1 ? panels.front().panel.data() : nullptr;
    if (panel)
        SlideBack(panel);
    else
        RestoreAtOnce();
    activePanel = nullptr;
}

// One-shot form -----------------------------------------------------------------------------------------------

void KeyboardAvoidance::LiftOnce(InputField* input) {
    if (!host || !input)
        return;
    input->ActivateInputField();
    input->SetCaretPosition(int(input->Text().size()));
    // This uses the watcher's handle, so Watching is true and StartWatcher does nothing while the
    // one-shot routine runs.
    watcherRoutine.Start(host, WatchOnce(input));
}

Routine KeyboardAvoidance::WatchOnce(QPointer<InputField> input) {
    // The wait gives the keyboard time to come up, because its area is read only once afterwards;
    // if it is still empty then, nothing is lifted. The input may be destroyed meanwhile, which
    // the QPointer shows as null and the checks below allow for.
    co_await WaitSeconds(0.25, TimeBase::Unscaled);
    SceneObject* panel = nullptr;
    for (const Input& each : inputs) {
        if (each.field == input)
            panel = each.panel;
    }
    const Keyboard keyboard = ReadKeyboard();
    if (panel && input && keyboard.area.height() > 0) {
        const double lift = OneShotLift(input->WindowRect(), keyboard.area, settings.padding);
        const double dy = PanelDelta(panel, lift);
        // Measured where the panel stands now, so a panel already lifted for another input keeps that lift.
        if (lift > 0 && dy != 0)
            StartSlide(panel, panel->AnchoredPosition() + QPointF(0, dy));
    }
    while (panel && panel->ActiveInHierarchy() && input && input->Focused())
        co_await NextFrame();
    watcherRoutine.Clear();
}

void KeyboardAvoidance::InputLeft() {
    if (host)
        leaveRoutine.Start(host, SlideBackWhenLeft());
}

Routine KeyboardAvoidance::SlideBackWhenLeft() {
    // When focus moves from one input to another, the first is left before the second is focused.
    // Waiting a frame keeps the panel from starting back in between.
    co_await NextFrame();
    leaveRoutine.Clear();
    const bool editing = std::any_of(inputs.begin(), inputs.end(),
                                     [](const Input& each) { return each.field && each.field->Focused(); });
    if (editing)
        co_return;
    for (const PanelState& state : panels) {
        if (state.panel)
            SlideBack(state.panel);
    }
}

// Slides ------------------------------------------------------------------------------------------------------

void KeyboardAvoidance::StartSlide(SceneObject* panel, QPointF target) {
    if (host && panel)
        moveRoutine.Start(host, SlideTo(panel, target));
}

Routine KeyboardAvoidance::SlideTo(QPointer<SceneObject> panel, QPointF target) {
    for (;;) {
        if (!panel)
            break;
        const QPointF now = panel->AnchoredPosition();
        // Small steps that each cover a share of the remaining way never quite arrive, so the last
        // half unit is closed at once.
        if (QLineF(now, target).length() <= 0.5) {
            panel->SetAnchoredPosition(target);
            break;
        }
        const double dt = Engine::Current()->UnscaledDeltaTime();
        const double share =
            settings.slide == Slide::Exponential ? 1.0 - std::exp(-settings.speed * dt) : settings.speed * dt;
        // With a speed of 10 and a frame of 0.02 s, the exponential form covers about 18% of the
        // remaining way and the linear form 20%. The clamp matters for the linear form on long
        // frames: 0.2 s would give a share of 2 and overshoot the target.
        panel->SetAnchoredPosition(now + (target - now) * std::clamp(share, 0.0, 1.0));
        co_await NextFrame();
    }
    moveRoutine.Clear();
}
