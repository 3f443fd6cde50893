// One server answer read by every record reader that turns a server list or event into a model: the Dragon
// Tiger events, replies and bet history, the crash game's events and round history, the cashier's records and
// the mail. A reader may refuse a record with Json::ReadError; anything else is a fault.
#include "FuzzInput.h"

#include "base/Json.h"
#include "cashier/RecordPanelManager.h"
#include "dragon_tiger/DragonTigerModels.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "lobby/MailPanelController.h"
#include "soarix/SoarixRules.h"

#include <cmath>

namespace {

template <class Record>
void TryRead(const Json::Value& value) {
    // The parse after the write proves valid JSON and nothing more; the two records are not
    // compared.
    try {
        const Record record = ReadDragonTiger<Record>(value);
        // A record that was read writes back as JSON that reads again.
        if (!Json::Parse(WriteDragonTiger(record)).Ok())
            __builtin_trap();
    } catch (const Json::ReadError&) {
    }
}

// Runs a group of reads under one catch. The first refusal skips the rest of the group, so reads
// that should run regardless of each other need their own call.
template <class Read>
void Refusable(Read&& read) {
    try {
        read();
    } catch (const Json::ReadError&) {
    }
}

void DragonTiger(const Json::Value& value) {
    TryRead<WalletPayload>(value);
    TryRead<RoundCreatedPayload>(value);
    TryRead<GameStatePayload>(value);
    TryRead<RoundLockedPayload>(value);
    TryRead<RoundSettledPayload>(value);
    TryRead<BetPlacedPayload>(value);
    TryRead<DragonTigerVipPlayersPayload>(value);
    TryRead<DragonTigerBetPlacedPayload>(value);
    TryRead<DragonTigerBetResultPayload>(value);
    TryRead<PlaceBetResponse>(value);
    TryRead<WalletResponse>(value);
    Refusable([&] {
        // TryRead keeps its record to itself, so the wallet is read again here to reach the
        // balance that is computed from it.
        const WalletResponse wallet = ReadDragonTiger<WalletResponse>(value);
        if (wallet.GetWallet())
            wallet.GetWallet()->GetPlayableBalance();
    });
    // The catch sits inside the loop: a refused record must not keep the later ones from being
    // read.
    if (const Json::Value* list = FindBetHistoryArray(value))
        for (const Json::Value& record : *list)
            Refusable([&] {
                GetBetHistoryResult(record);
                BetHistoryRoundKeys(record);
                BetHistoryRoundKey(record);
            });
}

void CrashGame(const Json::Value& value) {
    if (const auto payload = Soarix::ExtractJsonObject(value)) {
        const double multiplier =
            Soarix::FirstSocketNumber(*payload, {"multiplier", "currentMultiplier", "crashPoint"});
        // Holds for a payload with none of these keys too: whatever stands in for a missing number
        // has to be finite.
        if (!std::isfinite(multiplier))
            __builtin_trap();
        Soarix::SocketText(*payload, "roundId");
        Refusable([&] {
            Soarix::PlacedBetId(*payload);
            Soarix::WalletTotal(*payload);
        });
    }
    // The list found may be some other kind of value, so its kind is checked before the loop.
    if (const Json::Value* list = Soarix::FindHistoryList(value); list && list->is_array()) {
        std::vector<double> history;
        for (const Json::Value& record : *list)
            Refusable([&] {
                if (const auto crash = Soarix::HistoryCrashPoint(record))
                    history.push_back(*crash);
            });
        // Runs with an empty history as well, when the records were refused or gave no crash
        // point.
        Soarix::BuildRoad(history, 6);
    }
}

void Cashier(const Json::Value& value) {
    const Json::Value* list = Json::FindList(value, {"data.records", "data.list", "data", "records"});
    if (!list)
        return;
    for (const Json::Value& record : *list) {
        // The same record goes through the three tabs, whichever it belongs to, and a refusal by
        // one leaves the others to run.
        for (const auto tab : {RecordPanelManager::RecordTabType::Payment, RecordPanelManager::RecordTabType::Withdraw,
                               RecordPanelManager::RecordTabType::Other})
            Refusable([&] { RecordPanelManager::ReadRecord(record, tab); });
        Refusable([&] { MailPanelController::ReadMail(record); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view borrows the fuzzer's bytes, which outlive the parse within this call.
    const Json::Parsed parsed = Json::Parse(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (!parsed.Ok())
        return 0;
    // The three groups take the parsed value by const reference, so one input exercises them on
    // the same data and their order does not matter.
    DragonTiger(parsed.value);
    CrashGame(parsed.value);
    Cashier(parsed.value);
    return 0;
}
