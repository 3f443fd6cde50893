#include "TableTest.h"

#include <QFileInfo>

namespace {

class ResultTest : public TableTest {
protected:
    // A round of `roundId` on which the player bets the 10 chip on `side` (none: no bet), then locked.
    void BetAndLock(const char* roundId, Button* side) {
        OpenBetting(roundId);
        if (side) {
            side->Click();
            StepUntil([this] { return !table->round.betRequestRunning; });
            Step(0.1, 6);  // the chip lands
        }
        RoundLocked(QStringLiteral(R"({"roundId":"%1","lockTime":3})").arg(QString::fromLatin1(roundId)).toUtf8());
        Step();
    }
    void Settle(const char* roundId, const char* winner, const char* dragon = "SK", const char* tiger = "H10") {
        RoundSettled(QStringLiteral(R"({"roundId":"%1","winner":"%2","dragonCard":"%3","tigerCard":"%4"})")
                         .arg(QString::fromLatin1(roundId), QString::fromLatin1(winner), QString::fromLatin1(dragon),
                              QString::fromLatin1(tiger))
                         .toUtf8());
    }
    // Steps `seconds` in frames of 50 ms, noting every payout text that flies meanwhile.
    QStringList Run(double seconds) {
        QStringList payouts;
        for (double t = 0; t < seconds; t += 0.05) {
            Step(0.05);
            for (const Label* label : table->winShow.winAmountFlyLayer->FindAllInChildren<Label>(false)) {
                if (label->Text().startsWith(u'+') && !payouts.contains(label->Text()))
                    payouts << label->Text();
            }
        }
        return payouts;
    }
    QString Face(const Picture* card) const { return QFileInfo(card->GetSprite().path()).completeBaseName(); }
    Button* Area(const char* side) const {
        const QLatin1String name(side);
        if (name == u"dragon")
            return table->betting.dragonBetButton;
        if (name == u"tie")
            return table->betting.tieBetButton;
        return nullptr;
    }
};

TEST_F(ResultTest, ASettledRoundShowsTheWinnerItKnowsAndNeverInventsOne) {
    const struct {
        const char* winner;
        const char* bet;  // side of the player's 10 chip, or "none"
        const char* sound;
        const char* frames;  // the win frames shown: "dragon", "tiger" or "none"
        const char* payout;
        int chipsLeft;  // on the side bet on, once the show is over
        const char* strip;
    } cases[] = {
        {"DRAGON", "dragon", "dragon_tiger_win.wav", "dragon", "+20", 0, "D"},
        {"tiger", "dragon", "dragon_tiger_lose.wav", "tiger", "", 1, "T"},
        {"draw", "tie", "dragon_tiger_win.wav", "none", "+90", 0, "Tie"},
        {"Dragon", "none", "", "dragon", "", 0, "D"},
        {"BANKER", "dragon", "", "none", "", 1, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Sit());
        Button* area = Area(c.bet);
        BetAndLock("r1", area);
        effects->clear();
        Settle("r1", c.winner);
        const QStringList payouts = Run(8);
        EXPECT_EQ(Face(table->cards.dragonCard), "card_SK") << c.winner << ": the cards turn whatever the winner";
        EXPECT_EQ(Face(table->cards.tigerCard), "card_H10") << c.winner;
        EXPECT_EQ(Played(), QString::fromLatin1(c.sound)) << c.winner;
        EXPECT_EQ(table->winShow.dragonWinAnimation->ActiveSelf(), QLatin1String(c.frames) == u"dragon") << c.winner;
        EXPECT_EQ(table->winShow.tigerWinAnimation->ActiveSelf(), QLatin1String(c.frames) == u"tiger") << c.winner;
        EXPECT_EQ(payouts.join(u' '), QString::fromLatin1(c.payout)) << c.winner;
        if (area) {
            const BetSide side = area == table->betting.dragonBetButton ? BetSide::Dragon : BetSide::Tie;
            EXPECT_EQ(Chips(table->flight.PlayerHolder(side)), c.chipsLeft) << c.winner;
        }
        EXPECT_EQ(Strip().join(u' '), QString::fromLatin1(c.strip)) << c.winner;
        EXPECT_EQ(table->betting.balanceText->Text(), area ? "900" : "1,000") << c.winner << ": the show pays nothing";
        EXPECT_EQ(Timer(), "00") << c.winner;
    }
}

TEST_F(ResultTest, CardsTurnOnlyWhenTheDeckHoldsBothOfThem) {
    const struct {
        const char *dragon, *tiger;
        const char *dragonFace, *tigerFace;
    } cases[] = {
        {" sk", "h10 ", "card_SK", "card_H10"},
        {"S-K", "H10", "card_back", "card_back"},
        {"DJ", "dj", "card_back", "card_back"},
        {"D1", "C2", "card_back", "card_back"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Sit());
        EXPECT_EQ(table->cards.deck.size(), 52u);
        BetAndLock("r1", nullptr);
        Settle("r1", "TIGER", c.dragon, c.tiger);
        Run(5);  // cards that stay face down hold the strip's chip back for 4 s
        EXPECT_EQ(Face(table->cards.dragonCard), QString::fromLatin1(c.dragonFace)) << c.dragon << " " << c.tiger;
        EXPECT_EQ(Face(table->cards.tigerCard), QString::fromLatin1(c.tigerFace)) << c.dragon << " " << c.tiger;
        EXPECT_TRUE(table->winShow.tigerWinAnimation->ActiveSelf()) << "the winner shows, turned or not";
        EXPECT_EQ(Strip(), QStringList{"T"}) << "the strip's chip flies in after its wait";
    }
}

TEST_F(ResultTest, TheResultCountdownCountsFromTheLock) {
    const struct {
        double lockedAgo;  // seconds; below 0: the lock was never seen
        const char* first;
    } cases[] = {{-1, "07"}, {4.2, "03"}, {0.5, "07"}, {9, "00"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Sit());
        OpenBetting("r1");
        if (c.lockedAgo >= 0) {
            RoundLocked(R"({"roundId":"r1","lockTime":20})");
            Step(c.lockedAgo);
        }
        Settle("r1", "DRAGON", "X9", "Y9");  // no pictures: the countdown follows the face-down deal
        Step(1.0 / 60, 3);
        EXPECT_EQ(Timer(), QString::fromLatin1(c.first)) << c.lockedAgo;
        EXPECT_FALSE(table->round.timerPanel->ActiveSelf());
    }
}

TEST_F(ResultTest, LoopsWithNothingToShowNeverSpinWithinAFrame) {
    ASSERT_TRUE(Sit());
    table->winShow.loopWinnerAnimation = true;
    table->winShow.dragonWinFrames = {QUrl(), QUrl()};
    table->winShow.ShowWinnerFrameAnimation(BetSide::Dragon);
    Step(0.1, 5);
    EXPECT_EQ(Logged("Winner frame NULL at index: "), 2) << "one pass over the empty frames, then it rests";

    table->chips.chipArrowMoveDuration = 0;
    table->chips.OnChipNavigationClicked();
    Step(0.1, 6);  // the jump to the end, then the arrow's bob, which has no length now
    EXPECT_TRUE(table->chips.chipShowingPreviousArrow);
    EXPECT_TRUE(table->chips.chipNavigationButton->Interactable());
}

TEST_F(ResultTest, ARoundEntersTheStripOnce) {
    answers["bet/history"] = {200, R"({"data":[{"winner":"TIGER","roundId":{"_id":"r9","roundNumber":"9"}}]})"};
    ASSERT_TRUE(Sit());
    ASSERT_EQ(Strip(), QStringList{"T"});

    BetAndLock("r1", nullptr);
    Settle("r1", "DRAGON");
    Settle("R1 ", "DRAGON");  // the same settlement again, its id in another case
    Run(3);
    EXPECT_EQ(Strip(), (QStringList{"T", "D"}));
    EXPECT_EQ(Logged("Duplicate complete ROUND_SETTLED ignored: R1"), 1);
    EXPECT_EQ(NewBadges(), 1);

    GameState(R"({"roundId":"x","roundNumber":"9","status":"LOCKED","lockTime":3})");
    Settle("x", "TIE");  // known from the history by its number
    Run(3);
    EXPECT_EQ(Strip(), (QStringList{"T", "D"}));
    EXPECT_EQ(Logged("HISTORY DUPLICATE ROUND IGNORED -> "), 1);
}

TEST_F(ResultTest, AResultStillWaitingForItsCardsGoesInWhenTheNextRoundBegins) {
    ASSERT_TRUE(Sit());
    BetAndLock("r1", nullptr);
    Settle("r1", "TIGER");
    Step(0.05);
    RoundCreated(R"({"roundId":"r2","remainingTime":20000})");
    Step();
    EXPECT_EQ(Strip(), QStringList{"T"});
    EXPECT_EQ(table->strip.historyContent->Children().back()->GetComponent<FadeGroup>(), nullptr)
        << "shown at once, without a fly";
}

TEST_F(ResultTest, TheStripKeepsTheNewestFiftyAndBadgesOnlyTheLast) {
    QByteArray records = "[";
    for (int i = 0; i < 60; ++i)
        records += QStringLiteral(R"(%1{"winner":"%2","roundNumber":"%3"})")
                       .arg(i ? "," : "", i % 2 ? "TIGER" : "DRAGON")
                       .arg(100 - i)
                       .toUtf8();
    answers["bet/history"] = {200, records + "]"};
    ASSERT_TRUE(Sit());
    EXPECT_EQ(Strip().size(), 50);
    EXPECT_EQ(Strip().back(), "D") << "index 0 is the newest";
    EXPECT_EQ(NewBadges(), 1);
    EXPECT_TRUE(table->strip.historyItemInstances.back()->newTag->ActiveSelf());

    BetAndLock("r1", nullptr);
    Settle("r1", "TIE");
    Run(3);
    EXPECT_EQ(Strip().size(), 50);
    EXPECT_EQ(Strip().back(), "Tie");
    EXPECT_EQ(NewBadges(), 1);
    EXPECT_EQ(int(table->strip.historyContent->Children().size()), 50) << "the oldest chip is gone";
}

TEST_F(ResultTest, TheHistoryIsReadAsFarAsItCanBe) {
    const struct {
        const char* answer;
        const char* strip;
    } cases[] = {
        {R"([{"winner":"TIGER"},{"winner":"DRAGON"},{"winner":"TIE"}])", "Tie D T"},
        {R"({"bets":[{"winner":"D"}],"data":{"items":[{"result":"TIGER"}]}})", "T"},
        {R"({"data":[{"winner":"draw"},{"winner":"who","result":"DRAGON"},{"side":"nobody"}]})", "D Tie"},
        {R"([5,"x",null,[],{"winner":"D"},{"roundId":{"winner":"T"}}])", "T D"},
        {R"({"success":false})", "D"},
        {R"({"items":"no list"})", "D"},
        {"not json", "D"},
    };
    for (const auto& c : cases) {
        answers["bet/history"] = {200, R"({"data":[{"winner":"D"}]})"};
        ASSERT_TRUE(Sit());
        answers["bet/history"] = {200, c.answer};
        const int before = Requests("bet/history");
        RoundCreated(R"({"roundId":"r2","remainingTime":20000})");
        ASSERT_TRUE(StepUntil(
            [&] { return Requests("bet/history") == before + 1 && !table->betHistory.betHistoryApiLoading; }));
        Step();
        EXPECT_EQ(Strip().join(u' '), QString::fromLatin1(c.strip)) << c.answer;
        EXPECT_EQ(NewBadges(), 1) << c.answer;
    }
    EXPECT_EQ(Logged("Bet History API Error: History load nahi ho payi."), 1);
}

TEST_F(ResultTest, LoadsAskedForMeanwhileRunOnceAfterTheRunningOne) {
    ASSERT_TRUE(Sit());
    Hold("bet/history");
    RoundCreated(R"({"roundId":"r2","roundNumber":"2","remainingTime":20000})");
    ASSERT_TRUE(StepUntil([this] { return Requests("bet/history") == 2; }));
    RoundCreated(R"({"roundId":"r3","roundNumber":"3","remainingTime":20000})");
    RoundCreated(R"({"roundId":"r4","roundNumber":"4","remainingTime":20000})");
    link->OnConnected.Raise();
    Pump(200);
    EXPECT_EQ(Requests("bet/history"), 2) << "one at a time";
    EXPECT_TRUE(table->betHistory.betHistoryRefreshPending);
    Release("bet/history");
    Hold("bet/history");
    ASSERT_TRUE(StepUntil([this] { return Requests("bet/history") == 3; }));
    answers["bet/history"] = {200, R"({"data":[{"winner":"T"}]})"};
    Release("bet/history");
    ASSERT_TRUE(StepUntil([this] { return !table->betHistory.betHistoryApiLoading; }));
    ASSERT_TRUE(StepUntil(AllAnswered));
    EXPECT_EQ(Requests("bet/history"), 3) << "however many were asked for, one follows";
    EXPECT_EQ(Strip(), QStringList{"T"});
}

}  // namespace
