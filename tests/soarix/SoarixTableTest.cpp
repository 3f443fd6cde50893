/*
 * Plays the table through whole betting rounds: a test sends the round events, taps the controls
 * as a player would, answers the requests that result, and then checks what is on screen and what
 * was sent. State builds up within a test, so the order of calls matters: a bet needs an open
 * round, a cash-out needs an accepted bet and a flight, and a reply held back on purpose arrives
 * after the round has moved on. Many cases therefore concern events and replies that come late,
 * twice or unreadable. Request counts are cumulative, so tests that care about one step take a
 * count before it and compare afterwards. The remaining cases cover the history road, the menu,
 * leaving the scene, animations and drawn colours.
 */
#include "SoarixTable.h"

#include "common/CommonRulesPopup.h"
#include "soarix/SoarixAPIService.h"
#include "soarix/SoarixHistoryPanel.h"
#include "soarix/SoarixRules.h"

#include <QtQml/qqmlextensionplugin.h>

#include <random>

namespace {

// One round from start to end with no bet in it. The bet button is live only while betting is
// open: it is off before the first round, off in flight because there is nothing to cash out, and
// off again after the crash.
TEST_F(SoarixTable, ARoundCountsDownFliesAndCrashesIntoTheStrip) {
    EXPECT_EQ(table->round.countdownText->Text(), QStringLiteral("--")) << "no round yet";
    EXPECT_FALSE(table->bet.betButton->Interactable());
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("5,000"));

    // 7500 ms must read 7.5s and fill the bar to 0.75, so a full bar stands for 10 s.
    Betting("r1", 7500);
    EXPECT_EQ(table->round.countdownText->Text(), QStringLiteral("7.5s"));
    EXPECT_NEAR(table->round.countdownProgressFill->FillAmount(), 0.75, 0.01);
    EXPECT_TRUE(table->bet.betButton->Interactable());
    TakeOff("r1");
    EXPECT_FALSE(table->bet.betButton->Interactable()) << "no bet to cash out";
    EXPECT_TRUE(table->plane.planeContainer->ActiveSelf());
    Fly("r1", 1.5, 2.3);
    Fly("r1", 1.45, 2.4);
    EXPECT_EQ(table->round.flyingMultiplierText->Text(), QStringLiteral("1.50x")) << "a lower multiplier is dropped";
    Fly("r1", 3.1, 6.5);
    EXPECT_EQ(table->round.graphGraphic->SegmentCount(), 117);
    // The payload carries no crashMultiplier, so the result has to fall back on the last
    // multiplier the table accepted, the 3.1 sent just before.
    Send("SOARIX_CRASH", R"([{"roundId":"r1"}])");
    Step();
    EXPECT_EQ(table->round.resultText->Text(), QStringLiteral("FLEW AWAY!\n3.10x")) << "the last multiplier";
    EXPECT_FALSE(table->plane.planeContainer->ActiveSelf());
    EXPECT_TRUE(table->plane.blastContainer->ActiveSelf());
    EXPECT_EQ(StripCount(), 1);
    EXPECT_FALSE(table->bet.betButton->Interactable());
    // Thirteen frames of 0.05 s make 0.65 s, one frame more than the blast's 0.6 s.
    Step(0.05, 13);
    EXPECT_FALSE(table->plane.blastContainer->ActiveSelf()) << "twelve frames of 0.05 s";
}

// Past 10 s of flight the time axis counts on: its labels keep 2 s apart and slide left with the window's start,
// the first leaving at the left as the recycled one comes in at the right; a new round puts 0s to 10s back.
TEST_F(SoarixTable, TheTimeAxisSlidesAndCountsOnPastTenSeconds) {
    Betting("r1");
    const std::vector<QPointer<Label>>& labels = table->axes.xAxisTexts;
    ASSERT_EQ(labels.size(), 7u);
    const auto centre = [](Label* label) { return label->WindowRect().center().x(); };
    double zero = centre(table->axes.time0Text), ten = centre(table->axes.time10Text);
    // Without a real span the position checks would mean little: in a collapsed layout the labels
    // would all lie within the one pixel of tolerance.
    ASSERT_GT(ten - zero, 400) << "the labels span the plot";
    const auto shown = [&] {
        QStringList texts;
        // Only active labels are joined. Seven exist, but six at 2 s steps already cover 0s to
        // 10s, so the seventh is hidden until the window slides.
        for (Label* label : labels)
            if (label->ActiveSelf())
                texts << label->Text();
        return texts.join(' ').toStdString();
    };
    // Each label shown stands where its second lies along the axis, counted from the window's start.
    const auto expectInPlace = [&](double start, double seconds) {
        // zero and ten are captured by reference, so the same check serves after the window is
        // widened, once both have been updated.
        for (Label* label : labels) {
            if (!label->ActiveSelf())
                continue;
            // The text gives the second: "16s" loses its last character and becomes 16. With the
            // window starting at 5.4 it belongs 10.6 tenths of the span to the right of zero, a
            // little past the 10 s mark.
            EXPECT_NEAR(centre(label), zero + (ten - zero) / 10 * (label->Text().chopped(1).toDouble() - start), 1)
                << label->Text().toStdString() << " at " << seconds << " s";
        }
    };
    EXPECT_EQ(shown(), "0s 2s 4s 6s 8s 10s");

    // The expected windows follow from a width of 10 s. At 8 s the start stays at 0; at 13 s it is
    // 3, so 4s is the first label left; at 15.4 s it is 5.4, so 6s is the first.
    TakeOff("r1");
    const struct {
        double seconds;
        const char* labels;
    } moments[] = {{8, "0s 2s 4s 6s 8s 10s"}, {13, "4s 6s 8s 10s 12s 14s"}, {15.4, "6s 8s 10s 12s 14s 16s"}};
    double start = 0;
    for (const auto& moment : moments) {
        Fly("r1", std::exp(Soarix::Growth * moment.seconds), moment.seconds);
        // Four seconds of frames let the glide finish. The start must still match the reported
        // flight time afterwards: for 13 s it is 3, not 7, so stepping alone does not carry the
        // axis on.
        Step(1.0 / 60, 240);  // the window glides to its place
        start = table->round.graphGraphic->VisibleMinTime();
        ASSERT_NEAR(start, std::max(moment.seconds - 10, 0.0), 0.01);
        EXPECT_EQ(shown(), moment.labels) << moment.seconds << " s";
        expectInPlace(start, moment.seconds);
    }
    EXPECT_TRUE(labels.back()->ActiveSelf()) << "the recycled label shows 16s";

    // A wider window stretches the axis, and the labels keep their places along it.
    const QRectF narrow = table->axes.xAxisLabelsContainer->WindowRect();
    window->resize(1600, 720);
    stage->setSize({1600, 720});
    Step();
    const QRectF wide = table->axes.xAxisLabelsContainer->WindowRect();
    ASSERT_GT(wide.width(), narrow.width() + 250);
    zero += wide.left() - narrow.left();
    ten = zero + (ten - zero) * wide.width() / narrow.width();
    expectInPlace(start, 15.4);

    Crash("r1", 5.5);
    // The new round has to undo the slide in both respects: the texts go back to 0s to 10s, and
    // the 10s label returns to its place on the axis as widened.
    Betting("r2");
    EXPECT_EQ(shown(), "0s 2s 4s 6s 8s 10s");
    EXPECT_NEAR(centre(table->axes.time10Text), ten, 0.5);
}

// A refused bet's message, at both widths of the window, lies clear of the balance, the game's title and every
// button: the top bar is full, so it finds its place lower down.
TEST_F(SoarixTable, ARefusedBetsMessageCoversNoBalanceTitleOrButton) {
    Betting("r1");
    CommonErrorPopup* message = table->bet.commonErrorPopup;
    ASSERT_TRUE(message);
    SceneObject* scene = table->Object()->Root();
    SceneObject* title = nullptr;
    // The title has no field on the table, so it is looked up by its object name. The assertion
    // after the loop stops the test if the scene no longer has an object of that name.
    for (SceneObject* object : scene->FindAllInChildren<SceneObject>(false)) {
        if (object->Name() == "GameTitle")
            title = object;
    }
    ASSERT_TRUE(title && table->bet.balanceText->Parent());
    for (const QSize size : {QSize(1280, 720), QSize(1600, 720)}) {
        window->resize(size);
        stage->setSize(size);
        Step();
        // Clearing sets the amount to 0, so the bet is refused by the client itself and the
        // message appears without any reply from the server.
        table->chips.clearBetButton->Click();
        table->bet.betButton->Click();
        Step();
        ASSERT_TRUE(message->IsShown());
        ASSERT_EQ(message->messageText->Text(), "Minimum bet amount is 10.");
        const QRectF place = message->Object()->WindowRect();
        EXPECT_TRUE(QRectF(QPointF(), QSizeF(size)).contains(place)) << size.width();
        EXPECT_FALSE(place.intersects(table->bet.balanceText->Parent()->WindowRect()))
            << "the balance, " << size.width();
        EXPECT_FALSE(place.intersects(title->WindowRect())) << "the title, " << size.width();
        for (const Button* button : scene->FindAllInChildren<Button>(false)) {
            // A button counts as seen only if it is active and neither it nor any item above it is
            // faded out. Opacity is set per item and acts on the children, so a button with full
            // opacity inside a faded panel is still invisible and may lie under the message.
            bool seen = button->ActiveInHierarchy();
            for (const QQuickItem* item = button; item && seen; item = item->parentItem())
                seen = item->opacity() > 0.01;
            if (seen) {
                EXPECT_FALSE(place.intersects(button->WindowRect()))
                    << button->Name().toStdString() << ", " << size.width();
            }
        }
        // Hidden before the next width, so that the message has to be shown and placed anew there
        // instead of being left over from this one.
        message->Hide();
        Step();
    }
}

// The gap between the end of the countdown and the flight: 0.8 s is stepped over a countdown of
// 0.5 s. Betting must be closed by then although no event said so, and a multiplier arriving
// without a flight start still begins the flight.
TEST_F(SoarixTable, TheCountdownEndingBeforeTakeOffPreparesThePlane) {
    Betting("r1", 500);
    Step(0.1, 8);
    EXPECT_EQ(table->round.startsInText->Text(), QStringLiteral("Preparing for takeoff..."));
    EXPECT_EQ(table->round.countdownText->Text(), QString());
    EXPECT_FALSE(table->bet.betButton->Interactable());
    Fly("r1", 1.2, 1);
    EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Flying) << "a first multiplier takes off";
}

// A player who opens the table during a flight gets no betting phase and no flight start, only the
// round with its current multiplier, here as a string. The table must go straight to flying from
// that one event.
TEST_F(SoarixTable, JoiningInMidFlightFliesAtOnceAndEstimatesTheClock) {
    Send("SOARIX_ROUND_CREATED", R"([{"roundId":"r9","roundNumber":9,"status":"FLYING","currentMultiplier":"2.5"}])");
    Step();
    EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Flying);
    EXPECT_EQ(table->round.flyingMultiplierText->Text(), QStringLiteral("2.50x"));
    Send("SOARIX_MULTIPLIER", R"([{"roundId":"r9","multiplier":2.6}])");
    Step();
    // The multiplier event has no elapsedTime, so the clock is worked out backwards from growth of
    // the form e^(0.17517 t): ln 2.6 is about 0.9555, and divided by 0.17517 that gives about 5.45
    // s.
    EXPECT_NEAR(table->round.socketFlightElapsedTime, std::log(2.6) / 0.17517, 1e-6) << "about 5.5 s, not 0";
    Crash("r9", 2.7);
    EXPECT_EQ(table->round.resultText->Text(), QStringLiteral("FLEW AWAY!\n2.70x"));
}

// The cash-out from tap to popup. The button goes through four states: off with the bet placed,
// live with the running multiplier, off while the request is out, and off for good once the win is
// in.
TEST_F(SoarixTable, ACashOutGoesOutInTheTapAndItsReplyShowsTheWin) {
    Betting("r1");
    PlaceAccepted("bet-1");
    EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT"));
    EXPECT_FALSE(table->bet.betButton->Interactable()) << "off until the flight";
    TakeOff("r1");
    Fly("r1", 2.2, 4.5);
    EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n2.20x"));
    EXPECT_TRUE(table->bet.betButton->Interactable());

    // The press and release are sent as raw mouse events with no Step after them, so the count
    // that follows can only be met if the request leaves inside the release handler. A cash-out
    // put off to the next frame would fail here.
    const QPoint at = table->bet.betButton->WindowRect().center().toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Sent("soarix/cashout"), 1) << "sent within the release, before any frame";
    // BodyOf waits for the request to arrive but leaves it in the queue, so it can still be
    // answered further down.
    EXPECT_EQ(BodyOf("soarix/cashout"), QByteArray(R"({"betId":"bet-1"})"));
    EXPECT_EQ(ButtonText(), QStringLiteral("CASHING OUT..."));
    // A new multiplier normally refreshes the button. While the cash-out is out it must not switch
    // the button back on, or a second tap could send a second request.
    Fly("r1", 2.3, 4.7);
    EXPECT_FALSE(table->bet.betButton->Interactable()) << "one cash-out at a time";

    // The reply's multiplier, 2.5, differs on purpose from the last one flown, 2.3, so the text
    // below shows that the popup takes its figure from the server.
    ASSERT_TRUE(Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":250,"multiplier":2.5}})"));
    EXPECT_EQ(ButtonText(), QStringLiteral("CASHED OUT"));
    EXPECT_EQ(table->feedback.cashoutText->Text(), QStringLiteral("You have cashed out!\n2.50x"));
    EXPECT_EQ(table->feedback.winAmountText->Text(), QStringLiteral("250.00"));
    // A won cash-out makes the client load the wallet again. The figure shown is the server's,
    // 4990 + 250 = 5240.
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5240)));
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("5,240"));

    SceneObject* popup = table->feedback.winPopupPanel;
    EXPECT_TRUE(popup->ActiveSelf());
    // The three groups of frames bring the popup's age to 0.5 s, 3.0 s and 4.2 s: after the slide
    // in, still within the hold, and after it has left. It must end at its home position as well
    // as hidden, since the next win starts from there.
    Step(0.05, 10);
    EXPECT_EQ(popup->AnchoredPosition(), table->feedback.winPopupHome) << "in after 0.45 s";
    Step(0.5, 5);
    EXPECT_TRUE(popup->ActiveSelf()) << "held 3 s";
    Step(0.1, 12);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(popup->AnchoredPosition(), table->feedback.winPopupHome);
}

// Refusals come from two sides. An amount that is too small or above the balance is stopped by the
// client and sends nothing; the others are the server's, and leave the player able to try again.
TEST_F(SoarixTable, RefusalsAreToldInTheMessageBox) {
    Betting("r1");
    Tap(table->chips.clearBetButton);
    EXPECT_EQ(table->chips.selectedAmountText->Text(), QStringLiteral("0"));
    Tap(table->bet.betButton);
    EXPECT_EQ(Message(), QStringLiteral("Minimum bet amount is 10.")) << "after clear";
    EXPECT_EQ(Sent("soarix/bet/place"), 0);

    Tap(table->chips.chip10000Button);
    Tap(table->bet.betButton);
    EXPECT_EQ(Message(), QStringLiteral("Insufficient wallet balance.")) << "5000 loaded";
    EXPECT_EQ(Sent("soarix/bet/place"), 0);

    // A chip replaces the amount rather than adding to it: after the 10000 chip this tap makes it
    // 100, which the balance of 5000 covers, so the bet does go out.
    Tap(table->chips.chip100Button);
    Tap(table->bet.betButton);
    // The server's own words are shown as they come. The 502 further down has an empty body with
    // nothing to quote, so a general text takes their place.
    ASSERT_TRUE(Answer("soarix/bet/place", R"({"success":false,"message":"Round band hai"})"));
    EXPECT_EQ(Message(), QStringLiteral("Round band hai"));
    EXPECT_EQ(ButtonText(), QStringLiteral("BET"));
    EXPECT_TRUE(table->bet.betButton->Interactable()) << "betting is still open";
    // A refused bet also reloads the wallet. It is answered here so that it does not sit in the
    // queue, where the next wallet answer would go to it as the oldest.
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5000)));

    Tap(table->bet.betButton);
    ASSERT_TRUE(Answer("soarix/bet/place", "", 502));
    EXPECT_EQ(Message(), QStringLiteral("Unable to place bet. Please try again."));

    PlaceAccepted("b1");
    TakeOff("r1");
    Fly("r1", 1.6, 2.7);
    Tap(table->bet.betButton);
    // This refusal gives its reason under "error" where the refused bet used "message"; both have
    // to reach the box. The bet stays live, so the button goes back to the multiplier it showed.
    ASSERT_TRUE(Answer("soarix/cashout", R"({"success":false,"error":"Too late"})"));
    EXPECT_EQ(Message(), QStringLiteral("Too late"));
    EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n1.60x"));
    EXPECT_TRUE(table->bet.betButton->Interactable()) << "the bet is still live";

    Step(1, 4);
    EXPECT_EQ(Message(), QString()) << "the box hides itself after 3 s";
}

// The cash-out of bet-1 is held at the server while its round crashes and the player bets in the
// next one. A reply has to be matched to the bet it was sent for; applied to whatever bet is
// current, it would mark bet-2 as cashed out and the player could no longer collect it.
TEST_F(SoarixTable, ALateCashOutReplyLeavesTheNextRoundsBetAlone) {
    Betting("r1");
    PlaceAccepted("bet-1");
    TakeOff("r1");
    Fly("r1", 1.8, 3.4);
    Tap(table->bet.betButton);
    Crash("r1", 1.9);
    Betting("r2");
    PlaceAccepted("bet-2");
    const int wallets = Sent("auth/user-wallet");
    // Answer picks requests by path, so the cash-out has stayed in the queue while the bet and
    // wallet of r2 were answered around it.
    ASSERT_TRUE(Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":18}})"));
    EXPECT_FALSE(table->bet.isCashedOut) << "the reply was for bet-1";
    EXPECT_EQ(table->bet.currentBetId, QStringLiteral("bet-2"));
    EXPECT_FALSE(table->feedback.winPopupPanel->ActiveSelf());
    EXPECT_EQ(Sent("auth/user-wallet"), wallets + 1) << "a late success still reloads the wallet";
    TakeOff("r2");
    Fly("r2", 1.3, 1.5);
    EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n1.30x"));
    EXPECT_TRUE(table->bet.betButton->Interactable()) << "bet-2 can still be collected";
}

// A betting event for the round in the air, late or sent again, must not reopen its betting: the button that
// shows "CASH OUT" would place a bet instead ("Bet already placed.") and the player would lose the stake.
TEST_F(SoarixTable, ABetInTheAirStaysCashableWhateverBettingEventComesLate) {
    // Each row is one way for betting news to arrive after take-off. One of them has a countdown
    // that is already over, which must not put a flying round back to waiting for take-off either.
    const struct {
        const char* order;
        bool flightStarted;     // SOARIX_FLIGHT_STARTED comes, else the first multiplier takes off
        const char* lateEvent;  // %1: the round
        int times;
    } orders[] = {
        {"a late countdown", true,
         R"(SOARIX_BETTING [{"roundId":"%1","status":"BETTING","remainingMilliseconds":3000}])", 1},
        {"the countdown twice, over", true,
         R"(SOARIX_BETTING [{"roundId":"%1","status":"BETTING","remainingMilliseconds":0}])", 2},
        {"no flight start", false,
         R"(SOARIX_BETTING [{"roundId":"%1","status":"betting","remainingMilliseconds":900}])", 1},
        {"the round created again", true, R"(SOARIX_ROUND_CREATED [{"roundId":"%1","status":"BETTING"}])", 1},
    };
    int number = 0;
    for (const auto& c : orders) {
        const QString round = QStringLiteral("air-%1").arg(++number);
        Betting(round);
        PlaceAccepted(QStringLiteral("bet-%1").arg(number));
        if (c.flightStarted)
            TakeOff(round);
        Fly(round, 1.5, 2.3);
        const QString late = QString::fromLatin1(c.lateEvent).arg(round);
        // A row holds the event name and its arguments in one string, split at the first space:
        // for a SOARIX_BETTING row that is index 14, with the JSON after it. Later spaces would
        // belong to the JSON.
        const qsizetype space = late.indexOf(' ');
        for (int i = 0; i < c.times; ++i)
            Send(late.left(space).toLatin1().constData(), late.mid(space + 1));
        Step();
        EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Flying) << c.order;
        EXPECT_FALSE(table->chips.chip10Button->Interactable()) << c.order << ": no betting in the air";
        // The flight must still follow the server after the late event. A stake of 10 at 2.75
        // gives the win of 27.5 used below, and 4990 + 27.5 is cut to 5017 because Wallet takes an
        // int.
        Fly(round, 2.75, 5.8);
        EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n2.75x")) << c.order;
        ASSERT_TRUE(table->bet.betButton->Interactable()) << c.order;
        // Counted afresh in each row, since the earlier rows' cash-outs are in the total too.
        const int cashouts = Sent("soarix/cashout");
        Tap(table->bet.betButton);
        EXPECT_EQ(Sent("soarix/cashout"), cashouts + 1) << c.order;
        EXPECT_EQ(Message(), QString()) << c.order << ": " << Message().toStdString();
        ASSERT_TRUE(Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":27.5}})")) << c.order;
        ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5017))) << c.order;
        EXPECT_EQ(ButtonText(), QStringLiteral("CASHED OUT")) << c.order;
        Crash(round, 3);
    }
}

// Round Z has crashed and round A flies with the player's bet when one late event of Z, or of an older round,
// comes. It must not touch A: its flight, its bet and its crash go on as if nothing had come.
TEST_F(SoarixTable, ALateEventOfAFinishedRoundLeavesTheRoundInTheAirAlone) {
    const struct {
        const char* order;
        const char* lateEvent;  // %1: the finished round Z, %2: its number, %3: a number below A's
    } orders[] = {
        {"Z's crash told again",
         R"(SOARIX_ROUND_CREATED [{"roundId":"%1","roundNumber":%2,"status":"CRASHED","crashPoint":1.7}])"},
        {"Z's countdown",
         R"(SOARIX_BETTING [{"roundId":"%1","roundNumber":%2,"status":"BETTING","remainingMilliseconds":3000}])"},
        {"Z in the air",
         R"(SOARIX_ROUND_CREATED [{"roundId":"%1","roundNumber":%2,"status":"FLYING","currentMultiplier":1.45}])"},
        {"Z pending", R"(SOARIX_ROUND_CREATED [{"roundId":"%1","roundNumber":%2,"status":"PENDING"}])"},
        {"Z's AUTO bet",
         R"(SOARIX_BETTING [{"roundId":"%1","roundNumber":%2,"status":"PLACED","autoBetStatus":"AUTO","userBet":{"_id":"z-bet","amount":50,"betType":"AUTO"}}])"},
        {"an older round opens", R"(SOARIX_ROUND_CREATED [{"roundId":"older","roundNumber":%3,"status":"BETTING"}])"},
        {"an older round flies", R"(SOARIX_ROUND_CREATED [{"roundId":"older","roundNumber":%3,"status":"FLYING"}])"},
        {"an unknown status", R"(SOARIX_ROUND_CREATED [{"roundId":"other","roundNumber":99,"status":"PENDING"}])"},
    };
    // The counter gives both rounds of a row their number and goes on rising from row to row: the
    // first row plays z-1 as number 1 and a-2 as number 2, the second z-3 and a-4. No round opened
    // here is therefore older than the one before it.
    int number = 0;
    for (const auto& c : orders) {
        const QString z = QStringLiteral("z-%1").arg(number + 1);
        const QString a = QStringLiteral("a-%1").arg(number + 2);
        const int zNumber = ++number;
        Betting(z, 8000, zNumber);
        TakeOff(z);
        Fly(z, 1.6, 2.7);
        Crash(z, 1.7);
        // Taken after Z's crash is in the strip, so that exactly one more entry is due by the end
        // of the row, the one for A.
        const int strip = StripCount();
        Betting(a, 8000, ++number);
        const QString betId = QStringLiteral("bet-%1").arg(number);
        PlaceAccepted(betId);
        TakeOff(a);
        Fly(a, 1.5, 2.3);

        const QString late = QString::fromLatin1(c.lateEvent).arg(z).arg(zNumber).arg(zNumber - 1);
        const qsizetype space = late.indexOf(' ');
        // The byte array made by toLatin1 is a temporary that lives until the end of this
        // statement, so the pointer holds for the length of the call. Kept in a variable first, it
        // would dangle.
        Send(late.left(space).toLatin1().constData(), late.mid(space + 1));
        Step();
        EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Flying) << c.order;
        EXPECT_EQ(table->round.currentSocketRoundId, a) << c.order;
        EXPECT_FALSE(table->round.resultText->ActiveSelf()) << c.order;
        EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n1.50x")) << c.order;
        EXPECT_TRUE(table->bet.betButton->Interactable()) << c.order;
        EXPECT_FALSE(table->chips.chip10Button->Interactable()) << c.order << ": no betting in the air";
        EXPECT_EQ(table->bet.currentBetId, betId) << c.order;

        Fly(a, 2.0, 4);
        EXPECT_EQ(table->round.flyingMultiplierText->Text(), QStringLiteral("2.00x")) << c.order;
        EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n2.00x")) << c.order;
        // Both counts are needed. If the late event had reopened betting, the same tap would place
        // a bet, which a look at the cash-outs alone would show only as a missing request.
        const int bets = Sent("soarix/bet/place");
        const int cashouts = Sent("soarix/cashout");
        Tap(table->bet.betButton);
        EXPECT_EQ(Sent("soarix/cashout"), cashouts + 1) << c.order;
        EXPECT_EQ(Sent("soarix/bet/place"), bets) << c.order;
        ASSERT_TRUE(Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":20,"multiplier":2}})")) << c.order;
        ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5010))) << c.order;
        // Hidden by hand instead of stepping through its hold of 3 s, so that the popup does not
        // run on into the next row.
        table->feedback.HideWinPopup();

        // The server tells of the bet again, late: a bet that is cashed out stays so.
        AutoPlaced(a, betId, 10);
        EXPECT_EQ(ButtonText(), QStringLiteral("CASHED OUT")) << c.order;
        EXPECT_FALSE(table->bet.betButton->Interactable()) << c.order;
        Tap(table->bet.betButton);
        EXPECT_EQ(Sent("soarix/cashout"), cashouts + 1) << c.order << ": one cash-out a bet";

        Crash(a, 2.5);
        EXPECT_EQ(table->round.resultText->Text(), QStringLiteral("FLEW AWAY!\n2.50x")) << c.order;
        EXPECT_EQ(StripCount(), strip + 1) << c.order << ": A's crash, and no second one of Z";
        // A has crashed by now, and a report that it is flying must not lift it off again: a crash
        // is final for its round.
        Send("SOARIX_ROUND_CREATED", QStringLiteral(R"([{"roundId":"%1","status":"FLYING"}])").arg(a));
        Step();
        EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Crashed) << c.order;
        EXPECT_FALSE(table->bet.betButton->Interactable()) << c.order;
        // All rows play on the same table, so after a failure the later rows would start from a
        // wrong state and report errors that are not their own.
        if (HasFailure())
            return;
    }
}

// While a round is in the air, a round of a lower number is an older one. A server that has restarted may count
// from 1 again, and the table follows it once the link has connected again.
TEST_F(SoarixTable, AfterAReconnectTheRoundsMayCountAfresh) {
    // The first number is high so that both 499 and 1 lie below it. 499 is turned away while the
    // flight is on; 1 is taken after the reconnect.
    Betting("before", 8000, 500);
    TakeOff("before");
    Betting("older", 8000, 499);
    EXPECT_EQ(table->round.currentSocketRoundId, QStringLiteral("before")) << "a lower number is a late event";
    Crash("before", 1.2);
    // Raising the signal by hand plays the part of a reconnect, as the test server refuses the
    // real link. It has to come before the new round, which is the first to be judged by the fresh
    // count.
    SoarixSocketManager::Instance()->OnConnected.Raise();
    Betting("fresh", 8000, 1);
    EXPECT_EQ(table->round.currentSocketRoundId, QStringLiteral("fresh"));
    EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Betting);
    EXPECT_TRUE(table->bet.betButton->Interactable());
}

// The bet of r1 is still unanswered when r2 opens. Adopting the late success would show a bet in
// r2 that was never made there. The stake may have left the balance all the same, so the wallet is
// loaded again, and without any message.
TEST_F(SoarixTable, ALateBetReplyIsNotAdoptedInTheNextRound) {
    Betting("r1");
    Tap(table->bet.betButton);
    Betting("r2");
    const int wallets = Sent("auth/user-wallet");
    ASSERT_TRUE(Answer("soarix/bet/place", R"({"success":true,"data":{"bet":{"_id":"old"}}})"));
    EXPECT_FALSE(table->bet.isBetPlaced);
    EXPECT_EQ(Sent("auth/user-wallet"), wallets + 1);
    EXPECT_EQ(Message(), QString());
}

// Wallet loads do not overlap. A load asked for while one is running is remembered, and however
// many ask, a single load follows. Dropping the request instead would leave the balance at 4990,
// read before the win was paid.
TEST_F(SoarixTable, AWalletLoadAskedForWhileOneRunsFollowsIt) {
    Betting("r1");
    Tap(table->chips.autoButton);
    Tap(table->bet.betButton);
    // Answered directly rather than through PlaceAccepted, which would also answer the wallet. The
    // load started by this bet has to keep running while the placed event and the cash-out ask for
    // theirs.
    ASSERT_TRUE(Answer("soarix/bet/place", R"({"success":true,"data":{"bet":{"_id":"b"}}})"));
    const int wallets = Sent("auth/user-wallet");
    AutoPlaced("r1", "b", 10);
    TakeOff("r1");
    Tap(table->bet.betButton);
    ASSERT_TRUE(Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":12}})"));
    EXPECT_EQ(Sent("auth/user-wallet"), wallets) << "waits for the running load";
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(4990)));
    EXPECT_EQ(Sent("auth/user-wallet"), wallets + 1) << "exactly one more, for both";
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5002)));
    // The condition is never met, so this simply keeps frames running for 100 ms, time enough for
    // a surplus wallet request to show itself.
    Settle([] { return false; }, 100);
    EXPECT_EQ(Sent("auth/user-wallet"), wallets + 1);
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("5,002"));
}

// Heartbeats belong to auto betting, not to a single round: they start with the first accepted bet
// in AUTO, go on through the crash and stop when the player presses MANUAL.
TEST_F(SoarixTable, AutoBetsKeepTheirHeartbeatUntilThePlayerPressesManual) {
    Betting("r1");
    Tap(table->chips.autoButton);
    EXPECT_EQ(Sent("soarix/auto-bet/heartbeat"), 0) << "AUTO alone sends none";
    Tap(table->chips.chip100Button);
    PlaceAccepted("auto-1");
    EXPECT_EQ(BodyOf("soarix/auto-bet/heartbeat"), QByteArray("{}"));
    EXPECT_EQ(Sent("soarix/auto-bet/heartbeat"), 1) << "the first heartbeat goes with the reply";
    ASSERT_TRUE(Answer("soarix/auto-bet/heartbeat", R"({"success":true})"));
    Crash("r1", 1.2);
    // Six seconds pass one 5 s mark, which makes two heartbeats with the first one sent at the
    // reply.
    Step(1, 6);
    EXPECT_EQ(Sent("soarix/auto-bet/heartbeat"), 2) << "every 5 s, also after the crash";
    ASSERT_TRUE(Answer("soarix/auto-bet/heartbeat", R"({"success":true})"));

    Betting("r2");
    EXPECT_EQ(table->chips.selectedAmountText->Text(), QStringLiteral("100")) << "AUTO keeps the amount";
    // This bet is placed by the server, with no tap and no request from the client. It must be
    // taken up as the player's own, and the wallet is loaded for it: 4990 less 100 is the 4890
    // answered below.
    AutoPlaced("r2", "auto-2", 100);
    EXPECT_TRUE(table->chips.isAutoMode);
    EXPECT_EQ(ButtonText(), QStringLiteral("BET PLACED"));
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(4890)));
    Crash("r2", 1.1);

    Betting("r3");
    Tap(table->chips.manualButton);
    EXPECT_FALSE(table->chips.isAutoMode);
    // The server may already have placed a bet when MANUAL is pressed. The event must not switch
    // AUTO back on, yet the stake is real, so the bet has to be held and stay collectable in
    // flight.
    AutoPlaced("r3", "auto-3", 100);
    EXPECT_FALSE(table->chips.isAutoMode) << "the player chose MANUAL";
    EXPECT_TRUE(table->bet.HoldsUncashedBet(QStringLiteral("r3"))) << "yet the bet is the player's";
    const int beats = Sent("soarix/auto-bet/heartbeat");
    // Twelve seconds cover two heartbeat periods, so a timer left running would have to show
    // itself.
    Step(1, 12);
    EXPECT_EQ(Sent("soarix/auto-bet/heartbeat"), beats) << "no heartbeat after MANUAL";
    TakeOff("r3");
    Fly("r3", 1.4, 1.9);
    EXPECT_TRUE(table->bet.betButton->Interactable()) << "and it can be cashed out";
}

// The end of a round can be told several times and in the wrong order: here settled, crashed,
// crashed again and created as crashed. Entries go by round id, so the four reports leave one
// entry in the strip and one in the panel.
TEST_F(SoarixTable, EveryRoundEntersTheHistoryOnceWhateverTheOrder) {
    Betting("r1");
    TakeOff("r1");
    Fly("r1", 1.7, 3);
    Send("SOARIX_SETTLED", R"([{"roundId":"r1"}])");
    Step();
    Fly("r1", 1.72, 3.1);
    EXPECT_EQ(table->round.flyingMultiplierText->Text(), QStringLiteral("1.70x")) << "the settlement ends the flight";
    // The settlement has ended the flight without naming a crash point. The crash that follows
    // still has to set the result, so 1.75 replaces the 1.70 last flown.
    Crash("r1", 1.75);
    EXPECT_EQ(table->round.resultText->Text(), QStringLiteral("FLEW AWAY!\n1.75x")) << "settled first, crash shown";
    Crash("r1", 1.75);
    Send("SOARIX_ROUND_CREATED", R"([{"roundId":"r1","roundNumber":1,"status":"CRASHED","crashPoint":1.75}])");
    Step();
    EXPECT_EQ(StripCount(), 1);
    EXPECT_EQ(table->history.historyPanelController->History().size(), 1u);

    Send("SOARIX_FLIGHT_STARTED", R"([{"roundId":"r1"}])");
    Step();
    EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Crashed) << "no second flight after the crash";
    // r0 is not the round on the table, so its crash point must reach neither the result nor the
    // strip.
    Send("SOARIX_CRASH", R"([{"roundId":"r0","crashMultiplier":9}])");
    Step();
    EXPECT_EQ(StripCount(), 1) << "another round's crash";
}

// Loads 25 records, one of them still flying, which leaves 24 results. The strip shows the newest
// 20 while the panel behind the road keeps all 24.
TEST_F(SoarixTable, TheHistoryLoadFillsTheStripAndTheRoad) {
    QString records;
    for (int i = 0; i < 25; ++i)
        records += QStringLiteral(R"({"roundId":"h%1","status":"%2","crashPoint":"%3"},)")
                       .arg(i)
                       .arg(i == 3 ? "FLYING" : "settled")
                       .arg(i / 5 % 2 ? 1.5 : 2.0);  // runs of five: the road is far shorter than the grid
    // Takes off the last comma, which JSON does not allow at the end of an array.
    records.chop(1);
    // SetUp has already used up the first table's history request with an empty answer. Loading
    // the scene again makes a new table that asks once more, and the pointer has to be looked up
    // again because the old table goes with its scene.
    engine->LoadScene("Soarix");  // the player comes back to the table
    Step(1.0 / 60, 4);
    table = Find<SoarixGameManager>();
    ASSERT_TRUE(table);
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5000)));
    // The records come under "docs" and without "success", unlike the "history" list in SetUp. The
    // client has to read both forms, along with crash points given as strings.
    ASSERT_TRUE(Answer("soarix/round-history", (R"({"data":{"docs":[)" + records + "]}}").toUtf8()));
    EXPECT_EQ(StripCount(), 20) << "the newest 20 of 24 finished rounds";
    SoarixHistoryPanel* road = table->history.historyPanelController;
    ASSERT_EQ(road->History().size(), 24u);
    EXPECT_EQ(road->History().back(), 2.0) << "index 0 is the newest and comes last";
    Tap(table->history.fullHistoryButton);
    EXPECT_TRUE(table->history.historyPopupPanel->ActiveInHierarchy());
    EXPECT_GE(road->CellCount(), 31 * 5);
    Step(1.0 / 60, 2);
    // Working the road out afresh gives the place where the latest result belongs. Cells count
    // down the columns, five to a column, so the index is row plus column times five.
    const Soarix::RoadResult latest = Soarix::BuildRoad(road->History(), 5).back();
    SceneObject* cell = road->Cell(latest.row + latest.column * 5);
    ASSERT_TRUE(cell && road->DotOf(cell)->ActiveSelf());
    EXPECT_TRUE(road->historyScrollRect->WindowRect().contains(cell->WindowRect()))
        << "the latest result is in view, not the empty columns after it";
    // h0 came with the loaded history and is now reported live. Round ids from the load and from
    // events share one check for duplicates.
    Send("SOARIX_ROUND_CREATED", R"([{"roundId":"h0","status":"CRASHED","crashPoint":2}])");
    Step();
    EXPECT_EQ(road->History().size(), 24u) << "a round from the loaded history is not added again";
}

// A crash adds one dot to the road; the dots already there are left as they are rather than hidden and shown
// again, which would have every dot of the session drawn anew at each crash.
TEST_F(SoarixTable, ACrashAddsItsDotAndLeavesTheRoadsOthersAlone) {
    // The three results fill two columns: 2.0 and 2.5 are high and go down the first, 1.2 starts
    // the second. The 1.5 added later is low as well and takes row 1 of column 1, cell 1 * 5 + 1 =
    // 6, while cell 7 below it stays empty.
    SoarixHistoryPanel* road = table->history.historyPanelController;
    ASSERT_TRUE(road);
    road->SetHistory({2.0, 2.5, 1.2});
    SceneObject* first = road->DotOf(road->Cell(0));
    ASSERT_TRUE(first && first->ActiveSelf());
    int changes = 0;
    QObject::connect(first, &SceneObject::activeChanged, [&] { ++changes; });
    road->AddHistory(1.5);  // low again: down the second column
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(road->DotOf(road->Cell(1 * 5 + 1))->ActiveSelf());
    EXPECT_FALSE(road->DotOf(road->Cell(1 * 5 + 2))->ActiveSelf());
    road->SetHistory({});
    EXPECT_FALSE(first->ActiveSelf()) << "an emptied road hides its dots";
}

// The button lies outside the menu, and a tap outside closes it. If the second tap were taken both
// as that and as a press of the button, the menu would close and open again at once.
TEST_F(SoarixTable, TheMoreButtonClosesTheMenuItOpened) {
    Tap(table->chrome.moreButton);
    ASSERT_TRUE(table->chrome.moreMenuPanel->ActiveSelf());
    Tap(table->chrome.moreButton);
    EXPECT_FALSE(table->chrome.moreMenuPanel->ActiveSelf());
    Tap(table->chrome.moreButton);
    Tap(table->bet.betButton);
    EXPECT_FALSE(table->chrome.moreMenuPanel->ActiveSelf()) << "a tap elsewhere closes it";

    // Stored before the popup is opened, and expected back with its tags still in the text.
    PreferenceStore::SetString("SOARIX_RULES_CONTENT", "Cash out <b>before</b> it flies away.");
    Tap(table->chrome.moreButton);
    Tap(table->chrome.ruleButton);
    CommonRulesPopup* rules = table->chrome.commonRulesPopup;
    ASSERT_TRUE(rules && rules->IsOpen());
    EXPECT_FALSE(table->chrome.moreMenuPanel->ActiveSelf());
    EXPECT_EQ(rules->rulesText->Text(), QStringLiteral("Cash out <b>before</b> it flies away."));
}

// Choosing the row closes the menu and changes the scene once. The change needs further frames, so
// the menu can be checked right after the release, while the table still exists.
TEST_F(SoarixTable, TheMenusLobbyRowClosesItAndLeavesForTheLobby) {
    int loads = 0;
    QObject::connect(engine.get(), &Engine::SceneChanged,
                     [&loads](const QString& name) { loads += name == "Dashboard"; });
    Tap(table->chrome.moreButton);
    // Leaving destroys the table's objects, and a QPointer turns null when its object goes instead
    // of dangling.
    QPointer<SceneObject> menu = table->chrome.moreMenuPanel;
    Button* lobby = table->chrome.lobbyButton;
    ASSERT_TRUE(menu && menu->ActiveSelf() && lobby);
    EXPECT_TRUE(menu->WindowRect().contains(lobby->WindowRect())) << "a row of the menu";
    EXPECT_EQ(lobby->WindowRect().size(), table->chrome.ruleButton->WindowRect().size()) << "as its other rows";

    const QPoint at = lobby->WindowRect().center().toPoint();
    // The press is told to the engine as well as to the window, and a frame runs before the
    // release. If a press inside the menu counted as one outside, the menu would close in that
    // frame and the release would miss the row.
    engine->ReportPointerPress(at);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    Step();
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(menu->ActiveSelf()) << "the tap closes the menu";
    Step(1.0 / 60, 2);
    EXPECT_EQ(loads, 1);
}

// A round history that never comes ends in its failure, so that the strip may be asked for again.
TEST_F(SoarixTable, ARoundHistoryThatNeverComesEndsInItsFailure) {
    // The limit is static and so outlives the test. It is set back right after the wait, before
    // the checks, so that it is restored whatever their outcome.
    HttpRequest::SetLongestTimeoutMs(200);
    table->history.LoadBetHistoryFromAPI();  // held at the server, never answered
    // The flag must clear on failure too, as it marks a load that is still running.
    const bool ended = Settle([&] { return !table->history.betHistoryApiLoading; });
    HttpRequest::SetLongestTimeoutMs(60000);
    EXPECT_TRUE(ended) << "the request waits for ever";
    EXPECT_EQ(Logged("SOARIX BET HISTORY FAILED"), 1);
}

// Six visits whose round history the server never answers: each request ends as its table closes, and frees
// its connection, so the next visit's history still reaches the server.
TEST_F(SoarixTable, LeavingTheTableClosesTheRequestsNobodyWaitsFor) {
    const LongRequests longer;
    SoarixAPIService::Instance()->timeoutSeconds = LongRequests::Seconds;  // only leaving may free a connection
    std::vector<QPointer<QTcpSocket>> held;
    // SetUp was the first visit. Visits 2 to 7 leave six histories unanswered, and visit 8 keeps
    // its own in the queue for the answer after the loop.
    for (int visit = 2; visit <= 8; ++visit) {
        Load("Dashboard");
        Load("Soarix");
        Step();
        table = Find<SoarixGameManager>();
        ASSERT_TRUE(Answer("auth/user-wallet", Wallet(4990))) << "visit " << visit;
        if (visit == 8)
            break;
        // The wallet has been answered by now, so the history request is the newest in the queue.
        // Waiting for it here proves that it got through in spite of those held before it.
        ASSERT_TRUE(Settle([&] { return !waiting.empty() && waiting.back().path == "soarix/round-history"; }))
            << "visit " << visit << ": the round history never reached the server";
        held.push_back(waiting.back().socket);
        waiting.pop_back();
    }
    // The held pointers turn null when the server's sockets are destroyed, which shows from the
    // server's side that the client has closed its connections.
    EXPECT_TRUE(Settle([&] {
        return std::all_of(held.begin(), held.end(), [](const auto& socket) { return !socket; });
    })) << "the requests of the tables left are still open";
    ASSERT_TRUE(Answer("soarix/round-history",
                       R"({"success":true,"data":{"history":[{"roundId":"h1","status":"CRASHED","crashPoint":2.5}]}})"))
        << "the eighth visit's round history never reached the server";
    EXPECT_EQ(StripCount(), 1);
}

// Two clicks with no frame between them both arrive before the scene changes; the second must not
// stop the heartbeat or load the lobby again.
TEST_F(SoarixTable, TheBackButtonLeavesOnceAndReleasesTheSocket) {
    int loads = 0;
    QObject::connect(engine.get(), &Engine::SceneChanged,
                     [&loads](const QString& name) { loads += name == "Dashboard"; });
    Betting("r1");
    Tap(table->chips.autoButton);
    PlaceAccepted("a1");
    table->chrome.backButton->Click();
    table->chrome.backButton->Click();
    EXPECT_EQ(Logged("SOARIX AUTO BET HEARTBEAT STOPPED"), 1);
    Step(1.0 / 60, 2);
    EXPECT_EQ(loads, 1);
    // The socket manager is still there after the table has gone. A handler left behind would be
    // called for a table that no longer exists.
    EXPECT_EQ(SoarixSocketManager::Instance()->OnRoundCreated.Count(), 0u) << "the handlers go with the table";
    EXPECT_FALSE(SoarixSocketManager::Instance()->ReconnectPending());
    // Six seconds is longer than the 5 s period, so a heartbeat that survived the table would
    // raise the count.
    const int beats = Sent("soarix/auto-bet/heartbeat");
    Step(1, 6);
    EXPECT_EQ(Sent("soarix/auto-bet/heartbeat"), beats);
}

TEST_F(SoarixTable, AnimationsEndAtTheirRestingPoses) {
    Betting("r1");
    SceneObject* amount = table->chips.selectedAmountText;
    // The second chip is tapped 0.03 s into the first one's pulse. A pulse that took the scale it
    // found as its resting scale would leave the amount enlarged for good, a little more with each
    // overlap.
    const QVector2D rest = amount->Scale();
    Tap(table->chips.chip50Button);
    Step(0.03);
    Tap(table->chips.chip500Button);
    Step(0.03, 20);
    EXPECT_EQ(amount->Scale(), rest) << "overlapping pulses";
    EXPECT_EQ(table->chips.selectedAmountText->Text(), QStringLiteral("500"));
    EXPECT_EQ(table->chips.chip500Button->Scale(), QVector2D(1.18f, 1.18f));
    EXPECT_EQ(table->chips.chip50Button->Scale(), QVector2D(1, 1));

    PlaceAccepted("b1");
    TakeOff("r1");
    Fly("r1", 2, 4);
    Tap(table->bet.betButton);
    ASSERT_TRUE(Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":1000}})"));
    SceneObject* popup = table->feedback.winPopupPanel;
    const QPointF home = table->feedback.winPopupHome;
    // The popup is 0.1 s into its slide of 0.45 s when the new round hides it. Left where it was,
    // it would start its next slide from a wrong home.
    Step(0.1);
    Betting("r2");  // hides it in mid-slide
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(popup->AnchoredPosition(), home);

    Tap(table->bet.betButton);
    ASSERT_TRUE(Answer("soarix/bet/place", R"({"success":true,"data":{"bet":{"_id":"b2"}}})"));
    Step(0.1, 3);  // the bet-placed pulse is on its way up
    // The new round clears the bet, so the button takes a tap again while its pulse is still
    // running.
    Send("SOARIX_BETTING", R"([{"roundId":"r3","status":"BETTING","remainingMilliseconds":5000}])");
    Step();
    // With an amount of 0 the tap is refused on the spot, which starts the shake. It has to end at
    // a scale of 1 although it began at an enlarged one.
    table->chips.selectedBetAmount = 0;
    Tap(table->bet.betButton);  // the shake replaces the pulse in mid-way
    Step(0.05, 6);
    EXPECT_EQ(table->bet.betButton->Scale(), QVector2D(1, 1));
}

// Events in any order, with members missing or of the wrong kind, then one proper round.
// An event whose handler cannot read it is the link's to log, as an unreadable payload is, and it changes
// nothing: the next round plays as if it never came.
TEST_F(SoarixTable, AnEventThatItsHandlerCannotReadIsLoggedByTheLinkAndDropped) {
    Send("SOARIX_ROUND_CREATED", R"([{"roundId":"r1","roundNumber":"twelve","status":"BETTING"}])");
    Step();
    EXPECT_EQ(Logged("SOARIX SOCKET SOARIX_ROUND_CREATED parse error:\n"), 1);
    // The id itself could be read. It must still not be kept, since a round adopted by half would
    // be taken for the current one when the next event comes.
    EXPECT_TRUE(table->round.currentSocketRoundId.isEmpty()) << "the round is not adopted";
    Betting("r2");
    EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Betting);
    EXPECT_TRUE(table->bet.betButton->Interactable());
}

TEST_F(SoarixTable, AnyEventSequenceLeavesATableThatPlaysTheNextRound) {
    const char* events[] = {"SOARIX_ROUND_CREATED", "SOARIX_BETTING", "SOARIX_FLIGHT_STARTED",
                            "SOARIX_MULTIPLIER",    "SOARIX_CRASH",   "SOARIX_SETTLED"};
    const char* members[] = {R"("roundId":"x")",
                             R"("roundId":7)",
                             R"("roundId":null)",
                             R"("roundNumber":"twelve")",
                             R"("roundNumber":3)",
                             R"("status":"BETTING")",
                             R"("status":"FLYING")",
                             R"("status":"CRASHED")",
                             R"("status":"PLACED")",
                             R"("status":[])",
                             R"("multiplier":"1e308")",
                             R"("multiplier":-4)",
                             R"("multiplier":1.5)",
                             R"("currentMultiplier":99999999)",
                             R"("elapsedTime":1e300)",
                             R"("elapsedTime":"soon")",
                             R"("remainingMilliseconds":9223372036854775807)",
                             R"("remainingMilliseconds":"x")",
                             R"("remainingMilliseconds":2.5)",
                             R"("crashMultiplier":{})",
                             R"("autoBetStatus":"AUTO")",
                             R"("userBet":{"_id":"u","amount":"50","betType":"AUTO"})",
                             R"("userBet":5)"};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        // The sequence of mt19937 for a given seed is fixed by the C++ standard, and the choices
        // use the plain remainder instead of a library distribution, whose results may differ
        // between libraries. A failing seed can therefore be repeated anywhere.
        std::mt19937 random(seed);
        for (int i = 0; i < 150; ++i) {
            QString body;
            // Zero to four members are drawn, so an empty object is possible, and so is the same
            // member twice or with two different values.
            for (int m = int(random() % 5); m > 0; --m)
                body += (body.isEmpty() ? QString() : QStringLiteral(",")) +
                        QLatin1String(members[random() % std::size(members)]);
            Send(events[random() % std::size(events)], QStringLiteral("[{%1}]").arg(body));
            if (random() % 4 == 0)
                Step(0.25);
        }
        Step(1, 3);
        // Gives requests that are still on their way time to reach the server, so that the loop
        // below finds them.
        Settle([] { return false; }, 50);
        // Whatever the events asked of the server is answered, so that the next round starts clean.
        while (!waiting.empty()) {
            // A copy, because Answer erases the entry while its argument is still in use. An
            // answer can also set off another request, such as a wallet load, which is why the
            // loop runs until the queue is empty.
            const QByteArray path = waiting.front().path;
            ASSERT_TRUE(Answer(path, path == "auth/user-wallet" ? Wallet(5000) : QByteArray(R"({"success":true})")));
        }
        const QString round = QStringLiteral("next-%1").arg(seed);
        // The numbers run from 101 to 104, above the 3 that the random events can give and above
        // the round of the seed before, so this round cannot pass for an older one.
        Betting(round, 8000, 100 + int(seed));  // after any number the events gave
        ASSERT_TRUE(table->bet.betButton->Interactable()) << "seed " << seed;
        Tap(table->chips.chip10Button);
        PlaceAccepted(QStringLiteral("b-%1").arg(seed));
        TakeOff(round);
        Fly(round, 1.4, 2);
        EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n1.40x")) << "seed " << seed;
        EXPECT_TRUE(table->bet.betButton->Interactable()) << "seed " << seed;
        Crash(round, 1.5);
        EXPECT_EQ(table->round.resultText->Text(), QStringLiteral("FLEW AWAY!\n1.50x")) << "seed " << seed;
    }
}

// Each strip entry is drawn in its own colours, on a background without a seam. A tint is baked into the
// picture as it is decoded, so the colours show in whatever renderer draws the window.
TEST_F(SoarixTable, StripEntriesShowTheirColoursOnAnEvenBackground) {
    table->history.AddHistoryResult(1.5);
    table->history.AddHistoryResult(2.5);
    ASSERT_EQ(StripCount(), 2);
    auto* low = table->history.historyItems[0]->GetComponent<SoarixMultiplierItem>();
    auto* high = table->history.historyItems[1]->GetComponent<SoarixMultiplierItem>();
    ASSERT_TRUE(low && high && low->backgroundImage && low->statusDotImage);
    // Setup runs again after the colour is changed, as it is what applies the colours to the
    // entry. The low entry gets a new background and the high one a new dot, so each part is
    // checked against a tint of its own.
    low->lowBackgroundColor = QColor(0, 160, 0);
    low->Setup(1.5);
    high->highDotColor = QColor(0, 0, 255);
    high->Setup(2.5);
    Step(1.0 / 60, 3);
    const QImage shot = window->grabWindow();
    // Takes a position inside the object in window units and reads the pixel there. This relies on
    // the grabbed picture having one pixel per unit, that is, a device pixel ratio of 1.
    const auto shownAt = [&](SceneObject* object, qreal x, qreal y) {
        const QRectF rect = object->WindowRect();
        return QColor(shot.pixel(QPointF(rect.left() + x, rect.top() + y).toPoint()));
    };

    // Down the rounded end of the background, left of the dot, the shade changes smoothly, without a band.
    SceneObject* background = low->backgroundImage;
    const int middle = int(background->height() / 2);
    // Compares neighbouring rows across the 16 around the middle, where two halves would meet. The
    // plain background colour has a grey of 160 * 16 / 32 = 80, so a band would stand out well
    // beyond the 4 allowed for shading.
    for (int y = middle - 8; y < middle + 8; ++y) {
        const int step = qGray(shownAt(background, 9, y + 1).rgb()) - qGray(shownAt(background, 9, y).rgb());
        EXPECT_LE(std::abs(step), 4) << "row " << y + 1 - middle << " from the middle";
    }

    // Limits rather than exact values, as shading alters the tint: green must clearly lead while
    // red and blue stay low.
    const QColor ground = shownAt(background, 9, middle);
    EXPECT_GT(ground.green(), 100) << ground.name().toStdString();
    EXPECT_LT(std::max(ground.red(), ground.blue()), 40) << ground.name().toStdString();
    SceneObject* dot = high->statusDotImage;
    const QColor blue = shownAt(dot, dot->width() / 2, dot->height() / 2);
    EXPECT_GT(blue.blue(), 150) << blue.name().toStdString();
    EXPECT_LT(std::max(blue.red(), blue.green()), 60) << blue.name().toStdString();
    // This dot keeps its default colour although the background behind it was recoloured, so the
    // tint of one part must not spill over to the other.
    SceneObject* teal = low->statusDotImage;
    const QColor lowDot = shownAt(teal, teal->width() / 2, teal->height() / 2);
    EXPECT_GT(lowDot.green(), lowDot.red() + 60) << "the default low dot is teal: " << lowDot.name().toStdString();
}

}  // namespace
