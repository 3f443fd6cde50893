/*
 * Reads ISO date-time texts with one regular expression and measures the time left until an end in
 * Unix milliseconds. LocalText goes through Parse, and SecondsLeft through MillisecondsLeft, so a
 * change to the lower function reaches both callers. Nothing is kept between calls but the
 * compiled expression.
 */
#include "base/Dates.h"

#include <QLocale>
#include "base/Text.h"

#include <QRegularExpression>

#include <limits>

namespace Dates {

std::optional<QDateTime> Parse(QStringView text, Unzoned unzoned) {
    static const QRegularExpression iso(QStringLiteral(
        R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})(?:[Tt ]([0-9]{2}):([0-9]{2})(?::([0-9]{2})(?:[.,]([0-9]+))?)?)?)"
        R"(\s*(?:([Zz])|([+-])([0-9]{2})(?::?([0-9]{2}))?)?$)"));
    const QStringView trimmed = text.trimmed();
    const auto match = iso.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    // A group that took no part in the match gives an empty view, which toInt turns into 0: so a
    // date alone becomes midnight, and "+05" an offset with 0 minutes.
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // Milliseconds are the first three digits of the fraction; finer ones are cut.
    const int milliseconds = match.capturedView(7).left(3).toString().leftJustified(3, u'0').toInt();
    const QTime time(number(4), number(5), number(6), milliseconds);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    if (match.hasCaptured(8))
        return QDateTime(date, time, Qt::UTC);
    if (match.hasCaptured(9)) {
        const int hours = number(10);
        const int minutes = number(11);
        if (hours > 14 || minutes > 59)
            return std::nullopt;
        // In seconds: "+05:30" gives 5 * 3600 + 30 * 60 = 19800.
        const int offset = (hours * 3600 + minutes * 60) * (match.capturedView(9) == u"-" ? -1 : 1);
        return QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    return QDateTime(date, time, unzoned == Unzoned::Utc ? Qt::UTC : Qt::LocalTime);
}

QString LocalText(const QString& text, const QString& pattern, Unzoned unzoned) {
    if (IsBlank(text))
        return QString();
    const auto moment = Parse(text, unzoned);
    return moment ? QLocale::c().toString(moment->toLocalTime(), pattern) : text;
}

qint64 MillisecondsLeft(qint64 endMs, qint64 nowMs) {
    qint64 left = 0;
    // The difference overflows only when the two have opposite signs, so their order alone tells
    // whether the end is far ahead or long past.
    if (__builtin_sub_overflow(endMs, nowMs, &left))
        return endMs > nowMs ? std::numeric_limits<qint64>::max() : 0;
    return std::max<qint64>(left, 0);
}

qint64 SecondsLeft(qint64 endMs, qint64 nowMs) {
    const qint64 left = MillisecondsLeft(endMs, nowMs);
    // Rounding up after the division cannot overflow, as adding 999 first could. 1001 ms gives 1 +
    // 1 = 2.
    return left / 1000 + (left % 1000 != 0 ? 1 : 0);
}

}  // namespace Dates
