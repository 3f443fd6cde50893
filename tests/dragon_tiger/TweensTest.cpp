/*
 * Starts tween routines on a bare table, several of them over each other on one target, and checks
 * that scale and position come back to rest. Frames are stepped by hand at 1/60 s, so each overlap
 * falls at the same point in every run.
 */
#include "support/QuickTest.h"

#include "dragon_tiger/DragonTigerGameManager.h"

#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be imported by name, or its types can't be found when the
// scene loads.
Q_IMPORT_QML_PLUGIN(Zorvik_DragonTigerPlugin)

namespace {

// A table with no scene references at all: every step that needs one is skipped, and its tweens still run.
class TableTweensTest : public QuickTest {
protected:
    void SetUp() override {
        AddScene("Bare", R"(import QtQuick
import Zorvik.Engine
import Zorvik.DragonTiger
SceneObject {
    fill: true
    DragonTigerGameManager {}
    SceneObject { name: "Target"; size: Qt.size(100, 40); position: Qt.point(30, 20) }
})");
        // ASSERT needs a function that returns void, so this can't be done in the constructor; a
        // failure here also skips the test body.
        root = Load("Bare");
        ASSERT_TRUE(root);
        table = root->FindInChildren<DragonTigerGameManager>(true);
        target = root->Find("Target");
        ASSERT_TRUE(table && target);
    }

    SceneObject* root = nullptr;
    DragonTigerGameManager* table = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(TableTweensTest, OverlappingRunsEndAtTheRestingValue) {
    table->Spawn(table->tweens.Pulse(target, 1.12f));
    Step(1.0 / 60, 4);  // the first pulse is on its way up
    table->Spawn(table->tweens.Pulse(target, 1.12f));
    table->Spawn(table->tweens.LandingBounce(target));
    table->Spawn(table->tweens.Shake(target));
    Step(1.0 / 60, 3);
    table->Spawn(table->tweens.Shake(target));
    Step(1.0 / 60, 60);
    // A second pulse that took the half-grown scale as its resting value would end above 1.
    EXPECT_EQ(target->Scale(), QVector2D(1, 1));
    EXPECT_EQ(target->AnchoredPosition(), QPointF(30, 20));
}

TEST_F(TableTweensTest, APressAlwaysEndsAtScaleOne) {
    // Starts off scale 1, as a press during another tween would; restoring the starting scale
    // would leave 1.15.
    target->SetScale(1.15f);
    table->Spawn(table->tweens.ButtonClickAnimation(target, 0.12f));
    Step(1.0 / 60, 20);
    EXPECT_EQ(target->Scale(), QVector2D(1, 1));
}

}  // namespace
