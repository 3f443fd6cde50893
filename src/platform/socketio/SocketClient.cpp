/*
 * Gives the main thread a handle on a connection whose network work runs on a thread made for each
 * client. Requests are queued to the session in the order of the calls, each carrying an operation
 * that the caller holds too; news comes back through the hand-over that both sides share.
 * Destruction cuts the hand-over first, then queues the retirement and puts the thread on a list
 * to be joined later, so that the caller need not wait for the network.
 */
#include "platform/socketio/SocketClient.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/socketio/PollingSession.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>

namespace {

// The threads of disposed clients, which end on their own once their disconnect has left. Each is reaped when
// the next client is disposed of, and the application waits for the rest as it ends, so that none outlives it.
std::mutex retiredMutex;
std::vector<QThread*> retired;

// Takes the whole list under the lock but waits without it, since a wait may last as long as a
// thread's last request.
void WaitForRetired() {
    std::vector<QThread*> all;
    {
        const std::lock_guard lock(retiredMutex);
        all.swap(retired);
    }
    for (QThread* thread : all) {
        thread->wait();
        delete thread;
    }
}

void RetireThread(QThread* thread) {
    std::vector<QThread*> ended;
    {
        const std::lock_guard lock(retiredMutex);
        // A function-local static runs its initializer once, so the routine is registered at the
        // first disposal only, however many clients follow.
        static const bool hooked = [] {
            qAddPostRoutine(WaitForRetired);
            return true;
        }();
        (void)hooked;
        // Only threads that have already finished are taken out, which keeps disposal from
        // blocking on one that is still sending. They are joined below, after the lock is
        // released.
        std::erase_if(retired, [&ended](QThread* each) {
            if (!each->isFinished())
                return false;
            ended.push_back(each);
            return true;
        });
        retired.push_back(thread);
    }
    for (QThread* thread : ended) {
        thread->wait();
        delete thread;
    }
}

}  // namespace

QString SocketOperation::Error() const {
    const std::lock_guard lock(mutex);
    return error;
}

// The first outcome stands: a call on a step already done changes nothing. An empty `failure`
// means success.
void SocketOperation::Finish(const QString& failure) {
    {
        const std::lock_guard lock(mutex);
        if (done.load(std::memory_order_relaxed))
            return;
        error = failure;
    }
    // The release store comes after the error is written and pairs with the acquire load in Done,
    // so a thread that sees the step done also sees its error.
    done.store(true, std::memory_order_release);
}

// The text is made from the member, because the parameter of the same name has been moved from by
// then. This relies on `arguments` being declared before `text`. Invalid UTF-8 is replaced instead
// of throwing.
SocketEvent::SocketEvent(QString name, Json arguments)
    : name(std::move(name)),
      arguments(std::move(arguments)),
      text(QString::fromStdString(this->arguments.dump(-1, ' ', false, Json::error_handler_t::replace))) {}

SocketEvent::SocketEvent(QString name, Json arguments, QString text)
    : name(std::move(name)), arguments(std::move(arguments)), text(std::move(text)) {}

const SocketEvent::Json& SocketEvent::Argument(std::size_t index) const {
    if (index >= arguments.size())
        throw std::out_of_range(QStringLiteral("%1 has no argument %2 (it came with %3)")
                                    .arg(name)
                                    .arg(index)
                                    .arg(arguments.size())
                                    .toStdString());
    return arguments[index];
}

SocketClient::SocketClient() : handOver(std::make_shared<SocketHandOver>()) {
    handOver->engine = Engine::Current();
    if (!handOver->engine)
        Log::Error(QStringLiteral("Socket: made without an engine; no server event will be delivered"));
    thread = new QThread;
    thread->setObjectName(QStringLiteral("Socket"));
    session = new PollingSession(handOver);
    session->moveToThread(thread);
    // Direct, because the QThread object belongs to the thread that made it: a queued quit would
    // need that thread's event loop, which is blocked while WaitForRetired waits.
    QObject::connect(session, &PollingSession::Finished, thread, &QThread::quit, Qt::DirectConnection);
    // Qt still carries out deferred deletions as a thread finishes, so the session is destroyed on
    // its own thread.
    QObject::connect(thread, &QThread::finished, session, &QObject::deleteLater);
    thread->start();
}

SocketClient::~SocketClient() {
    // The order matters: handlers are cut off first, and Retire is queued behind every request
    // already made, so a Disconnect called just before is seen first.
    handOver->Dispose();
    QMetaObject::invokeMethod(session, &PollingSession::Retire, Qt::QueuedConnection);
    RetireThread(thread);
}

void SocketClient::OnConnected(std::function<void()> handler) {
    const std::lock_guard lock(handOver->mutex);
    handOver->connected = std::move(handler);
}

void SocketClient::OnDisconnected(std::function<void(const QString&)> handler) {
    const std::lock_guard lock(handOver->mutex);
    handOver->disconnected = std::move(handler);
}

void SocketClient::OnError(std::function<void(const QString&)> handler) {
    const std::lock_guard lock(handOver->mutex);
    handOver->error = std::move(handler);
}

void SocketClient::On(const QString& event, std::function<void(const SocketEvent&)> handler) {
    handOver->handlers.insert(event, std::move(handler));
}

std::shared_ptr<SocketOperation> SocketClient::Connect(SocketOptions options) {
    auto step = std::make_shared<SocketOperation>();
    leaving = false;
    auto start = [to = session, options = std::move(options), step]() mutable {
        to->Connect(std::move(options), step);
    };
    QMetaObject::invokeMethod(session, std::move(start), Qt::QueuedConnection);
    return step;
}

std::shared_ptr<SocketOperation> SocketClient::Disconnect() {
    auto step = std::make_shared<SocketOperation>();
    // `open` stays true until the network thread gets to the request; this flag makes IsConnected
    // false, and Emit refuse, from this moment. The next Connect clears it.
    leaving = true;
    QMetaObject::invokeMethod(
        session, [to = session, step] { to->Disconnect(step); }, Qt::QueuedConnection);
    return step;
}

std::shared_ptr<SocketOperation> SocketClient::Emit(const QString& event, Json value) {
    auto step = std::make_shared<SocketOperation>();
    if (!IsConnected()) {
        step->Finish(QStringLiteral("Not connected"));
        return step;
    }
    // The packet is written here, on the calling thread, and only its bytes cross over. The
    // connection may end between the check above and the queued call, so passing the check does
    // not promise delivery.
    QMetaObject::invokeMethod(
        session,
        [to = session, packet = SocketProtocol::EventPacket(event, value), step]() mutable {
            to->Emit(std::move(packet), step);
        },
        Qt::QueuedConnection);
    return step;
}

bool SocketClient::IsConnected() const { return !leaving && handOver->open.load(); }
