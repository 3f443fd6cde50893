#pragma once

#include "base/Json.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/SceneProperty.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

// The crash game's REST calls, under the stored session token. Every answer reaches its caller in one shape:
// whether the request succeeded, and the body when it is a JSON object (else null). It never signs the player
// out, whatever the status. One object serves the process and is kept across scenes; a copy that a later scene
// brings removes itself.
class SoarixAPIService : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(QString, baseUrl, DefaultBaseUrl())

public:
    using Callback = std::function<void(bool success, const Json::Value* reply)>;

    // What goes on the wire, and how long the request may take (0: as long as the platform lets it).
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

    static constexpr int PostTimeoutMs = 40000;

    explicit SoarixAPIService(QObject* parent = nullptr) : Component(parent) {}
    ~SoarixAPIService() override;

    static SoarixAPIService* Instance();
    static QString DefaultBaseUrl();

    void PlaceBet(double amount, const QString& betType, Callback callback);
    void Cashout(const QString& betId, Callback callback);
    void SendAutoBetHeartbeat(Callback callback);
    void GetUserWallet(Callback callback);
    void GetBetHistory(Callback callback);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Sends one request and reports on the main thread once it has ended.
    void Transfer(Request request, Done done);
    void PostRequest(const QString& endpoint, const Json::Value& body, Callback callback);
    void GetRequest(const QString& endpoint, Callback callback);
    QByteArray AuthorizationToken() const;
    static void ProcessResponse(const QUrl& url, const Answer& answer, const Callback& callback);
    Routine Send(Request request, Done done);

    static inline QPointer<SoarixAPIService> instance;
};
