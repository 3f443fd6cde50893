// A thousand rounds at one table with time stepped by hand, to see what the table keeps that it should not.
//   zorvik-bench-soak dragon_tiger|soarix [--rounds N] [--from N]
// The real scene runs in a window; its REST calls are answered by a small server on loopback and each round's
// events are raised through the table's socket link, a few seconds of stepped time a phase. Prints one JSON
// line: the memory held at round `from` (100) and at the last round (1,000), and for Soarix how much of the
// growth is its road grid, which keeps every crash of the session by design.
#include "BenchProcess.h"

#include "app/SceneList.h"
#include "app/Startup.h"
#include "common/ApiConfig.h"
#include "dragon_tiger/DragonTigerSocketManager.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "soarix/SoarixHistoryPanel.h"
#include "soarix/SoarixSocketManager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace {

constexpr double FrameSeconds = 1.0 / 30;

// Answers every REST request at once with a plain success; the socket path finds nothing.
class RestStandIn : public QTcpServer {
public:
    RestStandIn() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { Answer(*socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }

private:
    // Answers once the request's head and its Content-Length of body are in.
    static void Answer(QTcpSocket& socket) {
        QByteArray& request = buffers[&socket];
        request += socket.readAll();
        const qsizetype headEnd = request.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = request.left(headEnd).split('\n');
        qsizetype length = 0;
        for (const QByteArray& line : lines) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (request.size() < headEnd + 4 + length)
            return;
        const QByteArray path = lines.first().split(' ').value(1);  // "POST /api/v1/... HTTP/1.1"
        buffers.remove(&socket);
        QByteArray status = "200 OK";
        QByteArray body = R"({"success":true,"message":"ok"})";
        if (path.startsWith("/socket.io"))
            status = "404 Not Found";
        else if (path.endsWith("auth/user-wallet"))
            body = R"({"success":true,"wallet":{"userId":"me","depositBalance":5000},"data":{"depositBalance":5000}})";
        else if (path.endsWith("bet/history"))
            body = R"({"success":true,"data":[]})";
        else if (path.endsWith("soarix/round-history"))
            body = R"({"success":true,"data":{"history":[]}})";
        socket.write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nConnection: close\r\n" +
                     "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket.disconnectFromHost();
    }
    static inline QHash<QTcpSocket*, QByteArray> buffers;
};

// The scene engine on a window, stepped by hand, with the device clock moving with it.
struct Table {
    QQmlEngine qml;
    QQuickWindow window;
    QQuickItem* stage = nullptr;
    std::unique_ptr<Engine> engine;
    qint64 utcNow = 1'700'000'000'000;
    long long steps = 0;

    Table() {
        qml.addImportPath(QStringLiteral("qrc:/"));
        window.resize(1280, 720);
        stage = new QQuickItem(window.contentItem());
        stage->setSize({1280, 720});
        engine = std::make_unique<Engine>(qml, *stage);
        engine->SetUtcClock([this] { return utcNow; });
        RegisterScenes(*engine);
        window.show();
    }

    // Steps `seconds` of frames; the event loop runs every few frames, so that replies arrive and the
    // window draws now and then.
    void Run(double seconds, const std::function<void(double)>& eachFrame = {}) {
        for (double elapsed = 0; elapsed < seconds; elapsed += FrameSeconds) {
            if (eachFrame)
                eachFrame(elapsed);
            engine->Step(FrameSeconds);
            utcNow += qint64(FrameSeconds * 1000);
            if (++steps % 32 == 0)
                Deliver();
        }
    }

    // What the app's event loop does between frames: it delivers what was posted, and deletes the objects
    // Qt left to be deleted later (the items a repeater lets go of, say); processEvents alone, outside any
    // event loop, never deletes those, and they would count as memory the table keeps.
    static void Deliver() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The memory once the table has run half a second more and the window has drawn what it now holds, so
    // that what the scene graph and the renderer keep for it counts too.
    double Settled() {
        Run(0.5);
        qml.collectGarbage();
        Deliver();
        for (int frame = 0; frame < 2; ++frame)
            DrawOnce();
        return double(ResidentKilobytes()) / 1024;
    }

    // Has the window draw a frame and waits for it to be on screen, for two seconds at most.
    void DrawOnce() {
        std::atomic<bool> drawn = false;
        const QMetaObject::Connection connection = QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; }, Qt::DirectConnection);
        window.update();
        QElapsedTimer waited;
        waited.start();
        while (!drawn && waited.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QObject::disconnect(connection);
        Deliver();
    }
};

template <class Record>
void Raise(const Event<const Record*>& event, const QByteArray& json) {
    const Record record = ReadDragonTiger<Record>(Json::Parse(json).value);
    event.Raise(&record);
}

const char* const Cards[] = {"CA", "D7", "HK", "S10", "C3", "DJ", "H5", "SQ", "C9", "D2"};

// One Dragon Tiger round: 3 s of betting with a dozen bets of other players, 1 s locked, 4 s of the result.
void DragonTigerRound(Table& table, DragonTigerSocketManager& link, int n, std::mt19937& random) {
    const QByteArray id = "r" + QByteArray::number(n);
    Raise(link.OnRoundCreated, R"({"roundId":")" + id + R"(","roundNumber":")" + QByteArray::number(n) +
                                   R"(","status":"BETTING","bettingTime":3,"remainingTime":3000,"bettingEndsAt":)" +
                                   QByteArray::number(table.utcNow + 3000) + "}");
    Raise(
        link.OnVipPlayersUpdated,
        R"({"left":[{"userId":"v1","name":"Rohan","vipLevel":"VIP8","balance":4000}],)"
        R"("right":[{"userId":"v4","name":"Meera","vipLevel":"VIP7","balance":9000}],"otherPlayers":[{"userId":"p1"}]})");
    const char* const sides[] = {"DRAGON", "TIGER", "TIE"};
    int betsMade = 0;
    table.Run(3, [&](double elapsed) {
        for (; betsMade < int(elapsed * 4); ++betsMade) {
            const QByteArray side = sides[random() % 3];
            const QByteArray user = betsMade % 3 ? "p" + QByteArray::number(random() % 9000) : "v1";
            Raise(link.OnBetPlaced, R"({"betId":"b)" + QByteArray::number(betsMade) + R"(","roundId":")" + id +
                                        R"(","userId":")" + user + R"(","selection":")" + side + R"(","amount":100})");
            Raise(link.OnDragonTigerBetPlaced, R"({"userId":")" + user + R"(","betAmount":100,"roundId":")" + id +
                                                   R"(","status":"PLACED","betOn":")" + side + R"("})");
        }
    });
    Raise(link.OnRoundLocked, R"({"roundId":")" + id + R"(","status":"LOCKED","lockTime":1})");
    table.Run(1);
    const unsigned dealt = random() % 10;
    const QByteArray dragon = Cards[dealt];
    const QByteArray tiger = Cards[(dealt + 1 + random() % 9) % 10];  // never the same card twice
    const char* winner = random() % 10 == 0 ? "TIE" : random() % 2 ? "DRAGON" : "TIGER";
    Raise(link.OnRoundSettled, R"({"roundId":")" + id + R"(","status":"SETTLED","winner":")" + winner +
                                   R"(","dragonCard":")" + dragon + R"(","tigerCard":")" + tiger +
                                   R"(","resultTime":4})");
    table.Run(4);
}

// A crash point drawn as the server draws one.
double DrawCrash(std::mt19937& random) {
    return 0.01 + 0.99 / (1.0 - std::uniform_real_distribution<double>(0, 0.99)(random));
}

// One Soarix round: 2 s of betting, a flight of up to 2 s to a crash point drawn as the server draws one,
// and 3 s after the crash.
void SoarixRound(Table& table, SoarixSocketManager& link, int n, std::mt19937& random) {
    const QString id = QStringLiteral("s%1").arg(n);
    link.HandleEvent(QStringLiteral("SOARIX_ROUND_CREATED"),
                     QStringLiteral(R"([{"roundId":"%1","roundNumber":%2,"status":"BETTING"}])").arg(id).arg(n));
    link.HandleEvent(
        QStringLiteral("SOARIX_BETTING"),
        QStringLiteral(R"([{"roundId":"%1","roundNumber":%2,"status":"BETTING","remainingMilliseconds":2000}])")
            .arg(id)
            .arg(n));
    table.Run(2);
    link.HandleEvent(QStringLiteral("SOARIX_FLIGHT_STARTED"), QStringLiteral(R"([{"roundId":"%1"}])").arg(id));
    const double crash = DrawCrash(random);
    const double flight = std::min(2.0, 0.2 + (crash - 1) / 2);
    double told = 0;
    table.Run(flight, [&](double elapsed) {
        if (elapsed - told < 0.1)
            return;
        told = elapsed;
        const double multiplier = 1 + (crash - 1) * elapsed / flight;
        link.HandleEvent(QStringLiteral("SOARIX_MULTIPLIER"),
                         QStringLiteral(R"([{"roundId":"%1","multiplier":%2,"elapsedTime":%3}])")
                             .arg(id)
                             .arg(multiplier, 0, 'f', 2)
                             .arg(elapsed * 4, 0, 'f', 2));
    });
    link.HandleEvent(QStringLiteral("SOARIX_CRASH"),
                     QStringLiteral(R"([{"roundId":"%1","crashMultiplier":%2}])").arg(id).arg(crash, 0, 'f', 2));
    table.Run(3);
}

}  // namespace

int main(int argc, char** argv) {
    PrepareProcess();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString game = args.value(1);
    const int rounds = args.contains("--rounds") ? args.value(args.indexOf("--rounds") + 1).toInt() : 1000;
    const int from = args.contains("--from") ? args.value(args.indexOf("--from") + 1).toInt() : 100;
    if ((game != "dragon_tiger" && game != "soarix") || rounds <= from || from < 1) {
        std::fprintf(stderr, "usage: zorvik-bench-soak dragon_tiger|soarix [--rounds N] [--from N]\n");
        return 2;
    }
    LoadResources();
    QTemporaryDir data;
    OpenDevice(data.path());
    RestStandIn server;
    ApiConfig::PointAt(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())));
    // Without a token the Dragon Tiger link gives up at once; the Soarix link keeps trying a server that
    // has no socket, as it would with a server that is down.
    if (game == "soarix")
        PreferenceStore::SetString(QStringLiteral("AUTH_TOKEN"), QStringLiteral("token"));

    Table table;
    table.engine->LoadScene(game == "soarix" ? QStringLiteral("Soarix") : QStringLiteral("DragonTiger"));
    table.Run(2);
    KeepLargeBlocksApart();  // as the app does once its first frame is drawn
    std::mt19937 random(1);
    auto* dragonTiger = DragonTigerSocketManager::Instance();
    auto* soarix = SoarixSocketManager::Instance();
    auto* grid = table.engine->FindFirst<SoarixHistoryPanel>();
    if ((game == "soarix" && (!soarix || !grid)) || (game == "dragon_tiger" && !dragonTiger)) {
        std::fprintf(stderr, "the %s table did not load\n", qPrintable(game));
        return 1;
    }
    const auto round = [&](int n) {
        if (dragonTiger && game == "dragon_tiger")
            DragonTigerRound(table, *dragonTiger, n, random);
        else
            SoarixRound(table, *soarix, n, random);
    };

    int n = 1;
    for (; n <= from; ++n)
        round(n);
    const double residentFrom = table.Settled();
    const int cellsFrom = grid ? grid->CellCount() : 0;
    for (; n <= rounds; ++n)
        round(n);
    const double residentTo = table.Settled();
    const int cellsTo = grid ? grid->CellCount() : 0;

    QString grown = QStringLiteral("\"growthMb\":%1").arg(residentTo - residentFrom, 0, 'f', 2);
    if (grid) {
        // What a cell of the road grid costs: as many cells again, added the way crashes add them, from results
        // drawn as the rounds drew theirs, so that as many of the cells hold a dot as in play.
        const int before = grid->CellCount();
        while (grid->CellCount() < before + std::max(200, cellsTo - cellsFrom))
            grid->AddHistory(DrawCrash(random));
        const double residentMore = table.Settled();
        const double perCell = (residentMore - residentTo) / double(grid->CellCount() - before);
        const double gridMb = perCell * (cellsTo - cellsFrom);
        grown = QStringLiteral("\"growthMb\":%1,\"roadGridMb\":%2,\"roadGridCells\":[%3,%4],\"totalGrowthMb\":%5")
                    .arg(residentTo - residentFrom - gridMb, 0, 'f', 2)
                    .arg(gridMb, 0, 'f', 2)
                    .arg(cellsFrom)
                    .arg(cellsTo)
                    .arg(residentTo - residentFrom, 0, 'f', 2);
    }
    std::printf(
        "{\"game\":\"%s\",\"from\":%d,\"to\":%d,\"residentFromMb\":%.2f,\"residentToMb\":%.2f,\"steps\":%lld,%s}\n",
        qPrintable(game), from, rounds, residentFrom, residentTo, table.steps, qPrintable(grown));
    std::fflush(stdout);
    return 0;
}
