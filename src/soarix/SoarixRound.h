#pragma once

#include "base/Json.h"
#include "engine/Routine.h"
#include "engine/SceneProperty.h"
#include "soarix/SoarixGraphGraphic.h"
#include "soarix/SoarixPart.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <deque>

// The shown round, as the server's events make it: its id, its phase, the betting countdown and the flight
// clock, and the labels in the middle of the chart that tell the phase. Its handlers take the six round events
// and lead the other parts through each phase.
class SoarixRound : public SoarixPart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(SceneObject, waitingSection)
    SCENE_REF(Label, waitingMultiplierText)
    SCENE_REF(Label, startsInText)
    SCENE_REF(Label, countdownText)
    SCENE_REF(Picture, countdownProgressFill)
    SCENE_REF(Label, flyingMultiplierText)
    SCENE_REF(Label, resultText)
    SCENE_REF(SoarixGraphGraphic, graphGraphic)
    SCENE_VALUE(double, totalBettingDuration, 10)  // s: the countdown bar is full when this much or more remains

public:
    enum class State { Waiting = 0, Betting = 1, Flying = 2, Crashed = 3 };
    Q_ENUM(State)
    static inline const QString StartsInText = QStringLiteral("Starts in");

    State currentState = State::Waiting;
    QString currentSocketRoundId;
    int currentSocketRoundNumber = 0;
    bool roundLocked = false;          // betting is closed for this round
    bool roundCrashed = false;         // the round is over: no flight start, no multiplier
    bool isPlanePreparing = false;     // the countdown is over and the flight has not started
    bool socketFlightStarted = false;  // the flight display and its clock run
    bool resultShown = false;          // this round's crash is on the chart

    RoutineHandle countdownRoutine;
    double bettingCountdownTotalTime = 0;    // s
    double bettingCountdownEndRealtime = 0;  // s of real time since start
    double socketFlightElapsedTime = 0;      // s since take-off
    double socketFlightStartRealtime = 0;    // s of real time since start
    double lastSocketMultiplier = 1;

    // Rounds the table has left or seen end on this connection, newest last, and the number of the last round
    // adopted that had one.
    std::deque<QString> finishedRoundIds;
    int latestRoundNumber = 0;
    static constexpr std::size_t FinishedRoundMemory = 64;
    bool awaitingJoin = false;  // a new connection: its first round event tells where the server stands

    bool IsCurrent(const QString& roundId) const { return currentSocketRoundId == roundId; }
    // The round on the screen has neither crashed nor been settled.
    bool IsLive() const { return !currentSocketRoundId.isEmpty() && !roundCrashed; }
    bool IsInTheAir() const { return currentState == State::Flying && !roundCrashed; }
    // A round that has ended, or that the table has left for a later one, is over for good: an event of it
    // that comes late never changes the round on the screen. While the round on the screen is live, a lower
    // number is an older round too; once it has ended, the count may have started again. A number of 0 is no
    // number.
    bool IsFinished(const QString& roundId, int roundNumber) const;
    bool IsLate(const QString& roundId, int roundNumber) const {
        return !IsCurrent(roundId) && IsFinished(roundId, roundNumber);
    }
    // Both ids are known and differ: the event belongs to another round.
    bool IsOtherRound(const QString& roundId) const {
        return !currentSocketRoundId.isEmpty() && !roundId.isEmpty() && currentSocketRoundId != roundId;
    }
    // The round has taken off or ended: it never goes back to betting.
    bool IsPastBetting(const QString& roundId) const {
        return IsCurrent(roundId) && (socketFlightStarted || roundCrashed || currentState == State::Flying);
    }
    // The round on the screen becomes `roundId`; the one it replaces is over, and the new one has neither
    // flown nor ended.
    void Adopt(const QString& roundId, int roundNumber);
    // The current round is over.
    void RecordFinished();
    // A new connection: a server that has restarted may count and name its rounds afresh.
    void HandleConnected();
    // A new round begins: no flight, no crash, the clock at zero.
    void ClearFlight();

    // The six server events.
    void HandleRoundCreated(const Json::Value& payload);
    void HandleSoarixBetting(const Json::Value& payload);
    void HandleFlightStarted(const Json::Value& payload);
    void HandleMultiplierUpdated(const Json::Value& payload);
    void HandleRoundCrashed(const Json::Value& payload);
    void HandleSoarixSettled(const Json::Value& payload);

    // The chart as it stands before any round.
    void ResetFlightUI();
    // The table is left: no countdown, no flight, no betting.
    void Leave();

    // The middle of the chart.
    void ShowWaiting(const QString& startsIn);
    void ShowFlying(double multiplier);
    void ShowResult(double multiplier);
    void ShowCountdown(const QString& text, double fill);
    void ShowWaitingDisplay(const QString& startsIn);

private:
    void OpenBettingRound(const QString& roundId, int roundNumber);
    Routine SocketBettingCountdown();
    void StartPlanePreparingState();
    void StartSocketFlight();
    void UpdateDynamicAxis(double multiplier, double seconds);
    void FinishSocketRound(double crashMultiplier);
    void ResetRoundVisualsForTimer();
};
