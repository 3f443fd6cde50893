#pragma once

#include "support/SceneTest.h"

#include "soarix/SoarixGameManager.h"
#include "soarix/SoarixSocketManager.h"

#include <QTest>

#include <deque>

// The real "Soarix" scene against a game server on loopback that the test answers by hand: every REST
// request waits at the server until the test answers it, the round events go through the real socket link's
// reading, and time is stepped by hand.
class SoarixTable : public SceneTest {
protected:
    struct Waiting {
        QByteArray path;  // below /api/v1/
        QByteArray body;
        QPointer<QTcpSocket> socket;
    };

    SoarixTable() {
        UseScene("Soarix", "Soarix");
        StandIn("Dashboard");
        server.SetHandler([this](const ReceivedRequest& request, QTcpSocket& socket) {
            if (!request.path.startsWith("/api/v1/"))
                return TestServer::Answer(socket, 404, {});  // the socket link finds no server here
            waiting.push_back({request.path.mid(8), request.body, &socket});
        });
    }

    void SetUp() override {
        PreferenceStore::SetString("AUTH_TOKEN", "token");
        window->show();
        Load("Soarix");
        Step(1.0 / 60, 3);
        table = Find<SoarixGameManager>();
        ASSERT_TRUE(table && SoarixSocketManager::Instance());
        ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5000)));
        ASSERT_TRUE(Answer("soarix/round-history", R"({"success":true,"data":{"history":[]}})"));
    }

    static QByteArray Wallet(int bonus) {
        return QStringLiteral(R"({"success":true,"data":{"depositBalance":0,"winningBalance":0,"bonusBalance":%1,)"
                              R"("cashbackBalance":0}})")
            .arg(bonus)
            .toUtf8();
    }

    // Frames of no time until `done` holds, as everywhere in the scene tests; the table's tests call it so.
    bool Settle(const std::function<bool()>& done, int ms = 60000) { return StepUntil(done, ms); }

    // Requests the client has sent to `path` since the scene loaded, as its log tells at the moment of sending.
    int Sent(const QString& path) const {
        const QString url = QStringLiteral("\nURL: ") + server.Origin() + "/api/v1/" + path;
        return Logged(QStringLiteral("SOARIX API POST") + url) + Logged(QStringLiteral("SOARIX API GET") + url);
    }

    // Every request the client has sent has reached the server.
    bool AllArrived() const {
        const int sent =
            Logged(QStringLiteral("SOARIX API POST\nURL: ")) + Logged(QStringLiteral("SOARIX API GET\nURL: "));
        return sent == int(std::count_if(server.requests.begin(), server.requests.end(),
                                         [](const ReceivedRequest& r) { return r.path.startsWith("/api/v1/"); }));
    }

    // Answers the oldest request to `path` once it has reached the server, and waits until the client has
    // read the answer; false when none comes.
    bool Answer(const QByteArray& path, const QByteArray& body, int status = 200) {
        auto found = waiting.end();
        Settle([&] {
            found = std::find_if(waiting.begin(), waiting.end(), [&](const Waiting& w) { return w.path == path; });
            return found != waiting.end();
        });
        if (found == waiting.end() || !found->socket)
            return false;
        QPointer<QTcpSocket> socket = found->socket;
        waiting.erase(found);
        const int read = Logged("SOARIX API RESPONSE");
        TestServer::Answer(*socket, status, body, "Content-Type: application/json\r\n");
        return Settle([&] { return Logged("SOARIX API RESPONSE") > read; });
    }
    QByteArray BodyOf(const QByteArray& path) {
        Settle([&] { return std::any_of(waiting.begin(), waiting.end(), [&](auto& w) { return w.path == path; }); });
        for (const Waiting& w : waiting)
            if (w.path == path)
                return w.body;
        return {};
    }

    // A server event with its argument list, as the socket delivers it.
    void Send(const char* event, const QString& arguments) {
        SoarixSocketManager::Instance()->HandleEvent(QLatin1String(event), arguments);
    }
    void Betting(const QString& round, int remainingMs = 8000, int number = 1) {
        Send("SOARIX_ROUND_CREATED",
             QStringLiteral(R"([{"roundId":"%1","roundNumber":%2,"status":"BETTING"}])").arg(round).arg(number));
        Send("SOARIX_BETTING",
             QStringLiteral(R"([{"roundId":"%1","roundNumber":%2,"status":"BETTING","remainingMilliseconds":%3}])")
                 .arg(round)
                 .arg(number)
                 .arg(remainingMs));
        Step();
    }
    void TakeOff(const QString& round) {
        Send("SOARIX_FLIGHT_STARTED", QStringLiteral(R"([{"roundId":"%1"}])").arg(round));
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
    void AutoPlaced(const QString& round, const QString& betId, int amount) {
        Send("SOARIX_BETTING", QStringLiteral(R"([{"roundId":"%1","status":"PLACED","autoBetStatus":"AUTO",)"
                                              R"("userBet":{"_id":"%2","amount":%3,"betType":"AUTO"}}])")
                                   .arg(round, betId)
                                   .arg(amount));
        Step();
    }
    // Places a bet of the selected amount and lets the server accept it with `betId`.
    void PlaceAccepted(const QString& betId, int balanceAfter = 4990) {
        Tap(table->bet.betButton);
        ASSERT_TRUE(Answer("soarix/bet/place",
                           QStringLiteral(R"({"success":true,"data":{"bet":{"_id":"%1"}}})").arg(betId).toUtf8()));
        ASSERT_TRUE(Answer("auth/user-wallet", Wallet(balanceAfter)));
    }

    QString ButtonText() const { return table->bet.betButtonText->Text(); }
    QString Message() const {
        CommonErrorPopup* popup = table->bet.commonErrorPopup;
        return popup && popup->IsShown() ? popup->messageText->Text() : QString();
    }
    int StripCount() const { return int(table->history.historyItems.size()); }

    std::deque<Waiting> waiting;
    SoarixGameManager* table = nullptr;
};
