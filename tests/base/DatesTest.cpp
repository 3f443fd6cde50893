/*
 * Checks date parsing, local display and countdowns against fixed instants. The tables pair each
 * text with how to read it when it names no zone, so the expected local times hold only at the
 * offset stated below. Nothing reads the clock: the countdown rows pass the current time in.
 */
#include "Printers.h"

#include "base/Dates.h"

#include <gtest/gtest.h>

#include <limits>

// The test program runs at UTC+05:30.

TEST(Dates, ParsesTheServersFormatsToTheirInstant) {
    using Dates::Unzoned;
    // An empty optional marks a text that must be refused.
    const std::optional<qint64> no;
    const qint64 may1At1845Utc = 1714589100000;
    const qint64 ist = 19800000;  // 5 h 30 min
    // Where a text has its own zone, the second column is often the opposite reading, to show that
    // the text's zone wins. 13:45 at -0500 is 18:45 UTC, and a fraction of .1234567 is cut to 123
    // ms. Without a zone, 18:45 read as local is 5 h 30 min earlier than as UTC, and a bare date
    // means midnight.
    const struct {
        const char* text;
        Unzoned unzoned;
        std::optional<qint64> unixMs;
    } cases[] = {
        {"1970-01-01T00:00:01Z", Unzoned::Local, 1000},
        {"2024-05-01T18:45:00.000Z", Unzoned::Local, may1At1845Utc},
        {"2024-05-01T18:45:00.1234567Z", Unzoned::Local, may1At1845Utc + 123},
        {"2024-05-01t18:45:00z", Unzoned::Local, may1At1845Utc},
        {" 2024-05-02T00:15:00+05:30 ", Unzoned::Utc, may1At1845Utc},
        {"2024-05-01T13:45:00-0500", Unzoned::Local, may1At1845Utc},
        {"2024-05-01 18:45", Unzoned::Utc, may1At1845Utc},
        {"2024-05-01 18:45", Unzoned::Local, may1At1845Utc - ist},
        {"2024-05-01", Unzoned::Utc, may1At1845Utc - (18 * 60 + 45) * 60000},
        {"Wed, 01 May 2024 18:45:00 GMT", Unzoned::Local, no},
        {"2024-02-30T00:00:00Z", Unzoned::Local, no},
        {"2024-05-01T24:00:00Z", Unzoned::Local, no},
        {"2024-05-01T18:45:00+15:00", Unzoned::Local, no},
        {"2024-05-01T18:45:00Z trailing", Unzoned::Local, no},
        {"18:45", Unzoned::Local, no},
        {"soon", Unzoned::Local, no},
        {"", Unzoned::Local, no},
    };
    for (const auto& c : cases) {
        const auto moment = Dates::Parse(QString::fromLatin1(c.text), c.unzoned);
        // Both sides become optional milliseconds, so one comparison covers refused texts as well
        // as wrong instants.
        EXPECT_EQ(moment ? std::optional(moment->toMSecsSinceEpoch()) : std::nullopt, c.unixMs) << c.text;
    }
}

TEST(Dates, ShowsRecordAndMailTimesInLocalTime) {
    using Dates::Unzoned;
    // 18:45 UTC is 00:15 on the next day here, so the date must move too. A text that cannot be
    // parsed comes back as it is, and a blank one comes back empty.
    const struct {
        const char* text;
        const char* pattern;
        Unzoned unzoned;
        const char* shown;
    } cases[] = {
        {"2024-05-01T18:45:00.000Z", "yyyy-MM-dd HH:mm", Unzoned::Utc, "2024-05-02 00:15"},
        {"2024-05-01T18:45:30Z", "yyyy-MM-dd HH:mm:ss", Unzoned::Local, "2024-05-02 00:15:30"},
        {"2024-05-01 18:45:00", "yyyy-MM-dd HH:mm", Unzoned::Utc, "2024-05-02 00:15"},
        {"2024-05-01 18:45:00", "yyyy-MM-dd HH:mm:ss", Unzoned::Local, "2024-05-01 18:45:00"},
        {"2024-05-01T09:05:00Z", "yyyy-MM-dd HH:mm:ss", Unzoned::Local, "2024-05-01 14:35:00"},
        {"yesterday", "yyyy-MM-dd HH:mm", Unzoned::Utc, "yesterday"},
        {"   ", "yyyy-MM-dd HH:mm", Unzoned::Utc, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Dates::LocalText(QString::fromLatin1(c.text), QString::fromLatin1(c.pattern), c.unzoned),
                  QString::fromLatin1(c.shown))
            << c.text;
    }
}

TEST(Dates, TimeLeftUntilAServerEndTime) {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    // Seconds round up, so 1001 ms left shows 2, and an end already past gives 0. The rows with
    // limits would overflow in a plain subtraction: max less -5 and 0 less min must stop at max,
    // and min less 5 must give 0. As max ends in 807, rounding its seconds up adds 1.
    const struct {
        qint64 endMs, nowMs, milliseconds, seconds;
    } cases[] = {
        {5000, 1000, 4000, 4},
        {1001, 0, 1001, 2},
        {1000, 5000, 0, 0},
        {7000, 7000, 0, 0},
        {max, -5, max, max / 1000 + 1},
        {min, 5, 0, 0},
        {0, min, max, max / 1000 + 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Dates::MillisecondsLeft(c.endMs, c.nowMs), c.milliseconds) << c.endMs << " at " << c.nowMs;
        EXPECT_EQ(Dates::SecondsLeft(c.endMs, c.nowMs), c.seconds) << c.endMs << " at " << c.nowMs;
    }
}
