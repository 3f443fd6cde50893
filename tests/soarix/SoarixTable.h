#pragma once

#include "support/QuickTest.h"

#include "base/Log.h"
#include "platform/PreferenceStore.h"
#include "soarix/SoarixAPIService.h"
#include "soarix/SoarixGameManager.h"
#include "soarix/SoarixSocketManager.h"

#include <QtQml/qqmlregistration.h>
#include <QTest>

#include <deque>

// A game server's REST side that the test answers by hand: every request waits in `sent` until answered.
class ScriptedSoarixService : public SoarixAPIService {
    Q_OBJECT

public:
    struct Sent {
        QString path;
        QByteArray body;
        Done done;
    };
    static inline ScriptedSoarixService* current = nullptr;
    std::deque<Sent> sent;

    ScriptedSoarixService() { current = this; }
    ~ScriptedSoarixService() override {
        if (current == this)
            current = nullptr;
    }

    int Count(const QString& path) const {
        return int(std::count_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.path == path; }));
    }
    // Answers the oldest request to `path` with a status and a body; false when none waits.
    bool Answer(const QString& path, const QByteArray& body, int status = 200) {
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            if (it->path != path)
                continue;
            const Done done = it->done;
            sent.erase(it);
            SoarixAPIService::Answer answer;
            answer.success = status > 0 && status < 400;
            answer.status = status;
            answer.body = body;
            done(answer);
            return true;
        }
        return false;
    }

protected:
    void Transfer(Request request, Done done) override {
        const QString path = request.url.path().section(QStringLiteral("/api/v1/"), 1);
        sent.push_back({path, request.body, std::move(done)});
    }
};

// The real "Soarix" scene with a scripted server: its events go through the real socket link's reading, its
// requests wait for the test's answers, and time is stepped by hand.
class SoarixTable : public QuickTest {
protected:
    void SetUp() override {
        PreferenceStore::SetString(QStringLiteral("AUTH_TOKEN"), QString());
        AddScene("Server", "import Zorvik.Engine\nimport Zorvik.SoarixTest\nSceneObject { ScriptedSoarixService {} }");
        engine->RegisterScene(QStringLiteral("Soarix"), QUrl(QStringLiteral("qrc:/Zorvik/Soarix/Soarix.qml")));
        window->show();
        Load("Server");
        root = Load("Soarix");
        Step(1.0 / 60, 3);
        table = root ? root->FindInChildren<SoarixGameManager>(true) : nullptr;
        server = ScriptedSoarixService::current;
        ASSERT_TRUE(table && server && SoarixSocketManager::Instance());
        Answer("auth/user-wallet", Wallet(5000));
        Answer("soarix/round-history", R"({"success":true,"data":{"history":[]}})");
    }

    static QByteArray Wallet(int bonus) {
        return QStringLiteral(
                   R"({"success":true,"data":{"depositBalance":0,"winningBalance":0,"bonusBalance":%1,"cashbackBalance":0}})")
            .arg(bonus)
            .toUtf8();
    }
    bool Answer(const QString& path, const QByteArray& body, int status = 200) {
        return server->Answer(path, body, status);
    }

    // A server event with its argument list, as the socket delivers it.
    void Send(const char* event, const QString& arguments) {
        SoarixSocketManager::Instance()->HandleEvent(QLatin1String(event), arguments);
    }
    void Betting(const QString& round, int remainingMs = 8000) {
        Send("SOARIX_ROUND_CREATED",
             QStringLiteral(R"([{"roundId":"%1","roundNumber":1,"status":"BETTING"}])").arg(round));
        Send("SOARIX_BETTING",
             QStringLiteral(R"([{"roundId":"%1","roundNumber":1,"status":"BETTING","remainingMilliseconds":%2}])")
                 .arg(round)
                 .arg(remainingMs));
        Step();
    }
    void Fly(const QString& round, double multiplier, double seconds) {
        Send("SOARIX_MULTIPLIER", QStringLiteral(R"([{"roundId":"%1","multiplier":%2,"elapsedTime":%3}])")
                                      .arg(round)
                                      .arg(multiplier)
                                      .arg(seconds));
        Step();
    }
    void Crash(const QString& round, double multiplier) {
        Send("SOARIX_CRASH", QStringLiteral(R"([{"roundId":"%1","crashMultiplier":%2}])").arg(round).arg(multiplier));
        Step();
    }
    // Places a bet of the selected amount and lets the server accept it with `betId`.
    void PlaceAccepted(const QString& betId) {
        Tap(table->bet.betButton);
        ASSERT_TRUE(Answer("soarix/bet/place",
                           QStringLiteral(R"({"success":true,"data":{"bet":{"_id":"%1"}}})").arg(betId).toUtf8()));
        Answer("auth/user-wallet", Wallet(4990));
        Step();
    }

    void Tap(SceneObject* target) {
        ASSERT_TRUE(target);
        const QPoint at = target->WindowRect().center().toPoint();
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        Step();
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
        Step();
    }
    QString ButtonText() const { return table->bet.betButtonText->Text(); }
    int StripCount() const {
        int count = 0;
        for (const auto& entry : table->history.historyItems)
            count += entry && !entry->property("doomed").toBool();
        return count;
    }

    SceneObject* root = nullptr;
    SoarixGameManager* table = nullptr;
    ScriptedSoarixService* server = nullptr;
};
