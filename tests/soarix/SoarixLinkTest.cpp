#include "socketio/SocketPeer.h"
#include "support/SceneTest.h"

#include "soarix/SoarixSocketManager.h"

namespace {

// The crash game's link against the socket tests' real server, taking the link in and dropping it as it
// opens: each drop is followed by one attempt after the link's delay, never at once, so such a server is
// asked again every few seconds, not as fast as it answers.
class SoarixLinkTest : public SceneTest {
protected:
    int Attempts() const { return Logged("SOARIX SOCKET CONNECTING"); }
    int Drops() const { return Logged("SOARIX SOCKET: DISCONNECTED"); }

    SocketPeer peer;
};

TEST_F(SoarixLinkTest, AServerThatDropsTheLinkAsItOpensIsAskedAgainOnlyAfterTheDelay) {
    if (const QString problem = peer.Start(); !problem.isEmpty())
        GTEST_SKIP() << problem.toStdString();
    AddScene("Link", QStringLiteral(R"(import Zorvik.Engine
import Zorvik.Soarix
SceneObject { SceneObject { SoarixSocketManager { socketUrl: "%1"; connectOnStart: false } } })")
                         .arg(peer.Origin())
                         .toUtf8());
    PreferenceStore::SetString("AUTH_TOKEN", "dropped-token");
    Load("Link");
    SoarixSocketManager* link = SoarixSocketManager::Instance();
    ASSERT_TRUE(link);
    link->Connect();
    for (int drop = 1; drop <= 3; ++drop) {
        SCOPED_TRACE(drop);
        ASSERT_TRUE(StepUntil([&] { return Drops() == drop; }));
        EXPECT_EQ(Attempts(), drop) << "no attempt in the frame of the drop";
        Step(0.5, 5);
        EXPECT_EQ(Attempts(), drop) << "nor 2.5 s later";
        EXPECT_EQ(peer.Lines().count("dropped at once"), drop);
        Step(0.5);
        EXPECT_EQ(Attempts(), drop + 1) << "3 s after the drop";
    }
}

}  // namespace
