#pragma once

#include "base/Json.h"
#include "dragon_tiger/DragonTigerModels.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "platform/Http.h"

#include <QString>

#include <functional>

// The table's REST calls, kept across scenes: the bet, the wallet and the bet history, under the stored token,
// each with its own whole-request timeout. It never signs the player out: a 400 or 401 is an error text for the
// caller like any other.
//
// Every call returns at once and ends with exactly one of its two callbacks, on the main thread; none once the
// service is gone, or once its `owner` (the controller that asked) is gone, which also closes its connection.
class DragonTigerAPIService : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(QString, baseUrl, QString())  // the REST base; the build's own when left empty
    SCENE_VALUE(int, timeoutSeconds, 40)
    SCENE_VALUE(bool, persistAcrossScenes, true)
    SCENE_VALUE(bool, enableLogs, true)

public:
    using OnError = std::function<void(const QString&)>;

    static DragonTigerAPIService* Instance();

    void PlaceBet(const QString& selection, int amount, const QObject* owner,
                  std::function<void(const PlaceBetResponse&)> onSuccess, OnError onError);
    void GetWallet(const QObject* owner, std::function<void(const WalletResponse&)> onSuccess, OnError onError);
    void GetBetHistory(const QObject* owner, std::function<void(const Json::Value&)> onSuccess, OnError onError);

    QString BuildUrl(const QString& path) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    using OnAnswer = std::function<void(const Json::Value&)>;

    // Sends at once, in the caller's frame, and hands the parsed answer or the error text back.
    void Send(HttpRequest request, RequestOwner owner, OnAnswer onAnswer, OnError onError);
    void Deliver(const QString& url, const HttpResult& result, const OnAnswer& onAnswer, const OnError& onError) const;
    void PrepareRequest(HttpRequest& request) const;
    static QString GetErrorMessage(const HttpResult& result, const QString& text);

    template <class Reply>
    OnAnswer Typed(std::function<void(const Reply&)> onSuccess) {
        return [onSuccess = std::move(onSuccess)](const Json::Value& answer) {
            const Reply reply = ReadDragonTiger<Reply>(answer);
            if (onSuccess)
                onSuccess(reply);
        };
    }
};
