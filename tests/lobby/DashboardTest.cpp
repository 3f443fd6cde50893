/*
 * Drives the lobby scene against canned server answers and reads back what its widgets show. Most
 * tests call OpenLobby(), which serves a profile, marks the player as signed in, walks from the
 * splash to the dashboard and steps frames until the profile request has ended. From there a test
 * taps buttons, steps the engine so that the tap takes effect, and looks at panels, labels, the
 * log or the active scene. The order matters: the answer has to be in place before the scene that
 * asks for it. Only the picture address test needs no scene.
 */
#include "support/SceneTest.h"

#include "lobby/DashboardManager.h"

#include <QQmlIncubationController>

namespace {

// TEST_F derives a class from this one and builds a new object for each test, so the helpers are
// protected and the scenes are named afresh each time.
class DashboardTest : public SceneTest {
protected:
    DashboardTest() {
        UseScene("Splash", "Signin");
        UseScene("Dashboard", "Lobby");
        StandIn("Welcome");
        StandIn("DragonTiger");
        StandIn("Soarix");
    }

    // The lobby of a signed-in player, reached from the splash as the app does.
    DashboardManager* OpenLobby(const QByteArray& profile) {
        // Answer and preferences are set before the first scene loads, so that the splash and the
        // lobby find them from their first frame. A later call in the same test sets another
        // answer and walks the whole way again.
        Serve("/api/v1/auth/profile", profile);
        PreferenceStore::SetInt("IS_LOGGED_IN", 1);
        PreferenceStore::SetString("AUTH_TOKEN", "token");
        Load("Splash");
        engine->LoadScene("Dashboard");
        Step();
        Step();
        DashboardManager* lobby = Find<DashboardManager>();
        // ASSERT_* cannot be used in a function that returns a value, so a missing lobby goes back
        // as null and the caller asserts on it. The wait also has to end for a bad answer, since
        // the refused profiles come through here too.
        if (lobby)
            StepUntil([lobby] { return !lobby->isProfileLoading; });
        return lobby;
    }

    // The settings button's wide click target, wherever in the scene it lies.
    static SceneObject* ClickTarget(DashboardManager* lobby) {
        // The search starts at the root of the scene, as the target need not be a child of the
        // button. Null means that no object has the name.
        for (SceneObject* object : lobby->settingButton->Root()->FindAllInChildren<SceneObject>(true)) {
            if (object->Name() == "SettingButtonHitArea")
                return object;
        }
        return nullptr;
    }
};

TEST_F(DashboardTest, TheHeaderShowsTheProfileAsTheAnswerGivesIt) {
    // The second row shows most rules at once. The name has 20 characters, so the header shows the
    // first ten and three dots; "Exactly 10" has just ten and stays whole. The id is cut to ten
    // characters without dots. The balance is 10.5 + 20 + 5 = 35.5, where the text "lots" adds
    // nothing. In the last row a deposit of -50 shows as 0, and 12.345 is rounded to 12.35.
    const struct {
        const char* user;
        const char* wallet;
        const char* name;
        const char* storedName;
        const char* id;
        const char* level;
        const char* balance;
        const char* bonus;
    } cases[] = {
        {R"({"fullName":"  ","userId":"abc","mobile":"9876543210"})", "{}", "Player 123", "Player 123", "ID: abc", "0",
         "0", "0"},
        {R"({"fullName":"Abhimanyu Chaturvedi","userId":"0123456789abcdefghijklmn","vipLevel":"VIP3"})",
         R"({"depositBalance":"10.5","winningBalance":20,"bonusBalance":null,"cashbackBalance":"lots","referralEarning":5})",
         "Abhimanyu ...", "Abhimanyu Chaturvedi", "ID: 0123456789", "3", "35.5", "0"},
        {R"({"fullName":"Exactly 10","userId":""})", R"({"depositBalance":-50,"bonusBalance":12.345})", "Exactly 10",
         "Exactly 10", "ID : --", "0", "0", "12.35"},
    };
    for (const auto& c : cases) {
        const QByteArray answer = QByteArray(R"({"data":{"user":)") + c.user + R"(,"wallet":)" + c.wallet + "}}";
        DashboardManager* lobby = OpenLobby(answer);
        ASSERT_TRUE(lobby);
        EXPECT_EQ(lobby->userNameText->Text(), QString::fromUtf8(c.name)) << answer.constData();
        // The stored name is the whole one; only the label is shortened.
        EXPECT_EQ(PreferenceStore::GetString("USER_NAME"), QString::fromUtf8(c.storedName));
        EXPECT_EQ(lobby->userIdText->Text(), QString::fromUtf8(c.id));
        EXPECT_EQ(lobby->playerLevelText->Text(), QString::fromUtf8(c.level));
        EXPECT_EQ(lobby->balanceText->Text(), QString::fromUtf8(c.balance)) << answer.constData();
        EXPECT_EQ(lobby->bonusText->Text(), QString::fromUtf8(c.bonus));
    }
}

// Three ways to fail: no JSON at all, a refusal in good JSON, and a user that is a string where an
// object belongs. In each case the sign-up status stays unloaded, so later code cannot take the
// player for one without a phone.
TEST_F(DashboardTest, AnUnreadableOrRefusedProfileChangesNothing) {
    for (const char* answer : {"not json", R"({"success":false,"message":"no"})", R"({"data":{"user":"x"}})"}) {
        DashboardManager* lobby = OpenLobby(answer);
        ASSERT_TRUE(lobby);
        EXPECT_FALSE(lobby->isSignupStatusLoaded) << answer;
        EXPECT_EQ(lobby->userNameText->Text(), "Player") << answer;
    }
}

TEST_F(DashboardTest, DepositAsksForAPhoneUntilTheProfileShowsOne) {
    // A mobile of one space counts as none, which the log line below confirms by showing it as ''.
    DashboardManager* lobby = OpenLobby(R"({"data":{"user":{"fullName":"Guest","mobile":" "}}})");
    ASSERT_TRUE(lobby);
    // The one panel that a tap opens; closed again, so that the next tap is not refused.
    const auto opened = [&](Button* opener) -> SceneObject* {
        // Returns the panel that the tap opened, or null if none did; two at once fail the test.
        opener->Click();
        Step();
        SceneObject* shown = nullptr;
        for (SceneObject* panel :
             {lobby->bindingPhonePopup.data(), lobby->walletPanel.data(), lobby->chipOutPanel.data()}) {
            if (panel->ActiveInHierarchy()) {
                EXPECT_EQ(shown, nullptr) << panel->Name().toStdString() << " opened with another";
                shown = panel;
            }
        }
        if (shown)
            shown->SetActive(false);
        // A tap may start a profile request, as the wallet's does. Waiting for its end keeps a
        // late answer from changing the state under the next tap.
        StepUntil([lobby] { return !lobby->isProfileLoading; });
        return shown;
    };
    EXPECT_EQ(opened(lobby->depositButton), lobby->bindingPhonePopup.data());
    EXPECT_EQ(opened(lobby->withdrawalButton), lobby->bindingPhonePopup.data());
    EXPECT_EQ(Logged("REGISTER CHECK -> Loaded: True | Mobile: '' | Registered: False"), 2);

    // The new answer is served first: a profile request that follows the sign-up would otherwise
    // bring back the blank mobile.
    Serve("/api/v1/auth/profile", R"({"data":{"user":{"fullName":"Guest","mobile":"9876543210"}}})");
    lobby->OnSignupCompleted("  9876543210 ");
    EXPECT_EQ(PreferenceStore::GetString("MOBILE"), "9876543210");
    EXPECT_EQ(opened(lobby->depositButton), lobby->walletPanel.data())
        << "registered at once, before the new profile answer";
    EXPECT_EQ(opened(lobby->withdrawalButton), lobby->chipOutPanel.data());
}

// One panel at a time: an open panel refuses every other opener and the small settings button's wide click
// target, but never a game.
TEST_F(DashboardTest, AnOpenPanelRefusesTheOthersButNotTheGames) {
    // The profile has a mobile, so the deposit button further down leads to the wallet and not to
    // the phone popup.
    DashboardManager* lobby = OpenLobby(R"({"data":{"user":{"fullName":"Asha","mobile":"9876543210"}}})");
    ASSERT_TRUE(lobby);
    QPointer<SceneObject> clickTarget = ClickTarget(lobby);
    ASSERT_TRUE(clickTarget);
    const QSizeF targetSize = clickTarget->RectSize();
    EXPECT_GE(targetSize.width(), 160);
    EXPECT_GE(targetSize.height(), 160);
    // The target is looked at only after a frame has passed, here and after each change of the
    // panels below.
    Step();
    EXPECT_TRUE(clickTarget->ActiveSelf());

    lobby->exitButton->Click();
    ASSERT_TRUE(lobby->exitPopup->ActiveInHierarchy());
    lobby->MailButton->Click();
    lobby->HelpButton->Click();
    lobby->settingButton->Click();
    Step();
    EXPECT_FALSE(lobby->mailPanel->ActiveSelf());
    EXPECT_FALSE(lobby->bonusPanel->ActiveSelf());
    EXPECT_FALSE(lobby->settingsPanelController->IsOpen());
    EXPECT_FALSE(clickTarget->ActiveSelf()) << "no click target over an open panel";
    // The text asks the player to close the open popup first. It is logged once, for the settings
    // button; the mail and help taps do not add to it.
    EXPECT_EQ(Logged("SettingsPanel blocked: pehle current open popup close karein."), 1);

    lobby->exitCancelButton->Click();
    Step();
    EXPECT_FALSE(lobby->exitPopup->ActiveSelf());
    EXPECT_TRUE(clickTarget->ActiveSelf()) << "the click target comes back once the panels are closed";

    // The open wallet may be asked for again; it stays open and the profile is fetched anew.
    lobby->depositButton->Click();
    ASSERT_TRUE(lobby->walletPanel->ActiveInHierarchy());
    StepUntil([lobby] { return !lobby->isProfileLoading; });
    // Counted once the first tap's request has ended, so that a higher count can only come from
    // the second tap.
    const int profileLoads = server.Count("GET");
    lobby->depositButton->Click();
    EXPECT_TRUE(lobby->walletPanel->ActiveInHierarchy());
    StepUntil([lobby] { return !lobby->isProfileLoading; });
    EXPECT_GT(server.Count("GET"), profileLoads);

    // The wallet is still open here on purpose.
    lobby->dragonTigerButton->Click();
    EXPECT_TRUE(lobby->isSceneLoading) << "a game loads whatever panel is open";
    StepUntil([this] { return engine->ActiveSceneName() == "DragonTiger"; });
    EXPECT_EQ(engine->ActiveSceneName(), "DragonTiger");
}

// Every note of the notice sits in its pill with room above and below, one line or two, and none sends the
// player to a chat that the support page does not offer.
TEST_F(DashboardTest, TheNoticeNotesFitTheirPills) {
    DashboardManager* lobby = OpenLobby(R"({"data":{"user":{"fullName":"Asha","mobile":"9876543210"}}})");
    ASSERT_TRUE(lobby);
    lobby->noticeButton->Click();
    // No frame has passed since the tap, so the layouts are brought up to date before any size is
    // read.
    engine->UpdateLayouts();
    const SceneObject* notes = lobby->noticePanel->Find("Body/Content/RightMenuPanel/Notes");
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->Children().size(), 4u);
    int twoLines = 0;
    for (const SceneObject* pill : notes->Children()) {
        const auto* note = pill->FindInChildren<Label>(false);
        ASSERT_TRUE(note);
        // contentHeight is the height of the text itself, which may exceed that of its item, so an
        // overflowing note is noticed.
        const qreal text = note->property("contentHeight").toReal();
        twoLines += text > 30;
        // Ten above and ten below: a text 34 high needs a pill of at least 54.
        EXPECT_LE(text + 2 * 10, pill->RectSize().height()) << note->Text().toStdString();
        EXPECT_TRUE(notes->WindowRect().adjusted(-1, -1, 1, 1).contains(pill->WindowRect())) << "within their place";
        EXPECT_FALSE(note->Text().contains("WhatsApp")) << note->Text().toStdString();
    }
    // Without a wrapped note among the four, the check above would prove nothing about two lines.
    EXPECT_GE(twoLines, 2);
}

// The wide click target reaches over the Exit button beside it, and a tap there is the target's.
TEST_F(DashboardTest, ATapWhereTheSettingsTargetOverlapsExitOpensTheSettings) {
    DashboardManager* lobby = OpenLobby(R"({"data":{"user":{"fullName":"Asha","mobile":"9876543210"}}})");
    ASSERT_TRUE(lobby);
    Step();
    SceneObject* clickTarget = ClickTarget(lobby);
    ASSERT_TRUE(clickTarget && clickTarget->ActiveInHierarchy());
    EXPECT_EQ(clickTarget->WindowRect().center(), lobby->settingButton->WindowRect().center());
    const QRectF overlap = clickTarget->WindowRect() & lobby->exitButton->WindowRect();
    // If the two did not overlap, the tap would say nothing about which of them wins.
    ASSERT_FALSE(overlap.isEmpty());
    const QPoint at = overlap.center().toPoint();
    // The press is reported to the engine and also sent to the window as a mouse event, at the
    // same point. The other tests call Click() on a chosen button; here the position has to decide
    // who gets the tap.
    engine->ReportPointerPress(at);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    Step();
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    Step();
    EXPECT_TRUE(lobby->settingsPanelController->IsOpen());
    EXPECT_FALSE(lobby->exitPopup->ActiveInHierarchy());
}

TEST_F(DashboardTest, AGameLoadsBehindACountingLoaderThatNeverShowsAHundred) {
    DashboardManager* lobby = OpenLobby(R"({"data":{"user":{}}})");
    ASSERT_TRUE(lobby);
    // The game's scene is made only when the test lets it, as a slow phone would take its time.
    QQmlIncubationController held;
    // Asynchronous QML objects are built only when their controller is told to work, and nothing
    // tells this one until the loop after the frames.
    engine->Qml().setIncubationController(&held);
    lobby->soarixButton->Click();
    lobby->dragonTigerButton->Click();  // a second tap during the load does nothing
    EXPECT_TRUE(lobby->isSceneLoading);
    EXPECT_EQ(lobby->loaderText->Text(), "Loading... 1%");
    QStringList shown;
    // 150 frames of 0.04 make six seconds, long enough for the counter to reach 99 and wait there.
    for (int frame = 0; frame < 150; ++frame) {
        Step(0.04);
        shown << lobby->loaderText->Text();
    }
    EXPECT_EQ(engine->ActiveSceneName(), "Dashboard");
    EXPECT_TRUE(shown.contains("Loading... 2%"));
    EXPECT_EQ(shown.back(), "Loading... 99%");
    EXPECT_FALSE(shown.contains("Loading... 100%"));
    // Finishing one object may start others, so the loop runs until none is left.
    while (held.incubatingObjectCount() > 0)
        held.incubateFor(1000);
    Step();
    engine->Qml().setIncubationController(nullptr);
    // The first tap decides the game; the second did not replace it.
    EXPECT_EQ(engine->ActiveSceneName(), "Soarix");
}

TEST_F(DashboardTest, JoinsThePictureAddressToTheAnswersBase) {
    // Base and path are joined by exactly one slash, whichever of them brings it. A full address
    // needs no base; a relative path without a base, or an empty picture, gives an empty address.
    const struct {
        const char* image;
        const char* base;
        const char* address;
    } cases[] = {
        {"/uploads/a.png", "https://cdn.example/", "https://cdn.example/uploads/a.png"},
        {"uploads/a.png", "https://cdn.example", "https://cdn.example/uploads/a.png"},
        {"https://pics.example/b.png", "", "https://pics.example/b.png"},
        {"uploads/a.png", "", ""},
        {"", "https://cdn.example", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DashboardManager::PictureAddress(c.image, c.base), QString::fromLatin1(c.address)) << c.image;
}

}  // namespace
