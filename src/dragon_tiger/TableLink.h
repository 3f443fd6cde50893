#pragma once

#include "dragon_tiger/TablePart.h"

#include <QPointer>

class DragonTigerSocketManager;

// The table's hold on the process-wide socket link: it waits for the link to exist and subscribes the table's
// handlers to it once, connects before the first frame, keeps trying again after the connection is lost, and
// lets go of the link for good when the table leaves.
class TableLink : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // Subscribes to the link now, or in the first frame in which it exists.
    void RegisterSocketEvents();
    // Asks the link to connect, unless it is connected or connecting.
    void ConnectGameSocket();
    // Unsubscribes and asks the link to disconnect; once a table, before it leaves.
    void DisconnectGameSocket();
    // Tries again at once, then every 3 s (every 2 s while there is no link) until connected or leaving.
    void StartReconnecting();
    void StopReconnecting() { reconnectRoutine.Stop(); }

private:
    Routine WaitForSocketManagerAndRegister();
    Routine ReconnectSocketLoop();
    void WireSocketEvents(DragonTigerSocketManager* link, bool attach);

    QPointer<DragonTigerSocketManager> registeredSocketManager;
    RoutineHandle socketRegistrationRoutine;
    RoutineHandle reconnectRoutine;
    bool socketDisconnectRequested = false;
};
