#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/SceneProperty.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"

#include <QColor>
#include <QQmlComponent>

#include <vector>

// The road grid of every crash since the scene opened: a run of high or of low results goes down a column,
// a change of kind starts the next column, and a run longer than the column goes on along the bottom row.
class SoarixHistoryPanel : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, historyPanel)
    SCENE_REF(ScrollView, historyScrollRect)
    SCENE_REF(SceneObject, historyGrid)
    SCENE_REF(LayoutGroup, gridLayout)
    SCENE_REF(QQmlComponent, cellTemplate)  // what a new cell is made from
    SCENE_VALUE(int, minimumVisibleColumns, 31)
    SCENE_VALUE(int, rowCount, 5)
    SCENE_VALUE(QColor, lowMultiplierColor, QColor(255, 91, 128))
    SCENE_VALUE(QColor, highMultiplierColor, QColor(24, 190, 158))

public:
    using Component::Component;

    void SetHistory(const std::vector<double>& values);
    void AddHistory(double multiplier);
    void OpenHistory();
    void CloseHistory();

    const std::vector<double>& History() const { return history; }
    int CellCount() const { return int(cells.size()); }
    SceneObject* Cell(int index) const;
    SceneObject* DotOf(SceneObject* cell) const;

protected:
    void OnCreate() override;

private:
    void RefreshGrid();
    void EnsureCellCount(int count);
    void ScrollToLatest();
    Routine ScrollNextFrame();
    qreal LatestColumnPosition() const;

    std::vector<QPointer<SceneObject>> cells;
    std::vector<double> history;
    RoutineHandle scrollRoutine;
    bool ready = false;
};
