#pragma once

#include "engine/Routine.h"
#include "engine/SceneProperty.h"
#include "ui/Label.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QVector2D>

class Component;

// Small confirmations of the player's actions: the amount pulses at a chip, the bet button shakes at a refusal
// and pulses at a placed bet, and a cash-out slides the win popup in, holds it and slides it out. Every
// animation starts from, and ends at, its object's resting pose.
class SoarixFeedback : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(SceneObject, winPopupPanel)
    SCENE_REF(Label, cashoutText)
    SCENE_REF(Label, winAmountText)
    SCENE_VALUE(double, winPopupEnterDuration, 0.45)  // s, unscaled
    SCENE_VALUE(double, winPopupStayDuration, 3)      // s of real time
    SCENE_VALUE(double, winPopupExitDuration, 0.45)   // s, unscaled

public:
    RoutineHandle winPopupRoutine;
    RoutineHandle betButtonRoutine;
    RoutineHandle chipPulseRoutine;
    QVector2D betButtonOriginalScale{1, 1};
    QVector2D amountOriginalScale{1, 1};
    QPointF winPopupHome;  // where the popup rests while shown
    bool winPopupHomeKnown = false;

    void CaptureRestingPoses(SceneObject* betButton, SceneObject* amountText);

    void PlayChipSelect(Component& owner, SceneObject* amountText);
    void PlayInvalidBet(Component& owner, SceneObject* betButton);
    void PlayBetPlaced(Component& owner, SceneObject* betButton);
    void ShowWinPopup(Component& owner, double winAmount, double multiplier);
    void HideWinPopup();

    static Routine ScaleTransform(QPointer<SceneObject> target, QVector2D from, QVector2D to, double duration);
    static Routine MoveWinPopup(QPointer<SceneObject> target, QPointF from, QPointF to, double duration);

private:
    Routine Pulse(QPointer<SceneObject> target, QVector2D rest, std::vector<std::pair<float, double>> steps);
    Routine WinPopup();
};
