/*
 * Answers questions about a round, a bet, a card or a history record from the values handed in,
 * the current time included. Text from the server is first reduced to a side, a round key or a
 * rank, and the other functions build on those forms. The countdown functions share one helper
 * that rounds up and caps, and the amount functions stop at the ends of the 64-bit range. The bet
 * history readers go through small lookups that turn an absent or wrongly shaped member into
 * nullptr or empty text, so one record may come in several shapes.
 */
#include "dragon_tiger/DragonTigerRules.h"

#include "base/Dates.h"
#include "base/Text.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

QString BetSelection(BetSide side) {
    return BySide<QString>(side, QStringLiteral("DRAGON"), QStringLiteral("TIE"), QStringLiteral("TIGER"));
}

QString BetSideName(BetSide side) {
    return BySide<QString>(side, QStringLiteral("Dragon"), QStringLiteral("Tie"), QStringLiteral("Tiger"));
}

QString ResultCode(BetSide side) {
    return BySide<QString>(side, QStringLiteral("D"), QStringLiteral("Tie"), QStringLiteral("T"));
}

// A lone "T" is Tiger, never a tie. The spellings that BetSelection, BetSideName and ResultCode
// write all read back to the side they came from: the code "Tie" becomes "TIE" here.
std::optional<BetSide> ReadResult(QStringView text) {
    const QString word = text.trimmed().toString().toUpper();
    if (word == u"D" || word == u"DRAGON")
        return BetSide::Dragon;
    if (word == u"T" || word == u"TIGER")
        return BetSide::Tiger;
    if (word == u"TIE" || word == u"DRAW")
        return BetSide::Tie;
    return std::nullopt;
}

QString RoundKey(const QString& text) { return text.trimmed(); }

// A blank key equals nothing, not even another blank, so two events that both lack an id do not
// match by id. Testing the left key is enough, as a blank right key cannot equal a left one that
// has text.
bool SameRoundKey(const QString& a, const QString& b) {
    const QString left = RoundKey(a);
    return !left.isEmpty() && left.compare(RoundKey(b), Qt::CaseInsensitive) == 0;
}

bool RoundKeySet::Contains(const QString& key) const {
    const QString trimmed = RoundKey(key);
    return !trimmed.isEmpty() && keys.contains(trimmed.toCaseFolded());
}

// Keys are stored trimmed and case-folded, the same form in which Contains and Remove look them
// up. A change to that form has to be made in all three, or stored keys are no longer found.
void RoundKeySet::Add(const QString& key) {
    const QString trimmed = RoundKey(key);
    if (!trimmed.isEmpty())
        keys.insert(trimmed.toCaseFolded());
}

bool IsCurrentRound(const QString& currentId, const QString& currentNumber, const QString& eventId,
                    const QString& eventNumber) {
    if ((IsBlank(currentId) && IsBlank(currentNumber)) || (IsBlank(eventId) && IsBlank(eventNumber)))
        return true;
    // One matching pair is enough: a table at id "a1" and number "12" accepts an event with no id
    // and number "12". A table that knows only an id rejects an event that names only a number.
    return SameRoundKey(currentId, eventId) || SameRoundKey(currentNumber, eventNumber);
}

namespace {

int CeilSecondsCapped(qint64 milliseconds, int cap) {
    // The division is single precision: 15001 ms is 16 s, as the server's own clients count it.
    const float seconds = std::ceil(static_cast<float>(std::max<qint64>(0, milliseconds)) / 1000.0f);
    // A negative cap becomes 0 first, since clamp needs a lower bound that is not above the upper
    // one. Under a cap of 15, 15001 ms rounds to 16 and comes back as 15.
    return static_cast<int>(std::clamp(seconds, 0.0f, static_cast<float>(std::max(0, cap))));
}

int BettingCap(const RoundCreatedPayload& round, int fallbackBettingTime) {
    return round.bettingTime > 0 ? round.bettingTime : fallbackBettingTime;
}

}  // namespace

int GetRoundRemainingSeconds(const RoundCreatedPayload& round, int fallbackBettingTime, qint64 nowMs) {
    const int cap = BettingCap(round, fallbackBettingTime);
    // This time is in milliseconds and wins over the deadline; a deadline below 1 counts as unset
    // and gives the full cap. With bettingTime 0 and a fallback of 15, a remainingTime of 7200
    // gives 8.
    if (round.remainingTime > 0)
        return CeilSecondsCapped(round.remainingTime, cap);
    if (round.bettingEndsAt < 1)
        return std::max(0, cap);
    return CeilSecondsCapped(Dates::MillisecondsLeft(round.bettingEndsAt, nowMs), cap);
}

int GetSecondsAfterRoundIntro(const RoundCreatedPayload& round, int fallbackBettingTime, int secondsAtEvent,
                              double introSeconds, qint64 nowMs) {
    const int cap = std::max(0, BettingCap(round, fallbackBettingTime));
    // The deadline is compared with the clock as it stands after the intro, so the intro is
    // already in the difference and is not taken off again.
    if (round.bettingEndsAt > 0)
        return CeilSecondsCapped(Dates::MillisecondsLeft(round.bettingEndsAt, nowMs), cap);
    // Only whole seconds come off: 15 at the event and an intro of 2.7 leave 13. An intro longer
    // than the time left gives 0.
    const double spent = std::floor(std::max(0.0, introSeconds));
    return static_cast<int>(std::clamp(static_cast<double>(secondsAtEvent) - spent, 0.0, static_cast<double>(cap)));
}

int GetResultSecondsLeft(float lockedAndResultTotal, double lockedAt, double now) {
    double left = std::max(0.0f, lockedAndResultTotal);
    // A total of 8 locked at 100 leaves 4.6 at 103.4, which is shown as 5.
    if (lockedAt >= 0)
        left = std::max(0.0, left - (now - lockedAt));
    return static_cast<int>(std::ceil(left));
}

// The first field with text is returned as it came, not checked for being a side. When all are
// blank so is the answer, which HasCompleteSettledResult tests for.
QString GetSettledWinner(const RoundSettledPayload& round) {
    if (!IsBlank(round.winner))
        return round.winner;
    if (!IsBlank(round.result))
        return round.result;
    return round.selection;
}

bool HasCompleteSettledResult(const RoundSettledPayload& round) {
    return !IsBlank(GetSettledWinner(round)) && !IsBlank(round.dragonCard) && !IsBlank(round.tigerCard);
}

int DragonRate(double dragonTotal, double tigerTotal) {
    const double all = dragonTotal + tigerTotal;
    // Written as a negation so that a NaN total also takes this way out.
    if (!(all > 0))
        return 50;
    const float share = static_cast<float>(100.0 * dragonTotal / all);
    // Infinite totals divide to NaN, which has no defined conversion to int.
    if (!std::isfinite(share))
        return 50;
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and then put back. A share of 12.5 gives 12, and 37.5 gives 38.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);  // halves go to the even neighbour
    const float rounded = std::nearbyint(share);
    std::fesetround(previous);
    return static_cast<int>(std::clamp(rounded, 0.0f, 100.0f));
}

qint64 AddAmount(qint64 total, qint64 amount) {
    qint64 sum = 0;
    // A sum overflows only when both numbers have the same sign, so the sign of amount tells at
    // which end of the range to stop.
    if (__builtin_add_overflow(total, amount, &sum))
        return amount > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

qint64 Payout(BetSide winner, qint64 bet) {
    const qint64 factor = winner == BetSide::Tie ? 9 : 2;
    qint64 payout = 0;
    // A negative bet pays 0, so an overflow can only be upward. A bet of 50 pays 450 on Tie and
    // 100 on the other sides.
    if (__builtin_mul_overflow(std::max<qint64>(0, bet), factor, &payout))
        return std::numeric_limits<qint64>::max();
    return payout;
}

std::optional<int> CardRank(const QString& name, bool aceIsHighest) {
    if (IsBlank(name) || name.size() < 2)
        return std::nullopt;
    // The match is exact: "C10" is 10 and "DA" is 14 or 1, but a lower-case suit or "H1" has no
    // rank.
    if (!QStringView(u"CDHS").contains(name.front()))
        return std::nullopt;
    const QStringView rank = QStringView(name).mid(1);
    if (rank == u"A")
        return aceIsHighest ? 14 : 1;
    if (rank == u"K")
        return 13;
    if (rank == u"Q")
        return 12;
    if (rank == u"J")
        return 11;
    bool number = false;
    const int value = rank.toInt(&number);
    if (!number || value < 2 || value > 10)
        return std::nullopt;
    return value;
}

QString CleanSocketToken(const QString& stored) {
    QString token = stored.trimmed();
    // The quotes go before the prefix is looked for, since a leading quote would hide it: a stored
    // "Bearer abc", quotes included, becomes abc.
    while (token.startsWith(u'"'))
        token.remove(0, 1);
    while (token.endsWith(u'"'))
        token.chop(1);
    static const QString bearer = QStringLiteral("Bearer ");
    if (token.startsWith(bearer, Qt::CaseInsensitive))
        token = token.mid(bearer.size()).trimmed();
    return token;
}

QString ApiErrorMessage(const QString& errorText) {
    if (IsBlank(errorText))
        return QStringLiteral("Something went wrong. Please try again.");
    const Json::Parsed parsed = Json::Parse(errorText);
    // Text that is not JSON, or an object without a usable message, falls through and is shown as
    // it came.
    if (parsed.Ok() && parsed.value.is_object()) {
        if (const Json::Value* message = Json::Find(parsed.value, "message")) {
            const QString text = Json::ToText(*message);
            if (!IsBlank(text))
                return text;
        }
    }
    return errorText;
}

const Json::Value* FindBetHistoryArray(const Json::Value& answer) {
    return Json::FindList(answer, {"data.bets", "data.betHistory", "data.history", "data.items", "data.results",
                                   "data.docs", "bets", "betHistory", "history", "items", "results", "docs", "data"});
}

namespace {

const Json::Value* Member(const Json::Value& value, const char* name) {
    if (!value.is_object())
        return nullptr;
    // A member that is present but JSON null comes back as a pointer to that null, not as nullptr,
    // so TokenText tests for both.
    const auto found = value.find(name);
    return found == value.end() ? nullptr : &*found;
}

const Json::Value* Inside(const Json::Value& record, const char* outer, const char* inner) {
    const Json::Value* container = Member(record, outer);
    return container && container->is_object() ? Member(*container, inner) : nullptr;
}

// A member's text, trimmed; empty for an object, an array, null or blank.
QString TokenText(const Json::Value* value) {
    if (!value || value->is_null() || value->is_object() || value->is_array())
        return {};
    return Json::ToText(*value).trimmed();
}

}  // namespace

std::optional<BetSide> GetBetHistoryResult(const Json::Value& record) {
    // The order decides: fields that name a winner come before the record's selection and bet
    // side. A record with winner "T" and selection "DRAGON" is Tiger.
    const Json::Value* candidates[] = {
        Inside(record, "roundId", "winner"),
        Member(record, "winner"),
        Member(record, "winningSide"),
        Member(record, "winnerSelection"),
        Inside(record, "result", "winner"),
        Inside(record, "round", "winner"),
        Member(record, "result"),
        Member(record, "selection"),
        Member(record, "betType"),
        Member(record, "betSide"),
        Member(record, "betOn"),
        Member(record, "side"),
        Inside(record, "bet", "selection"),
    };
    for (const Json::Value* candidate : candidates) {
        if (!candidate || candidate->is_object() || candidate->is_array())
            continue;
        // Text that names no side does not end the search; the next candidate gets its turn.
        if (const auto side = ReadResult(Json::ToText(*candidate)))
            return side;
    }
    return std::nullopt;
}

QStringList BetHistoryRoundKeys(const Json::Value& record) {
    QStringList keys;
    const Json::Value* round = Member(record, "roundId");
    if (round && round->is_object()) {
        for (const char* name : {"_id", "id", "roundNumber"})
            keys << TokenText(Member(*round, name));
    } else {
        keys << TokenText(round);
    }
    keys << TokenText(Member(record, "roundNumber"));
    // Absent members were added as empty text and leave here. Repeats stay: a roundId of _id "a1"
    // and roundNumber 7 beside a roundNumber of 7 gives a1, 7, 7.
    keys.removeAll(QString());
    return keys;
}

QString BetHistoryRoundKey(const Json::Value& record) {
    const Json::Value* round = Member(record, "roundId");
    const auto first = [](std::initializer_list<const Json::Value*> values) {
        for (const Json::Value* value : values) {
            if (const QString text = TokenText(value); !text.isEmpty())
                return text;
        }
        return QString();
    };
    if (round && round->is_object())
        return first({Member(*round, "_id"), Member(*round, "id"), Member(*round, "roundNumber")});
    // The record's own _id is the last resort here. BetHistoryRoundKeys leaves it out, so this key
    // need not be among those.
    return first({round, Member(record, "roundNumber"), Member(record, "_id")});
}
