#pragma once

#include "engine/Routine.h"
#include "engine/SceneProperty.h"
#include "soarix/SoarixHistoryPanel.h"
#include "soarix/SoarixMultiplierItem.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlComponent>
#include <QSet>

// The strip of the last crashes under the chart, oldest on the left, and the button to the road grid popup.
class SoarixResultStrip : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(SceneObject, multiplierContent)
    SCENE_REF(QQmlComponent, multiplierItemTemplate)
    SCENE_REF(ScrollView, multiplierScrollRect)
    SCENE_REF(Button, fullHistoryButton)
    SCENE_VALUE(int, maximumHistoryItems, 20)
    SCENE_REF(SceneObject, historyPopupPanel)
    SCENE_REF(SoarixHistoryPanel, historyPanelController)

public:
    std::vector<QPointer<SceneObject>> historyItems;  // the entries, oldest first
    bool betHistoryApiLoading = false;
    QSet<QString> recordedRoundIds;  // each finished round enters the strip and the grid once
    RoutineHandle scrollRoutine;

    void AddHistoryResult(double multiplier);
    void Clear();
    Routine ScrollToEndNextFrame();
};
