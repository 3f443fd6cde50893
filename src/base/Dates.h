#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// Date-time texts of the server, and its end times in Unix milliseconds.
namespace Dates {

// How a text without an offset is taken: as the device's local time, or as UTC.
enum class Unzoned { Local, Utc };

// ISO 8601 as the server writes it: "2024-05-01T18:45:00.000Z", "2024-05-01T18:45:00+05:30", "2024-05-01 18:45",
// "2024-05-01" (midnight). Empty for anything else, and for dates or times that do not exist (30 February,
// 24:00).
std::optional<QDateTime> Parse(QStringView text, Unzoned unzoned);

// A date-time text shown in the device's local time with `pattern` ("yyyy-MM-dd HH:mm"): blank gives "", and a
// text that is no date-time is shown as it came.
QString LocalText(const QString& text, const QString& pattern, Unzoned unzoned);

// Milliseconds from `nowMs` (the device's UTC clock) until `endMs` (a server end time), both Unix milliseconds;
// 0 once it has passed. Saturating, so that no end time can overflow it.
qint64 MillisecondsLeft(qint64 endMs, qint64 nowMs);
// The same in whole seconds, rounded up: 1 ms left is still 1 s on a countdown.
qint64 SecondsLeft(qint64 endMs, qint64 nowMs);

}  // namespace Dates
