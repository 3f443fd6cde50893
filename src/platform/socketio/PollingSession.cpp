/*
 * Runs one Socket.IO connection over HTTP long polling, as a state machine that goes from Closed
 * through Opening and Joining to Open, and through Leaving or directly back to Closed. Incoming
 * data takes the path Get, Collect, OnHandshake or OnPoll, then HandlePacket; events gather in a
 * batch that DeliverEvents posts to the engine, where Dispatch calls the handlers. Outgoing
 * packets queue in Send and leave through Flush, one POST at a time beside the one open GET. The
 * SocketHandOver is shared with the client's side, and its mutex guards handing anything over
 * against Dispose. Every ending passes through Close, which finishes the steps still waiting.
 */
#include "platform/socketio/PollingSession.h"

#include "base/Json.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/Http.h"
#include "platform/SendOnceBody.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadPool>
#include <QUrlQuery>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

using namespace SocketProtocol;

namespace {

constexpr int RetireGrace = 2000;  // ms that a disposed client's disconnect may still take to leave

// The cut is made in bytes, before decoding, so that a huge answer is never converted whole for a
// log line.
QString Preview(QByteArrayView bytes) {
    constexpr qsizetype Most = 120;
    return QString::fromUtf8(bytes.first(std::min(bytes.size(), Most))) + (bytes.size() > Most ? "..." : "");
}

// Why an answer is no good: the request failed, or the status is not 200. Empty when it is fine.
QString Failure(QNetworkReply* reply, const QByteArray& body) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The status is looked at before the reply's error because Qt reports a 4xx or 5xx as an error
    // too, and the server's own words in the body say more than Qt's text.
    if (status != 0 && status != 200) {
        const QString said = body.isEmpty() ? QString() : QStringLiteral(": ") + Preview(body);
        return QStringLiteral("HTTP %1").arg(status) + said;
    }
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    return status == 200 ? QString() : QStringLiteral("no HTTP answer");
}

// What the network layer holds of an answer before it waits for us to take it.
constexpr qint64 ReadBufferBytes = 256 * 1024;

// Timers take an int: a negative count becomes 0, and 3000000000 becomes 2147483647 instead of
// wrapping round.
int Milliseconds(qint64 count) { return int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max())); }

// For example, 2500 gives "2.5 s" and 20000 gives "20 s".
QString Seconds(qint64 milliseconds) { return QString::number(double(milliseconds) / 1000.0) + QStringLiteral(" s"); }

}  // namespace

// Raise and DeliverEvents check `disposed` under this same mutex, so once this returns they hand
// nothing more over. A batch that was posted earlier is stopped by Dispatch's own check.
void SocketHandOver::Dispose() {
    const std::lock_guard lock(mutex);
    disposed = true;
    handlers.clear();
    connected = nullptr;
    disconnected = nullptr;
    error = nullptr;
}

void SocketHandOver::Dispatch(const std::vector<SocketEvent>& batch) const {
    for (const SocketEvent& event : batch) {
        if (disposed)
            return;  // a handler disposed of the client
        const auto found = handlers.constFind(event.Name());
        if (found == handlers.constEnd())
            continue;
        const auto handler = *found;  // it may replace itself
        // Each handler is guarded by itself, so that one that throws does not cost the rest of the
        // batch.
        try {
            handler(event);
        } catch (const std::exception& failure) {
            Log::Error(
                QStringLiteral("Socket event %1 failed: %2").arg(event.Name(), QString::fromUtf8(failure.what())));
        } catch (...) {
            Log::Error(QStringLiteral("Socket event %1 failed").arg(event.Name()));
        }
    }
}

PollingSession::PollingSession(std::shared_ptr<SocketHandOver> handOver) : handOver(std::move(handOver)) {
    for (QTimer* timer : {&connectTimer, &silenceTimer, &retireTimer}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);  // a coarse one may fire 5% early
    }
    connect(&connectTimer, &QTimer::timeout, this,
            [this] { FailAttempt(QStringLiteral("No connection within ") + Seconds(options.connectTimeout.count())); });
    connect(&silenceTimer, &QTimer::timeout, this, [this] {
        Lose(QStringLiteral("ping timeout"),
             QStringLiteral("nothing heard from the server for ") + Seconds(SilenceLimit()));
    });
    connect(&retireTimer, &QTimer::timeout, this,
            [this] { Close(QStringLiteral("The client was disposed of before its disconnect was sent")); });
}

// A second call while a connection exists fails only its own step and leaves the running
// connection alone.
void PollingSession::Connect(SocketOptions newOptions, Pending step) {
    if (state != State::Closed)
        return step->Finish(QStringLiteral("The client is already connecting or connected"));
    options = std::move(newOptions);
    // Kept before the origin is checked, because FailAttempt reaches the step through this member
    // when Close finishes it.
    connecting = std::move(step);
    const QUrl origin(options.origin, QUrl::StrictMode);
    const bool web = origin.scheme() == QLatin1String("http") || origin.scheme() == QLatin1String("https");
    if (!origin.isValid() || !web || origin.host().isEmpty() || (origin.path() != "" && origin.path() != "/") ||
        origin.hasQuery() || origin.hasFragment())
        return FailAttempt(
            QStringLiteral("The socket origin must be an http or https origin, not \"%1\"").arg(options.origin));

    address = origin;
    QString path = options.path;
    // The request path needs a slash at both ends: "socket.io" and "/socket.io" both become
    // "/socket.io/".
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    address.setPath(path);
    if (!network) {
        network = new QNetworkAccessManager(this);
        network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);  // a redirect is an answer other than 200
    }
    state = State::Opening;
    // This one limit covers both the handshake and the joining after it; Joined, Leave and Close
    // stop it.
    connectTimer.start(Milliseconds(options.connectTimeout.count()));
    Get(&PollingSession::OnHandshake);
}

void PollingSession::Emit(QByteArray packet, Pending step) {
    if (state != State::Open)
        return step->Finish(QStringLiteral("Not connected"));
    // Checked here because Flush sends the first packet of a post whatever its size. A packet of
    // exactly maxPayload bytes still goes.
    if (packet.size() > handshake.maxPayload)
        return step->Finish(QStringLiteral("The message is %1 bytes, more than the %2 that the server accepts")
                                .arg(packet.size())
                                .arg(handshake.maxPayload));
    Send(std::move(packet), std::move(step));
}

void PollingSession::Disconnect(Pending step) {
    switch (state) {
        case State::Closed:
            return step->Finish();
        // No session id has been read yet, so there is no session to take leave of and the request
        // is simply dropped.
        case State::Opening:
            Close(QStringLiteral("The connect was abandoned"));
            return step->Finish();
        case State::Joining:
            // Finished before Leave, so that the connect step reports the abandoned attempt and
            // not the outcome of the close that follows.
            connecting->Finish(QStringLiteral("The connect was abandoned"));
            connecting.reset();
            disconnecting.push_back(std::move(step));
            return Leave(true);
        case State::Open:
            disconnecting.push_back(std::move(step));
            // Leave comes before the news, so that `open` is already false when the disconnected
            // callback runs.
            Leave(true);
            return Raise([](SocketHandOver& to) {
                if (to.disconnected)
                    to.disconnected(QStringLiteral("io client disconnect"));
            });
        case State::Leaving:
            // The goodbye is already under way; this step finishes with the others when Close
            // runs.
            disconnecting.push_back(std::move(step));
            return;
    }
}

// From here on Close emits Finished. A session that is leaving gets RetireGrace to send its
// goodbye; in any other state it closes at once, and a closed one passes through Close just for
// the signal.
void PollingSession::Retire() {
    retired = true;
    if (state == State::Leaving)
        return retireTimer.start(RetireGrace);
    Close(QStringLiteral("The client was disposed of"));
}

// The longest quiet time allowed: one ping interval plus the time-out. With 25000 and 20000 the
// connection counts as lost after 45000 ms.
int PollingSession::SilenceLimit() const {
    // Each figure within an int first, so that their sum cannot overflow.
    return Milliseconds(qint64(Milliseconds(handshake.pingInterval)) + Milliseconds(handshake.pingTimeout));
}

QUrl PollingSession::Address() const {
    QUrl url = address;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("transport"), QStringLiteral("polling"));
    // The request without a sid is the one that opens a session. Close empties the handshake, so
    // the next Connect starts without one again.
    if (!handshake.sid.isEmpty())
        query.addQueryItem(QStringLiteral("sid"), handshake.sid);
    url.setQuery(query);
    return url;
}

void PollingSession::Get(void (PollingSession::*then)(QNetworkReply*, const QByteArray&)) {
    QNetworkReply* reply = network->get(QNetworkRequest(Address()));
    getting = reply;
    Collect(reply, gotten, [this, then](QNetworkReply* ended) {
        // The body is moved out of `gotten` first: `then` may start the next Get, whose Collect
        // clears that buffer while the body is still being read.
        getting = nullptr;
        (this->*then)(ended, std::exchange(gotten, {}));
    });
}

void PollingSession::Collect(QNetworkReply* reply, QByteArray& into, const std::function<void(QNetworkReply*)>& then) {
    // Taken as it arrives, so that an answer past the bound ends the connection before it fills the memory.
    reply->setReadBufferSize(ReadBufferBytes);
    into.clear();
    // Gives true while the answer is within the bound, which includes exactly LongestAnswerBytes.
    // False means that the reply has been dealt with and must not be handled further.
    const auto take = [this, reply, &into] {
        into += reply->readAll();
        if (into.size() <= LongestAnswerBytes)
            return true;
        into.clear();
        // Only the poll may be dropped like this. The post carries the goodbye, so an overlong
        // answer to it goes on to Lose, which closes.
        if (state == State::Leaving && reply == getting) {
            getting = nullptr;  // nothing that the server says now matters; the close goes on
            reply->disconnect(this);
            EndReply(reply);
            return false;
        }
        Lose(QStringLiteral("transport error"),
             QStringLiteral("the server's answer is longer than %1 bytes").arg(LongestAnswerBytes));
        return false;
    };
    const auto end = [this, reply, take, then] {
        // Once: a failure comes before the reply's end, and an answer that inflates past what the network layer
        // takes for safe fails with no end after it.
        reply->disconnect(this);
        EndReply(reply);
        // Takes what arrived since the last readyRead. If that passes the bound, the connection
        // has already been ended and `then` must not run.
        if (take())
            then(reply);
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    connect(reply, &QNetworkReply::errorOccurred, this, end);
    connect(reply, &QNetworkReply::finished, this, end);
}

void PollingSession::OnHandshake(QNetworkReply* reply, const QByteArray& body) {
    if (const QString failure = Failure(reply, body); !failure.isEmpty())
        return FailAttempt(QStringLiteral("The handshake failed: ") + failure);
    const std::vector<QByteArray> packets = SplitPayload(body);
    if (packets.front().startsWith(Transport::Open))
        handshake = ReadHandshake(packets.front().sliced(1));
    // The empty sid stands for both failures, a first packet of another kind and a handshake that
    // gave no id.
    if (handshake.sid.isEmpty())
        return FailAttempt(QStringLiteral("The server's handshake could not be read: ") + Preview(body));
    // Has to come before SilenceLimit is used below, which reads the ping figures from this
    // handshake.
    handshake = WithPingWithin(handshake, options.longestPing.count());

    // Set before anything is sent or handled: HandleMessage accepts the server's connect answer
    // only while joining. That answer comes by poll, not as the reply to this post.
    state = State::Joining;
    silenceTimer.start(SilenceLimit());
    Send(ConnectPacket(options.auth));
    for (std::size_t i = 1; i < packets.size() && state == State::Joining; ++i)
        HandlePacket(packets[i]);
    if (state == State::Joining)
        Get(&PollingSession::OnPoll);
}

void PollingSession::OnPoll(QNetworkReply* reply, const QByteArray& body) {
    if (state == State::Leaving)
        return;  // the close is on its way; nothing that the server says now matters
    if (const QString failure = Failure(reply, body); !failure.isEmpty())
        return Lose(QStringLiteral("transport error"), failure);
    // Any good answer proves that the server is alive, not only one with a ping in it, so the
    // silence clock starts afresh.
    silenceTimer.start(SilenceLimit());
    HandlePayload(body);
    // Looked at again because a packet just handled may have begun the leave or closed the
    // session. Otherwise each answer starts the next poll.
    if (state == State::Joining || state == State::Open)
        Get(&PollingSession::OnPoll);
}

void PollingSession::HandlePayload(const QByteArray& body) {
    for (const QByteArray& packet : SplitPayload(body)) {
        // A packet can end the session halfway through a payload; what follows it is no longer
        // wanted.
        if (state != State::Joining && state != State::Open)
            break;
        HandlePacket(packet);
    }
    // Runs even when the loop broke off, so that events read before the end still go out, in one
    // batch for the whole payload.
    DeliverEvents();
}

void PollingSession::HandlePacket(const QByteArray& packet) {
    // An empty packet has no first byte to look at, so '\0' takes its place.
    switch (packet.isEmpty() ? '\0' : packet[0]) {
        case Transport::Ping:
            return Send(QByteArray(1, Transport::Pong));
        case Transport::Message:
            return HandleMessage(QByteArrayView(packet).sliced(1));
        case Transport::Close:
            return Lose(QStringLiteral("transport close"), QStringLiteral("the server closed the session"));
        case Transport::Pong:
        case Transport::Noop:
            return;
        case Transport::Binary:
            // Counts down what a dropped binary event announced: after one with 2 attachments, the
            // next two binary packets go quietly and a third is logged.
            if (attachmentsToSkip > 0)
                --attachmentsToSkip;
            else
                Log::Warning(QStringLiteral("Socket: dropped a binary attachment that no event announced"));
            return;
        default:
            Log::Warning(QStringLiteral("Socket: dropped an unknown packet: ") + Preview(packet));
    }
}

void PollingSession::HandleMessage(QByteArrayView body) {
    const std::optional<Packet> packet = ReadPacket(body);
    if (!packet) {
        Log::Warning(QStringLiteral("Socket: dropped an unreadable packet: ") + Preview(body));
        return;
    }
    if (packet->space != "/") {
        Log::Warning(QStringLiteral("Socket: dropped a packet for the namespace ") + QString::fromUtf8(packet->space));
        return;
    }
    switch (packet->kind) {
        case Kind::Connect:
            // A connect answer outside Joining is ignored, so a repeated one cannot raise
            // `connected` twice.
            if (state == State::Joining)
                Joined();
            return;
        case Kind::ConnectError:
            if (state == State::Joining)
                FailAttempt(RefusalText(packet->data));
            return;
        case Kind::Disconnect:
            if (state != State::Open)
                return;
            // The server has already ended the namespace, so no disconnect packet answers it; only
            // the transport's close is sent.
            Leave(false);
            return Raise([](SocketHandOver& to) {
                if (to.disconnected)
                    to.disconnected(QStringLiteral("io server disconnect"));
            });
        case Kind::Event:
            if (state == State::Open)
                HandleEvent(packet->data);
            return;
        case Kind::Ack:
            Log::Warning(QStringLiteral("Socket: dropped an acknowledgement that was never asked for"));
            return;
        case Kind::BinaryEvent:
        case Kind::BinaryAck: {
            attachmentsToSkip += packet->attachments;
            // Both names are qualified because the using directive above makes a bare Json
            // ambiguous. The data is parsed only to name the event in the log.
            const SocketProtocol::Json list = ::Json::Parse(packet->data).value;
            const bool named = list.is_array() && !list.empty() && list[0].is_string();
            Log::Warning(QStringLiteral("Socket: dropped the binary event %1: binary data is not supported")
                             .arg(named ? QString::fromStdString(list[0].get<std::string>()) : QStringLiteral("?")));
            return;
        }
    }
}

void PollingSession::HandleEvent(const QByteArray& data) {
    std::optional<EventData> event = ReadEvent(data);
    if (!event) {
        Log::Warning(QStringLiteral("Socket: dropped an unreadable event: ") + Preview(data));
        return;
    }
    // Only gathered here. DeliverEvents hands them over together, so a payload full of events
    // costs the engine one post.
    events.emplace_back(std::move(event->name), std::move(event->arguments), std::move(event->text));
}

void PollingSession::Joined() {
    state = State::Open;
    connectTimer.stop();
    // Set before the callback and the step, so that whoever learns of the connection already finds
    // it open.
    handOver->open = true;
    Raise([](SocketHandOver& to) {
        if (to.connected)
            to.connected();
    });
    // Emptied before Finish is called, so that a later Close has no step left to finish a second
    // time.
    if (connecting)
        std::exchange(connecting, nullptr)->Finish();
}

void PollingSession::Send(QByteArray packet, Pending step) {
    queue.push_back({std::move(packet), std::move(step)});
    Flush();
}

void PollingSession::Flush() {
    // One post at a time keeps the packets in order; OnPosted calls again for whatever was queued
    // in the meantime.
    if (posting || queue.empty())
        return;
    QByteArray payload;
    while (!queue.empty()) {
        Outgoing& next = queue.front();
        // The 1 is the separator. With a maxPayload of 100 and 60 bytes gathered, a packet of 39
        // still fits and one of 40 waits for the next post. A packet marked `alone` never joins
        // others, and the first always goes, so the queue cannot get stuck.
        if (!payload.isEmpty() && (next.alone || payload.size() + 1 + next.packet.size() > handshake.maxPayload))
            break;
        if (!payload.isEmpty())
            payload += Separator;
        payload += next.packet;
        postCarriesClose = next.packet.size() == 1 && next.packet[0] == Transport::Close;
        // The step now waits for the server's answer to this post, not merely for the packet to
        // leave the queue.
        if (next.step)
            posted.push_back(std::move(next.step));
        // Copied because pop_front destroys the entry that `next` refers to.
        const bool alone = next.alone;
        queue.pop_front();
        if (alone)
            break;
    }

    QNetworkRequest request(Address());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain;charset=UTF-8"));
    // Twice the silence limit: a pong that a silent server never answers may have left before the last poll came
    // back, and the silence timer, not this send, is what tells that the server is gone.
    request.setTransferTimeout(Milliseconds(2 * qint64(SilenceLimit())));
    auto* body = new SendOnceBody(std::move(payload));
    body->Prepare(request);
    QNetworkReply* reply = network->post(request, body);
    // The body must live as long as the request reads from it, and the reply that can own it
    // exists only after the post.
    body->setParent(reply);
    posting = reply;
    Collect(reply, postAnswer, [this](QNetworkReply* ended) {
        posting = nullptr;
        OnPosted(ended);
    });
}

void PollingSession::OnPosted(QNetworkReply* reply) {
    const QString failure = Failure(reply, std::exchange(postAnswer, {}));
    // One answer settles every packet in the post. The list is emptied first, so that the Close
    // below does not finish these steps again.
    for (const Pending& step : std::exchange(posted, {}))
        step->Finish(failure.isEmpty() ? QString() : QStringLiteral("Sending failed: ") + failure);
    const bool closed = std::exchange(postCarriesClose, false);
    if (!failure.isEmpty()) {
        if (state == State::Leaving)
            return Close(QStringLiteral("The disconnect was not sent: ") + failure);
        return Lose(QStringLiteral("transport error"), failure);
    }
    // The server has taken the close packet, so the goodbye is complete. The empty text lets the
    // waiting disconnect steps succeed.
    if (closed)
        return Close({});
    // Sends what was queued while this post was on its way.
    Flush();
}

void PollingSession::Leave(bool sayDisconnect) {
    state = State::Leaving;
    handOver->open = false;
    connectTimer.stop();
    silenceTimer.stop();
    if (sayDisconnect)
        queue.push_back({DisconnectPacket(), {}, true});
    queue.push_back({QByteArray(1, Transport::Close), {}, true});
    Flush();
}

void PollingSession::FailAttempt(const QString& why) {
    Log::Warning(QStringLiteral("Socket: could not connect to %1: %2").arg(options.origin, why));
    // The error callback comes before Close, which finishes the connect step with the same text.
    Raise([&why](SocketHandOver& to) {
        if (to.error)
            to.error(why);
    });
    Close(why);
}

// What a broken transport means depends on the state: before Open it is a failed attempt, while
// leaving it is an unsent goodbye, when closed it is nothing. Only an open connection reports
// `disconnected`.
void PollingSession::Lose(const QString& reason, const QString& detail) {
    if (state == State::Opening || state == State::Joining)
        return FailAttempt(detail);
    if (state == State::Leaving)
        return Close(QStringLiteral("The disconnect was not sent: ") + detail);
    if (state == State::Closed)
        return;
    Log::Warning(QStringLiteral("Socket: the connection to %1 ended (%2): %3").arg(options.origin, reason, detail));
    handOver->open = false;
    Raise([&reason](SocketHandOver& to) {
        if (to.disconnected)
            to.disconnected(reason);
    });
    Close(QStringLiteral("The connection was lost: ") + reason);
}

void PollingSession::Close(const QString& failure) {
    // First, so that no reply can call back into the session while it is being taken down.
    AbortRequests();
    connectTimer.stop();
    silenceTimer.stop();
    retireTimer.stop();
    state = State::Closed;
    handOver->open = false;
    // An empty `failure` means that the goodbye went through. Packets still waiting were not
    // delivered even then, so their steps need a text of their own.
    const QString unsent = failure.isEmpty() ? QStringLiteral("The connection closed before it was sent") : failure;
    for (const Pending& step : std::exchange(posted, {}))
        step->Finish(unsent);
    for (Outgoing& left : std::exchange(queue, {})) {
        if (left.step)
            left.step->Finish(unsent);
    }
    if (connecting) {
        const QString why = failure.isEmpty() ? QStringLiteral("The connect was abandoned") : failure;
        std::exchange(connecting, nullptr)->Finish(why);
    }
    // Gets `failure` as it is: empty tells the callers of Disconnect that it succeeded.
    for (const Pending& step : std::exchange(disconnecting, {}))
        step->Finish(failure);
    postCarriesClose = false;
    // Drops the session id and the limits, so that the next connection starts from a fresh
    // handshake.
    handshake = {};
    attachmentsToSkip = 0;
    if (retired)
        emit Finished();
}

void PollingSession::DeliverEvents() {
    if (events.empty())
        return;
    auto batch = std::make_shared<std::vector<SocketEvent>>(std::move(events));
    // A vector that was moved from is in no specified state; this makes it surely empty for the
    // next batch.
    events.clear();
    const std::lock_guard lock(handOver->mutex);
    if (handOver->disposed || !handOver->engine)
        return;
    // The posted call holds the hand-over itself and not the session, which may be gone by the
    // time the engine runs it.
    handOver->engine->Post([to = handOver, batch]() mutable {
        to->Dispatch(*batch);
        // Taking apart thousands of JSON trees costs the frame more than handling them did.
        QThreadPool::globalInstance()->start([doomed = std::exchange(batch, nullptr)]() mutable { doomed.reset(); });
    });
}

void PollingSession::Raise(const std::function<void(SocketHandOver&)>& notify) {
    DeliverEvents();  // everything that came before the news reaches the main thread before it
    // The callback runs on this thread with the mutex held, so it must not wait for another thread
    // that wants the same lock.
    const std::lock_guard lock(handOver->mutex);
    if (!handOver->disposed)
        notify(*handOver);
}

void PollingSession::AbortRequests() {
    for (QNetworkReply* reply : {std::exchange(getting, nullptr), std::exchange(posting, nullptr)}) {
        if (!reply)
            continue;
        // Cut off before the reply is ended, so that its finished or error signal cannot start
        // Collect's `end` for a connection that is closing.
        reply->disconnect(this);
        EndReply(reply);
    }
    gotten.clear();
    postAnswer.clear();
}
