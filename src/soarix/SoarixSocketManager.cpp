/*
 * Carries the socket through connect, room join, drop and reconnect, and turns the server's event
 * text into Events that carry JSON. Connect checks the state and the token and starts
 * ConnectAttempt, which builds a new client and waits for its result; the room is joined later,
 * from the client's own connected notice. A drop leads through HandleDisconnected to a timed wait
 * that calls Connect again. Three flags and a counter steer this: isConnecting bars a second
 * attempt, manualDisconnect bars reconnects, reconnecting lets a failed attempt be repeated, and
 * attempts tells the current client's news from an older one's.
 */
#include "soarix/SoarixSocketManager.h"

#include "base/Log.h"
#include "base/Text.h"
#include "common/ApiConfig.h"
#include "common/ProcessWide.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/socketio/SocketClient.h"
#include "soarix/SoarixRules.h"

namespace {
const QString Rule = QStringLiteral("========================================");
const char* const EventNames[] = {"SOARIX_ROUND_CREATED", "SOARIX_BETTING", "SOARIX_FLIGHT_STARTED",
                                  "SOARIX_MULTIPLIER",    "SOARIX_CRASH",   "SOARIX_SETTLED"};

QString JsonTypeName(const Json::Value& value) { return QString::fromLatin1(value.type_name()); }
}  // namespace

SoarixSocketManager::SoarixSocketManager(QObject* parent) : Component(parent) {}

// The routines end while the link is still whole: a connect attempt's end, run as its routine is taken apart,
// reads the link's own fields.
SoarixSocketManager::~SoarixSocketManager() { StopAllRoutines(); }

SoarixSocketManager* SoarixSocketManager::Instance() { return instance; }

QString SoarixSocketManager::DefaultSocketUrl() { return ApiConfig::SocketUrl(); }

bool SoarixSocketManager::IsConnected() const { return socket && socket->IsConnected(); }

void SoarixSocketManager::OnCreate() { isInstance = ClaimProcessWide(instance, this); }

void SoarixSocketManager::OnStart() {
    if (isInstance && connectOnStart)
        Connect();
}

// A copy that never held the shared pointer leaves here, or its removal would clear the pointer to
// the link in use.
void SoarixSocketManager::OnDestroy() {
    if (!isInstance)
        return;
    manualDisconnect = true;
    Disconnect();
    instance = nullptr;
}

// Quotes come off before the prefix is looked for, since a stored value may be quoted as a whole:
// "bearer abc" with its quotes first becomes bearer abc, then loses the 7 characters of the
// prefix, whatever their case, and leaves abc. The result can be empty, which Connect refuses.
QString SoarixSocketManager::CleanToken(const QString& stored) {
    QString token = stored.trimmed();
    while (token.startsWith(QLatin1Char('"')))
        token.remove(0, 1);
    while (token.endsWith(QLatin1Char('"')))
        token.chop(1);
    if (token.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive))
        token = token.mid(7).trimmed();
    return token;
}

void SoarixSocketManager::Connect() {
    if (isConnecting) {
        Log::Info(QStringLiteral("SOARIX SOCKET: Connection already in progress."));
        return;
    }
    if (IsConnected()) {
        Log::Info(QStringLiteral("SOARIX SOCKET: Already connected."));
        return;
    }
    // Set before the routine starts, so that a second call during the attempt is turned away
    // above. Clearing manualDisconnect lets drops be followed by a reconnect again after an
    // earlier Disconnect.
    isConnecting = true;
    manualDisconnect = false;
    Log::Info(Rule);
    Log::Info(QStringLiteral("SOARIX SOCKET CONNECTING"));
    const QString token = CleanToken(PreferenceStore::GetString(QStringLiteral("AUTH_TOKEN")));
    if (IsBlank(token)) {
        // No attempt has been started yet, so nothing else would lower the flag, and later calls
        // would be refused as already in progress.
        isConnecting = false;
        Log::Error(QStringLiteral("SOARIX SOCKET: AUTH_TOKEN not found."));
        OnSocketError.Raise(QStringLiteral("AUTH_TOKEN not found"));
        return;
    }
    // The counter goes up before the attempt runs, so that callbacks of a former client already
    // fail their comparison when that client is closed.
    connectRoutine.Start(this, ConnectAttempt(token, ++attempts));
}

// The token is taken by value because the coroutine outlives the call in Connect, and a reference
// to its local string would dangle after a wait.
Routine SoarixSocketManager::ConnectAttempt(QString token, int attempt) {
    // However the attempt ends, stopped included, it is no longer running; a newer attempt keeps its own flag.
    struct Ending {
        SoarixSocketManager* link;
        int attempt;
        ~Ending() {
            if (link->attempts == attempt)
                link->isConnecting = false;
        }
    } ending{this, attempt};

    if (socket) {
        if (socket->IsConnected()) {
            const std::shared_ptr<SocketOperation> leaving = socket->Disconnect();
            co_await WaitFor(*leaving);
            if (!leaving->Succeeded())
                Log::Warning(QStringLiteral("SOARIX OLD SOCKET DISCONNECT: ") + leaving->Error());
        }
        socket.reset();
    }

    socket = std::make_unique<SocketClient>();
    // The callbacks are in place before the client is told to connect, so that a notice sent
    // meanwhile finds them.
    RegisterSocketEvents(attempt);
    QString origin = socketUrl;
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    Log::Info(QStringLiteral("URL   : ") + socketUrl);
    Log::Info(QStringLiteral("ROOM  : ") + roomName);
    Log::Info(QStringLiteral("TOKEN : %1 chars").arg(token.size()));
    Log::Info(QStringLiteral("SOARIX SOCKET: ConnectAsync started."));
    SocketOptions options;
    options.origin = origin;
    options.auth = Json::Value{{"token", token.toStdString()}};
    // The shared pointer stays in the coroutine for the whole wait, so the operation can still be
    // read afterwards. If Disconnect stops the routine here, none of the lines below run and no
    // retry is scheduled.
    const std::shared_ptr<SocketOperation> connecting = socket->Connect(options);
    co_await WaitFor(*connecting);

    if (!connecting->Succeeded()) {
        Log::Error(Rule);
        Log::Error(QStringLiteral("SOARIX SOCKET CONNECT EXCEPTION"));
        Log::Error(connecting->Error());
        Log::Error(Rule);
        RaiseSocketError(connecting->Error().isEmpty() ? QStringLiteral("Unknown socket error.") : connecting->Error());
        RetryReconnect();
        co_return;
    }
    Log::Info(QStringLiteral("SOARIX SOCKET: ConnectAsync finished. Connected: ") +
              (IsConnected() ? QStringLiteral("True") : QStringLiteral("False")));
    if (!IsConnected()) {
        RaiseSocketError(QStringLiteral("The socket connect finished without a connection."));
        RetryReconnect();
    }
}

// A reconnect that fails is tried again after the same delay, so that a table outlives a server that is away
// for longer than one attempt; a first connect that fails is left to the player.
void SoarixSocketManager::RetryReconnect() {
    // ReconnectRoutine raises reconnecting; a connection or a Disconnect lowers it. While it stays
    // up, an attempt that fails at the socket leads to one more wait.
    if (reconnecting && !manualDisconnect)
        StartReconnect();
}

void SoarixSocketManager::RegisterSocketEvents(int attempt) {
    // Notifications come on the client's thread: they are handed to the main thread, behind the events.
    Engine* engine = Engine::Current();
    QPointer<SoarixSocketManager> self(this);
    // Posted work may run well after its cause, so the checks are made when it runs: the link must
    // exist, still hold a client and be on the same attempt. The drop notice of client 1, for
    // instance, is discarded if Disconnect has meanwhile raised the counter to 2.
    auto onMain = [engine, self, attempt](std::function<void(SoarixSocketManager&)> work) {
        engine->Post([self, attempt, work = std::move(work)] {
            if (self && self->attempts == attempt && self->socket)
                work(*self);
        });
    };
    socket->OnConnected([onMain] { onMain([](SoarixSocketManager& link) { link.HandleConnected(); }); });
    socket->OnDisconnected([onMain](const QString& reason) {
        onMain([reason](SoarixSocketManager& link) { link.HandleDisconnected(reason); });
    });
    socket->OnError([onMain](const QString& error) {
        onMain([error](SoarixSocketManager& link) { link.HandleSocketError(error); });
    });
    for (const char* name : EventNames) {
        socket->On(QLatin1String(name), [self, attempt](const SocketEvent& event) {
            if (self && self->attempts == attempt)
                self->HandleEvent(event.Name(), event.Text());
        });
    }
}

// A waiting reconnect is cancelled before listeners hear of the connection. They are told before
// JOIN_ROOM is sent, so OnConnected does not mean that the room has been joined.
void SoarixSocketManager::HandleConnected() {
    Log::Info(QStringLiteral("SOARIX SOCKET CONNECTED"));
    reconnecting = false;
    StopReconnect();
    OnConnected.Raise();
    StartRoutine(JoinSoarixRoom());
}

Routine SoarixSocketManager::JoinSoarixRoom() {
    // A listener of OnConnected may have closed the link in the meantime, and socket would then be
    // null.
    if (!IsConnected()) {
        Log::Warning(QStringLiteral("SOARIX SOCKET: Cannot JOIN_ROOM. Socket not connected."));
        co_return;
    }
    const QString room = roomName;
    const std::shared_ptr<SocketOperation> joining =
        socket->Emit(QStringLiteral("JOIN_ROOM"), Json::Value{{"room", room.toStdString()}});
    co_await WaitFor(*joining);
    if (joining->Succeeded()) {
        Log::Info(QStringLiteral("SOARIX SOCKET: JOIN_ROOM -> ") + room);
        co_return;
    }
    Log::Error(QStringLiteral("SOARIX SOCKET JOIN_ROOM ERROR: ") + joining->Error());
    OnSocketError.Raise(joining->Error());
}

void SoarixSocketManager::HandleDisconnected(const QString& reason) {
    Log::Warning(QStringLiteral("SOARIX SOCKET: DISCONNECTED"));
    Log::Warning(QStringLiteral("Reason: ") + reason);
    OnDisconnected.Raise();
    // Read after the listeners have been told, so that one which answers the drop with Disconnect
    // also prevents the reconnect.
    if (!manualDisconnect)
        StartReconnect();
}

void SoarixSocketManager::HandleSocketError(const QString& error) {
    Log::Error(Rule);
    Log::Error(QStringLiteral("SOARIX SOCKET OnError"));
    Log::Error(error);
    Log::Error(Rule);
    OnSocketError.Raise(error);
}

void SoarixSocketManager::RaiseSocketError(const QString& error) { OnSocketError.Raise(error); }

void SoarixSocketManager::StartReconnect() {
    // One wait at a time: a further drop during it neither restarts the delay nor adds a second
    // Connect.
    if (manualDisconnect || pendingReconnect.Running())
        return;
    pendingReconnect.Start(this, ReconnectRoutine());
}

void SoarixSocketManager::StopReconnect() {
    pendingReconnect.Stop();
    pendingReconnect.Clear();
}

Routine SoarixSocketManager::ReconnectRoutine() {
    const double delay = reconnectDelay;
    Log::Info(QStringLiteral("SOARIX SOCKET: Reconnecting in %1s...").arg(delay));
    co_await WaitSeconds(delay, TimeBase::Scaled);
    // The handle is released before Connect, because StartReconnect refuses while it is running
    // and a failed attempt needs it for the next wait. A connection may also have been made during
    // the delay, hence the test that follows.
    pendingReconnect.Clear();
    if (manualDisconnect || IsConnected())
        co_return;
    reconnecting = true;
    Connect();
}

// The flags, the wait and the attempt are dealt with first, so that nothing reconnects or goes on
// using the client while it is being closed. With no client it still cancels a pending wait and
// resets the flags.
void SoarixSocketManager::Disconnect() {
    manualDisconnect = true;
    reconnecting = false;
    StopReconnect();
    connectRoutine.Stop();
    if (socket) {
        if (socket->IsConnected()) {
            // The leave and the disconnect are queued in this order; the client sends both before it closes,
            // even once it has been disposed of.
            LeaveSoarixRoom();
            const std::shared_ptr<SocketOperation> closing = socket->Disconnect();
            // Nothing is waited for here, so a failure is logged only if it is already known when
            // the call returns.
            if (closing->Done() && !closing->Succeeded())
                Log::Warning(QStringLiteral("SOARIX SOCKET DISCONNECT ERROR: ") + closing->Error());
        }
        socket.reset();
    }
    ++attempts;  // news of the old client is dropped
    isConnecting = false;
}

void SoarixSocketManager::LeaveSoarixRoom() {
    if (!IsConnected())
        return;
    const Json::Value payload{{"room", roomName.toStdString()}};
    Log::Info(QStringLiteral("SOARIX SOCKET EMIT -> LEAVE_ROOM\n") + QString::fromStdString(payload.dump()));
    const std::shared_ptr<SocketOperation> leaving = socket->Emit(QStringLiteral("LEAVE_ROOM"), payload);
    if (leaving->Done() && !leaving->Succeeded())
        Log::Warning(QStringLiteral("SOARIX SOCKET DISCONNECT ERROR: ") + leaving->Error());
}

// Callers must have checked IsConnected, since socket is dereferenced here without a test.
void SoarixSocketManager::Send(const char* event) {
    const Json::Value payload{{"room", roomName.toStdString()}};
    Log::Info(QStringLiteral("SOARIX SOCKET EMIT -> %1\n").arg(QLatin1String(event)) +
              QString::fromStdString(payload.dump()));
    socket->Emit(QLatin1String(event), payload);
}

void SoarixSocketManager::RequestHistory() {
    if (!IsConnected())
        return Log::Warning(QStringLiteral("SOARIX SOCKET: RequestHistory skipped. Socket not connected."));
    Send("GET_HISTORY");
}

void SoarixSocketManager::RequestCurrentRound() {
    if (!IsConnected())
        return Log::Warning(QStringLiteral("SOARIX SOCKET: RequestCurrentRound skipped."));
    Send("GET_CURRENT_ROUND");
}

// Pairs names and events by position, so both lists must keep the same order: SOARIX_CRASH stands
// at index 4 and yields OnRoundCrashed. An unknown name gives null, and HandleEvent then drops the
// event before parsing it.
const Event<const Json::Value&>* SoarixSocketManager::EventFor(const QString& name) const {
    const Event<const Json::Value&>* events[] = {&OnRoundCreated, &OnSoarixBetting, &OnFlightStarted,
                                                 &OnMultiplier,   &OnRoundCrashed,  &OnSettled};
    for (std::size_t i = 0; i < std::size(EventNames); ++i) {
        if (name == QLatin1String(EventNames[i]))
            return events[i];
    }
    return nullptr;
}

void SoarixSocketManager::HandleEvent(const QString& name, const QString& rawArguments) {
    Log::Info(QStringLiteral("SOARIX SOCKET EVENT: ") + name + QStringLiteral("\nRAW: ") + rawArguments);
    const Event<const Json::Value&>* event = EventFor(name);
    if (!event)
        return;
    if (IsBlank(rawArguments))
        return Log::Warning(name + QStringLiteral(": Empty response."));
    const Json::Parsed parsed = Json::Parse(rawArguments);
    if (!parsed.Ok())
        return Log::Error(QStringLiteral("SOARIX SOCKET %1 parse error:\n%2").arg(name, parsed.error));
    // The arguments normally come as a list: [] and [null] stop here, each with its own warning.
    // Emptiness is tested first because an empty array has no front element to read. A value that
    // is not a list goes straight on to the extraction.
    if (parsed.value.is_array()) {
        if (parsed.value.empty())
            return Log::Warning(name + QStringLiteral(": Empty array received."));
        if (parsed.value.front().is_null())
            return Log::Warning(name + QStringLiteral(": Server returned null. Ignoring."));
    }
    const std::optional<Json::Value> payload = Soarix::ExtractJsonObject(parsed.value);
    if (!payload)
        return Log::Warning(QStringLiteral("%1: no JSON object in a payload of type %2: %3")
                                .arg(name, JsonTypeName(parsed.value), rawArguments));
    // A handler that cannot read the event (a round number in words) drops it, as an unreadable payload is.
    event->RaiseReporting(
        [&name](const QString& failure) {
            Log::Error(QStringLiteral("SOARIX SOCKET %1 parse error:\n%2").arg(name, failure));
        },
        *payload);
}
