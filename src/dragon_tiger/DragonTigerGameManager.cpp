/*
 * Drives the table from the server's events and hands the visible work to its parts. A round
 * normally goes from HandleRoundCreated through an intro to open betting, then to
 * HandleRoundLocked, which deals the cards, and to HandleRoundSettled, which reveals them;
 * HandleGameState can enter at any of these stages after a join or a reconnect. The parts share
 * the state in round: its id, whether bets are open, when it was locked and what was last settled.
 * Timed steps run as routines in handles, so a later event can stop them, and those that resume
 * after a wait may have to check that state again.
 */
#include "dragon_tiger/DragonTigerGameManager.h"

#include "base/Log.h"
#include "base/Text.h"
#include "common/GameAudioManager.h"
#include "engine/Engine.h"

#include <optional>

// Routines of a part run on the table, not on the part, so Bind must have set the table before a
// part starts anything.
void TablePart::Spawn(Routine routine) { table->Spawn(std::move(routine)); }

void TablePart::Start(RoutineHandle& handle, Routine routine) { handle.Start(table, std::move(routine)); }

// The loop body runs once at most: a positive time waits once, while 0 or a negative time finishes
// without waiting.
Routine PauseFor(double seconds, TimeBase base) {
    for (bool waiting = seconds > 0; waiting; waiting = false)
        co_await WaitSeconds(seconds, base);
}

// Stands in where a caller awaits a routine but there is nothing to play.
Routine NoSteps() { co_return; }

// A quadratic curve from start at s = 0 to end at s = 1, bent towards control without reaching it:
// for x values 0, 100 and 0 the middle, s = 0.5, lies at 50.
QPointF Bezier(QPointF start, QPointF control, QPointF end, float s) {
    return (1 - s) * (1 - s) * start + 2 * s * (1 - s) * control + s * s * end;
}

// The scale follows from s alone, but the rotation adds to what is there, at 720 degrees a second.
// It therefore has to be called once per frame: at 1/60 s each call turns the chip by 12 degrees.
void SpinHomeward(SceneObject* chip, QVector2D startScale, float endScale, float s) {
    chip->SetScale(startScale + (QVector2D(endScale, endScale) - startScale) * s);
    QVector3D rotation = chip->Rotation();
    rotation.setZ(rotation.z() + 720 * Engine::Current()->UnscaledDeltaTime());
    chip->SetRotation(rotation);
}

namespace {

double RealNow() { return Engine::Current()->RealtimeSinceStartup(); }

// An unknown text gives no value rather than a default side, and the callers then show no win.
std::optional<BetSide> ParseWinner(const QString& text) {
    const QString value = text.trimmed().toUpper();
    Log::Info(QStringLiteral("PARSE WINNER SOCKET VALUE -> ") + value);
    const auto winner = ReadResult(value);
    if (!winner)
        Log::Warning(QStringLiteral("UNKNOWN WINNER VALUE -> ") + value);
    return winner;
}

// Only a null string becomes "null"; an empty one stays empty, so the log tells the two apart.
QString OrNull(const QString& text) { return text.isNull() ? QStringLiteral("null") : text; }

}  // namespace

DragonTigerGameManager::DragonTigerGameManager() {
    for (TablePart* part :
         std::initializer_list<TablePart*>{&round, &waiting, &betting, &cards, &winShow, &strip, &betHistory, &chips,
                                           &banners, &flight, &others, &chrome, &session})
        part->Bind(this);
}

// --- Lifecycle

void DragonTigerGameManager::OnCreate() {
    // Prepares the scene's parts only; the socket and the server loads wait for OnStart. The card
    // positions are cached before ResetCards runs.
    chrome.SetupPlayerProfile();
    chrome.SetupMoreMenu();
    banners.SetupBanners();
    cards.CacheCardPositions();
    cards.BuildDeckFromAssignedSprites();
    chips.SetupChipScroll();
    SetupButtonListeners();
    if (chrome.fullHistoryPanel)
        chrome.fullHistoryPanel->SetActive(false);
    chrome.HidePopups();
    cards.ResetCards();
    betting.UpdateUI();
    chrome.UpdateMusicIcons();
    chrome.UpdateSoundIcons();
    waiting.Setup();
    betting.HideCommonError();
    others.ClearVipPlayersUI();
    others.UpdateOtherPlayersPanel(0);
}

void DragonTigerGameManager::OnStart() {
    // Layouts are brought up to date first, so that the positions cached below are those of the
    // finished layout.
    Engine::Current()->UpdateLayouts();
    if (GameAudioManager* audio = GameAudioManager::Instance())
        audio->PlayDragonTigerBackgroundMusic();
    chrome.UpdateMusicIcons();
    chrome.UpdateSoundIcons();
    banners.CacheRoundIntroPositions();
    strip.ConfigureHorizontalHistory();
    chips.SelectFirstChip();
    round.bettingOpen = false;
    betting.SetBetButtonsInteractable(false);
    // The table is put into its waiting state and the handlers are registered before the
    // connection opens, so that even the first event finds both in place.
    round.waitingForPlayableRoundState = true;
    ShowWaitingForNextRound(true);
    session.RegisterSocketEvents();
    session.ConnectGameSocket();
    betting.LoadWalletFromAPI();
    betHistory.LoadBetHistoryFromAPI();
}

void DragonTigerGameManager::OnFrame() {
    chrome.CheckHistoryButtonPointerFallback();
    chrome.CheckMoreMenuOutsideTap();
    chrome.UpdatePopupInputLock();
    // The waiting notice can come back without any event, when the waiting part finds that the
    // server has been quiet too long for the present state.
    if (waiting.TimedOut(round.waitingForPlayableRoundState, round.socketRoundInProgress))
        ShowWaitingForNextRound(true);
    waiting.Update();
}

void DragonTigerGameManager::OnDestroy() {
    // The socket goes first, so that no event can start a routine again after the handles below
    // are stopped.
    session.DisconnectGameSocket();
    waiting.StopSlide();
    RemoveButtonListeners();
    for (RoutineHandle* handle : {&round.socketTimerRoutine, &round.serverResultRoutine, &round.roundStartIntroRoutine,
                                  &cards.lockedCardAnimationRoutine, &banners.bettingStartAnimationRoutine})
        handle->Stop();
    banners.StopRoutines();
    chips.StopRoutines();
    others.StopRoutines();
}

void DragonTigerGameManager::SetupButtonListeners() {
    for (Button* exit : {backButton.data(), lobbyButton.data()}) {
        if (exit)
            exit->AddListener(this, &DragonTigerGameManager::OnLobbyClicked);
    }
    if (betting.dragonBetButton)
        betting.dragonBetButton->AddListener(this, &DragonTigerGameManager::PlaceDragonBet);
    if (betting.tieBetButton)
        betting.tieBetButton->AddListener(this, &DragonTigerGameManager::PlaceTieBet);
    if (betting.tigerBetButton)
        betting.tigerBetButton->AddListener(this, &DragonTigerGameManager::PlaceTigerBet);
    chips.AddListeners();
    chrome.AddListeners();
}

void DragonTigerGameManager::RemoveButtonListeners() {
    for (Button* button : {backButton.data(), lobbyButton.data(), betting.dragonBetButton.data(),
                           betting.tieBetButton.data(), betting.tigerBetButton.data()}) {
        if (button)
            button->RemoveAllListeners(this);
    }
    chips.RemoveListeners();
    chrome.RemoveListeners();
}

// Showing the notice also closes betting, but hiding it does not open betting: that is left to the
// end of the intro or to a BETTING state. When Show returns false, betting is left as it is.
void DragonTigerGameManager::ShowWaitingForNextRound(bool show) {
    if (!waiting.Show(show) || !show)
        return;
    round.bettingOpen = false;
    betting.SetBetButtonsInteractable(false);
}

// --- The connection

void DragonTigerGameManager::HandleSocketConnected() {
    Log::Info(QStringLiteral("GAME MANAGER -> SOCKET CONNECTED / RECONNECTED"));
    waiting.NoteRoundActivity();
    waiting.SetText(QStringLiteral("Waiting for the next round..."));
    // A connection alone does not make the table playable. The flag falls only with a created or
    // locked round or with a BETTING or LOCKED state; wallet and history are loaded again, as they
    // may have changed while the table was away.
    round.waitingForPlayableRoundState = true;
    ShowWaitingForNextRound(true);
    session.NoteConnected();
    betting.LoadWalletFromAPI();
    betHistory.LoadBetHistoryFromAPI();
}

void DragonTigerGameManager::HandleSocketDisconnected() {
    Log::Warning(QStringLiteral("DRAGON TIGER -> SOCKET DISCONNECTED"));
    round.bettingOpen = round.betRequestRunning = round.socketRoundInProgress = false;
    betting.SetBetButtonsInteractable(false);
    round.waitingForPlayableRoundState = true;
    ShowWaitingForNextRound(true);
    waiting.SetText(QStringLiteral("Reconnecting..."));
    session.StartReconnecting();
}

// Closes the round as a disconnect does, but starts no reconnecting from here.
void DragonTigerGameManager::HandleSocketError(const QString& error) {
    Log::Error(QStringLiteral("Dragon Tiger socket error: ") + error);
    banners.StopRoundStartIntro();
    round.socketRoundInProgress = false;
    round.bettingOpen = false;
    betting.SetBetButtonsInteractable(false);
    round.waitingForPlayableRoundState = true;
    ShowWaitingForNextRound(true);
}

void DragonTigerGameManager::OnLobbyClicked() {
    if (isLeavingGame)
        return;
    // The name is tested before isLeavingGame is set, since that flag turns away later taps and
    // would otherwise leave the exit dead after a failed try.
    if (IsBlank(lobbySceneName))
        return Log::Error(QStringLiteral("DragonTiger -> Lobby scene name empty hai."));
    isLeavingGame = true;
    Log::Info(QStringLiteral("DRAGON TIGER -> LEAVING GAME"));
    round.bettingOpen = round.betRequestRunning = round.socketRoundInProgress = false;
    betting.SetBetButtonsInteractable(false);
    session.DisconnectGameSocket();
    if (GameAudioManager* audio = GameAudioManager::Instance())
        audio->EnterDashboardMode();
    Log::Info(QStringLiteral("DRAGON TIGER -> LOAD LOBBY: ") + lobbySceneName);
    Engine::Current()->LoadScene(lobbySceneName);
}

// --- The round

void DragonTigerGameManager::StopCountdown() { round.socketTimerRoutine.Stop(); }

void DragonTigerGameManager::CloseBetting() {
    round.bettingOpen = false;
    round.betRequestRunning = false;
    betting.SetBetButtonsInteractable(false);
}

// What every new round clears: the last settlement, the lock, the result sequence, the bets and the cards. A
// round already in play keeps the bets the server has accepted.
void DragonTigerGameManager::StartNewRound(bool keepBets) {
    round.lastSettledRoundId.clear();
    round.lockedCardsDealt = false;
    // A value of -1 means not locked; the other methods test for 0 or more.
    round.roundLockedAtRealtime = -1;
    round.serverResultRoutine.Stop();
    cards.lockedCardAnimationRoutine.Stop();
    if (!keepBets) {
        betting.ClearRound();
        strip.ForgetRoundInPlay();
    }
    cards.ResetCards();
}

void DragonTigerGameManager::HandleRoundCreated(const RoundCreatedPayload* created) {
    if (!created)
        return;
    round.SetTimerPanelVisible(true);
    const QString roundId = created->GetRoundId();
    if (IsBlank(roundId))
        return Log::Warning(QStringLiteral("ROUND_CREATED me roundId missing hai."));
    // The room may announce a round that the join has told already: its accepted bets are the server's, and
    // betting or the lock goes on as it stands.
    const bool inPlay = round.IsRoundInPlay(roundId, created->roundNumber);
    // A round in play that has neither open betting nor a lock, for instance one still in its
    // intro, is not skipped: it goes on below and starts its intro again, with its accepted bets
    // kept.
    if (inPlay && (round.bettingOpen || round.roundLockedAtRealtime >= 0))
        return Log::Info(QStringLiteral("ROUND_CREATED of the round in play; it goes on -> ") + roundId);
    round.socketRoundInProgress = true;
    round.waitingForPlayableRoundState = false;
    waiting.NoteRoundActivity();
    ShowWaitingForNextRound(false);
    round.currentRoundId = roundId;
    round.currentRoundNumber = created->roundNumber;
    if (!inPlay)
        betting.processedVipBetIds.Clear();
    // The round number is preferred for the history, and the id serves only when the number is
    // blank.
    betHistory.RefreshBetHistoryForRound(IsBlank(created->roundNumber) ? roundId : created->roundNumber);
    CloseBetting();
    banners.StopRoundStartIntro();
    StartNewRound(inPlay);
    banners.bettingStartAnimationRoutine.Stop();
    // The time left is taken now, at the event, and handed to the routine, which accounts for the
    // length of the intro later.
    const int seconds = GetRoundRemainingSeconds(*created, round.bettingTime, Engine::Current()->UtcMilliseconds());
    StopCountdown();
    round.SetTimer(QString(), false);  // the last round's count is over; this one's begins after the intro
    round.roundStartIntroRoutine.Start(this, BeginServerRoundAfterIntro(*created, roundId, seconds));
    Log::Info(QStringLiteral("ROUND_CREATED -> %1 | ID -> %2 | Seconds -> %3")
                  .arg(created->roundNumber, roundId)
                  .arg(seconds));
}

// The payload and the id are taken by value because the routine outlives the event that brought
// them. Betting opens only if time is left after the intro; otherwise it stays closed and no
// countdown starts.
Routine DragonTigerGameManager::BeginServerRoundAfterIntro(RoundCreatedPayload created, QString expectedRoundId,
                                                           int secondsAtEvent) {
    const double began = RealNow();
    co_await banners.PlayRoundStartIntroAnimation();
    round.roundStartIntroRoutine.Clear();
    // The intro took time: another event may have moved the round on meanwhile.
    if (round.currentRoundId != expectedRoundId || round.roundLockedAtRealtime >= 0 ||
        !IsBlank(round.lastSettledRoundId))
        co_return;
    const int seconds = GetSecondsAfterRoundIntro(created, round.bettingTime, secondsAtEvent, RealNow() - began,
                                                  Engine::Current()->UtcMilliseconds());
    round.bettingOpen = seconds > 0;
    betting.SetBetButtonsInteractable(round.bettingOpen);
    if (!round.bettingOpen)
        co_return;
    banners.PlayBettingStartImageAnimation();
    round.socketTimerRoutine.Start(this, round.ServerBettingTimer(seconds));
}

void DragonTigerGameManager::HandleGameState(const GameStatePayload* state) {
    if (!state)
        return Log::Warning(QStringLiteral("GAME_STATE -> Payload NULL"));
    Log::Info(QStringLiteral("GAME_STATE ->\nRound ID: %1\nRound Number: %2\nStatus: %3\nBetting Time: %4\n"
                             "Lock Time: %5\nResult Time: %6\nRemaining Time: %7\nCan Bet: %8\nWinner: %9")
                  .arg(OrNull(state->GetRoundId()), OrNull(state->roundNumber), OrNull(state->status))
                  .arg(state->bettingTime)
                  .arg(state->lockTime)
                  .arg(state->resultTime)
                  .arg(state->remainingTime)
                  .arg(state->canBet ? "True" : "False")
                  .arg(OrNull(state->winner)) +
              QStringLiteral("\nServer Time: ") + OrNull(state->serverTime));
    const QString roundId = state->GetRoundId();
    if (IsBlank(roundId))
        return Log::Warning(QStringLiteral("GAME_STATE -> roundId missing"));
    const QString status = state->status.trimmed().toUpper();
    // Both comparisons must come before the current id and number are overwritten below, or every
    // state would look like the same round. sameRound weighs id and number, sameId the id alone.
    const bool sameRound = round.IsRoundInPlay(roundId, state->roundNumber);
    const bool sameId = SameRoundKey(round.currentRoundId, roundId);
    round.currentRoundId = roundId;
    round.currentRoundNumber = state->roundNumber;
    round.betRequestRunning = false;
    // Whatever the status, the old countdown and intro end here; the branches start a new
    // countdown where one is due.
    StopCountdown();
    banners.StopRoundStartIntro();
    if (status == u"BETTING" || status == u"LOCKED") {
        round.waitingForPlayableRoundState = false;
        waiting.NoteRoundActivity();
        ShowWaitingForNextRound(false);
        if (status == u"BETTING")
            ApplyBettingGameState(*state, sameRound);
        else
            ApplyLockedGameState(*state, sameRound);
        return;
    }
    if (status == u"COMPLETED" || status == u"SETTLED" || status == u"RESULT") {
        // A finished round does not clear the waiting flag: a player who joins at its end keeps
        // seeing the notice until the next round.
        ShowWaitingForNextRound(round.waitingForPlayableRoundState);
        return ApplyCompletedGameState(*state, sameId);
    }
    // A status this table does not know closes betting, and nothing is started for it.
    Log::Warning(QStringLiteral("Unknown GAME_STATE status -> ") + status);
    round.socketRoundInProgress = false;
    round.bettingOpen = false;
    betting.SetBetButtonsInteractable(false);
    if (round.waitingForPlayableRoundState)
        ShowWaitingForNextRound(true);
}

void DragonTigerGameManager::ApplyBettingGameState(const GameStatePayload& state, bool sameRound) {
    round.socketRoundInProgress = true;
    round.SetTimerPanelVisible(true);
    // A negative time counts as 0, and with 0 seconds betting stays closed below even if the
    // server says canBet.
    const int seconds = std::max(0, state.remainingTime);
    // For the round already in play the bets and cards stay, so a repeated state does not wipe
    // what the player has staked.
    if (!sameRound) {
        StartNewRound();
        betHistory.RefreshBetHistoryForRound(IsBlank(state.roundNumber) ? round.currentRoundId : state.roundNumber);
    }
    strip.ForgetRoundInPlay();  // also after a reconnect, whose history load may have brought an older namesake
    round.serverResultRoutine.Stop();
    cards.lockedCardAnimationRoutine.Stop();
    banners.StopRoundStartIntro();
    round.bettingOpen = state.canBet && seconds > 0;
    betting.SetBetButtonsInteractable(round.bettingOpen);
    // The flag passed with the text is true from 5 seconds down and false at 6.
    round.SetTimer(QStringLiteral("Start Betting %1").arg(seconds), seconds < 6);
    StopCountdown();
    if (round.bettingOpen)
        round.socketTimerRoutine.Start(this, round.ServerBettingTimer(seconds));
    Log::Info(QStringLiteral("GAME_STATE BETTING -> Round: %1 | remainingTime: %2 | canBet: %3")
                  .arg(state.roundNumber)
                  .arg(seconds)
                  .arg(state.canBet ? "True" : "False"));
}

// Deals the cards again even for a round already in play. For a new one the last settled id is
// cleared first, as otherwise a settlement under a reused id would be dropped as a duplicate.
void DragonTigerGameManager::ApplyLockedGameState(const GameStatePayload& state, bool sameRound) {
    round.socketRoundInProgress = true;
    round.SetTimerPanelVisible(true);
    banners.StopRoundStartIntro();
    CloseBetting();
    StopCountdown();
    if (!sameRound) {
        round.lastSettledRoundId.clear();  // a new round, though it may bear the last one's id
        betting.ClearRound();
        cards.ResetCards();
    }
    strip.ForgetRoundInPlay();
    // The remaining time counts if positive, else the full lock time: 3 and 5 give 3, 0 and 5 give
    // 5, and 0 with a negative lock time gives 0.
    const int seconds = state.remainingTime > 0 ? state.remainingTime : std::max(0, state.lockTime);
    // Must be reset before the dealing starts, because ShowServerRoundResult waits for this flag
    // and would otherwise reveal cards on the strength of an earlier deal.
    round.lockedCardsDealt = false;
    round.roundLockedAtRealtime = RealNow();
    cards.StartLockedCardAnimation();
    round.socketTimerRoutine.Start(this, round.RunLockedTimer(seconds));
    banners.PlayBetCloseImageAnimation();
    Log::Info(QStringLiteral("GAME_STATE LOCKED -> Round: %1 | remainingTime: %2").arg(state.roundNumber).arg(seconds));
}

// Shows the end of a round the table learns of late: the winner's frame alone, without turning
// cards. sameRound is the comparison by id only here, unlike in the two methods above.
void DragonTigerGameManager::ApplyCompletedGameState(const GameStatePayload& state, bool sameRound) {
    CloseBetting();
    banners.StopRoundStartIntro();
    StopCountdown();
    round.SetTimerPanelVisible(false);
    // Another round has ended while the table was away: the stakes and the cards of the last one are not its.
    if (!sameRound) {
        betting.ClearRound();
        cards.ResetCards();
    }
    if (!IsBlank(state.winner)) {
        // A winner that no reader knows shows nothing: the table never invents a win.
        if (const auto winner = ParseWinner(state.winner))
            winShow.ShowWinnerFrameAnimation(*winner);
    }
    round.socketRoundInProgress = false;
    waiting.NoteRoundActivity();
    if (round.waitingForPlayableRoundState)
        ShowWaitingForNextRound(true);
    Log::Info(
        QStringLiteral("GAME_STATE COMPLETED -> Round: %1 | Winner: %2").arg(state.roundNumber, OrNull(state.winner)));
}

void DragonTigerGameManager::HandleRoundLocked(const RoundLockedPayload* locked) {
    if (!locked)
        return;
    Log::Info(QStringLiteral("ROUND_LOCKED -> ") + WriteDragonTiger(*locked));
    // A lock for any other round is ignored, so a late event cannot close betting in the present
    // one.
    if (!round.IsCurrentRound(locked->roundId, locked->roundNumber))
        return;
    round.socketRoundInProgress = true;
    round.waitingForPlayableRoundState = false;
    waiting.NoteRoundActivity();
    ShowWaitingForNextRound(false);
    banners.StopRoundStartIntro();
    CloseBetting();
    StopCountdown();
    // This time also tells an intro that is still playing not to open betting when it ends.
    round.roundLockedAtRealtime = RealNow();
    round.lockedCardsDealt = false;
    round.socketTimerRoutine.Start(this, round.RunLockedTimer(locked->lockTime));
    cards.StartLockedCardAnimation();
    banners.PlayBetCloseImageAnimation();
    Log::Info(
        QStringLiteral("ROUND_LOCKED -> Round: %1 | Lock Time: %2").arg(locked->roundNumber).arg(locked->lockTime));
}

void DragonTigerGameManager::HandleRoundSettled(const RoundSettledPayload* settled) {
    if (!settled)
        return Log::Warning(
            QStringLiteral("ROUND_SETTLED first payload null hai. Next complete payload ka wait hoga."));
    Log::Info(QStringLiteral("ROUND_SETTLED -> ") + WriteDragonTiger(*settled));
    // An incomplete payload is turned away before its round is recorded as settled, so that the
    // complete one which follows is not taken for a duplicate.
    if (!HasCompleteSettledResult(*settled)) {
        Log::Warning(QStringLiteral("ROUND_SETTLED incomplete payload ignored; next payload ka wait hoga. Round: %1 | "
                                    "Winner: %2 | Dragon: %3 | Tiger: %4")
                         .arg(OrNull(settled->roundNumber.isNull() ? settled->roundId : settled->roundNumber),
                              OrNull(GetSettledWinner(*settled)), OrNull(settled->dragonCard),
                              OrNull(settled->tigerCard)));
        return;
    }
    if (!round.IsCurrentRound(settled->roundId, settled->roundNumber))
        return;
    // The round counts as in progress until ShowServerRoundResult has run to its end and clears
    // the flag.
    round.socketRoundInProgress = true;
    if (!round.waitingForPlayableRoundState)
        waiting.NoteRoundActivity();
    ShowWaitingForNextRound(round.waitingForPlayableRoundState);
    round.SetTimerPanelVisible(false);
    banners.StopRoundStartIntro();
    // The key comes from the id, else from the number, else from the round in play: a blank id
    // with number 42 gives the key of 42, and two blanks give the current id.
    const QString key = !IsBlank(settled->roundId)      ? RoundKey(settled->roundId)
                        : IsBlank(settled->roundNumber) ? round.currentRoundId
                                                        : RoundKey(settled->roundNumber);
    // Case is ignored in the comparison, and a blank key never counts as a duplicate.
    if (!IsBlank(key) && key.compare(round.lastSettledRoundId, Qt::CaseInsensitive) == 0)
        return Log::Info(QStringLiteral("Duplicate complete ROUND_SETTLED ignored: ") + key);
    // Recorded before the reveal starts, so a repeat that arrives during the animation does not
    // start it again.
    round.lastSettledRoundId = key;
    // An unknown winner still turns the cards, but puts nothing in the strip.
    if (const auto winner = ReadResult(GetSettledWinner(*settled)))
        strip.AddServerResultToHistory(*winner, *settled);
    StopCountdown();
    round.serverResultRoutine.Start(this, ShowServerRoundResult(*settled));
}

// Closes betting, waits for both cards to lie on the table, reveals them and counts down the rest
// of the result time. It takes the payload by value, as it runs on long after the event;
// StartNewRound stops it if the next round comes first.
Routine DragonTigerGameManager::ShowServerRoundResult(RoundSettledPayload settled) {
    CloseBetting();
    const std::optional<BetSide> winner = ParseWinner(GetSettledWinner(settled));
    // If the lock was never announced, nobody has dealt yet, and the wait below would not end; so
    // the deal is started here. A deal already under way is left to finish.
    if (!round.lockedCardsDealt && !cards.lockedCardAnimationRoutine.Running())
        cards.StartLockedCardAnimation();
    // The condition is a named local so that it lives in the routine's frame for as long as the
    // wait lasts.
    const std::function<bool()> dealt = [this] { return round.lockedCardsDealt; };
    co_await Until(dealt);
    Routine reveal = RevealResult(settled, winner);
    co_await reveal;
    co_await round.ServerResultCountdown(round.ResultSecondsLeft());
    round.socketRoundInProgress = false;
    round.serverResultRoutine.Clear();
    waiting.NoteRoundActivity();
}

// The flips when both cards have pictures; else the winner alone, the cards staying face down.
Routine DragonTigerGameManager::RevealResult(const RoundSettledPayload& settled, std::optional<BetSide> winner) {
    // This method is no coroutine itself; it only chooses one. The payload reference is thus read
    // before it returns, and RevealServerCards keeps copies of the two cards.
    if (const auto found = cards.TryGetServerCards(settled))
        return RevealServerCards(found->first, found->second, winner);
    Log::Error(QStringLiteral("ROUND_SETTLED card sprites nahi mile. Dragon: %1 | Tiger: %2. Card pictures must be "
                              "named exactly like the server's card codes, for example \"DJ\", \"C2\", \"H10\", "
                              "\"SK\".")
                   .arg(OrNull(settled.dragonCard), OrNull(settled.tigerCard)));
    if (winner)
        winShow.ShowServerWinner(*winner);
    // With no flips to play, the winner has already been shown and the caller awaits a routine
    // that ends at once.
    return NoSteps();
}

// The order builds the suspense: dragon, a pause, tiger, and only then the winner, so that nothing
// gives the result away while a card is still face down.
Routine DragonTigerGameManager::RevealServerCards(Cards::CardData dragon, Cards::CardData tiger,
                                                  std::optional<BetSide> winner) {
    // The winning card of an earlier round may still be enlarged, so the scale is reset before the
    // flips.
    cards.ResetWinnerCardScale();
    co_await cards.RevealCard(cards.dragonCard, dragon.sprite, cards.dragonFireParticle);
    co_await WaitSeconds(round.delayBetweenCardReveal, TimeBase::Unscaled);
    co_await cards.RevealCard(cards.tigerCard, tiger.sprite, cards.tigerFireParticle);
    // The cards are turned whatever the winner; an unknown one is shown no win, no sound and no payout.
    if (winner)
        winShow.ShowServerWinner(*winner);
    // The caller's countdown starts only after this growth has ended; for an unknown winner there
    // is nothing to wait for.
    Routine grow = winner ? cards.AnimateWinningCard(*winner) : NoSteps();
    co_await grow;
    Log::Info(QStringLiteral("SOCKET RESULT -> Winner: %1 | Dragon Card: %2 | Tiger Card: %3")
                  .arg(winner ? BetSideName(*winner) : QStringLiteral("unknown"), dragon.cardName, tiger.cardName));
}
