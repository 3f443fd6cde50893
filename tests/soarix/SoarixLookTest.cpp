#include "SoarixTable.h"

#include "soarix/SoarixRules.h"
#include "support/Clipped.h"

#include <cmath>

namespace {

bool Shown(const SceneObject* object) { return object && object->ActiveInHierarchy() && object->isVisible(); }

// The table as the player enters it: the scene is loaded, and nothing of the first frames is stepped yet.
class SoarixEntry : public SoarixTable {
protected:
    void SetUp() override {
        PreferenceStore::SetString("AUTH_TOKEN", "token");
        window->show();
    }
};

// Until the table has set its first state, the chart shows no round, and the balance no figure it does not know.
TEST_F(SoarixEntry, TheFirstFrameShowsNoRoundAndNoBalance) {
    SceneObject* scene = Load("Soarix");
    table = Find<SoarixGameManager>();
    ASSERT_TRUE(table);
    SceneObject* flewAway = nullptr;  // the banner that carries the crash's words
    for (SceneObject* each : scene->FindAllInChildren<SceneObject>(true))
        if (each->Name() == QStringLiteral("FlewAway"))
            flewAway = each;
    ASSERT_TRUE(flewAway);
    for (SceneObject* piece : std::initializer_list<SceneObject*>{
             table->round.waitingSection, table->round.flyingMultiplierText, table->round.resultText, flewAway,
             table->plane.planeContainer, table->plane.waitingPlaneImage, table->plane.rotationArrowsImage})
        EXPECT_FALSE(Shown(piece)) << piece->Name().toStdString() << " on the first frame";
    EXPECT_EQ(table->bet.balanceText->Text(), QString()) << "not 0 before the wallet is known";

    Step(1.0 / 60, 2);  // the table starts, and sets its first state a frame later
    EXPECT_TRUE(Shown(table->round.waitingSection)) << "Waiting, once the table has started";
    EXPECT_TRUE(Shown(table->plane.waitingPlaneImage));
    EXPECT_EQ(table->round.countdownText->Text(), QStringLiteral("--"));
    EXPECT_FALSE(Shown(table->round.flyingMultiplierText));
    EXPECT_FALSE(Shown(table->round.resultText));
    EXPECT_FALSE(Shown(table->plane.planeContainer));
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5000)));
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("5,000"));

    Betting("r1");
    TakeOff("r1");
    Fly("r1", 1.2, 1);
    EXPECT_TRUE(Shown(table->round.flyingMultiplierText));
    EXPECT_FALSE(Shown(flewAway)) << "the first flight";
    Crash("r1", 1.3);
    EXPECT_TRUE(Shown(flewAway));
    Betting("r2");
    EXPECT_FALSE(Shown(flewAway));
}

// The curve's tip stands level with the axis label of the multiplier it shows, below 1.80x as the chart
// climbs and above it as the labels scroll.
TEST_F(SoarixTable, TheCurvesTipStandsOnItsMultipliersLabel) {
    Betting("r1");
    TakeOff("r1");
    for (const double multiplier : {1.2, 1.6, 1.8, 2.4, 4.0}) {
        const double seconds = std::log(multiplier) / Soarix::Growth;
        Fly("r1", multiplier, seconds);
        Step(1.0 / 60, 240);  // the window glides to its place
        const QString text = Soarix::MultiplierText(multiplier);
        Label* label = nullptr;
        for (Label* each : table->axes.yAxisTexts)
            if (each && each->Text() == text)
                label = each;
        ASSERT_TRUE(label) << text.toStdString();
        const double tip = window->height() - table->round.graphGraphic->GetPlaneWorldPosition().y();
        EXPECT_NEAR(tip, label->WindowRect().center().y(), 2) << text.toStdString();
    }
}

// Through a whole flight the plane never passes over the multiplier, at 16:9 and wider.
TEST_F(SoarixTable, ThePlaneFliesClearOfTheMultiplier) {
    for (const int width : {1280, 1600}) {
        window->resize(width, 720);
        stage->setSize({qreal(width), 720});
        const QString round = QStringLiteral("r%1").arg(width);
        Betting(round);
        TakeOff(round);
        double firstOver = 0;
        for (double seconds = 1.0 / 60; seconds < 12 && !firstOver; seconds += 1.0 / 60) {
            const double multiplier = std::exp(Soarix::Growth * seconds);
            Fly(round, multiplier, seconds);
            if (table->plane.planeContainer->WindowRect().intersects(table->round.flyingMultiplierText->WindowRect()))
                firstOver = multiplier;
        }
        EXPECT_EQ(firstOver, 0) << "over the figures at " << firstOver << "x, " << width << " wide";
        Crash(round, 4);
    }
}

// Through a flight to 100.00x every time label that shows, the one that comes in past 10 s included, shows
// whole: none is cut by the axis's edge or stands out of the chart's frame, at 16:9 and wider.
TEST_F(SoarixTable, EveryTimeLabelShowsWhole) {
    const auto* chart = qobject_cast<const SceneObject*>(table->round.graphGraphic->parentItem()->parentItem());
    ASSERT_TRUE(chart && chart->Name() == QStringLiteral("Chart"));
    for (const int width : {1280, 1600}) {
        window->resize(width, 720);
        stage->setSize({qreal(width), 720});
        const QString round = QStringLiteral("t%1").arg(width);
        Betting(round);
        TakeOff(round);
        std::string firstCut, firstOut;
        int cameIn = 0;  // frames in which a label stood past the 10 s place
        const double last = table->axes.time10Text->WindowRect().center().x();
        const QRectF frame = chart->WindowRect();
        for (double seconds = 1.0 / 60; seconds < std::log(100.0) / Soarix::Growth && firstCut.empty();
             seconds += 1.0 / 60) {
            Fly(round, std::exp(Soarix::Growth * seconds), seconds);
            std::vector<Label*> shown;
            for (Label* label : table->axes.xAxisTexts)
                if (label && label->ActiveInHierarchy())
                    shown.push_back(label);
            for (const Label* label : shown) {
                cameIn += label->WindowRect().center().x() > last + 1;
                if (firstOut.empty() && !frame.contains(label->WindowRect()))
                    firstOut = label->Text().toStdString() + " at " + std::to_string(seconds) + " s";
            }
            const CutEntries found = FindCutEntries(shown);
            if (!found.cut.empty())
                firstCut = shown[std::stoul(found.cut.front().substr(1))]->Text().toStdString() + " at " +
                           std::to_string(seconds) + " s";
        }
        EXPECT_EQ(firstCut, "") << width << " wide";
        EXPECT_EQ(firstOut, "") << width << " wide";
        EXPECT_GT(cameIn, 0) << "a label stood between the 10 s place and the next step";
        Crash(round, 100);
    }
}

// The time axis tells the curve's time: each label at rest stands where the curve's tip stands at its second
// (the table's flight clock may run a frame ahead of the figure), at 16:9 and wider.
TEST_F(SoarixTable, TheTimeLabelsMarkTheCurvesSeconds) {
    for (const int width : {1280, 1600}) {
        window->resize(width, 720);
        stage->setSize({qreal(width), 720});
        const QString round = QStringLiteral("s%1").arg(width);
        Betting(round);
        std::vector<double> places;  // of each label's centre, 0s to 10s
        for (const Label* label : table->axes.xAxisTexts)
            if (label && label->ActiveInHierarchy())
                places.push_back(label->WindowRect().center().x());
        ASSERT_EQ(places.size(), 6U) << width << " wide";
        TakeOff(round);
        for (int step = 0; step < 6; ++step) {
            const double seconds = 2.0 * step;
            Fly(round, std::exp(Soarix::Growth * seconds), seconds);
            EXPECT_NEAR(places[step], table->round.graphGraphic->GetPlaneWorldPosition().x(), 2)
                << seconds << " s, " << width << " wide";
        }
        Crash(round, 20);
    }
}

// The crash point reads through its blast: the blast's fireball, where the plane was, lies clear of its figures
// at every crash, at 16:9 and wider.
TEST_F(SoarixTable, TheBlastLiesClearOfTheCrashPoint) {
    const double crashes[] = {1.05, 1.3, 1.5, 1.73, 1.8, 2.0, 2.6, 3.5, 5.0, 9.09, 20, 100};
    int index = 0;
    for (const int width : {1280, 1600}) {
        window->resize(width, 720);
        stage->setSize({qreal(width), 720});
        for (const double crash : crashes) {
            const QString round = QStringLiteral("b%1").arg(index++);
            Betting(round);
            TakeOff(round);
            const double seconds = std::log(crash) / Soarix::Growth;
            for (double t = 1.0 / 60; t < seconds; t += 1.0 / 60)
                Fly(round, std::exp(Soarix::Growth * t), t);
            Crash(round, crash);
            Step(1.0 / 60, 2);
            ASSERT_TRUE(table->plane.blastContainer->ActiveInHierarchy()) << crash;
            window->grabWindow();                 // lays the characters out as a frame drawn
            const QQuickItem* figures = nullptr;  // the shown characters, as they are drawn
            for (const QQuickItem* child : table->round.resultText->childItems())
                if (QByteArray(child->metaObject()->className()).contains("Column"))
                    figures = child;
            ASSERT_TRUE(figures);
            const QRectF shown = figures->mapRectToScene(figures->boundingRect());
            const QRectF blastRect = table->plane.blastContainer->WindowRect();
            const QPointF blast = blastRect.center();
            const double fireball = blastRect.width() * 100 / 240;  // its reach, ragged edge and all
            const QPointF nearest(std::clamp(blast.x(), shown.left(), shown.right()),
                                  std::clamp(blast.y(), shown.top(), shown.bottom()));
            EXPECT_GT(std::hypot(nearest.x() - blast.x(), nearest.y() - blast.y()), fireball)
                << table->round.resultText->Text().toStdString() << ", " << width << " wide";
        }
    }
}

// Every entry of the strip shows its whole figure, a hundredfold crash included, and one that an edge of the
// strip would cut is not shown at all.
TEST_F(SoarixTable, TheStripShowsWholeEntriesWithWholeFigures) {
    const double results[] = {1.03, 2.41, 1.12, 7.85, 1.0,  3.33, 1.58, 12.6, 1.21, 1.9,
                              2.05, 1.44, 5.5,  1.07, 18.2, 1.66, 1.3,  4.02, 1.15, 100.0};
    int index = 0;
    for (const int width : {1280, 1600}) {
        window->resize(width, 720);
        stage->setSize({qreal(width), 720});
        for (const double result : results)
            table->history.AddRoundResult(QStringLiteral("h%1").arg(index++), result);
        Step(1.0 / 60, 3);
        const QRectF view = table->history.multiplierScrollRect->WindowRect();
        int whole = 0;
        for (SceneObject* entry : table->history.historyItems) {
            auto* item = entry->GetComponent<SoarixMultiplierItem>();
            const QRectF rect = entry->WindowRect();
            if (entry->opacity() > 0) {
                ++whole;
                EXPECT_TRUE(view.adjusted(-0.5, 0, 0.5, 0).contains(rect))
                    << item->multiplierText->Text().toStdString() << " cut by the strip's edge, " << width << " wide";
            }
            const QQuickItem* shown = nullptr;
            for (const QQuickItem* child : item->multiplierText->childItems())
                if (child->property("truncated").isValid())
                    shown = child;
            ASSERT_TRUE(shown);
            EXPECT_FALSE(shown->property("truncated").toBool())
                << item->multiplierText->Text().toStdString() << ", " << width << " wide";
        }
        EXPECT_GE(whole, int(view.width() / 130)) << "the strip is full, " << width << " wide";
        EXPECT_EQ(table->history.historyItems.back()->opacity(), 1) << "the newest shows";
    }
}

// The road grid opens on its latest column and shows whole cells only: no half circle at its left edge, no
// sliver of a column at its right, at 16:9 and wider.
TEST_F(SoarixTable, TheRoadGridShowsWholeCellsOnly) {
    int index = 0;
    for (const int width : {1280, 1600}) {
        window->resize(width, 720);
        stage->setSize({qreal(width), 720});
        // A new column at every change of kind: twenty columns, and empty ones right of the latest; then sixty.
        for (int i = 0; i < (width == 1280 ? 30 : 60); ++i)
            table->history.AddRoundResult(QStringLiteral("g%1").arg(index++), i % 3 ? 1.5 : 2.5);
        Tap(table->history.fullHistoryButton);
        Step(1.0 / 60, 3);
        SoarixHistoryPanel* road = table->history.historyPanelController;
        ASSERT_TRUE(road->historyPanel->ActiveInHierarchy());
        std::vector<SceneObject*> cells;
        for (int i = 0; i < road->CellCount(); ++i)
            if (SceneObject* cell = road->Cell(i); cell && cell->ActiveInHierarchy())
                cells.push_back(cell);
        const CutEntries found = FindCutEntries(cells);
        EXPECT_EQ(found.cut, std::vector<std::string>()) << width << " wide";
        EXPECT_GE(found.whole, 5 * 15) << "the grid is full, " << width << " wide";
        const Soarix::RoadResult latest = Soarix::BuildRoad(road->History(), road->rowCount).back();
        SceneObject* last = road->Cell(latest.row + latest.column * road->rowCount);
        EXPECT_EQ(FindCutEntries(std::vector<SceneObject*>{last}).whole, 1) << "the latest shows, " << width << " wide";
        road->CloseHistory();
        Step(1.0 / 60, 2);
    }
}

// A popup opened later stands in front: the round history over the win popup of a cash-out just before.
TEST_F(SoarixTable, TheHistoryOpenedAfterACashOutStandsOverItsWinPopup) {
    Betting("r1");
    PlaceAccepted("bet-1");
    TakeOff("r1");
    Fly("r1", 1.5, 2.3);
    Tap(table->bet.betButton);
    ASSERT_TRUE(Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":15,"multiplier":1.5}})"));
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5005)));
    SceneObject* win = table->feedback.winPopupPanel;
    ASSERT_TRUE(win->ActiveSelf());
    Step(0.5);
    Tap(table->history.fullHistoryButton);
    SceneObject* road = table->history.historyPopupPanel;
    ASSERT_TRUE(win->ActiveSelf() && road->ActiveSelf());
    ASSERT_EQ(win->Parent(), road->Parent());
    EXPECT_GT(road->SiblingIndex(), win->SiblingIndex());
}

}  // namespace
