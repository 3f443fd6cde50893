/*
 * Keeps the crash multipliers in `history` and draws them as a road of coloured dots in a grid of
 * cells. SetHistory and AddHistory change the list, then have RefreshGrid redraw the whole grid
 * and ScrollToLatest move the view a frame later. OnCreate must first find the grid, its layout
 * and at least one cell; results that come earlier stay in the list and are drawn with its first
 * refresh. Cells are added as the road grows and are not taken away again, only switched off.
 */
#include "soarix/SoarixHistoryPanel.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "soarix/SoarixRules.h"
#include "soarix/SoarixScene.h"
#include "ui/Picture.h"

#include <algorithm>

// Each early return leaves `ready` false, and RefreshGrid then draws nothing for as long as the
// panel lives.
void SoarixHistoryPanel::OnCreate() {
    if (!historyGrid) {
        Log::Error(QStringLiteral("SOARIX HISTORY: HistoryGrid is not assigned."));
        return;
    }
    if (!gridLayout)
        gridLayout = historyGrid->GetComponent<LayoutGroup>();
    if (!gridLayout) {
        Log::Error(QStringLiteral("SOARIX HISTORY: HistoryGrid has no grid layout."));
        return;
    }
    gridLayout->arrangement = LayoutGroup::Arrangement::Cells;
    gridLayout->fixedRows = rowCount;
    gridLayout->fixedColumns = 0;
    gridLayout->align = LayoutGroup::Align::Start;
    // The cells the scene already holds are taken over in child order, the order in which
    // RefreshGrid counts them.
    cells.clear();
    for (SceneObject* child : historyGrid->Children())
        cells.emplace_back(child);
    if (cells.empty()) {
        Log::Error(QStringLiteral("SOARIX HISTORY: HistoryGrid me minimum 1 Cell template hona chahiye."));
        return;
    }
    ready = true;
    // With the defaults this makes 31 * 5 = 155 cells at once, so an empty road still shows a full
    // grid.
    EnsureCellCount(minimumVisibleColumns * rowCount);
    RefreshGrid();
}

// Null for an index out of range, and also for a cell that has been destroyed since, as the list
// holds QPointers.
SceneObject* SoarixHistoryPanel::Cell(int index) const {
    return index >= 0 && index < int(cells.size()) ? cells[std::size_t(index)].data() : nullptr;
}

// A child named Dot counts only if it is a Picture. Without one, the cell itself serves as the dot
// if it is a Picture; otherwise the result is null.
SceneObject* SoarixHistoryPanel::DotOf(SceneObject* cell) const {
    if (!cell)
        return nullptr;
    if (SceneObject* dot = cell->Find(QStringLiteral("Dot")); qobject_cast<Picture*>(dot))
        return dot;
    return qobject_cast<Picture*>(cell);
}

// Only grows the grid. A missing template is an error only when cells are really lacking.
void SoarixHistoryPanel::EnsureCellCount(int count) {
    if (!historyGrid || cells.empty())
        return;
    if (!cellTemplate && int(cells.size()) < count) {
        Log::Error(QStringLiteral("SOARIX HISTORY: no cell template to grow the grid from."));
        return;
    }
    while (int(cells.size()) < count) {
        SceneObject* cell = Engine::Current()->Instantiate(cellTemplate, historyGrid);
        // Without this return a failed creation would repeat for ever, since the size would not
        // grow. RefreshGrid copes with a grid that stayed too small.
        if (!cell)
            return;
        // The number is the index the cell is about to get: with 7 cells present the new one is
        // Cell_007.
        cell->SetName(QStringLiteral("Cell_%1").arg(cells.size(), 3, 10, QLatin1Char('0')));
        cells.emplace_back(cell);
    }
}

void SoarixHistoryPanel::RefreshGrid() {
    if (!ready)
        return;
    const std::vector<Soarix::RoadResult> road = Soarix::BuildRoad(history, rowCount);
    // A latest result in column 36 gives 37 columns and, with 5 rows, 185 cells.
    const int roadColumns = road.empty() ? 0 : road.back().column + 1;  // columns only ever grow along the road
    const int columns = std::max(roadColumns, minimumVisibleColumns);
    const int needed = rowCount * columns;
    EnsureCellCount(needed);

    if (gridLayout && historyGrid) {
        // The grid is sized by hand to hold all columns: cells 20 wide with a spacing of 2, 31
        // columns and no padding give 620 + 60 = 680.
        const QSizeF cell = gridLayout->cellSize;
        const double width = cell.width() * std::max(1, columns) + gridLayout->paddingLeft + gridLayout->paddingRight +
                             (columns > 1 ? gridLayout->spacing * (columns - 1) : 0);
        const double height = cell.height() * rowCount + gridLayout->paddingTop + gridLayout->paddingBottom +
                              (rowCount > 1 ? gridLayout->spacing * (rowCount - 1) : 0);
        historyGrid->SetSizeDelta({width, height});
    }

    // Each cell is set once, to what it shows now: a dot that stays is not hidden and shown again, which at
    // every crash would have every dot of the session drawn anew.
    std::vector<const Soarix::RoadResult*> shown(cells.size(), nullptr);
    for (const Soarix::RoadResult& result : road) {
        // Cells are counted down each column: with 5 rows, row 2 of column 3 is cell 17. The
        // pointers kept in `shown` point into `road`, which must stay unchanged until the loop
        // below is done.
        const std::size_t index = std::size_t(result.row + result.column * rowCount);
        if (index < shown.size())
            shown[index] = &result;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SceneObject* cell = cells[i];
        if (!cell)
            continue;
        SceneObject* dotObject = DotOf(cell);
        // A cell that is its own dot is left to the last step of the loop; switching it here too
        // would show and hide it in one pass.
        if (dotObject != cell)
            SetObjectActive(cell, int(i) < needed);
        const Soarix::RoadResult* result = shown[i];
        auto* dot = qobject_cast<Picture*>(dotObject);
        if (result && !dot)
            Log::Warning(QStringLiteral("SOARIX HISTORY: Dot missing -> ") + cell->Name());
        if (!dot)
            continue;
        if (result)
            dot->SetColor(result->isHigh ? highMultiplierColor : lowMultiplierColor);
        SetObjectActive(dot, result != nullptr);  // a cell that is its own dot is hidden while empty
    }
    if (gridLayout)
        gridLayout->Rebuild();
}

void SoarixHistoryPanel::SetHistory(const std::vector<double>& values) {
    history.clear();
    // Values below 1 are dropped, and NaN with them, because every comparison with NaN is false.
    std::copy_if(values.begin(), values.end(), std::back_inserter(history), [](double m) { return m >= 1; });
    RefreshGrid();
    ScrollToLatest();
    Log::Info(QStringLiteral("SOARIX HISTORY: %1 results").arg(history.size()));
}

void SoarixHistoryPanel::AddHistory(double multiplier) {
    // Written as a negated test so that NaN is turned away as well.
    if (!(multiplier >= 1))
        return;
    history.push_back(multiplier);
    RefreshGrid();
    ScrollToLatest();
    Log::Info(QStringLiteral("SOARIX HISTORY: added %1, %2 results").arg(multiplier).arg(history.size()));
}

void SoarixHistoryPanel::OpenHistory() {
    // The panel is switched on first because ScrollToLatest does nothing while this component is
    // inactive.
    SetObjectActive(historyPanel, true);
    RefreshGrid();
    ScrollToLatest();
}

void SoarixHistoryPanel::CloseHistory() { SetObjectActive(historyPanel, false); }

void SoarixHistoryPanel::ScrollToLatest() {
    if (historyScrollRect && IsActiveAndEnabled())
        scrollRoutine.Start(this, ScrollNextFrame());
}

// The frame's wait and the layout update let the new grid size settle before LatestColumnPosition
// measures it. The scroll view is looked up again, as it may have gone during the wait.
Routine SoarixHistoryPanel::ScrollNextFrame() {
    co_await NextFrame();
    Engine::Current()->UpdateLayouts();
    if (historyScrollRect)
        historyScrollRect->SetHorizontalNormalizedPosition(LatestColumnPosition());
}

// The grid keeps empty columns to the right of the road, so its right end may show none of the results: the
// view goes as far right as it can while the latest column stays at or inside its right edge.
qreal SoarixHistoryPanel::LatestColumnPosition() const {
    // The empty history must leave here, since the last road entry is read below.
    if (!historyScrollRect || !historyGrid || !gridLayout || history.empty())
        return 0;
    const int latest = Soarix::BuildRoad(history, rowCount).back().column;
    const double step = gridLayout->cellSize.width() + gridLayout->spacing;
    const double end =
        gridLayout->paddingLeft + step * latest + gridLayout->cellSize.width() + gridLayout->paddingRight;
    const double slack = historyGrid->RectSize().width() - historyScrollRect->RectSize().width();
    // For a grid of 680 in a view of 300 the slack is 380. A latest column ending at 460 gives
    // (460 - 300) / 380 = 0.42; one ending at 240 already fits and clamps to 0.
    return slack > 0 ? std::clamp((end - historyScrollRect->RectSize().width()) / slack, 0.0, 1.0) : 0;
}
