#pragma once

#include "dragon_tiger/DragonTigerModels.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/Picture.h"

#include <QList>
#include <QUrl>

#include <optional>
#include <vector>

// The two cards: the deck of 52 face pictures found by the server's card names, the face-down deal with its
// fire, the flip and the winner's enlargement. A version stamp ends every card animation of an old deal.
class Cards : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Picture, dragonCard)
    SCENE_REF(Picture, tigerCard)
    SCENE_REF(SceneObject, dragonFireParticle)
    SCENE_REF(SceneObject, tigerFireParticle)
    SCENE_VALUE(QUrl, cardBackSprite, {})
    SCENE_VALUE(QList<QUrl>, cardSprites, {})  // each named by its card: ".../card_DJ.png" is DJ
    SCENE_VALUE(bool, aceIsHighest, true)
    SCENE_VALUE(float, cardRevealDuration, 0.25f)
    SCENE_VALUE(float, winnerCardScale, 1.25f)
    SCENE_VALUE(float, winnerCardScaleDuration, 0.3f)

public:
    struct CardData {
        QString cardName;
        int rank = 0;
        QUrl sprite;
    };

    std::vector<CardData> deck;
    int cardVisualVersion = 0;
    RoutineHandle lockedCardAnimationRoutine;

    void CacheCardPositions();
    void BuildDeckFromAssignedSprites();
    const CardData* FindCardByName(const QString& code) const;
    // Both cards of a settled round, or none when either is missing or both name the same card.
    std::optional<std::pair<CardData, CardData>> TryGetServerCards(const RoundSettledPayload& round);
    void ResetCards();
    void StartLockedCardAnimation();
    void ResetWinnerCardScale();
    // Both cards show a face, or there are no cards to wait for.
    bool FaceUp() const;

    Routine RevealCard(QPointer<Picture> card, QUrl face, QPointer<SceneObject> fire);
    Routine AnimateWinningCard(BetSide winner);

private:
    Routine DealLockedCards();
    Routine ScaleCardTo(QPointer<SceneObject> card, float target);
    void SetCardBack(Picture* card);
    void PutHome(Picture* card, QPointF home);
    static void SetFireActive(SceneObject* fire, bool on);

    QPointF dragonCardPosition;
    QPointF tigerCardPosition;
};
