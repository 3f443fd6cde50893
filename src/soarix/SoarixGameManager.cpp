#include "soarix/SoarixGameManager.h"

#include "base/ApiAnswer.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "base/Text.h"
#include "common/CommonErrorPopup.h"
#include "common/GameAudioManager.h"
#include "common/UserProfileCache.h"
#include "engine/Engine.h"
#include "soarix/SoarixAPIService.h"
#include "soarix/SoarixRules.h"
#include "soarix/SoarixSocketManager.h"

#include <algorithm>
#include <cmath>

namespace {

const QString BetText = QStringLiteral("BET");
const QString BetPlacedText = QStringLiteral("BET PLACED");
const QString StartsInText = QStringLiteral("Starts in");

QString CashOutText(double multiplier) { return QStringLiteral("CASH OUT\n") + Soarix::MultiplierText(multiplier); }

bool SucceededFlag(const Json::Value& body) {
    const Json::Value* success = Json::Find(body, "success");
    return success && success->is_boolean() && success->get<bool>();
}

GameAudioManager* Audio() { return GameAudioManager::Instance(); }

}  // namespace

void SoarixPart::Start(RoutineHandle& handle, Routine routine) { handle.Start(table, std::move(routine)); }

SoarixGameManager::SoarixGameManager(QObject* parent) : Component(parent) {
    for (SoarixPart* part : std::initializer_list<SoarixPart*>{&heartbeat, &history, &chrome})
        part->Bind(this);
}

// ---------------------------------------------------------------------------------------------------------------
// Life of the table

void SoarixGameManager::OnCreate() {
    RegisterButtons();
    chips.CacheChipOriginalScales();
    chrome.HideAllPanels();
    plane.CaptureStartPoses();
    chrome.UpdateMusicIcons();
    chrome.UpdateSoundIcons();
    chips.SetDefaultChipSelection();
    EnterManualMode();
    UpdateBetSectionState();
    feedback.CaptureRestingPoses(bet.betButton, chips.selectedAmountText);
    SetObjectActive(plane.blastContainer, false);
    if (plane.blastImage)
        plane.blastImage->SetSprite({});
}

void SoarixGameManager::OnEnable() {
    UserProfileCache::OnProfileImageChanged.Add(&chrome, &SoarixTableChrome::HandleProfileImageChanged);
    chrome.LoadCachedProfileImage();
}

void SoarixGameManager::OnDisable() {
    UserProfileCache::OnProfileImageChanged.Remove(&chrome, &SoarixTableChrome::HandleProfileImageChanged);
}

void SoarixGameManager::OnStart() { StartRoutine(StartGame()); }

Routine SoarixGameManager::StartGame() {
    co_await NextFrame();
    Engine& engine = *Engine::Current();
    engine.UpdateLayouts();
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixBackgroundMusic();
    axes.InitializeAxisAnimation(engine, round.graphGraphic);
    ResetFlightUI();
    soarixSocket = SoarixSocketManager::Instance();
    if (!Service())
        Log::Warning(QStringLiteral("SOARIX: SoarixAPIService not found."));
    if (soarixSocket) {
        RegisterSoarixSocket();
        if (!soarixSocket->IsConnected())
            soarixSocket->Connect();
    } else {
        Log::Warning(QStringLiteral("SOARIX: SoarixSocketManager not found; the table waits."));
    }
    LoadWalletBalanceFromAPI();
    history.LoadBetHistoryFromAPI();
}

void SoarixGameManager::OnFrame() { chrome.CheckOutsideClick(); }

void SoarixGameManager::AfterFrame() {
    if (round.currentState == RoundState::Betting || round.isPlanePreparing)
        plane.UpdateWaitingAnimation(UnscaledDeltaTime(), round.isPlanePreparing);
    if (round.currentState != RoundState::Flying || !round.graphGraphic)
        return;
    axes.UpdateSmoothLabels(round.graphGraphic);
    plane.UpdatePlanePosition(*round.graphGraphic, Engine::Current()->Time(), DeltaTime());
}

void SoarixGameManager::OnPause(bool paused) {
    if (paused) {
        heartbeat.StopAutoBetHeartbeat();
        Log::Info(QStringLiteral("SOARIX APP BACKGROUND -> Heartbeat stopped."));
    } else if (chips.isAutoMode && heartbeat.autoBetHeartbeatEnabled) {
        Log::Info(QStringLiteral("SOARIX APP FOREGROUND -> Heartbeat restarted."));
        heartbeat.StartAutoBetHeartbeat();
    }
}

void SoarixGameManager::OnDestroy() {
    heartbeat.EndSeries();
    round.countdownRoutine.Stop();
    DisconnectSoarixSocket();
    UnregisterButtons();
}

SoarixAPIService* SoarixGameManager::Service() {
    if (!soarixAPIService)
        soarixAPIService = SoarixAPIService::Instance();
    return soarixAPIService;
}

double SoarixGameManager::Realtime() const { return Engine::Current()->RealtimeSinceStartup(); }

// ---------------------------------------------------------------------------------------------------------------
// Round flow

void SoarixGameManager::RegisterSoarixSocket() {
    if (!soarixSocket)
        return;
    UnregisterSoarixSocket();
    soarixSocket->OnRoundCreated.Add(this, &SoarixGameManager::HandleRoundCreated);
    soarixSocket->OnSoarixBetting.Add(this, &SoarixGameManager::HandleSoarixBetting);
    soarixSocket->OnFlightStarted.Add(this, &SoarixGameManager::HandleFlightStarted);
    soarixSocket->OnMultiplier.Add(this, &SoarixGameManager::HandleMultiplierUpdated);
    soarixSocket->OnRoundCrashed.Add(this, &SoarixGameManager::HandleRoundCrashed);
    soarixSocket->OnSettled.Add(this, &SoarixGameManager::HandleSoarixSettled);
}

void SoarixGameManager::UnregisterSoarixSocket() {
    if (!soarixSocket)
        return;
    soarixSocket->OnRoundCreated.Remove(this, &SoarixGameManager::HandleRoundCreated);
    soarixSocket->OnSoarixBetting.Remove(this, &SoarixGameManager::HandleSoarixBetting);
    soarixSocket->OnFlightStarted.Remove(this, &SoarixGameManager::HandleFlightStarted);
    soarixSocket->OnMultiplier.Remove(this, &SoarixGameManager::HandleMultiplierUpdated);
    soarixSocket->OnRoundCrashed.Remove(this, &SoarixGameManager::HandleRoundCrashed);
    soarixSocket->OnSettled.Remove(this, &SoarixGameManager::HandleSoarixSettled);
}

void SoarixGameManager::HandleRoundCreated(const Json::Value& payload) {
    if (!payload.is_object())
        return Log::Warning(QStringLiteral("SOARIX: HandleRoundCreated received null data."));
    Log::Info(QStringLiteral("SOARIX ROUND CREATED: ") + Soarix::Dump(payload));
    const QString status = Soarix::SocketText(payload, "status");
    const QString roundId = Soarix::SocketText(payload, "roundId");
    const int roundNumber = Json::Int(payload, "roundNumber");
    if (roundId.isEmpty())
        return Log::Warning(QStringLiteral("SOARIX: roundId missing\n") + Soarix::Dump(payload));

    const bool isNew = round.currentSocketRoundId.isEmpty() || !round.IsCurrent(roundId);
    const bool betting = Soarix::SameText(status, "BETTING");
    if (!isNew && betting && round.currentState == RoundState::Betting && round.countdownRoutine.Running())
        return Log::Warning(QStringLiteral("SOARIX: Duplicate BETTING ignored for round #%1").arg(roundNumber));
    // A flight that the server announces after its own crash is long lost: no second flight, no cash-out.
    if (!isNew && Soarix::SameText(status, "FLYING") && round.roundCrashed)
        return Log::Warning(QStringLiteral("SOARIX: FLYING after the crash ignored for round #%1").arg(roundNumber));
    if (betting && round.IsPastBetting(roundId))
        return Log::Warning(
            QStringLiteral("SOARIX: BETTING after the take-off ignored for round #%1").arg(roundNumber));

    if (betting)
        return OpenBettingRound(roundId, roundNumber);
    round.Adopt(roundId, roundNumber);
    if (Soarix::SameText(status, "FLYING")) {
        round.roundLocked = true;
        round.roundCrashed = false;
        const double multiplier =
            Soarix::SaneMultiplier(Soarix::FirstSocketNumber(payload, {"currentMultiplier", "multiplier"}));
        StartSocketFlight();
        round.lastSocketMultiplier = std::max(multiplier, 1.0);
        SetText(round.flyingMultiplierText, Soarix::MultiplierText(round.lastSocketMultiplier));
    } else if (Soarix::SameText(status, "CRASHED") || Soarix::SameText(status, "SETTLED")) {
        const double multiplier =
            Soarix::SaneMultiplier(Soarix::FirstSocketNumber(payload, {"crashPoint", "crashMultiplier", "multiplier"}));
        round.roundCrashed = true;
        FinishSocketRound(std::max(multiplier, 1.0));
    } else {
        Log::Warning(QStringLiteral("SOARIX: Unknown state ignored -> ") + status);
    }
}

void SoarixGameManager::OpenBettingRound(const QString& roundId, int roundNumber) {
    const bool sameRound = round.IsCurrent(roundId);
    round.Adopt(roundId, roundNumber);
    round.countdownRoutine.Stop();
    round.countdownRoutine.Clear();
    round.bettingCountdownTotalTime = 0;
    round.bettingCountdownEndRealtime = 0;
    round.ClearFlight();
    round.currentState = RoundState::Betting;
    ResetRoundVisualsForTimer();
    const bool kept = bet.KeepsBetFor(roundId);
    if (kept)
        Log::Info(QStringLiteral("SOARIX: bet %1 of round #%2 preserved.").arg(bet.currentBetId).arg(roundNumber));
    else
        ClearBetForNewRound();
    // A request still running for this very round keeps its busy flag, so that no second bet goes out for it.
    if (!sameRound) {
        bet.isBetApiRunning = false;
        bet.isCashoutApiRunning = false;
    }
    feedback.HideWinPopup();
    chips.UpdateSelectedBetText();
    bet.SetButtonText(kept ? BetPlacedText : BetText);
    UpdateBetSectionState();
    // The balance shown may be older than a stake or a payout that the lost answer would have brought.
    if (bet.walletUnanswered)
        LoadWalletBalanceFromAPI();
    ShowWaitingDisplay(StartsInText);
    plane.ResetRotationArrows();
}

void SoarixGameManager::ClearBetForNewRound() {
    bet.ClearBet();
    if (!chips.isAutoMode)
        chips.SetDefaultChipSelection();
}

void SoarixGameManager::ShowWaitingDisplay(const QString& startsIn) {
    round.ShowWaiting(startsIn);
    plane.ShowWaitingPlane(true);
}

void SoarixGameManager::HandleSoarixBetting(const Json::Value& payload) {
    if (!payload.is_object())
        return;
    Log::Info(QStringLiteral("SOARIX BETTING: ") + Soarix::Dump(payload));
    const QString roundId = Soarix::SocketText(payload, "roundId");
    const int roundNumber = Json::Int(payload, "roundNumber");
    const QString status = Soarix::SocketText(payload, "status");
    if (roundId.isEmpty())
        return Log::Warning(QStringLiteral("SOARIX BETTING: roundId missing."));
    if (Soarix::SameText(status, "PLACED")) {
        const Json::Value* userBet = Json::Find(payload, "userBet");
        if (Soarix::SameText(Soarix::SocketText(payload, "autoBetStatus"), "AUTO") && userBet && userBet->is_object())
            HandleAutoBetPlacedFromSocket(payload);
        else
            Log::Warning(QStringLiteral("SOARIX: PLACED event received but AUTO bet data missing."));
        return;
    }
    if (!Soarix::SameText(status, "BETTING"))
        return Log::Warning(QStringLiteral("SOARIX BETTING: Unknown status -> ") + status);
    // Late or sent again: reopening betting now would turn the live bet's cash-out tap into a second bet.
    if (round.IsPastBetting(roundId))
        return Log::Warning(QStringLiteral("SOARIX BETTING: round #%1 has taken off; ignored.").arg(roundNumber));
    long long remaining = 0;
    try {
        remaining = Json::Int64(payload, "remainingMilliseconds");
    } catch (const Json::ReadError&) {
        remaining = 0;  // no countdown rather than no round
    }

    if (!round.IsCurrent(roundId)) {
        round.Adopt(roundId, roundNumber);
        round.ClearFlight();
        const bool kept = bet.KeepsBetFor(roundId);
        if (!kept) {
            ClearBetForNewRound();
            bet.isBetApiRunning = false;
            bet.isCashoutApiRunning = false;
        }
        ResetRoundVisualsForTimer();
        plane.ResetWaitingPlaneAnimation();
        if (chips.isAutoMode) {
            chips.UpdateSelectedBetText();
            if (Button* chip = chips.ChipFor(chips.selectedBetAmount))
                chips.SetSelectedChip(chip);
        }
        feedback.HideWinPopup();
        bet.SetButtonText(kept ? BetPlacedText : BetText);
    }
    round.Adopt(roundId, roundNumber);
    round.currentState = RoundState::Betting;
    round.roundLocked = false;
    round.roundCrashed = false;
    ShowWaitingDisplay(StartsInText);

    if (remaining <= 0) {
        Log::Warning(QStringLiteral("SOARIX BETTING: remainingMilliseconds invalid."));
        return UpdateBetSectionState();
    }
    round.bettingCountdownTotalTime = round.totalBettingDuration;
    round.bettingCountdownEndRealtime = Realtime() + double(remaining) / 1000;
    if (!round.countdownRoutine.Running())
        round.countdownRoutine.Start(this, SocketBettingCountdown());
    UpdateBetSectionState();
}

Routine SoarixGameManager::SocketBettingCountdown() {
    SetObjectActive(round.countdownText, true);
    while (round.currentState == RoundState::Betting) {
        const double remaining = std::max(round.bettingCountdownEndRealtime - Realtime(), 0.0);
        const double fill = std::clamp(remaining / std::max(round.bettingCountdownTotalTime, 0.01), 0.0, 1.0);
        round.ShowCountdown(FormatNumber(remaining, "0.0") + QLatin1Char('s'), fill);
        if (remaining <= 0)
            break;
        co_await NextFrame();
    }
    round.ShowCountdown(QStringLiteral("0.0s"), 0);
    round.countdownRoutine.Clear();
    if (round.currentState == RoundState::Betting && !round.socketFlightStarted && !round.roundCrashed)
        StartPlanePreparingState();
}

void SoarixGameManager::StartPlanePreparingState() {
    if (round.socketFlightStarted || round.roundCrashed)
        return;
    round.currentState = RoundState::Waiting;
    round.roundLocked = true;
    round.isPlanePreparing = true;
    UpdateBetSectionState();
    ShowWaitingDisplay(QStringLiteral("Preparing for takeoff..."));
    round.ShowCountdown(QString(), 0);
}

void SoarixGameManager::HandleFlightStarted(const Json::Value& payload) {
    if (!payload.is_object())
        return;
    const QString roundId = Soarix::SocketText(payload, "roundId");
    if (round.IsOtherRound(roundId))
        return Log::Warning(QStringLiteral("SOARIX: Old FLIGHT_STARTED ignored. Current=") +
                            round.currentSocketRoundId + QStringLiteral(" Received=") + roundId);
    if (round.roundCrashed)
        return Log::Warning(QStringLiteral("SOARIX: FLIGHT_STARTED after the crash ignored for round ") +
                            round.currentSocketRoundId);
    round.roundLocked = true;
    round.countdownRoutine.Stop();
    round.countdownRoutine.Clear();
    round.ShowCountdown(QStringLiteral("0s"), 0);
    round.isPlanePreparing = false;
    plane.ResetWaitingPlaneAnimation();
    StartSocketFlight();
}

void SoarixGameManager::StartSocketFlight() {
    if (round.socketFlightStarted || round.roundCrashed)
        return;
    round.isPlanePreparing = false;
    plane.ResetWaitingPlaneAnimation();
    round.socketFlightElapsedTime = 0;
    round.socketFlightStartRealtime = Realtime();
    round.socketFlightStarted = true;
    round.lastSocketMultiplier = 1;
    round.currentState = RoundState::Flying;
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixFlightStart();
    UpdateBetSectionState();
    if (bet.HoldsUncashedBet(round.currentSocketRoundId) && !bet.isCashoutApiRunning) {
        bet.SetButtonText(CashOutText(1));
        bet.SetButtonInteractable(true);
    } else {
        bet.SetButtonInteractable(false);
    }
    plane.ResetWaitingPlaneAnimation();
    plane.ShowWaitingPlane(false);
    round.ShowFlying(1);
    axes.ResetWindow();
    if (SoarixGraphGraphic* graph = round.graphGraphic) {
        graph->ClearGraph();
        graph->SetVisibleRange(0, 10, 1, 1.8);
        graph->SetFlightData(0, 1);
    }
    plane.PlaceOnTip(round.graphGraphic);
}

void SoarixGameManager::HandleMultiplierUpdated(const Json::Value& payload) {
    if (!payload.is_object() || round.roundCrashed)
        return;
    const QString roundId = Soarix::SocketText(payload, "roundId");
    if (round.IsOtherRound(roundId))
        return Log::Warning(QStringLiteral("SOARIX: Old multiplier ignored. Current=") + round.currentSocketRoundId +
                            QStringLiteral(", Received=") + roundId);
    const double multiplier = Soarix::SaneMultiplier(
        Soarix::FirstSocketNumber(payload, {"multiplier", "currentMultiplier", "value", "multiplierValue"}));
    if (multiplier < 1)
        return;
    if (!round.socketFlightStarted) {
        StartSocketFlight();
    } else if (multiplier < round.lastSocketMultiplier) {
        return Log::Warning(
            QStringLiteral("SOARIX: Old multiplier ignored. %1 < %2")
                .arg(FormatNumber(multiplier, "0.00"), FormatNumber(round.lastSocketMultiplier, "0.00")));
    }
    const double now = Realtime();
    const double serverSeconds = Soarix::FirstSocketNumber(payload, {"elapsedTime", "elapsed", "flightTime", "time"});
    const double clock = Soarix::FlightClock(multiplier, serverSeconds, round.socketFlightElapsedTime,
                                             now - round.socketFlightStartRealtime);
    round.socketFlightElapsedTime = clock;
    round.socketFlightStartRealtime = now - clock;
    round.lastSocketMultiplier = multiplier;

    if (bet.HoldsUncashedBet(round.currentSocketRoundId))
        bet.SetButtonText(CashOutText(multiplier));
    // On exactly when a tap cashes out, as the tap decides it.
    bet.SetButtonInteractable(CanCashOut(false));
    UpdateDynamicAxis(multiplier, clock);
    SetText(round.flyingMultiplierText, Soarix::MultiplierText(multiplier));
    if (round.graphGraphic)
        round.graphGraphic->SetFlightData(clock, multiplier);
}

void SoarixGameManager::UpdateDynamicAxis(double multiplier, double seconds) {
    const Soarix::ChartWindow window = Soarix::WindowForTip(multiplier, seconds);
    axes.visibleMinTime = window.minTime;
    axes.visibleMaxTime = window.maxTime;
    axes.visibleMinMultiplier = window.minMultiplier;
    axes.visibleMaxMultiplier = window.maxMultiplier;
    if (round.graphGraphic)
        round.graphGraphic->SetVisibleRange(window.minTime, window.maxTime, window.minMultiplier, window.maxMultiplier);
}

void SoarixGameManager::HandleRoundCrashed(const Json::Value& payload) {
    if (!payload.is_object())
        return;
    const QString roundId = Soarix::SocketText(payload, "roundId");
    if (round.IsOtherRound(roundId))
        return Log::Warning(QStringLiteral("SOARIX: Old crash ignored. Current=") + round.currentSocketRoundId +
                            QStringLiteral(", Received=") + roundId);
    // The settlement may come first; it ends the flight but leaves the crash to be shown, once.
    if (round.resultShown)
        return Log::Warning(
            QStringLiteral("SOARIX: Duplicate crash ignored for round %1").arg(round.currentSocketRoundNumber));
    round.roundCrashed = true;
    double multiplier = Soarix::SaneMultiplier(Soarix::FirstSocketNumber(
        payload, {"crashMultiplier", "crashPoint", "multiplier", "finalMultiplier", "value"}));
    if (multiplier < 1)
        multiplier = std::max(round.lastSocketMultiplier, 1.0);
    FinishSocketRound(multiplier);
}

void SoarixGameManager::HandleSoarixSettled(const Json::Value& payload) {
    if (!payload.is_object())
        return;
    Log::Info(QStringLiteral("SOARIX SETTLED: ") + Soarix::Dump(payload));
    const QString roundId = Soarix::SocketText(payload, "roundId");
    if (round.IsOtherRound(roundId))
        return;
    round.socketFlightStarted = false;
    round.roundLocked = true;
    round.roundCrashed = true;
    UpdateBetSectionState();
}

void SoarixGameManager::FinishSocketRound(double crashMultiplier) {
    round.currentState = RoundState::Crashed;
    round.socketFlightStarted = false;
    round.resultShown = true;
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixCrash();
    UpdateBetSectionState();
    SetObjectActive(plane.planeGlowImage, false);
    if (plane.planeContainer) {
        PlayBlastAtPlane();
        SetObjectActive(plane.planeContainer, false);
    }
    SetObjectActive(round.waitingSection, false);
    plane.ShowWaitingPlane(false);
    round.ShowResult(crashMultiplier);

    history.AddRoundResult(round.currentSocketRoundId, crashMultiplier);
}

void SoarixGameManager::PlayBlastAtPlane() {
    if (!plane.CanBlast())
        return Log::Warning(QStringLiteral("SOARIX BLAST -> References missing."));
    if (!plane.planeContainer)
        return;
    SceneObject* blast = plane.blastContainer;
    blast->SetWorldPosition(plane.planeContainer->WorldPosition());
    blast->SetAsLastSibling();
    blast->SetRotation({});
    blast->SetScale(1);
    SetObjectActive(blast, true);
    plane.blastRoutine.Start(this, plane.PlayBlast());
}

void SoarixGameManager::ResetFlightUI() {
    round.currentState = RoundState::Waiting;
    axes.ResetAxisPositions(*Engine::Current(), round.graphGraphic);
    SetObjectActive(plane.planeContainer, false);
    SetObjectActive(plane.planeGlowImage, false);
    plane.ShowWaitingPlane(true);
    if (plane.rotationArrowsImage)
        plane.rotationArrowsImage->SetRotation({0, 0, float(plane.rotationArrowStartAngle)});
    round.ShowWaiting(StartsInText);
    SetObjectActive(round.countdownText, true);
    round.ShowCountdown(QStringLiteral("--"), 0);
}

void SoarixGameManager::ResetRoundVisualsForTimer() {
    if (round.countdownProgressFill)
        round.countdownProgressFill->SetFillAmount(1);
    plane.ResetPlane();
    axes.RestoreSceneTexts();
    axes.ResetAxisPositions(*Engine::Current(), round.graphGraphic);
}

// ---------------------------------------------------------------------------------------------------------------
// Bets, cash-out and wallet

bool SoarixGameManager::CanCashOut(bool evenAfterCrash) const {
    return round.currentState == RoundState::Flying && (evenAfterCrash || !round.roundCrashed) &&
           bet.HoldsUncashedBet(round.currentSocketRoundId) && !bet.isCashoutApiRunning;
}

void SoarixGameManager::UpdateBetSectionState() {
    const bool bettingOpen = round.currentState == RoundState::Betting && !round.roundLocked && !round.roundCrashed &&
                             !bet.isBetPlaced && !bet.isBetApiRunning;
    bet.SetButtonInteractable(bettingOpen || CanCashOut(false));
    chips.EnableControls(bettingOpen);
}

void SoarixGameManager::OnBetButtonClicked() {
    Log::Info(QStringLiteral("SOARIX BET BUTTON: state=%1 round=%2 betPlaced=%3 betId=%4 cashedOut=%5")
                  .arg(int(round.currentState))
                  .arg(round.currentSocketRoundId)
                  .arg(bet.isBetPlaced)
                  .arg(bet.currentBetId)
                  .arg(bet.isCashedOut));
    if (CanCashOut(true))
        return CashoutCurrentBet();
    if (round.currentState == RoundState::Betting)
        return PlaceBet();
    Log::Warning(QStringLiteral("SOARIX: Bet/Cashout button currently unavailable."));
}

void SoarixGameManager::PlaceBet() {
    if (round.currentState != RoundState::Betting) {
        if (round.currentState == RoundState::Flying)
            return CashoutCurrentBet();
        return ShowMessage(QStringLiteral("Betting is currently closed."));
    }
    if (bet.isBetPlaced)
        return ShowMessage(QStringLiteral("Bet already placed."));
    if (bet.isBetApiRunning)
        return;
    const double amount = chips.selectedBetAmount;
    if (amount < SoarixBetSection::MinimumBetAmount) {
        ShowMessage(
            QStringLiteral("Minimum bet amount is %1.").arg(FormatNumber(SoarixBetSection::MinimumBetAmount, "0.##")));
        return feedback.PlayInvalidBet(*this, bet.betButton);
    }
    const Decimal stake = Decimal::FromDouble(amount).value_or(Decimal::Max());
    if (bet.currentWalletBalance > Decimal() && stake > bet.currentWalletBalance) {
        ShowMessage(QStringLiteral("Insufficient wallet balance."));
        return feedback.PlayInvalidBet(*this, bet.betButton);
    }
    SoarixAPIService* service = Service();
    if (!service)
        return ShowMessage(QStringLiteral("Unable to connect to Soarix service."));

    const QString betRoundId = round.currentSocketRoundId;
    const QString betType = chips.isAutoMode ? QStringLiteral("AUTO") : QStringLiteral("MANUAL");
    bet.isBetApiRunning = true;
    // The request goes out before the button changes, as a cash-out does: the countdown may be about to end.
    QPointer<SoarixGameManager> self(this);
    service->PlaceBet(amount, betType, [self, betRoundId, amount, betType](bool success, const Json::Value* body) {
        if (self)
            self->OnBetReply(betRoundId, amount, betType, success, body);
    });
    if (!bet.isBetApiRunning)
        return;  // refused at once; the reply has set the button
    bet.SetButtonText(QStringLiteral("PLACING..."));
    UpdateBetSectionState();
}

void SoarixGameManager::OnBetReply(QString betRoundId, double amountToPlace, QString betType, bool success,
                                   const Json::Value* body) {
    bet.isBetApiRunning = false;
    const QString failed = QStringLiteral("Unable to place bet. Please try again.");
    // A request that got no answer may still have reached the server and taken the stake: the wallet tells.
    auto refuse = [this](const QString& message) {
        ShowMessage(message);
        bet.SetButtonText(BetText);
        UpdateBetSectionState();
        LoadWalletBalanceFromAPI();
    };
    if (!body)
        return refuse(failed);
    const ApiAnswer answer(*body);
    if (!success)
        return refuse(answer.Message(failed));
    if (!SucceededFlag(*body))
        return refuse(answer.Message(QStringLiteral("Bet failed.")));
    if (!betRoundId.isEmpty() && !round.currentSocketRoundId.isEmpty() && betRoundId != round.currentSocketRoundId) {
        Log::Warning(QStringLiteral("SOARIX: bet reply of round %1 came in round %2; not adopted.")
                         .arg(betRoundId, round.currentSocketRoundId));
        return LoadWalletBalanceFromAPI();
    }
    const QString betId = Soarix::PlacedBetId(*body);
    if (betId.isEmpty()) {
        Log::Error(QStringLiteral("SOARIX: bet reply without a bet id: ") + Soarix::Dump(*body));
        bet.SetButtonText(BetText);
        UpdateBetSectionState();
        return LoadWalletBalanceFromAPI();
    }
    bet.currentBetId = betId;
    bet.currentBetRoundId = betRoundId;
    bet.isBetPlaced = true;
    bet.placedBetAmount = amountToPlace;
    bet.isCashedOut = false;
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixBetPlace();
    if (Soarix::SameText(betType, "AUTO")) {
        heartbeat.BeginSeries();
    }
    SetText(chips.selectedAmountText, Soarix::AmountText(bet.placedBetAmount));
    bet.SetButtonText(QStringLiteral("CASH OUT"));
    feedback.PlayBetPlaced(*this, bet.betButton);
    UpdateBetSectionState();
    LoadWalletBalanceFromAPI();
}

void SoarixGameManager::CashoutCurrentBet() {
    if (round.currentState != RoundState::Flying)
        return ShowMessage(QStringLiteral("Cashout is only available while plane is flying."));
    if (!bet.isBetPlaced)
        return ShowMessage(QStringLiteral("No active bet found."));
    if (bet.isCashedOut || bet.isCashoutApiRunning)
        return;
    if (bet.currentBetId.isEmpty()) {
        Log::Error(QStringLiteral("SOARIX CASHOUT: the bet has no id."));
        return ShowMessage(QStringLiteral("Bet information not found."));
    }
    SoarixAPIService* service = Service();
    if (!service)
        return ShowMessage(QStringLiteral("Unable to connect to Soarix service."));
    bet.isCashoutApiRunning = true;
    // Every moment costs the player money at this point: the request goes out before the button changes.
    const QString betId = bet.currentBetId;
    QPointer<SoarixGameManager> self(this);
    service->Cashout(betId, [self, betId](bool success, const Json::Value* body) {
        if (self)
            self->OnCashoutReply(betId, success, body);
    });
    bet.SetButtonInteractable(false);
    bet.SetButtonText(QStringLiteral("CASHING OUT..."));
}

void SoarixGameManager::OnCashoutReply(QString betId, bool success, const Json::Value* body) {
    // A reply can outlive its bet; it must not touch the bet or the button of the next one.
    if (!bet.isBetPlaced || betId != bet.currentBetId) {
        Log::Warning(QStringLiteral("SOARIX CASHOUT: reply for bet %1 came after it was replaced.").arg(betId));
        if (success && body && SucceededFlag(*body))
            LoadWalletBalanceFromAPI();
        return;
    }
    bet.isCashoutApiRunning = false;
    if (!success || !body || !SucceededFlag(*body)) {
        const QString message =
            body ? ApiAnswer(*body).Message(QStringLiteral("Cashout failed.")) : QStringLiteral("Cashout failed.");
        Log::Warning(QStringLiteral("SOARIX CASHOUT FAILED: ") + message);
        ShowMessage(message);
        bet.SetButtonText(CashOutText(round.lastSocketMultiplier));
        UpdateBetSectionState();
        // A cash-out that got no answer may have been paid all the same.
        return LoadWalletBalanceFromAPI();
    }
    bet.isCashedOut = true;
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixCashout();
    double win = 0;
    double multiplier = round.lastSocketMultiplier;
    if (const Json::Value* data = Json::Find(*body, "data"); data && data->is_object()) {
        win = Soarix::FirstSocketNumber(*data, {"winAmount"});
        if (Json::Find(*data, "multiplier")) {
            if (const double sent = Soarix::SaneMultiplier(Soarix::FirstSocketNumber(*data, {"multiplier"})); sent >= 1)
                multiplier = sent;
        }
    }
    feedback.ShowWinPopup(*this, win, multiplier);
    bet.SetButtonText(QStringLiteral("CASHED OUT"));
    bet.SetButtonInteractable(false);
    LoadWalletBalanceFromAPI();
}

void SoarixGameManager::HandleAutoBetPlacedFromSocket(const Json::Value& payload) {
    const QString roundId = Soarix::SocketText(payload, "roundId");
    const int roundNumber = Json::Int(payload, "roundNumber");
    if (!Soarix::SameText(Soarix::SocketText(payload, "status"), "PLACED") ||
        !Soarix::SameText(Soarix::SocketText(payload, "autoBetStatus"), "AUTO"))
        return;
    const Json::Value* userBet = Json::Find(payload, "userBet");
    if (!userBet || !userBet->is_object())
        return Log::Warning(QStringLiteral("SOARIX AUTO BET: userBet missing."));
    const QString betId =
        Json::Find(*userBet, "_id") ? Soarix::SocketText(*userBet, "_id") : Soarix::SocketText(*userBet, "betId");
    const double amount = Soarix::FirstSocketNumber(*userBet, {"amount"});
    if (!Soarix::SameText(Soarix::SocketText(*userBet, "betType"), "AUTO"))
        return;
    if (betId.isEmpty())
        return Log::Warning(QStringLiteral("SOARIX AUTO BET: betId missing."));

    round.Adopt(roundId, roundNumber);
    bet.currentBetRoundId = roundId;
    bet.currentBetId = betId;
    bet.placedBetAmount = amount;
    chips.selectedBetAmount = amount;
    bet.isCashedOut = false;
    bet.isBetApiRunning = false;
    bet.isCashoutApiRunning = false;
    bet.isBetPlaced = true;
    // A bet the server placed for a series that the player has since left is still the player's to cash out,
    // but it does not take the player back to AUTO.
    const bool series = !chips.playerChoseManual;
    if (series)
        chips.isAutoMode = true;
    if (round.currentState != RoundState::Flying && !round.isPlanePreparing && !round.roundLocked) {
        round.roundCrashed = false;
        round.currentState = RoundState::Betting;
    }
    if (series) {
        heartbeat.BeginSeries();
        chips.UpdateBetModeUI();
    } else {
        Log::Info(QStringLiteral("SOARIX AUTO BET: adopted after MANUAL was chosen; the mode stays MANUAL."));
    }
    chips.UpdateSelectedBetText();
    if (Button* chip = chips.ChipFor(amount))
        chips.SetSelectedChip(chip);
    UpdateBetSectionState();
    if (round.currentState == RoundState::Flying) {
        bet.SetButtonText(CashOutText(round.lastSocketMultiplier));
        bet.SetButtonInteractable(true);
    } else {
        bet.SetButtonText(BetPlacedText);
        bet.SetButtonInteractable(false);
    }
    LoadWalletBalanceFromAPI();
}

void SoarixGameManager::LoadWalletBalanceFromAPI() {
    if (bet.walletApiLoading) {
        bet.walletReloadWanted = true;  // the running answer may predate what asked for this one
        return;
    }
    SoarixAPIService* service = Service();
    if (!service)
        return Log::Error(QStringLiteral("SOARIX WALLET: SoarixAPIService not found."));
    bet.walletApiLoading = true;
    QPointer<SoarixGameManager> self(this);
    service->GetUserWallet([self](bool success, const Json::Value* body) {
        if (!self)
            return;
        SoarixBetSection& bet = self->bet;
        bet.walletApiLoading = false;
        bet.walletUnanswered = !body;
        if (!success || !body) {
            const QString message = body ? ApiAnswer(*body).MessageOnly(QStringLiteral("Unable to load wallet."))
                                         : QStringLiteral("Unable to load wallet.");
            Log::Error(QStringLiteral("SOARIX WALLET: ") + message);
            self->ShowMessage(message);
        } else if (!SucceededFlag(*body)) {
            const QString message = ApiAnswer(*body).MessageOnly(QStringLiteral("Wallet fetch failed"));
            Log::Error(QStringLiteral("SOARIX WALLET: ") + message);
            self->ShowMessage(message);
        } else if (const Json::Value* data = Json::Find(*body, "data"); !data || !data->is_object()) {
            Log::Error(QStringLiteral("SOARIX WALLET: the answer holds no wallet."));
        } else {
            const Decimal total = Soarix::WalletTotal(*data);
            Log::Info(QStringLiteral("SOARIX WALLET: %1 (locked %2)")
                          .arg(total.ToString(), Json::Amount(*data, "lockedBalance").ToString()));
            // A total below 0 is the server's mistake; the player is shown no debt.
            bet.currentWalletBalance = total.IsNegative() ? Decimal() : total;
            bet.SetBalance(bet.currentWalletBalance);
        }
        if (bet.walletReloadWanted) {
            bet.walletReloadWanted = false;
            self->LoadWalletBalanceFromAPI();
        }
    });
}

void SoarixGameManager::SetBalance(double balance) { bet.SetBalance(Decimal::FromDouble(balance).value_or(Decimal())); }

void SoarixGameManager::ShowMessage(const QString& text) {
    if (IsBlank(text))
        return;
    CommonErrorPopup* popup = bet.commonErrorPopup;
    if (!popup)
        return Log::Warning(QStringLiteral("SOARIX: no message box for: ") + text);
    SceneObject* box = popup->Object();
    SetObjectActive(box, true);
    if (!box->ActiveInHierarchy())
        return Log::Error(QStringLiteral("SOARIX: the message box's parent is inactive: ") + text);
    popup->Show(text);
}

void SoarixGameManager::HideMessage() {
    if (bet.commonErrorPopup)
        bet.commonErrorPopup->Hide();
}

// ---------------------------------------------------------------------------------------------------------------
// Chips and modes

void SoarixGameManager::SelectBetAmount(double amount) {
    if (round.currentState != RoundState::Betting || bet.isBetPlaced || amount < SoarixBetSection::MinimumBetAmount)
        return;
    chips.selectedBetAmount = amount;
    chips.SetSelectedChip(chips.ChipFor(amount));
    chips.UpdateSelectedBetText();
    feedback.PlayChipSelect(*this, chips.selectedAmountText);
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixChipSelect();
}

void SoarixGameManager::ClearBet() {
    if (round.currentState != RoundState::Betting || bet.isBetPlaced)
        return;
    if (chips.isAutoMode)
        return Log::Info(QStringLiteral("SOARIX CLEAR: Clear disabled while AUTO mode is selected."));
    chips.selectedBetAmount = 0;
    bet.placedBetAmount = 0;
    chips.ResetChipSelectionVisual();
    SetText(chips.selectedAmountText, QStringLiteral("0"));
    bet.SetButtonText(BetText);
    UpdateBetSectionState();
}

void SoarixGameManager::EnterManualMode() {
    chips.isAutoMode = false;
    heartbeat.EndSeries();
    chips.UpdateBetModeUI();
}

void SoarixGameManager::SetManualMode() {
    chips.playerChoseManual = true;
    EnterManualMode();
    UpdateBetSectionState();  // the clear button comes back with MANUAL
}

void SoarixGameManager::SetAutoMode() {
    chips.isAutoMode = true;
    chips.playerChoseManual = false;
    chips.UpdateBetModeUI();
    UpdateBetSectionState();  // and goes with AUTO, where it would do nothing
}

// ---------------------------------------------------------------------------------------------------------------
// Scene shell

void SoarixGameManager::RegisterButtons() {
    chrome.ListenToButtons(true);
    for (Button* exit : {chrome.lobbyButton.data(), chrome.backButton.data()}) {
        if (exit)
            exit->AddListener(this, &SoarixGameManager::OpenLobby);
    }
    if (history.fullHistoryButton)
        history.fullHistoryButton->AddListener(&history, &SoarixResultStrip::OpenHistoryPanel);
    if (chips.clearBetButton)
        chips.clearBetButton->AddListener(this, &SoarixGameManager::ClearBet);
    const auto chipButtons = chips.Chips();
    for (std::size_t i = 0; i < chipButtons.size(); ++i) {
        if (Button* chip = chipButtons[i]) {
            const double amount = SoarixChipStrip::Amounts[i];
            chip->AddListener(this, i, [this, amount] { SelectBetAmount(amount); });
        }
    }
    if (chips.manualButton)
        chips.manualButton->AddListener(this, &SoarixGameManager::SetManualMode);
    if (chips.autoButton)
        chips.autoButton->AddListener(this, &SoarixGameManager::SetAutoMode);
    if (bet.betButton) {
        bet.betButton->RemoveAllListeners(this);
        bet.betButton->AddListener(this, &SoarixGameManager::OnBetButtonClicked);
    }
}

void SoarixGameManager::UnregisterButtons() {
    chrome.ListenToButtons(false);
    for (Button* exit : {chrome.lobbyButton.data(), chrome.backButton.data()}) {
        if (exit)
            exit->RemoveListener(this, &SoarixGameManager::OpenLobby);
    }
    if (history.fullHistoryButton)
        history.fullHistoryButton->RemoveListener(&history, &SoarixResultStrip::OpenHistoryPanel);
    if (chips.clearBetButton)
        chips.clearBetButton->RemoveListener(this, &SoarixGameManager::ClearBet);
}

void SoarixGameManager::OpenLobby() {
    if (chrome.isLeavingSoarix)
        return;
    chrome.isLeavingSoarix = true;
    chrome.CloseMoreMenu();
    heartbeat.EndSeries();
    round.countdownRoutine.Stop();
    round.countdownRoutine.Clear();
    round.socketFlightStarted = false;
    round.isPlanePreparing = false;
    round.roundLocked = true;
    DisconnectSoarixSocket();
    if (GameAudioManager* audio = Audio())
        audio->EnterDashboardMode();
    Engine::Current()->LoadScene(QStringLiteral("Dashboard"));
}

void SoarixGameManager::DisconnectSoarixSocket() {
    if (chrome.socketDisconnectRequested)
        return;
    chrome.socketDisconnectRequested = true;
    UnregisterSoarixSocket();
    if (!soarixSocket)
        soarixSocket = SoarixSocketManager::Instance();
    if (soarixSocket)
        soarixSocket->Disconnect();
}
