#pragma once

#include "engine/Routine.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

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

// Whom a request is for: the object that reads its answer. Named where the request is made, while the owner
// certainly lives; a request for an owner ends unanswered once the owner is destroyed, and gives its connection
// back at once, since nobody is left to read the answer. A request for nobody (no owner, or a null one) is
// answered in any case.
class RequestOwner {
public:
    RequestOwner() = default;
    RequestOwner(const QObject* owner) : owner(owner), bound(owner != nullptr) {}  // NOLINT: implicit on purpose

    bool Gone() const { return bound && !owner; }  // it had an owner, and the owner has been destroyed
    const QObject* Object() const { return owner; }

private:
    QPointer<const QObject> owner;
    bool bound = false;
};

// One request in flight. It is handed to the network thread as it is made, so it goes on the wire while
// the calling handler is still running, whatever the main thread does next; it reports on the thread that
// made it, which must be the main thread, and is an engine Operation, so that a routine can wait for it.
// Stopping the routine, or destroying the transfer, aborts it; so does the end of its owner, which leaves it
// done and abandoned.
//
//     HttpTransfer transfer(HttpRequest::Get(url), this);
//     co_await WaitFor(transfer);
//     if (!transfer.Abandoned())
//         Use(transfer.Result());
class HttpTransfer : public QObject, public Operation {
    Q_OBJECT

public:
    explicit HttpTransfer(HttpRequest request, RequestOwner owner = {});
    ~HttpTransfer() override;

    bool Done() const override { return done; }
    void Cancel() override;
    const HttpResult& Result() const { return result; }

    bool Abandoned() const { return abandoned; }  // ended unanswered by the end of its owner

    // Transfers on their way: made, and neither ended, cancelled nor destroyed.
    static int Running() { return running; }

signals:
    void finished();

private:
    void Abandon();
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

// Sends `request` for `owner` and hands its result to `answered` once it has ended, unless the owner is gone
// by then; stopping the routine aborts the request. Run it on the client that makes the request, so that it
// ends with that client too.
Routine SendFor(HttpRequest request, RequestOwner owner, std::function<void(const HttpResult&)> answered);
