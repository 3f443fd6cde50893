#pragma once

#include "base/Event.h"
#include "base/Json.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/SceneProperty.h"

#include <QPointer>
#include <QString>

#include <memory>

class SocketClient;

// The crash game's realtime link: one Socket.IO connection under the session token, which joins SOARIX_ROOM
// after every connect and hands the six round events to the table as JSON objects. It leaves the room
// before a disconnect that the player's side asks for, and after a dropped connection it tries once more,
// a few seconds later. One link serves the process and is kept across scenes; a copy that a later scene
// brings removes itself.
class SoarixSocketManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(QString, socketUrl, DefaultSocketUrl())
    SCENE_VALUE(QString, roomName, QStringLiteral("SOARIX_ROOM"))
    SCENE_VALUE(bool, connectOnStart, true)
    SCENE_VALUE(float, reconnectDelay, 3)  // s, scaled

public:
    explicit SoarixSocketManager(QObject* parent = nullptr);
    ~SoarixSocketManager() override;

    static SoarixSocketManager* Instance();
    static QString DefaultSocketUrl();

    bool IsConnected() const;
    bool IsConnecting() const { return isConnecting; }
    bool ReconnectPending() const { return pendingReconnect.Running(); }
    QString RoomName() const { return roomName; }

    void Connect();
    void Disconnect();
    void RequestHistory();
    void RequestCurrentRound();

    // A server event as the client delivers it: its name and its argument list as JSON text.
    void HandleEvent(const QString& name, const QString& rawArguments);

    Event<> OnConnected;
    Event<> OnDisconnected;
    Event<const QString&> OnSocketError;
    Event<const Json::Value&> OnRoundCreated;
    Event<const Json::Value&> OnSoarixBetting;
    Event<const Json::Value&> OnFlightStarted;
    Event<const Json::Value&> OnMultiplier;
    Event<const Json::Value&> OnRoundCrashed;
    Event<const Json::Value&> OnSettled;

    // The session token as the server takes it: without blanks, quotes or a "Bearer " prefix.
    static QString CleanToken(const QString& stored);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine ConnectAttempt(QString token, int attempt);
    void RegisterSocketEvents(int attempt);
    void HandleConnected();
    void HandleDisconnected(const QString& reason);
    void HandleSocketError(const QString& error);
    void RaiseSocketError(const QString& error);
    Routine JoinSoarixRoom();
    void LeaveSoarixRoom();
    void Send(const char* event);
    void StartReconnect();
    void RetryReconnect();
    void StopReconnect();
    Routine ReconnectRoutine();
    const Event<const Json::Value&>* EventFor(const QString& name) const;

    std::unique_ptr<SocketClient> socket;
    bool isConnecting = false;
    bool manualDisconnect = false;
    bool reconnecting = false;  // the attempt under way follows a drop
    int attempts = 0;           // numbers each attempt, so that news of an older client is dropped
    RoutineHandle connectRoutine;
    RoutineHandle pendingReconnect;
    bool isInstance = false;

    static inline QPointer<SoarixSocketManager> instance;
};
