#pragma once

#include "base/Json.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/SceneProperty.h"
#include "platform/Http.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

// The crash game's REST calls, under the stored session token. Every answer reaches its caller in one shape:
// whether the request succeeded, and the body when it is a JSON object (else null). It never signs the player
// out, whatever the status. One object serves the process and is kept across scenes; a copy that a later scene
// brings removes itself. Each call names its `owner`, the part of a table that asked: once the owner is gone,
// as when the player leaves the table, its request ends without a callback and closes its connection.
class SoarixAPIService : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(QString, baseUrl, DefaultBaseUrl())
    SCENE_VALUE(int, timeoutSeconds, 40)  // every call, the round history too

public:
    using Callback = std::function<void(bool success, const Json::Value* reply)>;

    // What goes on the wire, and how long the request may take.
    struct Request {
        bool post = true;
        QUrl url;
        QByteArray body;
        QByteArray token;
        int timeoutMs = 0;
    };
    struct Answer {
        bool success = false;
        int status = 0;
        QByteArray body;
        QString error;
    };
    using Done = std::function<void(const Answer&)>;

    explicit SoarixAPIService(QObject* parent = nullptr) : Component(parent) {}
    ~SoarixAPIService() override;

    static SoarixAPIService* Instance();
    static QString DefaultBaseUrl();

    void PlaceBet(double amount, const QString& betType, const QObject* owner, Callback callback);
    void Cashout(const QString& betId, const QObject* owner, Callback callback);
    void SendAutoBetHeartbeat(const QObject* owner, Callback callback);
    void GetUserWallet(const QObject* owner, Callback callback);
    void GetBetHistory(const QObject* owner, Callback callback);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Sends one request and reports on the main thread once it has ended, unless its owner is gone by then.
    void Transfer(Request request, RequestOwner owner, Done done);
    void PostRequest(const QString& endpoint, const Json::Ordered& body, const QObject* owner, Callback callback);
    void GetRequest(const QString& endpoint, const QObject* owner, Callback callback);
    QByteArray AuthorizationToken() const;
    static void ProcessResponse(const QUrl& url, const Answer& answer, const Callback& callback);

    static inline QPointer<SoarixAPIService> instance;
};
