/*
 * Feeds finished rounds to the strip of recent crashes and to the road grid. They come either as a
 * list from the server, which replaces both, or one by one through AddRoundResult.
 * `recordedRoundIds` joins the two ways: a round found in the server's list is not added again
 * when its crash is reported. The table must be bound before anything is loaded, scrolled or
 * opened.
 */
#include "soarix/SoarixResultStrip.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "soarix/SoarixAPIService.h"
#include "soarix/SoarixGameManager.h"
#include "soarix/SoarixRules.h"

#include <QPointer>

void SoarixResultStrip::AddHistoryResult(double multiplier) {
    if (!multiplierItemTemplate || !multiplierContent)
        return;
    Engine& engine = *Engine::Current();
    SceneObject* entry = engine.Instantiate(multiplierItemTemplate, multiplierContent);
    if (!entry)
        return;
    entry->SetActive(true);
    if (auto* item = entry->GetComponent<SoarixMultiplierItem>())
        item->Setup(multiplier);
    historyItems.emplace_back(entry);
    // With a limit of 20 the 21st entry pushes out the first. A negative limit counts as 0, so
    // even the new entry goes. Entries destroyed elsewhere are null here and are just dropped from
    // the list.
    while (int(historyItems.size()) > std::max(maximumHistoryItems, 0)) {
        if (SceneObject* oldest = historyItems.front())
            engine.Destroy(oldest);
        historyItems.erase(historyItems.begin());
    }
}

void SoarixResultStrip::Clear() {
    for (const auto& entry : historyItems) {
        if (entry)
            Engine::Current()->Destroy(entry);
    }
    historyItems.clear();
}

// The new entry has no place in the layout until the next frame, so scrolling at once would stop
// short of it.
Routine SoarixResultStrip::ScrollToEndNextFrame() {
    co_await NextFrame();
    Engine::Current()->UpdateLayouts();
    if (multiplierScrollRect)
        multiplierScrollRect->SetHorizontalNormalizedPosition(1);
}

void SoarixResultStrip::LoadBetHistoryFromAPI() {
    // One request at a time: a second call during a load is dropped, not queued.
    if (betHistoryApiLoading)
        return;
    SoarixAPIService* service = table->Service();
    if (!service)
        return Log::Error(QStringLiteral("SOARIX BET HISTORY: SoarixAPIService not found."));
    betHistoryApiLoading = true;
    service->GetBetHistory(this, [this](bool success, const Json::Value* body) {
        // Cleared before the checks, so that a failed answer does not block later loads.
        betHistoryApiLoading = false;
        if (!success || !body)
            return Log::Error(QStringLiteral("SOARIX BET HISTORY FAILED\n") +
                              (body ? Soarix::Dump(*body) : QStringLiteral("NULL RESPONSE")));
        const Json::Value* list = Soarix::FindHistoryList(*body);
        if (!list)
            return Log::Warning(QStringLiteral("SOARIX BET HISTORY: History array response me nahi mili."));
        ApplyBetHistory(*list);
    });
}

void SoarixResultStrip::ApplyBetHistory(const Json::Value& list) {
    Clear();
    std::vector<double> results;
    // Read from back to front, so the first record of the list is added last and stands at the
    // right end of the strip.
    for (auto record = list.rbegin(); record != list.rend(); ++record) {
        const std::optional<double> crashPoint = Soarix::HistoryCrashPoint(*record);
        // The id of a skipped record is not noted, so a later crash report can still add that
        // round.
        if (!crashPoint)
            continue;
        results.push_back(*crashPoint);
        if (const QString roundId = Soarix::SocketText(*record, "roundId"); !roundId.isEmpty())
            recordedRoundIds.insert(roundId);
    }
    // Only the newest entries stay in the strip, so only those are made.
    const std::size_t shown = std::min(results.size(), std::size_t(std::max(maximumHistoryItems, 0)));
    // With 50 results and a limit of 20 this starts at index 30. Scrolling is left out here and
    // done once after the loop.
    for (std::size_t i = results.size() - shown; i < results.size(); ++i)
        AppendHistory(results[i], false);
    // The grid has no such limit and takes all the results.
    if (historyPanelController)
        historyPanelController->SetHistory(results);
    ScrollHistoryToEnd();
}

void SoarixResultStrip::AppendHistory(double multiplier, bool scroll) {
    AddHistoryResult(multiplier);
    if (scroll)
        ScrollHistoryToEnd();
}

void SoarixResultStrip::ScrollHistoryToEnd() {
    if (multiplierScrollRect)
        Start(scrollRoutine, ScrollToEndNextFrame());
}

void SoarixResultStrip::OpenHistoryPanel() {
    // Closing comes first, so that it cannot close the popup opened next.
    table->chrome.CloseAllPopups();
    SetObjectActive(historyPopupPanel, true);
    // In front of every popup shown before it, the win popup of a cash-out a moment ago included.
    if (historyPopupPanel)
        historyPopupPanel->SetAsLastSibling();
    if (historyPanelController)
        historyPanelController->OpenHistory();
}

void SoarixResultStrip::ForgetRoundsExcept(const QString& roundId) {
    // Looked up before the set is cleared, so a round that was not recorded does not become so.
    const bool kept = recordedRoundIds.contains(roundId);
    recordedRoundIds.clear();
    if (kept)
        recordedRoundIds.insert(roundId);
}

void SoarixResultStrip::AddRoundResult(const QString& roundId, double multiplier) {
    // A result without an id cannot be checked for repeats and is added each time.
    if (!roundId.isEmpty() && recordedRoundIds.contains(roundId))
        return Log::Info(QStringLiteral("SOARIX: round %1 is already in the history.").arg(roundId));
    if (!roundId.isEmpty())
        recordedRoundIds.insert(roundId);
    AppendHistory(multiplier, true);
    if (historyPanelController)
        historyPanelController->AddHistory(multiplier);
}
