#pragma once

#include "dragon_tiger/DragonTigerRules.h"
#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"

#include <QPointF>
#include <QQmlComponent>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// A bet's chip flies on an arc from where it came from to its side's bet area, spinning and shrinking, and then
// lies there, tilted and turned at a random spot, until the round is cleared or a win takes it away.
class ChipFlight : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(SceneObject, flyingChipLayer)
    SCENE_REF(QQmlComponent, flyingChipTemplate)  // a Picture
    SCENE_REF(SceneObject, dragonChipContainer)
    SCENE_REF(SceneObject, tieChipContainer)
    SCENE_REF(SceneObject, tigerChipContainer)
    SCENE_REF(SceneObject, vipDragonChipContainer)
    SCENE_REF(SceneObject, vipTieChipContainer)
    SCENE_REF(SceneObject, vipTigerChipContainer)
    SCENE_VALUE(float, flyingChipDuration, 0.45f)
    SCENE_VALUE(float, flyingChipArcHeight, 130)
    SCENE_VALUE(float, flyingChipRotationSpeed, 720)  // degrees per second, clockwise
    SCENE_VALUE(float, flyingChipEndScale, 0.75f)
    SCENE_VALUE(float, chipTiltYScale, 0.72f)
    SCENE_VALUE(float, placedChipYOffset, 15)
    SCENE_VALUE(float, placedChipSize, 55)
    // Other players' chips drawn lying in one holder at the most, and again flying home from it: past it, the
    // oldest chip is folded away, its bet kept, so that a busy table costs the same at its thousandth bet as at
    // its first and a winner's chips still go home.
    SCENE_VALUE(int, maximumOtherPlayersChips, 60)

public:
    // Another player's chip: who bet it, how much and on which side, so that a win sends exactly it back.
    struct RemoteTag {
        QString userId;
        int amount = 0;
        QString betOn;  // "DRAGON", "TIE" or "TIGER"
    };

    SceneObject* PlayerHolder(BetSide side) const;
    SceneObject* OtherPlayersHolder(BetSide side) const;
    // Empties the six holders: the player's chips, then the other players'.
    void ClearHolders();

    // The player's chip, from the selected chip of the strip to the bet area.
    void PlayFlyingChipAnimation(Button* source, Button* destination, SceneObject* holder);
    // Where a chip lands in a holder, in the holder's own coordinates: near the left edge for Dragon, the right
    // edge for Tiger, around the centre for Tie.
    QPointF GetPlacedChipPosition(const SceneObject* holder) const;

    // The flight itself, from `source` to a spot in `holder` inside `destination`; a remote chip carries its tag.
    Routine AnimateFlyingChip(QPointer<SceneObject> source, QPointer<SceneObject> destination,
                              QPointer<SceneObject> holder, QUrl sprite, std::optional<RemoteTag> remote);

    // Lays another player's chip in `holder` without its flight, as if it had just landed there: the area bounces.
    SceneObject* LayChip(SceneObject* destination, SceneObject* holder, const QUrl& sprite, const RemoteTag& remote);

    // Takes out of `holder` the folded bets that `belongs` picks, the newest (which lay on top) first.
    std::vector<RemoteTag> TakeFoldedBets(SceneObject* holder, const std::function<bool(const RemoteTag&)>& belongs);
    // Lays a chip for a folded bet in `holder` again, tagged with it, while the bound leaves room among such
    // chips still drawn (UnfoldRoom); none without room.
    SceneObject* UnfoldChip(SceneObject* holder, const RemoteTag& bet);
    int UnfoldRoom() const;
    // Counts the rounds whose chips ClearHolders has taken off: a change tells a routine that its round is over.
    int RoundsCleared() const { return roundsCleared; }

private:
    // Another player's chip reuses a spare, the others come from the template.
    SceneObject* MakeChip(QUrl sprite, const std::optional<RemoteTag>& remote);
    void PlaceChipInsideBetArea(SceneObject* chip, SceneObject* holder, QPointF point);
    // Folds the oldest of other players' chips in a holder past its bound: the chip is lifted off and its tag
    // goes, and its bet stays with the holder.
    void TrimHolder(SceneObject* holder);
    // A lifted chip whose tag has gone, so that a chip never changes its bettor; none while there is none.
    SceneObject* TakeSpareChip();
    float Random(float from, float to) const;

    QSizeF flyingChipSize;                                            // the template's, which a spare gets back
    std::vector<QPointer<SceneObject>> spareChips;                    // lifted, hidden, waiting for a bet
    std::map<const SceneObject*, std::vector<RemoteTag>> foldedBets;  // by holder, oldest first, until cleared
    std::vector<QPointer<SceneObject>> unfoldedChips;                 // laid again for a winner, until gone
    int roundsCleared = 0;
};
