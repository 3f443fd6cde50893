#pragma once

#include "base/Event.h"
#include "common/ApiConfig.h"
#include "dragon_tiger/DragonTigerModels.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"

#include <QString>

#include <memory>

class SocketClient;
class SocketOperation;
class SocketEvent;

// The table's realtime link to the game server, kept across scenes: one Socket.IO connection under the session
// token that joins the room after every connect and turns the server's events into typed events on the main
// thread. It never retries on its own; the table's reconnect loop does.
//
// Every failure reaches subscribers through OnConnectionError: a blank origin, a missing token, a connect that
// failed or ended without a connection, a client error, a failed room join, and an event whose payload could
// not be read or whose handler failed (the event's name, " parse error: " and the reader's message).
class DragonTigerSocketManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(QString, socketUrl, ApiConfig::SocketUrl())  // the server's origin; the build's own when unset
    SCENE_VALUE(QString, roomName, QStringLiteral("DRAGON_TIGER_ROOM"))
    SCENE_VALUE(bool, connectOnStart, true)
    SCENE_VALUE(bool, persistAcrossScenes, true)
    SCENE_VALUE(bool, enableLogs, true)

public:
    DragonTigerSocketManager();
    ~DragonTigerSocketManager() override;

    static DragonTigerSocketManager* Instance();

    bool IsConnected() const;
    bool IsConnecting() const { return isConnecting; }
    QString ConnectionStatus() const { return connectionStatus; }
    QString LastError() const { return lastError; }

    // Each starts its network steps and returns at once.
    void Connect();
    void Disconnect();
    void Reconnect();

    Event<> OnConnected;
    Event<const QString&> OnConnectionError;
    Event<> OnDisconnected;
    Event<const RoundCreatedPayload*> OnRoundCreated;
    Event<const GameStatePayload*> OnGameState;
    Event<const RoundLockedPayload*> OnRoundLocked;
    Event<const RoundSettledPayload*> OnRoundSettled;
    Event<const BetPlacedPayload*> OnBetPlaced;
    Event<const WalletUpdatedPayload*> OnWalletUpdated;
    Event<const DragonTigerVipPlayersPayload*> OnVipPlayersUpdated;
    Event<const DragonTigerBetPlacedPayload*> OnDragonTigerBetPlaced;
    Event<const DragonTigerBetResultPayload*> OnDragonTigerBetResult;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine ConnectSteps();
    Routine ReconnectSteps();
    Routine DisconnectSteps();
    Routine JoinRoom();
    Routine DropClient(QString warning);
    static std::shared_ptr<SocketOperation> DisconnectIfConnected(SocketClient* client);
    void RegisterEvents();
    template <class Record>
    void Register(const char* name, Event<const Record*>& raised, const char* rawLine = nullptr);
    void HandleConnected();
    void HandleDisconnected(const QString& reason);
    void RaiseConnectionError(const QString& error);
    void UpdateConnectionStatus(const QString& status, const QString& error);
    void Info(const QString& line) const;

    std::unique_ptr<SocketClient> socket;
    bool isConnecting = false;
    int attempt = 0;  // raised by every connect attempt and every disconnect; an older attempt stops
    bool isInstance = false;
    QString connectionStatus = QStringLiteral("Disconnected");
    QString lastError;
};
