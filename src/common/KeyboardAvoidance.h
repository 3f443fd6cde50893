#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "ui/InputField.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <vector>

// Keeps the input being edited above the on-screen keyboard by moving the panel that holds it, and moves the
// panel back once the keyboard closes. A form owns one, set up with its own parameters:
//
//     keyboard.Configure(this, {.padding = keyboardPadding, .speed = keyboardMoveSpeed});
//     keyboard.AddInput(mobileInput, loginPanel);  // inputs in focus order, each with the panel it moves
//     keyboard.StartWatcher();                     // once per frame: lift while open, slide back when closed
//
// Forms that should not follow the input frame by frame use the one-shot form instead: LiftOnce when an input
// is selected, InputLeft when it ends editing.
//
// Everything is measured in window pixels with y down, as the platform reports the keyboard; a panel moves by
// the same distance converted into its parent's units.
class KeyboardAvoidance {
public:
    enum class Slide {
        Exponential,  // each frame closes 1 - e^(-speed x dt) of the remaining way
        Linear,       // each frame closes speed x dt of the remaining way
    };
    struct Settings {
        float padding = 10;  // pixels kept between the input and the keyboard's top edge
        Slide slide = Slide::Exponential;
        float speed = 10;                 // per second
        bool watchOnlyWhileShown = true;  // the watcher ends once none of the panels is shown
    };

    void Configure(Component* host, Settings settings);
    const Settings& Parameters() const { return settings; }

    // Remembers the panel's present anchored position as the one it returns to.
    void AddPanel(SceneObject* panel);
    void AddInput(InputField* input, SceneObject* panel);
    void SaveDefaultPositions();

    void StartWatcher();   // does nothing while one runs
    void StopRoutines();   // the watcher and the slide; the keyboard session ends
    void RestoreAtOnce();  // stops the slide and puts every panel back
    void SlideBack(SceneObject* panel);
    void InputSelected(InputField* input);  // follows this input; a slide under way stops where it is

    // One-shot form: 0.25 s after the selection the lift is computed once; one frame after an input ends
    // editing, the panel slides back when no input is being edited.
    void LiftOnce(InputField* input);
    void InputLeft();

    bool SessionActive() const { return sessionActive; }
    bool Watching() const { return watcherRoutine.Running(); }
    InputField* FocusedInput() const { return focusedInput; }
    SceneObject* ActivePanel() const { return activePanel; }
    QPointF DefaultPosition(const SceneObject* panel) const;

    // The rise, in window pixels, that brings an input's bottom `padding` above the keyboard's top edge without
    // lifting its top above `padding` from the window's top; 0 when it is clear already. With the `header` of
    // the input's panel (its title and close button), the rise stops where the header's top meets the window's
    // top, as long as the upper two thirds of the input, its typed line, then stay clear of the keyboard; a form
    // too tall for both lets the header go rather than the input. An empty header is no header.
    static double ClampedLift(const QRectF& input, const QRectF& keyboard, double padding, const QRectF& header = {});
    // The one-shot form's rise: the same top edge, no clamp at the window's top.
    static double OneShotLift(const QRectF& input, const QRectF& keyboard, double padding);
    // The change of anchored y that moves `panel` up by `pixels` of the window; 0 without a parent.
    static double PanelDelta(const SceneObject* panel, double pixels);

private:
    struct PanelState {
        QPointer<SceneObject> panel;
        QPointF defaultPosition;
    };
    struct Input {
        QPointer<InputField> field;
        QPointer<SceneObject> panel;
    };

    PanelState* StateOf(const SceneObject* panel);
    bool AnyPanelShown() const;
    InputField* EditedInput(SceneObject** panel) const;
    void StartSlide(SceneObject* panel, QPointF target);
    void LiftPanel(SceneObject* panel, InputField* input);
    void KeyboardClosed();
    Routine Watch();
    Routine WatchOnce(QPointer<InputField> input);
    Routine SlideBackWhenLeft();
    Routine SlideTo(QPointer<SceneObject> panel, QPointF target);

    Component* host = nullptr;
    Settings settings;
    std::vector<PanelState> panels;
    std::vector<Input> inputs;
    QPointer<InputField> focusedInput;
    QPointer<SceneObject> activePanel;
    bool sessionActive = false;
    RoutineHandle watcherRoutine;
    RoutineHandle moveRoutine;
    RoutineHandle leaveRoutine;
};
