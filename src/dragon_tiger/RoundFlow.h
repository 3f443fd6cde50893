#pragma once

#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/Label.h"

#include <QString>

// Where the table stands in the server's round, and the countdowns of the timer: betting, locked and result.
class RoundFlow : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Label, timerText)
    SCENE_REF(SceneObject, timerPanel)
    SCENE_VALUE(int, bettingTime, 60)                 // seconds when a round gives none, and the cap of a count
    SCENE_VALUE(float, lockedAndResultTotalTime, 7)   // seconds from the lock to the end of the result count
    SCENE_VALUE(float, delayBetweenCardReveal, 0.6f)  // real seconds between the Dragon and the Tiger flip

public:
    QString currentRoundId;
    QString currentRoundNumber;
    bool waitingForPlayableRoundState = true;  // no betting or locked state seen since start, connect or a loss
    bool socketRoundInProgress = false;
    bool bettingOpen = false;
    bool betRequestRunning = false;
    double roundLockedAtRealtime = -1;  // real seconds since start; -1: not locked
    bool lockedCardsDealt = false;
    QString lastSettledRoundId;

    RoutineHandle socketTimerRoutine;  // the betting or the locked countdown
    RoutineHandle roundStartIntroRoutine;
    RoutineHandle serverResultRoutine;

    // Whether an event belongs to the followed round; logs the ones that do not.
    bool IsCurrentRound(const QString& eventId, const QString& eventNumber) const;
    // Whether a round told as betting or locked is the one the table plays now, with the stakes it shows. Two
    // ids decide alone, a number only where an id is missing; a round whose result has been shown never bets
    // or locks again, so an id told so once more (a restarted server counting afresh) is a new round.
    bool IsRoundInPlay(const QString& roundId, const QString& roundNumber) const;
    int ResultSecondsLeft() const;

    void SetTimerPanelVisible(bool visible);
    void SetTimer(const QString& text, bool red);

    Routine ServerBettingTimer(int seconds);
    Routine RunLockedTimer(int seconds);
    Routine ServerResultCountdown(int seconds);
};
