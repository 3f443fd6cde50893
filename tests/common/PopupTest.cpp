#include "support/SceneTest.h"

#include "common/CommonErrorPopup.h"
#include "common/CommonRulesPopup.h"
#include "common/ToastPlacement.h"
#include "ui/FadeGroup.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

namespace {

class PopupTest : public SceneTest {
protected:
    PopupTest() {
        AddScene("Popups", R"(
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Common
SceneObject { fill: true
    Toast { id: toast }
    RulesSheet { id: sheet }
})");
        Load("Popups");
        popup = Find<CommonErrorPopup>();
        rules = Find<CommonRulesPopup>();
    }
    bool Shown() const { return popup->fadeGroup->Alpha() == 1; }

    CommonErrorPopup* popup = nullptr;
    CommonRulesPopup* rules = nullptr;
};

// Window pixels, y down, in a room from 22 to 1258 across and 22 to 698 down (22 to 316 over a keyboard): a
// message 760 wide on one line, or 440 wide on two.
TEST(ToastPlacement, TheMessageTakesTheFirstClearPlaceAndStaysWhileItIsClear) {
    const std::vector<QSizeF> sizes{{760, 66}, {440, 92}};
    const QRectF header(390, 50, 500, 96);
    const QRectF input(330, 166, 620, 80);
    const QRectF balance(910, 22, 260, 60), title(490, 22, 300, 60), chips(880, 100, 380, 180);
    const auto at = [](double left, double top, const QSizeF& size) { return QRectF(QPointF(left, top), size); };
    const struct {
        const char* what;
        double bottom;
        std::vector<QRectF> keepClear;
        std::optional<QRectF> now;
        std::optional<QRectF> place;
    } cases[] = {
        {"nothing in the way: the top edge", 698, {}, std::nullopt, at(260, 22, sizes[0])},
        {"a title bar at the top: the bottom edge", 698, {header}, std::nullopt, at(260, 632, sizes[0])},
        {"where it lies now, while that stays clear", 698, {header}, at(260, 300, sizes[0]), at(260, 300, sizes[0])},
        {"over a keyboard: just above it, below the input", 316, {header, input}, std::nullopt, at(260, 250, sizes[0])},
        {"else in the gap under the title bar",
         300,
         {header, {0, 220, 1280, 60}},
         std::nullopt,
         at(260, 146, sizes[0])},
        {"a balance and a title at the top, chips at the right: narrower, under the top bar",
         400,
         {balance, title, chips, {100, 330, 1080, 100}},
         std::nullopt,
         at(420, 82, sizes[1])},
        {"no room across the middle: at a side", 300, {{480, 20, 800, 300}}, std::nullopt, at(22, 22, sizes[1])},
        {"no gap tall enough", 300, {{0, 20, 1280, 100}, {0, 150, 1280, 110}}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const QRectF room(QPointF(22, 22), QPointF(1258, c.bottom));
        EXPECT_EQ(ClearPlace(sizes, room, 640, c.keepClear, c.now), c.place) << c.what;
    }
}

// The room is the window less its margin, and ends above a keyboard that is up; the widths run from the widest
// that fits down to the narrowest in equal steps.
TEST(ToastPlacement, TheRoomEndsAboveTheKeyboardAndTheWidthsStepDownToTheNarrowest) {
    const QRectF window(0, 0, 1280, 720);
    EXPECT_EQ(MessageRoom(window, 22, QRectF(), 4), QRectF(QPointF(22, 22), QPointF(1258, 698)));
    EXPECT_EQ(MessageRoom(window, 22, QRectF(0, 320, 1280, 400), 4), QRectF(QPointF(22, 22), QPointF(1258, 316)));
    EXPECT_EQ(MessageRoom(window, 22, QRectF(0, 710, 1280, 10), 4), QRectF(QPointF(22, 22), QPointF(1258, 698)))
        << "a keyboard below the margin takes nothing";

    const struct {
        float widest;
        std::vector<float> widths;
    } cases[] = {
        {760, {760, 620, 480, 340}},
        {400, {400, 380, 360, 340}},
        {341, {341, 340}},  // steps of less than a unit are a unit
        {340, {340}},
        {300, {300}},  // a room narrower than the narrowest: its width alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageWidths(c.widest, 340), c.widths) << c.widest;
}

// Where nothing is clear of all there is to keep clear, the message keeps clear of less, then lies at the top.
TEST(ToastPlacement, WhereNoPlaceIsClearOfAllTheMessageKeepsClearOfWhatMattersMost) {
    const std::vector<QSizeF> sizes{{760, 66}};
    const QRectF room(QPointF(22, 22), QPointF(1258, 316));
    const QRectF input(330, 230, 620, 80), header(390, 22, 500, 96), full(0, 0, 1280, 720);
    EXPECT_EQ(BestPlace(sizes, room, 640, {{input, header}, {input}}, std::nullopt), QRectF(260, 118, 760, 66));
    EXPECT_EQ(
        BestPlace(sizes, room, 640, {{input, header, {0, 100, 1280, 120}}, {input, header}, {input}}, std::nullopt),
        QRectF(260, 118, 760, 66))
        << "a figure that leaves no room goes first";
    EXPECT_EQ(BestPlace(sizes, room, 640, {{full}, {full}}, std::nullopt), QRectF(260, 22, 760, 66))
        << "nothing clear: the top edge";
}

// The placement sizes the popup for its text: a message of three lines gets a box that holds them.
TEST_F(PopupTest, AMessageOfThreeLinesGetsABoxThatHoldsThem) {
    popup->Show(
        "Payment Successful!\nYour payment has been received successfully. Your wallet balance will be "
        "updated shortly.");
    Step();
    const SceneObject* box = popup->Object();
    const qreal text = popup->messageText->property("contentHeight").toReal();
    EXPECT_GT(text, 70) << "three lines";
    EXPECT_LE(text, popup->messageText->RectSize().height()) << "the lines fit the label";
    const auto* placement = box->GetComponent<ToastPlacement>();
    ASSERT_TRUE(placement);
    EXPECT_NEAR(box->RectSize().height(), text + placement->textRoom, 2) << "and the box fits the lines";
}

TEST_F(PopupTest, AMessageStaysThreeSecondsOfRealTimeFromItsLastShow) {
    engine->SetTimeScale(0);
    popup->Show("Betting is closed");
    EXPECT_TRUE(Shown());
    Step(1.0, 2);
    popup->Show("Insufficient balance.");
    popup->Show("   ");  // blank: ignored, the timer goes on
    Step(1.0, 2);
    EXPECT_TRUE(Shown()) << "a new message restarts the timer";
    EXPECT_EQ(popup->messageText->Text(), "Insufficient balance.");
    Step(1.0, 2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(popup->fadeGroup->BlocksPointer()) << "a hidden popup takes no taps";
}

// A message of any length from a server is shown at once and stays a few lines: a label keeps a bounded text.
TEST_F(PopupTest, AMessageOfAnyLengthIsShownAtOnceAndBounded) {
    const QString unbroken(1000000, QLatin1Char('x'));
    popup->Show(unbroken);
    Step();
    const QString shown = popup->messageText->Text();
    EXPECT_EQ(shown.size(), 300);
    EXPECT_TRUE(shown.startsWith("xxxx") && shown.endsWith(QChar(0x2026))) << "cut, with an ellipsis";
    EXPECT_LT(popup->Object()->height(), 360) << "the message takes some lines, not the screen";

    rules->rulesText->SetText(unbroken);
    EXPECT_EQ(rules->rulesText->Text().size(), Label::LongestText) << "every label keeps a bounded text";

    QString faces;
    for (int i = 0; i < 1000; ++i)
        faces += QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units each
    popup->Show(faces);
    const QString cut = popup->messageText->Text();
    EXPECT_LE(cut.size(), 300);
    EXPECT_FALSE(cut.at(cut.size() - 2).isHighSurrogate()) << "never half a character";
}

TEST_F(PopupTest, TheRulesSheetFallsBackToFixedTextsAndOpensAtTheTop) {
    PreferenceStore::SetString("DRAGON_TIGER_RULES_TITLE", "   ");
    rules->Open(CommonRulesPopup::GameType::DragonTiger);
    EXPECT_TRUE(rules->IsOpen());
    EXPECT_EQ(rules->titleText->Text(), "Dragon Tiger Rules");
    EXPECT_EQ(rules->rulesText->Text(), "Rules not available.");

    QString longRules;
    for (int i = 0; i < 80; ++i)
        longRules += QStringLiteral("<b>Rule %1</b> The higher card wins.\n").arg(i);
    PreferenceStore::SetString("SOARIX_RULES_TITLE", "How Soarix works");
    PreferenceStore::SetString("SOARIX_RULES_CONTENT", longRules);
    rules->Open(CommonRulesPopup::GameType::Soarix);
    engine->UpdateLayouts();
    auto* scroll = rules->rulesPanel->FindInChildren<ScrollView>(true);
    ASSERT_TRUE(scroll);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.5) << "the text is long enough to scroll";
    rules->Close();
    rules->Open(CommonRulesPopup::GameType::Soarix);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1) << "opened again at the top";
    EXPECT_EQ(rules->titleText->Text(), "How Soarix works");
    rules->closeButton->Click();
    EXPECT_FALSE(rules->IsOpen());
}

// A text longer than the sheet says so: a scroll bar, and a fade at each edge with more beyond it.
TEST_F(PopupTest, ALongRulesTextShowsThatItScrolls) {
    auto* scroll = rules->rulesPanel->FindInChildren<ScrollView>(true);
    ASSERT_TRUE(scroll);
    auto shown = [scroll](const char* name) {
        const auto* item = scroll->findChild<QQuickItem*>(QString::fromLatin1(name));
        return item && item->isVisible();
    };
    PreferenceStore::SetString("SOARIX_RULES_CONTENT", "One short rule.");
    rules->Open(CommonRulesPopup::GameType::Soarix);
    engine->UpdateLayouts();
    EXPECT_FALSE(shown("ScrollBar")) << "a text that fits shows no bar";
    EXPECT_FALSE(shown("FadeBottom"));

    QString longRules;
    for (int i = 0; i < 60; ++i)
        longRules += QStringLiteral("Rule %1: the plane flies until it flies away.\n").arg(i);
    PreferenceStore::SetString("SOARIX_RULES_CONTENT", longRules);
    rules->Open(CommonRulesPopup::GameType::Soarix);
    engine->UpdateLayouts();
    EXPECT_TRUE(shown("ScrollBar"));
    EXPECT_TRUE(shown("FadeBottom")) << "the last line shown fades: there is more below";
    EXPECT_FALSE(shown("FadeTop"));
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_TRUE(shown("FadeTop"));
    EXPECT_FALSE(shown("FadeBottom")) << "at the end nothing lies below";
}

}  // namespace
