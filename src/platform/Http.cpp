#include "platform/Http.h"

#include "platform/SendOnceBody.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

constexpr qint64 readBufferBytes = 256 * 1024;

std::atomic<int> longestTimeoutMs = 60000;

HttpOutcome OutcomeOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::UnknownProxyError:
        // The connection broke after the body went out; the body is never sent a second time.
        case QNetworkReply::ContentReSendError:
            return HttpOutcome::ConnectionError;
        // An answer came but could not be read: a garbled reply, or a body that does not decode.
        case QNetworkReply::ProtocolFailure:
        case QNetworkReply::UnknownContentError:
            return HttpOutcome::DataProcessingError;
        default:
            return HttpOutcome::Other;
    }
}

bool IsFetchable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    return web && url.isValid() && !url.host().isEmpty();
}

}  // namespace

HttpRequest HttpRequest::Get(QUrl url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::Post(QUrl url, QByteArray body, const QByteArray& contentType) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.SetHeader("Content-Type", contentType);
    return request;
}

void EndReply(QNetworkReply* reply) {
    if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    reply->deleteLater();
}

int HttpRequest::LongestTimeoutMs() { return longestTimeoutMs; }

void HttpRequest::SetLongestTimeoutMs(int ms) { longestTimeoutMs = std::max(1, ms); }

void HttpRequest::SetHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

namespace {

// The thread on which every request runs, with the one network manager of the process. Run from the main
// thread, a request would be started, and its body handed to the network layer, only on the main thread's
// next turns of its event loop: up to a drawn frame late, while every frame of a flight costs the player money.
class NetworkThread : public QObject {
public:
    static NetworkThread& Instance() {
        static QPointer<NetworkThread> instance;
        if (!instance)
            instance = new NetworkThread(QCoreApplication::instance());
        return *instance;
    }

    ~NetworkThread() override {
        thread.quit();
        thread.wait();
    }

    QThread thread;
    QNetworkAccessManager* network = nullptr;  // deleted on its thread, with every request still on it

private:
    explicit NetworkThread(QObject* owner) : QObject(owner) {
        thread.setObjectName(QStringLiteral("HTTP"));
        network = new QNetworkAccessManager;
        network->moveToThread(&thread);
        connect(&thread, &QThread::finished, network, &QObject::deleteLater);
        thread.start();
    }
};

}  // namespace

// The network thread's side of one transfer: it sends the request, keeps its deadline and its size limit,
// and reports the ending once. Only its transfer stops it, so it stays alive while the transfer knows it.
class HttpExchange : public QObject {
    Q_OBJECT

public:
    explicit HttpExchange(HttpRequest request) : request(std::move(request)) {}

    void Start(QNetworkAccessManager* network);
    void Stop();

    std::atomic<bool> stopping = false;  // set by the transfer: a request not yet started is never sent

signals:
    void ended(const HttpResult& result);

private:
    void ReadAvailable();
    void Finish();
    void End(HttpOutcome outcome, const QString& error);
    void Release();

    HttpRequest request;
    QPointer<QNetworkReply> reply;
    QTimer* deadline = nullptr;
    QByteArray received;
    bool timedOut = false;
    bool tooLarge = false;
    bool ending = false;
    HttpResult result;
};

void HttpExchange::Start(QNetworkAccessManager* network) {
    setParent(network);
    if (stopping)
        return;
    QNetworkRequest wire(request.url);
    for (const auto& [name, value] : request.headers)
        wire.setRawHeader(name, value);
    if (!request.bearerToken.isEmpty())
        wire.setRawHeader("Authorization", "Bearer " + request.bearerToken);
    // The token goes to the origin it was given for and nowhere else; without one, no https to http.
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, request.bearerToken.isEmpty()
                                                                    ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                                    : QNetworkRequest::SameOriginRedirectPolicy);
    wire.setMaximumRedirectsAllowed(10);

    if (request.method == HttpMethod::Post) {
        auto* body = new SendOnceBody(std::exchange(request.body, {}));
        body->Prepare(wire);
        reply = network->post(wire, body);
        body->setParent(reply);
    } else {
        reply = network->get(wire);
    }
    // Unbounded, the network layer's own thread reads a connection for as long as bytes wait on it: a server
    // that sends faster than that thread reads would hold it, and with it every other request and the abort
    // of this one. Bounded, it hands over a buffer at a time and turns its event loop in between.
    reply->setReadBufferSize(readBufferBytes);
    connect(reply, &QNetworkReply::readyRead, this, &HttpExchange::ReadAvailable);
    connect(reply, &QNetworkReply::finished, this, &HttpExchange::Finish);
    // A failure ends the request even when no end follows it: an answer that inflates past what the network layer
    // takes for safe fails in the middle and would otherwise hold its connection until the deadline.
    connect(reply, &QNetworkReply::errorOccurred, this, &HttpExchange::Finish);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 done, qint64 total) {
        if (total > 0 && done >= total)
            result.sent = true;
    });
    deadline = new QTimer(this);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this] {
        timedOut = true;
        if (reply)
            reply->abort();
    });
    deadline->start(request.timeoutMs);
}

void HttpExchange::ReadAvailable() {
    if (!reply || tooLarge)
        return;
    received += reply->readAll();
    if (received.size() > request.maxBodyBytes) {
        tooLarge = true;
        received.clear();
        if (reply->error() == QNetworkReply::NoError)
            reply->abort();  // one that has failed is ending by its failure already
    }
}

void HttpExchange::Finish() {
    if (!reply || ending)
        return;
    if (reply->isOpen())
        ReadAvailable();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.status = status.isValid() ? status.toInt() : 0;
    const QNetworkReply::NetworkError error = reply->error();
    // An answer that began came from a server that had the whole request.
    result.sent = result.sent || result.status > 0 || error == QNetworkReply::ContentReSendError;
    // A connection that broke in the middle of an answer, of any status, leaves only part of it.
    const bool broken = error != QNetworkReply::NoError && OutcomeOf(error) == HttpOutcome::ConnectionError;
    if (tooLarge)
        End(HttpOutcome::DataProcessingError,
            QStringLiteral("The answer is longer than %1 bytes.").arg(request.maxBodyBytes));
    else if (timedOut)
        End(HttpOutcome::ConnectionError, QStringLiteral("The request timed out."));
    else if (broken)
        End(HttpOutcome::ConnectionError, reply->errorString());
    else if (result.status >= 400)
        End(HttpOutcome::ProtocolError, reply->errorString());
    else if (error != QNetworkReply::NoError)
        End(OutcomeOf(error), reply->errorString());
    else
        End(HttpOutcome::Success, QString());
}

void HttpExchange::End(HttpOutcome outcome, const QString& error) {
    ending = true;
    result.outcome = outcome;
    result.error = error;
    // Part of an answer is never handed on as if it were the answer.
    const bool whole = outcome == HttpOutcome::Success || outcome == HttpOutcome::ProtocolError;
    result.body = whole ? std::exchange(received, {}) : QByteArray();
    Release();
    emit ended(result);
}

void HttpExchange::Stop() {
    Release();
    deleteLater();
}

void HttpExchange::Release() {
    if (deadline)
        deadline->stop();
    if (!reply)
        return;
    QNetworkReply* going = reply;
    reply = nullptr;
    going->disconnect(this);
    EndReply(going);
}

HttpTransfer::HttpTransfer(HttpRequest request, RequestOwner owner) {
    if (owner.Gone()) {
        Abandon();
        return;
    }
    if (const QObject* object = owner.Object())
        connect(object, &QObject::destroyed, this, &HttpTransfer::Abandon);
    if (!IsFetchable(request.url)) {
        End({HttpOutcome::Other, 0, {}, QStringLiteral("Only http and https addresses can be fetched.")});
        return;
    }
    const int longest = HttpRequest::LongestTimeoutMs();
    request.timeoutMs = request.timeoutMs > 0 ? std::min(request.timeoutMs, longest) : longest;
    NetworkThread& network = NetworkThread::Instance();
    auto* handed = new HttpExchange(std::move(request));
    handed->moveToThread(&network.thread);
    exchange = handed;
    counted = true;
    ++running;
    connect(handed, &HttpExchange::ended, this, &HttpTransfer::Arrive, Qt::QueuedConnection);
    // The network thread waits on nothing else, so the request is on its way before this returns.
    QMetaObject::invokeMethod(
        handed, [handed, manager = network.network] { handed->Start(manager); }, Qt::QueuedConnection);
}

HttpTransfer::~HttpTransfer() { Release(); }

void HttpTransfer::Arrive(const HttpResult& ending) {
    if (!done)
        End(ending);
}

void HttpTransfer::End(HttpResult ending) {
    result = std::move(ending);
    done = true;
    Release();
    emit finished();
}

void HttpTransfer::Cancel() {
    if (done)
        return;
    result = {HttpOutcome::Other, 0, {}, QStringLiteral("The request was cancelled.")};
    done = true;
    Release();
}

void HttpTransfer::Abandon() {
    if (done)
        return;
    abandoned = true;
    Cancel();
}

void HttpTransfer::Release() {
    if (std::exchange(counted, false))
        --running;
    if (!exchange)
        return;
    HttpExchange* going = exchange;
    exchange = nullptr;
    going->stopping = true;
    disconnect(going, nullptr, this, nullptr);
    QMetaObject::invokeMethod(going, &HttpExchange::Stop, Qt::QueuedConnection);
}

Routine SendFor(HttpRequest request, RequestOwner owner, std::function<void(const HttpResult&)> answered) {
    HttpTransfer transfer(std::move(request), std::move(owner));  // sent now, in the caller's frame
    co_await WaitFor(transfer);
    if (!transfer.Abandoned() && answered)
        answered(transfer.Result());
}

#include "Http.moc"
