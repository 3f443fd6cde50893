/*
 * Builds small scenes from QML text and checks the geometry and tree order that the engine gives
 * them. Build wraps the body of a test in a filling root object, so that sizes and anchors resolve
 * against the stage, 1280 by 720 until a test resizes it. Positions in the scene run upwards while
 * window rectangles run downwards, and many expected values turn on that flip.
 */
#include "support/QuickTest.h"

namespace {

class SceneObjectTest : public QuickTest {
protected:
    SceneObject* Build(const QByteArray& body) {
        AddScene("Shapes", "import QtQuick\nimport Zorvik.Engine\nSceneObject { fill: true\n" + body + "\n}");
        return Load("Shapes");
    }
};

TEST_F(SceneObjectTest, PlacesItsRectangleByAnchorsPivotAndPositionWithYUp) {
    SceneObject* root = Build(R"(
        SceneObject { name: "Centre"; size: Qt.size(100, 50); position: Qt.point(10, 20) }
        SceneObject { name: "TopRight"; anchor: Qt.point(1, 1); pivot: Qt.point(1, 1); size: Qt.size(64, 64) }
        SceneObject { name: "Bar"; anchorMin: Qt.point(0, 0); anchorMax: Qt.point(1, 0); pivot: Qt.point(0.5, 0)
                      size: Qt.size(-40, 80) }
    )");
    // Centre starts at the stage's middle (640, 360); 20 up is 20 less in window y, and half of
    // the size comes off for the middle pivot. Bar's anchors span the full width, so its size of
    // -40 is added to 1280: 1240 wide, 20 in from the left, with its foot on the lower edge.
    const struct {
        const char* name;
        QRectF expected;
    } cases[] = {
        {"Centre", {640 + 10 - 50, 360 - 20 - 25, 100, 50}},
        {"TopRight", {1280 - 64, 0, 64, 64}},
        {"Bar", {20, 720 - 80, 1240, 80}},
    };
    for (const auto& c : cases) {
        SceneObject* object = root->Find(c.name);
        ASSERT_TRUE(object) << c.name;
        EXPECT_EQ(object->WindowRect(), c.expected) << c.name;
    }
    stage->setSize({1680, 720});
    EXPECT_EQ(root->Find("TopRight")->WindowRect(), QRectF(1680 - 64, 0, 64, 64)) << "follows the parent's size";
}

TEST_F(SceneObjectTest, ScalesAndTurnsAboutItsPivot) {
    SceneObject* root = Build(R"(SceneObject { name: "Card"; size: Qt.size(100, 200); pivot: Qt.point(0, 0) })");
    SceneObject* card = root->Find("Card");
    const QRectF before = card->WindowRect();
    card->SetScale(2);
    const QRectF scaled = card->WindowRect();
    EXPECT_EQ(scaled.bottomLeft(), before.bottomLeft()) << "the pivot at the bottom-left stays put";
    EXPECT_EQ(scaled.size(), QSizeF(200, 400));

    card->SetScale(1);
    card->SetRotation({0, 0, 90});
    const QRectF turned = card->WindowRect();
    // The 200 high card lies on its side now. The turn goes through sines, hence a tolerance and
    // not equality.
    EXPECT_NEAR(turned.width(), 200, 1e-6);
    EXPECT_NEAR(turned.right(), before.left(), 1e-6) << "counter-clockwise swings the card to the pivot's left";

    card->SetRotation({0, 60, 0});
    // The cosine of 60 degrees halves the width of 100.
    EXPECT_NEAR(card->WindowRect().width(), 50, 1e-4) << "a turn about the vertical axis narrows the card";
}

TEST_F(SceneObjectTest, ConvertsBetweenWorldAndAnchoredPositions) {
    SceneObject* root = Build(R"(
        SceneObject { name: "Panel"; anchor: Qt.point(0, 0); pivot: Qt.point(0, 0); position: Qt.point(100, 100)
                      size: Qt.size(400, 300)
            Item { x: 10; y: 10; width: 200; height: 200
                SceneObject { name: "Chip"; size: Qt.size(20, 20) }
            }
        }
    )");
    SceneObject* panel = root->Find("Panel");
    SceneObject* chip = panel->Find("Chip");
    ASSERT_TRUE(chip) << "scene objects under plain items are children";
    EXPECT_EQ(chip->Parent(), panel);
    // The chip is centred in the 200 square item, so 100 from its edges. In y the panel's top is
    // at 100 + 300 = 400; the item begins 10 lower and the chip's middle another 100 lower, which
    // gives 290.
    EXPECT_EQ(chip->WorldPosition(), QPointF(100 + 10 + 100, 100 + 300 - 10 - 100));
    chip->SetWorldPosition({500, 500});
    EXPECT_EQ(chip->WorldPosition(), QPointF(500, 500));
    EXPECT_EQ(panel->LocalToWorld({0, 0}), QPointF(100, 100));
    EXPECT_TRUE(chip->ContainsWindowPoint({500, 720 - 500}));
}

TEST_F(SceneObjectTest, KeepsSiblingOrderForDrawingAndFinding) {
    SceneObject* root = Build(R"(
        SceneObject { name: "A" }
        SceneObject { name: "B"; active: false; SceneObject { name: "Inner" } }
        SceneObject { name: "C" }
    )");
    root->Find("A")->SetAsLastSibling();
    QStringList order;
    for (SceneObject* child : root->Children())
        order << child->Name();
    EXPECT_EQ(order, QStringList({"B", "C", "A"}));
    EXPECT_TRUE(root->Find("B/Inner")) << "finding sees inactive objects";
    EXPECT_FALSE(root->Find("B/Inner")->ActiveInHierarchy());
    // The root counts itself: with A and C that makes 3. B is inactive and hides Inner with it;
    // both join when inactive objects are asked for.
    EXPECT_EQ(root->FindAllInChildren<SceneObject>(false).size(), 3u);
    EXPECT_EQ(root->FindAllInChildren<SceneObject>(true).size(), 5u);
}

}  // namespace
