#pragma once

#include "base/Decimal.h"
#include "base/Json.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

// The crash game's rules that need no scene: reading the server's events and answers, the flight's arithmetic,
// the chart's window and labels, and the road of past results.
namespace Soarix {

// The flight grows as m = e^(Growth t), t in seconds since take-off.
inline constexpr double Growth = 0.17517;
// Values beyond these are the server's mistake; they are held here so that the chart, the clock and the labels
// stay finite. A real flight ends far below both.
inline constexpr double MaxMultiplier = 1e6;
inline constexpr double MaxFlightSeconds = 1e5;
inline constexpr double HighResult = 2.0;  // a crash at or above this is a high result

// The payload of a socket event: the first object found depth-first in its argument list, where a text that
// holds JSON counts as that JSON.
std::optional<Json::Value> ExtractJsonObject(const Json::Value& value);

// A multiplier or a time read from the first key whose value is a number, also sent as text; 0 when none is,
// and 0 for a value that is no finite number.
double FirstSocketNumber(const Json::Value& payload, std::initializer_list<std::string_view> keys);
// A text member: absent or null reads as "", a number as its text.
QString SocketText(const Json::Value& payload, std::string_view key);
bool SameText(const QString& a, const char* b);  // ignoring case
QString Dump(const Json::Value& value);          // on one line, for the log
// A multiplier the chart can hold; 0 for none.
double SaneMultiplier(double multiplier);

QString MultiplierText(double multiplier);  // "2.50x"
QString AmountText(double amount);          // "0.##": "250", "12.5"

// The bet id in a successful bet reply; "" when none is given.
QString PlacedBetId(const Json::Value& reply);
// The playable balance of a wallet record: deposit, winnings, bonus and cashback (locked money is not taken off).
Decimal WalletTotal(const Json::Value& data);

// The flight clock of a multiplier event: the server's elapsed time when it sends one, else an estimate from the
// multiplier when the local clock has barely started, else the local clock.
double FlightClock(double multiplier, double serverSeconds, double clockSoFar, double localSeconds);

// The chart's window for a tip: 10 s wide, sliding once the flight passes 10 s; 0.8x tall, sliding past 1.8x.
struct ChartWindow {
    double minTime = 0, maxTime = 10;
    double minMultiplier = 1, maxMultiplier = 1.8;
};
ChartWindow WindowForTip(double multiplier, double seconds);

// The curve. The tip moves right until 10 s and up until 1.8x, then stays while the curve below it rescales.
QPointF CurvePoint(const QRectF& plot, double tipTime, double tipMultiplier, double time, double multiplier);
int CurveSegments(double tipTime);                             // 18 a second, 60 to 500
double CurveMultiplierAt(double tipMultiplier, double share);  // the multiplier at a share of the tip's time
double PlaneHeading(const QRectF& plot, double tipTime, double tipMultiplier);  // degrees, counter-clockwise

// The axis labels for the window's lower bound: the value of the first label and how far of a step the
// labels have slid.
struct AxisSlide {
    double base = 0;
    double fraction = 0;
};
AxisSlide MultiplierAxisSlide(double visibleMinMultiplier);  // steps of 0.2x
AxisSlide TimeAxisSlide(double visibleMinTime);              // steps of 2 s
double RoundToCents(double value);                           // halves to even

// The road of results: a run of one kind goes down a column, a change of kind starts the next column, and a
// run longer than the column continues to the right along the bottom row.
struct RoadResult {
    int column = 0;
    int row = 0;
    double multiplier = 1;
    bool isHigh = false;
};
std::vector<RoadResult> BuildRoad(const std::vector<double>& history, int rowCount);

// The round history answer's list of records, in the server's order (newest first); null when there is none.
const Json::Value* FindHistoryList(const Json::Value& answer);
// A finished round's crash point in a history record, or none when the record is no finished round.
std::optional<double> HistoryCrashPoint(const Json::Value& record);

}  // namespace Soarix
