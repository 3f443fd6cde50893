#include "SocketPeer.h"
#include "support/QuickTest.h"

#include "engine/Component.h"
#include "platform/Http.h"
#include "platform/socketio/SocketClient.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <iostream>
#include <numeric>

namespace {

using Json = nlohmann::ordered_json;
using Pending = std::shared_ptr<SocketOperation>;
using namespace std::chrono_literals;

// Awaits the client's steps the way the game links do: from a routine on the main thread.
class SocketUser : public Component {
    Q_OBJECT

public:
    SocketClient* client = nullptr;
    QStringList results;

    Routine ConnectAndSend(SocketOptions options, QString event, Json value) {
        Pending connecting = client->Connect(options);
        co_await WaitFor(*connecting);
        results << QStringLiteral("connect %1").arg(connecting->Succeeded());
        Pending sending = client->Emit(event, value);
        co_await WaitFor(*sending);
        results << QStringLiteral("emit %1").arg(sending->Succeeded());
    }
};

class SocketClientTest : public QuickTest {
protected:
    void SetUp() override {
        if (const QString problem = peer.Start(); !problem.isEmpty())
            GTEST_SKIP() << problem.toStdString();
    }

    SocketOptions Options(const SocketPeer& server) const {
        SocketOptions options;
        options.origin = server.Origin();
        options.auth = {{"token", "good-token"}};
        return options;
    }

    // A client whose notifications reach the main thread the way the game links hand them over, and land in
    // `heard` in order with the named events.
    std::unique_ptr<SocketClient> MakeClient(const QStringList& events = {}) {
        auto client = std::make_unique<SocketClient>();
        clientAlive = true;
        Engine* main = engine.get();
        const auto note = [this, main](QString text) {
            if (!clientAlive)
                ++lateNews;
            main->Post([this, text] { heard << text; });
        };
        client->OnConnected([note] { note(QStringLiteral("connected")); });
        client->OnDisconnected([note](const QString& reason) { note(QStringLiteral("disconnected: ") + reason); });
        client->OnError([note](const QString& error) { note(QStringLiteral("error: ") + error); });
        for (const QString& name : events) {
            client->On(name, [this](const SocketEvent& event) {
                if (!clientAlive)
                    ++lateNews;
                heard << event.Name() + QLatin1Char(' ') + event.Text();
                received.push_back(event);
            });
        }
        return client;
    }

    // Steps frames until `condition` holds, for `seconds` of real time at most: the ceiling of a wait, which
    // only a broken build reaches.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 60) {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > seconds * 1000)
                return false;
            QCoreApplication::processEvents();
            Step();
            QThread::msleep(2);
        }
        return true;
    }

    // Our own work is the main thread's CPU time, in ms: on a loaded machine the wall clock also counts the time
    // that other processes had the core.
    static double ThreadMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }

    bool Connect(SocketClient& client, const SocketPeer& server) {
        const Pending connecting = client.Connect(Options(server));
        return StepUntil([&] { return connecting->Done(); }) && connecting->Succeeded();
    }

    SocketPeer peer;
    QStringList heard;
    std::vector<SocketEvent> received;
    std::atomic<bool> clientAlive = true;
    std::atomic<int> lateNews = 0;  // notifications or events after their client was disposed of
};

TEST_F(SocketClientTest, ConnectsWithItsAuthObjectAndReportsEachRefusal) {
    auto client = MakeClient();
    const Pending connecting = client->Connect(Options(peer));
    ASSERT_TRUE(StepUntil([&] { return connecting->Done(); }));
    EXPECT_TRUE(connecting->Succeeded()) << connecting->Error().toStdString();
    EXPECT_TRUE(client->IsConnected());
    StepUntil([] { return false; }, 1.5);
    EXPECT_TRUE(client->IsConnected()) << "it answered the server's pings, one each 0.5 s";
    EXPECT_EQ(heard, QStringList{"connected"});

    const struct {
        const char* what;
        std::function<void(SocketOptions&)> change;
        QString error;
    } cases[] = {
        {"a wrong token",
         [](SocketOptions& o) {
             o.auth = {{"token", "wrong"}};
         },
         R"(bad token "wrong")"},
        {"no auth object", [](SocketOptions& o) { o.auth = nullptr; }, "bad token null"},
        {"a path where no socket is", [](SocketOptions& o) { o.path = "/nowhere"; }, "HTTP 404"},
        {"a port where nothing listens", [](SocketOptions& o) { o.origin = "http://127.0.0.1:9"; }, "refused"},
        {"an address with a path", [](SocketOptions& o) { o.origin += "/api"; }, "http or https origin"},
        {"another scheme", [](SocketOptions& o) { o.origin = "ftp://127.0.0.1"; }, "http or https origin"},
        {"a blank origin", [](SocketOptions& o) { o.origin = " "; }, "http or https origin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        auto refused = MakeClient();
        SocketOptions options = Options(peer);
        c.change(options);
        const Pending attempt = refused->Connect(options);
        ASSERT_TRUE(StepUntil([&] { return attempt->Done() && !heard.isEmpty(); }));
        EXPECT_FALSE(attempt->Succeeded());
        EXPECT_TRUE(attempt->Error().contains(c.error)) << attempt->Error().toStdString();
        EXPECT_EQ(heard, QStringList{"error: " + attempt->Error()}) << "reported once, as the step failed";
        EXPECT_FALSE(refused->IsConnected());
    }
}

TEST_F(SocketClientTest, GivesUpOnAServerThatNeverAnswersAfterItsConnectTimeout) {
    peer.Pause();
    auto client = MakeClient();
    SocketOptions options = Options(peer);
    options.connectTimeout = 300ms;
    QElapsedTimer clock;
    clock.start();
    const Pending connecting = client->Connect(options);
    ASSERT_TRUE(StepUntil([&] { return connecting->Done(); }));
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 10000) << "the time-out asked for, not a default of its own";
    EXPECT_EQ(connecting->Error(), "No connection within 0.3 s");
}

TEST_F(SocketClientTest, CarriesNonAsciiTextBothWaysFromARoutineThatAwaitsEachStep) {
    AddScene("Holder", "import Zorvik.Engine\nSceneObject { fill: true }");
    auto* user = Load("Holder")->AddComponent<SocketUser>();
    auto client = MakeClient({"echo"});
    user->client = client.get();

    const QString text = QString::fromUtf8("नमस्ते ₹100 🐉 Ünïcødé");
    user->StartRoutine(user->ConnectAndSend(Options(peer), "echo", Json{{"text", text.toStdString()}}));
    ASSERT_TRUE(StepUntil([&] { return !received.empty(); }));
    EXPECT_EQ(user->results, QStringList({"connect 1", "emit 1"}));

    const SocketEvent& echo = received.front();
    EXPECT_EQ(QString::fromStdString(echo.Argument(0)["text"].get<std::string>()), text);
    EXPECT_EQ(echo.Read<qsizetype>(1), text.toUcs4().size()) << "the server counts the characters that we meant";
    EXPECT_EQ(QString::fromStdString(echo.Read<std::string>(2)), QString::fromUtf8("जीत ₹500 🐯"));
    EXPECT_TRUE(echo.Text().contains(text));
    EXPECT_THROW(echo.Argument(3), std::out_of_range);
}

TEST_F(SocketClientTest, DeliversEveryPacketOfAnAnswerThatCarriesSeveral) {
    auto client = MakeClient({"several", "largest-batch"});
    ASSERT_TRUE(Connect(*client, peer));
    client->Emit("several", 6);
    ASSERT_TRUE(StepUntil([&] { return received.size() == 6; }));
    client->Emit("largest-batch", nullptr);
    ASSERT_TRUE(StepUntil([&] { return received.size() == 7; }));

    const QString largest = received.back().Name() + " " + received.back().Text();
    EXPECT_EQ(heard, QStringList({"connected", "several [0]", "several [1]", "several [2]", "several [3]",
                                  "several [4]", "several [5]", largest}));
    EXPECT_GE(received.back().Read<int>(), 5) << "the server sent most of them in one answer";
}

TEST_F(SocketClientTest, DeliversABurstOnceAndInOrderWithoutStallingAFrame) {
    constexpr int Count = 10000;
    std::vector<int> ticks;
    ticks.reserve(Count);
    auto client = MakeClient();
    client->On("tick", [&ticks](const SocketEvent& event) { ticks.push_back(event.Argument(0)["i"].get<int>()); });
    ASSERT_TRUE(Connect(*client, peer));

    client->Emit("burst", Count);
    double longestFrame = 0;  // ms
    int frames = 0;
    QElapsedTimer clock;
    clock.start();
    while (ticks.size() < Count && clock.elapsed() < 60000) {  // the ceiling: the loop ends as the last one comes
        QElapsedTimer frame;
        frame.start();
        const double frameStart = ThreadMs();
        Step();
        longestFrame = std::max(longestFrame, ThreadMs() - frameStart);
        ++frames;
        QThread::msleep(std::max<qint64>(0, 16 - frame.elapsed()));  // about 60 frames a second
    }
    const qint64 arrival = clock.elapsed();
    StepUntil([] { return false; }, 0.2);  // nothing more may come

    std::cout << "[ burst    ] " << Count << " events in " << arrival << " ms over " << frames
              << " frames; longest frame " << longestFrame << " ms\n";
    RecordProperty("longest_frame_ms", std::to_string(longestFrame));
    ASSERT_EQ(ticks.size(), std::size_t(Count));
    std::vector<int> inOrder(Count);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    const auto [got, wanted] = std::mismatch(ticks.begin(), ticks.end(), inOrder.begin());
    EXPECT_TRUE(got == ticks.end()) << "event " << *wanted << " came as " << *got;
#ifndef __SANITIZE_ADDRESS__  // a sanitized debug build is many times slower: its figure is only shown
    EXPECT_LT(longestFrame, 16.0 / 4) << "a quarter of a 60 Hz frame at most";
#endif
}

TEST_F(SocketClientTest, BatchesSendsWithinTheServersLimitAndRefusesLargerOnes) {
    auto client = MakeClient();
    ASSERT_TRUE(Connect(*client, peer));

    // The server takes 16384 bytes a request: forty notes of a kilobyte need several.
    const std::string filler(1000, 'x');
    std::vector<Pending> sends;
    for (int i = 0; i < 40; ++i)
        sends.push_back(client->Emit("note", Json{{"i", i}, {"filler", filler}}));
    const Pending tooLarge = client->Emit("note", Json{{"filler", std::string(20000, 'x')}});
    sends.push_back(tooLarge);
    ASSERT_TRUE(StepUntil([&] { return std::all_of(sends.begin(), sends.end(), [](auto& s) { return s->Done(); }); }));
    sends.pop_back();

    for (const Pending& send : sends)
        EXPECT_TRUE(send->Succeeded()) << send->Error().toStdString();
    EXPECT_TRUE(tooLarge->Error().contains("more than the 16384 that the server accepts"))
        << tooLarge->Error().toStdString();
    ASSERT_TRUE(StepUntil([&] { return peer.Lines().filter("note ").size() == 40; }));
    const QStringList notes = peer.Lines().filter("note ");
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(notes[i].startsWith(QStringLiteral("note {\"i\":%1,").arg(i))) << notes[i].left(20).toStdString();
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(SocketClientTest, DropsBinaryEventsAndGoesOn) {
    auto client = MakeClient({"blob", "after"});
    ASSERT_TRUE(Connect(*client, peer));
    client->Emit("binary", nullptr);
    ASSERT_TRUE(StepUntil([&] { return !received.empty(); }));
    EXPECT_EQ(heard, QStringList({"connected", R"(after ["still here"])"}));
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(SocketClientTest, ReportsEachWayThatALiveConnectionEnds) {
    const struct {
        const char* what;
        std::function<void(SocketPeer&, SocketClient&)> end;
        QString reason;
    } cases[] = {
        {"the server disconnects it", [](SocketPeer&, SocketClient& c) { c.Emit("kick", nullptr); },
         "io server disconnect"},
        {"the server stops answering", [](SocketPeer& p, SocketClient&) { p.Pause(); }, "ping timeout"},
        {"the server dies", [](SocketPeer& p, SocketClient&) { p.Kill(); }, "transport error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SocketPeer server;
        ASSERT_TRUE(server.Start().isEmpty());
        heard.clear();
        auto client = MakeClient();
        ASSERT_TRUE(Connect(*client, server));
        StepUntil([&] { return !heard.isEmpty(); });

        QElapsedTimer clock;
        clock.start();
        c.end(server, *client);
        ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }));
        EXPECT_LT(clock.elapsed(), 10000) << "the server pings every 0.5 s and waits 0.5 s for a pong";
        EXPECT_EQ(heard, QStringList({"connected", "disconnected: " + c.reason}));
        EXPECT_FALSE(client->IsConnected());
        const Pending late = client->Emit("note", 1);
        EXPECT_TRUE(late->Done() && !late->Succeeded());
    }
}

// A handshake's ping figures are the server's word: any figure stays within bounds, the link holds, and a server
// that falls silent is found gone within the bounded time.
TEST_F(SocketClientTest, KeepsTheServersPingFiguresWithinBounds) {
    const struct {
        const char* announced;
        qint64 silence;  // ms that the client waits for a silent server
    } cases[] = {
        {R"("pingInterval":9223372036854775807,"pingTimeout":1000000000000)", 2000},
        {R"("pingInterval":1000000000000,"pingTimeout":1000000000000)", 2000},
        {R"("pingInterval":1,"pingTimeout":1)", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announced);
        SocketPeer server;
        ASSERT_TRUE(server.Start({"--announce", c.announced}).isEmpty());
        heard.clear();
        auto client = MakeClient();
        SocketOptions options = Options(server);
        options.longestPing = 1000ms;
        const Pending connecting = client->Connect(options);
        ASSERT_TRUE(StepUntil([&] { return connecting->Done(); }));
        ASSERT_TRUE(connecting->Succeeded()) << connecting->Error().toStdString();
        ASSERT_TRUE(StepUntil([&] { return server.Lines().count("pong") >= 2; }, 10))
            << "the client answers the server's pings every 0.5 s: " << heard.join(", ").toStdString();
        EXPECT_EQ(heard, QStringList{"connected"});

        server.Pause();
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }, double(c.silence) / 1000 + 10));
        EXPECT_EQ(heard, QStringList({"connected", "disconnected: ping timeout"}));
        EXPECT_GE(clock.elapsed(), c.silence - 600) << "the silence began at the last answer, 0.5 s at most before";
    }
}

// A send that a server leaves unanswered as it falls silent, made a second before its last answer: the link ends
// when the silence has lasted its limit ("ping timeout"), not at the send's own time-out, which counts from before
// that answer.
TEST_F(SocketClientTest, ASendThatASilentServerNeverAnswersEndsTheLinkAtItsSilence) {
    SocketPeer server;
    ASSERT_TRUE(
        server.Start({"--ping-timeout", "60000", "--announce", R"("pingInterval":1000,"pingTimeout":1000)"}).isEmpty());
    auto client = MakeClient({"polled"});
    ASSERT_TRUE(Connect(*client, server));
    const Pending holding = client->Emit("hold-posts", nullptr);
    ASSERT_TRUE(StepUntil([&] { return holding->Done(); }));
    const Pending unanswered = client->Emit("answer-polls", nullptr);  // acted on, never answered
    ASSERT_TRUE(StepUntil([&] { return heard.contains("polled [5]"); })) << heard.join(", ").toStdString();
    server.Pause();  // silent from its last answer on, a second after the send
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 7; }, 20)) << heard.join(", ").toStdString();
    EXPECT_EQ(heard.back(), "disconnected: ping timeout");
    EXPECT_FALSE(unanswered->Succeeded());
}

TEST_F(SocketClientTest, LeavesBySendingItsQueueThenTheDisconnectWithoutBlocking) {
    auto client = MakeClient();
    ASSERT_TRUE(Connect(*client, peer));
    const Pending leaving = client->Disconnect();
    EXPECT_FALSE(client->IsConnected());
    ASSERT_TRUE(StepUntil([&] { return leaving->Done() && heard.size() == 2; }));
    EXPECT_TRUE(leaving->Succeeded()) << leaving->Error().toStdString();
    EXPECT_EQ(heard, QStringList({"connected", "disconnected: io client disconnect"}));
    ASSERT_TRUE(StepUntil([&] { return peer.Lines().contains("closed transport close"); }));
    EXPECT_EQ(peer.Lines(), QStringList({"disconnect client namespace disconnect", "closed transport close"}));

    // Disposed of at once: what was started still leaves, in order, and the frame goes on. The window waits for
    // the main thread by the wall clock, a wait for the network included: the fastest of five disposals stays
    // within a quarter of a frame (another process may have the core during one of them, not during all five).
    double fastest = 1e9;  // ms
    for (int trial = 1; trial <= 5; ++trial) {
        SCOPED_TRACE(trial);
        auto second = MakeClient();
        ASSERT_TRUE(Connect(*second, peer));
        const qsizetype before = peer.Lines().size();
        QElapsedTimer wall;
        wall.start();
        for (int i = 1; i <= 3; ++i)
            second->Emit("note", i);
        second->Disconnect();
        second.reset();
        fastest = std::min(fastest, double(wall.nsecsElapsed()) / 1e6);
        ASSERT_TRUE(StepUntil([&] { return peer.Lines().size() == before + 5; }));
        const QStringList left = peer.Lines().mid(before);
        EXPECT_EQ(left, QStringList({"note 1", "note 2", "note 3", "disconnect client namespace disconnect",
                                     "closed transport close"}));
    }
    EXPECT_LT(fastest, 16.0 / 4) << "ms, a quarter of a 60 Hz frame at most";
}

// An answer without end, to a poll, a post or the handshake, ends the connection while it arrives, as a transport
// error or a failed connect, once it is past the bound, and so does one that inflates to more than is safe; the
// client has read little more, and connects again.
TEST_F(SocketClientTest, EndsAnAnswerWithoutEndOnceItPassesTheBound) {
    const struct {
        const char* what;
        const char* flood;  // the event that floods the session's next answer; none floods the handshake
        QString ending;
    } cases[] = {
        {"a poll", "flood-poll", "disconnected: transport error"},
        {"a post", "flood-post", "disconnected: transport error"},
        {"a compressed poll", "flood-gzip", "disconnected: transport error"},
        {"the handshake", nullptr, "error: the server's answer is longer than 8388608 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SocketPeer server;
        // A long silence limit: on a busy machine, reading the flood may keep the pings from being heard for more
        // than a second, and only the bound may end the link here.
        const QStringList options = c.flood ? QStringList{"--ping-timeout", "20000"} : QStringList{"--flood-handshake"};
        ASSERT_TRUE(server.Start(options).isEmpty());
        heard.clear();
        auto client = MakeClient();
        const Pending connecting = client->Connect(Options(server));
        ASSERT_TRUE(StepUntil([&] { return connecting->Done(); }));
        if (c.flood) {
            ASSERT_TRUE(connecting->Succeeded()) << connecting->Error().toStdString();
            client->Emit(QString::fromLatin1(c.flood), nullptr);
            client->Emit("note", 1);  // a post after the one that asked for the flood
        }
        EXPECT_TRUE(StepUntil([&] { return heard.contains(c.ending); })) << heard.join(", ").toStdString();
        const auto flooded = [&] { return server.Lines().filter(QStringLiteral("flooded ")); };
        ASSERT_TRUE(StepUntil([&] { return !flooded().isEmpty(); })) << "the client closed the answer";
        const qint64 written = flooded().front().mid(8).toLongLong();
        EXPECT_LT(written, 4 * LongestAnswerBytes) << "bytes the server wrote before the client closed";

        if (c.flood) {
            heard.clear();
            auto again = MakeClient();
            EXPECT_TRUE(Connect(*again, server)) << "the server is reached again: " << heard.join(", ").toStdString();
        }
    }
}

TEST_F(SocketClientTest, DisposalInMidConnectIsSafe) {
    for (const bool answering : {true, false}) {
        if (!answering)
            peer.Pause();
        for (const int delay : {0, 1, 3, 10, 30}) {
            SCOPED_TRACE(QStringLiteral("%1 ms into a connect to a server that %2answers")
                             .arg(delay)
                             .arg(answering ? "" : "never ")
                             .toStdString());
            auto client = MakeClient({"tick"});
            const Pending connecting = client->Connect(Options(peer));
            QThread::msleep(delay);
            if (delay % 2)
                client->Disconnect();
            client.reset();
            clientAlive = false;
            EXPECT_TRUE(StepUntil([&] { return connecting->Done(); })) << "an awaited connect never hangs";
            StepUntil([] { return false; }, 0.05);
            EXPECT_EQ(lateNews, 0);
        }
    }
}

}  // namespace

#include "SocketClientTest.moc"
