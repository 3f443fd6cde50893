#pragma once

#include "base/Json.h"
#include "engine/Routine.h"
#include "engine/SceneProperty.h"
#include "soarix/SoarixHistoryPanel.h"
#include "soarix/SoarixMultiplierItem.h"
#include "soarix/SoarixPart.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

#include <QtQml/qqmlregistration.h>
#include <QQmlComponent>
#include <QSet>

// The strip of the last crashes under the chart, oldest on the left, the button to the road grid popup, and
// the history that fills both from the server.
class SoarixResultStrip : public SoarixPart {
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

    // Asks the server for the last rounds; the answer replaces the strip and the grid.
    void LoadBetHistoryFromAPI();
    // A finished round's crash, into the strip and the grid once.
    void AddRoundResult(const QString& roundId, double multiplier);
    // A new connection: only `roundId` (none when empty) may be told again.
    void ForgetRoundsExcept(const QString& roundId);
    void AddHistoryResult(double multiplier);
    void OpenHistoryPanel();

private:
    void ApplyBetHistory(const Json::Value& list);
    void AppendHistory(double multiplier, bool scroll);
    void Clear();
    void ScrollHistoryToEnd();
    Routine ScrollToEndNextFrame();
};
