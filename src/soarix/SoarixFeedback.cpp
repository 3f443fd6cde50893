/*
 * Plays short scale pulses and a sliding popup as coroutines that run on the component handed in
 * by the caller. CaptureRestingPoses comes first, while the objects stand still, because the
 * pulses multiply the stored scales and the popup returns to the stored position. Pulse chains
 * ScaleTransform steps in scaled time, while WinPopup chains MoveWinPopup and a wait in unscaled
 * time. Targets are held in QPointers, so an object destroyed in mid-animation ends its step.
 */
#include "soarix/SoarixFeedback.h"

#include "base/Easing.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "engine/Engine.h"
#include "soarix/SoarixRules.h"
#include "soarix/SoarixScene.h"

// A scale read during a pulse would become the new resting scale, so this has to run before the
// first animation.
void SoarixFeedback::CaptureRestingPoses(SceneObject* betButton, SceneObject* amountText) {
    if (betButton)
        betButtonOriginalScale = betButton->Scale();
    if (amountText)
        amountOriginalScale = amountText->Scale();
    if (winPopupPanel) {
        winPopupHome = winPopupPanel->AnchoredPosition();
        winPopupHomeKnown = true;
    }
}

Routine SoarixFeedback::ScaleTransform(QPointer<SceneObject> target, QVector2D from, QVector2D to, double duration) {
    // A duration of zero skips the loop, and with it the division, and goes straight to the end
    // scale.
    for (double elapsed = 0; target && elapsed < duration; co_await NextFrame()) {
        elapsed += Engine::Current()->DeltaTime();
        target->SetScale(from + (to - from) * SmoothStep(float(elapsed / duration)));
    }
    // The last frame rarely falls exactly on the duration, so the end value is set outright.
    if (target)
        target->SetScale(to);
}

Routine SoarixFeedback::MoveWinPopup(QPointer<SceneObject> target, QPointF from, QPointF to, double duration) {
    for (double elapsed = 0; target && elapsed < duration; co_await NextFrame()) {
        // Unscaled time keeps the slide at its normal pace when game time is slowed or stopped.
        elapsed += Engine::Current()->UnscaledDeltaTime();
        target->SetAnchoredPosition(from + (to - from) * double(SmoothStep(float(elapsed / duration))));
    }
    if (target)
        target->SetAnchoredPosition(to);
}

// Each step is a factor of the resting scale reached in so many seconds of scaled time.
Routine SoarixFeedback::Pulse(QPointer<SceneObject> target, QVector2D rest,
                              std::vector<std::pair<float, double>> steps) {
    QVector2D from = rest;
    // The steps are taken by value, so the coroutine keeps its own list across the waits. Factors
    // don't multiply up: 1.18 then 1.0 goes from rest to 1.18 times rest and back, so a list must
    // end in 1.0.
    for (const auto& [factor, duration] : steps) {
        const QVector2D to = rest * factor;
        Routine step = ScaleTransform(target, from, to, duration);
        co_await step;
        from = to;
    }
}

void SoarixFeedback::PlayChipSelect(Component& owner, SceneObject* amountText) {
    if (!amountText)
        return;
    // A pulse that starts while another runs starts from the resting scale, so the label never grows for good.
    amountText->SetScale(amountOriginalScale);
    chipPulseRoutine.Start(&owner, Pulse(amountText, amountOriginalScale, {{1.18f, 0.08}, {1.0f, 0.10}}));
}

void SoarixFeedback::PlayInvalidBet(Component& owner, SceneObject* betButton) {
    if (!betButton)
        return;
    betButtonRoutine.Start(&owner, Pulse(betButton, betButtonOriginalScale, {{0.96f, 0.08}, {1.0f, 0.08}}));
}

void SoarixFeedback::PlayBetPlaced(Component& owner, SceneObject* betButton) {
    if (!betButton)
        return;
    // One large swell and two small ones, 0.64 s in all. It shares its handle with the refusal
    // pulse, as both write the same scale.
    betButtonRoutine.Start(
        &owner, Pulse(betButton, betButtonOriginalScale,
                      {{1.12f, 0.12}, {1.0f, 0.12}, {1.05f, 0.10}, {1.0f, 0.10}, {1.05f, 0.10}, {1.0f, 0.10}}));
}

void SoarixFeedback::ShowWinPopup(Component& owner, double winAmount, double multiplier) {
    if (!winPopupPanel) {
        Log::Warning(QStringLiteral("SOARIX: WinPopupPanel assign nahi hai."));
        return;
    }
    SetText(cashoutText, QStringLiteral("You have cashed out!\n") + Soarix::MultiplierText(multiplier));
    SetText(winAmountText, FormatNumber(winAmount, "0.00"));
    HideWinPopup();
    SetObjectActive(winPopupPanel, true);
    winPopupPanel->SetAsLastSibling();
    winPopupRoutine.Start(&owner, WinPopup());
}

void SoarixFeedback::HideWinPopup() {
    winPopupRoutine.Stop();
    winPopupRoutine.Clear();
    if (!winPopupPanel)
        return;
    // A popup stopped in mid-slide goes back to its resting place, so the next one starts from there.
    if (winPopupHomeKnown)
        winPopupPanel->SetAnchoredPosition(winPopupHome);
    SetObjectActive(winPopupPanel, false);
}

Routine SoarixFeedback::WinPopup() {
    QPointer<SceneObject> panel = winPopupPanel;
    // The panel has only just been activated, so layouts are brought up to date before its
    // position and size are read.
    Engine::Current()->UpdateLayouts();
    if (!winPopupHomeKnown) {
        winPopupHome = panel->AnchoredPosition();
        winPopupHomeKnown = true;
    }
    const QPointF home = winPopupHome;
    SceneObject* root = panel->Root();
    const double screen = root ? root->RectSize().height() : 720;
    const double own = panel->RectSize().height();
    // With a root 720 high and a panel 300 high, the popup enters from y -1020 and leaves at y
    // 400, keeping its resting x.
    const QPointF below(home.x(), -(screen + own));
    const QPointF above(home.x(), own + 100);
    const double enter = winPopupEnterDuration, stay = winPopupStayDuration, exit = winPopupExitDuration;

    panel->SetAnchoredPosition(below);
    Routine slideIn = MoveWinPopup(panel, below, home, enter);
    co_await slideIn;
    if (panel)
        panel->SetAnchoredPosition(home);
    co_await WaitSeconds(stay, TimeBase::Unscaled);
    Routine slideOut = MoveWinPopup(panel, home, above, exit);
    co_await slideOut;
    // The panel may have been destroyed during the waits. Otherwise it is left inactive at its
    // resting place, ready for the next showing.
    if (panel) {
        SetObjectActive(panel, false);
        panel->SetAnchoredPosition(home);
    }
    winPopupRoutine.Clear();
}
