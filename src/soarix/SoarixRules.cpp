/*
 * Turns loosely shaped server JSON into plain values, and plain values into chart geometry, with
 * no state kept between calls. Event payloads are unwrapped first and then read member by member,
 * with 0 or an empty text standing for a value that can't be read. The chart functions take the
 * tip's time and multiplier: one gives the visible window, whose lower bounds suit the axis
 * slides, while the curve and the plane's heading share one mapping into the plot. The limits of
 * 10 s and 1.8x are written out in both the window and that mapping, so they must change together
 * or the labels drift from the curve.
 */
#include "soarix/SoarixRules.h"

#include "base/NumberFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Soarix {

// An object is returned whole, without searching inside it. A text that fails to parse only ends
// its own branch: in ["round", "{\"id\":1}"] the first element gives nothing and the loop goes on
// to the second.
std::optional<Json::Value> ExtractJsonObject(const Json::Value& value) {
    if (value.is_object())
        return value;
    if (value.is_array()) {
        for (const Json::Value& element : value) {
            if (auto found = ExtractJsonObject(element))
                return found;
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get_ref<const std::string&>());
        if (IsBlank(text))
            return std::nullopt;
        const Json::Parsed parsed = Json::Parse(text);
        return parsed.Ok() ? ExtractJsonObject(parsed.value) : std::nullopt;
    }
    return std::nullopt;
}

double FirstSocketNumber(const Json::Value& payload, std::initializer_list<std::string_view> keys) {
    if (!payload.is_object())
        return 0;
    const double value = Json::FirstNumber(payload, keys);
    return std::isfinite(value) ? value : 0;
}

QString SocketText(const Json::Value& payload, std::string_view key) {
    return payload.is_object() ? Json::Text(payload, key) : QString();
}

bool SameText(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The replace handler puts a substitute character for invalid UTF-8, where the default handler
// would throw.
QString Dump(const Json::Value& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::Value::error_handler_t::replace));
}

// Infinity gives 0, not the cap, and only the upper side is limited.
double SaneMultiplier(double multiplier) { return std::isfinite(multiplier) ? std::min(multiplier, MaxMultiplier) : 0; }

QString MultiplierText(double multiplier) { return FormatNumber(multiplier, "0.00") + QLatin1Char('x'); }

QString AmountText(double amount) { return FormatNumber(amount, "0.##"); }

QString PlacedBetId(const Json::Value& reply) {
    const Json::Value* id =
        Json::FindFirst(reply, {"data.bet._id", "data.bet.betId", "data.betId", "betId", "data._id", "_id"});
    return id ? Json::ToText(*id) : QString();
}

Decimal WalletTotal(const Json::Value& data) {
    return Json::Amount(data, "depositBalance") + Json::Amount(data, "winningBalance") +
           Json::Amount(data, "bonusBalance") + Json::Amount(data, "cashbackBalance");
}

double FlightClock(double multiplier, double serverSeconds, double clockSoFar, double localSeconds) {
    double clock = std::max(localSeconds, 0.0);
    if (serverSeconds > 0)
        clock = serverSeconds;
    else if (multiplier > 1.05 && clockSoFar <= 0.05)
        clock = std::max(std::log(multiplier) / Growth, 0.0);
    return std::min(clock, MaxFlightSeconds);
}

// A tip at 12 s and 2.5x shows 2 to 12 s and 1.7x to 2.5x.
ChartWindow WindowForTip(double multiplier, double seconds) {
    ChartWindow window;
    window.maxTime = std::max(seconds, 10.0);
    window.minTime = seconds > 10 ? seconds - 10 : 0;
    window.maxMultiplier = multiplier > 1.8 ? multiplier : 1.8;
    window.minMultiplier = multiplier > 1.8 ? multiplier - 0.8 : 1;
    return window;
}

// The minimums also keep both divisors above zero. A tip at 5 s and 1.4x lies halfway to each
// limit, so at 45% of the width and 39% of the height.
QPointF CurvePoint(const QRectF& plot, double tipTime, double tipMultiplier, double time, double multiplier) {
    const double fullTime = std::max(tipTime, 10.0);
    const double fullMultiplier = std::max(tipMultiplier, 1.8);
    const double across = std::clamp(time / fullTime, 0.0, 1.0);
    const double up = std::clamp((multiplier - 1) / (fullMultiplier - 1), 0.0, 1.0);
    return {plot.x() + plot.width() * 0.9 * across, plot.y() + plot.height() * 0.78 * up};
}

int CurveSegments(double tipTime) { return int(std::clamp(std::ceil(18 * tipTime), 60.0, 500.0)); }

// A negative share must become 0 before the power, which would otherwise be NaN.
double CurveMultiplierAt(double tipMultiplier, double share) {
    return 1 + (tipMultiplier - 1) * std::clamp(std::pow(std::max(share, 0.0), 1.65), 0.0, 1.0);
}

// The heading is the slope of the chord from 0.1 s before the tip to the tip; a chord too short to
// give a direction falls back to the resting angle.
double PlaneHeading(const QRectF& plot, double tipTime, double tipMultiplier) {
    constexpr double Resting = 12;
    if (tipTime <= 0.01)
        return Resting;
    const double before = std::max(tipTime - 0.1, 0.0);
    const double share = std::clamp(std::pow(before / std::max(tipTime, 0.001), 1.55), 0.0, 1.0);
    const QPointF from = CurvePoint(plot, tipTime, tipMultiplier, before, 1 + (tipMultiplier - 1) * share);
    const QPointF to = CurvePoint(plot, tipTime, tipMultiplier, tipTime, tipMultiplier);
    const QPointF chord = to - from;
    if (QPointF::dotProduct(chord, chord) < 0.0001)
        return Resting;
    return std::atan2(chord.y(), chord.x()) * 180 / std::numbers::pi;
}

double RoundToCents(double value) { return std::nearbyint(value * 100) / 100; }

AxisSlide MultiplierAxisSlide(double visibleMinMultiplier) {
    constexpr double Step = 0.2;
    AxisSlide slide;
    // The small nudge keeps exact steps from falling one too low: 1.2 / 0.2 comes out just under 6
    // in floating point. It can also put the base slightly above the bound, hence the clamp below.
    slide.base = RoundToCents(std::floor((visibleMinMultiplier + 0.0001) / Step) * Step);
    slide.fraction = std::clamp((visibleMinMultiplier - slide.base) / Step, 0.0, 1.0);
    return slide;
}

AxisSlide TimeAxisSlide(double visibleMinTime) {
    constexpr double Step = 2;
    AxisSlide slide;
    slide.base = std::floor(visibleMinTime / Step) * Step;
    slide.fraction = std::clamp((visibleMinTime - slide.base) / Step, 0.0, 1.0);
    return slide;
}

// With three rows, four high results land at (0,0), (0,1), (0,2) and (1,2) as column and row; a
// low one then opens column 2 at row 0.
std::vector<RoadResult> BuildRoad(const std::vector<double>& history, int rowCount) {
    std::vector<RoadResult> road;
    road.reserve(history.size());
    const int bottom = std::max(rowCount, 1) - 1;
    for (const double multiplier : history) {
        RoadResult placed{0, 0, multiplier, multiplier >= HighResult};
        if (!road.empty()) {
            const RoadResult& previous = road.back();
            if (placed.isHigh != previous.isHigh)
                placed.column = previous.column + 1;
            else if (previous.row < bottom)
                placed = {previous.column, previous.row + 1, multiplier, placed.isHigh};
            else
                placed = {previous.column + 1, bottom, multiplier, placed.isHigh};
        }
        road.push_back(placed);
    }
    return road;
}

const Json::Value* FindHistoryList(const Json::Value& answer) {
    // The bare "data" comes last, for answers where it is the list itself. An empty array also
    // ends the search.
    for (const auto path : {"data.bets", "data.betHistory", "data.history", "data.items", "data.results", "data.docs",
                            "bets", "betHistory", "history", "items", "results", "docs", "data"}) {
        const Json::Value* list = Json::Find(answer, path);
        if (list && list->is_array())
            return list;
    }
    return nullptr;
}

std::optional<double> HistoryCrashPoint(const Json::Value& record) {
    if (!record.is_object())
        return std::nullopt;
    const QString status = SocketText(record, "status");
    if (!SameText(status, "SETTLED") && !SameText(status, "CRASHED"))
        return std::nullopt;
    const double crashPoint = FirstSocketNumber(record, {"crashPoint"});
    // This also drops a missing or unreadable crash point, which reads as 0.
    if (crashPoint < 1)
        return std::nullopt;
    return std::min(crashPoint, MaxMultiplier);
}

}  // namespace Soarix
