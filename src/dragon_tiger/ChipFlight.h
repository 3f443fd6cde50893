#pragma once

#include "dragon_tiger/DragonTigerRules.h"
#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"

#include <QPointF>
#include <QQmlComponent>
#include <QUrl>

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
    // Other players' chips lying in one holder at the most: past it, the oldest lifts off as the next one, so a
    // busy table costs the same at its thousandth bet as at its first.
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

private:
    void PlaceChipInsideBetArea(SceneObject* chip, SceneObject* holder, QPointF point);
    // Another player's chip reuses a spare or the oldest of a full holder; others come from the template.
    SceneObject* TakeChip(SceneObject* holder, bool remote);
    // Lifts the oldest of other players' chips off a holder past its limit, and keeps them as spares.
    void TrimHolder(SceneObject* holder);
    float Random(float from, float to) const;

    QSizeF flyingChipSize;                          // the template's, which a reused chip gets back
    std::vector<QPointer<SceneObject>> spareChips;  // lifted off a full holder, hidden, waiting for a bet
};
