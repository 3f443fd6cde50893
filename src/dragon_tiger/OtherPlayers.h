#pragma once

#include "dragon_tiger/ChipFlight.h"
#include "dragon_tiger/DragonTigerModels.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "dragon_tiger/TablePart.h"
#include "dragon_tiger/VipPlayerSeatUI.h"
#include "engine/SceneProperty.h"
#include "platform/Texture.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <QColor>
#include <QPointF>
#include <QQmlComponent>

#include <array>
#include <memory>
#include <vector>

class DragonTigerRemoteChip;

// The rest of the table: six VIP seats and one panel for everyone else. Their bets lean the seat (or nudge the
// panel) and fly a chip of the amount to the side's bet area, tagged with the bettor; their results float over
// the bettor's place with a glow, and a winner's own chips fly back to it. The player's own result shows at the
// player's avatar and moves no chips: the win show does that.
class OtherPlayers : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(VipPlayerSeatUI, leftSeat1)
    SCENE_REF(VipPlayerSeatUI, leftSeat2)
    SCENE_REF(VipPlayerSeatUI, leftSeat3)
    SCENE_REF(VipPlayerSeatUI, rightSeat1)
    SCENE_REF(VipPlayerSeatUI, rightSeat2)
    SCENE_REF(VipPlayerSeatUI, rightSeat3)
    SCENE_REF(SceneObject, otherPlayersPanel)
    SCENE_REF(SceneObject, otherPlayersBetSource)       // where the crowd's chips start; the panel when unset
    SCENE_REF(SceneObject, otherPlayersMovementTarget)  // what nudges; the panel when unset
    SCENE_REF(SceneObject, profileImage)                // the player's own avatar, where the own results show
    SCENE_REF(SceneObject, playerResultFlyLayer)        // the chip flight layer when unset
    SCENE_REF(QQmlComponent, playerResultTextTemplate)  // a Label
    // Chips of the crowd in the air at once at the most: past it a bet's chip lands in its area without its flight,
    // so that a busy room's stream from its corner stays a few chips, not a heap beside the areas and the seats.
    SCENE_VALUE(int, maximumCrowdChipsInFlight, 8)
    SCENE_VALUE(float, otherPlayerMoveDistance, 28)
    SCENE_VALUE(float, otherPlayerMoveInDuration, 0.12f)
    SCENE_VALUE(float, otherPlayerHoldDuration, 0.25f)  // real seconds at the far point
    SCENE_VALUE(float, otherPlayerMoveBackDuration, 0.18f)
    SCENE_VALUE(float, playerResultHoldDuration, 1.25f)
    SCENE_VALUE(float, playerResultFloatDistance, 48)
    SCENE_VALUE(float, playerResultGlowDuration, 1.5f)
    SCENE_VALUE(float, remoteWinChipReturnDelay, 0.15f)
    SCENE_VALUE(QColor, playerWinColor, QColor::fromRgbF(1, 0.78f, 0.08f, 1))
    SCENE_VALUE(QColor, playerLoseColor, QColor::fromRgbF(0.1f, 0.45f, 1, 1))
    SCENE_VALUE(QUrl, playerResultGlowSprite, {})  // a white ring is made when the scene gives none
    // Results of the crowd floating over its panel at once at the most; more would only pile up unread over the
    // same spot, and a crowd's thousands, made in one frame, would stall the table. A seat shows each of its own.
    SCENE_VALUE(int, maximumResultsPerPlace, 2)
    // Lines of results over one place at once. The player's and a seat's own results past them wait for a line
    // to free and show in turn, so that none climbs over the seat next to the place.
    SCENE_VALUE(int, resultLinesPerPlace, 3)

public:
    std::array<VipPlayerSeatUI*, 6> Seats() const;
    VipPlayerSeatUI* FindVipSeatByUserId(const QString& userId) const;

    void ClearVipPlayersUI();
    void UpdateOtherPlayersPanel(int count);
    void HandleVipPlayersUpdated(const DragonTigerVipPlayersPayload* players);
    void HandleDragonTigerBetPlaced(const DragonTigerBetPlacedPayload* bet);
    void HandleDragonTigerBetResult(const DragonTigerBetResultPayload* result);
    void StopRoutines() { otherPlayerMovementRoutine.Stop(); }

    SceneObject* GetRemoteBetSource(const QString& userId) const;
    SceneObject* GetPlayerResultTarget(const QString& userId) const;
    std::vector<SceneObject*> FindRemoteWinningChips(const DragonTigerBetResultPayload& result) const;

private:
    bool IsPlayer(const QString& userId) const;
    bool PanelShown() const;
    SceneObject* Layer() const;
    Routine PlayRemoteBetSequence(QString userId, BetSide side, int amount);
    void PlayOtherPlayerBetMovement();
    Routine NudgePanel(QPointer<SceneObject> target, QPointF rest);
    void PlayRemotePlayerBetAnimation(SceneObject* source, BetSide side, int amount, const QString& userId,
                                      bool seated);
    Routine FlyCrowdChip(QPointer<SceneObject> source, QPointer<SceneObject> destination, QPointer<SceneObject> holder,
                         QUrl sprite, ChipFlight::RemoteTag tag);
    Routine AnimatePlayerBetResult(QPointer<SceneObject> place, DragonTigerBetResultPayload result, bool won);
    Routine PlayPlayerResultGlow(QPointer<SceneObject> place, bool won);
    QUrl GetPlayerResultGlowSprite();
    Routine ReturnRemoteWinningChipsAfterDelay(DragonTigerBetResultPayload result, QPointer<SceneObject> place);
    Routine AnimateRemoteWinningChipToProfile(QPointer<SceneObject> chip, QPointer<SceneObject> place);

    struct ResultText {
        const SceneObject* place;
        QPointer<Label> text;
        int line;  // lines above the first at its place
    };
    // The lowest line over `place` that no result shows on.
    int FreeResultLine(const SceneObject* place) const;
    std::vector<ResultText> resultTexts;
    struct WaitingResult {
        const SceneObject* place;
        int turn;
    };
    std::vector<WaitingResult> waitingResults;  // in the order the results came
    int nextResultTurn = 0;
    std::shared_ptr<int> crowdChipsInFlight = std::make_shared<int>(0);
    RoutineHandle otherPlayerMovementRoutine;
    QPointF otherPlayersRestPosition;
    bool otherPlayersRestKnown = false;
    Texture glowPicture;
};
