/*
 * Turns the game's calls into HTTP requests and hands back the parsed answers. The public methods
 * pass an endpoint to PostRequest or GetRequest, which add the URL, token and time limit; Transfer
 * sends the request in a routine, and ProcessResponse logs and parses the answer before it runs
 * the callback. Arguments that are refused run the callback with false and null before the call
 * returns, and nothing is sent.
 */
#include "soarix/SoarixAPIService.h"

#include "base/Log.h"
#include "base/Text.h"
#include "common/ApiConfig.h"
#include "common/ProcessWide.h"
#include "platform/Http.h"
#include "platform/PreferenceStore.h"

#include <algorithm>

namespace {
const QString Rule = QStringLiteral("========================================");
}

SoarixAPIService::~SoarixAPIService() = default;

SoarixAPIService* SoarixAPIService::Instance() { return instance; }

QString SoarixAPIService::DefaultBaseUrl() { return ApiConfig::BaseUrl(); }

void SoarixAPIService::OnCreate() { ClaimProcessWide(instance, this); }

void SoarixAPIService::OnDestroy() {
    // Only the object that holds the slot empties it, so the end of a duplicate does not take away
    // the instance in use.
    if (instance == this)
        instance = nullptr;
}

void SoarixAPIService::PlaceBet(double amount, const QString& betType, const QObject* owner, Callback callback) {
    // Written as a negation so that NaN, which fails every ordered comparison, is refused along
    // with zero and negative amounts.
    if (!(amount > 0)) {
        Log::Error(QStringLiteral("SOARIX API: Invalid bet amount."));
        if (callback)
            callback(false, nullptr);
        return;
    }
    // A blank type means MANUAL. Otherwise case and outer spaces do not matter: " auto " is sent
    // as AUTO.
    const QString type = (IsBlank(betType) ? QStringLiteral("MANUAL") : betType).trimmed().toUpper();
    if (type != QLatin1String("AUTO") && type != QLatin1String("MANUAL")) {
        Log::Error(QStringLiteral("SOARIX API: Invalid betType -> ") + type);
        if (callback)
            callback(false, nullptr);
        return;
    }
    Json::Ordered body = Json::Ordered::object();
    body["amount"] = amount;
    body["betType"] = type.toStdString();
    PostRequest(QStringLiteral("soarix/bet/place"), body, owner, std::move(callback));
}

void SoarixAPIService::Cashout(const QString& betId, const QObject* owner, Callback callback) {
    if (betId.isEmpty()) {
        Log::Error(QStringLiteral("SOARIX API: BetId is empty."));
        if (callback)
            callback(false, nullptr);
        return;
    }
    Json::Ordered body = Json::Ordered::object();
    body["betId"] = betId.toStdString();
    PostRequest(QStringLiteral("soarix/cashout"), body, owner, std::move(callback));
}

void SoarixAPIService::SendAutoBetHeartbeat(const QObject* owner, Callback callback) {
    // The body is an object without members; the request carries only the session token.
    PostRequest(QStringLiteral("soarix/auto-bet/heartbeat"), Json::Ordered::object(), owner, std::move(callback));
}

void SoarixAPIService::GetUserWallet(const QObject* owner, Callback callback) {
    PostRequest(QStringLiteral("auth/user-wallet"), Json::Ordered::object(), owner, std::move(callback));
}

void SoarixAPIService::GetBetHistory(const QObject* owner, Callback callback) {
    GetRequest(QStringLiteral("soarix/round-history"), owner, std::move(callback));
}

// Reads the store for each request, so a token saved by a later sign-in is used from the next call
// on. A blank token is logged and comes back as an empty array, and both callers still send their
// request.
QByteArray SoarixAPIService::AuthorizationToken() const {
    const QString token = PreferenceStore::GetString(QStringLiteral("AUTH_TOKEN"));
    if (IsBlank(token)) {
        Log::Error(QStringLiteral("SOARIX API: AUTH_TOKEN NOT FOUND"));
        return {};
    }
    Log::Info(QStringLiteral("SOARIX API: Authorization Header Added"));
    return token.toUtf8();
}

void SoarixAPIService::PostRequest(const QString& endpoint, const Json::Ordered& body, const QObject* owner,
                                   Callback callback) {
    QString base = baseUrl;
    // Slashes are stripped from both sides of the joint so that exactly one remains: a base ending
    // in "api/" and "/soarix/cashout" give "api/soarix/cashout".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString path = endpoint;
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    Request request;
    request.url = QUrl(base + QLatin1Char('/') + path);
    const QString text = QString::fromStdString(body.dump());
    request.body = text.toUtf8();
    request.token = AuthorizationToken();
    // Seconds become milliseconds, 40 giving 40000, and a negative setting counts as 0.
    request.timeoutMs = std::max(0, int(timeoutSeconds)) * 1000;
    Log::Info(
        Rule + QStringLiteral("\nSOARIX API POST\nURL: ") + request.url.toString() + QStringLiteral("\nBODY: ") + text +
        QStringLiteral("\nTOKEN EXISTS: ") +
        (PreferenceStore::HasKey(QStringLiteral("AUTH_TOKEN")) ? QStringLiteral("True") : QStringLiteral("False")) +
        QLatin1Char('\n') + Rule);
    // Copied first because arguments are evaluated in no fixed order: a capture of request.url
    // beside the move could read an object already emptied.
    const QUrl url = request.url;
    Transfer(std::move(request), owner,
             [url, callback = std::move(callback)](const Answer& answer) { ProcessResponse(url, answer, callback); });
}

void SoarixAPIService::GetRequest(const QString& endpoint, const QObject* owner, Callback callback) {
    Request request;
    // A Request is a POST unless told otherwise, and Transfer picks the HTTP method from this
    // flag.
    request.post = false;
    request.url = QUrl(baseUrl + endpoint);
    request.token = AuthorizationToken();
    request.timeoutMs = std::max(0, int(timeoutSeconds)) * 1000;
    Log::Info(Rule + QStringLiteral("\nSOARIX API GET\nURL: ") + request.url.toString() + QLatin1Char('\n') + Rule);
    const QUrl url = request.url;
    Transfer(std::move(request), owner,
             [url, callback = std::move(callback)](const Answer& answer) { ProcessResponse(url, answer, callback); });
}

void SoarixAPIService::Transfer(Request request, RequestOwner owner, Done done) {
    HttpRequest http =
        request.post ? HttpRequest::Post(request.url, request.body, "application/json") : HttpRequest::Get(request.url);
    http.SetHeader(request.post ? "Accept" : "Content-Type", "application/json");
    http.bearerToken = request.token;
    http.timeoutMs = request.timeoutMs;
    // Reduces the HTTP result to an Answer, so the code behind it needs no HTTP types. Success
    // follows the outcome, and the status is passed along unjudged.
    std::function<void(const HttpResult&)> answered = [done = std::move(done)](const HttpResult& result) {
        Answer answer;
        answer.success = result.outcome == HttpOutcome::Success;
        answer.status = result.status;
        answer.body = result.body;
        answer.error = result.error;
        done(answer);
    };
    // The owner goes with the request, since SendFor ties the two together; done is not called for
    // an owner that is gone.
    StartRoutine(SendFor(std::move(http), owner, std::move(answered)));
}

void SoarixAPIService::ProcessResponse(const QUrl& url, const Answer& answer, const Callback& callback) {
    const QString text = QString::fromUtf8(answer.body);
    Log::Info(Rule + QStringLiteral("\nSOARIX API RESPONSE\nSTATUS: ") + QString::number(answer.status) +
              QStringLiteral("\nURL: ") + url.toString() + QStringLiteral("\nBODY: ") + text + QLatin1Char('\n') +
              Rule);
    // Stays empty for a blank body, for broken JSON and for JSON that is no object, such as [1,
    // 2]. This does not alter success, so a callback can receive true together with null and must
    // test the pointer.
    std::optional<Json::Value> reply;
    if (!IsBlank(text)) {
        Json::Parsed parsed = Json::Parse(answer.body);
        if (!parsed.Ok())
            Log::Error(QStringLiteral("SOARIX API JSON ERROR: ") + parsed.error);
        else if (!parsed.value.is_object())
            Log::Error(QStringLiteral("SOARIX API JSON ERROR: the answer is no JSON object"));
        else
            reply = std::move(parsed.value);
    }
    // A failed request still had its body parsed above, so the callback can read an error message
    // from the reply.
    if (!answer.success)
        Log::Error(QStringLiteral("SOARIX API ERROR\nStatus: ") + QString::number(answer.status) +
                   QStringLiteral("\nError: ") + answer.error + QStringLiteral("\nResponse: ") + text);
    // The pointer refers to the local reply and is valid only during the callback; a caller that
    // needs the data later must copy it.
    if (callback)
        callback(answer.success, reply ? &*reply : nullptr);
}
