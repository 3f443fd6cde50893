/*
 * Decides whether a server event belongs to the round the table follows, and runs the countdowns
 * shown on the timer. The counts are coroutines that step once per real second, and the betting
 * count also closes betting when it runs out. The round's ids, flags and lock time are public
 * state that these methods read and the table's other parts share.
 */
#include "dragon_tiger/RoundFlow.h"

#include "base/Log.h"
#include "base/Text.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "engine/Engine.h"

#include <algorithm>

namespace {

// At least two digits: 7 shows as 07.
QString TwoDigits(int seconds) { return QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')); }

}  // namespace

bool RoundFlow::IsCurrentRound(const QString& eventId, const QString& eventNumber) const {
    // The leading :: picks the free function from the rules; without it the method would call
    // itself.
    if (::IsCurrentRound(currentRoundId, currentRoundNumber, eventId, eventNumber))
        return true;
    Log::Warning(QStringLiteral("ROUND EVENT IGNORED -> Current ID: %1 | Event ID: %2 | Current Number: %3 | "
                                "Event Number: %4")
                     .arg(currentRoundId, eventId, currentRoundNumber, eventNumber));
    return false;
}

bool RoundFlow::IsRoundInPlay(const QString& roundId, const QString& roundNumber) const {
    if (!IsBlank(lastSettledRoundId))
        return false;
    if (!IsBlank(currentRoundId) && !IsBlank(roundId))
        return SameRoundKey(currentRoundId, roundId);
    // The blank check keeps two missing numbers from counting as the same round.
    return SameRoundKey(currentRoundNumber, roundNumber) && !IsBlank(roundNumber);
}

int RoundFlow::ResultSecondsLeft() const {
    return GetResultSecondsLeft(lockedAndResultTotalTime, roundLockedAtRealtime,
                                Engine::Current()->RealtimeSinceStartup());
}

void RoundFlow::SetTimerPanelVisible(bool visible) {
    if (timerPanel)
        timerPanel->SetActive(visible);
}

void RoundFlow::SetTimer(const QString& text, bool red) {
    if (!timerText)
        return;
    timerText->SetText(text);
    timerText->SetColor(red ? QColor::fromRgbF(1, 0, 0, 1) : QColor::fromRgbF(1, 1, 1, 1));
}

Routine RoundFlow::ServerBettingTimer(int seconds) {
    // Zero or fewer seconds skip the loop and close betting at once. The flag is read once per
    // second, before the text is changed.
    for (int n = std::max(0, seconds); n > 0; --n) {
        if (!bettingOpen)
            co_return;  // closed meanwhile: the text stays as it is
        // Red for the last five counts, 5 to 1.
        SetTimer(QStringLiteral(" Start Betting %1").arg(n), n < 6);
        table->Spawn(table->tweens.Pulse(timerPanel, n < 6 ? 1.12f : 1.06f));
        co_await WaitSeconds(1, TimeBase::Unscaled);
    }
    bettingOpen = false;
    table->betting.SetBetButtonsInteractable(false);
    SetTimer(QStringLiteral("Betting time 0"), true);
    // The finished count lets go of its own handle; the early return above leaves the handle
    // alone.
    socketTimerRoutine.Clear();
}

Routine RoundFlow::RunLockedTimer(int seconds) {
    for (int n = std::max(0, seconds); n > 0; --n) {
        SetTimer(TwoDigits(n), n < 4);
        co_await WaitSeconds(1, TimeBase::Unscaled);
    }
    SetTimer(QStringLiteral("00"), false);
    socketTimerRoutine.Clear();
}

Routine RoundFlow::ServerResultCountdown(int seconds) {
    for (int n = std::max(0, seconds); n > 0; --n) {
        SetTimer(TwoDigits(n), n < 3);
        co_await WaitSeconds(1, TimeBase::Unscaled);
    }
    // Leaves socketTimerRoutine alone, which belongs to the betting and locked counts.
    SetTimer(QStringLiteral("00"), false);
}
