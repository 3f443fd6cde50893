/*
 * Slides a notice panel in from one side to its resting place and on out to the other, and waves
 * its text while it rests. Show records what was asked and keeps one slide routine at a time;
 * Slide raises waitingPanelAtCenter on arrival, and Update waves the text only from then on. Setup
 * must run first, because slides are measured from the position it records. Timing here is
 * unscaled, so a changed time scale does not alter it.
 */
#include "dragon_tiger/WaitingPanel.h"

#include "base/Easing.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "engine/Engine.h"

#include <cmath>

namespace {
double Now() { return Engine::Current()->RealtimeSinceStartup(); }
}  // namespace

void WaitingPanel::Setup() {
    if (waitingForNextRoundPanel)
        centre = waitingForNextRoundPanel->AnchoredPosition();
    SetText(QStringLiteral("Waiting for the next round..."));
    if (waitingForNextRoundPanel)
        waitingForNextRoundPanel->SetActive(false);
    NoteRoundActivity();
}

void WaitingPanel::SetText(const QString& text) {
    if (!waitingForNextRoundText)
        return;
    // Offsets belong to the characters of the old text, so they go before the new text arrives.
    waitingForNextRoundText->SetCharacterOffsets({});
    waitingForNextRoundText->SetText(text);
}

void WaitingPanel::NoteRoundActivity() { lastRoundSocketResponseTime = Now(); }

bool WaitingPanel::Show(bool show) {
    if (show == waitingForRoundResponse && waitingForNextRoundPanel && waitingForNextRoundPanel->ActiveSelf() == show)
        return false;
    waitingForRoundResponse = show;
    slideRoutine.Stop();
    if (waitingForNextRoundPanel)
        Start(slideRoutine, Slide(show));
    return true;
}

bool WaitingPanel::TimedOut(bool waitingForPlayableRound, bool roundInProgress) const {
    // A panel already asked for does not time out again, and Setup stamps the clock so that the
    // count starts there.
    return waitingForNextRoundPanel && waitingForPlayableRound && !roundInProgress && !waitingForRoundResponse &&
           Now() - lastRoundSocketResponseTime >= socketResponseTimeout;
}

Routine WaitingPanel::Slide(bool show) {
    QPointer<SceneObject> panel = waitingForNextRoundPanel;
    waitingPanelAtCenter = false;
    // A slide out starts wherever the panel stands, so turning back halfway through a slide in
    // makes no jump.
    QPointF start = panel->AnchoredPosition();
    QPointF end = centre + QPointF(waitingPanelSlideDistance, 0);
    if (show) {
        panel->SetActive(true);
        Engine::Current()->UpdateLayouts();
        start = centre - QPointF(waitingPanelSlideDistance, 0);
        end = centre;
        panel->SetAnchoredPosition(start);
    }
    for (float elapsed = 0; panel;) {
        // The exact end is set on the pass after the time has run out; a duration of 0 lands at
        // once, without waiting a frame.
        if (elapsed >= waitingPanelSlideDuration) {
            panel->SetAnchoredPosition(end);
            break;
        }
        elapsed += Engine::Current()->UnscaledDeltaTime();
        const float s = SmoothStep(elapsed / std::max(waitingPanelSlideDuration, 1e-4f));
        panel->SetAnchoredPosition(start + (end - start) * s);
        co_await NextFrame();
    }
    if (!panel)
        co_return;
    if (show) {
        waitingPanelAtCenter = true;
    } else {
        panel->SetActive(false);
        panel->SetAnchoredPosition(centre);
    }
    slideRoutine.Clear();
}

void WaitingPanel::Update() {
    if (waitingForNextRoundPanel && waitingForNextRoundPanel->ActiveSelf() && waitingPanelAtCenter)
        Wave();
}

void WaitingPanel::Wave() {
    Label* text = waitingForNextRoundText;
    if (!text || !text->ActiveInHierarchy())
        return;
    const double phase = Now() * waitingTextMoveSpeed;
    QVector<qreal> offsets(text->Text().size());
    // Each character trails the one before it; at a gap of 0.35 the wave repeats about every 18
    // characters.
    for (qsizetype i = 0; i < offsets.size(); ++i)
        offsets[i] = waitingTextMoveDistance * std::sin(phase - waitingCharacterWaveGap * double(i));
    text->SetCharacterOffsets(std::move(offsets));
}
