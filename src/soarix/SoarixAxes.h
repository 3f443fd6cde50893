#pragma once

#include "engine/SceneProperty.h"
#include "soarix/SoarixGraphGraphic.h"
#include "ui/Label.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>

#include <vector>

class Engine;

// The chart's multiplier and time labels. Each axis keeps its labels a fixed step of value apart and slides
// them with the graph's smoothed window, showing those inside the plot; one label more than the scene gives,
// cloned at start, scrolls in as another leaves.
class SoarixAxes : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Label, multiplier100Text)
    SCENE_REF(Label, multiplier120Text)
    SCENE_REF(Label, multiplier140Text)
    SCENE_REF(Label, multiplier160Text)
    SCENE_REF(Label, multiplier180Text)
    SCENE_REF(Label, time0Text)
    SCENE_REF(Label, time2Text)
    SCENE_REF(Label, time4Text)
    SCENE_REF(Label, time6Text)
    SCENE_REF(Label, time8Text)
    SCENE_REF(Label, time10Text)
    SCENE_REF(SceneObject, yAxisLabelsContainer)
    SCENE_REF(SceneObject, xAxisLabelsContainer)

public:
    std::vector<QPointer<Label>> yAxisTexts;  // bottom to top, then the recycle label
    std::vector<QPointer<Label>> xAxisTexts;  // left to right, then the recycle label
    std::vector<QPointF> originalXAxisPositions;
    double originalXAxisWidth = 0;  // the time axis's width when its positions were stored
    // The window last sent to the graph.
    double visibleMinMultiplier = 1, visibleMaxMultiplier = 1.8, visibleMinTime = 0, visibleMaxTime = 10;

    void InitializeAxisAnimation(Engine& engine, SoarixGraphGraphic* graph);
    void UpdateSmoothLabels(SoarixGraphGraphic* graph);
    void ResetWindow();
    // Back to the scene's labels at their places: 1.00x to 1.80x and 0s to 10s.
    void ResetAxisPositions(Engine& engine, SoarixGraphGraphic* graph);
    void RestoreSceneTexts();

private:
    void UpdateSmoothYAxisLabels(SoarixGraphGraphic* graph);
    void UpdateSmoothXAxisLabels(SoarixGraphGraphic* graph);
    void RestoreInitialXAxis();
    QPointF StoredXAxisPosition(std::size_t index) const;
    void ActivateFirst(std::vector<QPointer<Label>>& labels, std::size_t count);
    static Label* Recycle(Engine& engine, Label* model, SceneObject* container, const QString& name);
};
