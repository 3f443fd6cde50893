#include "SoarixTable.h"

#include "soarix/SoarixPopups.h"

#include <random>

namespace {

TEST_F(SoarixTable, ARoundCountsDownFliesAndCrashesIntoTheStrip) {
    Betting("r1", 7500);
    EXPECT_EQ(table->round.countdownText->Text(), QStringLiteral("7.5s"));
    EXPECT_NEAR(table->round.countdownProgressFill->FillAmount(), 0.75, 0.01);
    EXPECT_TRUE(table->bet.betButton->Interactable());
    Send("SOARIX_FLIGHT_STARTED", R"([{"roundId":"r1"}])");
    Fly("r1", 1.5, 2.3);
    Fly("r1", 1.45, 2.4);
    EXPECT_EQ(table->round.flyingMultiplierText->Text(), QStringLiteral("1.50x")) << "a lower multiplier is dropped";
    Fly("r1", 3.1, 6.5);
    Send("SOARIX_CRASH", R"([{"roundId":"r1"}])");
    Step();
    EXPECT_EQ(table->round.resultText->Text(), QStringLiteral("FLEW AWAY!\n3.10x"));
    EXPECT_EQ(StripCount(), 1);
    EXPECT_FALSE(table->bet.betButton->Interactable());
}

TEST_F(SoarixTable, TheCountdownEndingBeforeTakeOffPreparesThePlane) {
    Betting("r1", 500);
    Step(0.1, 8);
    EXPECT_EQ(table->round.startsInText->Text(), QStringLiteral("Preparing for takeoff..."));
    EXPECT_EQ(table->round.countdownText->Text(), QString());
    EXPECT_FALSE(table->bet.betButton->Interactable());
}

TEST_F(SoarixTable, ACashOutGoesOutInTheTapAndItsReplyShowsTheWin) {
    Betting("r1");
    PlaceAccepted("bet-1");
    EXPECT_EQ(server->Count("soarix/bet/place"), 0);
    Send("SOARIX_FLIGHT_STARTED", R"([{"roundId":"r1"}])");
    Fly("r1", 2.2, 4.5);
    EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n2.20x"));

    const QPoint at = table->bet.betButton->WindowRect().center().toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    ASSERT_EQ(server->Count("soarix/cashout"), 1) << "sent within the release, before any frame";
    EXPECT_EQ(server->sent.back().body, QByteArray(R"({"betId":"bet-1"})"));

    Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":250,"multiplier":2.5}})");
    Step();
    EXPECT_EQ(ButtonText(), QStringLiteral("CASHED OUT"));
    EXPECT_EQ(table->feedback.cashoutText->Text(), QStringLiteral("You have cashed out!\n2.50x"));
    EXPECT_EQ(table->feedback.winAmountText->Text(), QStringLiteral("250.00"));
    EXPECT_EQ(server->Count("auth/user-wallet"), 1);
}

TEST_F(SoarixTable, ALateCashOutReplyLeavesTheNextRoundsBetAlone) {
    Betting("r1");
    PlaceAccepted("bet-1");
    Send("SOARIX_FLIGHT_STARTED", R"([{"roundId":"r1"}])");
    Fly("r1", 1.8, 3.4);
    Tap(table->bet.betButton);
    Crash("r1", 1.9);
    Betting("r2");
    PlaceAccepted("bet-2");
    Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":18}})");
    Step();
    EXPECT_FALSE(table->bet.isCashedOut) << "the reply was for bet-1";
    EXPECT_EQ(table->bet.currentBetId, QStringLiteral("bet-2"));
    EXPECT_EQ(server->Count("auth/user-wallet"), 1) << "a late success still reloads the wallet";
    Send("SOARIX_FLIGHT_STARTED", R"([{"roundId":"r2"}])");
    Fly("r2", 1.3, 1.5);
    EXPECT_TRUE(table->bet.betButton->Interactable()) << "bet-2 can still be collected";
}

TEST_F(SoarixTable, AWalletLoadAskedForWhileOneRunsFollowsIt) {
    Betting("r1");
    Tap(table->bet.betButton);
    Answer("soarix/bet/place", R"({"success":true,"data":{"bet":{"_id":"b"}}})");
    Step();
    ASSERT_EQ(server->Count("auth/user-wallet"), 1);
    Send(
        "SOARIX_BETTING",
        R"([{"roundId":"r1","roundNumber":1,"status":"PLACED","autoBetStatus":"AUTO","userBet":{"_id":"b","amount":10,"betType":"AUTO"}}])");
    Step();
    EXPECT_EQ(server->Count("auth/user-wallet"), 1) << "waits for the running load";
    Answer("auth/user-wallet", Wallet(4990));
    EXPECT_EQ(server->Count("auth/user-wallet"), 1) << "exactly one more";
    Answer("auth/user-wallet", Wallet(4980));
    EXPECT_EQ(server->Count("auth/user-wallet"), 0);
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("4,980"));
}

TEST_F(SoarixTable, AnAutoBetAfterManualIsAdoptedButTheModeStaysManual) {
    Betting("r1");
    Tap(table->chips.autoButton);
    Tap(table->chips.chip100Button);
    PlaceAccepted("auto-1");
    EXPECT_EQ(server->Count("soarix/auto-bet/heartbeat"), 1) << "the first heartbeat goes with the reply";
    Crash("r1", 1.2);
    Betting("r2");
    Tap(table->chips.manualButton);
    EXPECT_FALSE(table->chips.isAutoMode);
    Send(
        "SOARIX_BETTING",
        R"([{"roundId":"r2","roundNumber":2,"status":"PLACED","autoBetStatus":"AUTO","userBet":{"_id":"auto-2","amount":100,"betType":"AUTO"}}])");
    Step(1, 12);
    EXPECT_FALSE(table->chips.isAutoMode);
    EXPECT_TRUE(table->bet.HoldsUncashedBet(QStringLiteral("r2")));
    EXPECT_EQ(server->Count("soarix/auto-bet/heartbeat"), 1) << "no heartbeat after MANUAL";
}

TEST_F(SoarixTable, EveryRoundEntersTheHistoryOnceWhateverTheOrder) {
    Betting("r1");
    Send("SOARIX_FLIGHT_STARTED", R"([{"roundId":"r1"}])");
    Fly("r1", 1.7, 3);
    Send("SOARIX_SETTLED", R"([{"roundId":"r1"}])");
    Crash("r1", 1.75);
    EXPECT_EQ(table->round.resultText->Text(), QStringLiteral("FLEW AWAY!\n1.75x"))
        << "settled first, crash still shown";
    Crash("r1", 1.75);
    Send("SOARIX_ROUND_CREATED", R"([{"roundId":"r1","roundNumber":1,"status":"CRASHED","crashPoint":1.75}])");
    Step();
    EXPECT_EQ(StripCount(), 1);
    EXPECT_EQ(table->history.historyPanelController->History().size(), 1u);

    Send("SOARIX_FLIGHT_STARTED", R"([{"roundId":"r1"}])");
    Step();
    EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Crashed) << "no second flight after the crash";
}

TEST_F(SoarixTable, TheMoreButtonClosesTheMenuItOpened) {
    Tap(table->chrome.moreButton);
    ASSERT_TRUE(table->chrome.moreMenuPanel->ActiveSelf());
    Tap(table->chrome.moreButton);
    EXPECT_FALSE(table->chrome.moreMenuPanel->ActiveSelf());
    Tap(table->chrome.moreButton);
    Tap(table->bet.betButton);
    EXPECT_FALSE(table->chrome.moreMenuPanel->ActiveSelf()) << "a tap elsewhere closes it";
}

TEST_F(SoarixTable, AnimationsEndAtTheirRestingPoses) {
    Betting("r1");
    SceneObject* amount = table->chips.selectedAmountText;
    const QVector2D rest = amount->Scale();
    Tap(table->chips.chip50Button);
    Step(0.03);
    Tap(table->chips.chip500Button);
    Step(0.03, 20);
    EXPECT_EQ(amount->Scale(), rest) << "overlapping pulses";
    EXPECT_EQ(table->chips.selectedAmountText->Text(), QStringLiteral("500"));

    PlaceAccepted("b1");
    Send("SOARIX_FLIGHT_STARTED", R"([{"roundId":"r1"}])");
    Fly("r1", 2, 4);
    Tap(table->bet.betButton);
    Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":1000}})");
    SceneObject* popup = table->feedback.winPopupPanel;
    const QPointF home = table->feedback.winPopupHome;
    Step(0.1);
    Betting("r2");  // hides it in mid-slide
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(popup->AnchoredPosition(), home);
}

// Events in any order, with members missing or of the wrong kind, then one proper round.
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
        std::mt19937 random(seed);
        for (int i = 0; i < 150; ++i) {
            QString body;
            for (int m = int(random() % 5); m > 0; --m)
                body += (body.isEmpty() ? QString() : QStringLiteral(",")) +
                        QLatin1String(members[random() % std::size(members)]);
            Send(events[random() % std::size(events)], QStringLiteral("[{%1}]").arg(body));
            if (random() % 4 == 0)
                Step(0.25);
        }
        Step(1, 3);
        server->sent.clear();
        const QString round = QStringLiteral("next-%1").arg(seed);
        Betting(round);
        ASSERT_TRUE(table->bet.betButton->Interactable()) << "seed " << seed;
        Tap(table->chips.chip10Button);
        PlaceAccepted(QStringLiteral("b-%1").arg(seed));
        Send("SOARIX_FLIGHT_STARTED", QStringLiteral(R"([{"roundId":"%1"}])").arg(round));
        Fly(round, 1.4, 2);
        EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n1.40x")) << "seed " << seed;
        EXPECT_TRUE(table->bet.betButton->Interactable()) << "seed " << seed;
        Crash(round, 1.5);
    }
}

}  // namespace
