#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneProperty.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>

class SoarixAPIService;

// The auto-bet heartbeat: while a series of AUTO bets is active, the server hears from the player every few
// seconds, from round to round, until the player goes back to MANUAL or leaves.
class SoarixHeartbeat : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_VALUE(double, autoBetHeartbeatInterval, 5)  // s of real time between two heartbeats

public:
    using ServiceLookup = std::function<SoarixAPIService*()>;

    bool autoBetHeartbeatEnabled = false;  // an AUTO bet is active and the heartbeat should run
    bool autoBetHeartbeatRequestRunning = false;
    RoutineHandle heartbeatRoutine;

    // Starts the beat on `owner` while AUTO is on and a series is active; the first heartbeat goes at once.
    // `autoMode` is the table's mode, read on every beat.
    void Start(Component& owner, const bool* autoMode, ServiceLookup service);
    // Stops the beat; whether a series is active is the caller's to say.
    void Stop();

private:
    Routine Beat(const bool* autoMode, ServiceLookup service);
    void Send(SoarixAPIService* service);
};
