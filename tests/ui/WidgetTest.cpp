/*
 * Exercises the interface widgets in small scenes written inside each test: buttons, fade groups,
 * scroll views, labels, layouts, dropdowns and pictures. Most tests build a scene, find widgets in
 * it by path, send real mouse or touch events through the window, and then read counters or widget
 * state. The tests of drawing wait for the window to be exposed, grab it and compare single
 * pixels. A change made after the scene is built is followed by a step, or by a run of the event
 * loop, before its result is read.
 */
#include "support/QuickTest.h"

#include "platform/Texture.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/FadeGroup.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Picture.h"
#include "ui/ScrollView.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QTest>
#include <QTextBoundaryFinder>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(Zorvik_UiPlugin)

namespace {

// Receives clicks as a listener; two of them in one test tell which of two buttons took a press.
class Counter : public QObject {
    Q_OBJECT
public:
    int clicks = 0;
    void Count() { ++clicks; }
};

class WidgetTest : public QuickTest {
protected:
    // Wraps the body in a root that fills the stage, with the imports it needs, and returns that
    // root after its first frame. The scene name is fixed, so a test builds once. The window is
    // shown before loading, so that it can take events and be grabbed.
    SceneObject* Build(const QByteArray& body) {
        AddScene("Widgets",
                 "import QtQuick\nimport Zorvik.Engine\nimport Zorvik.Ui\nSceneObject { fill: true\n" + body + "\n}");
        window->show();
        return Load("Widgets");
    }
    // The events enter at the window, so Qt's own delivery decides which item gets them, and
    // covers, groups and open lists are tested along with the button. The frame between press and
    // release lets the engine see the button held down.
    void Tap(QPointF at) {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at.toPoint());
        Step();
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at.toPoint());
        Step();
    }
};

// The button's clicks are counted in three states: free, inside a group that is switched off, and
// after its listener is removed.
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
    // One removal has to undo both bindings above. The group is interactable again, so only the
    // missing listener can keep the count at 1.
    button->RemoveListener(&counter, &Counter::Count);
    Tap(centre);
    EXPECT_EQ(counter.clicks, 1);
}

// A finger that lands on a row and drags scrolls the list; the row neither clicks nor stays pressed.
TEST_F(WidgetTest, AFingerDraggedFromARowScrollsTheListAndLeavesTheRowUnpressed) {
    SceneObject* root = Build(R"(
        ScrollView { name: "List"; size: Qt.size(400, 300)
            SceneObject { anchorMin: Qt.point(0, 1); anchorMax: Qt.point(1, 1); pivot: Qt.point(0.5, 1)
                size: Qt.size(0, 1200)
                ButtonBase { name: "Row"; anchorMin: Qt.point(0, 1); anchorMax: Qt.point(1, 1); pivot: Qt.point(0.5, 1)
                             size: Qt.size(0, 200) }
            }
        }
    )");
    auto* list = qobject_cast<ScrollView*>(root->Find("List"));
    // A missing list also ends as a null row, so the one assertion below covers both.
    auto* row = list ? list->FindInChildren<Button>(true) : nullptr;
    ASSERT_TRUE(row);
    Counter counter;
    row->AddListener(&counter, &Counter::Count);
    QPointingDevice* finger = QTest::createTouchDevice();
    QPoint at = row->WindowRect().center().toPoint();
    QTest::touchEvent(window.get(), finger).press(0, at, window.get());
    Step();
    // The row has to take the press first; otherwise the check after the release that it is not
    // down would prove nothing.
    EXPECT_TRUE(row->Down());
    for (int i = 0; i < 12; ++i) {
        // Twelve moves of 20 make 240 upwards. The content is 1200 high in a view of 300, so it
        // can travel 900, and 240 is about 0.27 of that. The bound of 0.9 below leaves room for
        // the distance that Qt spends telling a drag from a tap.
        at.ry() -= 20;
        QTest::touchEvent(window.get(), finger).move(0, at, window.get());
        QTest::qWait(16);  // a flickable measures the finger's pace on the real clock
        Step();
    }
    QTest::touchEvent(window.get(), finger).release(0, at, window.get());
    Step();
    EXPECT_LT(list->VerticalNormalizedPosition(), 0.9) << "the list follows the finger";
    EXPECT_FALSE(row->Down());
    EXPECT_EQ(counter.clicks, 0);
}

// Front lies exactly over Behind and is drawn later, so it would get the press by order alone; the
// group's settings decide whether it does.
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

    // Front now counts a click, so SetShown(true) must make the group interactable and let it
    // block, besides showing it.
    root->Find("Cover")->GetComponent<FadeGroup>()->SetShown(true);
    Tap(behind->WindowRect().center());
    EXPECT_EQ(back.clicks, 1) << "a shown cover takes the press";
    EXPECT_EQ(top.clicks, 1);
}

// Markup is kept for bold only. Other tags, quotes and ampersands are escaped so that they read as
// typed, and a line break becomes a br tag because rich text would otherwise fold it into a space.
TEST_F(WidgetTest, ARichLabelShowsBoldAndEveryOtherTagAsText) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"<b>Win</b> big", "<b>Win</b> big"},
        {"<img src=\"http://x/y.png\">", "&lt;img src=&quot;http://x/y.png&quot;&gt;"},
        {"a & b\nc", "a &amp; b<br>c"},
    };
    // This label belongs to no scene or window, so its shown text has to follow from SetText
    // without a frame or a layout.
    Label label;
    label.SetRich(true);
    for (const auto& c : cases) {
        label.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(label.ShownText(), QString::fromUtf8(c.shown)) << c.text;
    }
}

// A name or a title from a server may be thousands of joined emoji that lay out for seconds; a line shows a few
// dozen of them at most, so that is all it lays out, and it never splits one.
TEST_F(WidgetTest, ALabelOfOneLineLaysOutNoMoreThanItsLineShowsAndSplitsNoCharacter) {
    SceneObject* root = Build(R"(
        Label { name: "Line"; size: Qt.size(300, 40) }
        Label { name: "Wrapped"; size: Qt.size(300, 40); wrap: true }
    )");
    auto* line = qobject_cast<Label*>(root->Find("Line"));
    auto* wrapped = qobject_cast<Label*>(root->Find("Wrapped"));
    ASSERT_TRUE(line && wrapped);
    // Four emoji held together by three joiners make one character on screen but 11 UTF-16 units,
    // so a cut by units has ten wrong places in each family.
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    const QString flag = QString::fromUtf8("\U0001F1EE\U0001F1F3");
    // Each text is 18000 to 20001 units long, far more than a line shows. The lone regional letter
    // shifts the pairing of all that follow: letters pair up from the start of the run, so a cut
    // judged only by its near neighbours would fall between the two halves of a flag.
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"families", family.repeated(1800)},
        {"flags", flag.repeated(5000)},
        {"accented letters", QString::fromUtf8("e\u0301\u0302").repeated(6000)},
        {"a flag after a lone regional letter", QString::fromUtf8("\U0001F1EE") + flag.repeated(5000)},
        {"plain letters", QString(19000, u'w')},
    };
    for (const auto& c : cases) {
        line->SetText(c.text);
        const QString shown = line->ShownText();
        // The ellipsis marks a text that was cut, and it is a single unit, so chopping one unit
        // leaves just what was kept.
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << c.what;
        const QString kept = shown.chopped(1);
        EXPECT_LE(kept.size(), 2000) << c.what << ": a line of 300 units shows a few dozen characters at most";
        // The lower bound keeps a label that shows next to nothing from passing: 20 units are more
        // than one whole family.
        EXPECT_GE(kept.size(), 20) << c.what;
        EXPECT_TRUE(c.text.startsWith(kept)) << c.what << ": shows the start of the text";
        // Boundaries are sought in the full text, since the end of the kept piece would count as a
        // boundary of that piece wherever the cut fell.
        QTextBoundaryFinder whole(QTextBoundaryFinder::Grapheme, c.text);
        whole.setPosition(kept.size());
        EXPECT_TRUE(whole.isAtBoundary()) << c.what << ": cut inside a character at " << kept.size();
    }
    wrapped->SetText(family.repeated(100));
    EXPECT_TRUE(wrapped->ShownText() == wrapped->Text()) << "a wrapped text shows whole";

    line->SetText(family.repeated(1800));
    const qsizetype narrow = line->ShownText().size();
    line->setWidth(900);
    // Work that the change of width has queued runs here, before the text is read again.
    QCoreApplication::processEvents();
    EXPECT_GT(line->ShownText().size(), narrow) << "a wider line shows more";
    line->SetText(QStringLiteral("Daily bonus ") + flag);
    EXPECT_TRUE(line->ShownText() == QStringLiteral("Daily bonus ") + flag) << "what fits shows whole";

    // A layout gives a label its width through several values, while the label may be read anew: what the skin
    // draws is the cut of the width it ends with.
    line->SetText(QStringLiteral("Order"));
    // At width 0 nothing fits, so the text read during the toggles below is cut for a width that
    // does not last. The skin must not hold on to it once the last width, 241.9, has room for the
    // whole word.
    line->setWidth(0);
    line->SetRich(true);  // the skin reads the text again
    line->SetRich(false);
    for (const qreal width : {1.0, 17.5, 241.9})
        line->setWidth(width);
    QCoreApplication::processEvents();
    // The skin's own item is read, not the label's ShownText(), because a stale binding would show
    // only in what is drawn.
    const QQuickItem* skin = line->findChild<QQuickItem*>(QStringLiteral("ShownText"));
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->property("text").toString(), "Order");
}

// The message popup sizes itself by the height its text takes; that is the height of what the skin lays out.
TEST_F(WidgetTest, AWrappedLabelMeasuresTheHeightItsSkinShows) {
    // Both labels are 240 wide, the width later passed to WrappedHeight, so the measured and the
    // drawn text break into lines alike. Rich text, bold and font size each change the height and
    // are covered between the two.
    SceneObject* root = Build(R"(
        Label { name: "Rich"; size: Qt.size(240, 40); wrap: true; rich: true; fontSize: 22 }
        Label { name: "Plain"; size: Qt.size(240, 40); wrap: true; fontSize: 30; bold: true }
    )");
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"Rich", QStringLiteral("<b>Win</b> ").repeated(30)},
        {"Plain", QStringLiteral("Withdrawal request submitted successfully.\nThe money is on its way.")},
    };
    for (const auto& c : cases) {
        auto* label = qobject_cast<Label*>(root->Find(c.name));
        ASSERT_TRUE(label) << c.name;
        label->SetText(c.text);
        Step();
        const QQuickItem* skin = nullptr;
        // The text item is recognised by two properties that a QtQuick Text has, as it has no name
        // to go by; a child with only one of them is passed over.
        for (const QQuickItem* part : label->childItems())
            if (part->property("contentHeight").isValid() && part->property("wrapMode").isValid())
                skin = part;
        ASSERT_TRUE(skin) << c.name;
        EXPECT_NEAR(label->WrappedHeight(240), skin->property("contentHeight").toReal(), 2) << c.name;
    }
}

TEST_F(WidgetTest, LaysOutRowsAndColumnFirstGrids) {
    // The y of anchors and pivots runs upwards, so (0, 1) is the upper left corner, while
    // WindowRect counts down from the top of the window. The row therefore starts at (0, 0) and
    // the grid stands in the lower left corner.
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
    // Places the children at once, without a further frame, so the positions below are those of
    // the finished layout.
    engine->UpdateLayouts();
    const auto row = root->Find("Row")->Children();
    EXPECT_EQ(row[0]->WindowRect().topLeft(), QPointF(5, 0));
    // 5 of padding, 100 of the first child and one spacing of 10 make 115; the hidden child of 60
    // adds neither its width nor a second spacing.
    EXPECT_EQ(row[2]->WindowRect().topLeft(), QPointF(115, 0)) << "inactive children take no room";
    // Fitting its content shrinks the row from the 500 it was given to 195.
    EXPECT_EQ(root->Find("Row")->width(), 5 + 100 + 10 + 80);

    const auto cells = root->Find("Grid")->Children();
    ASSERT_EQ(cells.size(), 5u);
    const QPointF origin = root->Find("Grid")->WindowRect().topLeft();
    // With two rows, cell 1 goes below cell 0, at 40 + 4 = 44, and cell 2 opens the next column,
    // at 50 + 4 = 54.
    EXPECT_EQ(cells[1]->WindowRect().topLeft() - origin, QPointF(0, 44)) << "filled column by column";
    EXPECT_EQ(cells[2]->WindowRect().topLeft() - origin, QPointF(54, 0));
}

// The list opens under the well over everything, a clipping panel and what is drawn later included; a tap on a
// row picks it, a tap on the well closes the list, and a tap elsewhere closes it and reaches what it pressed.
TEST_F(WidgetTest, ADropdownListLiesOverItsPanelAndClosesOnATapElsewhere) {
    // The panel spans 200 to 300 from the top and clips, and Later spans 280 to 580, drawn after
    // it. An open list crosses both, so it has to escape the clip and the drawing order. Far
    // stands in the opposite corner, clear of the list and of Later.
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
    // The row positions are worked out from the well, so a well that is elsewhere stops the test
    // before any tap misses its mark.
    ASSERT_EQ(well, QRectF(0, 200, 400, 72));
    // Under the well a gap of 6, a margin of 6, then rows of 64: the third row lies outside the panel.
    const auto row = [&well](int index) { return QPointF(well.center().x(), well.bottom() + 12 + 64 * index + 32); };

    Tap(well.center());
    // Row 2 has its centre at 272 + 12 + 128 + 32 = 444: below the panel's end at 300 and over
    // Later, which would count a click if the list did not take the press.
    Tap(row(2));
    EXPECT_EQ(bank->Value(), 2);
    EXPECT_EQ(laterTaps.clicks, 0) << "the list lies over what is drawn after its panel";

    // The same kind of tap now tests that the list is gone: with nothing over it, Later gets the
    // press and the choice stays.
    Tap(row(1));
    EXPECT_EQ(bank->Value(), 2) << "a pick closes the list";
    EXPECT_EQ(laterTaps.clicks, 1);

    Tap(well.center());
    Tap(well.center());
    // If the second tap on the well had left the list open, this one would pick option 3 instead
    // of reaching Later.
    Tap(row(3));
    EXPECT_EQ(bank->Value(), 2) << "a second tap on the well closes the list";
    EXPECT_EQ(laterTaps.clicks, 2);

    Tap(well.center());
    Tap(far->WindowRect().center());
    EXPECT_EQ(farTaps.clicks, 1) << "the tap that closes the list reaches what it pressed";
    // Far's click alone would not show that the list closed, so one more tap where a row would be
    // has to reach Later.
    Tap(row(3));
    EXPECT_EQ(bank->Value(), 2);
    EXPECT_EQ(laterTaps.clicks, 3);
}

// A list of more options than it shows says that it scrolls, with the bar that long texts show.
TEST_F(WidgetTest, ADropdownListOfMoreOptionsThanItShowsHasAScrollBar) {
    SceneObject* root =
        Build(R"(Dropdown { name: "Bank"; anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); size: Qt.size(400, 72) })");
    auto* bank = qobject_cast<Dropdown*>(root->Find("Bank"));
    ASSERT_TRUE(bank);
    // The bar is looked up at each call, and one that does not exist counts as not shown, so the
    // check holds whether the list makes its bar early or only on need.
    const auto bar = [bank] {
        const auto* item = bank->findChild<QQuickItem*>(QStringLiteral("ScrollBar"));
        return item && item->isVisible();
    };
    const QPointF well = bank->WindowRect().center();
    bank->AddOptions({"please choose", "North", "South"});
    Tap(well);
    EXPECT_FALSE(bar()) << "three options fit the five rows";
    // Closes the list, so that the next tap on the well opens it with the added options.
    Tap(well);
    QStringList banks;
    for (int i = 0; i < 44; ++i)
        banks << QStringLiteral("Bank %1").arg(i);
    // AddOptions adds to what is there: 3 and 44 make the forty-seven.
    bank->AddOptions(banks);
    Tap(well);
    EXPECT_TRUE(bar()) << "forty-seven options in five rows";
}

// Each picture makes only the parts of its way of drawing, and makes them anew when its way changes.
TEST_F(WidgetTest, APictureDrawsWholeFilledSlicedOrSolid) {
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = directory.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(file));
    const QByteArray sprite = QUrl::fromLocalFile(file).toEncoded();
    // Places a picture of 100 by 100 at x along the top edge. The pictures are 200 apart, so black
    // window shows between them and a picture drawn too wide would be seen.
    const auto at = [](int x) {
        return "anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); size: Qt.size(100, 100); position: Qt.point(" +
               QByteArray::number(x) + ", 0)";
    };
    SceneObject* root =
        Build("Picture { name: \"Whole\"; " + at(0) + "; sprite: \"" + sprite + "\" }\n" +
              "Picture { name: \"Filled\"; " + at(200) + "; fillAmount: 0.5; sprite: \"" + sprite + "\" }\n" +
              "Picture { name: \"Sliced\"; " + at(400) + "; border: 8; fillAmount: 0.5; sprite: \"" + sprite +
              "\" }\n" + "Picture { name: \"Solid\"; " + at(600) + "; solid: true; color: \"blue\" }");
    window->setColor(Qt::black);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Row 50 runs through the middle of all four pictures, clear of their upper and lower edges.
    const auto shownAt = [this](const QImage& shot, int x) { return QColor(shot.pixel(x, 50)); };

    QImage shot = window->grabWindow();
    EXPECT_EQ(shownAt(shot, 50), QColor(Qt::red));
    // Half of the picture at 200 covers 200 to 250, so 225 is red and 275 is bare window. The
    // sliced one at 400 is probed at the same distances, 425 and 475.
    EXPECT_EQ(shownAt(shot, 225), QColor(Qt::red)) << "a half-filled picture shows its left half";
    EXPECT_EQ(shownAt(shot, 275), QColor(Qt::black));
    EXPECT_EQ(shownAt(shot, 425), QColor(Qt::red));
    EXPECT_EQ(shownAt(shot, 475), QColor(Qt::black));
    EXPECT_EQ(shownAt(shot, 650), QColor(Qt::blue));

    auto* filled = qobject_cast<Picture*>(root->Find("Filled"));
    ASSERT_TRUE(filled);
    // A full amount changes the way of drawing from filled to whole, and the 0.25 after it changes
    // it back, so the parts are made anew in both directions.
    filled->SetFillAmount(1);
    Step();
    shot = window->grabWindow();
    EXPECT_EQ(shownAt(shot, 275), QColor(Qt::red)) << "filled up, the picture is whole";
    filled->SetFillAmount(0.25);
    Step();
    shot = window->grabWindow();
    // A quarter covers 200 to 225: 215 lies inside it, and 240, which the first half fill covered,
    // must be black again.
    EXPECT_EQ(shownAt(shot, 215), QColor(Qt::red));
    EXPECT_EQ(shownAt(shot, 240), QColor(Qt::black));
}

// Qt's message handler is a plain function that can carry no captured state, so the warnings go to
// a static list that the test clears before use.
QStringList& Warnings() {
    static QStringList warnings;
    return warnings;
}

// Borders that leave no row or no column of a nine-sliced picture between them stretch its middle from nothing,
// which shows as a gap across the picture; the picture says so, and a play-through fails on it.
TEST_F(WidgetTest, ASlicedPictureWarnsOfBordersThatLeaveItNoMiddle) {
    // The plate is 40 by 20. Borders of 9 and 10 leave one of the 20 rows, which is enough; 10 and
    // 10 leave none, and 20 and 20 leave none of the 40 columns.
    const struct {
        const char* name;
        const char* borders;
        bool warns;
    } cases[] = {{"fits", "border: 8", false},
                 {"one_row_left", "borderLeft: 4; borderRight: 4; borderTop: 9; borderBottom: 10", false},
                 {"no_row", "borderLeft: 4; borderRight: 4; borderTop: 10; borderBottom: 10", true},
                 {"no_column", "borderLeft: 20; borderRight: 20; borderTop: 4; borderBottom: 4", true}};
    QImage plate(40, 20, QImage::Format_RGB32);
    plate.fill(Qt::darkBlue);
    QByteArray pictures;
    for (const auto& c : cases) {
        // Each case has a file of its own, because the file name in a warning is what ties it to
        // its picture.
        const QString file = directory.filePath(QLatin1String(c.name) + QStringLiteral(".png"));
        ASSERT_TRUE(plate.save(file));
        pictures += "Picture { size: Qt.size(120, 60); " + QByteArray(c.borders) + "; sprite: \"" +
                    QUrl::fromLocalFile(file).toEncoded() + "\" }\n";
    }
    Warnings().clear();
    // The handler is in place before the scene is built, since the pictures may warn as they load,
    // and the earlier one returns right after the step so that later messages take their usual
    // way.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                Warnings() << text;
        });
    Build(pictures);
    Step();
    qInstallMessageHandler(previous);
    for (const auto& c : cases) {
        // The slash before and the blank after the name make it match as a whole, not as part of a
        // longer file name.
        const QString file = QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".png ");
        const bool warned = std::any_of(Warnings().cbegin(), Warnings().cend(), [&](const QString& warning) {
            return warning.contains(file) && warning.contains(QLatin1String("no middle"));
        });
        // A failure prints all the collected warnings, which shows whether the picture was silent
        // or its warning was worded otherwise.
        EXPECT_EQ(warned, c.warns) << c.name << ": " << Warnings().join(u'\n').toStdString();
    }
}

// A picture's colour multiplies it, whichever way it is drawn: white leaves it as it is, alpha fades it.
TEST_F(WidgetTest, APictureIsMultipliedByItsColour) {
    // An even grey of 200 makes each result easy to work out: a channel becomes 200 * colour /
    // 255, so 0xff gives 200, 0x80 gives 100 and 0 gives 0.
    QImage grey(40, 40, QImage::Format_RGB32);
    grey.fill(QColor(200, 200, 200));
    const Texture picture(grey);
    const QByteArray sprite = picture.Url().toEncoded();
    const auto at = [&](int x, const QByteArray& rest) {
        return "Picture { anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); size: Qt.size(100, 100); position: "
               "Qt.point(" +
               QByteArray::number(x) + ", 0); sprite: \"" + sprite + "\"; " + rest + " }\n";
    };
    // In the last colour the first two digits are the alpha: 0x80 is about half, so grey 200 over
    // the black window shows as 100.
    SceneObject* root = Build(at(0, "name: \"Plain\"") + at(150, "name: \"Whole\"; color: \"#ff8000\"") +
                              at(300, "name: \"Filled\"; color: \"#0080ff\"; fillAmount: 0.5") +
                              at(450, "name: \"Sliced\"; color: \"#00ff00\"; border: 8") +
                              at(600, "name: \"Aspect\"; color: \"#ff0000\"; preserveAspect: true") +
                              at(750, "name: \"Faded\"; color: \"#80ffffff\""));
    window->setColor(Qt::black);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A difference of 3 a channel allows for rounding in the blending and is far less than the
    // steps of 100 between the wanted colours.
    const auto near = [](QColor shown, QColor wanted) {
        return std::abs(shown.red() - wanted.red()) <= 3 && std::abs(shown.green() - wanted.green()) <= 3 &&
               std::abs(shown.blue() - wanted.blue()) <= 3;
    };
    // The window is grabbed anew at each call, so a check after a change of colour reads the new
    // frame.
    const auto shownAt = [this](int x) { return QColor(window->grabWindow().pixel(x, 50)); };
    EXPECT_PRED2(near, shownAt(50), QColor(200, 200, 200));
    EXPECT_PRED2(near, shownAt(200), QColor(200, 100, 0));
    EXPECT_PRED2(near, shownAt(320), QColor(0, 100, 200)) << "a filled picture is tinted where it shows";
    // The half fill of the picture at 300 ends at 350, so at 380 neither picture nor tint may
    // show.
    EXPECT_PRED2(near, shownAt(380), QColor(Qt::black));
    EXPECT_PRED2(near, shownAt(500), QColor(0, 200, 0));
    EXPECT_PRED2(near, shownAt(650), QColor(200, 0, 0));
    EXPECT_PRED2(near, shownAt(800), QColor(100, 100, 100));

    auto* whole = qobject_cast<Picture*>(root->Find("Whole"));
    ASSERT_TRUE(whole);
    // Going from a tint to white and on to another tint checks that a colour can be taken off and
    // put on after the picture was first drawn.
    whole->SetColor(Qt::white);
    Step();
    EXPECT_PRED2(near, shownAt(200), QColor(200, 200, 200)) << "back to white, the picture shows as it is";
    whole->SetColor(QColor(0, 0, 255));
    Step();
    EXPECT_PRED2(near, shownAt(200), QColor(0, 0, 200));
}

// Characters that wave are drawn one by one, each at its own height, and together again once they stop.
TEST_F(WidgetTest, ALabelMovesSingleCharactersAndPutsThemBack) {
    // Two equal letters have equal tops at rest, so a difference between them can only come from
    // the offsets. The label starts 100 below the window's top, which leaves room for a raised
    // letter.
    SceneObject* root = Build(R"(
        Label { name: "Wave"; anchor: Qt.point(0, 1); pivot: Qt.point(0, 1); size: Qt.size(200, 200)
            position: Qt.point(0, -100); fontSize: 80; text: "II"; color: "white" }
    )");
    window->setColor(Qt::black);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* wave = qobject_cast<Label*>(root->Find("Wave"));
    ASSERT_TRUE(wave);
    // The top row of lit pixels in each half of the label.
    const auto tops = [this] {
        const QImage shot = window->grabWindow();
        QList<int> found;
        for (const int from : {0, 100}) {
            // -1 stands for a half with no lit pixel, and the loops run only while it holds, so
            // they stop at the first lit row from the top.
            int top = -1;
            for (int y = 0; y < shot.height() && top < 0; ++y)
                for (int x = from; x < from + 100 && top < 0; ++x)
                    if (qGray(shot.pixel(x, y)) > 128)
                        top = y;
            found.append(top);
        }
        return found;
    };
    const QList<int> still = tops();
    // Without this check two empty halves would agree at -1 and pass as equal tops.
    ASSERT_GE(still[0], 0);
    ASSERT_EQ(still[0], still[1]);

    // One offset a character, in order, with positive values raising it. Rows are counted
    // downwards, so a rise of 30 makes the top row 30 less.
    wave->SetCharacterOffsets({0, 30});
    Step();
    const QList<int> waving = tops();
    EXPECT_EQ(waving[0], still[0]);
    EXPECT_EQ(waving[1], still[1] - 30) << "the second character is raised";

    // An empty list ends the waving, and the label must then look exactly as it did before.
    wave->SetCharacterOffsets({});
    Step();
    EXPECT_EQ(tops(), still);
}

}  // namespace

#include "WidgetTest.moc"
