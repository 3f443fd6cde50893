/*
 * Drives the splash and welcome screens through real scene loads, and checks which scene opens,
 * how the auth popup moves and what a guest sign-in leaves behind. Time passes only as the tests
 * step it, so a scene change or an answer shows after the steps that carry it. The guest tests set
 * the server's answer before the click, step until the request flag falls, then read the
 * preference store, the active scene, the buttons and the log.
 */
#include "support/FakeDevice.h"
#include "support/SceneTest.h"

#include "common/UserProfileCache.h"
#include "signin/SplashManager.h"
#include "signin/WelcomeManager.h"
#include "ui/Slider.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

class SigninTest : public SceneTest {
protected:
    SigninTest() {
        UseScene("Splash", "Signin");
        UseScene("Welcome", "Signin");
        // The tests look at Dashboard only by its name as the active scene, so its real contents
        // are not needed.
        StandIn("Dashboard");
    }

    // The welcome screen, loaded from the splash as the app does, so that the services exist.
    WelcomeManager* OpenWelcome() {
        Load("Splash");
        engine->LoadScene("Welcome");
        Step();
        Step();
        return Find<WelcomeManager>();
    }
};

TEST_F(SigninTest, TheSplashFillsItsBarThenOpensTheSceneTheStoredSessionAsksFor) {
    const struct {
        std::optional<int> loggedIn;
        // Only a stored 1 counts as signed in: a missing key, 0 and 2 lead to Welcome, so a test
        // for non-zero would fail on the third row.
        const char* scene;
    } cases[] = {{1, "Dashboard"}, {std::nullopt, "Welcome"}, {2, "Welcome"}, {0, "Welcome"}};
    for (const auto& c : cases) {
        // Without this the second row, which stores nothing, would still find the 1 of the first.
        PreferenceStore::DeleteAll();
        if (c.loggedIn)
            PreferenceStore::SetInt("IS_LOGGED_IN", *c.loggedIn);
        Load("Splash");
        auto* bar = Find<SplashManager>()->progressBar.data();
        ASSERT_TRUE(bar);
        for (const double expected : {0.2, 0.4, 0.6, 0.8, 1.0}) {
            // Each half second adds a fifth of the bar, so it is full after five steps, at 2.5 s.
            Step(0.5);
            EXPECT_NEAR(bar->Value(), expected, 1e-6);
        }
        EXPECT_EQ(engine->ActiveSceneName(), "Splash") << "the scene changes one frame after the bar is full";
        Step(0.5);
        EXPECT_EQ(engine->ActiveSceneName(), c.scene);
    }
}

// A store that was signed in, damaged in any shape, and the app started on it: the welcome screen, and a log line.
TEST_F(SigninTest, AStartOnADamagedStoreOpensTheWelcomeScreen) {
    // Every row is valid JSON and wrong only in shape or type. The first three still hold a proper
    // IS_LOGGED_IN of 1, so a reader that ignored the format would open Dashboard.
    const QByteArray damages[] = {
        R"({"format":"1","entries":{"IS_LOGGED_IN":{"int":1}}})",
        R"({"format":null,"entries":{"IS_LOGGED_IN":{"int":1}}})",
        R"({"format":[1],"entries":{"IS_LOGGED_IN":{"int":1}}})",
        "null",
        "[1]",
        R"({"format":1,"entries":{"IS_LOGGED_IN":{"int":"1"}}})",
    };
    for (const QByteArray& damage : damages) {
        SCOPED_TRACE(damage.toStdString());
        // The store holds a session before its file is overwritten, so an Open that kept the old
        // entries would show up as Dashboard.
        PreferenceStore::SetInt("IS_LOGGED_IN", 1);
        QFile file(PreferenceStore::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damage);
        file.close();
        log.clear();
        PreferenceStore::Open(*device);
        EXPECT_EQ(Logged("The stored preferences are damaged"), 1);
        Load("Splash");
        // One step fills the whole bar; the scene changes in the frame after it.
        Step(2.5);
        Step();
        EXPECT_EQ(engine->ActiveSceneName(), "Welcome");
    }
}

TEST_F(SigninTest, TheAuthPopupGrowsPastItsSizeThenSettlesInRealTime) {
    WelcomeManager* welcome = OpenWelcome();
    ASSERT_TRUE(welcome);
    // With game time stopped, the popup can only move if its animation runs on unscaled time.
    engine->SetTimeScale(0);
    welcome->loginButton->Click();
    SceneObject* popup = welcome->authPopupRect;
    EXPECT_TRUE(welcome->authPopup->ActiveSelf());
    EXPECT_FALSE(welcome->buttonRow->ActiveSelf());
    Step(0.05, 5);  // 0.25 s of growth
    EXPECT_FLOAT_EQ(popup->Scale().x(), 1.05f);
    Step(0.04, 2);  // 0.08 s of settling
    EXPECT_FLOAT_EQ(popup->Scale().x(), 1.0f);
    Step();
    EXPECT_FALSE(welcome->isAnimating);

    welcome->CloseAuthPopup();
    Step(0.06, 4);
    EXPECT_FALSE(welcome->authPopup->ActiveSelf());
    EXPECT_TRUE(welcome->buttonRow->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->Scale().x(), 1.0f) << "a closed popup is at rest for the next opening";
}

TEST_F(SigninTest, AGuestSignInStoresTheSessionOnlyWhenTheAnswerGivesOne) {
    // The rows below keep a bare pointer into this string, so it has to outlive the loop. Its
    // token is 307,200 characters long.
    const std::string tooLarge = R"({"success":true,"token":")" + std::string(300 * 1024, 't') + R"("})";
    const struct {
        const char* answer;
        const char* authToken;  // stored afterwards
        const char* refreshToken;
        bool signedIn;
    } cases[] = {
        {R"({"success":true,"token":"root","data":{"accessToken":"inner"}})", "root", "", true},
        {R"({"data":{"token":"t2","refreshToken":"r2"}})", "t2", "r2", true},
        {R"({"success":true,"data":{"refreshToken":"only"}})", "", "", false},  // no token at all
        {R"({"success":false,"message":"Device blocked"})", "", "", false},
        {"Service down", "", "", false},
        {tooLarge.c_str(), "", "", false},  // a token that the store refuses: no session to keep
    };
    for (const auto& c : cases) {
        // Cut short so that a failure on the last row does not print its 300 KB answer.
        const std::string what = std::string(c.answer).substr(0, 80);
        PreferenceStore::DeleteAll();
        // Traces of an earlier player, the id here and the picture below, which a successful
        // sign-in must remove.
        PreferenceStore::SetString("USER_ID", "previous-player");
        UserProfileCache::SetProfileSprite(Texture(QImage(4, 4, QImage::Format_ARGB32)));
        Serve("/api/v1/auth/guest-login", c.answer);
        WelcomeManager* welcome = OpenWelcome();
        ASSERT_TRUE(welcome);
        welcome->playAsGuestButton->Click();
        welcome->playAsGuestButton->Click();  // a second tap while the request runs sends nothing
        EXPECT_TRUE(welcome->loaderPanel->ActiveSelf());
        // A sign-in that succeeds leaves the scene and takes the manager with it, so Find is asked
        // first and the pointer is read only while the manager exists.
        ASSERT_TRUE(StepUntil([&] { return !Find<WelcomeManager>() || !welcome->isGuestLoginRequestInProgress; }))
            << what;
        Step();
        EXPECT_EQ(server.Count("POST"), 1) << what;
        // Count runs over the recorded requests, so the next row must start from none.
        server.requests.clear();
        EXPECT_EQ(PreferenceStore::GetString("AUTH_TOKEN"), QString::fromLatin1(c.authToken)) << what;
        EXPECT_EQ(PreferenceStore::GetString("REFRESH_TOKEN"), QString::fromLatin1(c.refreshToken)) << what;
        EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), c.signedIn ? 1 : 0) << what;
        EXPECT_EQ(engine->ActiveSceneName(), c.signedIn ? "Dashboard" : "Welcome") << what;
        if (c.signedIn) {
            EXPECT_FALSE(PreferenceStore::HasKey("USER_ID")) << "the next guest gets no previous player's links";
            EXPECT_TRUE(UserProfileCache::ProfileSprite().IsNull());
        } else {
            EXPECT_TRUE(welcome->playAsGuestButton->Interactable()) << "the player can try again";
            EXPECT_FALSE(welcome->loaderPanel->ActiveSelf());
        }
    }
    // The log is not cleared between rows, so these counts cover the whole table: the four failing
    // rows give one, one and two lines.
    EXPECT_EQ(Logged("Guest login failed: Device blocked"), 1);
    EXPECT_EQ(Logged("Guest login failed: Service down"), 1);
    EXPECT_EQ(Logged("AUTH_TOKEN was not stored"), 1);
    EXPECT_EQ(Logged("Guest login failed: Guest login failed."), 2) << "no token, and a token not kept";
}

TEST_F(SigninTest, AGuestAnswerNestedBeyondReasonLeavesThePlayerSignedOutOnTheWelcomeScreen) {
    // 200 KB, well inside the body limit: written back out recursively it would exhaust the stack.
    const QByteArray answer = R"({"success":true,"token":)" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    // The brackets balance, so only the depth, 100,000 arrays, makes this answer unusable.
    Serve("/api/v1/auth/guest-login", answer);
    WelcomeManager* welcome = OpenWelcome();
    ASSERT_TRUE(welcome);
    welcome->playAsGuestButton->Click();
    ASSERT_TRUE(StepUntil([&] { return !Find<WelcomeManager>() || !welcome->isGuestLoginRequestInProgress; }));
    Step();
    EXPECT_EQ(engine->ActiveSceneName(), "Welcome");
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 0);
    EXPECT_FALSE(PreferenceStore::HasKey("AUTH_TOKEN"));
    EXPECT_TRUE(welcome->playAsGuestButton->Interactable());
    EXPECT_EQ(Logged("Guest login failed: the body is nested deeper than 64 levels"), 1);
}

// A refusal of any size is logged, in a line of bounded length.
TEST_F(SigninTest, AGuestRefusalOfAnySizeLeavesOneBoundedLogLine) {
    const QByteArray refusal = R"({"message":")" + QByteArray(200000, 'x') + R"("})";
    // The handler holds the refusal by reference, so the request has to finish within this test's
    // body.
    server.SetHandler([&refusal](const ReceivedRequest&, QTcpSocket& socket) {
        TestServer::Answer(socket, 404, refusal, "Content-Type: application/json\r\n");
    });
    WelcomeManager* welcome = OpenWelcome();
    ASSERT_TRUE(welcome);
    log.clear();
    welcome->playAsGuestButton->Click();
    ASSERT_TRUE(StepUntil([&] { return !welcome->isGuestLoginRequestInProgress; }));
    EXPECT_EQ(Logged("Guest login failed: {\"message\":\"xxx"), 1);
    // The prefix "Guest login failed: " is 20 characters and the body 200,014, so the uncut line
    // would be 200,034; what exceeds LongestLine is told as a number.
    EXPECT_EQ(Logged(QStringLiteral("(%1 more characters)").arg(20 + refusal.size() - Log::LongestLine)), 1);
    // The 40 leaves room for the note on the cut, which takes at most 24 characters.
    for (const QString& line : log.Lines())
        EXPECT_LE(line.size(), Log::LongestLine + 40) << line.left(80).toStdString();
    EXPECT_EQ(engine->ActiveSceneName(), "Welcome");
    EXPECT_TRUE(welcome->playAsGuestButton->Interactable());
}

TEST_F(SigninTest, TheGuestKeepsOneDeviceIdWhenThePlatformGivesNone) {
    FakeDevice phone;
    // Declared after the phone, so it runs first on leaving: the fixture's device is current again
    // before the phone is destroyed, even when an assertion ends the test early.
    const auto restore = qScopeGuard([this] { Device::SetCurrent(device.get()); });
    // An id of blanks alone counts as none.
    phone.uniqueId = QStringLiteral("  ");
    // A refusal keeps the welcome screen open, so the same button can sign in again and again.
    Serve("/api/v1/auth/guest-login", R"({"success":false})");
    WelcomeManager* welcome = OpenWelcome();
    ASSERT_TRUE(welcome);
    const auto signInAsGuest = [&] {
        server.requests.clear();
        welcome->playAsGuestButton->Click();
        StepUntil([&] { return !welcome->isGuestLoginRequestInProgress; });
        // With no request recorded this gives an empty object, so the checks on the id fail
        // instead of reading from an empty list.
        return server.requests.empty() ? QJsonObject() : QJsonDocument::fromJson(server.requests.back().body).object();
    };
    const QJsonObject first = signInAsGuest();
    const QString id = first["deviceId"].toString();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(first["deviceName"].toString(), "Test Phone");
    EXPECT_EQ(PreferenceStore::GetString("GUEST_DEVICE_ID"), id);
    EXPECT_EQ(signInAsGuest()["deviceId"].toString(), id) << "the next sign-in sends the same id";

    phone.uniqueId = QStringLiteral("phone-42");
    EXPECT_EQ(signInAsGuest()["deviceId"].toString(), "phone-42") << "the platform's own id comes first";
    // The generated id stays stored and is not replaced by the platform's.
    EXPECT_EQ(PreferenceStore::GetString("GUEST_DEVICE_ID"), id);
}

}  // namespace
