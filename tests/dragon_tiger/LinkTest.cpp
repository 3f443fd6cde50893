/*
 * Runs the table's socket link against a live Socket.IO peer and checks how it connects, joins its
 * room, reports errors and is connected again after a drop. LinkTest loads a scene with little but
 * the link and notes what it raises, in order, in heard; a second client asks the server to send
 * the room an event or to end its connections. TableLinkTest uses the whole table instead and
 * counts drops and tries in the log. Where the peer cannot start, the tests are skipped.
 */
#include "TableTest.h"
#include "socketio/SocketPeer.h"
#include "support/SceneTest.h"

#include "dragon_tiger/DragonTigerSocketManager.h"
#include "platform/socketio/SocketClient.h"

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

// The table's link against the real Socket.IO server of the socket tests, which puts a link that joins a room
// into it and lets the test send that room any event.
class LinkTest : public SceneTest {
protected:
    void SetUp() override {
        // Start() returns what went wrong, or an empty text. A skip in SetUp() also keeps the
        // test's body from running without its server.
        if (const QString problem = peer.Start(); !problem.isEmpty())
            GTEST_SKIP() << problem.toStdString();
        // The origin stands between blanks and has two slashes after it, which the link must cut
        // off before it can connect. connectOnStart is off so that a test can add its listeners
        // before the first attempt.
        AddScene("Table", QStringLiteral(R"(import Zorvik.Engine
import Zorvik.DragonTiger
SceneObject {
    fill: true
    SceneObject { DragonTigerSocketManager { socketUrl: " %1// "; connectOnStart: false } }
})")
                              .arg(peer.Origin())
                              .toUtf8());
    }
    // Sits the link at its table with `token` stored, and notes what it raises.
    DragonTigerSocketManager* Open(const QString& token) {
        PreferenceStore::SetString("AUTH_TOKEN", token);
        Load("Table");
        DragonTigerSocketManager* link = DragonTigerSocketManager::Instance();
        if (!link)
            return nullptr;
        link->OnConnected.Add(link, 1, [this] { heard << "connected"; });
        link->OnDisconnected.Add(link, 2, [this] { heard << "disconnected"; });
        link->OnConnectionError.Add(link, 3, [this](const QString& error) { heard << "error: " + error; });
        link->OnRoundLocked.Add(link, 4, [this](const RoundLockedPayload* locked) {
            heard << (locked ? QStringLiteral("locked %1 for %2").arg(locked->roundId).arg(locked->lockTime)
                             : QStringLiteral("locked, no record"));
        });
        return link;
    }

    // The server's word for it: what it was asked to join.
    QStringList Joins() { return peer.Lines().filter(QStringLiteral("JOIN_ROOM")); }

    // A second client, as another player, through which the server sends the table's room an event.
    void SendToRoom(const char* event, Json args) {
        // Made on first use and then kept, so one connection carries all the events of a test.
        if (!sender) {
            sender = std::make_unique<SocketClient>();
            SocketOptions options;
            options.origin = peer.Origin();
            options.auth = {{"token", "good-token"}};
            const std::shared_ptr<SocketOperation> connecting = sender->Connect(options);
            ASSERT_TRUE(StepUntil([&] { return connecting->Done(); }) && connecting->Succeeded());
        }
        // Waits until the link has raised something for this event before the next can be sent.
        // That keeps heard in the order of sending, so a test can read it by index.
        const qsizetype before = heard.size();
        sender->Emit("to-room", Json{{"room", "DRAGON_TIGER_ROOM"}, {"event", event}, {"args", std::move(args)}});
        ASSERT_TRUE(StepUntil([&] { return heard.size() > before; })) << event;
    }

    // Declared before sender and so destroyed after it: the client goes while its server is still
    // there.
    SocketPeer peer;
    std::unique_ptr<SocketClient> sender;
    QStringList heard;
};

TEST_F(LinkTest, JoinsItsRoomOnceAfterEveryConnect) {
    DragonTigerSocketManager* link = Open(QStringLiteral(R"(  "bEaReR good-token"  )"));
    ASSERT_TRUE(link);
    link->Connect();
    // The second call meets the attempt still under way, logs the line and starts nothing, so one
    // connect and one join follow.
    link->Connect();
    EXPECT_EQ(Logged("Socket connection already in progress."), 1);
    ASSERT_TRUE(StepUntil([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard, QStringList{"connected"}) << "the token went without its quotes and its Bearer";
    EXPECT_EQ(link->ConnectionStatus(), "Connected");
    ASSERT_TRUE(StepUntil([&] { return Joins().size() == 1; }));
    EXPECT_EQ(Joins(), QStringList{R"(JOIN_ROOM {"room":"DRAGON_TIGER_ROOM"})"});
    EXPECT_FALSE(log.join('\n').contains("good-token")) << "the token is never logged";

    link->Connect();  // already connected: nothing more
    // A Socket.IO server forgets a connection's rooms when the connection ends. The new connection
    // must therefore join again, which makes two joins in all.
    link->Reconnect();
    ASSERT_TRUE(StepUntil([&] { return Joins().size() == 2; }));
    ASSERT_TRUE(StepUntil([&] { return heard.back() == "connected" && heard.count("connected") == 2; }));
    // The condition never holds, so this just lets time pass in which a join too many would show
    // itself.
    StepUntil([] { return false; }, 300);
    EXPECT_EQ(Joins().size(), 2);

    // The server ends the connection: the link says so and does not try again by itself.
    sender = std::make_unique<SocketClient>();
    SocketOptions options;
    options.origin = peer.Origin();
    options.auth = {{"token", "good-token"}};
    const std::shared_ptr<SocketOperation> connecting = sender->Connect(options);
    ASSERT_TRUE(StepUntil([&] { return connecting->Done(); }));
    sender->Emit("kick-room", "DRAGON_TIGER_ROOM");
    const qsizetype before = heard.size();
    ASSERT_TRUE(StepUntil([&] { return heard.size() == before + 1; }));
    EXPECT_EQ(heard.back(), "disconnected");
    EXPECT_EQ(link->ConnectionStatus(), "Disconnected");
    // This is Socket.IO's own reason for a disconnect made by the server.
    EXPECT_EQ(link->LastError(), "io server disconnect");
    StepUntil([] { return false; }, 500);
    EXPECT_EQ(Joins().size(), 2);
    EXPECT_FALSE(link->IsConnected());
}

TEST_F(LinkTest, ATokenTheServerRefusesOrNoTokenFailsTheAttempt) {
    // The token "wrong" travels to the server, whose refusal quotes it. The second one has nothing
    // left once its quotes and its Bearer are off, so it ends like the empty one, with an error
    // that names the missing AUTH_TOKEN.
    const struct {
        const char* stored;
        const char* error;
    } cases[] = {{"wrong", R"(bad token "wrong")"}, {R"("Bearer ")", "AUTH_TOKEN"}, {"", "AUTH_TOKEN"}};
    for (const auto& c : cases) {
        heard.clear();
        DragonTigerSocketManager* link = Open(QString::fromLatin1(c.stored));
        ASSERT_TRUE(link);
        link->Connect();
        ASSERT_TRUE(StepUntil([&] { return !heard.isEmpty(); })) << c.stored;
        ASSERT_EQ(heard.size(), 1) << c.stored;
        EXPECT_TRUE(heard.front().startsWith("error: ") && heard.front().contains(c.error))
            << heard.front().toStdString();
        EXPECT_EQ(link->ConnectionStatus(), "Connection Failed") << c.stored;
        EXPECT_FALSE(link->IsConnecting()) << c.stored;
    }
    // A join belongs to a connection that stands, and none of the three attempts got that far.
    EXPECT_TRUE(Joins().isEmpty());
}

TEST_F(LinkTest, AnOriginOfBlanksFailsAndOnlyAnUnsetOneIsTheBuilds) {
    // A setting of blanks and an empty one both fail on the address. Without the line the link
    // keeps its default address and gets as far as the next check, the token; none is stored here,
    // so the AUTH_TOKEN error shows that the address was accepted.
    const struct {
        const char* setting;  // the scene's line
        const char* heard;
    } cases[] = {{R"(socketUrl: "   ";)", "error: Socket URL is empty."},
                 {R"(socketUrl: "";)", "error: Socket URL is empty."},
                 {"", "error: AUTH_TOKEN"}};
    int scene = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("Table%1").arg(++scene);
        AddScene(name, QStringLiteral(R"(import Zorvik.Engine
import Zorvik.DragonTiger
SceneObject {
    SceneObject { DragonTigerSocketManager { %1 connectOnStart: false; persistAcrossScenes: false } }
})")
                           .arg(QString::fromLatin1(c.setting))
                           .toUtf8());
        // With persistAcrossScenes off, a case's link goes with its scene, and Instance() then
        // gives the one from the scene just loaded.
        Load(name);
        DragonTigerSocketManager* link = DragonTigerSocketManager::Instance();
        ASSERT_TRUE(link) << c.setting;
        heard.clear();
        link->OnConnectionError.Add(link, 1, [this](const QString& error) { heard << "error: " + error; });
        link->Connect();
        // No frame is stepped after Connect(): these errors are raised inside the call itself.
        ASSERT_EQ(heard.size(), 1) << c.setting;
        EXPECT_TRUE(heard.front().startsWith(QLatin1String(c.heard))) << heard.front().toStdString();
        EXPECT_EQ(link->ConnectionStatus(), "Connection Failed") << c.setting;
        if (!*c.setting) {
            EXPECT_EQ(link->socketUrl, ApiConfig::SocketUrl()) << "unset, it is the build's";
        }
    }
}

TEST_F(LinkTest, AnUnreadablePayloadReachesTheTableAsAConnectionError) {
    DragonTigerSocketManager* link = Open("good-token");
    ASSERT_TRUE(link);
    link->Connect();
    ASSERT_TRUE(StepUntil([&] { return Joins().size() == 1 && !heard.isEmpty(); }));
    // A listener that throws while handling a readable record is reported in the same way as a
    // record that cannot be read.
    link->OnWalletUpdated.Add(link, 5, [](const WalletUpdatedPayload*) { throw std::runtime_error("no room"); });

    // The outer array holds the event's arguments, here a single object.
    SendToRoom("ROUND_LOCKED", Json::array({{{"_id", "r7"}, {"lockTime", "5"}}}));
    SendToRoom("ROUND_LOCKED", Json::array({{{"roundId", "r7"}, {"lockTime", "soon"}}}));
    // No argument at all counts as unreadable, while an explicit null reaches the listeners as a
    // null record.
    SendToRoom("ROUND_LOCKED", Json::array());
    SendToRoom("ROUND_LOCKED", Json::array({nullptr}));
    SendToRoom("WALLET_UPDATED", Json::array({{{"depositBalance", 10}}}));
    // One entry for the connect and one for each of the five events, so heard[1] to heard[5]
    // follow the order of sending.
    ASSERT_EQ(heard.size(), 6);
    EXPECT_EQ(heard[1], "locked r7 for 5") << "the id from _id, the number from its text";
    EXPECT_TRUE(heard[2].startsWith(R"(error: ROUND_LOCKED parse error: "lockTime": )")) << heard[2].toStdString();
    EXPECT_TRUE(heard[3].startsWith("error: ROUND_LOCKED parse error: ")) << heard[3].toStdString();
    EXPECT_EQ(heard[4], "locked, no record");
    EXPECT_EQ(heard[5], "error: WALLET_UPDATED parse error: no room");
    EXPECT_EQ(link->ConnectionStatus(), "Connected") << "the connection stays as it is";
    EXPECT_EQ(link->LastError(), "WALLET_UPDATED parse error: no room");
    EXPECT_TRUE(link->IsConnected());
}

// The table's reconnect loop against a server that takes the link in and drops it at once: each drop is
// followed by a try only after the loop's pause, not at once, while a connection that lived is tried again at
// once when it drops.
class TableLinkTest : public TableTest {
protected:
    int Tries() const { return Logged("DRAGON TIGER -> TRYING SOCKET RECONNECT"); }
    int Drops() const { return Logged("DRAGON TIGER -> SOCKET DISCONNECTED"); }

    SocketPeer peer;
};

TEST_F(TableLinkTest, ALinkThatEndsAsItOpensIsTriedAgainOnlyAfterThePause) {
    if (const QString problem = peer.Start(); !problem.isEmpty())
        GTEST_SKIP() << problem.toStdString();
    ASSERT_TRUE(Sit());
    link->socketUrl = peer.Origin();
    PreferenceStore::SetString("AUTH_TOKEN", "dropped-token");
    link->Connect();
    for (int drop = 1; drop <= 3; ++drop) {
        SCOPED_TRACE(drop);
        ASSERT_TRUE(StepUntil([&] { return Drops() == drop; }));
        // The test opened the first connection itself and that is no logged try, so the tries stay
        // one behind the drops until the pause is over.
        EXPECT_EQ(Tries(), drop - 1) << "no try in the frame of the drop";
        // Five steps of 0.5 s stop at 2.5 s, just short of the pause; the single step further down
        // completes the 3 s.
        Step(0.5, 5);
        StepUntil(AllAnswered);
        EXPECT_EQ(Tries(), drop - 1) << "nor 2.5 s later";
        EXPECT_EQ(peer.Lines().count("dropped at once"), drop);
        Step(0.5);
        EXPECT_EQ(Tries(), drop) << "3 s after the drop";
    }

    // A connection that lived for longer than a few seconds is tried again as soon as it drops.
    ASSERT_TRUE(StepUntil([&] { return Drops() == 4; }));
    // Swapped during the pause after the fourth drop. The next try reads the stored token again,
    // so it connects and stays.
    PreferenceStore::SetString("AUTH_TOKEN", "good-token");
    Step(0.5, 6);
    ASSERT_TRUE(StepUntil([&] { return link->IsConnected(); }));
    // Eight seconds make this a connection that lived, which is what lets the next drop skip the
    // pause.
    Step(1.0, 8);  // the table hears of the connect in the first of these frames
    SocketClient kicker;
    SocketOptions options;
    options.origin = peer.Origin();
    options.auth = {{"token", "good-token"}};
    const std::shared_ptr<SocketOperation> connecting = kicker.Connect(options);
    ASSERT_TRUE(StepUntil([&] { return connecting->Done() && connecting->Succeeded(); }));
    // Taken before the kick, so that the difference counts just the try that this drop sets off.
    const int tries = Tries();
    kicker.Emit("kick-room", "DRAGON_TIGER_ROOM");
    ASSERT_TRUE(StepUntil([&] { return Drops() == 5; }));
    EXPECT_EQ(Tries(), tries + 1) << "tried again in the frame of the drop";
    EXPECT_TRUE(StepUntil([&] { return link->IsConnected(); }));
}

}  // namespace
