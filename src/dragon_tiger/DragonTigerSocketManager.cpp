/*
 * Keeps one client connection to the game server and passes its events on as typed records. A
 * connect reads the stored token, drops the previous client, makes a new one, registers the
 * handlers and only then connects; once connected, it joins the room and tells subscribers. The
 * network steps are coroutines that can be overtaken while they wait, so each remembers the value
 * of a shared attempt counter and stops when it has moved on. Notifications of a client that is no
 * longer the current one are dropped by comparing its address.
 */
#include "dragon_tiger/DragonTigerSocketManager.h"

#include "base/Log.h"
#include "base/Text.h"
#include "common/ApiConfig.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/socketio/SocketClient.h"

#include <exception>
#include <optional>

namespace {
// A guarded pointer: it turns null by itself when the component is deleted, so Instance never
// hands out a dangling one.
QPointer<DragonTigerSocketManager> instance;
}  // namespace

// Constructor and destructor are defined here because the header only declares SocketClient, and
// the unique_ptr member needs the full type to destroy it.
DragonTigerSocketManager::DragonTigerSocketManager() = default;
DragonTigerSocketManager::~DragonTigerSocketManager() = default;

DragonTigerSocketManager* DragonTigerSocketManager::Instance() { return instance; }

void DragonTigerSocketManager::OnCreate() {
    // A second manager, such as one in a scene loaded later, removes its own object. Its
    // isInstance stays false, so its OnStart and OnDestroy do nothing.
    if (instance && instance != this) {
        Engine::Current()->Destroy(Object());
        return;
    }
    instance = this;
    isInstance = true;
    if (persistAcrossScenes)
        Engine::Current()->KeepAcrossScenes(Object());
    UpdateConnectionStatus(QStringLiteral("Disconnected"), QString());
}

void DragonTigerSocketManager::OnStart() {
    if (isInstance && connectOnStart)
        Connect();
}

void DragonTigerSocketManager::OnDestroy() {
    // Without this test a duplicate on its way out would clear the pointer to the manager that is
    // in use.
    if (!isInstance)
        return;
    instance = nullptr;
    socket.reset();  // disposed at once, without a disconnect exchange
}

void DragonTigerSocketManager::Info(const QString& line) const {
    if (enableLogs)
        Log::Info(QStringLiteral("DragonTiger Socket: ") + line);
}

bool DragonTigerSocketManager::IsConnected() const { return socket && socket->IsConnected(); }

// Status and error are replaced together, so a status given without an error also wipes the
// previous one.
void DragonTigerSocketManager::UpdateConnectionStatus(const QString& status, const QString& error) {
    connectionStatus = status;
    lastError = error.isNull() ? QStringLiteral("") : error;
}

void DragonTigerSocketManager::RaiseConnectionError(const QString& error) {
    // The flag and the status are set before the event is raised: a subscriber that answers with
    // Connect or Reconnect would otherwise be turned away as already connecting.
    isConnecting = false;
    UpdateConnectionStatus(QStringLiteral("Connection Failed"), error);
    Log::Error(QStringLiteral("DragonTiger Socket: ") + error);
    OnConnectionError.Raise(error);
}

void DragonTigerSocketManager::Connect() {
    if (isConnecting)
        return Info(QStringLiteral("Socket connection already in progress."));
    // A live connection is kept and only its status refreshed. Reconnect, by contrast, replaces
    // the client even when it is connected.
    if (IsConnected()) {
        UpdateConnectionStatus(QStringLiteral("Connected"), QString());
        return Info(QStringLiteral("Socket already connected."));
    }
    StartRoutine(ConnectSteps());
}

void DragonTigerSocketManager::Reconnect() {
    if (isConnecting)
        return;
    Info(QStringLiteral("Manual reconnect requested."));
    StartRoutine(ReconnectSteps());
}

void DragonTigerSocketManager::Disconnect() {
    // Cleared here because the attempt that is cut off returns without touching the flag, and a
    // left-over true would block each later Connect.
    isConnecting = false;
    ++attempt;  // an attempt still under way gives up at its next step
    if (!socket)
        return UpdateConnectionStatus(QStringLiteral("Disconnected"), QString());
    StartRoutine(DisconnectSteps());
}

std::shared_ptr<SocketOperation> DragonTigerSocketManager::DisconnectIfConnected(SocketClient* client) {
    if (client && client->IsConnected())
        return client->Disconnect();
    // An operation that is already finished stands in when there is nothing to leave, so callers
    // wait on the result in the same way in both cases.
    auto nothing = std::make_shared<SocketOperation>();
    nothing->Finish();
    return nothing;
}

// Disposes of the previous client, after a disconnect when it is still connected. The link lets go of it first:
// what it reports while it leaves is no longer the link's news.
Routine DragonTigerSocketManager::DropClient(QString warning) {
    // The local owner keeps the client alive during the wait and destroys it when the routine
    // ends, even if the disconnect failed. With the member empty, the address check in
    // RegisterEvents rejects whatever the client still posts.
    const std::unique_ptr<SocketClient> old = std::move(socket);
    const std::shared_ptr<SocketOperation> leaving = DisconnectIfConnected(old.get());
    co_await WaitFor(*leaving);
    if (!leaving->Succeeded())
        Log::Warning(warning + leaving->Error());
}

// A reconnect lets go of the old client before it tries again, whatever comes of the try.
Routine DragonTigerSocketManager::ReconnectSteps() {
    // From 4 the counter goes to 5 here, and ConnectSteps takes it on to 6. A disconnect during
    // the wait would make it 6 first, and the comparison below then ends the reconnect.
    const int mine = ++attempt;
    isConnecting = true;  // no other attempt starts while the old client leaves
    const QString warning = QStringLiteral("Reconnect disconnect error: ");
    co_await DropClient(warning);
    if (mine != attempt)
        co_return;  // a disconnect came meanwhile
    co_await ConnectSteps();
}

Routine DragonTigerSocketManager::ConnectSteps() {
    const int mine = ++attempt;
    isConnecting = true;  // until this attempt ends, however it ends
    QString origin = socketUrl.trimmed();
    while (origin.endsWith(u'/'))
        origin.chop(1);
    // Both checks come before this routine drops the old client, and RaiseConnectionError clears
    // isConnecting, so an early return leaves the way open for another try.
    if (origin.isEmpty()) {
        RaiseConnectionError(QStringLiteral("Socket URL is empty."));
        co_return;
    }
    const QString token = CleanSocketToken(PreferenceStore::GetString(QStringLiteral("AUTH_TOKEN")));
    if (token.isEmpty()) {
        RaiseConnectionError(QStringLiteral("AUTH_TOKEN is missing or empty in the PreferenceStore."));
        co_return;
    }
    UpdateConnectionStatus(QStringLiteral("Connecting..."), QString());
    Info(QStringLiteral("Connecting socket: ") + origin);
    // The log gets the length of the token, not its text.
    Info(QStringLiteral("Token length: %1").arg(token.size()));
    const QString warning = QStringLiteral("Old socket disconnect warning: ");
    co_await DropClient(warning);
    if (mine != attempt)
        co_return;  // a disconnect came meanwhile

    // The member must hold the new client before RegisterEvents runs, as the handlers are tied to
    // its address. They must be in place before Connect, or an early notification would find no
    // one listening.
    socket = std::make_unique<SocketClient>();
    RegisterEvents();
    SocketOptions options;
    options.origin = origin;
    options.auth = nlohmann::ordered_json{{"token", token.toStdString()}};
    Info(QStringLiteral("Socket connect call started"));
    // This address is only compared after the wait, never followed, since the client may be gone
    // by then.
    const SocketClient* client = socket.get();
    const std::shared_ptr<SocketOperation> connecting = socket->Connect(options);
    co_await WaitFor(*connecting);
    if (mine != attempt || socket.get() != client)
        co_return;  // dropped meanwhile by a disconnect or another attempt
    Info(QStringLiteral("Socket connect call finished | Connected: %1").arg(IsConnected() ? "True" : "False"));
    // A connect that failed is reported by the client's error notification, which follows on the main thread.
    if (connecting->Succeeded() && !IsConnected())
        RaiseConnectionError(QStringLiteral("The socket connect call finished without a connection."));
    if (!connecting->Succeeded())
        Log::Error(QStringLiteral("Socket Connect Exception:\n") + connecting->Error());
    isConnecting = false;
}

Routine DragonTigerSocketManager::DisconnectSteps() {
    // The counter is read, not raised: Disconnect has already raised it, and that value marks this
    // routine as the latest.
    const int mine = attempt;
    const std::shared_ptr<SocketOperation> leaving = DisconnectIfConnected(socket.get());
    co_await WaitFor(*leaving);
    if (mine != attempt)
        co_return;  // a connect came meanwhile and holds a client of its own
    if (!leaving->Succeeded()) {
        // The client is kept: the next connect disposes of it.
        UpdateConnectionStatus(QStringLiteral("Disconnect Error"), leaving->Error());
        Log::Warning(QStringLiteral("Socket disconnect error: ") + leaving->Error());
        co_return;
    }
    // No other connect or disconnect has come in between, so the member still holds the client
    // that was asked to leave. A client that was not connected is simply destroyed here.
    socket.reset();
    UpdateConnectionStatus(QStringLiteral("Disconnected"), QString());
    Info(QStringLiteral("Socket disconnected manually."));
}

void DragonTigerSocketManager::RegisterEvents() {
    if (!socket)
        return RaiseConnectionError(QStringLiteral("Socket instance is null."));
    // The notifications come on the client's thread; their work is done on the main thread, in order. The engine
    // is taken here, on the main thread: the client's thread reads nothing of the main thread's own.
    QPointer<DragonTigerSocketManager> self = this;
    SocketClient* client = socket.get();
    Engine* engine = Engine::Current();
    const auto onMain = [self, client, engine](std::function<void(DragonTigerSocketManager&)> work) {
        engine->Post([self, client, work = std::move(work)] {
            // The test runs when the posted work does, not when it is posted, so news from a
            // client replaced while the work stood in the queue is dropped as well.
            if (self && self->socket.get() == client)
                work(*self);
        });
    };
    socket->OnConnected([onMain] { onMain([](DragonTigerSocketManager& link) { link.HandleConnected(); }); });
    socket->OnDisconnected([onMain](const QString& reason) {
        onMain([reason](DragonTigerSocketManager& link) { link.HandleDisconnected(reason); });
    });
    socket->OnError([onMain](const QString& error) {
        onMain([error](DragonTigerSocketManager& link) {
            Log::Error(QStringLiteral("DragonTiger Socket OnError:\n") + error);
            link.RaiseConnectionError(error);
        });
    });
    // An event sent by the server, separate from the client's own connected notification: it
    // refreshes the status but neither joins the room nor raises OnConnected.
    socket->On(QStringLiteral("CONNECTED"), [this](const SocketEvent& event) {
        UpdateConnectionStatus(QStringLiteral("Connected"), QString());
        Info(QStringLiteral("CONNECTED: ") + event.Text());
    });
    Register("ROUND_CREATED", OnRoundCreated);
    Register("GAME_STATE", OnGameState, "");
    Register("ROUND_LOCKED", OnRoundLocked);
    Register("ROUND_SETTLED", OnRoundSettled);
    Register("BET_PLACED", OnBetPlaced);
    Register("WALLET_UPDATED", OnWalletUpdated);
    Register("DRAGON_TIGER_VIP_PLAYERS", OnVipPlayersUpdated, "VIP PLAYERS RAW -> ");
    Register("DRAGON_TIGER_BET_PLACED", OnDragonTigerBetPlaced, "DRAGON_TIGER_BET_PLACED RAW -> ");
    Register("DRAGON_TIGER_BET_RESULT", OnDragonTigerBetResult, "DRAGON_TIGER_BET_RESULT RAW -> ");
}

// Record is deduced from the event passed in, so a payload is read as the very type its
// subscribers receive. The event is captured by reference and has to be a member that lives as
// long as the manager.
template <class Record>
void DragonTigerSocketManager::Register(const char* name, Event<const Record*>& raised, const char* rawLine) {
    const QString event = QString::fromLatin1(name);
    const QString raw = rawLine ? QString::fromLatin1(rawLine) : QString();
    // What counts is whether a prefix was given. That extra line is logged even when enableLogs is
    // off, unlike those written through Info.
    const bool logRaw = rawLine != nullptr;
    socket->On(event, [this, event, raw, logRaw, &raised](const SocketEvent& received) {
        if (logRaw)
            Log::Info(raw + received.Text());
        Info(event + QStringLiteral(" RAW: ") + received.Text());
        // An unreadable payload, or a subscriber that failed on it, reaches the table as a connection error.
        const auto failed = [this, &event](const QString& message) {
            // The connection status and isConnecting are left alone, since one event went wrong
            // and not the connection.
            lastError = event + QStringLiteral(" parse error: ") + message;
            Log::Error(event + QStringLiteral(" Payload Parse Exception:\n") + message);
            OnConnectionError.Raise(lastError);
        };
        std::optional<Record> record;
        try {
            const Json::Value& argument = received.Argument(0);  // throws when the server sent none
            // A JSON null is no failure: the record stays unset and subscribers are called with
            // nullptr, which they have to allow for.
            if (!argument.is_null())
                record = ReadDragonTiger<Record>(argument);
        } catch (const std::exception& failure) {
            return failed(QString::fromUtf8(failure.what()));
        }
        Info(event + QStringLiteral(" PARSED: ") + (record ? WriteDragonTiger(*record) : QStringLiteral("null")));
        // The pointer leads to a local record and is good only during the call; a subscriber that
        // needs the data later has to copy it.
        raised.RaiseReporting(failed, record ? &*record : nullptr);
    });
}

void DragonTigerSocketManager::HandleConnected() {
    isConnecting = false;
    // The status is up to date before OnConnected is raised, so subscribers that ask for it see
    // the new one.
    UpdateConnectionStatus(QStringLiteral("Connected"), QString());
    Info(QStringLiteral("Socket connected"));
    StartRoutine(JoinRoom());  // not awaited: the table hears of the connection at once
    OnConnected.Raise();
}

void DragonTigerSocketManager::HandleDisconnected(const QString& reason) {
    // The client itself stays in the member; the next connect or reconnect disposes of it. The
    // reason is kept as the last error.
    isConnecting = false;
    UpdateConnectionStatus(QStringLiteral("Disconnected"), reason);
    Info(QStringLiteral("Socket disconnected: ") + reason);
    OnDisconnected.Raise();
}

Routine DragonTigerSocketManager::JoinRoom() {
    // Neither skip counts as an error: it is logged, and no event is raised.
    if (!IsConnected()) {
        Info(QStringLiteral("JOIN_ROOM skipped: Socket connected nahi hai."));
        co_return;
    }
    if (IsBlank(roomName)) {
        Info(QStringLiteral("JOIN_ROOM skipped: Room name empty hai."));
        co_return;
    }
    // A copy, because the property may change during the wait and the log should name the room
    // that was asked for.
    const QString room = roomName;
    const std::shared_ptr<SocketOperation> joining =
        socket->Emit(QStringLiteral("JOIN_ROOM"), nlohmann::ordered_json{{"room", room.toStdString()}});
    co_await WaitFor(*joining);
    if (joining->Succeeded()) {
        Info(QStringLiteral("JOIN_ROOM -> ") + room);
        co_return;
    }
    // A failed join leaves the connection and its status as they are; only the last error and the
    // event tell of it.
    lastError = QStringLiteral("JOIN_ROOM error: ") + joining->Error();
    Log::Error(QStringLiteral("DragonTiger Socket: ") + lastError);
    OnConnectionError.Raise(lastError);
}
