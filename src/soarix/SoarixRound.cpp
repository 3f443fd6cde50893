/*
 * Turns the server's round events into the states Betting, Waiting, Flying and Crashed, and moves
 * the bet section, chart, plane and history along with them. Events of late or other rounds are
 * turned away by their id; Adopt makes an id the current round. StartSocketFlight and
 * FinishSocketRound are the common ways into the flight and the crash, whichever event brings
 * them. The countdown can lead only as far as the preparing state by itself; the flight waits for
 * the server. HandleConnected has to run before the first event of a new connection, so that
 * remembered rounds do not block it.
 */
#include "soarix/SoarixRound.h"

#include "base/Log.h"
#include "base/NumberFormat.h"
#include "common/GameAudioManager.h"
#include "engine/Engine.h"
#include "soarix/SoarixGameManager.h"
#include "soarix/SoarixRules.h"
#include "soarix/SoarixScene.h"

#include <algorithm>

namespace {

const QString& BetText = SoarixBetSection::BetText;
const QString& BetPlacedText = SoarixBetSection::BetPlacedText;

GameAudioManager* Audio() { return GameAudioManager::Instance(); }

// The countdown and the flight clock both read this clock, so their stored moments can be compared
// with it directly.
double Realtime() { return Engine::Current()->RealtimeSinceStartup(); }

}  // namespace

bool SoarixRound::IsFinished(const QString& roundId, int roundNumber) const {
    // With round 12 as the latest, round 11 counts as finished even if its id was never noted. A
    // number of 0 means that none was given, and then only the id decides.
    if (roundNumber > 0 && roundNumber < latestRoundNumber && IsLive())
        return true;
    return std::find(finishedRoundIds.begin(), finishedRoundIds.end(), roundId) != finishedRoundIds.end();
}

void SoarixRound::Adopt(const QString& roundId, int roundNumber) {
    // The first round of a new connection: the round on the screen belonged to the last one, and a restarted
    // server may name a new round as it named an old one. Only the round on the screen may be told again.
    if (awaitingJoin)
        table->history.ForgetRoundsExcept(IsCurrent(roundId) ? roundId : QString());
    if (!IsCurrent(roundId)) {
        // Within one connection the round being replaced is over and is noted as finished. After a
        // reconnect it is not, because its id may come back for a new round.
        if (!awaitingJoin)
            RecordFinished();
        ClearFlight();
    }
    currentSocketRoundId = roundId;
    currentSocketRoundNumber = roundNumber;
    // Without a number the highest one known stays, so IsFinished can go on telling older rounds.
    if (roundNumber > 0)
        latestRoundNumber = roundNumber;
    awaitingJoin = false;
}

void SoarixRound::RecordFinished() {
    // The number 0 makes IsFinished look at the ids alone, so an id is noted only once.
    if (currentSocketRoundId.isEmpty() || IsFinished(currentSocketRoundId, 0))
        return;
    finishedRoundIds.push_back(currentSocketRoundId);
    // The oldest id goes first, which keeps the list, and the search through it, short in a long
    // session.
    if (finishedRoundIds.size() > FinishedRoundMemory)
        finishedRoundIds.pop_front();
}

// The id of the round on the screen is kept on purpose: Adopt compares it with the first round of
// the new connection to see whether that round goes on.
void SoarixRound::HandleConnected() {
    latestRoundNumber = 0;
    finishedRoundIds.clear();
    awaitingJoin = true;
}

// Leaves `currentState` and the round's id alone; the caller sets those. The multiplier goes back
// to 1 so that the next flight's low first values are not taken for old ones.
void SoarixRound::ClearFlight() {
    socketFlightStarted = false;
    roundLocked = false;
    roundCrashed = false;
    isPlanePreparing = false;
    resultShown = false;
    socketFlightElapsedTime = 0;
    socketFlightStartRealtime = 0;
    lastSocketMultiplier = 1;
}

void SoarixRound::ShowWaiting(const QString& startsIn) {
    SetObjectActive(waitingSection, true);
    SetObjectActive(flyingMultiplierText, false);
    SetObjectActive(resultText, false);
    SetText(waitingMultiplierText, QStringLiteral("1.00x"));
    SetText(startsInText, startsIn);
}

void SoarixRound::ShowFlying(double multiplier) {
    SetObjectActive(waitingSection, false);
    SetObjectActive(resultText, false);
    SetObjectActive(flyingMultiplierText, true);
    SetText(flyingMultiplierText, Soarix::MultiplierText(multiplier));
}

// Does not hide the waiting section; FinishSocketRound does that just before.
void SoarixRound::ShowResult(double multiplier) {
    SetObjectActive(flyingMultiplierText, false);
    SetObjectActive(resultText, true);
    SetText(resultText, QStringLiteral("FLEW AWAY!\n") + Soarix::MultiplierText(multiplier));
}

void SoarixRound::ShowCountdown(const QString& text, double fill) {
    SetText(countdownText, text);
    if (countdownProgressFill)
        countdownProgressFill->SetFillAmount(fill);
}

// Takes a round in whatever stage it is, so a player who joins late lands in betting, in
// mid-flight or at the result. The checks that turn an event away come before Adopt, which would
// already have replaced the round on the screen.
void SoarixRound::HandleRoundCreated(const Json::Value& payload) {
    if (!payload.is_object())
        return Log::Warning(QStringLiteral("SOARIX: HandleRoundCreated received null data."));
    Log::Info(QStringLiteral("SOARIX ROUND CREATED: ") + Soarix::Dump(payload));
    const QString status = Soarix::SocketText(payload, "status");
    const QString roundId = Soarix::SocketText(payload, "roundId");
    const int roundNumber = Json::Int(payload, "roundNumber");
    if (roundId.isEmpty())
        return Log::Warning(QStringLiteral("SOARIX: roundId missing\n") + Soarix::Dump(payload));
    if (IsLate(roundId, roundNumber))
        return Log::Warning(QStringLiteral("SOARIX: ROUND_CREATED of finished round #%1 ignored -> ").arg(roundNumber) +
                            roundId);
    const bool flying = Soarix::SameText(status, "FLYING");
    const bool crashed = Soarix::SameText(status, "CRASHED") || Soarix::SameText(status, "SETTLED");
    const bool betting = Soarix::SameText(status, "BETTING");
    if (!flying && !crashed && !betting) {
        // Another round's word cannot take the screen from a flight in the air on the same connection.
        if (!IsCurrent(roundId) && IsInTheAir() && !awaitingJoin)
            return Log::Warning(QStringLiteral("SOARIX: Unknown state of round #%1 ignored while round %2 flies -> ")
                                    .arg(roundNumber)
                                    .arg(currentSocketRoundId) +
                                status);
        // The round is adopted even though its state is unknown, so that its later events are
        // accepted as those of the current round.
        Adopt(roundId, roundNumber);
        return Log::Warning(QStringLiteral("SOARIX: Unknown state ignored -> ") + status);
    }

    // Taken before Adopt, after which every round would look like the current one.
    const bool isNew = currentSocketRoundId.isEmpty() || !IsCurrent(roundId);
    // A repeat is ignored only while the countdown runs. OpenBettingRound would stop that
    // countdown, and it starts no new one.
    if (!isNew && betting && currentState == State::Betting && countdownRoutine.Running())
        return Log::Warning(QStringLiteral("SOARIX: Duplicate BETTING ignored for round #%1").arg(roundNumber));
    // A flight that the server announces after its own crash is long lost: no second flight, no cash-out.
    if (!isNew && flying && roundCrashed)
        return Log::Warning(QStringLiteral("SOARIX: FLYING after the crash ignored for round #%1").arg(roundNumber));
    if (betting && IsPastBetting(roundId))
        return Log::Warning(
            QStringLiteral("SOARIX: BETTING after the take-off ignored for round #%1").arg(roundNumber));

    if (betting)
        return OpenBettingRound(roundId, roundNumber);
    // Adopting clears the last round's flags; a leftover `roundCrashed` would make
    // StartSocketFlight return without a flight.
    Adopt(roundId, roundNumber);
    if (flying) {
        roundLocked = true;
        roundCrashed = false;
        const double multiplier =
            Soarix::SaneMultiplier(Soarix::FirstSocketNumber(payload, {"currentMultiplier", "multiplier"}));
        StartSocketFlight();
        // Set after the start, which puts the value back to 1. For someone who joins at 3.40x, a
        // delayed update of 3.20x is then recognised as old.
        lastSocketMultiplier = std::max(multiplier, 1.0);
        SetText(flyingMultiplierText, Soarix::MultiplierText(lastSocketMultiplier));
        // Joined in the air: the player's bet is worth what the flight has reached, not 1.00x.
        if (table->bet.HoldsUncashedBet(roundId) && !table->bet.isCashoutApiRunning)
            table->bet.SetButtonText(SoarixBetSection::CashOutText(lastSocketMultiplier));
    } else {
        const double multiplier =
            Soarix::SaneMultiplier(Soarix::FirstSocketNumber(payload, {"crashPoint", "crashMultiplier", "multiplier"}));
        roundCrashed = true;
        // A crash without a usable multiplier is shown as 1.00x, the lowest result there is.
        FinishSocketRound(std::max(multiplier, 1.0));
    }
}

void SoarixRound::OpenBettingRound(const QString& roundId, int roundNumber) {
    SoarixBetSection& bet = table->bet;
    // Read before Adopt, which makes the two ids equal and would let every round pass as the same
    // one.
    const bool sameRound = IsCurrent(roundId);
    Adopt(roundId, roundNumber);
    countdownRoutine.Stop();
    countdownRoutine.Clear();
    // No countdown starts here: this event's time left is not read. HandleSoarixBetting sets the
    // end and starts it.
    bettingCountdownTotalTime = 0;
    bettingCountdownEndRealtime = 0;
    // Adopt clears the flight only when the round changes; a round told again needs it cleared
    // here.
    ClearFlight();
    currentState = State::Betting;
    ResetRoundVisualsForTimer();
    // A bet already placed for this very round survives, and the button then says so instead of
    // offering a new bet.
    const bool kept = bet.KeepsBetFor(roundId);
    if (kept)
        Log::Info(QStringLiteral("SOARIX: bet %1 of round #%2 preserved.").arg(bet.currentBetId).arg(roundNumber));
    else
        bet.ClearBetForNewRound();
    // A request still running for this very round keeps its busy flag, so that no second bet goes out for it.
    if (!sameRound) {
        bet.isBetApiRunning = false;
        bet.isCashoutApiRunning = false;
    }
    table->feedback.HideWinPopup();
    table->chips.UpdateSelectedBetText();
    bet.SetButtonText(kept ? BetPlacedText : BetText);
    bet.UpdateBetSectionState();
    // The balance shown may be older than a stake or a payout that the lost answer would have brought.
    if (bet.walletUnanswered)
        bet.LoadWalletBalanceFromAPI();
    ShowWaitingDisplay(StartsInText);
    table->plane.ResetRotationArrows();
}

void SoarixRound::ShowWaitingDisplay(const QString& startsIn) {
    ShowWaiting(startsIn);
    table->plane.ShowWaitingPlane(true);
}

// Handles two kinds of message: PLACED reports an auto bet taken by the server and goes to the bet
// section, while BETTING opens the round or refreshes its countdown.
void SoarixRound::HandleSoarixBetting(const Json::Value& payload) {
    SoarixBetSection& bet = table->bet;
    if (!payload.is_object())
        return;
    Log::Info(QStringLiteral("SOARIX BETTING: ") + Soarix::Dump(payload));
    const QString roundId = Soarix::SocketText(payload, "roundId");
    const int roundNumber = Json::Int(payload, "roundNumber");
    const QString status = Soarix::SocketText(payload, "status");
    if (roundId.isEmpty())
        return Log::Warning(QStringLiteral("SOARIX BETTING: roundId missing."));
    if (IsLate(roundId, roundNumber))
        return Log::Warning(QStringLiteral("SOARIX BETTING: finished round #%1 ignored -> ").arg(roundNumber) +
                            roundId);
    if (Soarix::SameText(status, "PLACED")) {
        const Json::Value* userBet = Json::Find(payload, "userBet");
        if (Soarix::SameText(Soarix::SocketText(payload, "autoBetStatus"), "AUTO") && userBet && userBet->is_object())
            bet.HandleAutoBetPlacedFromSocket(payload);
        else
            Log::Warning(QStringLiteral("SOARIX: PLACED event received but AUTO bet data missing."));
        // PLACED leaves here, before the take-off check, so an auto bet's confirmation still
        // counts when it arrives during the flight.
        return;
    }
    if (!Soarix::SameText(status, "BETTING"))
        return Log::Warning(QStringLiteral("SOARIX BETTING: Unknown status -> ") + status);
    // Late or sent again: reopening betting now would turn the live bet's cash-out tap into a second bet.
    if (IsPastBetting(roundId))
        return Log::Warning(QStringLiteral("SOARIX BETTING: round #%1 has taken off; ignored.").arg(roundNumber));
    long long remaining = 0;
    try {
        remaining = Json::Int64(payload, "remainingMilliseconds");
    } catch (const Json::ReadError&) {
        // Zero leads to the branch below that opens betting without starting a countdown.
        remaining = 0;  // no countdown rather than no round
    }

    // The clean-up for a new round runs once. Repeated BETTING messages of the same round skip it
    // and only refresh the state and the time, so a bet placed in between is left alone.
    if (!IsCurrent(roundId)) {
        Adopt(roundId, roundNumber);
        ClearFlight();
        const bool kept = bet.KeepsBetFor(roundId);
        // The busy flags are cleared only together with the old bet; a bet kept for this round may
        // still have a request on its way.
        if (!kept) {
            bet.ClearBetForNewRound();
            bet.isBetApiRunning = false;
            bet.isCashoutApiRunning = false;
        }
        ResetRoundVisualsForTimer();
        table->plane.ResetWaitingPlaneAnimation();
        // In auto mode the chosen amount carries over to the new round, so its text and chip are
        // marked again. There may be no chip for the amount.
        if (table->chips.isAutoMode) {
            table->chips.UpdateSelectedBetText();
            if (Button* chip = table->chips.ChipFor(table->chips.selectedBetAmount))
                table->chips.SetSelectedChip(chip);
        }
        table->feedback.HideWinPopup();
        bet.SetButtonText(kept ? BetPlacedText : BetText);
    }
    // For a new round this second call changes nothing more; for the round already on the screen
    // it is the one that updates the number and ends the wait after a reconnect.
    Adopt(roundId, roundNumber);
    currentState = State::Betting;
    roundLocked = false;
    roundCrashed = false;
    ShowWaitingDisplay(StartsInText);

    if (remaining <= 0) {
        Log::Warning(QStringLiteral("SOARIX BETTING: remainingMilliseconds invalid."));
        return bet.UpdateBetSectionState();
    }
    bettingCountdownTotalTime = totalBettingDuration;
    // The end comes from the server's remaining time, but the bar is measured against the full
    // duration: with 4000 ms left of 10 s it starts at 0.4, not full.
    bettingCountdownEndRealtime = Realtime() + double(remaining) / 1000;
    // A running countdown reads the end time anew in each frame, so a corrected time takes effect
    // without a restart.
    if (!countdownRoutine.Running())
        Start(countdownRoutine, SocketBettingCountdown());
    bet.UpdateBetSectionState();
}

// Ends when the time is up or when another event takes the state out of Betting.
Routine SoarixRound::SocketBettingCountdown() {
    SetObjectActive(countdownText, true);
    while (currentState == State::Betting) {
        const double remaining = std::max(bettingCountdownEndRealtime - Realtime(), 0.0);
        // The lower bound of 0.01 keeps a total of zero from dividing by zero.
        const double fill = std::clamp(remaining / std::max(bettingCountdownTotalTime, 0.01), 0.0, 1.0);
        ShowCountdown(FormatNumber(remaining, "0.0") + QLatin1Char('s'), fill);
        if (remaining <= 0)
            break;
        co_await NextFrame();
    }
    ShowCountdown(QStringLiteral("0.0s"), 0);
    countdownRoutine.Clear();
    // Checked again because the loop also ends when another event has changed the state; only a
    // countdown that really ran out may go on to preparing.
    if (currentState == State::Betting && !socketFlightStarted && !roundCrashed)
        StartPlanePreparingState();
}

// Bridges the gap between the end of betting and the server's take-off. Bets are locked here
// already, but no flight is started: that is left to HandleFlightStarted, a FLYING round or the
// first multiplier.
void SoarixRound::StartPlanePreparingState() {
    if (socketFlightStarted || roundCrashed)
        return;
    currentState = State::Waiting;
    roundLocked = true;
    isPlanePreparing = true;
    table->bet.UpdateBetSectionState();
    ShowWaitingDisplay(QStringLiteral("Preparing for takeoff..."));
    ShowCountdown(QString(), 0);
}

void SoarixRound::HandleFlightStarted(const Json::Value& payload) {
    if (!payload.is_object())
        return;
    const QString roundId = Soarix::SocketText(payload, "roundId");
    if (IsOtherRound(roundId))
        return Log::Warning(QStringLiteral("SOARIX: Old FLIGHT_STARTED ignored. Current=") + currentSocketRoundId +
                            QStringLiteral(" Received=") + roundId);
    // `roundCrashed` stays set until the next round opens, so a delayed start cannot bring the
    // plane back.
    if (roundCrashed)
        return Log::Warning(QStringLiteral("SOARIX: FLIGHT_STARTED after the crash ignored for round ") +
                            currentSocketRoundId);
    roundLocked = true;
    // Stopped before the flight starts, or the countdown would go on writing over the text set
    // below.
    countdownRoutine.Stop();
    countdownRoutine.Clear();
    ShowCountdown(QStringLiteral("0s"), 0);
    isPlanePreparing = false;
    table->plane.ResetWaitingPlaneAnimation();
    StartSocketFlight();
}

// Reached from a FLYING round, from the start event and from the first multiplier, whichever comes
// first. The check at the top makes the later calls do nothing; otherwise they would set the clock
// and the multiplier back in mid-flight.
void SoarixRound::StartSocketFlight() {
    SoarixBetSection& bet = table->bet;
    if (socketFlightStarted || roundCrashed)
        return;
    isPlanePreparing = false;
    table->plane.ResetWaitingPlaneAnimation();
    socketFlightElapsedTime = 0;
    // The start is kept as a moment, so the time flown is always the present clock minus this
    // value.
    socketFlightStartRealtime = Realtime();
    socketFlightStarted = true;
    lastSocketMultiplier = 1;
    currentState = State::Flying;
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixFlightStart();
    bet.UpdateBetSectionState();
    // Comes after UpdateBetSectionState so that these settings are the ones that last. A cash-out
    // still waiting for its answer keeps the button off, which prevents a second one.
    if (bet.HoldsUncashedBet(currentSocketRoundId) && !bet.isCashoutApiRunning) {
        bet.SetButtonText(SoarixBetSection::CashOutText(1));
        bet.SetButtonInteractable(true);
    } else {
        bet.SetButtonInteractable(false);
    }
    table->plane.ResetWaitingPlaneAnimation();
    table->plane.ShowWaitingPlane(false);
    ShowFlying(1);
    table->axes.ResetWindow();
    // The chart starts with a window of 0 to 10 s and 1x to 1.8x and its tip at 0 s, 1x. This has
    // to be done before PlaceOnTip, which reads the tip's position from the graph.
    if (SoarixGraphGraphic* graph = graphGraphic) {
        graph->ClearGraph();
        graph->SetVisibleRange(0, 10, 1, 1.8);
        graph->SetFlightData(0, 1);
    }
    table->plane.PlaceOnTip(graphGraphic);
}

// Moves the flight on by one server update: the clock first, then the cash-out button, and at last
// the chart window, the text and the curve.
void SoarixRound::HandleMultiplierUpdated(const Json::Value& payload) {
    SoarixBetSection& bet = table->bet;
    if (!payload.is_object() || roundCrashed)
        return;
    const QString roundId = Soarix::SocketText(payload, "roundId");
    if (IsOtherRound(roundId))
        return Log::Warning(QStringLiteral("SOARIX: Old multiplier ignored. Current=") + currentSocketRoundId +
                            QStringLiteral(", Received=") + roundId);
    const double multiplier = Soarix::SaneMultiplier(
        Soarix::FirstSocketNumber(payload, {"multiplier", "currentMultiplier", "value", "multiplierValue"}));
    // A value below 1 cannot belong to a flight, so it neither moves nor starts one.
    if (multiplier < 1)
        return;
    // If the start event was missed, the first multiplier starts the flight. Afterwards lower
    // values are dropped as late, while an equal one passes and still corrects the clock.
    if (!socketFlightStarted) {
        StartSocketFlight();
    } else if (multiplier < lastSocketMultiplier) {
        return Log::Warning(QStringLiteral("SOARIX: Old multiplier ignored. %1 < %2")
                                .arg(FormatNumber(multiplier, "0.00"), FormatNumber(lastSocketMultiplier, "0.00")));
    }
    const double now = Realtime();
    const double serverSeconds = Soarix::FirstSocketNumber(payload, {"elapsedTime", "elapsed", "flightTime", "time"});
    const double clock =
        Soarix::FlightClock(multiplier, serverSeconds, socketFlightElapsedTime, now - socketFlightStartRealtime);
    socketFlightElapsedTime = clock;
    // Moves the start so that it agrees with the clock: at 100.0 s with a clock of 7.5 the start
    // becomes 92.5, and at 100.2 the flight is then 7.7 s old.
    socketFlightStartRealtime = now - clock;
    lastSocketMultiplier = multiplier;

    if (bet.HoldsUncashedBet(currentSocketRoundId))
        bet.SetButtonText(SoarixBetSection::CashOutText(multiplier));
    // On exactly when a tap cashes out, as the tap decides it.
    bet.SetButtonInteractable(bet.CanCashOut(false));
    // The window is set before the new tip, so the curve is not drawn for a moment with its tip
    // against the old window.
    UpdateDynamicAxis(multiplier, clock);
    SetText(flyingMultiplierText, Soarix::MultiplierText(multiplier));
    if (graphGraphic)
        graphGraphic->SetFlightData(clock, multiplier);
}

// Axes and graph get the same window, so that the labels match the curve beside them.
void SoarixRound::UpdateDynamicAxis(double multiplier, double seconds) {
    const Soarix::ChartWindow window = Soarix::WindowForTip(multiplier, seconds);
    table->axes.visibleMinTime = window.minTime;
    table->axes.visibleMaxTime = window.maxTime;
    table->axes.visibleMinMultiplier = window.minMultiplier;
    table->axes.visibleMaxMultiplier = window.maxMultiplier;
    if (graphGraphic)
        graphGraphic->SetVisibleRange(window.minTime, window.maxTime, window.minMultiplier, window.maxMultiplier);
}

void SoarixRound::HandleRoundCrashed(const Json::Value& payload) {
    if (!payload.is_object())
        return;
    const QString roundId = Soarix::SocketText(payload, "roundId");
    if (IsOtherRound(roundId))
        return Log::Warning(QStringLiteral("SOARIX: Old crash ignored. Current=") + currentSocketRoundId +
                            QStringLiteral(", Received=") + roundId);
    // The settlement may come first; it ends the flight but leaves the crash to be shown, once.
    if (resultShown)
        return Log::Warning(
            QStringLiteral("SOARIX: Duplicate crash ignored for round %1").arg(currentSocketRoundNumber));
    // FinishSocketRound does not set this flag. From here on it turns away multipliers and flight
    // starts of this round.
    roundCrashed = true;
    double multiplier = Soarix::SaneMultiplier(Soarix::FirstSocketNumber(
        payload, {"crashMultiplier", "crashPoint", "multiplier", "finalMultiplier", "value"}));
    // Without a usable value the last multiplier seen stands in: a flight last at 2.35x is shown
    // as flown away at 2.35x.
    if (multiplier < 1)
        multiplier = std::max(lastSocketMultiplier, 1.0);
    FinishSocketRound(multiplier);
}

void SoarixRound::HandleSoarixSettled(const Json::Value& payload) {
    if (!payload.is_object())
        return;
    Log::Info(QStringLiteral("SOARIX SETTLED: ") + Soarix::Dump(payload));
    const QString roundId = Soarix::SocketText(payload, "roundId");
    if (IsOtherRound(roundId))
        return;
    // Neither `currentState` nor `resultShown` changes here, so a crash that comes after the
    // settlement still passes the check in HandleRoundCrashed and is shown.
    socketFlightStarted = false;
    roundLocked = true;
    roundCrashed = true;
    RecordFinished();
    table->bet.UpdateBetSectionState();
}

// Expects `roundCrashed` to be set and the round to be adopted. `resultShown` marks that the crash
// has been on the screen, so HandleRoundCrashed does not play the sound and blast a second time.
void SoarixRound::FinishSocketRound(double crashMultiplier) {
    currentState = State::Crashed;
    socketFlightStarted = false;
    resultShown = true;
    RecordFinished();
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixCrash();
    table->bet.UpdateBetSectionState();
    SetObjectActive(table->plane.planeGlowImage, false);
    // The blast takes its place from the plane, so it is started before the plane is hidden.
    if (table->plane.planeContainer) {
        table->plane.PlayBlastAtPlane(*table);
        SetObjectActive(table->plane.planeContainer, false);
    }
    SetObjectActive(waitingSection, false);
    table->plane.ShowWaitingPlane(false);
    ShowResult(crashMultiplier);

    // The result strip checks the id, so a round that the server's history already brought is not
    // entered twice.
    table->history.AddRoundResult(currentSocketRoundId, crashMultiplier);
}

// Puts up the table as it looks before a round is known, with "--" for a countdown. The round's id
// and flight flags are not touched.
void SoarixRound::ResetFlightUI() {
    currentState = State::Waiting;
    table->axes.ResetAxisPositions(*Engine::Current(), graphGraphic);
    SetObjectActive(table->plane.planeContainer, false);
    SetObjectActive(table->plane.planeGlowImage, false);
    table->plane.ShowWaitingPlane(true);
    if (table->plane.rotationArrowsImage)
        table->plane.rotationArrowsImage->SetRotation({0, 0, float(table->plane.rotationArrowStartAngle)});
    ShowWaiting(StartsInText);
    SetObjectActive(countdownText, true);
    ShowCountdown(QStringLiteral("--"), 0);
}

// Shows a full bar until the countdown writes its first value, and takes the last flight's plane
// and axis positions off the chart.
void SoarixRound::ResetRoundVisualsForTimer() {
    if (countdownProgressFill)
        countdownProgressFill->SetFillAmount(1);
    table->plane.ResetPlane();
    table->axes.RestoreSceneTexts();
    table->axes.ResetAxisPositions(*Engine::Current(), graphGraphic);
}

// Stopping the countdown keeps it from running out and switching to preparing after the player has
// left. The round stays locked, while its id and state are kept.
void SoarixRound::Leave() {
    countdownRoutine.Stop();
    countdownRoutine.Clear();
    socketFlightStarted = false;
    isPlanePreparing = false;
    roundLocked = true;
}
