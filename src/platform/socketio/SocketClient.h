#pragma once

#include "engine/Routine.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

class Engine;
class PollingSession;
class QThread;
struct SocketHandOver;

// How to reach the server. There are no query parameters, no extra headers, one transport (long-polling,
// never upgraded) and no reconnection: a dropped connection stays dropped until the caller connects again.
struct SocketOptions {
    QString origin;                               // scheme, host and port: "https://play.example.com"
    QString path = QStringLiteral("/socket.io");  // where the server listens on that origin
    nlohmann::ordered_json auth = nlohmann::ordered_json::object();  // sent with the connect, never logged
    std::chrono::milliseconds connectTimeout{30000};                 // from Connect until the server accepts
    // The most that the server's pingInterval, and its pingTimeout, are taken for: a server that announces more
    // is still found gone within twice this after it falls silent. Servers that ping rarely, to spare their
    // clients' batteries, announce a minute or two; five minutes honours them all.
    std::chrono::milliseconds longestPing{std::chrono::minutes(5)};
};

// A network step that a routine can await (`co_await WaitFor(*step)`). It finishes on the client's thread and
// is safe to read from any thread. Stopping the routine that awaits it does not stop the step: disconnect or
// dispose of the client for that.
class SocketOperation : public Operation {
public:
    bool Done() const override { return done.load(std::memory_order_acquire); }
    bool Succeeded() const { return Done() && Error().isEmpty(); }
    QString Error() const;  // why it failed; empty while it runs and after success

    // Called once by the client.
    void Finish(const QString& failure = {});

private:
    std::atomic<bool> done = false;
    mutable std::mutex mutex;
    QString error;
};

// One event from the server: its name and its argument list.
class SocketEvent {
public:
    using Json = nlohmann::json;  // members found by key, whatever their number

    SocketEvent(QString name, Json arguments);
    SocketEvent(QString name, Json arguments, QString text);  // `text` being `arguments` as compact JSON

    const QString& Name() const { return name; }
    const Json& Arguments() const { return arguments; }  // a JSON array, possibly empty
    const QString& Text() const { return text; }         // the argument list written as JSON: "[{...}]"

    // The argument at `index`; throws, naming the event, when the server sent fewer.
    const Json& Argument(std::size_t index = 0) const;
    // The argument at `index` read into a record through its from_json; throws with the reader's message.
    template <class T>
    T Read(std::size_t index = 0) const {
        return Argument(index).template get<T>();
    }

private:
    QString name;
    Json arguments;
    QString text;
};

// A Socket.IO client over Engine.IO 4 long-polling, doing its network work on a thread of its own.
//
// Its public functions are called on the main thread. Three kinds of news come out of it:
//
// - Server events, registered with On, run on the main thread in the next frame's delivery phase, each once
//   and in the order the server sent them. A handler that throws is logged and the next event goes on.
// - The connected, disconnected and error notifications run on the client's network thread, not on the main
//   thread. Their handlers must only hand the news over to the main thread (Engine::Post keeps it in order
//   with the server events) and must not call back into the client. Set them before Connect.
// - Connect, Disconnect and Emit return an operation that finishes when the network step has.
//
// Connected means that the server accepted the connect. Error reports a connect that failed (unreachable,
// refused with the server's message, timed out, a bad answer); the connect operation then fails with the same
// text. A connect abandoned by Disconnect or by disposal raises nothing. Disconnected reports the end of an
// accepted connection, with its reason: "io client disconnect", "io server disconnect", "ping timeout"
// (nothing heard for pingInterval + pingTimeout), "transport close" (the server closed the session) or
// "transport error" (a request failed or answered other than 200).
//
// Destroying the client disposes of it without blocking the frame (it waits only for a notification handler
// that runs at that moment): from then on no handler runs. A disconnect already started goes on in the
// background until it is sent; anything else is dropped at once.
class SocketClient {
public:
    using Json = nlohmann::ordered_json;

    SocketClient();  // on the main thread, while the engine exists; the engine must outlive the client
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    // Notifications, run on the client's network thread (see above).
    void OnConnected(std::function<void()> handler);
    void OnDisconnected(std::function<void(const QString& reason)> handler);
    void OnError(std::function<void(const QString& error)> handler);

    // The handler of one server event, run on the main thread; a second one for the same name replaces the first.
    void On(const QString& event, std::function<void(const SocketEvent&)> handler);

    // Opens a connection; done once the server has accepted or refused it, or it timed out. A client that is
    // already connecting or connected refuses at once.
    std::shared_ptr<SocketOperation> Connect(SocketOptions options);
    // Sends what is queued, then the disconnect, then closes; done once that is sent. IsConnected turns false at
    // once. Abandons a connect in progress.
    std::shared_ptr<SocketOperation> Disconnect();
    // Sends `value` as the one argument of `event`; done once the server has taken it. Fails at once when not
    // connected, and when the packet is larger than the server accepts.
    std::shared_ptr<SocketOperation> Emit(const QString& event, Json value);

    bool IsConnected() const;

private:
    std::shared_ptr<SocketHandOver> handOver;
    QThread* thread = nullptr;
    PollingSession* session = nullptr;
    bool leaving = false;
};
