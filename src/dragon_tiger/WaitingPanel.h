#pragma once

#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/Label.h"

#include <QPointF>

// The panel that slides in while the table waits for a playable round or for its connection, with its text
// waving character by character.
class WaitingPanel : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(SceneObject, waitingForNextRoundPanel)
    SCENE_REF(Label, waitingForNextRoundText)
    SCENE_VALUE(float, socketResponseTimeout, 8)  // unscaled seconds without round activity
    SCENE_VALUE(float, waitingPanelSlideDistance, 1200)
    SCENE_VALUE(float, waitingPanelSlideDuration, 0.6f)  // unscaled
    SCENE_VALUE(float, waitingTextMoveDistance, 6)
    SCENE_VALUE(float, waitingTextMoveSpeed, 5)         // radians per second
    SCENE_VALUE(float, waitingCharacterWaveGap, 0.35f)  // radians from one character to the next

public:
    bool waitingForRoundResponse = false;    // the panel is asked to be shown
    double lastRoundSocketResponseTime = 0;  // unscaled seconds since start
    bool waitingPanelAtCenter = false;

    void Setup();
    void SetText(const QString& text);
    void NoteRoundActivity();
    // Slides the panel in or out; false when it already is, or is going, where it was asked to be.
    bool Show(bool show);
    // Whether the table has waited `socketResponseTimeout` for a round that never came.
    bool TimedOut(bool waitingForPlayableRound, bool roundInProgress) const;
    void Update();
    void StopSlide() { slideRoutine.Stop(); }

private:
    Routine Slide(bool show);
    void Wave();

    QPointF centre;
    RoutineHandle slideRoutine;
};
