#pragma once

#include "base/Json.h"
#include "dragon_tiger/DragonTigerModels.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the Dragon Tiger table that need no scene: sides and result codes, round keys, the countdown
// arithmetic, the rate, payouts, card names and the readings of the bet history.

enum class BetSide { Dragon = 0, Tie = 1, Tiger = 2 };

// The one of three things, given in side order, that belongs to `side`.
template <class T>
T BySide(BetSide side, T dragon, T tie, T tiger) {
    switch (side) {
        case BetSide::Dragon:
            return dragon;
        case BetSide::Tiger:
            return tiger;
        case BetSide::Tie:
            break;
    }
    return tie;
}

// "DRAGON", "TIE" or "TIGER", as a bet is sent.
QString BetSelection(BetSide side);
// "Dragon", "Tie" or "Tiger", for the log.
QString BetSideName(BetSide side);
// "D", "T" or "Tie", as the result strip shows a round.
QString ResultCode(BetSide side);
// Any reader of a winner or result: after trimming and upper-casing, "D" or "DRAGON", "T" or "TIGER", "TIE" or
// "DRAW"; anything else is no result.
std::optional<BetSide> ReadResult(QStringView text);

// Round keys: round ids and round numbers, trimmed, compared ignoring case.
QString RoundKey(const QString& text);
bool SameRoundKey(const QString& a, const QString& b);  // both not blank and equal
class RoundKeySet {
public:
    bool Contains(const QString& key) const;  // never for a blank key
    void Add(const QString& key);             // a blank key is skipped
    void Remove(const QString& key) { keys.remove(RoundKey(key).toCaseFolded()); }
    void Clear() { keys.clear(); }
    qsizetype Size() const { return keys.size(); }

private:
    QSet<QString> keys;
};

// Whether an event belongs to the round the table follows: when either side knows neither an id nor a number,
// or the ids or the numbers match as round keys.
bool IsCurrentRound(const QString& currentId, const QString& currentNumber, const QString& eventId,
                    const QString& eventNumber);

// Betting seconds of a new round: the time left by remainingTime, else by bettingEndsAt against the device's UTC
// clock, rounded up and capped by the round's own betting time (else `fallbackBettingTime`).
int GetRoundRemainingSeconds(const RoundCreatedPayload& round, int fallbackBettingTime, qint64 nowMs);
// Betting seconds once the intro has played: by bettingEndsAt when the round has one, else what was left at the
// event less the whole seconds of the intro.
int GetSecondsAfterRoundIntro(const RoundCreatedPayload& round, int fallbackBettingTime, int secondsAtEvent,
                              double introSeconds, qint64 nowMs);
// Seconds of the result countdown: what is left of `lockedAndResultTotal` since the lock, rounded up; the whole
// total when the lock was not seen (lockedAt < 0).
int GetResultSecondsLeft(float lockedAndResultTotal, double lockedAt, double now);

// The settled winner as sent: winner, else result, else selection.
QString GetSettledWinner(const RoundSettledPayload& round);
// A settlement that names its winner and both cards.
bool HasCompleteSettledResult(const RoundSettledPayload& round);

// The share of Dragon in the round's Dragon and Tiger bets, 0 to 100, halves to even; 50 without bets.
int DragonRate(double dragonTotal, double tigerTotal);

// Amounts of the player's own bets and payouts, in whole rupees. They saturate rather than wrap, so that no
// run of bets or ninefold payout can turn into a negative figure.
qint64 AddAmount(qint64 total, qint64 amount);
// What the winning side pays for `bet`: twice on Dragon or Tiger, nine times on Tie.
qint64 Payout(BetSide winner, qint64 bet);

// A card name is a suit letter C, D, H or S and a rank A, 2 to 10, J, Q or K; the rank, or none.
std::optional<int> CardRank(const QString& name, bool aceIsHighest);

// The session token as the socket sends it: trimmed of blanks and double quotes, without a leading "Bearer ".
QString CleanSocketToken(const QString& stored);

// What the player is told of a failed REST call: the "message" of a JSON object, else the text itself.
QString ApiErrorMessage(const QString& errorText);

// The bet history: the list (the whole answer, or under one of its usual paths), each record's result, and the
// round keys that a record names.
const Json::Value* FindBetHistoryArray(const Json::Value& answer);
std::optional<BetSide> GetBetHistoryResult(const Json::Value& record);
QStringList BetHistoryRoundKeys(const Json::Value& record);
QString BetHistoryRoundKey(const Json::Value& record);  // one key, for the log
