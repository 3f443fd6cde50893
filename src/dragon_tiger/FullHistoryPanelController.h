#pragma once

#include "base/Json.h"
#include "dragon_tiger/HistoryResultItem.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Picture.h"
#include "ui/ScrollView.h"

#include <QColor>
#include <QQmlComponent>
#include <QUrl>

#include <vector>

// The full round history over the table: each opening asks the server for the history and rebuilds the recent
// rounds, the Big Road, the card history and the Dragon and Tiger shares. Parts the scene leaves unset are found
// by name: the panel "FullHistoryPanel", its "HistoryHeader/CloseButton", "StatisticsSection", and the three
// sections' scroll views with their "Viewport/Content".
class FullHistoryPanelController : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(Button, historyButton)
    SCENE_REF(SceneObject, fullHistoryPanel)
    SCENE_REF(Button, closeButton)
    SCENE_REF(ScrollView, recentRoundsScrollView)
    SCENE_REF(SceneObject, recentRoundsContent)
    SCENE_REF(QQmlComponent, historyResultItemTemplate)  // a chip with its HistoryResultItem
    SCENE_VALUE(float, itemWidth, 55)
    SCENE_VALUE(float, itemHeight, 55)
    SCENE_VALUE(float, itemSpacing, 8)  // between recent-round chips
    SCENE_REF(ScrollView, roadMapScrollView)
    SCENE_REF(SceneObject, roadMapContent)
    SCENE_REF(QQmlComponent, roadMapColumnTemplate)  // five children "Cell1" (top) to "Cell5", each a picture and label
    SCENE_VALUE(QUrl, roadMapDragonSprite, QUrl())
    SCENE_VALUE(QUrl, roadMapTigerSprite, QUrl())
    SCENE_VALUE(QUrl, roadMapTieSprite, QUrl())
    SCENE_VALUE(QUrl, roadMapEmptyCellSprite, QUrl())
    SCENE_VALUE(float, roadMapCellSize, 38)      // when the viewport gives none
    SCENE_VALUE(float, roadMapCellSpacing, 2)    // between the cells of a column
    SCENE_VALUE(float, roadMapColumnSpacing, 2)  // between columns
    SCENE_REF(ScrollView, cardHistoryScrollView)
    SCENE_REF(SceneObject, cardHistoryContent)
    SCENE_REF(QQmlComponent, cardHistoryItemTemplate)  // "DragonCardPanel" and "TigerCardPanel", and "NewTag"
    SCENE_VALUE(QUrl, dragonCardBackground, QUrl())
    SCENE_VALUE(QUrl, tigerCardBackground, QUrl())
    SCENE_VALUE(float, cardHistoryItemSpacing, 12)  // between card entries
    SCENE_REF(SceneObject, statisticsSection)
    SCENE_REF(Label, dragonPercentText)
    SCENE_REF(Label, lastRoundsText)
    SCENE_REF(Label, tigerPercentText)
    SCENE_REF(Picture, dragonPercentFillImage)
    SCENE_REF(Picture, tigerPercentFillImage)
    SCENE_VALUE(QColor, dragonFillColor, QColor(35, 126, 255))
    SCENE_VALUE(QColor, tigerFillColor, QColor(235, 65, 55))

public:
    // The newest rounds that the views show; the shares count every record.
    static constexpr int MaxShownRounds = 100;

    std::vector<QPointer<HistoryResultItem>> createdItems;
    std::vector<QPointer<SceneObject>> createdRoadMapColumns;
    std::vector<QPointer<SceneObject>> createdCardHistoryItems;
    bool requestRunning = false;

    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void RefreshIfOpen();

    // Rebuilds every view from a history list, index 0 the newest.
    void Populate(const Json::Value& records);
    float GetRoadMapCellSize() const;
    // The size of a Big Road cell's code: "Tie" is longer than "D" or "T".
    static int RoadMapTextSize(const QString& result, float cellSize);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResolveSceneReferences();
    void ConfigureRows();
    void LoadAllHistory();
    void ClearViews();
    void PopulateRecentRounds(const std::vector<const Json::Value*>& records);
    void PopulateRoadMap(const std::vector<const Json::Value*>& records);
    void PopulateCardHistory(const std::vector<const Json::Value*>& records);
    void SetRoadMapCell(SceneObject* column, int row, const QString& result);
    void SetupCardHistorySide(SceneObject* entry, const QString& side, const QString& code, const QUrl& background,
                              bool won);
    void UpdateStatistics(int total, int dragon, int tiger);
    Routine RefreshLayout();

    RoutineHandle layoutRoutine;
};
