#include "soarix/SoarixResultStrip.h"

#include "engine/Engine.h"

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

Routine SoarixResultStrip::ScrollToEndNextFrame() {
    co_await NextFrame();
    Engine::Current()->UpdateLayouts();
    if (multiplierScrollRect)
        multiplierScrollRect->SetHorizontalNormalizedPosition(1);
}
