/*
 * Keeps the table's handlers attached to the socket link and brings the connection back when it is
 * lost. Registration and reconnecting are separate routines, each behind its own handle, so asking
 * for either while it runs starts no second one. `registeredSocketManager` remembers which link
 * carries the handlers; it lets a repeated registration be skipped and tells a later detach where
 * to work. `connectedAt`, set on each connect, decides how soon the first retry comes.
 */
#include "dragon_tiger/TableLink.h"

#include "base/Log.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "dragon_tiger/DragonTigerSocketManager.h"
#include "engine/Engine.h"

#include <functional>

void TableLink::RegisterSocketEvents() {
    DragonTigerSocketManager* link = DragonTigerSocketManager::Instance();
    // The null test matters: with no link yet, both pointers are null and would compare equal, and
    // the wait for the link would never start.
    if ((link && registeredSocketManager == link) || socketRegistrationRoutine.Running())
        return;
    Start(socketRegistrationRoutine, WaitForSocketManagerAndRegister());
}

Routine TableLink::WaitForSocketManagerAndRegister() {
    const std::function<bool()> linkExists = [] { return DragonTigerSocketManager::Instance() != nullptr; };
    if (!linkExists())
        Log::Warning(QStringLiteral("GAME MANAGER -> SocketManager ready hone ka wait..."));
    co_await Until(linkExists);
    // Detaches from an earlier link before the new one is taken. On a first registration the
    // pointer is null and the call does nothing.
    WireSocketEvents(registeredSocketManager, false);
    registeredSocketManager = DragonTigerSocketManager::Instance();
    WireSocketEvents(registeredSocketManager, true);
    socketRegistrationRoutine.Clear();
    Log::Info(QStringLiteral("GAME MANAGER -> Socket events registered successfully"));
}

// The table's twelve handlers, attached to the link's events or detached from them, in one list.
void TableLink::WireSocketEvents(DragonTigerSocketManager* link, bool attach) {
    if (!link)
        return;
    // Attaching and detaching pass the same owner and handler pair, so an event added to the list
    // below is covered in both directions.
    const auto wire = [attach](auto& event, auto* owner, auto handler) {
        if (attach)
            event.Add(owner, handler);
        else
            event.Remove(owner, handler);
    };
    DragonTigerGameManager* t = table;
    wire(link->OnConnected, t, &DragonTigerGameManager::HandleSocketConnected);
    wire(link->OnConnectionError, t, &DragonTigerGameManager::HandleSocketError);
    wire(link->OnRoundCreated, t, &DragonTigerGameManager::HandleRoundCreated);
    wire(link->OnGameState, t, &DragonTigerGameManager::HandleGameState);
    wire(link->OnBetPlaced, &t->betting, &Betting::HandleBetPlaced);
    wire(link->OnWalletUpdated, &t->betting, &Betting::HandleWalletUpdated);
    wire(link->OnRoundLocked, t, &DragonTigerGameManager::HandleRoundLocked);
    wire(link->OnRoundSettled, t, &DragonTigerGameManager::HandleRoundSettled);
    wire(link->OnVipPlayersUpdated, &t->others, &OtherPlayers::HandleVipPlayersUpdated);
    wire(link->OnDragonTigerBetPlaced, &t->others, &OtherPlayers::HandleDragonTigerBetPlaced);
    wire(link->OnDragonTigerBetResult, &t->others, &OtherPlayers::HandleDragonTigerBetResult);
    wire(link->OnDisconnected, t, &DragonTigerGameManager::HandleSocketDisconnected);
}

void TableLink::ConnectGameSocket() {
    DragonTigerSocketManager* link = DragonTigerSocketManager::Instance();
    if (!link)
        return Log::Warning(QStringLiteral("DRAGON TIGER -> SocketManager Instance NULL"));
    if (link->IsConnected())
        return Log::Info(QStringLiteral("DRAGON TIGER -> SOCKET ALREADY CONNECTED"));
    if (link->IsConnecting())
        return Log::Info(QStringLiteral("DRAGON TIGER -> SOCKET ALREADY CONNECTING"));
    Log::Info(QStringLiteral("DRAGON TIGER -> CONNECT SOCKET"));
    link->Connect();
}

void TableLink::DisconnectGameSocket() {
    if (socketDisconnectRequested)
        return;
    socketDisconnectRequested = true;
    // The handlers go first, so that the table never hears of its own departure.
    socketRegistrationRoutine.Stop();
    // A registration still waiting was stopped just above; otherwise it could attach the handlers
    // again after this detach.
    WireSocketEvents(registeredSocketManager, false);
    registeredSocketManager = nullptr;
    // Asks the current instance rather than the registered one, so a link that appeared before
    // registration finished is told to disconnect too.
    if (DragonTigerSocketManager* link = DragonTigerSocketManager::Instance()) {
        link->Disconnect();
        Log::Info(QStringLiteral("DRAGON TIGER -> SOCKET DISCONNECT REQUEST"));
    }
}

void TableLink::NoteConnected() {
    reconnectRoutine.Stop();
    connectedAt = Engine::Current()->RealtimeSinceStartup();
}

void TableLink::StartReconnecting() {
    if (!reconnectRoutine.Running())
        Start(reconnectRoutine, ReconnectSocketLoop());
}

Routine TableLink::ReconnectSocketLoop() {
    const double lived = Engine::Current()->RealtimeSinceStartup() - connectedAt;
    // Connected at 100 s and lost at 102 s gives 2 s, so the first try waits; lost at 160 s, it
    // does not. The test for 0 covers a table that never connected: at 2 s the starting value of
    // -1 would give 3 s and pass for a short connection.
    const bool endedAsItOpened = connectedAt >= 0 && lived < ShortLived;
    if (endedAsItOpened)
        Log::Warning(QStringLiteral("DRAGON TIGER -> SOCKET ENDED %1 s AFTER ITS CONNECT; NEXT TRY IN 3 s").arg(lived));
    const double firstPause = endedAsItOpened ? 3 : 0;  // real seconds
    co_await PauseFor(firstPause, TimeBase::Unscaled);
    // Leaving and the link's state are looked at again after each pause, so a change during the
    // pause ends the loop before another try.
    while (!table->isLeavingGame) {
        DragonTigerSocketManager* link = DragonTigerSocketManager::Instance();
        if (link && link->IsConnected())
            break;
        // An attempt already under way is left to finish; the loop just waits another round.
        if (link && !link->IsConnecting()) {
            Log::Info(QStringLiteral("DRAGON TIGER -> TRYING SOCKET RECONNECT"));
            link->Reconnect();
        }
        const double pause = link ? 3 : 2;  // real seconds
        co_await WaitSeconds(pause, TimeBase::Unscaled);
    }
    reconnectRoutine.Clear();
}
