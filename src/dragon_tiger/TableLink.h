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
    // The link is connected: no more tries, and the connection's age is counted from now.
    void NoteConnected();
    // Tries again every 3 s (every 2 s while there is no link) until connected or leaving. The first try is at
    // once after a connection that lived, and only after the pause when the connection ended within
    // `ShortLived` of its connect: a server that drops every link as it opens is asked again at that pace, not
    // as fast as the network answers.
    void StartReconnecting();

    static constexpr double ShortLived = 5;  // real seconds

private:
    Routine WaitForSocketManagerAndRegister();
    Routine ReconnectSocketLoop();
    void WireSocketEvents(DragonTigerSocketManager* link, bool attach);

    QPointer<DragonTigerSocketManager> registeredSocketManager;
    RoutineHandle socketRegistrationRoutine;
    RoutineHandle reconnectRoutine;
    bool socketDisconnectRequested = false;
    double connectedAt = -1;  // real time of the last connect; below 0 before the first
};
