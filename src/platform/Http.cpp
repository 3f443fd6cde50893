#include "platform/Http.h"

#include "platform/SendOnceBody.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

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

void HttpRequest::SetHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

QNetworkAccessManager& HttpTransfer::SharedNetwork() {
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return *network;
}

HttpTransfer::HttpTransfer(HttpRequest request, QNetworkAccessManager* network) {
    maxBodyBytes = request.maxBodyBytes;
    if (!IsFetchable(request.url)) {
        End(HttpOutcome::Other, QStringLiteral("Only http and https addresses can be fetched."));
        return;
    }
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] {
        timedOut = true;
        if (reply)
            reply->abort();
    });
    Send(network ? *network : SharedNetwork(), request);
    if (request.timeoutMs > 0 && !done)
        deadline.start(request.timeoutMs);
}

HttpTransfer::~HttpTransfer() { Release(); }

void HttpTransfer::Send(QNetworkAccessManager& network, const HttpRequest& request) {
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
        auto* body = new SendOnceBody(request.body);
        body->Prepare(wire);
        reply = network.post(wire, body);
        body->setParent(reply);
    } else {
        reply = network.get(wire);
    }
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::ReadAvailable);
    connect(reply, &QNetworkReply::finished, this, &HttpTransfer::Finish);
}

void HttpTransfer::ReadAvailable() {
    if (!reply || tooLarge)
        return;
    received += reply->readAll();
    if (received.size() > maxBodyBytes) {
        tooLarge = true;
        received.clear();
        reply->abort();
    }
}

void HttpTransfer::Finish() {
    if (!reply || done)
        return;
    if (reply->isOpen())
        ReadAvailable();
    deadline.stop();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.status = status.isValid() ? status.toInt() : 0;
    result.body = tooLarge ? QByteArray() : received;
    const QNetworkReply::NetworkError error = reply->error();
    if (tooLarge)
        End(HttpOutcome::DataProcessingError, QStringLiteral("The answer is longer than %1 bytes.").arg(maxBodyBytes));
    else if (timedOut)
        End(HttpOutcome::ConnectionError, QStringLiteral("The request timed out."));
    else if (result.status >= 400)
        End(HttpOutcome::ProtocolError, reply->errorString());
    else if (error != QNetworkReply::NoError)
        End(OutcomeOf(error), reply->errorString());
    else
        End(HttpOutcome::Success, QString());
}

void HttpTransfer::End(HttpOutcome outcome, const QString& error) {
    result.outcome = outcome;
    result.error = error;
    done = true;
    Release();
    emit finished();
}

void HttpTransfer::Cancel() {
    if (done)
        return;
    deadline.stop();
    result = {HttpOutcome::Other, 0, {}, QStringLiteral("The request was cancelled.")};
    done = true;
    Release();
}

void HttpTransfer::Release() {
    if (!reply)
        return;
    QNetworkReply* ending = reply;
    reply = nullptr;
    ending->disconnect(this);
    if (ending->isRunning())
        ending->abort();
    ending->deleteLater();
}
