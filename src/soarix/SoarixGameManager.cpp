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
    for (SoarixPart* part : std::initializer_list<SoarixPart*>{&round, &bet, &heartbeat, &history, &chrome})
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
    round.ResetFlightUI();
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
    soarixSocket->OnRoundCreated.Add(&round, &SoarixRound::HandleRoundCreated);
    soarixSocket->OnSoarixBetting.Add(&round, &SoarixRound::HandleSoarixBetting);
    soarixSocket->OnFlightStarted.Add(&round, &SoarixRound::HandleFlightStarted);
    soarixSocket->OnMultiplier.Add(&round, &SoarixRound::HandleMultiplierUpdated);
    soarixSocket->OnRoundCrashed.Add(&round, &SoarixRound::HandleRoundCrashed);
    soarixSocket->OnSettled.Add(&round, &SoarixRound::HandleSoarixSettled);
}

void SoarixGameManager::UnregisterSoarixSocket() {
    if (!soarixSocket)
        return;
    soarixSocket->OnRoundCreated.Remove(&round, &SoarixRound::HandleRoundCreated);
    soarixSocket->OnSoarixBetting.Remove(&round, &SoarixRound::HandleSoarixBetting);
    soarixSocket->OnFlightStarted.Remove(&round, &SoarixRound::HandleFlightStarted);
    soarixSocket->OnMultiplier.Remove(&round, &SoarixRound::HandleMultiplierUpdated);
    soarixSocket->OnRoundCrashed.Remove(&round, &SoarixRound::HandleRoundCrashed);
    soarixSocket->OnSettled.Remove(&round, &SoarixRound::HandleSoarixSettled);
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
    round.Leave();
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
