#pragma once

#include "engine/Routine.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <utility>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

// How a request ended, as the callers route it.
enum class HttpOutcome {
    Success,              // an answer with a status below 400
    ConnectionError,      // no answer: unreachable host, broken connection, TLS refused, time-out
    ProtocolError,        // an answer with a status of 400 or more
    DataProcessingError,  // an answer that could not be read: garbled, or larger than the limit
    Other,                // refused before or while sending: bad address, unsafe redirect
};

enum class HttpMethod { Get, Post };

// What to send. Only http and https addresses are fetched.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QUrl url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;         // a POST sends it once, never again on a new connection
    QByteArray bearerToken;  // when set: "Authorization: Bearer …", and redirects stay on the same origin
    int timeoutMs = 30000;   // the whole request, from sending to the last byte; 0 waits for ever
    qint64 maxBodyBytes = 8 * 1024 * 1024;  // a longer answer is a data processing error

    static HttpRequest Get(QUrl url);
    static HttpRequest Post(QUrl url, QByteArray body, const QByteArray& contentType);
    void SetHeader(const QByteArray& name, const QByteArray& value);
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Other;
    int status = 0;   // the HTTP status, 0 when no answer came
    QByteArray body;  // the answer's body, as far as it came
    QString error;    // the network layer's own words; empty on success
};

// One request in flight. It starts when made, reports on the thread that made it, and is an engine
// Operation, so that a routine can wait for it; stopping the routine, or destroying the transfer, aborts it.
//
//     HttpTransfer transfer(HttpRequest::Get(url));
//     co_await WaitFor(transfer);
//     const HttpResult& result = transfer.Result();
class HttpTransfer : public QObject, public Operation {
    Q_OBJECT

public:
    // `network` defaults to the calling thread's shared manager, which must be the main thread's.
    explicit HttpTransfer(HttpRequest request, QNetworkAccessManager* network = nullptr);
    ~HttpTransfer() override;

    bool Done() const override { return done; }
    void Cancel() override;
    const HttpResult& Result() const { return result; }

    // The main thread's manager, made on first use and owned by the application.
    static QNetworkAccessManager& SharedNetwork();

signals:
    void finished();

private:
    void Send(QNetworkAccessManager& network, const HttpRequest& request);
    void ReadAvailable();
    void Finish();
    void End(HttpOutcome outcome, const QString& error);
    void Release();

    QPointer<QNetworkReply> reply;
    QTimer deadline;
    QByteArray received;
    qint64 maxBodyBytes = 0;
    bool timedOut = false;
    bool tooLarge = false;
    bool done = false;
    HttpResult result;
};
