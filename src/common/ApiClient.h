#pragma once

#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "platform/Http.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// One file part of a multipart upload.
struct ApiFileData {
    ApiFileData(QString fieldName, QString fileName, QString mimeType, QByteArray fileBytes)
        : fieldName(std::move(fieldName)),
          fileName(std::move(fileName)),
          mimeType(std::move(mimeType)),
          fileBytes(std::move(fileBytes)) {}

    QString fieldName;
    QString fileName;
    QString mimeType;
    QByteArray fileBytes;
};

// Receives the answer body on success.
using ApiCallback = std::function<void(const QString&)>;

// What an error callback receives: a message fit to show, and whether the server may have acted on the
// request all the same. It may have when the request went out whole and no refusal came back: the connection
// broke or the time ran out after sending, the answer could not be read, or the server failed (5xx). A callback
// reads both: there is no silent way to take the message alone.
struct ApiError {
    QString message;
    bool mayHaveActed = false;
};
using ApiErrorCallback = std::function<void(const ApiError&)>;

// The REST client of the lobby and the sign-in screens, kept across scenes: GET, JSON POST and multipart
// upload to an endpoint below the base URL, with the bearer token when asked.
//
//     ApiClient::Instance()->Get(ApiEndpoints::GetProfile, this, [this](const QString& body) { … },
//                                [this](const QString& error) { … }, true);
//
// Each request ends with at most one callback, on the main thread. Once `context` (the calling controller) is
// gone it ends with none, and its connection is closed: nobody waits for it. An answer with status 400 or 401
// calls the error callback, then wipes the stored entries and opens the welcome scene one frame later.
class ApiClient : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(QString, baseUrl, QString())  // set from ApiConfig at creation
    SCENE_VALUE(int, timeoutSeconds, 30)      // every request, whole
    SCENE_VALUE(QString, welcomeSceneName, QStringLiteral("Welcome"))
    SCENE_VALUE(bool, clearAllPreferencesOnAuthError, true)  // else only the token goes

public:
    static constexpr char TokenKey[] = "AUTH_TOKEN";

    static ApiClient* Instance();  // none until a client was created

    QString AuthToken() const;
    bool HasToken() const;
    // False, with a log line, when the token is blank or the store refused it: the session is then not kept.
    bool SaveToken(const QString& token);

    void Get(const QString& endpoint, QObject* context, ApiCallback onSuccess, ApiErrorCallback onError,
             bool requireToken);
    // Posts `requestData` as compact JSON; a null or empty record goes as "{}".
    void PostJson(const QString& endpoint, const nlohmann::ordered_json& requestData, QObject* context,
                  ApiCallback onSuccess, ApiErrorCallback onError, bool requireToken);
    // Posts ready JSON text; a blank text goes as "{}".
    void PostRawJson(const QString& endpoint, const QString& jsonData, QObject* context, ApiCallback onSuccess,
                     ApiErrorCallback onError, bool requireToken);
    // The fields in their order, then each file that has bytes.
    void UploadMultipart(const QString& endpoint, const std::vector<std::pair<QString, QString>>& formFields,
                         const std::vector<ApiFileData>& files, QObject* context, ApiCallback onSuccess,
                         ApiErrorCallback onError, bool requireToken);

    // The address of an endpoint: relative ones below the base URL, absolute http and https ones as given.
    QString BuildUrl(const QString& endpoint) const;
    static QString JoinUrl(const QString& base, const QString& endpoint);

    bool IsRedirectingToWelcome() const { return isRedirectingToWelcome; }

protected:
    void OnCreate() override;

private:
    struct Call;

    void Send(const char* kind, const QString& endpoint, HttpRequest request, std::shared_ptr<Call> call,
              bool requireToken);
    void Route(const Call& call, const HttpResult& result);
    Routine SignOut();

    bool isRedirectingToWelcome = false;
};
