#pragma once

#include "dragon_tiger/BetHistoryLoader.h"
#include "dragon_tiger/Betting.h"
#include "dragon_tiger/Cards.h"
#include "dragon_tiger/ChipFlight.h"
#include "dragon_tiger/ChipStrip.h"
#include "dragon_tiger/DragonTigerModels.h"
#include "dragon_tiger/OtherPlayers.h"
#include "dragon_tiger/ResultStrip.h"
#include "dragon_tiger/RoundBanners.h"
#include "dragon_tiger/RoundFlow.h"
#include "dragon_tiger/TableChrome.h"
#include "dragon_tiger/TableLink.h"
#include "dragon_tiger/TableTweens.h"
#include "dragon_tiger/WaitingPanel.h"
#include "dragon_tiger/WinShow.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"

// The Dragon Tiger table: it follows the server's rounds over the socket link and shows them, takes the player's
// bets, and keeps the shown balance to the server's wallet. Its parts own their state; this controller fixes
// the order of their steps.
class DragonTigerGameManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_GROUP(RoundFlow, round)
    SCENE_GROUP(WaitingPanel, waiting)
    SCENE_GROUP(Betting, betting)
    SCENE_GROUP(Cards, cards)
    SCENE_GROUP(WinShow, winShow)
    SCENE_GROUP(ResultStrip, strip)
    SCENE_GROUP(BetHistoryLoader, betHistory)
    SCENE_GROUP(ChipStrip, chips)
    SCENE_GROUP(RoundBanners, banners)
    SCENE_GROUP(ChipFlight, flight)
    SCENE_GROUP(OtherPlayers, others)
    SCENE_GROUP(TableChrome, chrome)
    SCENE_REF(Button, backButton)
    SCENE_REF(Button, lobbyButton)
    SCENE_VALUE(QString, lobbySceneName, QStringLiteral("Dashboard"))
    SCENE_VALUE(float, buttonClickDuration, 0.12f)  // the whole press bounce, half down and half up

public:
    DragonTigerGameManager();

    TableTweens tweens;
    TableLink session;

    // Starts a routine on the table that nothing stops but its end or the table's.
    void Spawn(Routine routine) { StartRoutine(std::move(routine)); }
    // The waiting panel shown or hidden; showing it closes betting.
    void ShowWaitingForNextRound(bool show);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    friend class TableLink;  // subscribes the handlers below, and reads whether the table is leaving

    // The connection
    void HandleSocketConnected();
    void HandleSocketDisconnected();
    void HandleSocketError(const QString& error);

    // The round
    void HandleRoundCreated(const RoundCreatedPayload* round);
    void HandleGameState(const GameStatePayload* state);
    void HandleRoundLocked(const RoundLockedPayload* locked);
    void HandleRoundSettled(const RoundSettledPayload* settled);
    void ApplyBettingGameState(const GameStatePayload& state, bool sameRound);
    void ApplyLockedGameState(const GameStatePayload& state, bool sameRound);
    void ApplyCompletedGameState(const GameStatePayload& state, bool sameRound);
    void StartNewRound(bool keepBets = false);
    void CloseBetting();
    void StopCountdown();
    Routine BeginServerRoundAfterIntro(RoundCreatedPayload round, QString expectedRoundId, int secondsAtEvent);
    Routine ShowServerRoundResult(RoundSettledPayload settled);
    Routine RevealResult(const RoundSettledPayload& settled, std::optional<BetSide> winner);
    Routine RevealServerCards(Cards::CardData dragon, Cards::CardData tiger, std::optional<BetSide> winner);

    // Buttons
    void SetupButtonListeners();
    void RemoveButtonListeners();
    void OnLobbyClicked();
    void PlaceDragonBet() { betting.PlaceBet(BetSide::Dragon); }
    void PlaceTieBet() { betting.PlaceBet(BetSide::Tie); }
    void PlaceTigerBet() { betting.PlaceBet(BetSide::Tiger); }

    bool isLeavingGame = false;
};
