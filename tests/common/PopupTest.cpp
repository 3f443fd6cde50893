#include "support/SceneTest.h"

#include "common/CommonErrorPopup.h"
#include "common/CommonRulesPopup.h"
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

}  // namespace
