#pragma once

#include "dragon_tiger/DragonTigerModels.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "platform/Texture.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <QList>
#include <QPointF>
#include <QUrl>

// One of the six VIP seats around the table: the seated player's id, avatar and frame by VIP level. The top seat
// of each side also shows the player's balance, kept in step with the bets and wins that the table hears of. A
// seat leans toward the table when its player bets.
class VipPlayerSeatUI : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(Picture, avatarImage)
    SCENE_REF(Label, userIdText)
    SCENE_REF(SceneObject, balancePanel)
    SCENE_REF(Label, balanceText)
    SCENE_REF(SceneObject, specialBadgeImage)
    SCENE_REF(SceneObject, betMovementTarget)  // what leans; the seat itself when unset
    SCENE_REF(SceneObject, chipSource)         // where chips and results start and end; the avatar when unset
    SCENE_VALUE(QUrl, defaultAvatar, {})
    SCENE_VALUE(QList<QUrl>, vipLevelFrames, {})  // by VIP level number
    SCENE_VALUE(QUrl, defaultVipFrame, {})
    SCENE_VALUE(float, betMoveDistance, 28)
    SCENE_VALUE(float, betMoveInDuration, 0.12f)
    SCENE_VALUE(float, betMoveHoldDuration, 0.25f)  // real seconds at the leaned position
    SCENE_VALUE(float, betMoveBackDuration, 0.18f)

public:
    QString CurrentUserId() const { return currentUserId; }
    double CurrentBalance() const { return currentBalance; }
    bool IsTopSeat() const { return isTopSeat; }
    bool Leaning() const { return leanRoutine.Running(); }

    // Seats the player, or empties the seat for none.
    void SetPlayer(const DragonTigerVipPlayer* player, bool topSeat);
    void Clear();
    void DeductBetAmount(double bet);
    void AddWinAmount(double win);
    // Toward the table: to the right for a seat on the left, to the left for one on the right.
    void PlayBetMovement(bool leftSeat);
    SceneObject* ResultTarget() const;

    // The VIP level of a level text: all its digits in order ("VIP12" is 12); 0 without digits or when too large.
    static int LevelNumber(const QString& level);

private:
    void ApplyVipFrame(const QString& level);
    void ShowBalance();     // a top seat's panel and text, when it is filled
    void RefreshBalance();  // the text, and the panel when the seat has one
    void ResetAvatar();
    void StopLean();
    SceneObject* LeanTarget() const;
    Routine Lean(QPointer<SceneObject> target, QPointF forward);
    Routine LoadAvatar(QString address, QString expectedUserId);

    QString currentUserId;
    double currentBalance = 0;
    bool isTopSeat = false;
    QPointF betOriginalPosition;
    bool betPositionInitialized = false;
    RoutineHandle leanRoutine;
    RoutineHandle avatarRoutine;
    Texture avatarPicture;  // keeps a downloaded avatar's address valid while it is shown
};
