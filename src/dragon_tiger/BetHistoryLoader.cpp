/*
 * Asks the server for the table's bet history and rebuilds the result strip and its set of known
 * round keys from the answer. betHistoryApiLoading is true from the request until either callback
 * clears it; a call in between only sets betHistoryRefreshPending, which RunPending turns into a
 * further load. The round refresh puts a check of the round key in front of this, so repeated
 * notices of one round do not load again.
 */
#include "dragon_tiger/BetHistoryLoader.h"

#include "base/Log.h"
#include "dragon_tiger/DragonTigerAPIService.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "dragon_tiger/HistoryResultItem.h"

#include <algorithm>
#include <exception>

void BetHistoryLoader::LoadBetHistoryFromAPI() {
    if (betHistoryApiLoading) {
        // A flag and not a count: three calls during one load lead to a single further load.
        betHistoryRefreshPending = true;
        return;
    }
    DragonTigerAPIService* service = DragonTigerAPIService::Instance();
    if (!service) {
        Log::Warning(QStringLiteral("DragonTigerAPIService scene me nahi mila. Bet history load nahi hui."));
        return;
    }
    betHistoryApiLoading = true;
    service->GetBetHistory(
        table,
        [this](const Json::Value& answer) {
            // Cleared before RunPending, or the pending load would find the flag still set and
            // merely mark itself pending again.
            betHistoryApiLoading = false;
            ApplyAnswer(answer);
            RunPending();
        },
        [this](const QString& error) {
            betHistoryApiLoading = false;
            Log::Error(QStringLiteral("Bet History API error: %1").arg(error));
            RunPending();
        });
}

void BetHistoryLoader::RunPending() {
    if (!betHistoryRefreshPending)
        return;
    // Cleared before the load starts, so that a call made during the new load can set it again.
    betHistoryRefreshPending = false;
    LoadBetHistoryFromAPI();
}

void BetHistoryLoader::RefreshBetHistoryForRound(const QString& roundKey) {
    const QString key = RoundKey(roundKey);
    // Keys that differ only in case are the same round; an empty key never matches and therefore
    // always loads.
    if (!key.isEmpty() && key.compare(lastBetHistoryRefreshRoundKey, Qt::CaseInsensitive) == 0)
        return;
    lastBetHistoryRefreshRoundKey = key;
    Log::Info(QStringLiteral("ROUND START -> Refresh Bet History API | Round: %1").arg(key));
    LoadBetHistoryFromAPI();
}

void BetHistoryLoader::ApplyAnswer(const Json::Value& answer) {
    if (answer.is_object()) {
        const auto success = answer.find("success");
        if (success != answer.end()) {
            // Only a readable false rejects the answer; one with no "success" field, or with a
            // value that cannot be read as a bool, goes on to the list.
            const auto verdict = Json::ToBool(*success);
            if (verdict && !*verdict) {
                Log::Error(QStringLiteral("Bet History API Error: %1")
                               .arg(Json::Text(answer, "message", QStringLiteral("History load nahi ho payi."))));
                return;
            }
        }
    }
    const Json::Value* list = FindBetHistoryArray(answer);
    if (!list) {
        Log::Warning(QStringLiteral("Bet History API response me history list nahi mili."));
        return;
    }
    ResultStrip& strip = table->strip;
    // The results the strip would show, oldest first: only the newest fit.
    std::vector<std::pair<std::size_t, QString>> shown;
    // The list comes newest first, so it is walked from its end. Testing before the decrement
    // suits the unsigned index: size 3 visits 2, 1, 0, and size 0 visits nothing.
    for (std::size_t i = list->size(); i-- > 0;) {
        if (const auto side = GetBetHistoryResult((*list)[i]))
            shown.emplace_back(i, ResultCode(*side));
    }
    // A negative maximum counts as 0. With 25 results and room for 20, the first 5, which are the
    // oldest, are dropped.
    const std::size_t room = std::size_t(std::max(0, strip.maximumHistoryCount));
    if (shown.size() > room)
        shown.erase(shown.begin(), shown.end() - std::ptrdiff_t(room));
    QStringList codes;
    for (const auto& [index, code] : shown)
        codes << code;
    // An answer that shows what the strip already shows (as after every settled round) keeps its chips.
    const bool same = codes == strip.history && strip.historyItemInstances.size() == shown.size() &&
                      std::all_of(strip.historyItemInstances.begin(), strip.historyItemInstances.end(),
                                  [](const auto& chip) { return !chip.isNull(); });
    // Equal codes are not enough: the chip count must match and no chip may have been destroyed,
    // or the strip is rebuilt.
    if (same) {
        strip.historyRoundKeys.Clear();
    } else {
        strip.Clear();
    }
    // Keys come from every record with a result, not just from those shown, so rounds too old for
    // the strip are registered as well. This also runs when the chips are kept, because their keys
    // were cleared above.
    for (std::size_t i = list->size(); i-- > 0;) {
        const Json::Value& record = (*list)[i];
        if (!GetBetHistoryResult(record))
            continue;
        for (const QString& key : BetHistoryRoundKeys(record))
            strip.AddHistoryRoundKey(key);
    }
    strip.ForgetRoundInPlay();
    if (same)
        return;
    for (const auto& [i, result] : shown) {
        const Json::Value& record = (*list)[i];
        // One chip that fails is logged and skipped, so the remaining results still reach the
        // strip.
        try {
            if (!strip.AddHistory(result, true)) {
                Log::Error(QStringLiteral("History item create nahi hua | API Index: %1").arg(i));
                continue;
            }
        } catch (const std::exception& failure) {
            Log::Error(QStringLiteral("SMALL HISTORY ITEM ERROR | Round: %1 | Result: %2\n%3")
                           .arg(BetHistoryRoundKey(record), result, QString::fromUtf8(failure.what())));
        }
    }
    // Only the last chip, the newest result, carries the new tag; the others have it taken off.
    for (std::size_t i = 0; i < strip.historyItemInstances.size(); ++i) {
        if (HistoryResultItem* chip = strip.historyItemInstances[i])
            chip->SetNewTag(i + 1 == strip.historyItemInstances.size());
    }
    strip.RefreshHistoryLayout();
}
