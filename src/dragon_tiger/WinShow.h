#pragma once

#include "dragon_tiger/DragonTigerRules.h"
#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <QColor>
#include <QList>
#include <QQmlComponent>
#include <QUrl>

#include <memory>

// Who won and what the player won: the win frames over the winning side, the win or lose sound, the player's
// winning chips flying home to the balance and the payout text after them. It never changes the balance: the
// server's wallet does.
class WinShow : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Picture, dragonWinAnimation)
    SCENE_REF(Picture, tigerWinAnimation)
    SCENE_REF(SceneObject, winAmountFlyLayer)
    SCENE_REF(QQmlComponent, winAmountTemplate)  // a label in the balance's style
    SCENE_VALUE(QList<QUrl>, dragonWinFrames, {})
    SCENE_VALUE(QList<QUrl>, tigerWinFrames, {})
    SCENE_VALUE(float, winnerAnimationDuration, 1.2f)  // one pass through the frames, seconds
    SCENE_VALUE(bool, loopWinnerAnimation, false)
    SCENE_VALUE(float, winningChipReturnDuration, 0.6f)
    SCENE_VALUE(float, winningChipReturnScale, 0.35f)
    SCENE_VALUE(float, winAmountFlyDuration, 0.8f)
    SCENE_VALUE(float, winAmountFlyArcHeight, 120)
    SCENE_VALUE(float, winAmountStartScale, 1.25f)
    SCENE_VALUE(QColor, winAmountColor, QColor::fromRgbF(1, 0.82f, 0.16f, 1))

public:
    RoutineHandle winnerFrameRoutine;
    RoutineHandle winningChipReturnRoutine;

    void ShowServerWinner(BetSide winner);
    void ShowWinnerFrameAnimation(BetSide winner);
    void HideWinnerFrames();

private:
    Routine PlayWinnerFrames(QPointer<Picture> image, QList<QUrl> frames);
    Routine ReturnWinningChipsToBalance(QPointer<SceneObject> holder, qint64 payout);
    Routine AnimateWinningChipToBalance(QPointer<SceneObject> chip, std::shared_ptr<int> flying);
    Routine FlyWinAmountToBalance(qint64 amount, QPointer<SceneObject> holder);
    static void Prepare(Picture* image);
};
