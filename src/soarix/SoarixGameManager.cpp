/*
 * Binds the parts of the table together and drives them through the component's life. OnCreate
 * prepares the scene, then StartGame waits a frame, hooks the round to the socket and loads
 * balance and history. From then on socket events go straight to the round, while AfterFrame moves
 * the axes and the plane. OpenLobby and OnDestroy both end the AUTO series and release the socket
 * through DisconnectSoarixSocket, which acts only once.
 */
#include "soarix/SoarixGameManager.h"

#include "base/Log.h"
#include "common/GameAudioManager.h"
#include "common/UserProfileCache.h"
#include "engine/Engine.h"
#include "soarix/SoarixAPIService.h"
#include "soarix/SoarixSocketManager.h"

namespace {

// Looked up at each use and possibly null, so callers test the result.
GameAudioManager* Audio() { return GameAudioManager::Instance(); }

}  // namespace

// A part's routine runs with the table as its owner, while the handle stays with the part that
// stops it.
void SoarixPart::Start(RoutineHandle& handle, Routine routine) { handle.Start(table, std::move(routine)); }

SoarixGameManager::SoarixGameManager(QObject* parent) : Component(parent) {
    // Parts reach each other through the table, so they are bound before any of them is used. The
    // axes, the plane and the feedback are not in this list: they are handed what they need with
    // each call.
    for (SoarixPart* part : std::initializer_list<SoarixPart*>{&round, &bet, &chips, &heartbeat, &history, &chrome})
        part->Bind(this);
}

// ---------------------------------------------------------------------------------------------------------------
// Life of the table

void SoarixGameManager::OnCreate() {
    ListenToButtons(true);
    // Cached while the chips still have their scene scales, before the default chip is selected
    // below.
    chips.CacheChipOriginalScales();
    chrome.HideAllPanels();
    plane.CaptureStartPoses();
    chrome.UpdateMusicIcons();
    chrome.UpdateSoundIcons();
    chips.SetDefaultChipSelection();
    chips.EnterManualMode();
    bet.UpdateBetSectionState();
    feedback.CaptureRestingPoses(bet.betButton, chips.selectedAmountText);
    SetObjectActive(plane.blastContainer, false);
    if (plane.blastImage)
        plane.blastImage->SetSprite({});
}

void SoarixGameManager::OnEnable() {
    UserProfileCache::OnProfileImageChanged.Add(&chrome, &SoarixTableChrome::HandleProfileImageChanged);
    // Loading after subscribing also picks up an image that changed while the table was disabled.
    chrome.LoadCachedProfileImage();
}

void SoarixGameManager::OnDisable() {
    UserProfileCache::OnProfileImageChanged.Remove(&chrome, &SoarixTableChrome::HandleProfileImageChanged);
}

void SoarixGameManager::OnStart() { StartRoutine(StartGame()); }

Routine SoarixGameManager::StartGame() {
    co_await NextFrame();
    Engine& engine = *Engine::Current();
    // The axes are set up from the graph, so layouts are settled first.
    engine.UpdateLayouts();
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixBackgroundMusic();
    axes.InitializeAxisAnimation(engine, round.graphGraphic);
    round.ResetFlightUI();
    soarixSocket = SoarixSocketManager::Instance();
    if (!Service())
        Log::Warning(QStringLiteral("SOARIX: SoarixAPIService not found."));
    if (soarixSocket) {
        // Handlers are attached before Connect, so that the connected event and the first round
        // events find them in place. A socket that is already connected only gains the handlers.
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
    // The waiting animation runs in unscaled time, and also in any other state while the plane is
    // being prepared.
    if (round.currentState == RoundState::Betting || round.isPlanePreparing)
        plane.UpdateWaitingAnimation(UnscaledDeltaTime(), round.isPlanePreparing);
    if (round.currentState != RoundState::Flying || !round.graphGraphic)
        return;
    axes.UpdateSmoothLabels(round.graphGraphic);
    plane.UpdatePlanePosition(*round.graphGraphic, Engine::Current()->Time(), DeltaTime());
}

void SoarixGameManager::OnPause(bool paused) {
    if (paused) {
        // This stops the routine but leaves autoBetHeartbeatEnabled set, unlike EndSeries. That
        // flag is how the return to the foreground knows that a series is still on.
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
    // Does nothing when OpenLobby has already released the socket.
    DisconnectSoarixSocket();
    ListenToButtons(false);
}

SoarixAPIService* SoarixGameManager::Service() {
    // The QPointer turns null when the service is destroyed, so the next call looks it up again.
    // The result can still be null.
    if (!soarixAPIService)
        soarixAPIService = SoarixAPIService::Instance();
    return soarixAPIService;
}

// ---------------------------------------------------------------------------------------------------------------
// The socket and the buttons

void SoarixGameManager::RegisterSoarixSocket() {
    // Removing first keeps a repeated registration from running each handler twice per event.
    UnregisterSoarixSocket();
    ListenToRound(true);
}

void SoarixGameManager::UnregisterSoarixSocket() { ListenToRound(false); }

void SoarixGameManager::ListenToRound(bool listen) {
    if (!soarixSocket)
        return;
    SoarixSocketManager& link = *soarixSocket;
    // One list of events serves both adding and removing, so the two can't drift apart. The lambda
    // is generic because events and handlers differ in type.
    auto hook = [this, listen](auto& event, auto handler) {
        if (listen)
            event.Add(&round, handler);
        else
            event.Remove(&round, handler);
    };
    hook(link.OnRoundCreated, &SoarixRound::HandleRoundCreated);
    hook(link.OnSoarixBetting, &SoarixRound::HandleSoarixBetting);
    hook(link.OnFlightStarted, &SoarixRound::HandleFlightStarted);
    hook(link.OnMultiplier, &SoarixRound::HandleMultiplierUpdated);
    hook(link.OnRoundCrashed, &SoarixRound::HandleRoundCrashed);
    hook(link.OnSettled, &SoarixRound::HandleSoarixSettled);
    hook(link.OnConnected, &SoarixRound::HandleConnected);
}

void SoarixGameManager::ListenToButtons(bool listen) {
    Button::Listen(
        this, {{chrome.lobbyButton, &SoarixGameManager::OpenLobby}, {chrome.backButton, &SoarixGameManager::OpenLobby}},
        listen);
    Button::Listen(&bet, {{bet.betButton, &SoarixBetSection::OnBetButtonClicked}}, listen);
    Button::Listen(&history, {{history.fullHistoryButton, &SoarixResultStrip::OpenHistoryPanel}}, listen);
    chips.ListenToButtons(listen);
    chrome.ListenToButtons(listen);
}

void SoarixGameManager::OpenLobby() {
    // A second tap while the lobby is loading stops here.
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
    // Set before the work, so that a later call, such as the one from OnDestroy, returns at once.
    chrome.socketDisconnectRequested = true;
    UnregisterSoarixSocket();
    // When the player leaves before StartGame has stored the socket, it is fetched here so that it
    // can still be disconnected. No handlers were attached in that case.
    if (!soarixSocket)
        soarixSocket = SoarixSocketManager::Instance();
    if (soarixSocket)
        soarixSocket->Disconnect();
}
