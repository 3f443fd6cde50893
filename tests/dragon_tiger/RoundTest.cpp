/*
 * Raises round events at a seated table and checks what the player then sees: the timer, the
 * betting buttons and the panels. Rows of a case table start with Sit(), so each starts from a
 * freshly seated table, whatever the row before left behind. Events go in through helpers such as
 * GameState and RoundLocked, or straight through the link, and Step then moves the table's time
 * on. Where a round ends at a clock time, utcNow has to be moved along with the steps.
 */
#include "TableTest.h"

namespace {

struct Shown {
    const char* text;
    bool red;
};

// The timer's text and colour after the event, then once a second.
std::vector<Shown> Expect(std::initializer_list<Shown> shown) { return shown; }

class RoundTest : public TableTest {};

TEST_F(RoundTest, EachCountdownShowsItsTextsSecondBySecond) {
    // Each event is kept as a function because it may run only after its own row's Sit(), not
    // while this array is being built.
    const struct {
        const char* what;
        std::function<void()> event;
        std::vector<Shown> shown;
        bool openAtEnd;
    } cases[] = {
        {"betting from 7",
         [this] { GameState(R"({"roundId":"r1","status":"BETTING","remainingTime":7,"canBet":true})"); },
         Expect({{" Start Betting 7", false},
                 {" Start Betting 6", false},
                 {" Start Betting 5", true},
                 {" Start Betting 4", true},
                 {" Start Betting 3", true},
                 {" Start Betting 2", true},
                 {" Start Betting 1", true},
                 {"Betting time 0", true}}),
         false},
        {"betting the server does not allow",
         [this] { GameState(R"({"roundId":"r1","status":"BETTING","remainingTime":12,"canBet":false})"); },
         Expect({{"Start Betting 12", false}, {"Start Betting 12", false}}), false},
        {"locked from the lock time",
         [this] { GameState(R"({"roundId":"r1","status":"LOCKED","remainingTime":0,"lockTime":5})"); },
         Expect({{"05", false}, {"04", false}, {"03", true}, {"02", true}, {"01", true}, {"00", false}}), false},
        {"a locked round from its event",
         [this] {
             // A betting count of 20 is already running when the lock arrives, so the row also
             // shows that the lock's count takes its place.
             GameState(R"({"roundId":"r1","status":"BETTING","remainingTime":20,"canBet":true})");
             // "R1 " differs from "r1" in case and by a trailing blank, yet has to count as the
             // same round; otherwise the timer would go on with the betting texts.
             RoundLocked(R"({"roundId":"R1 ","lockTime":2})");
         },
         Expect({{"02", true}, {"01", true}, {"00", false}, {"00", false}}), false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Sit());
        c.event();
        std::vector<std::pair<QString, bool>> seen;
        // The number of expected entries sets how long a row runs. Reading comes before stepping,
        // so entry 0 is the state right after the event and entry i the state i seconds later;
        // betting from 7 has eight entries, up to "Betting time 0".
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            seen.emplace_back(Timer(), TimerRed());
            Step(1.0);
        }
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(seen[i].first, QString::fromUtf8(c.shown[i].text)) << c.what << ", second " << i;
            EXPECT_EQ(seen[i].second, c.shown[i].red) << c.what << ", second " << i;
        }
        // Checked one second after the last entry was read.
        EXPECT_EQ(table->round.bettingOpen, c.openAtEnd) << c.what;
        EXPECT_EQ(table->betting.dragonBetButton->Interactable(), c.openAtEnd) << c.what;
    }
}

TEST_F(RoundTest, ANewRoundPlaysItsIntroAndOpensBettingWithWhatIsLeft) {
    const struct {
        const char* json;
        // Added to utcNow to fill the %1 of the rows that have one. A start 10 s before the end
        // leaves 8 after the intro's two whole seconds, and 15000 ms leaves 13; 90000 ms is first
        // cut to the round's 30 s, which leaves 28. An end 5 s in the past never opens betting.
        qint64 endsIn;  // ms after the event, for bettingEndsAt
        bool opens;
        const char* text;
    } cases[] = {
        {R"({"roundId":"a","remainingTime":15000,"bettingTime":0})", 0, true, " Start Betting 13"},
        {R"({"roundId":"a","remainingTime":90000,"bettingTime":30})", 0, true, " Start Betting 28"},
        {R"({"roundId":"a","bettingTime":20,"bettingEndsAt":%1})", 10'000, true, " Start Betting 8"},
        {R"({"roundId":"a","bettingTime":20,"bettingEndsAt":%1})", -5'000, false, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Sit());
        // Planted by hand, so that the empty timer checked below can only come from the event
        // clearing it.
        table->round.timerText->SetText(QStringLiteral("01"));  // the end of the last round's count
        const QByteArray json = QString::fromUtf8(c.json).arg(utcNow + c.endsIn).toUtf8();
        RoundCreated(json.constData());
        EXPECT_EQ(Timer(), "") << "the last round's count is gone during the intro";
        EXPECT_TRUE(table->banners.roundStartIntroPanel->ActiveSelf()) << json.constData();
        EXPECT_FALSE(table->round.bettingOpen) << "not during the intro";
        EXPECT_FALSE(table->waiting.waitingForRoundResponse) << "the round hides the waiting panel";
        // The intro's slides, pop and hold take a little over two seconds.
        for (int i = 0; i < 25; ++i) {
            Step(0.1);
            // The clock keeps pace with the steps, 100 ms for each 0.1 s, so that an end given as
            // a clock time draws nearer during the intro.
            utcNow += 100;
        }
        Step(0.02);
        EXPECT_FALSE(table->banners.roundStartIntroPanel->ActiveSelf());
        EXPECT_EQ(table->round.bettingOpen, c.opens) << json.constData();
        EXPECT_EQ(Timer(), QString::fromUtf8(c.text)) << json.constData();
    }
}

TEST_F(RoundTest, AStateOfTheRoundEndsItsIntroAndBettingFollowsIt) {
    ASSERT_TRUE(Sit());
    RoundCreated(R"({"roundId":"a","roundNumber":"7","remainingTime":15000})");
    Step(0.5);
    GameState(R"({"roundId":"a","roundNumber":"7","status":"BETTING","remainingTime":9,"canBet":true})");
    EXPECT_FALSE(table->banners.roundStartIntroPanel->ActiveSelf());
    EXPECT_TRUE(table->round.bettingOpen);
    EXPECT_EQ(Timer(), " Start Betting 9");
    // A surviving intro would end within these three seconds and put up its own count, 15 - 2 =
    // 13. The count of the state goes from 9 to 8 instead.
    Step(3.0);
    EXPECT_EQ(Timer(), " Start Betting 8") << "the intro that was stopped opens nothing of its own";
    ASSERT_TRUE(StepUntil([this] { return Requests("bet/history") == 2; }));
    // Counting again only once everything is answered gives a surplus third request the time to
    // show up.
    ASSERT_TRUE(StepUntil(AllAnswered));
    EXPECT_EQ(Requests("bet/history"), 2) << "the round announced twice loads its history once";
}

TEST_F(RoundTest, EventsOfAnotherRoundAreLeftAlone) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1");
    RoundLocked(R"({"roundId":"r2","roundNumber":"2","lockTime":5})");
    EXPECT_TRUE(table->round.bettingOpen);
    RoundSettled(R"({"roundId":"r2","winner":"DRAGON","dragonCard":"SK","tigerCard":"H2"})");
    EXPECT_TRUE(table->round.bettingOpen);
    // One line for the lock and one for the settlement: both are dropped, and both leave a trace
    // in the log.
    EXPECT_EQ(Logged("ROUND EVENT IGNORED -> Current ID: r1 | Event ID: r2"), 2);
}

TEST_F(RoundTest, ALostConnectionOrAnUnreadableEventClosesBettingBehindTheWaitingPanel) {
    const struct {
        const char* what;
        std::function<void()> loss;
        const char* text;
    } cases[] = {
        {"the server is gone", [this] { link->OnDisconnected.Raise(); }, "Reconnecting..."},
        {"an event that cannot be read",
         [this] { link->OnConnectionError.Raise(QStringLiteral("ROUND_LOCKED parse error: \"lockTime\": soon")); },
         "Waiting for the next round..."},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Sit());
        OpenBetting();
        c.loss();
        EXPECT_FALSE(table->round.bettingOpen) << c.what;
        EXPECT_FALSE(table->betting.tieBetButton->Interactable()) << c.what;
        // Two seconds pass so that a count still running would show: the timer has to stay at 30.
        Step(1.0, 2);
        EXPECT_EQ(table->waiting.waitingForNextRoundText->Text(), c.text) << c.what;
        EXPECT_TRUE(table->waiting.waitingForNextRoundPanel->ActiveSelf()) << c.what;
        EXPECT_EQ(Timer(), " Start Betting 30") << c.what << ": the betting count ends silently";
        // The click has to leave the earlier choice of 10 in place.
        table->chips.chip500Button->Click();
        EXPECT_EQ(table->chips.selectedChip, 10) << c.what << ": no chip is picked while betting is closed";
    }
}

}  // namespace
