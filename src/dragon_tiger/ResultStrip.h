#pragma once

#include "dragon_tiger/DragonTigerModels.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

#include <QQmlComponent>
#include <QStringList>
#include <QUrl>

#include <vector>

class HistoryResultItem;

// The strip of result chips across the table, oldest on the left, at most `maximumHistoryCount`. A settled
// round's result flies there from the winning side once both cards are face up; a set of round keys lets each
// round in once, from the socket or from the bet history.
class ResultStrip : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(ScrollView, historyScrollView)
    SCENE_REF(SceneObject, historyContent)
    SCENE_REF(QQmlComponent, historyResultItem)  // a chip with its HistoryResultItem
    SCENE_REF(SceneObject, historyFlyLayer)
    SCENE_REF_AS(Button, HistoryButton, historyButton)  // the full history's opener, shown once there is a result
    SCENE_VALUE(QUrl, dragonHistorySprite, {})
    SCENE_VALUE(QUrl, tigerHistorySprite, {})
    SCENE_VALUE(QUrl, tieHistorySprite, {})
    SCENE_VALUE(int, maximumHistoryCount, 50)
    SCENE_VALUE(float, historyFlyWaitTimeout, 4)
    SCENE_VALUE(float, historyFlyWinnerHoldDuration, 0.15f)
    SCENE_VALUE(float, historyFlyDuration, 0.6f)
    SCENE_VALUE(float, historyFlyStartScale, 1.2f)
    SCENE_VALUE(float, historyFlyEndScale, 0.8f)
    SCENE_VALUE(int, historyFlyTrailCount, 7)
    SCENE_VALUE(float, historyFlyTrailDelay, 0.045f)
    SCENE_VALUE(float, historyFlyTrailAlpha, 0.72f)
    SCENE_VALUE(float, historyFlyTrailMinScale, 0.3f)
    SCENE_VALUE(float, historyLandingPopScale, 1.28f)
    SCENE_VALUE(float, historyLandingPopDuration, 0.18f)
    SCENE_VALUE(float, historyButtonFixedWidth, 80)

public:
    QStringList history;
    std::vector<QPointer<HistoryResultItem>> historyItemInstances;
    RoundKeySet historyRoundKeys;

    void ConfigureHorizontalHistory();
    HistoryResultItem* AddHistory(const QString& result, bool visible);
    // Empties the strip, before a rebuild from the bet history.
    void Clear();
    void RefreshHistoryLayout();
    // A settled round: its keys are noted now, and its chip flies in once the cards are turned.
    void AddServerResultToHistory(BetSide winner, const RoundSettledPayload& round);
    bool IsHistoryRoundKeyKnown(const QString& key) const { return historyRoundKeys.Contains(key); }
    void AddHistoryRoundKey(const QString& key) { historyRoundKeys.Add(key); }
    // The round in play has no result yet: a key of it that the strip knows is an older round's (a restarted
    // server naming or counting its rounds afresh), and must not keep this round's result out.
    void ForgetRoundInPlay();

private:
    Routine RefreshLayoutLater();
    Routine WaitForResultAndFlyToHistory(BetSide winner, QString result, QString expectedKey);
    Routine FlyWinnerStatusToHistory(BetSide winner, QString result);
    Routine PlayHistoryLandingPop(QPointer<SceneObject> chip);
    HistoryResultItem* MakeChip(SceneObject* parent, const QString& result);
    QPointF FlyStart(BetSide winner) const;
    static void SetHistoryItemVisible(SceneObject* chip, bool visible);
};
