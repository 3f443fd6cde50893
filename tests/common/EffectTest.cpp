/*
 * Checks four visual effects in small scenes: a dashed border, a frame animation, a press
 * animation and a picture carousel. Each test writes its scene as QML, loads it through Build,
 * moves it on with Step and compares what the objects then show. The expected values depend on the
 * length and number of the frames stepped, so a changed Step call changes the numbers after it.
 */
#include "support/SceneTest.h"

#include "common/ButtonClickAnimation.h"
#include "common/DashedBorderUI.h"
#include "common/LadyImageSlider.h"
#include "common/UIFrameAnimation.h"
#include "ui/Button.h"
#include "ui/Picture.h"

namespace {

class EffectTest : public SceneTest {
protected:
    // Wraps the body in a root that fills its parent, adds it as a scene under the name and
    // returns the loaded root. A test that builds more than one scene passes a different name for
    // each, as the carousel test does.
    SceneObject* Build(const QByteArray& body, const QString& name = QStringLiteral("Effects")) {
        AddScene(name,
                 "import QtQuick\nimport Zorvik.Engine\nimport Zorvik.Ui\nimport Zorvik.Common\n"
                 "SceneObject { fill: true\n" +
                     body + "\n}");
        return Load(name);
    }
    // Keeps the order of the children, and the comparisons below are ordered too: the sides with
    // positive y come first, then those with negative y, then the uprights.
    static std::vector<QPointF> Dashes(SceneObject* object) {
        std::vector<QPointF> centres;
        for (SceneObject* child : object->Children()) {
            if (child->Name() == "Dash")
                centres.push_back(child->AnchoredPosition());
        }
        return centres;
    }
};

TEST_F(EffectTest, ADashedBorderLaysCentredDashesAndRebuildsWhenItsSizeChanges) {
    SceneObject* root = Build(R"(SceneObject { name: "Box"; size: Qt.size(100, 50); DashedBorderUI {} })");
    SceneObject* box = root->Find("Box");
    Step();
    // The centres lie 4 inside the edge: 50 / 2 - 4 = 21 for the height and 100 / 2 - 4 = 46 for
    // the width. Four dashes 22 apart, centred on 0, give -33, -11, 11 and 33.
    const std::vector<QPointF> expected = {{-33, 21},  {-11, 21}, {11, 21},  {33, 21}, {-33, -21},
                                           {-11, -21}, {11, -21}, {33, -21}, {-46, 0}, {46, 0}};
    EXPECT_EQ(Dashes(box), expected);

    // The same inset gives 10 / 2 - 4 = 1. Two entries in the list also mean that the ten earlier
    // dashes were replaced, not added to.
    box->SetSizeDelta({10, 10});
    Step();
    EXPECT_EQ(Dashes(box), (std::vector<QPointF>{{0, 1}, {0, -1}})) << "one wide dash a side, none upright";
    box->SetSizeDelta({0, 10});
    Step();
    EXPECT_TRUE(Dashes(box).empty()) << "no width, no dashes, and the old ones gone";
}

TEST_F(EffectTest, AFrameAnimationPlaysOnceOrLoopsAtItsRate) {
    SceneObject* root = Build(R"(
        Picture { name: "Once"; UIFrameAnimation { loop: false; framesPerSecond: 10; frames: ["qrc:/a", "qrc:/b", "qrc:/c"] } }
        Picture { name: "Single"; UIFrameAnimation { framesPerSecond: 10; frames: ["qrc:/only"] } }
    )");
    auto* once = root->Find("Once")->GetComponent<UIFrameAnimation>();
    auto* image = qobject_cast<Picture*>(root->Find("Once"));
    QStringList shown;
    // At 10 frames per second a picture lasts 0.1, so the first step already shows the second
    // picture. The third then stays for the remaining steps, because loop is false.
    for (int i = 0; i < 6; ++i) {
        Step(0.1);
        shown << image->GetSprite().toString();
    }
    EXPECT_EQ(shown, QStringList({"qrc:/b", "qrc:/c", "qrc:/c", "qrc:/c", "qrc:/c", "qrc:/c"}));
    EXPECT_FALSE(once->isPlaying);

    auto* single = root->Find("Single")->GetComponent<UIFrameAnimation>();
    Step(0.1, 5);
    EXPECT_EQ(single->currentFrameIndex, 0);
    // A rate of 0 becomes 1: the time of a frame, 1 / rate, has no value at 0.
    single->SetFPS(0);
    EXPECT_EQ(single->framesPerSecond, 1.0f);

    once->frames.clear();
    once->PlayAnimation();
    EXPECT_EQ(Logged("UIFrameAnimation: Frames assign nahi hain."), 1);
    Step(0.5, 3);  // nothing spins with no frames
}

TEST_F(EffectTest, APressShrinksTheObjectAndAQuickReleaseGrowsItBackFromWhereItWas) {
    SceneObject* root = Build(R"(ButtonBase { name: "Press"; ButtonClickAnimation {} })");
    auto* button = qobject_cast<Button*>(root->Find("Press"));
    // No Step lies between press and release, so both take their first step with a frame of 0.04.
    // From 0.96 the release covers half of the missing 0.04 and reaches 0.98; the next frame of
    // 0.04 covers the rest.
    Step(0.04);
    // Each change takes its first step in the frame of the event.
    button->onPointerDown.Raise();
    EXPECT_NEAR(button->Scale().x(), 0.96, 1e-3);
    button->onPointerUp.Raise();
    EXPECT_NEAR(button->Scale().x(), 0.98, 1e-3) << "grows back from 0.96, not from the pressed scale";
    Step(0.04);
    EXPECT_FLOAT_EQ(button->Scale().x(), 1.0f);
}

TEST_F(EffectTest, TheCarouselSlidesOnlyWithTwoPicturesOrMore) {
    for (const QByteArray sprites : {R"(["qrc:/one"])", R"(["qrc:/one", "qrc:/two"])"}) {
        SCOPED_TRACE(sprites.toStdString());
        const bool one = !sprites.contains("two");
        QByteArray scene = R"(
            SceneObject { id: view; name: "View"; size: Qt.size(0, 300)
                LadyImageSlider {
                    viewport: view; currentImageRect: now; currentImage: now; nextImageRect: later; nextImage: later
                    bottomFadeRect: fade; bottomFadeImage: fade; bottomFadeGroup: group
                    changeInterval: 1; slideDuration: 0.5; ladySprites: SPRITES
                }
                Picture { id: now; anchor: Qt.point(0, 0); pivot: Qt.point(0, 0); size: Qt.size(420, 300) }
                Picture { id: later; anchor: Qt.point(0, 0); pivot: Qt.point(0, 0); size: Qt.size(420, 300) }
                Picture { id: fade; anchor: Qt.point(0, 0); pivot: Qt.point(0, 0); size: Qt.size(420, 80); FadeGroup { id: group } }
            }
        )";
        scene.replace("SPRITES", sprites);
        SceneObject* root = Build(scene, one ? QStringLiteral("OnePicture") : QStringLiteral("TwoPictures"));
        engine->SetTimeScale(0);  // the carousel counts real time: a paused game does not stop it
        auto* slider = root->Find("View")->GetComponent<LadyImageSlider>();
        Step();
        EXPECT_EQ(slider->nextImageRect->AnchoredPosition(), QPointF(420, 0)) << "a viewport of no width slides 420";
        if (one) {
            for (int frame = 0; frame < 35; ++frame) {  // three intervals and a half
                Step(0.1);
                ASSERT_FALSE(slider->isSliding) << "one picture has nothing to slide to, frame " << frame;
            }
            EXPECT_EQ(slider->currentImageRect->AnchoredPosition(), QPointF(0, 0));
            EXPECT_FALSE(slider->nextImage->ActiveSelf());
            continue;
        }
        // Eleven frames make 1.1 seconds, just past the interval of 1, so the slide of 0.5 is
        // under way. The next frame catches the fade part way, and five more outlast the slide.
        Step(0.1, 11);
        EXPECT_TRUE(slider->isSliding) << "a slide every second of real time";
        Step(0.1);
        EXPECT_GT(slider->bottomFadeGroup->Alpha(), 0.0);
        EXPECT_LT(slider->bottomFadeGroup->Alpha(), 1.0);
        Step(0.1, 5);
        EXPECT_FALSE(slider->isSliding);
        EXPECT_EQ(slider->currentIndex, 1);
        EXPECT_EQ(slider->currentImage->GetSprite(), QUrl("qrc:/two"));
        EXPECT_EQ(slider->currentImageRect->AnchoredPosition(), QPointF(0, 0));
        // These 1.8 seconds hold another wait of 1 and another slide of 0.5, which take the index
        // from 1 back to 0.
        Step(0.1, 18);
        EXPECT_EQ(slider->currentIndex, 0) << "after the last picture, the first";
        EXPECT_EQ(slider->currentImage->GetSprite(), QUrl("qrc:/one"));
    }
}

}  // namespace
