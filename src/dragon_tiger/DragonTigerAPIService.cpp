/*
 * Turns the table's bet, wallet and history calls into HTTP requests and their results into one
 * parsed answer or one error text. A public call builds the body and passes it to Send, which adds
 * the headers and the token and starts a routine; Deliver then checks the result step by step.
 * Typed sits between Deliver and the caller's callback where the answer is read into a reply type.
 * One shared instance serves all callers.
 */
#include "dragon_tiger/DragonTigerAPIService.h"

#include "base/Log.h"
#include "base/Text.h"
#include "common/ApiConfig.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"

#include <exception>

namespace {
QPointer<DragonTigerAPIService> instance;
}  // namespace

DragonTigerAPIService* DragonTigerAPIService::Instance() { return instance; }

// The first component to be created becomes the instance; a later one destroys its own object and
// returns before it can be kept across scenes.
void DragonTigerAPIService::OnCreate() {
    if (instance && instance != this) {
        Engine::Current()->Destroy(Object());
        return;
    }
    instance = this;
    if (persistAcrossScenes)
        Engine::Current()->KeepAcrossScenes(Object());
}

void DragonTigerAPIService::OnDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the pointer to the instance that
    // stays.
    if (instance == this)
        instance = nullptr;
}

QString DragonTigerAPIService::BuildUrl(const QString& path) const {
    return JoinAddress(IsBlank(baseUrl) ? ApiConfig::BaseUrl() : baseUrl, path);
}

void DragonTigerAPIService::PlaceBet(const QString& selection, int amount, const QObject* owner,
                                     std::function<void(const PlaceBetResponse&)> onSuccess, OnError onError) {
    // Bad input is answered through onError before this call returns, and no request is sent; an
    // amount of 0 or -10 ends the same way below.
    if (IsBlank(selection)) {
        if (onError)
            onError(QStringLiteral("Please select DRAGON, TIGER or TIE."));
        return;
    }
    if (amount <= 0) {
        if (onError)
            onError(QStringLiteral("Bet amount must be greater than zero."));
        return;
    }
    // The selection is normalised before sending, so " tiger " goes out as "TIGER".
    const PlaceBetRequest body{selection.trimmed().toUpper(), amount};
    const QByteArray json = WriteDragonTiger(body).toUtf8();
    if (enableLogs)
        Log::Info(QStringLiteral("DragonTiger API Request\nURL: %1\nMethod: POST\nBody: %2")
                      .arg(BuildUrl(QStringLiteral("bet/place")), QString::fromUtf8(json)));
    Send(HttpRequest::Post(QUrl(BuildUrl(QStringLiteral("bet/place"))), json, "application/json"), owner,
         Typed(std::move(onSuccess)), std::move(onError));
}

void DragonTigerAPIService::GetWallet(const QObject* owner, std::function<void(const WalletResponse&)> onSuccess,
                                      OnError onError) {
    const QByteArray json = WriteDragonTiger(DragonTigerEmptyRequest{}).toUtf8();
    if (enableLogs)
        Log::Info(QStringLiteral("DragonTiger API Request\nURL: %1\nMethod: POST\nBody: %2")
                      .arg(BuildUrl(QStringLiteral("auth/user-wallet")), QString::fromUtf8(json)));
    Send(HttpRequest::Post(QUrl(BuildUrl(QStringLiteral("auth/user-wallet"))), json, "application/json"), owner,
         Typed(std::move(onSuccess)), std::move(onError));
}

void DragonTigerAPIService::GetBetHistory(const QObject* owner, std::function<void(const Json::Value&)> onSuccess,
                                          OnError onError) {
    Log::Info(QStringLiteral("DragonTiger API -> Calling GET bet/history"));
    if (enableLogs)
        Log::Info(QStringLiteral("DragonTiger API Request\nURL: %1\nMethod: GET")
                      .arg(BuildUrl(QStringLiteral("bet/history"))));
    // The history goes to the caller as raw JSON, without the Typed wrapper and its test for an
    // empty callback, so onSuccess must hold a function.
    Send(HttpRequest::Get(QUrl(BuildUrl(QStringLiteral("bet/history")))), owner, std::move(onSuccess),
         std::move(onError));
}

void DragonTigerAPIService::PrepareRequest(HttpRequest& request) const {
    // A setting of 40 gives 40000 ms; a negative one counts as 0.
    request.timeoutMs = std::max(0, timeoutSeconds) * 1000;
    request.SetHeader("Content-Type", "application/json");
    request.SetHeader("Accept", "application/json");
    // As stored: the socket cleans its token, the REST calls send it as it is.
    const QString token = PreferenceStore::GetString(QStringLiteral("AUTH_TOKEN"));
    // A missing token is logged but does not cancel the call: the request still goes out, only
    // without a bearer token.
    if (IsBlank(token)) {
        Log::Error(QStringLiteral("JWT TOKEN NOT FOUND"));
        return;
    }
    request.bearerToken = token.toUtf8();
    if (enableLogs)
        Log::Info(QStringLiteral("Authorization Header Added"));
}

void DragonTigerAPIService::Send(HttpRequest request, RequestOwner owner, OnAnswer onAnswer, OnError onError) {
    PrepareRequest(request);
    // The address is copied into the callback here because the request itself is moved away in the
    // next statement, while Deliver still needs the address for its log.
    std::function<void(const HttpResult&)> answered =
        [this, url = request.url.toString(), onAnswer = std::move(onAnswer),
         onError = std::move(onError)](const HttpResult& result) { Deliver(url, result, onAnswer, onError); };
    StartRoutine(SendFor(std::move(request), owner, std::move(answered)));
}

void DragonTigerAPIService::Deliver(const QString& url, const HttpResult& result, const OnAnswer& onAnswer,
                                    const OnError& onError) const {
    const QString text = QString::fromUtf8(result.body);
    // Address and body are filled in by one call of arg, so a "%3" inside the address is not taken
    // for a placeholder.
    if (enableLogs)
        Log::Info(QStringLiteral("DragonTiger API Response\nStatus Code: %1\nURL: %2\nResponse: %3")
                      .arg(result.status)
                      .arg(url, text));
    const auto fail = [&onError](const QString& message) {
        if (onError)
            onError(message);
    };
    if (result.outcome != HttpOutcome::Success)
        return fail(GetErrorMessage(result, text));
    if (IsBlank(text))
        return fail(QStringLiteral("API response is empty."));
    const Json::Parsed parsed = Json::Parse(result.body);
    if (!parsed.Ok())
        return fail(QStringLiteral("JSON parse error: ") + parsed.error);
    if (parsed.value.is_null())
        return fail(QStringLiteral("Invalid API response."));
    // An exception thrown while the reply is read, or by the caller's own callback, ends here as
    // an error text instead of leaving through the routine.
    try {
        onAnswer(parsed.value);
    } catch (const std::exception& failure) {
        fail(QStringLiteral("JSON parse error: ") + QString::fromUtf8(failure.what()));
    }
}

// The server's own text wins over the fixed messages. With a blank body, 503 gives the server
// error text, while 403 matches no case and falls to the transport's error, or to the last line if
// that is blank too.
QString DragonTigerAPIService::GetErrorMessage(const HttpResult& result, const QString& text) {
    if (!IsBlank(text))
        return text;
    if (result.status == 401 || result.status == 400)
        return QStringLiteral("Session expired or unauthorized. Please login again.");
    if (result.status == 404)
        return QStringLiteral("API endpoint not found.");
    if (result.status >= 500)
        return QStringLiteral("Server error. Please try again.");
    if (!IsBlank(result.error))
        return result.error;
    return QStringLiteral("Something went wrong.");
}
