#pragma once

#include "base/Json.h"

#include <QString>

#include <optional>
#include <vector>

// The records in which the Dragon Tiger table receives and sends its data: the socket events' payloads and the
// REST calls' bodies and replies.
//
// A text member that the server left out, or sent as null, reads as a null QString; numbers and flags as 0 and
// false; nested records and lists as no value. A number sent as text is read, and a text sent as a number; a
// value that cannot be converted makes the whole record unreadable (ReadDragonTiger throws Json::ReadError).
//
// Each record names its members once, in Fields(), with their JSON names; reading and writing both walk it.

struct WalletPayload {
    QString id;
    QString userId;
    double balance = 0;
    double walletBalance = 0;
    double mainWallet = 0;
    double depositBalance = 0;
    double cashBalance = 0;
    double winningBalance = 0;
    double bonusBalance = 0;
    double cashbackBalance = 0;
    double lockedBalance = 0;
    QString createdAt;
    QString updatedAt;

    // Deposits, winnings, bonus and cashback; when those add up to exactly 0, the first of the older totals
    // that is not 0. NaN is returned as it is: the table clamps the balance at 0.
    double GetPlayableBalance() const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("_id", self.id);
        field("userId", self.userId);
        field("balance", self.balance);
        field("walletBalance", self.walletBalance);
        field("mainWallet", self.mainWallet);
        field("depositBalance", self.depositBalance);
        field("cashBalance", self.cashBalance);
        field("winningBalance", self.winningBalance);
        field("bonusBalance", self.bonusBalance);
        field("cashbackBalance", self.cashbackBalance);
        field("lockedBalance", self.lockedBalance);
        field("createdAt", self.createdAt);
        field("updatedAt", self.updatedAt);
    }
};

// WALLET_UPDATED carries the same record as the REST replies.
struct WalletUpdatedPayload : WalletPayload {};

struct RoundCreatedPayload {
    QString roundId;
    QString mongoId;
    QString id;
    QString roundNumber;
    QString status;
    int bettingTime = 0;          // seconds
    long long remainingTime = 0;  // milliseconds
    long long bettingEndsAt = 0;  // Unix milliseconds; taken from endTime when the server leaves it out
    QString startTime;
    QString endTime;

    // roundId, else _id, else id; only an absent or empty text counts as missing (blanks are kept).
    QString GetRoundId() const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("roundId", self.roundId);
        field("_id", self.mongoId);
        field("id", self.id);
        field("roundNumber", self.roundNumber);
        field("status", self.status);
        field("bettingTime", self.bettingTime);
        field("remainingTime", self.remainingTime);
        field("bettingEndsAt", self.bettingEndsAt);
        field("startTime", self.startTime);
        field("endTime", self.endTime);
    }
};

struct GameStatePayload {
    QString roundId;
    QString mongoId;
    QString roundNumber;
    QString status;
    int bettingTime = 0;
    int lockTime = 0;
    int resultTime = 0;
    QString startTime;
    QString endTime;
    int remainingTime = 0;  // seconds left in the current phase
    bool canBet = false;
    QString winner;
    QString serverTime;

    // roundId unless it is blank, else _id.
    QString GetRoundId() const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("roundId", self.roundId);
        field("_id", self.mongoId);
        field("roundNumber", self.roundNumber);
        field("status", self.status);
        field("bettingTime", self.bettingTime);
        field("lockTime", self.lockTime);
        field("resultTime", self.resultTime);
        field("startTime", self.startTime);
        field("endTime", self.endTime);
        field("remainingTime", self.remainingTime);
        field("canBet", self.canBet);
        field("winner", self.winner);
        field("serverTime", self.serverTime);
    }
};

struct RoundLockedPayload {
    QString roundId;  // from _id when the server leaves it blank
    QString mongoId;
    QString roundNumber;
    QString status;
    int lockTime = 0;  // seconds

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("roundId", self.roundId);
        field("_id", self.mongoId);
        field("roundNumber", self.roundNumber);
        field("status", self.status);
        field("lockTime", self.lockTime);
    }
};

struct RoundSettledPayload {
    QString roundId;  // from _id when the server leaves it blank
    QString mongoId;
    QString roundNumber;
    QString status;
    QString winner;
    QString result;
    QString selection;
    QString dragonCard;  // card name, "DJ", "H10"
    QString tigerCard;
    int dragonRank = 0;
    int tigerRank = 0;
    int resultTime = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("roundId", self.roundId);
        field("_id", self.mongoId);
        field("roundNumber", self.roundNumber);
        field("status", self.status);
        field("winner", self.winner);
        field("result", self.result);
        field("selection", self.selection);
        field("dragonCard", self.dragonCard);
        field("tigerCard", self.tigerCard);
        field("dragonRank", self.dragonRank);
        field("tigerRank", self.tigerRank);
        field("resultTime", self.resultTime);
    }
};

struct BetPlacedPayload {
    QString betId;
    QString roundId;
    QString roundNumber;
    QString userId;
    QString selection;
    int amount = 0;
    double odds = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("betId", self.betId);
        field("roundId", self.roundId);
        field("roundNumber", self.roundNumber);
        field("userId", self.userId);
        field("selection", self.selection);
        field("amount", self.amount);
        field("odds", self.odds);
    }
};

struct DragonTigerVipPlayer {
    QString userId;
    QString displayId;
    QString name;
    QString profileImage;
    QString vipLevel;
    double balance = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("userId", self.userId);
        field("displayId", self.displayId);
        field("name", self.name);
        field("profileImage", self.profileImage);
        field("vipLevel", self.vipLevel);
        field("balance", self.balance);
    }
};

struct DragonTigerVipPlayersPayload {
    std::optional<std::vector<DragonTigerVipPlayer>> left;
    std::optional<std::vector<DragonTigerVipPlayer>> right;
    std::optional<std::vector<DragonTigerVipPlayer>> otherPlayers;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("left", self.left);
        field("right", self.right);
        field("otherPlayers", self.otherPlayers);
    }
};

struct DragonTigerBetPlacedPayload {
    QString userId;
    double betAmount = 0;
    QString roundId;
    QString status;
    QString betOn;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("userId", self.userId);
        field("betAmount", self.betAmount);
        field("roundId", self.roundId);
        field("status", self.status);
        field("betOn", self.betOn);
    }
};

struct DragonTigerBetResultPayload {
    QString userId;
    double betAmount = 0;
    QString roundId;
    QString status;
    QString betOn;
    QString winner;
    double winAmount = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("userId", self.userId);
        field("betAmount", self.betAmount);
        field("roundId", self.roundId);
        field("status", self.status);
        field("betOn", self.betOn);
        field("winner", self.winner);
        field("winAmount", self.winAmount);
    }
};

// Body of POST "bet/place": {"selection":"DRAGON","amount":100}.
struct PlaceBetRequest {
    QString selection;
    int amount = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("selection", self.selection);
        field("amount", self.amount);
    }
};

struct PlaceBetResponse {
    bool success = false;
    QString message;
    std::optional<WalletPayload> wallet;
    std::optional<WalletPayload> data;
    std::optional<BetPlacedPayload> bet;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("success", self.success);
        field("message", self.message);
        field("wallet", self.wallet);
        field("data", self.data);
        field("bet", self.bet);
    }
};

// Body of POST "auth/user-wallet": {}.
struct DragonTigerEmptyRequest {
    template <class Self, class Visit>
    static void Fields(Self&, Visit&&) {}
};

struct WalletResponse {
    bool success = false;
    QString message;
    std::optional<WalletPayload> wallet;
    std::optional<WalletPayload> data;

    // wallet, else data.
    const std::optional<WalletPayload>& GetWallet() const { return wallet ? wallet : data; }

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& field) {
        field("success", self.success);
        field("message", self.message);
        field("wallet", self.wallet);
        field("data", self.data);
    }
};

namespace DragonTigerWire {

void Read(const Json::Value& value, QString& member);
void Read(const Json::Value& value, int& member);
void Read(const Json::Value& value, long long& member);
void Read(const Json::Value& value, double& member);
void Read(const Json::Value& value, bool& member);

Json::Ordered Write(const QString& member);
inline Json::Ordered Write(int member) { return member; }
inline Json::Ordered Write(long long member) { return member; }
Json::Ordered Write(double member);
inline Json::Ordered Write(bool member) { return member; }

[[noreturn]] void NotAnObject(const Json::Value& value);

// The fixes that every reader relies on, run right after a record is filled.
void AfterRead(RoundCreatedPayload& record);
void AfterRead(RoundLockedPayload& record);
void AfterRead(RoundSettledPayload& record);
template <class Record>
void AfterRead(Record&) {}

// A record that names its members.
template <class Record>
concept WireRecord = requires(const Record& record) {
    Record::Fields(record, [](const char*, const auto&) {});
};

// Declared before any is defined, so that each finds the others.
template <class Record>
void Read(const Json::Value& value, Record& record);
template <class Record>
void Read(const Json::Value& value, std::optional<Record>& member);
template <class Record>
void Read(const Json::Value& value, std::vector<Record>& list);
template <class Member>
Json::Ordered Write(const std::optional<Member>& member);
template <class Record>
Json::Ordered Write(const std::vector<Record>& list);
template <WireRecord Record>
Json::Ordered Write(const Record& record);

template <class Record>
void Read(const Json::Value& value, std::optional<Record>& member) {
    if (value.is_null())
        return member.reset();
    member.emplace();
    Read(value, *member);
}

template <class Record>
void Read(const Json::Value& value, std::vector<Record>& list) {
    if (!value.is_array())
        throw Json::ReadError("a list was expected: " +
                              value.dump(-1, ' ', false, Json::Value::error_handler_t::replace));
    list.clear();
    list.reserve(value.size());
    for (const auto& element : value)
        Read(element, list.emplace_back());
}

template <class Record>
void Read(const Json::Value& value, Record& record) {
    if (!value.is_object())
        NotAnObject(value);
    Record::Fields(record, [&value](const char* name, auto& member) {
        const auto found = value.find(name);
        if (found == value.end() || found->is_null())
            return;
        try {
            Read(*found, member);
        } catch (const Json::ReadError& failure) {
            throw Json::ReadError(std::string("\"") + name + "\": " + failure.what());
        }
    });
    AfterRead(record);
}

template <class Member>
Json::Ordered Write(const std::optional<Member>& member) {
    return member ? Write(*member) : Json::Ordered();
}

template <class Record>
Json::Ordered Write(const std::vector<Record>& list) {
    Json::Ordered array = Json::Ordered::array();
    for (const auto& element : list)
        array.push_back(Write(element));
    return array;
}

template <WireRecord Record>
Json::Ordered Write(const Record& record) {
    Json::Ordered object = Json::Ordered::object();
    Record::Fields(record, [&object](const char* name, const auto& member) { object[name] = Write(member); });
    return object;
}

}  // namespace DragonTigerWire

// A record read from a JSON value (a socket event's first argument, a REST reply); throws Json::ReadError.
template <class Record>
Record ReadDragonTiger(const Json::Value& value) {
    Record record;
    DragonTigerWire::Read(value, record);
    return record;
}

// A record as compact JSON, members in their order: request bodies, and records written back to the log.
template <class Record>
QString WriteDragonTiger(const Record& record) {
    return QString::fromStdString(
        DragonTigerWire::Write(record).dump(-1, ' ', false, Json::Ordered::error_handler_t::replace));
}
