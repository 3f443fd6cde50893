/*
 * Plays rounds of the Dragon Tiger table from betting to settlement and checks what the player
 * then sees: turned cards, win frames, payouts, the countdown and the strip of past results. A
 * test calls `Sit()` first and then feeds in round messages as JSON. Screen state changes as the
 * tests step simulated time, so what a test sees depends on how far it has stepped. Tests of the
 * history set the reply under `answers["bet/history"]` before the request that should receive it.
 * The free functions between the tests measure drawn letters and plates in window pixels, so that
 * overlaps can be tested as rectangles.
 */
#include "TableTest.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>

namespace {

class ResultTest : public TableTest {
protected:
    // A round of `roundId` on which the player bets the 10 chip on `side` (none: no bet), then locked.
    void BetAndLock(const char* roundId, Button* side) {
        OpenBetting(roundId);
        if (side) {
            side->Click();
            // The bet request has to finish before the lock message goes in, or the round would
            // lock with the bet still under way.
            StepUntil([this] { return !table->round.betRequestRunning; });
            Step(0.1, 6);  // the chip lands
        }
        RoundLocked(QStringLiteral(R"({"roundId":"%1","lockTime":3})").arg(QString::fromLatin1(roundId)).toUtf8());
        Step();
    }
    // The winner and card texts go into the message unchanged, so tests can pass odd spellings and
    // unknown names. The default cards are a valid pair, for tests that are not about cards.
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
                // A payout stays in the air for many frames, so a text already noted is skipped.
                // Two payouts of the same amount therefore count as one entry.
                if (label->Text().startsWith(u'+') && !payouts.contains(label->Text()))
                    payouts << label->Text();
            }
        }
        return payouts;
    }
    // Reduces the sprite's path to its file name without folder or last suffix, so a path ending
    // in card_SK.png gives "card_SK".
    QString Face(const Picture* card) const { return QFileInfo(card->GetSprite().path()).completeBaseName(); }
    // Any other name, such as "none", gives null, which `BetAndLock` takes as no bet.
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
    // With a stake of 10, a dragon win flies "+20" and a tie "+90". Winner names are read in any
    // case, and "draw" counts as a tie. "BANKER" is no known winner: the cards still turn, but
    // there is no sound, win frame, payout or strip entry, and the chip stays where it was bet.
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
        // Drops the sounds of betting and locking, so that the comparison below sees just those of
        // the settlement.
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
            // `Area` returns the dragon button, the tie button or null, so a button that is not
            // dragon's must be the tie's.
            const BetSide side = area == table->betting.dragonBetButton ? BetSide::Dragon : BetSide::Tie;
            EXPECT_EQ(Chips(table->flight.PlayerHolder(side)), c.chipsLeft) << c.winner;
        }
        EXPECT_EQ(Strip().join(u' '), QString::fromLatin1(c.strip)) << c.winner;
        EXPECT_EQ(table->betting.balanceText->Text(), area ? "900" : "1,000") << c.winner << ": the show pays nothing";
        EXPECT_EQ(Timer(), "00") << c.winner;
    }
}

TEST_F(ResultTest, CardsTurnOnlyWhenTheDeckHoldsBothOfThem) {
    // Card codes may carry spaces and lower case: " sk" turns up card_SK. The cards turn as a pair
    // or not at all. "S-K" is unreadable and keeps a good H10 face down too, "DJ" and "dj" name
    // the same card twice, and D1 is not in the deck, which holds back C2.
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

// Where a label's letters are drawn, in window pixels: its text, centred in its box, at its scale.
QRectF Ink(const Label* label) {
    for (const QQuickItem* part : label->childItems()) {
        // Picks the child that draws the text: `contentWidth` is a property of text items, and
        // other children return an invalid variant for it.
        if (!part->isVisible() || !part->property("contentWidth").isValid())
            continue;
        const QFontMetricsF metrics(part->property("font").value<QFont>());
        const QString text = label->Text();
        // The tight rectangle is measured from the start of the baseline, so it has to be moved to
        // where the centred text has its baseline. In a box 100 by 40, a text 60 wide with line
        // height 20 and ascent 15 starts at x = 20 with its baseline at y = 10 + 15 = 25.
        const QRectF ink =
            metrics.tightBoundingRect(text).translated((part->width() - metrics.horizontalAdvance(text)) / 2,
                                                       (part->height() - metrics.height()) / 2 + metrics.ascent());
        // Mapping to the scene applies the scale of the label and its parents, which the font
        // metrics know nothing of.
        return part->mapRectToScene(ink);
    }
    return {};
}

// The plate drawn behind a label's text.
QRectF Plate(const Label* label) {
    for (const QQuickItem* part : label->childItems()) {
        const QVariant made = part->property("item");
        // A child counts as the plate once its `item` property holds an object, as a Qt Quick
        // Loader's does after loading. Without such a child the result is an empty rectangle.
        if (made.isValid() && made.value<QObject*>())
            return part->mapRectToScene(part->boundingRect());
    }
    return {};
}

// Where a picture's dark-rimmed letters are drawn, in window pixels, away from its frame's edge.
QRectF Letters(const Picture* picture) {
    // Qt opens a resource file by a path starting with a colon, while the sprite's URL path starts
    // at the slash, so the colon is put in front.
    const QImage image(QStringLiteral(":") + picture->GetSprite().path());
    QRect found;
    for (int y = 30; y < image.height() - 30; ++y) {
        for (int x = 30; x < image.width() - 30; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Keeps pixels that are nearly opaque and dark. A colour of 60, 40, 30 sums to 130 and
            // counts; 200, 160, 40 sums to 400 and does not. The union grows `found` into the box
            // around the pixels kept.
            if (pixel.alpha() > 200 && pixel.red() + pixel.green() + pixel.blue() < 200)
                found |= QRect(x, y, 1, 1);
        }
    }
    const QRectF shown = picture->WindowRect();
    // One scale, taken from the width, serves both directions, so the picture must be shown in its
    // own proportions. An image 400 wide shown at 200 gives 0.5, and a letter at x = 100 then lies
    // 50 window pixels from the left edge.
    const double scale = shown.width() / image.width();
    return {shown.x() + found.x() * scale, shown.y() + found.y() * scale, found.width() * scale,
            found.height() * scale};
}

// A won area's WIN reads: the plates of its odds and of the player's stake lie clear of its letters, and the
// payout flies home without crossing them.
TEST_F(ResultTest, TheWinLettersLieClearOfTheOddsTheStakeAndThePayout) {
    for (BetSide side : {BetSide::Dragon, BetSide::Tiger}) {
        ASSERT_TRUE(Sit());
        BetAndLock("r1", table->betting.BetButton(side));
        Settle("r1", side == BetSide::Dragon ? "DRAGON" : "TIGER");
        Picture* win = side == BetSide::Dragon ? table->winShow.dragonWinAnimation : table->winShow.tigerWinAnimation;
        const Label* stake = side == BetSide::Dragon ? table->betting.dragonBetText : table->betting.tigerBetText;
        // The odds label is reached through the tree, from the stake's grandparent. Moving either
        // label in the layout can change what is found here.
        const Label* odds = stake->Parent()->Parent()->FindInChildren<Label>(false);
        int flown = 0, lettered = 0;
        for (int frame = 0; frame < 400; ++frame) {
            Step(1.0 / 60);
            const QRectF letters = win->ActiveSelf() ? Letters(win) : QRectF();
            if (letters.height() < 20)
                continue;  // not yet drawn
            ++lettered;
            // An empty rectangle intersects nothing, so without this check a missing plate would
            // let the next expectation pass unnoticed.
            ASSERT_FALSE(Plate(odds).isEmpty());
            EXPECT_FALSE(letters.intersects(Plate(odds))) << "the odds over WIN at frame " << frame;
            EXPECT_FALSE(letters.intersects(stake->Parent()->WindowRect())) << "the stake over WIN at frame " << frame;
            for (const Label* payout : table->winShow.winAmountFlyLayer->FindAllInChildren<Label>(false)) {
                if (!payout->Text().startsWith(u'+'))
                    continue;
                // Counts sightings, not payouts: one text in the air for 30 frames adds 30.
                ++flown;
                EXPECT_FALSE(letters.intersects(Ink(payout))) << "the payout across WIN at frame " << frame;
            }
            // Stops at the first bad frame, since the same overlap would otherwise be reported
            // again for hundreds of frames.
            if (HasFailure())
                return;
        }
        // The overlap checks run just in frames where letters were found. These two minimum counts
        // keep the test from passing because nothing was there to compare.
        EXPECT_GT(lettered, 100) << "WIN was found in its frames";
        EXPECT_GT(flown, 10) << "the payout flew";
    }
}

// The fire frames a face-down card: as the card turns edge-on, its frame narrows with it and never stands empty.
TEST_F(ResultTest, AFlippingCardsFireNarrowsWithTheCard) {
    ASSERT_TRUE(Sit());
    BetAndLock("r1", nullptr);
    Picture* card = table->cards.dragonCard;
    SceneObject* fire = table->cards.dragonFireParticle;
    ASSERT_TRUE(fire->ActiveSelf());
    // Both widths are taken while the card still lies flat, as the full sizes that later frames
    // are measured against.
    const double cardWidth = card->WindowRect().width(), fireWidth = fire->WindowRect().width();
    Settle("r1", "DRAGON");
    int turning = 0;
    for (int frame = 0; frame < 120 && Face(card) == "card_back"; ++frame) {
        Step(1.0 / 120);
        // The step just made may have turned the card over or put the fire out, and then there is
        // no narrowing pair left to compare.
        if (!fire->ActiveInHierarchy() || Face(card) != "card_back")
            continue;
        const double shown = card->WindowRect().width() / cardWidth;
        // Adds one for a frame in which the card is visibly narrowed. A card 100 wide now drawn at
        // 60 gives 0.6, and the fire must then be at 0.58 to 0.62 of its own full width.
        turning += shown < 0.95;
        EXPECT_NEAR(fire->WindowRect().width() / fireWidth, shown, 0.02) << "frame " << frame;
    }
    EXPECT_GT(turning, 3) << "seen while the card turns";
    EXPECT_EQ(Face(card), "card_SK");
    EXPECT_FALSE(fire->ActiveSelf()) << "face up, without its fire";
    OpenBetting("r2");
    EXPECT_TRUE(fire->ActiveSelf());
    EXPECT_NEAR(fire->WindowRect().width(), fireWidth, 0.5) << "the next face-down card has its whole frame";
}

TEST_F(ResultTest, TheResultCountdownCountsFromTheLock) {
    // The values fit 7 seconds from the lock, rounded up and stopped at zero, whatever the
    // message's `lockTime` of 20 says. Settled 4.2 s after the lock, 2.8 s remain and show "03";
    // after 0.5 s, 6.5 s remain and show "07"; after 9 s it is "00". With no lock seen, the full 7
    // count from the settlement.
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
    // Two frames without a picture give the looping animation nothing to wait for. If it restarted
    // without yielding, the step below would never return.
    table->winShow.dragonWinFrames = {QUrl(), QUrl()};
    table->winShow.ShowWinnerFrameAnimation(BetSide::Dragon);
    Step(0.1, 5);
    // Five steps pass but two lines are logged, one for each empty frame.
    EXPECT_EQ(Logged("Winner frame NULL at index: "), 2) << "one pass over the empty frames, then it rests";

    // With no duration, a pass of the arrow's bob ends as soon as it starts, so the loop must
    // still give up the frame between passes.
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
    // Ids are compared without regard to case or surrounding spaces, so "R1 " is r1 again and is
    // dropped.
    Settle("R1 ", "DRAGON");  // the same settlement again, its id in another case
    Run(3);
    EXPECT_EQ(Strip(), (QStringList{"T", "D"}));
    EXPECT_EQ(Logged("Duplicate complete ROUND_SETTLED ignored: R1"), 1);
    EXPECT_EQ(NewBadges(), 1);

    // Joined as the round settles: the history already holds it.
    GameState(R"({"roundId":"r9","roundNumber":"9","status":"RESULT","winner":"TIGER"})");
    Settle("r9", "TIGER");
    Run(3);
    EXPECT_EQ(Strip(), (QStringList{"T", "D"}));
    // The r9 settlement is new as a message, unlike the repeat of r1. What stops it is the r9
    // entry that the loaded history put in the strip.
    EXPECT_EQ(Logged("HISTORY DUPLICATE ROUND IGNORED -> "), 1);

    // A new id with a number of the history, as from a server that counts afresh, is a new round.
    GameState(R"({"roundId":"x","roundNumber":"9","status":"LOCKED","lockTime":3})");
    Settle("x", "TIE");
    Run(3);
    EXPECT_EQ(Strip(), (QStringList{"T", "D", "Tie"}));
}

TEST_F(ResultTest, AResultStillWaitingForItsCardsGoesInWhenTheNextRoundBegins) {
    ASSERT_TRUE(Sit());
    BetAndLock("r1", nullptr);
    Settle("r1", "TIGER");
    // One short frame lets the result begin its show but leaves no time for the cards to turn, so
    // its chip is still waiting when the next round arrives.
    Step(0.05);
    RoundCreated(R"({"roundId":"r2","remainingTime":20000})");
    Step();
    EXPECT_EQ(Strip(), QStringList{"T"});
    EXPECT_EQ(table->strip.historyContent->Children().back()->GetComponent<FadeGroup>(), nullptr)
        << "shown at once, without a fly";
}

TEST_F(ResultTest, TheStripKeepsTheNewestFiftyAndBadgesOnlyTheLast) {
    QByteArray records = "[";
    // Builds rounds 100 down to 41, newest first, with DRAGON at even indexes. The strip keeps
    // indexes 0 to 49, which are rounds 100 to 51, and shows them oldest first, so the DRAGON of
    // index 0 comes last.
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
    // Counts the objects in the scene as well, since a chip dropped from the list could still be
    // left on screen.
    EXPECT_EQ(int(table->strip.historyContent->Children().size()), 50) << "the oldest chip is gone";
}

TEST_F(ResultTest, TheHistoryIsReadAsFarAsItCanBe) {
    // Answers list the newest round first and the strip shows it last, so TIGER, DRAGON, TIE reads
    // "Tie D T". A list inside `data` is taken over `bets` beside it. An unknown `winner` falls
    // back to `result`, a winner may sit inside `roundId`, and entries that yield none are
    // skipped. The last three answers hold no list and leave the earlier "D" standing.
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
        // Waits for the new request to be counted as well as for loading to end, because the
        // loading flag alone could still be false from before the request began.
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
    // Sitting down made the first request, so the second is the one for r2, now held without an
    // answer.
    ASSERT_TRUE(StepUntil([this] { return Requests("bet/history") == 2; }));
    RoundCreated(R"({"roundId":"r3","roundNumber":"3","remainingTime":20000})");
    RoundCreated(R"({"roundId":"r4","roundNumber":"4","remainingTime":20000})");
    // Reconnecting asks for the history too, the third request made while the held one runs.
    // Together they leave a single pending flag, not a queue.
    link->OnConnected.Raise();
    Pump(200);
    EXPECT_EQ(Requests("bet/history"), 2) << "one at a time";
    EXPECT_TRUE(table->betHistory.betHistoryRefreshPending);
    Release("bet/history");
    // Holding again right after the release catches the follow-up request, so its answer can be
    // changed before it is given.
    Hold("bet/history");
    ASSERT_TRUE(StepUntil([this] { return Requests("bet/history") == 3; }));
    answers["bet/history"] = {200, R"({"data":[{"winner":"T"}]})"};
    Release("bet/history");
    ASSERT_TRUE(StepUntil([this] { return !table->betHistory.betHistoryApiLoading; }));
    // Lets everything outstanding finish first, so that a fourth request would show up in the
    // count below.
    ASSERT_TRUE(StepUntil(AllAnswered));
    EXPECT_EQ(Requests("bet/history"), 3) << "however many were asked for, one follows";
    EXPECT_EQ(Strip(), QStringList{"T"});
}

}  // namespace
