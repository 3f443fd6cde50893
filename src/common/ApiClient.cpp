/*
 * Turns endpoint calls into HTTP requests and sorts what comes back. Get, PostRawJson and
 * UploadMultipart bundle the caller's callbacks into a Call and hand it with a request to Send;
 * PostJson makes its text and goes on through PostRawJson. Send adds timeout, headers and token
 * and starts a routine whose result lands in Route, which picks the callback and, on 400 or 401,
 * starts SignOut. The token is not kept in a member: it is read from PreferenceStore at each use,
 * so a saved or wiped token counts from the next request on.
 */
#include "common/ApiClient.h"

#include "base/Log.h"
#include "common/ApiConfig.h"
#include "common/GameAudioManager.h"
#include "common/ProcessWide.h"
#include "engine/Engine.h"
#include "platform/MultipartBody.h"
#include "platform/PreferenceStore.h"

namespace {

// A QPointer turns null when the client is destroyed, so Instance() then returns null and not a
// dangling pointer.
QPointer<ApiClient> instance;

bool IsAbsoluteWebAddress(const QString& endpoint) {
    return endpoint.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           endpoint.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace

// A request's callbacks, bound to the controller that asked.
struct ApiClient::Call {
    RequestOwner owner;
    ApiCallback onSuccess;
    ApiErrorCallback onError;

    // The owner is tested when the answer arrives, not when the request starts, because the
    // controller can be destroyed in between and the callbacks may capture it.
    void Succeed(const QString& body) const {
        if (onSuccess && !owner.Gone())
            Engine::Guard("An API callback", [&] { onSuccess(body); });
    }
    void Fail(const ApiError& error) const {
        if (onError && !owner.Gone())
            Engine::Guard("An API callback", [&] { onError(error); });
    }
};

ApiClient* ApiClient::Instance() { return instance; }

// A client that does not get the process-wide claim leaves before it touches its base URL.
void ApiClient::OnCreate() {
    if (!ClaimProcessWide(instance, this))
        return;
    baseUrl = ApiConfig::BaseUrl();
    Log::Info(QStringLiteral("ApiClient initialized. Base URL: ") + baseUrl);
}

QString ApiClient::AuthToken() const { return PreferenceStore::GetString(QLatin1String(TokenKey)); }

bool ApiClient::HasToken() const { return !AuthToken().isEmpty(); }

bool ApiClient::SaveToken(const QString& token) {
    if (token.trimmed().isEmpty()) {
        Log::Warning(QStringLiteral("Token is empty."));
        return false;
    }
    return PreferenceStore::SetString(QLatin1String(TokenKey), token);
}

// Puts exactly one slash at the seam: "/api/v1" or "/api/v1/" with "auth/profile" or
// "/auth/profile" all end in "/api/v1/auth/profile". A blank endpoint yields the base itself.
QString ApiClient::JoinUrl(const QString& base, const QString& endpoint) {
    if (endpoint.trimmed().isEmpty())
        return base;
    if (IsAbsoluteWebAddress(endpoint))
        return endpoint;
    const QString head = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return head + (endpoint.startsWith(QLatin1Char('/')) ? endpoint.mid(1) : endpoint);
}

QString ApiClient::BuildUrl(const QString& endpoint) const {
    // A blank scene value, as before OnCreate has run, falls back to the configured address. An
    // empty result is the failure signal that Send checks for.
    const QString base = baseUrl.trimmed().isEmpty() ? ApiConfig::BaseUrl() : baseUrl;
    if (base.trimmed().isEmpty()) {
        Log::Error(QStringLiteral("API Base URL is empty."));
        return {};
    }
    return JoinUrl(base, endpoint);
}

void ApiClient::Get(const QString& endpoint, QObject* context, ApiCallback onSuccess, ApiErrorCallback onError,
                    bool requireToken) {
    // Shared, because the answer handler made in Send is a std::function, which must be copyable,
    // and it outlives this method.
    auto call = std::make_shared<Call>(Call{context, std::move(onSuccess), std::move(onError)});
    Send("GET", endpoint, HttpRequest::Get(QUrl(BuildUrl(endpoint))), std::move(call), requireToken);
}

void ApiClient::PostJson(const QString& endpoint, const nlohmann::ordered_json& requestData, QObject* context,
                         ApiCallback onSuccess, ApiErrorCallback onError, bool requireToken) {
    // A null record would dump as "null", so it is sent as an empty object. The replace handler
    // swaps invalid UTF-8 for the replacement character; the default handler would throw here.
    const std::string text = requestData.is_null()
                                 ? std::string("{}")
                                 : requestData.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    PostRawJson(endpoint, QString::fromStdString(text), context, std::move(onSuccess), std::move(onError),
                requireToken);
}

void ApiClient::PostRawJson(const QString& endpoint, const QString& jsonData, QObject* context, ApiCallback onSuccess,
                            ApiErrorCallback onError, bool requireToken) {
    auto call = std::make_shared<Call>(Call{context, std::move(onSuccess), std::move(onError)});
    const QByteArray body = jsonData.trimmed().isEmpty() ? QByteArray("{}") : jsonData.toUtf8();
    HttpRequest request = HttpRequest::Post(QUrl(BuildUrl(endpoint)), body, "application/json");
    Send("POST", endpoint, std::move(request), std::move(call), requireToken);
}

void ApiClient::UploadMultipart(const QString& endpoint, const std::vector<std::pair<QString, QString>>& formFields,
                                const std::vector<ApiFileData>& files, QObject* context, ApiCallback onSuccess,
                                ApiErrorCallback onError, bool requireToken) {
    auto call = std::make_shared<Call>(Call{context, std::move(onSuccess), std::move(onError)});
    MultipartBody form;
    for (const auto& [name, value] : formFields)
        form.AddField(name, value);
    for (const ApiFileData& file : files) {
        // A file without bytes is skipped without telling the caller; the fields and the other
        // files still go.
        if (!file.fileBytes.isEmpty())
            form.AddFile(file.fieldName, file.fileName, file.mimeType, file.fileBytes);
    }
    // Body and content type must come from the same form, since the header names the boundary that
    // separates the parts.
    HttpRequest request = HttpRequest::Post(QUrl(BuildUrl(endpoint)), form.Bytes(), form.ContentType());
    Send("MULTIPART", endpoint, std::move(request), std::move(call), requireToken);
}

void ApiClient::Send(const char* kind, const QString& endpoint, HttpRequest request, std::shared_ptr<Call> call,
                     bool requireToken) {
    if (request.url.isEmpty()) {
        Log::Error(QStringLiteral("API URL could not be created."));
        // This failure and the one for an inactive client call back before Send returns, so a
        // caller must have its own state, such as a loading flag, set before it makes the request.
        // Both leave mayHaveActed false, as nothing went out.
        call->Fail({QStringLiteral("API URL could not be created.")});
        return;
    }
    // Seconds to milliseconds, 30 becoming 30000; a negative setting counts as 0.
    request.timeoutMs = std::max(0, timeoutSeconds) * 1000;
    request.SetHeader("Accept", "application/json");
    if (requireToken) {
        const QString token = AuthToken();
        // A missing token does not stop the request: it goes out without a bearer, and the
        // server's refusal then takes the usual way through Route.
        if (token.isEmpty())
            Log::Warning(QStringLiteral("API requires token but token is empty."));
        else
            request.bearerToken = token.toUtf8();
    }
    Log::Info(QStringLiteral("%1 API: %2").arg(QLatin1String(kind), request.url.toDisplayString(QUrl::RemoveUserInfo)));
    if (!IsActiveAndEnabled()) {
        Log::Error(QStringLiteral("ApiClient is not active; the request to %1 is not sent").arg(endpoint));
        call->Fail({QStringLiteral("Something went wrong.")});
        return;
    }
    // The routine gets its own copy of the owner, apart from the one in the Call, so that it too
    // can tell when the controller is gone.
    RequestOwner owner = call->owner;
    std::function<void(const HttpResult&)> answered = [this, call](const HttpResult& result) { Route(*call, result); };
    StartRoutine(SendFor(std::move(request), std::move(owner), std::move(answered)));
}

void ApiClient::Route(const Call& call, const HttpResult& result) {
    const QString body = QString::fromUtf8(result.body);
    Log::Info(QStringLiteral("API Response Code: %1").arg(result.status));
    // Order matters: success is settled first, then 400 and 401 by status, and only the remaining
    // failures by outcome. Placed after the switch, a 401 would be reported as an ordinary server
    // error and the session would stay.
    if (result.outcome == HttpOutcome::Success) {
        call.Succeed(body);
        return;
    }
    if (result.status == 400 || result.status == 401) {
        call.Fail({body.trimmed().isEmpty() ? QStringLiteral("User not found. Please login again.") : body});
        // Several requests can be refused together. Each gets its own error callback, but while a
        // sign-out is under way no second one starts.
        if (!isRedirectingToWelcome) {
            Log::Error(QStringLiteral("API Error %1: the local session is cleared and %2 opens")
                           .arg(result.status)
                           .arg(welcomeSceneName));
            StartRoutine(SignOut());
        }
        return;
    }
    QString error;
    QString logged;  // answer bodies never reach the log
    switch (result.outcome) {
        case HttpOutcome::DataProcessingError:
            error = logged = QStringLiteral("Unable to process server response.");
            break;
        // The caller gets the server's own text when there is one, while the log gets only the
        // status code.
        case HttpOutcome::ProtocolError:
            logged = QStringLiteral("Server error. Code: %1").arg(result.status);
            error = body.trimmed().isEmpty() ? logged : body;
            break;
        case HttpOutcome::ConnectionError:
            error = logged = QStringLiteral("Please check your internet connection.");
            break;
        default:
            error = logged = result.error.trimmed().isEmpty() ? QStringLiteral("Something went wrong.") : result.error;
            break;
    }
    Log::Error(QStringLiteral("API Error: ") + logged);
    // Tells a caller whether repeating the request could act twice. A 503 or a connection lost
    // after sending gives true; a 404, or a connection that failed before sending, gives false.
    const bool failedAfterSending = result.outcome == HttpOutcome::ConnectionError ||
                                    result.outcome == HttpOutcome::DataProcessingError ||
                                    (result.outcome == HttpOutcome::ProtocolError && result.status >= 500);
    call.Fail({error, result.sent && failedAfterSending});
}

// Clears the session, then loads the welcome scene. The flag has to be reset on each way out, or
// later 400 and 401 answers would no longer lead to the welcome scene. The two early exits come
// after the wipe, so the user stays in the current scene without a session.
Routine ApiClient::SignOut() {
    isRedirectingToWelcome = true;
    if (clearAllPreferencesOnAuthError)
        PreferenceStore::DeleteAll();
    else
        PreferenceStore::DeleteKey(QLatin1String(TokenKey));
    PreferenceStore::Save();
    Log::Info(QStringLiteral("Local user/session data cleared."));
    // A game's music must not go on playing over the welcome screen.
    if (GameAudioManager* audio = GameAudioManager::Instance())
        audio->EnterDashboardMode();

    co_await NextFrame();

    Engine* engine = Engine::Current();
    const QString scene = welcomeSceneName.trimmed();
    if (scene.isEmpty()) {
        Log::Error(QStringLiteral("ApiClient: Welcome Scene name empty hai."));
        isRedirectingToWelcome = false;
        co_return;
    }
    if (!engine->HasScene(scene)) {
        Log::Error(QStringLiteral("ApiClient: scene '%1' is not part of the build.").arg(scene));
        isRedirectingToWelcome = false;
        co_return;
    }
    const std::shared_ptr<SceneLoad> load = engine->LoadSceneInBackground(scene);
    // A null load counts as finished, so the wait cannot hang on it. The lambda keeps its own
    // reference to the load while it is polled.
    const std::function<bool()> loaded = [load] { return !load || load->done; };
    // The flag stays set until the load is done, so late refusals of the old scene's requests do
    // not start another sign-out.
    co_await Until(loaded);
    isRedirectingToWelcome = false;
}
