/*
 * Drives the table's bet buttons against a scripted HTTP server and checks what the player then
 * sees: the message, the balance, the amounts, the rate and whether the buttons are open. Answers
 * are scripted by path, OpenBetting() lets bets in, and a tap's request is followed through
 * table->round.betRequestRunning. Hold() and Release() keep an answer back where a test needs the
 * time in between, and Requests() counts what reached the server. Events pushed by the server are
 * raised directly on the link, without a socket.
 */
#include "TableTest.h"

#include "dragon_tiger/DragonTigerAPIService.h"

#include <algorithm>

namespace {

class BetTest : public TableTest {
protected:
    // Taps a bet area as the player does, then lets the request's answer come back.
    void TapDragon() {
        // A tap refused on the client sends nothing and leaves betRequestRunning false, so this
        // wait suits refused and sent bets alike; waiting for a request to arrive would not.
        table->betting.dragonBetButton->Click();
        StepUntil([this] { return !table->round.betRequestRunning; });
    }
};

TEST_F(BetTest, ARefusedBetSaysWhyAndChangesNoMoney) {
    // Each case spoils one thing in before, which runs once betting is open. The field requests is
    // 0 for a refusal made on the client and 1 for one that came from the server. A message of
    // blanks falls back to the general text, while a 500 or 502 still shows what its body says,
    // JSON or not.
    const struct {
        const char* what;
        std::function<void()> before;
        int status;
        const char* answer;
        const char* message;
        int requests;
    } cases[] = {
        {"betting closed",
         [this] {
             // The disconnect closes betting and locks the buttons. The lock is then lifted by
             // hand, so that the tap reaches the bet's own check.
             link->OnDisconnected.Raise();
             table->betting.dragonBetButton->SetInteractable(true);  // a tap that still gets through
         },
         200, "{}", "Betting is closed. Please wait for the next round.", 0},
        {"no round known", [this] { table->round.currentRoundId.clear(); }, 200, "{}",
         "Round is not available. Please wait for the next round.", 0},
        {"a chip above the balance",
         [this] {
             // The wallet holds 999.5, which the label rounds to 1,000. The bet must be checked
             // against the real balance: 1000 is more than 999.5, although the two look equal on
             // screen.
             table->chips.chip1000Button->Click();
             Step(0.2);
         },
         200, "{}", "Insufficient balance.", 0},
        {"the server refuses without a word", [] {}, 200, R"({"success":false,"message":"  "})",
         "Unable to place bet. Please try again.", 1},
        {"the server refuses", [] {}, 200, R"({"success":false,"message":"Round locked"})", "Round locked", 1},
        {"a failing status with a message", [] {}, 500, R"({"message":"Bets are paused"})", "Bets are paused", 1},
        {"a failing status without JSON", [] {}, 502, "Bad gateway", "Bad gateway", 1},
        {"an empty answer", [] {}, 200, "", "API response is empty.", 1},
    };
    for (const auto& c : cases) {
        answers["auth/user-wallet"] = {200, R"({"success":true,"wallet":{"depositBalance":999.5}})"};
        answers["bet/place"] = {c.status, c.answer};
        // Sits down and opens betting anew for each case, because the one before may have closed
        // betting, cleared the round id or picked another chip.
        ASSERT_TRUE(Sit());
        OpenBetting();
        // The count carries on from the earlier cases, so a case is judged by the difference.
        const int before = Requests("bet/place");
        c.before();
        TapDragon();
        ASSERT_TRUE(StepUntil(AllAnswered)) << c.what;
        EXPECT_EQ(Message(), QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(Requests("bet/place") - before, c.requests) << c.what;
        EXPECT_EQ(table->betting.balanceText->Text(), "1,000") << c.what;
        EXPECT_EQ(table->betting.dragonBetText->Text(), "0") << c.what;
        // The lock is put on for a request and taken off by its answer, so a case that sent
        // nothing has no reopening to show.
        if (c.requests > 0) {
            EXPECT_TRUE(table->betting.dragonBetButton->Interactable()) << c.what << ": open again after the answer";
        }
    }
}

TEST_F(BetTest, TheBalanceShakesWhenItCannotCoverTheChip) {
    // Half a unit short of the 100 chip, so the tap is refused on the client and needs no answer
    // for bet/place.
    answers["auth/user-wallet"] = {200, R"({"success":true,"wallet":{"depositBalance":99.5}})"};
    ASSERT_TRUE(Sit());
    OpenBetting();
    table->chips.chip100Button->Click();
    Label* balance = table->betting.balanceText;
    // Taken before the first tap. The second shake starts from a label that is already displaced
    // and must still return here, or repeated taps would make the balance drift.
    const QPointF rest = balance->AnchoredPosition();
    table->betting.dragonBetButton->Click();
    Step(0.05);
    EXPECT_NE(balance->AnchoredPosition(), rest);
    table->betting.dragonBetButton->Click();  // a second shake while the first runs
    // Twenty steps of 0.05 s, one second in all, outlast the second shake.
    Step(0.05, 20);
    EXPECT_EQ(balance->AnchoredPosition(), rest);
    EXPECT_EQ(Message(), "Insufficient balance.");
}

TEST_F(BetTest, ASecondTapWhileTheFirstIsOnItsWaySendsNothing) {
    ASSERT_TRUE(Sit());
    OpenBetting();
    // The held answer keeps the first request running for as long as the test needs to try a
    // second tap.
    Hold("bet/place");
    table->betting.tigerBetButton->Click();
    // The bet leaves inside the tap: no frame has been stepped since.
    ASSERT_TRUE(WaitUntil([this] { return Requests("bet/place") == 1; }));
    // Tiger was tapped and Tie is looked at: the lock covers more than the tapped area. It is then
    // lifted by hand, so that the second tap meets the other guard, the check for a running
    // request.
    EXPECT_FALSE(table->betting.tieBetButton->Interactable()) << "locked while the request runs";
    table->betting.tigerBetButton->SetInteractable(true);  // a tap that still gets through
    table->betting.tigerBetButton->Click();
    EXPECT_EQ(Message(), "Please wait. Your bet request is processing.");
    Release("bet/place");
    ASSERT_TRUE(StepUntil([this] { return !table->round.betRequestRunning; }));
    ASSERT_TRUE(StepUntil(AllAnswered));
    EXPECT_EQ(Requests("bet/place"), 1);
    // No chip was picked here, so 10 is the amount of the chip the table starts with.
    EXPECT_EQ(table->betting.tigerBetText->Text(), "10");
}

TEST_F(BetTest, AnAcceptedBetFliesItsChipAndShowsTheServersWallet) {
    ASSERT_TRUE(Sit());
    OpenBetting();
    table->chips.chip500Button->Click();
    Step(0.2);
    TapDragon();
    // The table's other loads may have come in after the bet.
    const auto bet = std::find_if(server.requests.rbegin(), server.requests.rend(),
                                  [](const ReceivedRequest& r) { return r.path.endsWith("bet/place"); });
    // The search runs from the back, so rend() means that no request had this path.
    ASSERT_NE(bet, server.requests.rend());
    const ReceivedRequest& sent = *bet;
    EXPECT_EQ(sent.method, "POST");
    // Compared as text, so the order of the keys and the plain form of the number count too.
    EXPECT_EQ(sent.body, R"({"selection":"DRAGON","amount":500})");
    EXPECT_EQ(table->betting.balanceText->Text(), "900") << "the wallet in the reply, not 1000 - 500";
    EXPECT_EQ(table->betting.dragonBetText->Text(), "500");
    SceneObject* holder = table->flight.dragonChipContainer;
    EXPECT_EQ(Chips(holder), 0) << "the chip is still in the air";
    // The amount shows as soon as the answer is in, but the holder gets its chip only on landing;
    // 0.6 s covers the flight.
    Step(0.1, 6);
    ASSERT_EQ(Chips(holder), 1);
    const SceneObject* chip = holder->Children().front();
    EXPECT_EQ(chip->SizeDelta(), QSizeF(55, 55));
    // For a holder 200 wide the middle of the range is 27.5 - 100 + 35 = -37.5, and the chip may
    // lie up to 40 to either side of it. The extra 0.001 takes up rounding.
    EXPECT_LE(std::abs(chip->AnchoredPosition().x() - (55.0 / 2 - holder->width() / 2 + 35)), 40.001)
        << "a Dragon chip lies near the left edge";
    Step(0.1, 3);
    EXPECT_EQ(table->betting.dragonBetButton->Scale(), QVector2D(1, 1)) << "the bounces end at rest";
    EXPECT_EQ(Played(), "dragon_tiger_chip_select.wav dragon_tiger_bet_place.wav");
}

// An answer cut in its middle is a failed connection: the player never sees a piece of JSON.
TEST_F(BetTest, ABetAnswerCutInItsMiddleShowsTheFailureAndNoneOfTheAnswer) {
    ASSERT_TRUE(Sit());
    OpenBetting();
    // Set only after the table has sat down and betting is open. From here on the handler gives
    // the same broken answer to any request, whatever its path.
    server.SetHandler([](const ReceivedRequest&, QTcpSocket& socket) {
        // The header promises 400 bytes and about 70 follow, so neither the status 200 nor the
        // "success":true at the start may be taken for an accepted bet.
        socket.write(
            "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n"
            R"({"success":true,"message":"Bet placed successfully.","wallet":{"_id":")");
        // abort() throws away what the socket still has in its buffer, so the bytes are pushed out
        // first.
        socket.flush();
        socket.abort();
    });
    TapDragon();
    const QString shown = Message();
    EXPECT_FALSE(shown.trimmed().isEmpty());
    EXPECT_FALSE(shown.contains(QLatin1Char('{')) || shown.contains("Bet placed")) << shown.toStdString();
    EXPECT_EQ(table->betting.dragonBetText->Text(), "0");
    EXPECT_TRUE(table->betting.dragonBetButton->Interactable());
}

TEST_F(BetTest, EveryAnnouncedBetOfTheRoundMovesTheRateOnce) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1");
    const char* bets[] = {
        R"({"betId":"b1","roundId":"r1","selection":"DRAGON","amount":300})",
        R"({"betId":"B1","roundId":"r1","selection":"DRAGON","amount":300})",  // the same bet again
        R"({"betId":"b2","roundId":"r1","selection":"t","amount":100})",
        R"({"betId":"b3","roundId":"r0","selection":"TIGER","amount":5000})",  // an old round's
        R"({"betId":"b4","selection":"TIE","amount":5000})",
    };
    for (const char* bet : bets)
        Raise(link->OnBetPlaced, Read<BetPlacedPayload>(bet));
    // The rate is Dragon's share of the Dragon and Tiger money: 300 / (300 + 100) = 75%. Bet ids
    // match whatever their case; with B1 counted as a second bet it would be 600 / 700, or 86%.
    // The selection "t" counts for Tiger, and the Tie bet leaves the rate alone.
    EXPECT_EQ(table->betting.rateText->Text(), "Rate:75%");
    // An event without a record comes first: the listeners must take a null, and the next event
    // must still be applied.
    link->OnWalletUpdated.Raise(nullptr);
    const auto wallet = Read<WalletUpdatedPayload>(R"({"depositBalance":-20})");
    Raise(link->OnWalletUpdated, wallet);
    EXPECT_EQ(table->betting.balanceText->Text(), "0") << "never below nothing";
    // The new round drops the old one's amounts. With nothing on either side there is no share to
    // work out, and the rate reads 50%.
    RoundCreated(R"({"roundId":"r2","remainingTime":20000})");
    EXPECT_EQ(table->betting.rateText->Text(), "Rate:50%") << "a new round starts even";
}

// Seven visits whose bet history the server never answers: each request ends as its table goes and frees its
// connection, so that the next visit's history still reaches the server past the few connections to one host.
TEST_F(BetTest, LeavingTheTableClosesTheRequestsNobodyWaitsFor) {
    ASSERT_TRUE(Sit());
    const LongRequests longer;
    // A request that timed out would free its connection too, and the test would then pass without
    // the table having closed anything.
    DragonTigerAPIService::Instance()->timeoutSeconds = LongRequests::Seconds;  // only leaving may free one
    // Held only after Sit(), so the first table's history is not among the held ones and the seven
    // visits leave seven sockets.
    Hold("bet/history");
    // Seven is one more than the six parallel HTTP/1.1 connections that QNetworkAccessManager
    // allows to one host.
    for (int visit = 1; visit <= 7; ++visit) {
        engine->LoadScene("Dashboard");
        Step();
        const int asked = Requests("bet/history");
        engine->LoadScene("DragonTiger");
        Step(1.0 / 60, 2);
        ASSERT_TRUE(StepUntil([&] { return Requests("bet/history") == asked + 1; }))
            << "visit " << visit << ": the bet history never reached the server";
    }
    const std::vector<QPointer<QTcpSocket>>& open = held["bet/history"];
    ASSERT_EQ(open.size(), 7u);
    // A QPointer reads null once its socket is deleted, which here tells that the connection was
    // closed. The last entry is left out because it belongs to the table still on screen.
    EXPECT_TRUE(StepUntil([&] { return std::all_of(open.begin(), open.end() - 1, [](const auto& s) { return !s; }); }))
        << "the requests of the tables left are still open";
    EXPECT_TRUE(open.back()) << "the table still sitting waits for its answer";
}

}  // namespace
