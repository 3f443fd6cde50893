#pragma once

#include "platform/socketio/SocketClient.h"
#include "platform/socketio/SocketProtocol.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

using Pending = std::shared_ptr<SocketOperation>;

// What the client's two threads share. The network thread raises notifications and posts events only under
// the mutex and only while the client lives, so that once disposal has taken the mutex nothing reaches the
// client's owner any more.
struct SocketHandOver {
    std::mutex mutex;
    bool disposed = false;
    Engine* engine = nullptr;
    std::function<void()> connected;
    std::function<void(const QString&)> disconnected;
    std::function<void(const QString&)> error;

    std::atomic<bool> open = false;  // the server accepted the connect and it has not ended

    // Main thread only.
    QHash<QString, std::function<void(const SocketEvent&)>> handlers;

    void Dispose();
    void Dispatch(const std::vector<SocketEvent>& events) const;  // on the main thread
};

// One client's connection, living on the client's network thread: the handshake, the long poll, the posts and
// the timers. At most one GET and one POST are in flight; packets wait in a queue for the POST.
class PollingSession : public QObject {
    Q_OBJECT

public:
    explicit PollingSession(std::shared_ptr<SocketHandOver> handOver);

    void Connect(SocketOptions options, Pending step);
    void Emit(QByteArray packet, Pending step);
    void Disconnect(Pending step);
    // The client was disposed of: finish a disconnect in progress (for a short while at most), drop the rest.
    void Retire();

signals:
    void Finished();  // retired and closed: the thread may end

private:
    enum class State {
        Closed,   // before the first connect, and after every end
        Opening,  // handshake sent
        Joining,  // session open, connect sent, waiting for the server's answer
        Open,     // the server accepted the connect
        Leaving,  // sending the queue, the disconnect and the close
    };

    struct Outgoing {
        QByteArray packet;
        Pending step;  // may be empty
        // The server acts on a disconnect or a close at once but on the packets before it in the same body only
        // a moment later, and then drops them: those two travel alone, after everything before them was taken.
        bool alone = false;
    };

    QUrl Address() const;      // with the session id once there is one
    int SilenceLimit() const;  // ms without an answer after which the server counts as gone
    void Get(void (PollingSession::*then)(QNetworkReply*, const QByteArray& body));
    // Gathers the answer into `into` and hands the ended reply to `then`; an answer past the bound ends the
    // connection as a transport error instead.
    void Collect(QNetworkReply* reply, QByteArray& into, const std::function<void(QNetworkReply*)>& then);
    void OnHandshake(QNetworkReply* reply, const QByteArray& body);
    void OnPoll(QNetworkReply* reply, const QByteArray& body);
    void OnPosted(QNetworkReply* reply);
    void HandlePayload(const QByteArray& body);
    void HandlePacket(const QByteArray& packet);
    void HandleMessage(QByteArrayView body);
    void HandleEvent(const QByteArray& data);
    void Send(QByteArray packet, Pending step = {});
    void Flush();
    void Leave(bool sayDisconnect);
    void Joined();
    void FailAttempt(const QString& why);
    void Lose(const QString& reason, const QString& detail);
    void Close(const QString& failure);  // ends whatever runs; steps still waiting fail with `failure`
    void DeliverEvents();
    void Raise(const std::function<void(SocketHandOver&)>& notify);
    void AbortRequests();

    std::shared_ptr<SocketHandOver> handOver;
    QNetworkAccessManager* network = nullptr;
    State state = State::Closed;
    bool retired = false;
    SocketOptions options;
    SocketProtocol::Handshake handshake;

    QUrl address;  // the socket's path on the origin
    QNetworkReply* getting = nullptr;
    QNetworkReply* posting = nullptr;
    QByteArray gotten;            // of the GET's answer so far
    QByteArray postAnswer;        // of the POST's answer so far
    std::vector<Pending> posted;  // the steps that the POST in flight carries
    bool postCarriesClose = false;
    std::deque<Outgoing> queue;
    Pending connecting;
    std::vector<Pending> disconnecting;
    std::vector<SocketEvent> events;  // read from the current answer, not yet handed over
    int attachmentsToSkip = 0;

    // Children, so that they move to the network thread with the session.
    QTimer connectTimer{this};
    QTimer silenceTimer{this};  // runs while the session is open; every answer to the poll restarts it
    QTimer retireTimer{this};
};
