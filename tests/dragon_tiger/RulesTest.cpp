/*
 * Checks the table's JSON records and its round, money and card rules as plain function calls,
 * with no table, link or running clock. Parse turns a literal into a JSON value, ReadDragonTiger
 * reads that into a typed record, and the rules take records or bare values and return a result.
 * The current time is passed in as an argument, so the expected seconds are exact. The tests share
 * no state and can run in any order.
 */
#include "base/Text.h"
#include "dragon_tiger/DragonTigerModels.h"
#include "dragon_tiger/DragonTigerRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Hands on the value without looking at whether parsing succeeded, so the literals have to be
// valid JSON.
Json::Value Parse(const char* text) { return Json::Parse(QByteArray(text)).value; }

TEST(DragonTigerRecords, ReadLenientlyAndRefuseWhatCannotConvert) {
    const auto created = ReadDragonTiger<RoundCreatedPayload>(Parse(R"({"_id":"r1","bettingTime":"20"})"));
    EXPECT_EQ(created.GetRoundId(), "r1");
    EXPECT_EQ(created.bettingTime, 20) << "a number sent as text";
    EXPECT_EQ(created.remainingTime, 0);

    // The two records treat a blank id differently: a new round keeps "  " as its id, while a game
    // state passes over it and takes _id.
    const auto blank = ReadDragonTiger<RoundCreatedPayload>(Parse(R"({"roundId":"  ","_id":"r2"})"));
    EXPECT_EQ(blank.GetRoundId(), "  ") << "only an empty id counts as missing in a new round";
    EXPECT_EQ(ReadDragonTiger<GameStatePayload>(Parse(R"({"roundId":"  ","_id":"r2"})")).GetRoundId(), "r2");

    const auto settled = ReadDragonTiger<RoundSettledPayload>(Parse(R"({"_id":"r3","winner":"TIE","dragonRank":7})"));
    EXPECT_EQ(settled.roundId, "r3") << "a settlement without roundId takes _id";

    // Leniency ends where no value can be made: a word for a number, an amount beyond the
    // 2,147,483,647 of a 32-bit int, and an array where a wallet object belongs.
    EXPECT_THROW(ReadDragonTiger<RoundLockedPayload>(Parse(R"({"lockTime":"soon"})")), Json::ReadError);
    EXPECT_THROW(ReadDragonTiger<BetPlacedPayload>(Parse(R"({"amount":3000000000})")), Json::ReadError);
    EXPECT_THROW(ReadDragonTiger<WalletResponse>(Parse(R"({"wallet":[1]})")), Json::ReadError);
}

TEST(DragonTigerRecords, EndTimeFillsAMissingBettingEnd) {
    // endTime counts only while bettingEndsAt is 0. One second past the epoch becomes 1000 ms, a
    // text that is no date leaves the 0, and a 5 that is already there wins over endTime.
    const struct {
        const char* json;
        long long bettingEndsAt;
    } cases[] = {
        {R"({"bettingEndsAt":0,"endTime":"1970-01-01T00:00:01Z"})", 1000},
        {R"({"bettingEndsAt":0,"endTime":"tomorrow"})", 0},
        {R"({"bettingEndsAt":5,"endTime":"1970-01-01T00:00:01Z"})", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDragonTiger<RoundCreatedPayload>(Parse(c.json)).bettingEndsAt, c.bettingEndsAt) << c.json;
}

TEST(DragonTigerRecords, PlayableBalanceFallsBackOnlyOnAnExactZero) {
    // Deposit and winnings are added first, 400 + 100 = 500. A sum of 0 moves on to the next
    // source, even when it comes from 100 - 100, as in the row that ends at cashBalance.
    // mainWallet goes before balance, so 250 wins over 9.
    const struct {
        const char* json;
        double playable;
    } cases[] = {
        {R"({"depositBalance":400,"winningBalance":100})", 500},
        {R"({"walletBalance":0,"mainWallet":250,"balance":9})", 250},
        {R"({"depositBalance":100,"winningBalance":-100,"cashBalance":70})", 70},
        {R"({"balance":9})", 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDragonTiger<WalletPayload>(Parse(c.json)).GetPlayableBalance(), c.playable) << c.json;
    // The wallet may also come under "data" instead of "wallet".
    const auto reply = ReadDragonTiger<WalletResponse>(Parse(R"({"success":true,"data":{"depositBalance":50}})"));
    ASSERT_TRUE(reply.GetWallet());
    EXPECT_EQ(reply.GetWallet()->GetPlayableBalance(), 50);
}

TEST(DragonTigerRecords, RequestsAreWrittenInTheirOrder) {
    // Compared as text, so the order of the keys and the lack of blanks are both part of the
    // check.
    EXPECT_EQ(WriteDragonTiger(PlaceBetRequest{"TIE", 500}), R"({"selection":"TIE","amount":500})");
    EXPECT_EQ(WriteDragonTiger(DragonTigerEmptyRequest{}), "{}");
}

TEST(DragonTigerRules, ResultsReadOnlyTheirWords) {
    // Case and outer blanks do not matter, and a lone T is Tiger, not Tie. "DT" gives nothing, so
    // a known first letter is not enough.
    const struct {
        const char* text;
        std::optional<BetSide> side;
    } cases[] = {
        {" dragon ", BetSide::Dragon}, {"D", BetSide::Dragon}, {"t", BetSide::Tiger}, {"Draw", BetSide::Tie},
        {"TIE", BetSide::Tie},         {"DT", std::nullopt},   {"", std::nullopt},    {"banker", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadResult(QString::fromUtf8(c.text)), c.side) << c.text;
}

TEST(DragonTigerRules, AnEventBelongsToTheRoundByIdOrNumber) {
    // A match of either id or number is enough, and ids are compared without case or outer blanks.
    // With no current round, or with an event that names none, the event is accepted; only a
    // different id together with a different number turns it away.
    const struct {
        const char *currentId, *currentNumber, *eventId, *eventNumber;
        bool current;
    } cases[] = {
        {"abc", "7", " ABC ", "", true}, {"", "", "x", "9", true},        {"abc", "7", "", "", true},
        {"abc", "7", "def", "7", true},  {"abc", "7", "def", "8", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCurrentRound(c.currentId, c.currentNumber, c.eventId, c.eventNumber), c.current)
            << c.currentId << "/" << c.currentNumber << " vs " << c.eventId << "/" << c.eventNumber;
}

TEST(DragonTigerRules, BettingSecondsOfANewRound) {
    const qint64 now = 1'000'000;
    // Part seconds round up, so 15001 ms gives 16 and an end 12500 ms away gives 13. The round's
    // own betting time is a ceiling: 90000 ms becomes 30. An end already past gives 0 instead of
    // falling back to the 20. The largest possible end must come out as 20 too, without
    // overflowing on the way.
    const struct {
        long long remaining, endsAt;
        int roundBettingTime, seconds;
    } cases[] = {{15000, 0, 0, 15},
                 {15001, 0, 0, 16},
                 {0, 0, 20, 20},
                 {90000, 0, 30, 30},
                 {0, now - 5000, 20, 0},
                 {0, now + 12500, 20, 13},
                 {0, std::numeric_limits<long long>::max(), 20, 20}};
    for (const auto& c : cases) {
        RoundCreatedPayload round;
        round.remainingTime = c.remaining;
        round.bettingEndsAt = c.endsAt;
        round.bettingTime = c.roundBettingTime;
        EXPECT_EQ(GetRoundRemainingSeconds(round, 60, now), c.seconds) << c.remaining << " ms, ends " << c.endsAt;
    }
    RoundCreatedPayload noEnd;
    EXPECT_EQ(GetSecondsAfterRoundIntro(noEnd, 60, 15, 2.1, now), 13) << "the intro's whole seconds are spent";
    // 4.2 s have gone by since the lock at 10.0, so 2.8 of the 7 are left, shown as 3.
    EXPECT_EQ(GetResultSecondsLeft(7, 10.0, 14.2), 3);
    EXPECT_EQ(GetResultSecondsLeft(7, -1, 14.2), 7) << "a lock the table never saw";
}

TEST(DragonTigerRules, RateRoundsHalvesToEven) {
    // 1 of 8 is 12.5 and goes down to 12, while 3 of 8 is 37.5 and goes up to 38; rounding halves
    // up would give 13 for the first. With no bets at all the rate is 50, where a plain division
    // would be 0 by 0.
    const struct {
        double dragon, tiger;
        int rate;
    } cases[] = {{0, 0, 50}, {300, 100, 75}, {1, 7, 12}, {3, 5, 38}, {0, 10, 0}, {10, 0, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(DragonRate(c.dragon, c.tiger), c.rate) << c.dragon << " to " << c.tiger;
}

TEST(DragonTigerRules, TotalsAndPayoutsSaturate) {
    // A dragon bet pays twice the stake and a tie nine times. Nine times half the range does not
    // fit in 64 bits, so the result has to stop at the top instead of wrapping to a negative
    // amount.
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    EXPECT_EQ(Payout(BetSide::Dragon, 100), 200);
    EXPECT_EQ(Payout(BetSide::Tie, 100), 900);
    EXPECT_EQ(Payout(BetSide::Tie, top / 2), top);
    EXPECT_EQ(AddAmount(top - 5, 10000), top);
}

TEST(DragonTigerRules, CardNames) {
    // One suit letter, then the rank with nothing after it. Numbers run from 2 to 10 only: the
    // jack is "J", and "D11" is refused although its rank is 11.
    const struct {
        const char* name;
        std::optional<int> rank;
    } cases[] = {{"DJ", 11},
                 {"H10", 10},
                 {"SA", 14},
                 {"C2", 2},
                 {"X5", std::nullopt},
                 {"D1", std::nullopt},
                 {"D11", std::nullopt},
                 {"DJOKER", std::nullopt},
                 {"D", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(CardRank(QString::fromUtf8(c.name), true), c.rank) << c.name;
    // The flag decides whether the ace is high, 14, or low, 1.
    EXPECT_EQ(CardRank("HA", false), 1);
}

TEST(DragonTigerRules, SocketTokenLosesQuotesAndBearer) {
    // Blanks outside and inside the quotes go as well, and the prefix is found in any case.
    EXPECT_EQ(CleanSocketToken(R"( "bearer abc.def" )"), "abc.def");
    EXPECT_EQ(CleanSocketToken("  Bearer  "), "Bearer") << "after the first trim the prefix has no blank";
    // However many slashes meet at the joint, one is left.
    EXPECT_EQ(JoinAddress("http://h/api/v1//", "/bet/place"), "http://h/api/v1/bet/place");
}

TEST(DragonTigerRules, ApiErrorsShowTheServersMessage) {
    EXPECT_EQ(ApiErrorMessage(R"({"message":"Round closed"})"), "Round closed");
    // A blank message is no help to the player, so the whole body is shown as it came.
    EXPECT_EQ(ApiErrorMessage(R"({"message":"  "})"), R"({"message":"  "})");
    EXPECT_EQ(ApiErrorMessage("Server error. Please try again."), "Server error. Please try again.");
    EXPECT_EQ(ApiErrorMessage(""), "Something went wrong. Please try again.");
}

TEST(DragonTigerRules, BetHistoryListsResultsAndKeys) {
    // "bets" is taken before anything under "data". Below, "data" may itself be the list, and a
    // "history" that is an object gives null.
    EXPECT_EQ(FindBetHistoryArray(Parse(R"({"bets":[1],"data":{"items":[2]}})"))->at(0), 2);
    EXPECT_EQ(FindBetHistoryArray(Parse(R"({"data":[3]})"))->at(0), 3);
    EXPECT_EQ(FindBetHistoryArray(Parse(R"({"data":{"history":{}}})")), nullptr);

    EXPECT_EQ(GetBetHistoryResult(Parse(R"({"winner":"draw"})")), BetSide::Tie);
    // A word that is no result does not end the search: "house" is passed over for the next key.
    EXPECT_EQ(GetBetHistoryResult(Parse(R"({"winner":"house","result":"DRAGON"})")), BetSide::Dragon);
    EXPECT_EQ(GetBetHistoryResult(Parse(R"({"roundId":{"winner":"T"}})")), BetSide::Tiger);
    EXPECT_EQ(GetBetHistoryResult(Parse(R"({"winner":null,"side":7})")), std::nullopt);

    // The nested round's keys come first, then the outer number with its blank trimmed. The
    // repeated "3" stays in the list.
    const QStringList keys =
        BetHistoryRoundKeys(Parse(R"({"roundId":{"_id":"a","id":"b","roundNumber":"3"},"roundNumber":"3 "})"));
    EXPECT_EQ(keys, (QStringList{"a", "b", "3", "3"}));
    RoundKeySet known;
    for (const QString& key : keys)
        known.Add(key);
    // Lookups ignore case and outer blanks, and a blank key never matches, so records without an
    // id are not taken for one another.
    EXPECT_TRUE(known.Contains(" A "));
    EXPECT_FALSE(known.Contains("  "));
}

}  // namespace
