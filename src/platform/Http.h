#pragma once

#include "engine/Routine.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <utility>
#include <vector>

// How a request ended, as the callers route it.
enum class HttpOutcome {
    Success,              // an answer with a status below 400
    ConnectionError,      // no answer: unreachable host, broken connection, TLS refused, time-out
    ProtocolError,        // an answer with a status of 400 or more
    DataProcessingError,  // an answer that could not be read: garbled, or larger than the limit
    Other,                // refused before or while sending: bad address, unsafe redirect
};

enum class HttpMethod { Get, Post };

class QNetworkReply;

// The most bytes of an answer, counted as they arrive and after any inflating: a longer one ends as it arrives.
inline constexpr qint64 LongestAnswerBytes = 8 * 1024 * 1024;

// Ends a reply that may still run, and deletes it once control returns to its thread's event loop. A reply that
// has failed already is not aborted: the network layer takes a second failure for a fault of its own and warns of
// it. Deleting it closes its connection all the same.
void EndReply(QNetworkReply* reply);

// What to send. Only http and https addresses are fetched.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QUrl url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;         // a POST sends it once, never again on a new connection
    QByteArray bearerToken;  // when set: "Authorization: Bearer …", and redirects stay on the same origin
    int timeoutMs = 30000;   // the whole request, from sending to the last byte; 0 or less: the longest
    qint64 maxBodyBytes = LongestAnswerBytes;  // a longer answer is a data processing error

    static HttpRequest Get(QUrl url);
    static HttpRequest Post(QUrl url, QByteArray body, const QByteArray& contentType);
    void SetHeader(const QByteArray& name, const QByteArray& value);

    // No request waits longer than this (60 s), whatever it asks for: one that is never answered would hold
    // one of the few connections to its host for good. Tests shorten it.
    static int LongestTimeoutMs();
    static void SetLongestTimeoutMs(int ms);
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Other;
    int status = 0;     // the HTTP status, 0 when no answer came
    QByteArray body;    // the answer's body when it came whole (success or protocol error), else empty
    QString error;      // the network layer's own words; empty on success
    bool sent = false;  // the request went out whole, its body included: the server may have acted on it
};

class HttpExchange;

// One request in flight. It is handed to the network thread as it is made, so it goes on the wire while
// the calling handler is still running, whatever the main thread does next; it reports on the thread that
// made it, which must be the main thread, and is an engine Operation, so that a routine can wait for it.
// Stopping the routine, or destroying the transfer, aborts it; so does the end of the owner it ends with.
//
//     HttpTransfer transfer(HttpRequest::Get(url));
//     co_await WaitFor(transfer);
//     const HttpResult& result = transfer.Result();
class HttpTransfer : public QObject, public Operation {
    Q_OBJECT

public:
    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer() override;

    bool Done() const override { return done; }
    void Cancel() override;
    const HttpResult& Result() const { return result; }

    // Ends the transfer unanswered once `owner` is destroyed (a null owner is gone already): nobody is left to
    // read the answer, and the request gives its connection back at once. A transfer so ended is done and
    // abandoned.
    void EndWith(const QObject* owner);
    bool Abandoned() const { return abandoned; }

    // Transfers on their way: made, and neither ended, cancelled nor destroyed.
    static int Running() { return running; }

signals:
    void finished();

private:
    void Arrive(const HttpResult& ending);
    void End(HttpResult ending);
    void Release();

    QPointer<HttpExchange> exchange;  // lives on the network thread
    bool counted = false;             // among the running
    static inline int running = 0;
    bool done = false;
    bool abandoned = false;
    HttpResult result;
};
