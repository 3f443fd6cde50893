/*
 * Checks what the table shows of everyone but the player: the seated players on both sides, the
 * crowd behind one panel, their chips, their floating results and their avatars. The tests sit
 * down, seat players through an event, raise bets or results on the link, step frames and then
 * read the scene. A chip travels from its bettor through the flying layer into the holder of its
 * side, and after a win from there back to the bettor. Layers also keep hidden objects for later
 * use, so what is shown is counted by active children.
 */
#include "TableTest.h"

#include "dragon_tiger/DragonTigerRemoteChip.h"

#include "platform/PictureDownload.h"
#include "platform/Texture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>

namespace {

// Thin helpers that turn JSON into the event payloads and raise them on the link. They neither
// step nor wait, so a test decides how many events fall into one frame.
class OtherPlayersTest : public TableTest {
protected:
    // States the whole seating at once: a seat that the new list does not fill is emptied.
    void Seat(const char* json) { Raise(link->OnVipPlayersUpdated, Read<DragonTigerVipPlayersPayload>(json)); }
    void OtherBet(const char* json) { Raise(link->OnDragonTigerBetPlaced, Read<DragonTigerBetPlacedPayload>(json)); }
    void Result(const QByteArray& json) {
        Raise(link->OnDragonTigerBetResult, Read<DragonTigerBetResultPayload>(json.constData()));
    }
    // What a layer shows: its active children.
    static int Shown(const SceneObject* layer) {
        const auto& children = layer->Children();
        return int(std::count_if(children.begin(), children.end(), [](auto* c) { return c->ActiveSelf(); }));
    }
    // The usual company, with its edge cases built in: v1 has a blank display id and a negative
    // balance, and v4 is one too many for the left side. That seats v1, v2 and v3 on the left and
    // v5 on the right, while p1 belongs to the crowd.
    static constexpr const char* Players =
        R"({"left":[{"userId":"v1","displayId":" ","vipLevel":"VIP3","balance":-5},{"userId":"v2","displayId":"ZV2"},
                    {"userId":"v3"},{"userId":"v4"}],
            "right":[{"userId":"v5","balance":1000}],"otherPlayers":[{"userId":"p1"}]})";
};

TEST_F(OtherPlayersTest, SeatsFillByPositionAndTheTopSeatsShowTheirBalance) {
    ASSERT_TRUE(Sit());
    Seat(Players);
    OtherPlayers& others = table->others;
    EXPECT_EQ(others.leftSeat1->CurrentUserId(), "v1");
    EXPECT_EQ(others.leftSeat1->userIdText->Text(), "v1") << "a blank display id shows the user id";
    // The payload says -5.
    EXPECT_EQ(others.leftSeat1->balanceText->Text(), "0.00") << "never below nothing";
    EXPECT_TRUE(others.leftSeat1->specialBadgeImage->ActiveSelf());
    EXPECT_EQ(others.leftSeat2->userIdText->Text(), "ZV2");
    EXPECT_FALSE(others.leftSeat2->balancePanel->ActiveSelf());
    EXPECT_EQ(others.leftSeat3->CurrentUserId(), "v3") << "the fourth on a side is not seated";
    EXPECT_FALSE(others.rightSeat2->Object()->ActiveSelf());
    EXPECT_TRUE(others.otherPlayersPanel->ActiveSelf());

    // The bet names "V5" and the seat "v5": ids match without regard to case, and the bet comes
    // off the balance, 1000 - 250 = 750.
    Raise(link->OnBetPlaced, Read<BetPlacedPayload>(R"({"betId":"b","userId":"V5","selection":"D","amount":250})"));
    EXPECT_EQ(others.rightSeat1->balanceText->Text(), "750.00");
    Seat(R"({"left":[],"right":[]})");
    EXPECT_FALSE(others.otherPlayersPanel->ActiveSelf());
    EXPECT_FALSE(others.leftSeat1->Object()->ActiveSelf());
}

// A seat's balance reads whole between the rounded ends of its plate.
TEST_F(OtherPlayersTest, ASeatsBalanceFitsWithinItsPlate) {
    ASSERT_TRUE(Sit());
    for (const char* balance : {"5", "318300", "999999.99"}) {
        Seat(QByteArray(R"({"left":[{"userId":"v1","balance":)") + balance + R"(}],"right":[]})");
        Step();
        const Label* text = table->others.leftSeat1->balanceText;
        const auto* plate = qobject_cast<const Picture*>(table->others.leftSeat1->balancePanel.data());
        ASSERT_TRUE(plate);
        const QQuickItem* shown = nullptr;
        // The label draws its words through a child item, found here by the `truncated` property
        // that a QML text has. Without such a child the assertion below stops the test.
        for (const QQuickItem* part : text->childItems())
            if (part->property("truncated").isValid())
                shown = part;
        ASSERT_TRUE(shown);
        // Asked before the width, because a text cut short would fit between the ends without
        // being whole.
        EXPECT_FALSE(shown->property("truncated").toBool()) << text->Text().toStdString();
        const QRectF bounds = plate->WindowRect();
        const double ends = plate->property("border").toDouble();
        const double width = shown->property("contentWidth").toDouble();
        // The text is centred, so its drawn edges lie half its content width to either side of the
        // centre. On a plate from 0 to 100 with ends of 12, a text 60 wide runs from 20 to 80 and
        // fits between 12 and 88.
        const double left = text->WindowRect().center().x() - width / 2;
        EXPECT_GE(left, bounds.left() + ends) << text->Text().toStdString() << " runs into the plate's left end";
        EXPECT_LE(left + width, bounds.right() - ends) << text->Text().toStdString() << " into its right end";
        EXPECT_GE(bounds.left(), 0) << "on the screen";
    }
}

TEST_F(OtherPlayersTest, ATopSeatWithoutABalancePanelStillFollowsItsBalance) {
    ASSERT_TRUE(Sit());
    VipPlayerSeatUI* seat = table->others.rightSeat1;
    // Cleared before the seat is filled, since filling is what must log the missing panel.
    seat->balancePanel = nullptr;
    Seat(Players);
    EXPECT_EQ(Logged("BalancePanel assign nahi hai -> "), 1) << "said once, when the seat fills";
    Raise(link->OnBetPlaced, Read<BetPlacedPayload>(R"({"betId":"b","userId":"v5","selection":"D","amount":250})"));
    Raise(link->OnBetPlaced, Read<BetPlacedPayload>(R"({"betId":"c","userId":"v5","selection":"T","amount":50})"));
    // Both bets are taken off without the panel: 1000 - 250 - 50 = 700.
    EXPECT_EQ(seat->balanceText->Text(), "700.00");
    EXPECT_TRUE(seat->balanceText->ActiveSelf());
    EXPECT_EQ(Logged("BalancePanel assign nahi hai -> "), 1) << "not again at every bet";
}

TEST_F(OtherPlayersTest, AnotherPlayersBetFliesItsOwnChipOrNothing) {
    // The first three rows land a chip: 99.6 rounds to the chip of 100, " draw " is trimmed and
    // means the tie, and "t" means the tiger. The others show nothing: no chip of 250 or 12.5
    // exists, a rejected bet, the player's own bet, an unknown side, and a round other than r1. p9
    // is in no list of players, yet its bet still shows.
    const struct {
        const char* bet;
        const char* holder;  // where a chip lands: "dragon", "tie", "tiger" or "none"
        int amount;
    } cases[] = {
        {R"({"userId":"v2","betAmount":99.6,"betOn":"DRAGON"})", "dragon", 100},
        {R"({"userId":"p9","betAmount":500,"betOn":" draw "})", "tie", 500},
        {R"({"userId":"v1","betAmount":1000,"betOn":"t"})", "tiger", 1000},
        {R"({"userId":"v2","betAmount":250,"betOn":"DRAGON"})", "none", 0},
        {R"({"userId":"v2","betAmount":12.5,"betOn":"DRAGON"})", "none", 0},
        {R"({"userId":"v2","betAmount":100,"betOn":"DRAGON","status":"rejected"})", "none", 0},
        {R"({"userId":"me","betAmount":100,"betOn":"DRAGON"})", "none", 0},
        {R"({"userId":"v2","betAmount":100,"betOn":"BANKER"})", "none", 0},
        {R"({"userId":"v2","betAmount":100,"betOn":"TIE","roundId":"old"})", "none", 0},
    };
    // Each case sits down again, so that no chip of the case before is counted.
    for (const auto& c : cases) {
        ASSERT_TRUE(Sit());
        OpenBetting("r1");
        Seat(Players);
        OtherBet(c.bet);
        Step(0.05, 20);
        // "none" equals no side's name, so for those rows all three holders must be empty.
        const QLatin1String side(c.holder);
        for (BetSide holderSide : {BetSide::Dragon, BetSide::Tie, BetSide::Tiger}) {
            SceneObject* holder = table->flight.OtherPlayersHolder(holderSide);
            const bool expected = side == BetSideName(holderSide).toLower();
            ASSERT_EQ(Chips(holder), expected ? 1 : 0) << c.bet;
            if (expected) {
                const auto* tag = holder->Children().front()->GetComponent<DragonTigerRemoteChip>();
                ASSERT_TRUE(tag) << c.bet;
                EXPECT_EQ(tag->Amount(), c.amount) << c.bet;
            }
        }
        EXPECT_EQ(Chips(table->flight.dragonChipContainer), 0) << "never among the player's own";
        EXPECT_EQ(table->others.leftSeat2->Object()->AnchoredPosition(), QPointF(78, 0)) << "the lean ends at rest";
    }
    // Counted over all nine cases, in each of which the message could have been logged again.
    EXPECT_EQ(Logged("No exact chip for amount: 250"), 1);
    EXPECT_EQ(Logged("UNKNOWN BET SIDE -> BANKER"), 1);
}

TEST_F(OtherPlayersTest, AWinnersChipsGoBackToItsSeatAndNoOneElses) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1");
    Seat(Players);
    OtherBet(R"({"userId":"v1","betAmount":100,"betOn":"DRAGON"})");
    OtherBet(R"({"userId":"v1","betAmount":500,"betOn":"DRAGON"})");
    OtherBet(R"({"userId":"v2","betAmount":50,"betOn":"DRAGON"})");
    Step(0.05, 20);
    SceneObject* holder = table->flight.vipDragonChipContainer;
    ASSERT_EQ(Chips(holder), 3);
    // The status has blanks and small letters here, and must still count as a win.
    Result(R"({"userId":"v1","roundId":"r1","status":" won ","betOn":"DRAGON","winAmount":1200})");
    Result(R"({"userId":"v2","status":"LOST","betOn":"DRAGON","betAmount":12.5})");
    QStringList texts;
    // Texts come and go, so each different one is collected over the frames instead of being
    // looked for at one moment.
    for (int i = 0; i < 30; ++i) {
        Step(0.05);
        for (const Label* label : table->others.playerResultFlyLayer->FindAllInChildren<Label>(false)) {
            if (!texts.contains(label->Text()) && label->Text() != "")
                texts << label->Text();
        }
    }
    EXPECT_TRUE(texts.contains("1,200")) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains("-12.5")) << texts.join(u'|').toStdString();
    // Three chips lay there, two from v1 and one from v2. The loser's chip stays in the holder.
    EXPECT_EQ(Chips(holder), 1) << "only the winner's two chips went back";
    EXPECT_EQ(holder->Children().front()->GetComponent<DragonTigerRemoteChip>()->UserId(), "v2");
    // v1 sat down with -5 and ends at exactly the 1200 won, so the win is added to zero and not to
    // a debt.
    EXPECT_EQ(table->others.leftSeat1->balanceText->Text(), "1,200.00");
    Step(0.1, 40);
    EXPECT_EQ(table->others.playerResultFlyLayer->FindAllInChildren<Picture>(false).size(), 0u)
        << "texts and glows clean up after themselves";

    // A place that goes while its result shows takes the text, the glow and the chips on their way with it.
    OtherBet(R"({"userId":"v1","betAmount":100,"betOn":"DRAGON"})");
    OtherBet(R"({"userId":"v1","betAmount":500,"betOn":"DRAGON"})");
    Step(0.05, 20);
    Result(R"({"userId":"v1","status":"WON","betOn":"DRAGON","winAmount":1200})");
    // Four steps of 0.05 stop the scene halfway, with the text up and the first of two chips in
    // the air. The two assertions below confirm this, as the removal of the place would otherwise
    // prove nothing.
    Step(0.05, 4);
    SceneObject* layer = table->others.playerResultFlyLayer;
    ASSERT_EQ(layer->FindAllInChildren<Label>(false).size(), 1u);
    ASSERT_EQ(table->flight.flyingChipLayer->FindAllInChildren<DragonTigerRemoteChip>(false).size(), 1u)
        << "the first chip is on its way home";
    // The place that the text, the glow and the returning chips aim at disappears under them. They
    // must notice and end by themselves.
    Engine::Current()->Destroy(table->others.leftSeat1->ResultTarget());
    Step(0.1, 40);
    EXPECT_EQ(Shown(layer), 0);
    EXPECT_EQ(Shown(table->flight.flyingChipLayer), 0);
}

TEST_F(OtherPlayersTest, AWinnerWhoseChipsACrowdFoldedAwayStillSeesThemGoHome) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1");
    Seat(Players);
    ChipFlight& flight = table->flight;
    SceneObject* holder = flight.vipDragonChipContainer;
    // The pointers become null when a tag is destroyed, so a new tag at the same address is not
    // taken for the old one.
    std::vector<std::pair<QPointer<DragonTigerRemoteChip>, QString>> owners;  // every tag seen, its first bettor
    int changed = 0, mostDrawn = 0;
    // Steps frame by frame and, after each, compares every lying chip with the bettor it was first
    // seen with. It also keeps the highest number of chips drawn at once, lying and flying
    // together.
    const auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1.0 / 60);
            for (SceneObject* chip : holder->Children()) {
                DragonTigerRemoteChip* tag = chip->GetComponent<DragonTigerRemoteChip>();
                const auto seen = std::find_if(owners.begin(), owners.end(), [&](auto& o) { return o.first == tag; });
                if (seen == owners.end())
                    owners.emplace_back(tag, tag ? tag->UserId() : QString());
                else
                    changed += tag && seen->second != tag->UserId();
            }
            mostDrawn = std::max(mostDrawn, Chips(holder) + Shown(flight.flyingChipLayer));
        }
    };
    // The seat and one of the crowd bet first; then the crowd buries their chips under two hundred more.
    OtherBet(R"({"userId":"v1","betAmount":100,"betOn":"DRAGON"})");
    OtherBet(R"({"userId":"v1","betAmount":500,"betOn":"DRAGON"})");
    OtherBet(R"({"userId":"p1","betAmount":50,"betOn":"DRAGON"})");
    watch(30);
    // The users run from p2 to p31 and repeat every 30 bets, so v1 and p1 get no further chips. p2
    // bets at 0, 30, 60, 90, 120, 150 and 180, which makes the seven chips expected below.
    for (int i = 0; i < 200; ++i) {
        OtherBet(QByteArray(R"({"userId":"p)" + QByteArray::number(2 + i % 30) + R"(","betAmount":10,"betOn":"D"})")
                     .constData());
        if (i % 4 == 3)
            watch(1);
    }
    watch(30);
    // The holder is full, which means that the earliest chips have been folded away.
    ASSERT_EQ(Chips(holder), flight.maximumOtherPlayersChips);
    const auto v1 = Read<DragonTigerBetResultPayload>(R"({"userId":"v1","betOn":"DRAGON"})");
    ASSERT_TRUE(table->others.FindRemoteWinningChips(v1).empty()) << "their chips no longer lie at the table";

    // The peak starts again at zero, so the limit below judges the flight home and not the crowd's
    // arrival.
    mostDrawn = 0;  // from here on, chips that lie or fly home
    for (const char* winner : {"v1", "p1", "p2"})
        Result(QByteArray(R"({"userId":")") + winner + R"(","status":"WON","betOn":"DRAGON","winAmount":200})");
    watch(120);
    // The counts are those of the bets made, two for v1 and one for p1, though the chips of v1
    // were no longer on the table when the result came.
    EXPECT_EQ(Logged("WINNING CHIPS RETURN -> User: v1 | Chips: 2 | Target: AvatarImage"), 1);
    EXPECT_EQ(Logged("WINNING CHIPS RETURN -> User: p1 | Chips: 1"), 1);
    EXPECT_EQ(Logged("WINNING CHIPS RETURN -> User: p2 | Chips: 7"), 1);
    EXPECT_EQ(changed, 0) << "a chip never changes its bettor";
    // Twice the holder's limit: a full holder, and as many again in the air.
    EXPECT_LE(mostDrawn, 2 * flight.maximumOtherPlayersChips);
    // Chips still lying must belong to others; any that a winner had left on the table have gone
    // as well.
    for (SceneObject* chip : holder->Children())
        EXPECT_FALSE(QStringList({"v1", "p1", "p2"}).contains(chip->GetComponent<DragonTigerRemoteChip>()->UserId()));
}

TEST_F(OtherPlayersTest, ACrowdedSettlementsResultsCanEachBeRead) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1");
    Seat(Players);
    // Eleven results: two for v1, three each for v2, the player and p1. The crowd's place shows
    // two at the most, so p1's third is not up and ten remain: 2 + 3 + 3 + 2.
    const char* results[][3] = {{"v1", "WON", "DRAGON"}, {"v1", "LOST", "TIGER"}, {"v2", "LOST", "TIE"},
                                {"v2", "WON", "DRAGON"}, {"v2", "LOST", "TIGER"}, {"me", "WON", "DRAGON"},
                                {"me", "LOST", "TIGER"}, {"me", "LOST", "TIE"},   {"p1", "WON", "DRAGON"},
                                {"p1", "LOST", "TIE"},   {"p1", "LOST", "TIGER"}};
    for (const auto& [user, status, side] : results)
        Result(QByteArray(R"({"userId":")") + user + R"(","status":")" + status + R"(","betOn":")" + side +
               R"(","betAmount":10000,"winAmount":20000})");
    // What a result must not cover: the player's balance with its coin, and the name and balance
    // of each seat.
    std::vector<const SceneObject*> names{table->betting.balanceText,
                                          table->betting.balanceText->Parent()->Find(QStringLiteral("Coin"))};
    ASSERT_TRUE(names.back());
    for (VipPlayerSeatUI* seat : table->others.Seats())
        names.insert(names.end(), {seat->userIdText, seat->balanceText});
    // A result's box takes in its plate, when it has one.
    const auto box = [](const SceneObject* label) {
        QRectF drawn = label->mapRectToScene(label->boundingRect());
        for (const QQuickItem* part : label->childItems()) {
            // A child with an `item` property is a loader; while its item is null it draws
            // nothing, and its rectangle must not enlarge the box. Children without that property
            // count as soon as they are visible.
            const QVariant made = part->property("item");
            if (part->isVisible() && (!made.isValid() || made.value<QObject*>()))
                drawn |= part->mapRectToScene(part->boundingRect());
        }
        return drawn;
    };
    // An overlap of up to half a pixel in height passes, so that boxes which merely touch are not
    // reported.
    const auto over = [](const QRectF& a, const QRectF& b) { return a.intersected(b).height() > 0.5; };
    for (int frame = 0; frame < 60; ++frame) {
        Step(1.0 / 60);
        if (frame < 20)
            continue;  // once they have grown to their size, and while they hold
        std::vector<const Label*> shown;
        for (const Label* text : table->others.playerResultFlyLayer->FindAllInChildren<Label>(false))
            shown.push_back(text);
        ASSERT_EQ(shown.size(), 10u) << "each result at its place, the crowd's two at the most";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(over(box(shown[i]), box(shown[j])))
                    << shown[i]->Text().toStdString() << " over " << shown[j]->Text().toStdString();
            // A seat without a player, or with its balance panel hidden, has labels that are not
            // drawn, and those cannot be covered.
            for (const SceneObject* name : names)
                EXPECT_FALSE(name->ActiveInHierarchy() && over(box(shown[i]), box(name)))
                    << shown[i]->Text().toStdString() << " over " << name->Name().toStdString();
            EXPECT_TRUE(QRectF(QPointF(), QSizeF(window->size())).contains(box(shown[i])))
                << shown[i]->Text().toStdString() << " off the screen";
        }
        if (HasFailure())
            break;
    }
}

TEST_F(OtherPlayersTest, ChipsLieInsideTheirAreaAndNoChipHidesTheOddsTheStakesOrTheSeats) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1");
    Seat(Players);
    const char* sides[] = {"DRAGON", "TIE", "TIGER"};
    // The three sides take turns, so each gets 100 of the 300 bets, from nine bettors of the
    // crowd.
    for (int i = 0; i < 300; ++i) {
        OtherBet(QByteArray(R"({"userId":"p)" + QByteArray::number(i % 9) + R"(","betAmount":500,"betOn":")" +
                            sides[i % 3] + R"("})")
                     .constData());
        if (i % 4 == 3)
            Step(1.0 / 60);
    }
    Step(0.05, 20);
    // Drawing order among the table's parts: whatever comes after the flight layer is drawn over every chip.
    SceneObject* flying = table->flight.flyingChipLayer;
    const std::vector<SceneObject*> parts = flying->Parent()->Children();
    // Climbs from a nested part to its ancestor beside the flying layer and returns that
    // ancestor's place in the drawing order. A label deep inside a panel is therefore judged by
    // the place of the panel.
    const auto at = [&](const SceneObject* part) {
        for (; part && part->Parent() != flying->Parent(); part = part->Parent()) {
        }
        return std::find(parts.begin(), parts.end(), part) - parts.begin();
    };
    for (BetSide side : {BetSide::Dragon, BetSide::Tie, BetSide::Tiger}) {
        Button* area = table->betting.BetButton(side);
        const QRectF inside = area->mapRectToScene(area->boundingRect());
        const Label* stake = side == BetSide::Dragon ? table->betting.dragonBetText
                             : side == BetSide::Tie  ? table->betting.tieBetText
                                                     : table->betting.tigerBetText;
        // The odds are the first label under the stake's grandparent. The name is checked next, so
        // a changed layout fails there instead of comparing the wrong label.
        const auto* odds = stake->Parent()->Parent()->FindInChildren<Label>(false);
        ASSERT_TRUE(odds && odds->Name() == "OddsText") << BetSideName(side).toStdString();
        EXPECT_EQ(odds->Text(), side == BetSide::Tie ? "1:8" : "1:1");
        EXPECT_GT(at(odds), at(flying)) << "the odds read over the chips";
        EXPECT_GT(at(stake), at(flying)) << "and so does the stake";
        EXPECT_TRUE(inside.contains(odds->mapRectToScene(odds->boundingRect()))) << "over its own area";
        for (SceneObject* holder : {table->flight.PlayerHolder(side), table->flight.OtherPlayersHolder(side)}) {
            for (SceneObject* chip : holder->Children())
                EXPECT_TRUE(inside.contains(chip->mapRectToScene(chip->boundingRect())))
                    << BetSideName(side).toStdString() << " chip out of its area";
        }
        // Shows that the loops above had chips to look at; an empty holder would have passed them
        // without a single check.
        EXPECT_GT(Chips(table->flight.OtherPlayersHolder(side)), 50);
    }
    for (VipPlayerSeatUI* seat : table->others.Seats())
        EXPECT_GT(at(seat->userIdText), at(flying)) << "a seat's name reads over the chips that fly by";
    EXPECT_GT(at(table->others.playerResultFlyLayer), at(table->others.leftSeat1->Object()))
        << "and the results over the seats";
}

// A crowd betting 200 times a second for ten seconds: every chip that has landed lies inside its bet area, and
// no more than a few are ever on their way, outside every area, at every frame, at 16:9 and wider.
TEST_F(OtherPlayersTest, UnderACrowdChipsLieInsideTheirAreasAndFewFly) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1", 60);
    Seat(Players);
    const char* sides[] = {"DRAGON", "TIE", "TIGER"};
    int bet = 0;
    // The table is not set up anew for the second width: chips already lying must move along with
    // their areas when the window grows.
    for (const int width : {1280, 1600}) {
        window->resize(width, 720);
        stage->setSize({qreal(width), 720});
        std::string firstOut;
        int mostOutside = 0;
        for (int frame = 0; frame < 600 && firstOut.empty(); ++frame) {
            // Every three frames bring 4 + 3 + 3 = 10 bets, and twenty such groups make up a
            // second.
            for (int i = 0; i < (frame % 3 ? 3 : 4); ++i, ++bet)  // 200 bets a second at 60 frames
                OtherBet(QByteArray(R"({"userId":"p)" + QByteArray::number(bet % 50) + R"(","betAmount":)" +
                                    QByteArray::number(bet % 2 ? 100 : 500) + R"(,"betOn":")" + sides[bet % 3] +
                                    R"("})")
                             .constData());
            Step(1.0 / 60);
            int outside = 0;
            for (SceneObject* chip : table->flight.flyingChipLayer->Children()) {
                const QRectF flies = chip->mapRectToScene(chip->boundingRect());
                bool over = false;
                for (BetSide side : {BetSide::Dragon, BetSide::Tie, BetSide::Tiger}) {
                    Button* area = table->betting.BetButton(side);
                    // A chip counts as inside when its whole rectangle lies within one single
                    // area; one that straddles an edge is still outside.
                    over = over || area->mapRectToScene(area->boundingRect()).contains(flies);
                }
                // Hidden chips stay in the flying layer, so being a child of it is not enough to
                // be on the way.
                outside += chip->ActiveInHierarchy() && !over;
            }
            mostOutside = std::max(mostOutside, outside);
            for (BetSide side : {BetSide::Dragon, BetSide::Tie, BetSide::Tiger}) {
                Button* area = table->betting.BetButton(side);
                // Half a pixel of slack on every side, for fractions left by the scaling.
                const QRectF inside = area->mapRectToScene(area->boundingRect()).adjusted(-0.5, -0.5, 0.5, 0.5);
                for (SceneObject* chip : table->flight.OtherPlayersHolder(side)->Children()) {
                    const QRectF lies = chip->mapRectToScene(chip->boundingRect());
                    // The first chip found out of place is noted with its position and frame,
                    // which also ends the frame loop; later ones would add nothing.
                    if (chip->ActiveInHierarchy() && !inside.contains(lies) && firstOut.empty())
                        firstOut = BetSideName(side).toStdString() + " chip at " + std::to_string(int(lies.x())) + "," +
                                   std::to_string(int(lies.y())) + " in frame " + std::to_string(frame);
                }
            }
        }
        EXPECT_EQ(firstOut, "") << width << " wide";
        // A lower bound too, because a crowd whose chips did not fly would satisfy the upper one.
        EXPECT_GT(mostOutside, 0) << "the crowd's chips fly, " << width << " wide";
        EXPECT_LE(mostOutside, table->others.maximumCrowdChipsInFlight)
            << "chips outside the areas, " << width << " wide";
        for (BetSide side : {BetSide::Dragon, BetSide::Tie, BetSide::Tiger})
            EXPECT_EQ(Chips(table->flight.OtherPlayersHolder(side)), table->flight.maximumOtherPlayersChips)
                << "the crowd's bets lie on the table";
    }
}

TEST_F(OtherPlayersTest, EveryResultAndItsGlowAreCentredOnItsPlace) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1");
    Seat(Players);
    ASSERT_EQ(table->betting.currentUserId, "me");
    Raise(link->OnDragonTigerBetResult,
          Read<DragonTigerBetResultPayload>(R"({"userId":"me","status":"WON","betOn":"DRAGON","winAmount":200})"));
    Raise(link->OnDragonTigerBetResult,
          Read<DragonTigerBetResultPayload>(R"({"userId":"v1","status":"LOST","betOn":"TIGER","betAmount":100})"));
    // A quarter of a second in, while texts and glows are still up.
    Step(0.05, 5);
    // The player wins and v1 loses, so each kind of glow is looked up at a place of its own.
    const std::pair<const char*, SceneObject*> glows[] = {{"WinnerGoldGlow", table->others.GetPlayerResultTarget("me")},
                                                          {"LoserBlueGlow", table->others.GetPlayerResultTarget("v1")}};
    for (const auto& [name, place] : glows) {
        ASSERT_TRUE(place) << name;
        SceneObject* glow = table->others.playerResultFlyLayer->Find(QString::fromLatin1(name));
        ASSERT_TRUE(glow) << name;
        const QPointF offset = glow->WindowRect().center() - place->WindowRect().center();
        EXPECT_NEAR(offset.x(), 0, 1) << name;
        EXPECT_NEAR(offset.y(), 0, 1) << name;
        const auto texts = table->others.playerResultFlyLayer->FindAllInChildren<Label>(false);
        // A text is matched to its place by height alone, within one height of the place. The
        // horizontal centre is left out of the search, since it is what the check below measures.
        const auto text = std::find_if(texts.begin(), texts.end(), [&](const Label* label) {
            return std::abs(label->WindowRect().center().y() - place->WindowRect().center().y()) < place->height();
        });
        ASSERT_NE(text, texts.end()) << name;
        EXPECT_NEAR((*text)->WindowRect().center().x(), place->WindowRect().center().x(), 1)
            << (*text)->Text().toStdString() << ": its text as well";
    }
}

// Many results of one place at once, the player's own and a seated player's: each shows, a line of its own over
// the avatar, and none ever climbs over another seat; those that find every line taken show in turn.
TEST_F(OtherPlayersTest, APlacesOwnResultsShowInTurnAndNeverOverAnotherSeat) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1");
    Seat(Players);
    const struct {
        const char* user;
        VipPlayerSeatUI* own;  // the seat whose results they are, none for the player's
    } places[] = {{"me", nullptr}, {"v2", table->others.leftSeat2}};
    for (const int width : {1280, 1600}) {
        window->resize(width, 720);
        stage->setSize({qreal(width), 720});
        Step(1.0 / 60, 2);
        for (const auto& place : places) {
            const QByteArray user(place.user);
            // Even results win 100, 102 and so on up to 112; odd ones lose 11, 13 and so on up to
            // 23. All fourteen amounts differ, so each text can be traced to one result.
            for (int i = 0; i < 14; ++i)
                Result(i % 2 ? R"({"userId":")" + user + R"(","status":"LOST","betAmount":)" +
                                   QByteArray::number(10 + i) + "}"
                             : R"({"userId":")" + user + R"(","status":"WON","winAmount":)" +
                                   QByteArray::number(100 + i) + "}");
            // Weak pointers again: a label that is gone turns null, and a new one that reuses its
            // address still counts as new.
            std::vector<QPointer<Label>> seen;
            QStringList texts;
            QString over;
            SceneObject* layer = table->others.playerResultFlyLayer;
            // Runs until fourteen labels have been seen and the layer is empty, so the next place
            // starts with no lines left over. The limit of 1200 frames ends the loop if that never
            // happens, and the comparison of texts then fails.
            for (int frame = 0;
                 frame < 60 * 20 && (seen.size() < 14 || !layer->FindAllInChildren<Label>(false).empty()); ++frame) {
                Step(1.0 / 60);
                for (Label* text : layer->FindAllInChildren<Label>(false)) {
                    if (std::find(seen.begin(), seen.end(), text) == seen.end()) {
                        seen.emplace_back(text);
                        texts << text->Text();
                    }
                    const QRectF line = text->mapRectToScene(text->boundingRect());
                    for (VipPlayerSeatUI* seat : table->others.Seats()) {
                        const QRectF other = seat->Object()->mapRectToScene(seat->Object()->boundingRect());
                        // The place's own seat may be crossed, since its results rise there. For
                        // the player there is no such seat, so every seat counts as another's.
                        if (seat != place.own && over.isEmpty() && line.intersects(other))
                            over = QStringLiteral("%1 over %2 at %3 px from the top")
                                       .arg(text->Text(), seat->Object()->Name())
                                       .arg(line.top());
                    }
                }
            }
            EXPECT_EQ(over, QString()) << place.user << ", " << width << " wide";
            // Both lists are sorted, because the order in which the lines appear is not what is
            // tested here. A line shown twice or not at all still makes them differ.
            texts.sort();
            QStringList wanted;
            for (int i = 0; i < 14; ++i)
                wanted << (i % 2 ? QStringLiteral("-%1").arg(10 + i) : QString::number(100 + i));
            wanted.sort();
            EXPECT_EQ(texts, wanted) << "a line for each result of " << place.user << ", " << width << " wide";
        }
    }
}

TEST_F(OtherPlayersTest, AnAvatarThatArrivesAfterItsSeatChangedHandsIsNeverShown) {
    QImage face(8, 8, QImage::Format_RGBA8888);
    face.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    face.save(&buffer, "PNG");
    answers["pictures/v1.png"] = {200, png};
    ASSERT_TRUE(Sit());
    // Held before the seating, so that the picture's answer cannot slip through before the seat
    // has changed hands.
    Hold("pictures/v1.png");
    const QByteArray seated = QStringLiteral(R"({"left":[{"userId":"v1","profileImage":"%1"}]})")
                                  .arg(server.Origin() + "/api/v1/pictures/v1.png")
                                  .toUtf8();
    Seat(seated.constData());
    // The request has to be on its way before the next seating, or there would be no late picture
    // to refuse.
    ASSERT_TRUE(StepUntil([this] { return Requests("pictures/v1.png") == 1; }));
    VipPlayerSeatUI* seat = table->others.leftSeat1;
    // The sprite shown while the picture is awaited, to which the seat must keep even after the
    // picture has come.
    const QUrl standIn = seat->avatarImage->GetSprite();
    Seat(R"({"left":[{"userId":"v7"}]})");
    Release("pictures/v1.png");
    ASSERT_TRUE(StepUntil(AllAnswered)) << "the picture came";
    // Some frames for the late picture to be applied, if the seat were to take it.
    Step(0.1, 3);
    EXPECT_EQ(seat->avatarImage->GetSprite(), standIn);

    // The counterpart: the same picture does appear when its player stays. Without it, the check
    // above would also pass for a picture that can never be shown.
    Seat(seated.constData());  // now the picture comes while its player sits
    ASSERT_TRUE(StepUntil([&] { return seat->avatarImage->GetSprite() != standIn; }));
    EXPECT_EQ(seat->avatarImage->GetSprite().scheme(), "image");
}

// A name comes again at every VIP event: a seat lays out only what its plate can show, whole flags at that.
TEST_F(OtherPlayersTest, ASeatsNameOfThousandsOfFlagsLaysOutOnlyWhatItsPlateShows) {
    ASSERT_TRUE(Sit());
    // One flag is two code points, each a surrogate pair, so four UTF-16 units; 5000 flags make
    // 20,000. The first 400 units compared below are a hundred flags.
    const QString flags = QString::fromUtf8("\U0001F1EE\U0001F1F3").repeated(5000);
    Seat(QStringLiteral(R"({"left":[{"userId":"v1","displayId":"%1"}]})").arg(flags).toUtf8().constData());
    const Label* name = table->others.leftSeat1->userIdText;
    EXPECT_TRUE(name->Text().startsWith(flags.first(400))) << "the name is kept";
    const QString shown = name->ShownText();
    EXPECT_LT(shown.size(), 1000) << "of 20,000 units";
    // The ellipsis is one unit and the rest must divide by four: 41 units would be ten flags and
    // the ellipsis, while 43 would mean a flag cut in half.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && (shown.size() - 1) % 4 == 0) << "whole flags, then an ellipsis";
}

// Six seats of large avatars, one of them an SVG behind a PNG's address, again at every VIP event: each picture
// is decoded once, away from the frames, at the size of its seat, and the SVG is never drawn.
TEST_F(OtherPlayersTest, SeatsDecodeTheirAvatarsOnceAtTheirSizeAndNeverDrawAnSvg) {
    // Pictures kept from earlier would spare this test the decoding that it measures.
    PictureDownload::ForgetKept();
    QImage large(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(large.scanLine(y));
        // Dividing by 16 spreads the 4096 columns and rows over the 256 steps of a colour channel.
        for (int x = 0; x < large.width(); ++x)
            line[x] = qRgb(x / 16, y / 16, (x ^ y) & 0xff);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    large.save(&buffer, "PNG", 0);
    answers["pictures/large.png"] = {200, png};
    // The address ends in .png and the content is an SVG, so a seat that judged by the name would
    // let it through.
    answers["pictures/drawn.png"] = {200, R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
        <rect width="64" height="64" fill="#f00"/></svg>)"};
    ASSERT_TRUE(Sit());
    QStringList seated;
    // The second player, v1, gets the SVG and sits in `seats[1]`; the other five share one
    // address.
    for (int i = 0; i < 6; ++i)
        seated << QStringLiteral(R"({"userId":"v%1","profileImage":"%2/api/v1/pictures/%3"})")
                      .arg(i)
                      .arg(server.Origin(), i == 1 ? "drawn.png" : "large.png");
    const QByteArray players = QStringLiteral(R"({"left":[%1,%2,%3],"right":[%4,%5,%6]})")
                                   .arg(seated[0], seated[1], seated[2], seated[3], seated[4], seated[5])
                                   .toUtf8();
    const auto seats = table->others.Seats();
    const QUrl standIn = seats[1]->defaultAvatar;
    // True once every seat but the SVG's shows a decoded picture. That seat is left out because it
    // is expected never to get there.
    const auto downloaded = [&] {
        return std::all_of(seats.begin(), seats.end(), [&](VipPlayerSeatUI* seat) {
            return seat == seats[1] || seat->avatarImage->GetSprite().scheme() == "image";
        });
    };
    QElapsedTimer frame;
    qint64 longest = 0;
    const auto seat = [&] {
        Seat(players.constData());
        frame.start();
        return StepUntil([&] {
            // The condition is asked again as the frames go by, so the time since the last asking
            // is about the length of one frame. Waiting for all answers as well makes sure the SVG
            // has arrived before its refusal is checked.
            longest = std::max(longest, frame.restart());
            return downloaded() && AllAnswered();
        });
    };

    ASSERT_TRUE(seat());
    EXPECT_LT(longest, 150) << "ms of the longest frame while six pictures of 4096 pixels a side were decoded";
    EXPECT_EQ(seats[1]->avatarImage->GetSprite(), standIn) << "the SVG is refused and the default stays";
    EXPECT_EQ(Logged("VIP Avatar Load Failed -> The picture is not a PNG or a JPEG"), 1);
    std::vector<QUrl> shown;
    for (VipPlayerSeatUI* each : seats) {
        shown.push_back(each->avatarImage->GetSprite());
        if (each == seats[1])
            continue;
        // The sprite is an image URL whose path starts with a slash; without it, the path is the
        // name under which the texture is found.
        const QSize size = Texture::Find(shown.back().path().mid(1)).size();
        const QSizeF place = each->avatarImage->size();
        // At most two pixels for each unit: a place 60 units wide allows 120 pixels, far from the
        // 4096 of the source.
        EXPECT_LE(size.width(), 2 * place.width()) << "pixels of a seat of " << place.width() << " units";
        EXPECT_LE(size.height(), 2 * place.height());
    }
    // No fixed number of requests is asked for here; what matters is that seating the same players
    // again adds none.
    const int fetched = Requests("pictures/large.png");

    ASSERT_TRUE(seat()) << "the same players again";
    EXPECT_EQ(Requests("pictures/large.png"), fetched) << "a picture already decoded is not fetched again";
    for (std::size_t i = 0; i < seats.size(); ++i)
        EXPECT_EQ(seats[i]->avatarImage->GetSprite(), shown[i]) << "seat " << i << " shows the same picture";
}

}  // namespace

// Objects under `object`, itself included, shown or not.
std::size_t Subtree(const SceneObject* object) {
    return object ? object->FindAllInChildren<SceneObject>(true).size() : 0;
}

TEST_F(OtherPlayersTest, FiftyCrowdedRoundsLeaveEveryPlaceAtRestAndNothingBehind) {
    QByteArray records;
    // Sixty past rounds, more than the fifty the strip holds at the end, so the strip is already
    // full when play starts.
    for (int i = 0; i < 60; ++i)
        records += QByteArray(i ? "," : "") + R"({"winner":")" + (i % 3 ? "DRAGON" : "TIGER") +
                   R"(","dragonCard":"HK","tigerCard":"S2"})";
    answers["bet/history"] = {200, R"({"success":true,"data":[)" + records + "]}"};
    ASSERT_TRUE(Sit());
    Seat(Players);
    OpenBetting("r0");
    OtherPlayers& others = table->others;
    SceneObject* scene = table->Object();
    FullHistoryPanelController* history = table->chrome.fullHistoryPanelController;
    // Counts every object of the table, hidden ones too, less those of the history strip and the
    // history panel. Those lists may hold a different number of entries at the end, which would
    // hide or imitate something left behind.
    auto accounted = [&] {
        std::size_t shown = 0;
        for (const auto& chip : table->strip.historyItemInstances)
            shown += chip ? Subtree(chip->Object()) : 0;
        for (const auto& chip : history->createdItems)
            shown += chip ? Subtree(chip->Object()) : 0;
        for (const auto& list : {history->createdRoadMapColumns, history->createdCardHistoryItems}) {
            for (const auto& object : list)
                shown += Subtree(object);
        }
        return Subtree(scene) - shown;
    };
    struct Rest {
        SceneObject* place;
        QPointF position;
        QVector2D scale;
    };
    std::vector<Rest> rest;
    auto keep = [&](SceneObject* place) {
        // A place that is null is left out, so the list holds what this table really has.
        if (place)
            rest.push_back({place, place->AnchoredPosition(), place->Scale()});
    };
    for (VipPlayerSeatUI* seat : others.Seats()) {
        keep(seat->Object());
        keep(seat->betMovementTarget);
        keep(seat->ResultTarget());
    }
    for (SceneObject* place : std::initializer_list<SceneObject*>{
             others.otherPlayersPanel, others.otherPlayersBetSource, others.profileImage,
             table->betting.dragonBetButton, table->betting.tieBetButton, table->betting.tigerBetButton})
        keep(place);
    // Taken with the players seated and betting just opened, and compared after r51 has opened, so
    // both counts see the table at the same point of a round.
    const std::size_t before = accounted();

    const char* bettors[] = {"v1", "v2", "v3", "v5", "p1", "p2", "p3"};  // four seated, three in the crowd
    const char* sides[] = {"DRAGON", "TIGER", "TIE"};
    const int amounts[] = {10, 50, 100, 500, 1000};
    for (int r = 1; r <= 50; ++r) {
        const QByteArray id = "r" + QByteArray::number(r);
        OpenBetting(id.constData());
        std::vector<std::pair<const char*, const char*>> bets;
        for (int i = 0; i < 40; ++i) {
            // Bettor, side and amount step at different rates, which mixes them: in round 1 the
            // first bet is v2 on TIGER with 10. Every pair is kept, because the settlement tells
            // one result for each bet.
            bets.emplace_back(bettors[(i + r) % 7], sides[(i * 5 + r) % 3]);
            OtherBet(QStringLiteral(R"({"userId":"%1","roundId":"%2","betAmount":%3,"betOn":"%4"})")
                         .arg(bets.back().first, id, QString::number(amounts[i % 5]), bets.back().second)
                         .toUtf8()
                         .constData());
            if (i % 4 == 3)
                Step(0.02);  // several bets land in one frame, and lean over each other
        }
        Step(0.05, 12);
        RoundLocked(QByteArray(R"({"roundId":")" + id + R"("})").constData());
        Step(0.1, 3);
        // The winning side changes with each round: TIGER in round 1, TIE in round 2, DRAGON in
        // round 3.
        const char* winner = sides[r % 3];
        RoundSettled(QByteArray(R"({"roundId":")" + id + R"(","winner":")" + winner +
                                R"(","dragonCard":"SK","tigerCard":"H10"})")
                         .constData());
        Step(0.1, 25);
        for (const auto& [user, side] : bets) {
            const bool won = QLatin1String(side) == QLatin1String(winner);
            Raise(link->OnDragonTigerBetResult,
                  Read<DragonTigerBetResultPayload>(QByteArray(R"({"userId":")" + QByteArray(user) +
                                                               R"(","roundId":")" + id + R"(","status":")" +
                                                               (won ? "WON" : "LOST") + R"(","betOn":")" + side +
                                                               R"(","betAmount":100,"winAmount":200})")
                                                        .constData()));
        }
        // Four seconds for texts, glows and returning chips to finish before the next round opens.
        Step(0.1, 40);
        if (r == 25) {  // the full history in between, to show it takes nothing away when it closes
            table->chrome.OnHistoryButtonClicked();
            StepUntil([&] { return !history->requestRunning; });
            Step(0.1, 3);
            table->chrome.CloseFullHistoryPanel();
        }
    }
    OpenBetting("r51");
    Step(0.1, 2);

    for (const Rest& place : rest) {
        // Compared exactly: even a tiny shift left by each lean would add up over fifty rounds.
        EXPECT_EQ(place.place->AnchoredPosition(), place.position) << place.place->Name().toStdString();
        EXPECT_EQ(place.place->Scale(), place.scale) << place.place->Name().toStdString();
    }
    // Sixty records and fifty settlements have gone in, so the strip must drop old entries as new
    // ones arrive.
    EXPECT_EQ(table->strip.historyItemInstances.size(), 50u);
    EXPECT_EQ(accounted(), before) << "no chip, text or glow is left over";
}

TEST_F(OtherPlayersTest, ACrowdsThousandBetsAndResultsKeepTheTableBounded) {
    ASSERT_TRUE(Sit());
    OpenBetting("r1");
    Seat(Players);
    SceneObject* holder = table->flight.vipDragonChipContainer;
    for (int i = 0; i < 1000; ++i) {
        // Forty bettors taking turns make 25 bets each, the number that the log lines at the end
        // must name.
        OtherBet(QByteArray(R"({"userId":"p)" + QByteArray::number(i % 40) + R"(","betAmount":100,"betOn":"D"})")
                     .constData());
        if (i % 4 == 3)
            Step(1.0 / 60);  // 240 bets a second
    }
    Step(0.05, 20);
    const int lying = Chips(holder);
    EXPECT_EQ(lying, table->flight.maximumOtherPlayersChips) << "the oldest chips fold away as the newest land";
    int tagged = 0;
    // The tag carries the bettor's name, without which a chip could not be sent home.
    for (SceneObject* chip : holder->Children())
        tagged += chip->GetComponent<DragonTigerRemoteChip>() != nullptr;
    EXPECT_EQ(tagged, lying);

    // A thousand results at once: a few float over the crowd's panel, and every winner's chips go home.
    for (int i = 0; i < 1000; ++i)
        Raise(link->OnDragonTigerBetResult,
              Read<DragonTigerBetResultPayload>(QByteArray(R"({"userId":"p)" + QByteArray::number(i % 40) +
                                                           R"(","status":"WON","betOn":"DRAGON","winAmount":200})")
                                                    .constData()));
    SceneObject* layer = table->others.playerResultFlyLayer;
    // Counted with hidden labels included: the results beyond the limit must not even have created
    // a label by now.
    EXPECT_EQ(layer->FindAllInChildren<Label>(true).size(), std::size_t(table->others.maximumResultsPerPlace));
    // Each of the thousand bets flies home, never more than the bound at once beside the chips that lie.
    int mostDrawn = 0;
    std::vector<QPointer<DragonTigerRemoteChip>> flown;  // every chip seen on its way home
    // Ends once no chip lies or flies; the 600 steps of 0.05 allow for thirty seconds.
    for (int frame = 0; frame < 600 && (Chips(holder) > 0 || Shown(table->flight.flyingChipLayer) > 0); ++frame) {
        Step(0.05);
        mostDrawn = std::max(mostDrawn, Chips(holder) + Shown(table->flight.flyingChipLayer));
        for (SceneObject* chip : table->flight.flyingChipLayer->Children()) {
            // Hidden chips in the layer are passed over, since they wait for reuse and are not
            // flying.
            DragonTigerRemoteChip* tag = chip->ActiveSelf() ? chip->GetComponent<DragonTigerRemoteChip>() : nullptr;
            if (tag && std::find(flown.begin(), flown.end(), tag) == flown.end())
                flown.emplace_back(tag);
        }
    }
    // Most of these bets had been folded away and lay on the table no longer, yet each must fly as
    // a chip with a tag of its own, as the tags are what is counted.
    EXPECT_EQ(flown.size(), 1000u) << "each bet's chip flew home";
    EXPECT_EQ(Chips(holder), 0);
    EXPECT_EQ(Shown(table->flight.flyingChipLayer), 0);
    EXPECT_LE(mostDrawn, 2 * table->flight.maximumOtherPlayersChips);
    int home = 0;
    // Each bettor wins 25 times, yet his return is logged once, so forty bettors give forty lines.
    // The blank after 25 keeps a longer number from matching.
    for (int user = 0; user < 40; ++user)
        home += Logged(QStringLiteral("WINNING CHIPS RETURN -> User: p%1 | Chips: 25 ").arg(user));
    EXPECT_EQ(home, 40) << "every bet of each winner, told with his first result";
    const auto& children = layer->Children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [](auto* c) { return c->ActiveSelf(); }), 0)
        << "nothing is left floating; the lifted chips wait hidden for the next bets";
}
