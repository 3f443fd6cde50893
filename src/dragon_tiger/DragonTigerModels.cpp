/*
 * Converts single JSON values to record members and back, and picks a value where the server may
 * send it under several names. The header's templates walk a record and call Read for each member
 * that is present and not null, so the others keep their defaults. AfterRead then fills gaps from
 * sibling members.
 */
#include "dragon_tiger/DragonTigerModels.h"

#include "base/Dates.h"
#include "base/Text.h"

#include <cmath>
#include <limits>

namespace {

std::string Describe(const Json::Value& value) {
    // Invalid UTF-8 is replaced, since a strict dump would throw its own error in place of the
    // ReadError being built.
    std::string text = value.dump(-1, ' ', false, Json::Value::error_handler_t::replace);
    // Counted in bytes: 61 or more become 57 plus three dots, 60 in all.
    if (text.size() > 60)
        text = text.substr(0, 57) + "...";
    return text;
}

template <class T>
T Converted(const std::optional<T>& converted, const Json::Value& value, const char* kind) {
    if (!converted)
        throw Json::ReadError(std::string("not ") + kind + ": " + Describe(value));
    return *converted;
}

}  // namespace

double WalletPayload::GetPlayableBalance() const {
    const double playable = depositBalance + winningBalance + bonusBalance + cashbackBalance;
    // A negative or NaN sum also differs from 0 and is returned here.
    if (playable != 0)
        return playable;
    for (const double fallback : {walletBalance, mainWallet, cashBalance}) {
        if (fallback != 0)
            return fallback;
    }
    return balance;
}

QString RoundCreatedPayload::GetRoundId() const {
    if (!roundId.isEmpty())
        return roundId;
    if (!mongoId.isEmpty())
        return mongoId;
    return id;
}

QString GameStatePayload::GetRoundId() const { return IsBlank(roundId) ? mongoId : roundId; }

namespace DragonTigerWire {

void Read(const Json::Value& value, QString& member) {
    if (value.is_object() || value.is_array())
        throw Json::ReadError("not a text: " + Describe(value));
    member = Json::ToText(value);
}

void Read(const Json::Value& value, int& member) {
    // Read as 64 bits first, so that 3000000000 is refused below instead of being narrowed to a
    // wrong int.
    const long long number = Converted(Json::ToInteger(value), value, "a whole number");
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw Json::ReadError("beyond 32 bits: " + Describe(value));
    member = static_cast<int>(number);
}

void Read(const Json::Value& value, long long& member) {
    member = Converted(Json::ToInteger(value), value, "a whole number");
}

void Read(const Json::Value& value, double& member) { member = Converted(Json::ToNumber(value), value, "a number"); }

void Read(const Json::Value& value, bool& member) { member = Converted(Json::ToBool(value), value, "true or false"); }

Json::Ordered Write(const QString& member) {
    // A null text is written as null, an empty one as "".
    return member.isNull() ? Json::Ordered() : Json::Ordered(member.toStdString());
}

// JSON has no NaN or infinity; the log shows them as null.
Json::Ordered Write(double member) { return std::isfinite(member) ? Json::Ordered(member) : Json::Ordered(); }

void NotAnObject(const Json::Value& value) { throw Json::ReadError("not an object: " + Describe(value)); }

void AfterRead(RoundCreatedPayload& record) {
    // A positive bettingEndsAt from the server wins over endTime.
    if (record.bettingEndsAt > 0 || IsBlank(record.endTime))
        return;
    // An endTime without a zone counts as local time; one that can't be parsed leaves
    // bettingEndsAt unchanged and the record still reads.
    if (const auto end = Dates::Parse(record.endTime, Dates::Unzoned::Local))
        record.bettingEndsAt = end->toMSecsSinceEpoch();
}

void AfterRead(RoundLockedPayload& record) {
    if (IsBlank(record.roundId))
        record.roundId = record.mongoId;
}

void AfterRead(RoundSettledPayload& record) {
    if (IsBlank(record.roundId))
        record.roundId = record.mongoId;
}

}  // namespace DragonTigerWire
