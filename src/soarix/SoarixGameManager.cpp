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

const QString& BetText = SoarixBetSection::BetText;
const QString& BetPlacedText = SoarixBetSection::BetPlacedText;
const QString StartsInText = QStringLiteral("Starts in");

GameAudioManager* Audio() { return GameAudioManager::Instance(); }

}  // namespace

void SoarixPart::Start(RoutineHandle& handle, Routine routine) { handle.Start(table, std::move(routine)); }

SoarixGameManager::SoarixGameManager(QObject* parent) : Component(parent) {
    for (SoarixPart* part : std::initializer_list<SoarixPart*>{&bet, &heartbeat, &history, &chrome})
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
    bet.UpdateBetSectionState();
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
    bet.LoadWalletBalanceFromAPI();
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
        bet.ClearBetForNewRound();
    // A request still running for this very round keeps its busy flag, so that no second bet goes out for it.
    if (!sameRound) {
        bet.isBetApiRunning = false;
        bet.isCashoutApiRunning = false;
    }
    feedback.HideWinPopup();
    chips.UpdateSelectedBetText();
    bet.SetButtonText(kept ? BetPlacedText : BetText);
    bet.UpdateBetSectionState();
    // The balance shown may be older than a stake or a payout that the lost answer would have brought.
    if (bet.walletUnanswered)
        bet.LoadWalletBalanceFromAPI();
    ShowWaitingDisplay(StartsInText);
    plane.ResetRotationArrows();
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
            bet.HandleAutoBetPlacedFromSocket(payload);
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
            bet.ClearBetForNewRound();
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
        return bet.UpdateBetSectionState();
    }
    round.bettingCountdownTotalTime = round.totalBettingDuration;
    round.bettingCountdownEndRealtime = Realtime() + double(remaining) / 1000;
    if (!round.countdownRoutine.Running())
        round.countdownRoutine.Start(this, SocketBettingCountdown());
    bet.UpdateBetSectionState();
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
    bet.UpdateBetSectionState();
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
    bet.UpdateBetSectionState();
    if (bet.HoldsUncashedBet(round.currentSocketRoundId) && !bet.isCashoutApiRunning) {
        bet.SetButtonText(SoarixBetSection::CashOutText(1));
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
        bet.SetButtonText(SoarixBetSection::CashOutText(multiplier));
    // On exactly when a tap cashes out, as the tap decides it.
    bet.SetButtonInteractable(bet.CanCashOut(false));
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
    bet.UpdateBetSectionState();
}

void SoarixGameManager::FinishSocketRound(double crashMultiplier) {
    round.currentState = RoundState::Crashed;
    round.socketFlightStarted = false;
    round.resultShown = true;
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixCrash();
    bet.UpdateBetSectionState();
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
    bet.UpdateBetSectionState();
}

void SoarixGameManager::EnterManualMode() {
    chips.isAutoMode = false;
    heartbeat.EndSeries();
    chips.UpdateBetModeUI();
}

void SoarixGameManager::SetManualMode() {
    chips.playerChoseManual = true;
    EnterManualMode();
    bet.UpdateBetSectionState();  // the clear button comes back with MANUAL
}

void SoarixGameManager::SetAutoMode() {
    chips.isAutoMode = true;
    chips.playerChoseManual = false;
    chips.UpdateBetModeUI();
    bet.UpdateBetSectionState();  // and goes with AUTO, where it would do nothing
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
        bet.betButton->RemoveAllListeners(&bet);
        bet.betButton->AddListener(&bet, &SoarixBetSection::OnBetButtonClicked);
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
