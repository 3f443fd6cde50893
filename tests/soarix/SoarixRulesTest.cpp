/*
 * Checks the crash game's plain rules by calling the Soarix functions directly with fixed inputs,
 * with no table or server set up. Replies and socket arguments are written as JSON text and go
 * through Json::Parse first, because nulls, numbers sent as text and odd nesting are what these
 * rules must sort out. The tests share no state and may run in any order.
 */
#include "soarix/SoarixRules.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SoarixRoad, RunsGoDownThenAlongTheBottomAndAChangeStartsAColumn) {
    // H H L L L L L L H, rows of five.
    const std::vector<double> results{2.5, 3, 1.2, 1.1, 1.9, 1, 1.5, 1.3, 2};
    // Pairs are (column, row). Five lows fill column 1 down to row 4, the sixth has no row left
    // and moves right to (2, 4), and the next high opens column 3, past that tail.
    const std::pair<int, int> expected[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 0}};
    const auto road = Soarix::BuildRoad(results, 5);
    // Has to end the test on a mismatch, since the loop indexes expected by the road's size.
    ASSERT_EQ(road.size(), std::size(expected));
    for (std::size_t i = 0; i < road.size(); ++i)
        EXPECT_EQ(std::make_pair(road[i].column, road[i].row), expected[i]) << "result " << i;
    EXPECT_TRUE(road.back().isHigh) << "2.00x is high";
}

TEST(SoarixSocketPayload, TheFirstObjectInsideIsThePayload) {
    const struct {
        const char* arguments;
        const char* payload;  // null: none
    } cases[] = {
        {R"([{"roundId":"a"}])", R"({"roundId":"a"})"},
        {R"([7,{"roundId":"b"}])", R"({"roundId":"b"})"},
        {R"(["{\"roundId\":\"c\"}"])", R"({"roundId":"c"})"},
        {R"([[], [[{"x":1}]]])", R"({"x":1})"},
        {R"(["not json", 3, true])", nullptr},
        {R"(["  "])", nullptr},
    };
    for (const auto& c : cases) {
        // The search enters nested arrays and parses strings that hold JSON; numbers and text that
        // does not parse are passed over.
        const auto found = Soarix::ExtractJsonObject(Json::Parse(QByteArray(c.arguments)).value);
        if (!c.payload)
            EXPECT_FALSE(found) << c.arguments;
        else
            EXPECT_EQ(found.value_or(Json::Value()), Json::Parse(QByteArray(c.payload)).value) << c.arguments;
    }
}

TEST(SoarixSocketPayload, NumbersComeAsNumbersOrTextAndAnythingElseFallsThrough) {
    const auto payload = Json::Parse(QByteArray(R"({"a":"x","b":null,"c":" 2.50 ","d":3,"e":"1e999"})")).value;
    // The order of the keys decides: "x" and null are skipped, " 2.50 " is read despite its
    // spaces, and d is not used.
    EXPECT_EQ(Soarix::FirstSocketNumber(payload, {"a", "b", "c", "d"}), 2.5);
    EXPECT_EQ(Soarix::FirstSocketNumber(payload, {"a", "d"}), 3);
    EXPECT_EQ(Soarix::FirstSocketNumber(payload, {"e"}), 0) << "beyond a double is no number";
    EXPECT_EQ(Soarix::FirstSocketNumber(Json::Value(), {"d"}), 0);
}

TEST(SoarixFlightClock, TheServersTimeWinsThenTheGrowthLawThenTheLocalClock) {
    EXPECT_DOUBLE_EQ(Soarix::FlightClock(1.5, 3.2, 9, 1), 3.2);
    // With no server time and a zero third argument, the time is solved from multiplier =
    // e^(0.17517 t), not taken from the local 0.01.
    EXPECT_NEAR(Soarix::FlightClock(2.5, 0, 0, 0.01), std::log(2.5) / 0.17517, 1e-9) << "about 5.2 s joining at 2.50x";
    EXPECT_DOUBLE_EQ(Soarix::FlightClock(2.5, 0, 4, 4.5), 4.5);
    EXPECT_DOUBLE_EQ(Soarix::FlightClock(1e300, 1e300, 0, 0), Soarix::MaxFlightSeconds);
}

TEST(SoarixChart, TheTipStopsAtNinetyAndSeventyEightPerCentAndTheWindowSlides) {
    const QRectF plot(0, 0, 1000, 500);
    // Until the tip passes 10 s and a rise of 0.8 the scale stands still: 0.5 s gives x = 45, and
    // a rise of 0.05 gives y = 24.375.
    const QPointF early = Soarix::CurvePoint(plot, 0.5, 1.05, 0.5, 1.05);
    EXPECT_NEAR(early.x(), 0.9 * 0.05 * 1000, 1e-9);
    EXPECT_NEAR(early.y(), 0.78 * (0.05 / 0.8) * 500, 1e-9);
    const QPointF late = Soarix::CurvePoint(plot, 20, 5, 20, 5);
    EXPECT_NEAR(late.x(), 900, 1e-9);
    EXPECT_NEAR(late.y(), 390, 1e-9);
    EXPECT_NEAR(Soarix::CurveMultiplierAt(5, 0.5), 1 + 4 * std::pow(0.5, 1.65), 1e-12);

    const struct {
        double tip;
        int segments;
    } counts[] = {{0.5, 60}, {20, 360}, {40, 500}, {1e9, 500}};
    for (const auto& c : counts)
        EXPECT_EQ(Soarix::CurveSegments(c.tip), c.segments) << c.tip;

    // The multiplier comes first here, while CurvePoint takes the time first.
    const auto window = Soarix::WindowForTip(2.7, 13);
    EXPECT_DOUBLE_EQ(window.minMultiplier, 2.7 - 0.8);
    EXPECT_DOUBLE_EQ(window.minTime, 3);
    // Grid lines are 0.2 apart, so 1.9 is halfway from 1.8 to 2.0; on the time axis they are 2 s
    // apart.
    const auto y = Soarix::MultiplierAxisSlide(1.9);
    EXPECT_DOUBLE_EQ(y.base, 1.8);
    EXPECT_NEAR(y.fraction, 0.5, 1e-9);
    const auto x = Soarix::TimeAxisSlide(13);
    EXPECT_DOUBLE_EQ(x.base, 12);
    EXPECT_DOUBLE_EQ(x.fraction, 0.5);
    EXPECT_DOUBLE_EQ(Soarix::PlaneHeading(plot, 0.005, 1.001), 12) << "a plane on the ground points up a little";
}

TEST(SoarixAnswers, BetIdsWalletsAndHistoryRecords) {
    const struct {
        const char* reply;
        const char* id;
    } ids[] = {
        {R"({"data":{"bet":{"_id":"a","betId":"b"}},"betId":"c"})", "a"},
        {R"({"data":{"_id":"d"}})", "d"},
        {R"({"_id":null,"data":{"betId":"e"}})", "e"},
        {R"({"success":true})", ""},
    };
    for (const auto& c : ids)
        EXPECT_EQ(Soarix::PlacedBetId(Json::Parse(QByteArray(c.reply)).value), QLatin1String(c.id)) << c.reply;

    const auto wallet = Json::Parse(QByteArray(
        R"({"depositBalance":100,"winningBalance":"50","bonusBalance":0,"cashbackBalance":10,"lockedBalance":20})"));
    EXPECT_EQ(Soarix::WalletTotal(wallet.value).ToString(), QStringLiteral("160")) << "locked money is not taken off";

    // A crash of 0 stands for no result. The status matches in either case, and a crash point of
    // exactly 1 still counts while 0.9 does not.
    const struct {
        const char* record;
        double crash;
    } records[] = {
        {R"({"status":"settled","crashPoint":"3.5"})", 3.5}, {R"({"status":"CRASHED","crashPoint":1})", 1},
        {R"({"status":"FLYING","crashPoint":2})", 0},        {R"({"status":"SETTLED","crashPoint":0.9})", 0},
        {R"({"status":"SETTLED","crashPoint":"high"})", 0},  {R"("SETTLED")", 0},
    };
    for (const auto& c : records)
        EXPECT_EQ(Soarix::HistoryCrashPoint(Json::Parse(QByteArray(c.record)).value).value_or(0), c.crash) << c.record;
}
