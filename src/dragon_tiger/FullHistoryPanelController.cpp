/*
 * Fills a panel with the recent rounds, a Big Road map, the cards dealt and the Dragon and Tiger
 * shares. Opening it finds the scene objects, shows the panel and asks the API service for the bet
 * history; the answer goes to Populate, which destroys the previous items and builds each view
 * anew from templates. The views are handed the same list, oldest first, while the statistics
 * count the whole answer. A routine then measures the rows a frame later and scrolls them. Only
 * one request runs at a time, and a failed one leaves the earlier views standing.
 */
#include "dragon_tiger/FullHistoryPanelController.h"

#include "base/Log.h"
#include "dragon_tiger/DragonTigerAPIService.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "dragon_tiger/RoadMap.h"
#include "dragon_tiger/TableChrome.h"
#include "engine/Engine.h"
#include "ui/FadeGroup.h"
#include "ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace {

// "D", "T" or "Tie"; empty for a record that is not an object or has no readable winner.
QString GetWinner(const Json::Value& record) {
    // Only the winner field is read here, unlike GetBetHistoryResult, which tries many. A record
    // that names its winner elsewhere counts as having none in this panel.
    const Json::Value* winner = Json::Find(record, "winner");
    if (!winner)
        return {};
    const auto side = ReadResult(Json::ToText(*winner));
    return side ? ResultCode(*side) : QString();
}

// Empty when the record lacks the field, which PopulateCardHistory takes as no card on that side.
QString CardCode(const Json::Value& record, const char* key) {
    const Json::Value* card = Json::Find(record, key);
    return card ? NormalizeCardCode(Json::ToText(*card)) : QString();
}

// Fills only an empty field, so a reference assigned in the scene is kept. A missing parent, a
// missing child or one of another type leaves the field null, which lets the calls be chained
// without checks in between.
template <class T>
void Fill(QPointer<T>& field, SceneObject* under, const char* path) {
    if (!field && under)
        field = qobject_cast<T*>(under->Find(QString::fromLatin1(path)));
}

// A row of the panel lays out its children itself, `spacing` apart, and grows to hold them.
void ConfigureRow(SceneObject* content, float spacing, LayoutGroup::Align align) {
    if (!content)
        return;
    LayoutGroup* group = content->GetComponent<LayoutGroup>();
    if (!group) {
        group = content->AddComponent<LayoutGroup>();
        // Alignment is set only on a group that is added here; a group that the scene brought
        // keeps its own.
        group->align = align;
    }
    group->spacing = spacing;
    // Set on each call, not just the first, because RefreshLayout turns it off for a short row of
    // recent rounds. Without this, the row would keep its fixed width when it is filled again.
    group->fitContent = true;
    group->Rebuild();
}

template <class List>
void DestroyAll(List& created) {
    // An entry may have turned null since it was made, so each is tested before it is destroyed.
    // The list is emptied at the end, and a second call finds nothing to do.
    for (const auto& object : created) {
        if (object)
            Engine::Current()->Destroy(object);
    }
    created.clear();
}

}  // namespace

void FullHistoryPanelController::OnCreate() {
    ResolveSceneReferences();
    ConfigureRows();
}

void FullHistoryPanelController::ConfigureRows() {
    ConfigureRow(recentRoundsContent, itemSpacing, LayoutGroup::Align::Center);
    ConfigureRow(roadMapContent, roadMapColumnSpacing, LayoutGroup::Align::Start);
    ConfigureRow(cardHistoryContent, cardHistoryItemSpacing, LayoutGroup::Align::Center);
}

void FullHistoryPanelController::OnEnable() {
    ResolveSceneReferences();
    if (historyButton) {
        // Removing before adding keeps a single listener however often the panel controller is
        // enabled; a doubled one would run Open twice for a click.
        historyButton->RemoveListener(this, &FullHistoryPanelController::Open);
        historyButton->AddListener(this, &FullHistoryPanelController::Open);
    }
    if (closeButton) {
        closeButton->RemoveListener(this, &FullHistoryPanelController::Close);
        closeButton->AddListener(this, &FullHistoryPanelController::Close);
    }
}

void FullHistoryPanelController::OnDisable() {
    if (historyButton)
        historyButton->RemoveListener(this, &FullHistoryPanelController::Open);
    if (closeButton)
        closeButton->RemoveListener(this, &FullHistoryPanelController::Close);
}

// Runs on creation, on enabling and on each opening, so objects that were not there earlier are
// picked up later. The item templates and the percent bars are not searched for: they have to be
// set on the component.
void FullHistoryPanelController::ResolveSceneReferences() {
    if (!fullHistoryPanel)
        fullHistoryPanel = FindNamedInScenes(QStringLiteral("FullHistoryPanel"));
    if (!historyButton)
        historyButton = qobject_cast<Button*>(FindNamedInScenes(QStringLiteral("HistoryButton")));
    SceneObject* panel = fullHistoryPanel;
    if (!panel)
        return;
    // Parents come before their children: the statistics texts are looked up under
    // statisticsSection, and each Content under its scroll view, so moving a child's line above
    // its parent's would leave the child unset on the first run.
    Fill(closeButton, panel, "HistoryHeader/CloseButton");
    Fill(statisticsSection, panel, "StatisticsSection");
    Fill(dragonPercentText, statisticsSection, "DragonPercentText");
    Fill(lastRoundsText, statisticsSection, "LastRoundsText");
    Fill(tigerPercentText, statisticsSection, "TigerPercentText");
    Fill(recentRoundsScrollView, panel, "RecentRoundsSection/RecentRoundsScrollView");
    Fill(recentRoundsContent, recentRoundsScrollView, "Viewport/Content");
    Fill(roadMapScrollView, panel, "RoadMapSection/RoadMapScrollView");
    Fill(roadMapContent, roadMapScrollView, "Viewport/Content");
    Fill(cardHistoryScrollView, panel, "CardHistorySection/CardHistoryScrollView");
    Fill(cardHistoryContent, cardHistoryScrollView, "Viewport/Content");
}

void FullHistoryPanelController::Open() {
    ResolveSceneReferences();
    if (!fullHistoryPanel)
        return Log::Error(
            QStringLiteral("FullHistoryPanelController: FullHistoryPanel nahi mila. "
                           "Canvas/FullHistoryPanel assign karein."));
    ActivatePopupParents(fullHistoryPanel);
    fullHistoryPanel->SetActive(true);
    // Last among its siblings means drawn over them. Scale and rotation are reset too, whatever
    // state the panel was left in.
    fullHistoryPanel->SetAsLastSibling();
    fullHistoryPanel->SetScale(1);
    fullHistoryPanel->SetRotation({});
    // The walk goes from the panel up to the root, so a fade group that was left hidden on a
    // parent is shown as well.
    for (SceneObject* object = fullHistoryPanel; object; object = object->Parent()) {
        if (auto* fade = object->GetComponent<FadeGroup>())
            fade->SetShown(true);
    }
    if (statisticsSection)
        statisticsSection->SetActive(true);
    // The panel has just become active, so sizes are brought up to date before data is asked for;
    // GetRoadMapCellSize relies on the height of the road view.
    Engine::Current()->UpdateLayouts();
    const std::pair<const char*, bool> needed[] = {
        {"Panel", fullHistoryPanel},
        {"RecentScroll", recentRoundsScrollView},
        {"RecentContent", recentRoundsContent},
        {"RecentTemplate", historyResultItemTemplate},
        {"RoadScroll", roadMapScrollView},
        {"RoadContent", roadMapContent},
        {"RoadTemplate", roadMapColumnTemplate},
        {"CardScroll", cardHistoryScrollView},
        {"CardContent", cardHistoryContent},
        {"CardTemplate", cardHistoryItemTemplate},
    };
    // One missing reference is enough to load nothing. The panel then stays open and the log lists
    // which entries are set.
    if (std::all_of(std::begin(needed), std::end(needed), [](const auto& item) { return item.second; }))
        return LoadAllHistory();
    QStringList states;
    for (const auto& [name, set] : needed)
        states << QStringLiteral("%1: %2").arg(QLatin1StringView(name), set ? u"True" : u"False");
    Log::Warning(QStringLiteral("FullHistory assignments -> ") + states.join(QStringLiteral(" | ")));
    Log::Warning(QStringLiteral("FullHistory panel open hai, lekin data references missing hain."));
}

void FullHistoryPanelController::Close() {
    if (fullHistoryPanel)
        fullHistoryPanel->SetActive(false);
}

void FullHistoryPanelController::RefreshIfOpen() {
    // The references are not checked again as in Open; each Populate step tests for its own
    // content and template and skips its view without them.
    if (fullHistoryPanel && fullHistoryPanel->ActiveInHierarchy())
        LoadAllHistory();
}

void FullHistoryPanelController::LoadAllHistory() {
    // A call during a running request is dropped, not queued, since the answer under way will fill
    // the same views.
    if (requestRunning)
        return;
    DragonTigerAPIService* service = DragonTigerAPIService::Instance();
    if (!service)
        return Log::Error(QStringLiteral("FullHistory: DragonTigerAPIService scene me nahi mila."));
    // Set before the call, so that an answer delivered from inside it would still be the last to
    // change the flag. Both callbacks clear it first, ahead of any return, or no later load could
    // start.
    requestRunning = true;
    service->GetBetHistory(
        this,
        [this](const Json::Value& answer) {
            requestRunning = false;
            const Json::Value* records = Json::FindList(answer, {"data", "data.history", "history"});
            // Without a list Populate is not reached, so the items from the previous load remain
            // on screen.
            if (!records)
                return Log::Error(QStringLiteral("FullHistory: API response me data array nahi mila."));
            Populate(*records);
        },
        [this](const QString& error) {
            requestRunning = false;
            Log::Error(QStringLiteral("FullHistory API error: ") + error);
        });
}

void FullHistoryPanelController::ClearViews() {
    DestroyAll(createdItems);
    DestroyAll(createdRoadMapColumns);
    DestroyAll(createdCardHistoryItems);
}

void FullHistoryPanelController::Populate(const Json::Value& records) {
    ClearViews();
    ConfigureRows();
    // The views are already empty at this point; the statistics follow with 0 rounds and an even
    // 50% on each side.
    if (!records.is_array())
        return UpdateStatistics(0, 0, 0);
    int dragon = 0, tiger = 0;
    // The counts cover the whole answer, not just the rounds shown. Ties and unreadable winners
    // add to neither side; each comparison adds 0 or 1.
    for (const Json::Value& record : records) {
        const QString winner = GetWinner(record);
        dragon += winner == u"D";
        tiger += winner == u"T";
    }
    // Oldest first, of the newest rounds that the views show.
    const std::size_t shown = std::min<std::size_t>(records.size(), MaxShownRounds);
    std::vector<const Json::Value*> oldestFirst;
    oldestFirst.reserve(shown);
    // The answer comes newest first. With 5 records and 3 shown, i takes the values 2, 1 and 0, so
    // the newest three are listed from the oldest on. Testing before decrementing ends the
    // unsigned counter at 0 without wrapping. The list holds pointers into the answer and must not
    // outlive this call.
    for (std::size_t i = shown; i-- > 0;)
        oldestFirst.push_back(&records[i]);
    PopulateRecentRounds(oldestFirst);
    PopulateRoadMap(oldestFirst);
    PopulateCardHistory(oldestFirst);
    UpdateStatistics(int(records.size()), dragon, tiger);
    // Started after the views are filled, because it measures what they hold.
    layoutRoutine.Start(this, RefreshLayout());
    // The first figure can be the smaller one: it leaves out rounds beyond the limit and those
    // without a readable winner.
    Log::Info(QStringLiteral("FullHistory loaded: %1 / %2").arg(createdItems.size()).arg(records.size()));
}

void FullHistoryPanelController::PopulateRecentRounds(const std::vector<const Json::Value*>& records) {
    if (!recentRoundsContent || !historyResultItemTemplate)
        return;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Turns the position in the reversed list back into the one in the answer: of 20 shown
        // rounds, i = 0 is index 19 and i = 19 is index 0, the newest.
        const std::size_t apiIndex = records.size() - 1 - i;
        const QString winner = GetWinner(*records[i]);
        if (winner.isEmpty()) {
            Log::Warning(QStringLiteral("FullHistory: winner missing at API index %1").arg(apiIndex));
            continue;
        }
        SceneObject* object = Engine::Current()->Instantiate(historyResultItemTemplate, recentRoundsContent);
        auto* chip = object ? object->GetComponent<HistoryResultItem>() : nullptr;
        if (!chip)
            continue;
        object->SetActive(true);
        object->SetSizeDelta({itemWidth, itemHeight});
        chip->Setup(winner);
        // Tied to the index in the answer, not to the last chip made: when the newest round has no
        // readable winner, no chip carries the tag.
        chip->SetNewTag(apiIndex == 0);
        createdItems.emplace_back(chip);
    }
}

float FullHistoryPanelController::GetRoadMapCellSize() const {
    const qreal height = roadMapScrollView ? roadMapScrollView->height() : 0;
    // A view no higher than 10 is taken as not laid out yet, and the configured size is used.
    // Otherwise the rows share the height less the gaps: 6 rows spaced 2 apart in a height of 130
    // would get (130 - 10) / 6 = 20 each. A cell is never below 10 on this path.
    if (height > 10)
        return std::max(10.0f, float(height - (RoadRows - 1) * roadMapCellSpacing) / RoadRows);
    return roadMapCellSize;
}

void FullHistoryPanelController::PopulateRoadMap(const std::vector<const Json::Value*>& records) {
    if (!roadMapContent || !roadMapColumnTemplate)
        return;
    std::vector<QString> results;
    for (const Json::Value* record : records) {
        // A round without a readable winner is left out before placement, so it takes no cell.
        // Ties are passed on with the rest.
        if (QString winner = GetWinner(*record); !winner.isEmpty())
            results.push_back(std::move(winner));
    }
    const std::vector<RoadCell> cells = PlaceBigRoad(results);
    int columns = 0;
    // Column indexes start at 0, so the highest one plus 1 is the number of columns to build.
    for (const RoadCell& cell : cells)
        columns = std::max(columns, cell.column + 1);
    const float size = GetRoadMapCellSize();
    // Every column is built and blanked before any result is written, because the cells are then
    // addressed by column and row and not in the order of building.
    for (int c = 0; c < columns; ++c) {
        SceneObject* column = Engine::Current()->Instantiate(roadMapColumnTemplate, roadMapContent);
        if (!column)
            break;
        column->SetActive(true);
        column->SetSizeDelta({size, RoadRows * size + (RoadRows - 1) * roadMapCellSpacing});
        if (auto* cells = column->GetComponent<LayoutGroup>())
            cells->spacing = roadMapCellSpacing;
        for (int row = 0; row < RoadRows; ++row) {
            // Rows count from 0 and the cell names from 1: row 0 is Cell1. SetRoadMapCell uses the
            // same names, so the two have to agree with the template.
            SceneObject* cell = column->Find(QStringLiteral("Cell%1").arg(row + 1));
            if (!cell) {
                Log::Error(QStringLiteral("RoadMap column me Cell%1 nahi mila.").arg(row + 1));
                continue;
            }
            cell->SetSizeDelta({size, size});
            // Whatever picture and text the template carries is hidden, so that a cell without a
            // result stays invisible.
            if (auto* image = cell->FindInChildren<Picture>(true)) {
                image->SetSprite({});
                image->SetColor(QColor(255, 255, 255, 0));
            }
            if (auto* label = cell->FindInChildren<Label>(true)) {
                label->SetText({});
                label->SetActive(false);
            }
        }
        createdRoadMapColumns.emplace_back(column);
    }
    for (const RoadCell& cell : cells) {
        // Building stops at the first column that cannot be made, so a cell may point past the
        // last one; such a cell is skipped.
        if (std::size_t(cell.column) < createdRoadMapColumns.size())
            SetRoadMapCell(createdRoadMapColumns[cell.column], cell.row, cell.result);
    }
    Log::Info(QStringLiteral("RoadMap Big Road loaded: %1 results, %2 columns.").arg(cells.size()).arg(columns));
}

void FullHistoryPanelController::SetRoadMapCell(SceneObject* column, int row, const QString& result) {
    SceneObject* cell = column ? column->Find(QStringLiteral("Cell%1").arg(row + 1)) : nullptr;
    if (!cell)
        return;
    auto* image = cell->FindInChildren<Picture>(true);
    if (!image)
        return Log::Error(cell->Name() + QStringLiteral(" par Image component nahi hai."));
    // Anything other than "D" or "T" is drawn as a tie, which holds because the results come from
    // GetWinner and the empty ones were dropped.
    const QUrl sprite = result == u"D" ? roadMapDragonSprite : result == u"T" ? roadMapTigerSprite : roadMapTieSprite;
    // Both branches must set a colour, since the blanked cell was fully transparent. A side's own
    // sprite gets plain white; without one, the empty-cell sprite is coloured for the side.
    if (!sprite.isEmpty()) {
        image->SetSprite(sprite);
        image->SetColor(Qt::white);
    } else {
        image->SetSprite(roadMapEmptyCellSprite);
        image->SetColor(result == u"D"   ? QColor(72, 95, 215)
                        : result == u"T" ? QColor(218, 142, 67)
                                         : QColor(76, 166, 78));
    }
    image->SetPreserveAspect(true);
    auto* label = cell->FindInChildren<Label>(true);
    if (!label)
        return Log::Error(QStringLiteral("RoadMap cell %1 par text nahi hai.").arg(cell->Name()));
    label->SetText(result);
    label->setProperty("fontSize", RoadMapTextSize(result, GetRoadMapCellSize()));
    label->setProperty("shrink", false);
    // The label was switched off when the column was blanked, so it has to be switched on again,
    // and it moves last among its siblings to lie over them.
    label->SetActive(true);
    label->SetAsLastSibling();
}

int FullHistoryPanelController::RoadMapTextSize(const QString& result, float cellSize) {
    // The three letters of a tie need a smaller type than a single one. A cell of 30 gives 10 for
    // "Tie" (10.2 cut to a whole number) and 16 for "D" or "T" (16.5); small cells stop at 8 and
    // 10.
    return int(result == u"Tie" ? std::max(8.0f, 0.34f * cellSize) : std::max(10.0f, 0.55f * cellSize));
}

void FullHistoryPanelController::PopulateCardHistory(const std::vector<const Json::Value*>& records) {
    if (!cardHistoryContent || !cardHistoryItemTemplate)
        return;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Json::Value& record = *records[i];
        const QString dragonCode = CardCode(record, "dragonCard");
        const QString tigerCode = CardCode(record, "tigerCard");
        // Only a round with neither card is left out. With one card known the entry is made, and
        // the other side gets an empty code.
        if (dragonCode.isEmpty() && tigerCode.isEmpty())
            continue;
        const QString winner = GetWinner(record);
        SceneObject* entry = Engine::Current()->Instantiate(cardHistoryItemTemplate, cardHistoryContent);
        if (!entry)
            break;
        entry->SetActive(true);
        entry->SetScale(1);
        Log::Info(
            QStringLiteral("CARD HISTORY => Winner: %1 | Dragon: %2 | Tiger: %3").arg(winner, dragonCode, tigerCode));
        // A tie marks both sides as winners, while an unreadable winner marks neither.
        SetupCardHistorySide(entry, QStringLiteral("Dragon"), dragonCode, dragonCardBackground,
                             winner == u"D" || winner == u"Tie");
        SetupCardHistorySide(entry, QStringLiteral("Tiger"), tigerCode, tigerCardBackground,
                             winner == u"T" || winner == u"Tie");
        if (SceneObject* badge = entry->Find(QStringLiteral("NewTag"))) {
            // The list runs oldest first, so its last record is the newest. The tag is set either
            // way, as the template may come with it switched on.
            badge->SetActive(i + 1 == records.size());
            badge->SetAsLastSibling();
        }
        createdCardHistoryItems.emplace_back(entry);
    }
}

void FullHistoryPanelController::SetupCardHistorySide(SceneObject* entry, const QString& side, const QString& code,
                                                      const QUrl& background, bool won) {
    // Parts are matched by their full name, such as DragonCardPanel or TigerWinBorder, and the
    // first match is taken. A template that renames one loses that part.
    auto named = [](SceneObject* under, const QString& name) -> SceneObject* {
        for (SceneObject* object : under->FindAllInChildren<SceneObject>(true)) {
            if (object->Name() == name)
                return object;
        }
        return nullptr;
    };
    SceneObject* panel = named(entry, side + QStringLiteral("CardPanel"));
    if (!panel)
        return Log::Error(QStringLiteral("Missing panel: ") + side + QStringLiteral("CardPanel"));
    // The cast of a null object is null, so a background or text that is absent or of another type
    // is passed over without a message. Only the panel and the border are reported.
    if (auto* image = qobject_cast<Picture*>(named(panel, side + QStringLiteral("Background")))) {
        if (!background.isEmpty())
            image->SetSprite(background);
        image->SetActive(true);
    }
    if (auto* label = qobject_cast<Label*>(named(panel, side + QStringLiteral("Text")))) {
        label->SetText(side.left(1));
        label->SetActive(true);
    }
    if (auto* rank = qobject_cast<Label*>(named(panel, side + QStringLiteral("CardText")))) {
        rank->SetText(GetCardRank(code));
        // Hidden when the code yields no rank, so no text from the template shows for an unknown
        // card.
        rank->SetActive(!rank->Text().isEmpty());
    }
    SceneObject* border = named(panel, side + QStringLiteral("WinBorder"));
    if (!border)
        return Log::Error(QStringLiteral("Missing WinBorder: %1CardPanel/%1WinBorder").arg(side));
    // Set for the losing side too, so that a border switched on in the template does not stay lit.
    border->SetActive(won);
    if (won)
        border->SetAsLastSibling();
}

void FullHistoryPanelController::UpdateStatistics(int total, int dragon, int tiger) {
    // Ties are left out of the shares but not out of the total: 2 Dragon, 1 Tiger and 1 tie give
    // 67% and 33% over "Last 4 rounds". Without a decided round the split is even, which also
    // avoids dividing by 0.
    const double dragonShare = dragon + tiger > 0 ? 100.0 * dragon / (dragon + tiger) : 50;
    const double tigerShare = 100 - dragonShare;
    if (dragonPercentText)
        dragonPercentText->SetText(QStringLiteral("%1%").arg(std::round(dragonShare)));
    if (tigerPercentText)
        tigerPercentText->SetText(QStringLiteral("%1%").arg(std::round(tigerShare)));
    if (lastRoundsText)
        lastRoundsText->SetText(QStringLiteral("Last %1 rounds").arg(total));
    const std::pair<Picture*, std::pair<double, QColor>> bars[] = {
        {dragonPercentFillImage, {dragonShare, dragonFillColor}},
        {tigerPercentFillImage, {tigerShare, tigerFillColor}}};
    for (const auto& [bar, fill] : bars) {
        if (!bar)
            continue;
        bar->SetActive(true);
        // The bar takes the unrounded share as a fraction, so 66.67% fills about 0.667 of it while
        // the label reads 67%.
        bar->SetFillAmount(std::clamp(fill.first / 100, 0.0, 1.0));
        bar->SetColor(fill.second);
        bar->SetHitTarget(false);
    }
}

Routine FullHistoryPanelController::RefreshLayout() {
    // Waits for the frame after the rows were filled and then updates the layouts, so that the
    // widths read below belong to the new items.
    co_await NextFrame();
    Engine::Current()->UpdateLayouts();
    // A short row of recent rounds sits in the middle of its view; a long one opens on its right end, where
    // the newest round is.
    bool recentFits = false;
    if (LayoutGroup* group = recentRoundsContent ? recentRoundsContent->GetComponent<LayoutGroup>() : nullptr;
        group && recentRoundsScrollView) {
        const qreal wanted = group->ContentSize().width(), room = recentRoundsScrollView->width();
        // In a view 600 wide, chips that need 480 fit: the content is widened to 600 and the view
        // stands at 0.5. Chips that need 900 keep a content that grows with them, and the view
        // goes to 1, its right end.
        recentFits = wanted <= room;
        group->fitContent = !recentFits;  // a content as wide as the view centres what it holds
        if (recentFits)
            recentRoundsContent->SetSizeDelta({room, recentRoundsContent->SizeDelta().height()});
        // The row is laid out again under its new width before any position is set, as a
        // normalized position depends on the width of the content.
        group->Rebuild();
        Engine::Current()->UpdateLayouts();
    }
    for (ScrollView* view : {recentRoundsScrollView.data(), roadMapScrollView.data(), cardHistoryScrollView.data()}) {
        if (!view)
            continue;
        // A scroll still in motion would carry the view away from the position set next. The road
        // map and card rows go to their right end, and so does the recent row unless it fits.
        view->StopMovement();
        view->SetHorizontalNormalizedPosition(view == recentRoundsScrollView && recentFits ? 0.5 : 1);
    }
}
