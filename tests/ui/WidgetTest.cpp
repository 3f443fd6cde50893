#include "support/QuickTest.h"

#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/FadeGroup.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Zorvik_UiPlugin)

namespace {

class Counter : public QObject {
    Q_OBJECT
public:
    int clicks = 0;
    void Count() { ++clicks; }
};

class WidgetTest : public QuickTest {
protected:
    SceneObject* Build(const QByteArray& body) {
        AddScene("Widgets",
                 "import QtQuick\nimport Zorvik.Engine\nimport Zorvik.Ui\nSceneObject { fill: true\n" + body + "\n}");
        window->show();
        return Load("Widgets");
    }
    void Tap(QPointF at) {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at.toPoint());
        Step();
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at.toPoint());
        Step();
    }
};

TEST_F(WidgetTest, AButtonClicksOnceAndOnlyWhenEveryGroupAllowsIt) {
    SceneObject* root = Build(R"(
        SceneObject { name: "Group"; fill: true
            FadeGroup { id: group }
            ButtonBase { name: "Play"; size: Qt.size(200, 80) }
        }
    )");
    auto* button = qobject_cast<Button*>(root->Find("Group/Play"));
    ASSERT_TRUE(button);
    Counter counter;
    button->AddListener(&counter, &Counter::Count);
    button->AddListener(&counter, &Counter::Count);  // bound twice, runs once
    const QPointF centre = button->WindowRect().center();
    Tap(centre);
    EXPECT_EQ(counter.clicks, 1);

    auto* group = root->Find("Group")->GetComponent<FadeGroup>();
    group->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(counter.clicks, 1) << "a group that is not interactable keeps its buttons still";

    group->SetInteractable(true);
    button->RemoveListener(&counter, &Counter::Count);
    Tap(centre);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(WidgetTest, AGroupThatDoesNotBlockLetsPressesThroughToWhatLiesBehind) {
    SceneObject* root = Build(R"(
        ButtonBase { name: "Behind"; size: Qt.size(300, 300) }
        SceneObject { name: "Cover"; size: Qt.size(300, 300)
            FadeGroup { alpha: 0; interactable: false; blocksPointer: false }
            ButtonBase { name: "Front"; fill: true }
        }
    )");
    auto* behind = qobject_cast<Button*>(root->Find("Behind"));
    auto* front = qobject_cast<Button*>(root->Find("Cover/Front"));
    Counter back, top;
    behind->AddListener(&back, &Counter::Count);
    front->AddListener(&top, &Counter::Count);
    Tap(behind->WindowRect().center());
    EXPECT_EQ(back.clicks, 1);
    EXPECT_EQ(top.clicks, 0);

    root->Find("Cover")->GetComponent<FadeGroup>()->SetShown(true);
    Tap(behind->WindowRect().center());
    EXPECT_EQ(back.clicks, 1) << "a shown cover takes the press";
    EXPECT_EQ(top.clicks, 1);
}

TEST_F(WidgetTest, ARichLabelShowsBoldAndEveryOtherTagAsText) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"<b>Win</b> big", "<b>Win</b> big"},
        {"<img src=\"http://x/y.png\">", "&lt;img src=&quot;http://x/y.png&quot;&gt;"},
        {"a & b\nc", "a &amp; b<br>c"},
    };
    Label label;
    label.SetRich(true);
    for (const auto& c : cases) {
        label.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(label.ShownText(), QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST_F(WidgetTest, LaysOutRowsAndColumnFirstGrids) {
    SceneObject* root = Build(R"(
        SceneObject { name: "Row"; anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); size: Qt.size(500, 100)
            LayoutGroup { spacing: 10; paddingLeft: 5; fitContent: true }
            SceneObject { size: Qt.size(100, 50) }
            SceneObject { size: Qt.size(60, 50); active: false }
            SceneObject { size: Qt.size(80, 50) }
        }
        SceneObject { name: "Grid"; anchor: Qt.point(0, 0); pivot: Qt.point(0, 0); size: Qt.size(400, 200)
            LayoutGroup { arrangement: LayoutGroup.Cells; fixedRows: 2; cellSize: Qt.size(50, 40); spacing: 4 }
            Repeater { model: 5; SceneObject {} }
        }
    )");
    engine->UpdateLayouts();
    const auto row = root->Find("Row")->Children();
    EXPECT_EQ(row[0]->WindowRect().topLeft(), QPointF(5, 0));
    EXPECT_EQ(row[2]->WindowRect().topLeft(), QPointF(115, 0)) << "inactive children take no room";
    EXPECT_EQ(root->Find("Row")->width(), 5 + 100 + 10 + 80);

    const auto cells = root->Find("Grid")->Children();
    ASSERT_EQ(cells.size(), 5u);
    const QPointF origin = root->Find("Grid")->WindowRect().topLeft();
    EXPECT_EQ(cells[1]->WindowRect().topLeft() - origin, QPointF(0, 44)) << "filled column by column";
    EXPECT_EQ(cells[2]->WindowRect().topLeft() - origin, QPointF(54, 0));
}

// The list opens under the well over everything, a clipping panel and what is drawn later included; a tap on a
// row picks it, a tap on the well closes the list, and a tap elsewhere closes it and reaches what it pressed.
TEST_F(WidgetTest, ADropdownListLiesOverItsPanelAndClosesOnATapElsewhere) {
    SceneObject* root = Build(R"(
        SceneObject { name: "Panel"; anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); position: Qt.point(0, -200)
            size: Qt.size(600, 100); clip: true
            Dropdown { name: "Bank"; anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); size: Qt.size(400, 72) }
        }
        ButtonBase { name: "Later"; anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); position: Qt.point(0, -280)
            size: Qt.size(600, 300) }
        ButtonBase { name: "Far"; anchor: Qt.point(1, 0); pivot: Qt.point(1, 0); size: Qt.size(100, 100) }
    )");
    auto* bank = qobject_cast<Dropdown*>(root->Find("Panel/Bank"));
    auto* later = qobject_cast<Button*>(root->Find("Later"));
    auto* far = qobject_cast<Button*>(root->Find("Far"));
    ASSERT_TRUE(bank && later && far);
    bank->AddOptions({"please choose", "North", "South", "East"});
    Counter laterTaps, farTaps;
    later->AddListener(&laterTaps, &Counter::Count);
    far->AddListener(&farTaps, &Counter::Count);
    const QRectF well = bank->WindowRect();
    ASSERT_EQ(well, QRectF(0, 200, 400, 72));
    // Under the well a gap of 6, a margin of 6, then rows of 64: the third row lies outside the panel.
    const auto row = [&well](int index) { return QPointF(well.center().x(), well.bottom() + 12 + 64 * index + 32); };

    Tap(well.center());
    Tap(row(2));
    EXPECT_EQ(bank->Value(), 2);
    EXPECT_EQ(laterTaps.clicks, 0) << "the list lies over what is drawn after its panel";

    Tap(row(1));
    EXPECT_EQ(bank->Value(), 2) << "a pick closes the list";
    EXPECT_EQ(laterTaps.clicks, 1);

    Tap(well.center());
    Tap(well.center());
    Tap(row(3));
    EXPECT_EQ(bank->Value(), 2) << "a second tap on the well closes the list";
    EXPECT_EQ(laterTaps.clicks, 2);

    Tap(well.center());
    Tap(far->WindowRect().center());
    EXPECT_EQ(farTaps.clicks, 1) << "the tap that closes the list reaches what it pressed";
    Tap(row(3));
    EXPECT_EQ(bank->Value(), 2);
    EXPECT_EQ(laterTaps.clicks, 3);
}

}  // namespace

#include "WidgetTest.moc"
