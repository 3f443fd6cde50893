#pragma once

#include "engine/Routine.h"
#include "engine/SceneProperty.h"
#include "soarix/SoarixPart.h"

#include <QtQml/qqmlregistration.h>

class SoarixAPIService;

// The auto-bet heartbeat: while a series of AUTO bets is active, the server hears from the player every few
// seconds, from round to round, until the player goes back to MANUAL or leaves.
class SoarixHeartbeat : public SoarixPart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_VALUE(double, autoBetHeartbeatInterval, 5)  // s of real time between two heartbeats

public:
    bool autoBetHeartbeatEnabled = false;  // an AUTO bet is active and the heartbeat should run
    bool autoBetHeartbeatRequestRunning = false;
    RoutineHandle heartbeatRoutine;

    // Starts the beat while AUTO is on and a series is active; the first heartbeat goes at once.
    void StartAutoBetHeartbeat();
    // Stops the beat; whether a series is active is the caller's to say.
    void StopAutoBetHeartbeat();
    // A series begins (an AUTO bet was taken) or ends (MANUAL, leaving), and the beat with it.
    void BeginSeries();
    void EndSeries();

private:
    Routine Beat();
    void Send(SoarixAPIService* service);
};
