/*
 * Checks what lies around and over the table: popups that lock the bet buttons, the profile and
 * wallet panels, the menu, the Big Road layout and the full history panel. ChromeTest opens and
 * closes popups and presses at places in the window, so that whatever lies on top takes the press.
 * FullHistoryTest builds on it: it scripts bet/history, sits down, opens the panel and waits until
 * the request is done and the entries exist. Its tests then measure window rectangles or read
 * pixels from a grabbed picture. The Big Road layout is also tested alone, as a plain function
 * from results to cells.
 */
#include "TableTest.h"
#include "support/Clipped.h"

#include "dragon_tiger/RoadMap.h"

namespace {

// The helpers that act step one frame afterwards, so that active states and locks have settled
// when a test reads them.
class ChromeTest : public TableTest {
protected:
    void OpenRules() {
        // Calls the handler itself, so the menu that holds the rule button need not be open.
        table->chrome.OnRuleClicked();
        Step();
    }
    void CloseRules() {
        table->chrome.commonRulesPopup->Close();
        Step();
    }
    void PressOn(SceneObject* object) {
        // Reports a press at a place in the window, not to the object: a popup covering that place
        // gets it. Click() on a button would go past whatever covers it.
        engine->ReportPointerPress(object->WindowRect().center());
        Step();
    }
    bool HistoryOpen() const { return table->chrome.fullHistoryPanel->ActiveInHierarchy(); }
    // The Dragon button stands in for the whole set of bet areas.
    bool CanBet() const { return table->betting.dragonBetButton->Interactable(); }
};

// The buttons are open only while betting is open, no popup covers the table and no bet is
// running. In each part below another of these decides, and closing the popup must work the state
// out afresh; bringing back the state from before the popup would be wrong in all three.
TEST_F(ChromeTest, BetButtonsFollowTheRoundWhenAPopupCloses) {
    ASSERT_TRUE(Sit());
    // Sitting down does not open betting by itself, so the true seen further down comes from the
    // round.
    ASSERT_FALSE(CanBet());

    // Betting opens while the rules cover the table: the buttons stay inert, and take the round on closing.
    OpenRules();
    ASSERT_TRUE(table->chrome.popupInputLocked);
    OpenBetting("r1");
    EXPECT_FALSE(CanBet());
    EXPECT_FALSE(table->chips.chip100Button->Interactable());
    CloseRules();
    EXPECT_TRUE(CanBet());
    EXPECT_TRUE(table->chips.chip100Button->Interactable());

    // A bet on its way when the popup closes keeps them off until its answer.
    Hold("bet/place");
    table->betting.dragonBetButton->Click();
    Step();
    OpenRules();
    CloseRules();
    EXPECT_FALSE(CanBet());
    Release("bet/place");
    StepUntil([this] { return !table->round.betRequestRunning; });
    EXPECT_TRUE(CanBet());

    // Betting closes under the popup: closing it gives no buttons back.
    OpenRules();
    RoundLocked(R"({"roundId":"r1"})");
    Step();
    CloseRules();
    EXPECT_FALSE(CanBet());
}

TEST_F(ChromeTest, APressOnAPopupOverTheHistoryButtonIsThePopups) {
    ASSERT_TRUE(Sit());
    SceneObject* button = table->chrome.historyButton;
    ASSERT_TRUE(button);

    OpenRules();
    PressOn(button);
    EXPECT_FALSE(HistoryOpen());
    CloseRules();

    // Uncovered, the press opens the history once, though the click follows it.
    PressOn(button);
    EXPECT_TRUE(HistoryOpen());
    // A real tap gives a press and then a click. The press has already opened the panel, so the
    // click must not open and load it a second time.
    table->chrome.historyButton->Click();
    StepUntil([this] { return !table->chrome.fullHistoryPanelController->requestRunning; });
    Step(0.1, 3);
    // One request is the table's own on sitting down and one is the panel's; a third would come
    // from the click.
    EXPECT_EQ(Requests("bet/history"), 2);
}

TEST_F(ChromeTest, TheLobbysProfileAndWalletOpenHereAndLockTheTableWhileOpen) {
    ASSERT_TRUE(Sit());
    TableChrome& chrome = table->chrome;
    ASSERT_TRUE(chrome.profilePanelManager && chrome.walletPanelManager);
    SceneObject* profile = chrome.profilePanelManager->profilePanel;
    EXPECT_FALSE(profile->ActiveInHierarchy()) << "both wait closed";
    EXPECT_FALSE(chrome.walletPanel->ActiveInHierarchy());
    OpenBetting("r1");
    ASSERT_TRUE(CanBet());

    chrome.profileButton->Click();
    Step();
    EXPECT_TRUE(profile->ActiveInHierarchy());
    EXPECT_FALSE(CanBet());
    // The shop button is locked as well, so the wallet cannot be opened on top of the profile.
    EXPECT_FALSE(chrome.shopButton->Interactable());
    chrome.profilePanelManager->CloseProfilePanel();
    Step();
    EXPECT_TRUE(CanBet());

    chrome.shopButton->Click();
    Step();
    EXPECT_TRUE(chrome.walletPanel->ActiveInHierarchy());
    // The shop button leads straight to the deposit page.
    EXPECT_TRUE(chrome.walletPanelManager->depositPage->ActiveInHierarchy());
    EXPECT_EQ(chrome.walletPanelManager->walletBalanceText->Text(), "1,000") << "the table's balance";
    EXPECT_FALSE(CanBet());
    PressOn(chrome.historyButton);
    EXPECT_FALSE(HistoryOpen()) << "a press in the wallet is the wallet's";
    chrome.walletPanelManager->CloseWalletPanel();
    Step();
    EXPECT_TRUE(CanBet());
}

TEST(BigRoad, StreaksGoDownThenTurnRightAndNewStreaksStartFromTheirCount) {
    using Cells = std::vector<RoadCell>;
    // A cell is column, row and code, listed in the order of the results. The grid is five rows
    // deep: seven D fill rows 0 to 4 of column 0 and go on to the right in row 4, to columns 1 and
    // 2. The T after them is the second streak and starts at the top of column 1, although the
    // tail already reaches column 2.
    const struct {
        const char* what;
        std::vector<QString> results;
        Cells cells;
    } cases[] = {
        {"none", {}, {}},
        {"short streaks",
         {"D", "D", "D", "T", "T", "D"},
         {{0, 0, "D"}, {0, 1, "D"}, {0, 2, "D"}, {1, 0, "T"}, {1, 1, "T"}, {2, 0, "D"}}},
        {"a tail, then a streak left of its end",
         {"D", "D", "D", "D", "D", "D", "D", "T"},
         {{0, 0, "D"}, {0, 1, "D"}, {0, 2, "D"}, {0, 3, "D"}, {0, 4, "D"}, {1, 4, "D"}, {2, 4, "D"}, {1, 0, "T"}}},
        {"a tie between dragons", {"D", "Tie", "D"}, {{0, 0, "D"}, {1, 0, "Tie"}, {2, 0, "D"}}},
        {"a streak turns right over an earlier tail",
         {"D", "D", "D", "D", "D", "D", "T", "T", "T", "T", "T"},
         {{0, 0, "D"},
          {0, 1, "D"},
          {0, 2, "D"},
          {0, 3, "D"},
          {0, 4, "D"},
          {1, 4, "D"},
          {1, 0, "T"},
          {1, 1, "T"},
          {1, 2, "T"},
          {1, 3, "T"},
          {2, 3, "T"}}},
    };
    // In the last case six D leave a tail at column 1, row 4. The five T go down column 1 as far
    // as row 3, find the cell below taken and turn right to column 2, row 3. A Tie counts as a
    // result of its own and breaks the streak around it.
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBigRoad(c.results), c.cells) << c.what;
}

TEST_F(ChromeTest, TheMenusLobbyRowLeavesForTheLobby) {
    ASSERT_TRUE(Sit());
    int loads = 0;
    // The comparison adds 1 for the lobby's scene and 0 for another, so a second load would show
    // as well as a missing one.
    QObject::connect(engine.get(), &Engine::SceneChanged,
                     [&loads](const QString& name) { loads += name == "Dashboard"; });
    Tap(table->chrome.moreButton);
    Step(0.05, 6);  // the menu slides in
    SceneObject* menu = table->chrome.moreMenuPanel;
    Button* lobby = table->lobbyButton;
    ASSERT_TRUE(menu && menu->ActiveSelf() && lobby);
    EXPECT_TRUE(menu->WindowRect().contains(lobby->WindowRect())) << "a row of the menu";
    EXPECT_EQ(lobby->WindowRect().size(), table->chrome.ruleButton->WindowRect().size()) << "as its other rows";
    Tap(lobby);
    Step(1.0 / 60, 2);
    EXPECT_EQ(loads, 1);
    // Hiding the menu would not be enough: the table's manager must be gone with its scene.
    EXPECT_FALSE(Find<DragonTigerGameManager>()) << "the table and its menu are gone";
}

TEST_F(ChromeTest, TheFullHistoryReadsWhatItCanOfALongOrOddList) {
    // The list starts with a number, a text and a null, which are no rounds, and then a round with
    // one card and "draw" for the tie. Of the 2000 that follow, the 250 with i % 8 == 0 spell the
    // winner with a blank after it.
    QByteArray records = "[1, \"x\", null, {\"winner\":\"draw\",\"tigerCard\":\"tiger_card-s10\"}";
    for (int i = 0; i < 2000; ++i)
        records += i % 8 ? R"(,{"winner":"tiger","dragonCard":"H2","tigerCard":"SK"})"
                         : R"(,{"winner":"dragon ","dragonCard":"CK","tigerCard":"D3"})";
    records += "]";
    answers["bet/history"] = {200, R"({"success":true,"data":{"history":)" + records + "}}"};
    ASSERT_TRUE(Sit());
    FullHistoryPanelController* history = table->chrome.fullHistoryPanelController;
    table->chrome.OnHistoryButtonClicked();
    StepUntil([&] { return !history->requestRunning && !history->createdItems.empty(); });

    // The limit applies to the list before unreadable records are dropped, so the three at the
    // front use up three places. The total in the label counts them too: 4 + 2000 = 2004.
    EXPECT_EQ(int(history->createdItems.size()), FullHistoryPanelController::MaxShownRounds - 3);
    EXPECT_EQ(history->lastRoundsText->Text(), "Last 2004 rounds");
    // Shares are taken of the Dragon and Tiger wins alone: 250 / 2000 = 12.5% and 1750 / 2000 =
    // 87.5%, both rounded up, so together they read 101. With the tie in the divisor they would
    // fall just below the halves and read 12% and 87%.
    EXPECT_EQ(history->dragonPercentText->Text(), "13%");
    EXPECT_EQ(history->tigerPercentText->Text(), "88%");
    Step();
    EXPECT_TRUE(HistoryOpen());
}

// Three rounds, oldest last: a Tie, a Tiger and a Dragon, each with its cards.
constexpr const char* ThreeRounds =
    R"({"success":true,"data":[{"winner":"TIE","dragonCard":"H2","tigerCard":"S2"},)"
    R"({"winner":"T","dragonCard":"H3","tigerCard":"SK"},{"winner":"D","dragonCard":"CK","tigerCard":"D3"}]})";

class FullHistoryTest : public ChromeTest {
protected:
    // Opens the panel on three rounds, oldest last: a Tie, a Tiger and a Dragon, each with its cards.
    FullHistoryPanelController* OpenOnThreeRounds(const std::function<void(FullHistoryPanelController&)>& set = {}) {
        answers["bet/history"] = {
            200,
            R"({"success":true,"data":[{"winner":"TIE","dragonCard":"H2","tigerCard":"S2"},)"
            R"({"winner":"T","dragonCard":"H3","tigerCard":"SK"},{"winner":"D","dragonCard":"CK","tigerCard":"D3"}]})"};
        // GoogleTest's ASSERT macros return nothing and so do not compile in a function with a
        // result; the null pointer is what the callers assert on.
        if (!Sit())
            return nullptr;
        FullHistoryPanelController* history = table->chrome.fullHistoryPanelController;
        // Runs before the panel opens, because the rows are built with these settings when it
        // fills.
        if (set)
            set(*history);
        table->chrome.OnHistoryButtonClicked();
        // Asking for three entries, and not just for the end of the request, tells a filled panel
        // from one with nothing to show.
        StepUntil([&] { return !history->requestRunning && history->createdItems.size() == 3; });
        // A few more frames let the layout place the new entries before a test measures them.
        Step(1.0 / 60, 3);
        return history;
    }
    // Within this fixture the name hides the Chips() that counts the chips in a holder.
    static std::vector<SceneObject*> Chips(const FullHistoryPanelController& history) {
        std::vector<SceneObject*> chips;
        for (const auto& chip : history.createdItems)
            chips.push_back(chip->Object());
        return chips;
    }
};

TEST_F(FullHistoryTest, RowsAreSpacedAsTheirSettingsSay) {
    FullHistoryPanelController* history = OpenOnThreeRounds([](FullHistoryPanelController& panel) {
        panel.itemSpacing = 20;
        panel.roadMapColumnSpacing = 6;
        panel.cardHistoryItemSpacing = 30;
    });
    ASSERT_TRUE(history);
    // Measures from one entry's right edge to the next one's left edge, in window coordinates, so
    // n entries give n - 1 gaps.
    const auto gaps = [](const auto& objects) {
        std::vector<int> found;
        for (std::size_t i = 1; i < objects.size(); ++i)
            found.push_back(qRound(objects[i]->WindowRect().left() - objects[i - 1]->WindowRect().right()));
        return found;
    };
    EXPECT_EQ(gaps(Chips(*history)), (std::vector<int>{20, 20}));
    EXPECT_EQ(gaps(history->createdRoadMapColumns), (std::vector<int>{6, 6})) << "D, T and Tie: three columns";
    EXPECT_EQ(gaps(history->createdCardHistoryItems), (std::vector<int>{30, 30}));
}

TEST_F(FullHistoryTest, AShortRowOfRecentRoundsSitsInTheMiddleAndALongOneOpensOnTheNewest) {
    FullHistoryPanelController* history = OpenOnThreeRounds();
    ASSERT_TRUE(history);
    std::vector<SceneObject*> chips = Chips(*history);
    const QRectF view = history->recentRoundsScrollView->WindowRect();
    const qreal middle = (chips.front()->WindowRect().left() + chips.back()->WindowRect().right()) / 2;
    EXPECT_NEAR(middle, view.center().x(), 1);
    EXPECT_NEAR(chips.front()->WindowRect().center().y(), view.center().y(), 1);

    QByteArray records = "[";
    for (int i = 0; i < 40; ++i)
        records += R"({"winner":"D","dragonCard":"CK","tigerCard":"D3"},)";
    // The last record's comma is overwritten with the closing bracket, which makes the list valid
    // JSON.
    records.back() = ']';
    // Fills the open panel directly, without another request.
    history->Populate(Json::Parse(records).value);
    Step(1.0 / 60, 3);
    // Read again, since the list taken earlier holds the three chips from before.
    chips = Chips(*history);
    ASSERT_EQ(chips.size(), 40u);
    EXPECT_NEAR(chips.back()->WindowRect().right(), view.right(), 1) << "the newest round is in view";
    // The oldest chip lies outside the view on the left, which shows that the row really is longer
    // than the view.
    EXPECT_LT(chips.front()->WindowRect().left(), view.left());
    EXPECT_NEAR(chips.front()->WindowRect().center().y(), view.center().y(), 1);
}

TEST_F(FullHistoryTest, TheNewestCardEntrysTagLiesWithinTheView) {
    FullHistoryPanelController* history = OpenOnThreeRounds();
    ASSERT_TRUE(history);
    // The answer lists the newest round first and the row shows it last, so back() is the newest
    // entry. The oldest has the tag as well, but switched off.
    SceneObject* tag = history->createdCardHistoryItems.back()->Find("NewTag");
    ASSERT_TRUE(tag && tag->ActiveInHierarchy());
    EXPECT_FALSE(history->createdCardHistoryItems.front()->Find("NewTag")->ActiveSelf());
    const QRectF view = history->cardHistoryScrollView->WindowRect();
    EXPECT_TRUE(view.contains(tag->WindowRect())) << "the view clips what lies outside it";
}

TEST_F(FullHistoryTest, ABigRoadCellsCodeIsSizedFromTheCell) {
    FullHistoryPanelController* history = OpenOnThreeRounds();
    ASSERT_TRUE(history);
    const float cell = history->GetRoadMapCellSize();
    // Above 30 the computed sizes stay clear of their least values: 0.55 * 30 gives 16 against 10,
    // and 0.34 * 30 gives 10 against 8. The table below therefore tests the shares alone.
    ASSERT_GT(cell, 30) << "five cells fill the view's height";
    // The three letters of Tie need a smaller share of the cell than a single letter. The cast
    // cuts the fraction off: a cell of 50 gives 27 for D and 17 for Tie.
    const struct {
        std::size_t column;
        const char* code;
        int size;
    } cells[] = {{0, "D", int(0.55f * cell)}, {1, "T", int(0.55f * cell)}, {2, "Tie", int(0.34f * cell)}};
    for (const auto& c : cells) {
        auto* label = history->createdRoadMapColumns[c.column]->Find("Cell1")->FindInChildren<Label>(true);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->Text(), c.code);
        EXPECT_EQ(label->property("fontSize").toInt(), c.size) << c.code;
    }
    // A tiny cell keeps a readable least size.
    EXPECT_EQ(FullHistoryPanelController::RoadMapTextSize("Tie", 10), 8);
    // Here 0.55 * 10 would give 5, which is raised to 10; the 3 worked out for Tie is raised to 8.
    EXPECT_EQ(FullHistoryPanelController::RoadMapTextSize("D", 10), 10);
}

// A side without a cell picture of its own shows the empty cell in that side's colour, as the scene's empty cell.
TEST_F(FullHistoryTest, ASideWithoutItsCellPictureShowsTheEmptyCellInItsColour) {
    FullHistoryPanelController* history =
        OpenOnThreeRounds([](FullHistoryPanelController& panel) { panel.roadMapTigerSprite = QUrl(); });
    ASSERT_TRUE(history);
    ASSERT_FALSE(history->roadMapEmptyCellSprite.isEmpty()) << "the scene sets the empty cell";
    const QImage shot = window->grabWindow();
    // Away from the code in the middle: the cell's rim, where the empty cell's picture has its light ring.
    const auto ringOf = [&](std::size_t column) {
        SceneObject* cell = history->createdRoadMapColumns[column]->Find("Cell1");
        const QRectF rect = cell->WindowRect();
        QColor brightest(Qt::black);
        // Scans the left 30% of the cell at half its height and keeps the lightest pixel, so the
        // test need not know just where the ring lies. It stops short of the code in the middle.
        for (qreal x = rect.left() + 2; x < rect.left() + rect.width() * 0.3; ++x) {
            const QColor shown(shot.pixel(QPointF(x, rect.center().y()).toPoint()));
            if (shown.lightness() > brightest.lightness())
                brightest = shown;
        }
        return brightest;
    };
    // The columns stand in the order D, T, Tie, so column 1 is Tiger's.
    const QColor tiger = ringOf(1);
    // The empty cell is purple as it stands; in Tiger's orange its red leads.
    EXPECT_GT(tiger.red(), tiger.blue() + 15) << tiger.name().toStdString();
}

// Each row of a long history opens on its newest entries and shows them whole: none begins or ends cut by the
// view's edge, at 16:9 and wider.
TEST_F(FullHistoryTest, EveryRowShowsWholeEntriesOnly) {
    QByteArray records = "[";
    for (int i = 0; i < 60; ++i)  // a new Big Road column every second round
        records += i % 4 < 2 ? R"({"winner":"D","dragonCard":"CK","tigerCard":"D3"},)"
                             : R"({"winner":"T","dragonCard":"H3","tigerCard":"SK"},)";
    records.back() = ']';
    answers["bet/history"] = {200, R"({"success":true,"data":)" + records + "}"};
    ASSERT_TRUE(Sit());
    FullHistoryPanelController* history = table->chrome.fullHistoryPanelController;
    // 1280 by 720 is 16:9 and 1600 by 720 is 20:9. The panel is closed after each width and opened
    // again, so both widths go through a full opening.
    for (const int width : {1280, 1600}) {
        window->resize(width, 720);
        stage->setSize({qreal(width), 720});
        const int asked = Requests("bet/history");
        history->Open();
        // At the second width the panel may still hold the first one's 60 entries, so the wait
        // asks for a new request as well as for its end.
        StepUntil([&] { return Requests("bet/history") > asked && !history->requestRunning; });
        Step(1.0 / 60, 3);
        ASSERT_EQ(history->createdItems.size(), 60u);
        std::vector<SceneObject*> columns(history->createdRoadMapColumns.begin(), history->createdRoadMapColumns.end());
        std::vector<SceneObject*> cards(history->createdCardHistoryItems.begin(),
                                        history->createdCardHistoryItems.end());
        const std::pair<const char*, std::vector<SceneObject*>> rows[] = {
            {"recent rounds", Chips(*history)}, {"Big Road", columns}, {"cards", cards}};
        for (const auto& [row, entries] : rows) {
            const CutEntries found = FindCutEntries(entries);
            EXPECT_EQ(found.cut, std::vector<std::string>()) << row << ", " << width << " wide";
            // A row that shows nothing has no cut entries either, so some whole ones are asked for
            // too.
            EXPECT_GE(found.whole, 4) << row << ", " << width << " wide";
            EXPECT_EQ(FindCutEntries(std::vector<SceneObject*>{entries.back()}).whole, 1)
                << row << ": the newest shows, " << width << " wide";
        }
        table->chrome.CloseFullHistoryPanel();
        Step(1.0 / 60, 2);
    }
}

// The share bars are drawn in their fill colours.
TEST_F(FullHistoryTest, ShareBarsShowTheirFillColours) {
    FullHistoryPanelController* history = OpenOnThreeRounds([](FullHistoryPanelController& panel) {
        // Green and magenta have no channel in common, so the channels alone tell which fill was
        // drawn. The bounds of 150 and 40 leave room for some shading.
        panel.dragonFillColor = QColor(0, 255, 0);
        panel.tigerFillColor = QColor(255, 0, 255);
    });
    ASSERT_TRUE(history);
    const QImage shot = window->grabWindow();
    const auto shownAt = [&](SceneObject* bar, qreal share) {
        const QRectF rect = bar->WindowRect();
        return QColor(shot.pixel(QPointF(rect.left() + rect.width() * share, rect.center().y()).toPoint()));
    };
    // One Dragon and one Tiger make each share 50%. The Dragon bar is read at a quarter of its
    // width and the Tiger bar at three quarters, well away from the middle.
    const QColor dragon = shownAt(history->dragonPercentFillImage, 0.25);
    const QColor tiger = shownAt(history->tigerPercentFillImage, 0.75);
    EXPECT_GT(dragon.green(), 150) << dragon.name().toStdString();
    EXPECT_LT(std::max(dragon.red(), dragon.blue()), 40) << dragon.name().toStdString();
    EXPECT_GT(std::min(tiger.red(), tiger.blue()), 150) << tiger.name().toStdString();
    EXPECT_LT(tiger.green(), 40) << tiger.name().toStdString();
}

}  // namespace
