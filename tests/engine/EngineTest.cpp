/*
 * Steps the engine frame by frame and checks the order of component callbacks, scene changes,
 * background loading, throwing handlers and work posted from another thread. Recorder components
 * in small QML scenes write "tag.call" entries to the shared journal. The tests clear it, act or
 * step, and compare what was added, so an entry left over from an earlier phase would break the
 * exact lists.
 */
#include "Probes.h"
#include "support/QuickTest.h"

#include "base/Log.h"

#include <QThread>

#include <thread>

namespace {

class EngineTest : public QuickTest {
protected:
    EngineTest() {
        // The scenes import Probes, so its types must be registered before any of them loads.
        qmlRegisterType<Recorder>("Probes", 1, 0, "Recorder");
        qmlRegisterType<Runner>("Probes", 1, 0, "Runner");
        // The journal is static and outlives a test, so each one starts by emptying it.
        Journal().clear();
    }
};

// Recorder "a" points to an object declared after it, and "b" sits under an inactive one, so it
// stays out of the journal until its object is activated.
const QByteArray twoObjects = R"(
import Zorvik.Engine
import Probes
SceneObject {
    name: "Root"
    fill: true
    Recorder { tag: "a"; target: later }
    SceneObject {
        id: child
        name: "Child"
        active: false
        Recorder { tag: "b" }
    }
    SceneObject { id: later; name: "Later" }
}
)";

TEST_F(EngineTest, RunsTheLifecycleInOrderOnceTheSceneHasLoaded) {
    AddScene("Two", twoObjects);
    engine->LoadScene("Two");
    EXPECT_TRUE(Journal().isEmpty()) << "nothing runs before the frame's scene change";
    Step();
    // The reference to an object declared later in the file is already set when OnCreate runs.
    EXPECT_EQ(Journal(), QStringList({"a.create", "a.target-set", "a.enable"}));

    Journal().clear();
    Step();
    // OnStart waits for the frame after creation and runs ahead of that component's first OnFrame.
    EXPECT_EQ(Journal(), QStringList({"a.start", "a.frame", "a.after"}));

    SceneObject* root = engine->Roots().back();
    SceneObject* child = root->Find("Child");
    ASSERT_TRUE(child);
    Journal().clear();
    child->SetActive(true);
    // Creation and enabling happen inside SetActive itself, with no step between; only the start
    // waits for a frame.
    EXPECT_EQ(Journal(), QStringList({"b.create", "b.enable"}));
    Journal().clear();
    Step();
    // Each phase runs through all components before the next begins, so "b.frame" comes before
    // "a.after".
    EXPECT_EQ(Journal(), QStringList({"b.start", "a.frame", "b.frame", "a.after", "b.after"}));

    Journal().clear();
    root->SetActive(false);
    // Turning off the parent disables the child's component too, parent first, although the
    // child's own flag was not touched.
    EXPECT_EQ(Journal(), QStringList({"a.disable", "b.disable"}));
    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().isEmpty()) << "inactive objects get no frames";

    // The guarded pointer turns null when the object is deleted, which shows the moment of
    // destruction.
    QPointer<SceneObject> gone = root;
    engine->Destroy(root);
    EXPECT_TRUE(gone) << "destruction waits for the end of the frame";
    Step();
    EXPECT_FALSE(gone);
    // No second disable appears, because both components were already disabled with the root.
    EXPECT_EQ(Journal(), QStringList({"a.destroy", "b.destroy"}));
}

TEST_F(EngineTest, ReplacesTheSceneButKeepsObjectsMarkedToStay) {
    AddScene("First", R"(
import Zorvik.Engine
import Probes
SceneObject {
    fill: true
    SceneObject { name: "Service"; Recorder { tag: "service" } }
    SceneObject { name: "Local"; Recorder { tag: "local" } }
})");
    AddScene("Second", R"(
import Zorvik.Engine
import Probes
SceneObject { fill: true; name: "SecondRoot"; Recorder { tag: "second" } })");
    SceneObject* first = Load("First");
    ASSERT_TRUE(first);
    // Service is a child of the scene's root, so it has to survive the removal of its own parent.
    engine->KeepAcrossScenes(first->Find("Service"));
    Step();
    Journal().clear();

    engine->LoadScene("Second");
    Step();
    EXPECT_TRUE(Journal().contains("local.destroy"));
    EXPECT_FALSE(Journal().contains("service.destroy"));
    EXPECT_TRUE(Journal().contains("second.create"));
    EXPECT_EQ(engine->ActiveSceneName(), "Second");
    Journal().clear();
    // The first step only created the new scene's components; their frames begin with this one.
    Step();
    EXPECT_TRUE(Journal().contains("service.frame"));
    EXPECT_TRUE(Journal().contains("second.frame"));
}

TEST_F(EngineTest, LoadsInTheBackgroundAndReportsWhenDone) {
    AddScene("Start", "import Zorvik.Engine\nSceneObject { fill: true }");
    AddScene("Next", "import Zorvik.Engine\nSceneObject { fill: true; name: \"NextRoot\" }");
    Load("Start");
    auto load = engine->LoadSceneInBackground("Next");
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->done);
    Step();
    EXPECT_TRUE(load->done);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(engine->Roots().back()->Name(), "NextRoot");
    // An unknown scene name is refused at once with a null result, not with a load that fails
    // later.
    EXPECT_FALSE(engine->LoadSceneInBackground("Missing"));
}

TEST_F(EngineTest, AFailingHandlerEndsThatHandlerAlone) {
    AddScene("Faulty", R"(
import Zorvik.Engine
import Probes
SceneObject { fill: true
    Recorder { tag: "bad"; throwOnFrame: true }
    Recorder { tag: "good" }
})");
    QStringList errors;
    Log::SetSink([&](Log::Level level, const QString& line) {
        if (level == Log::Level::Error)
            errors << line;
    });
    Load("Faulty");
    Step();
    Step();
    // The sink refers to the local `errors`, so it is removed before the assertion below, which
    // may leave the test early.
    Log::SetSink({});
    EXPECT_EQ(Journal().count("good.frame"), 2);
    // One error for each of the two frames: a component that threw is called again in the next
    // frame.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains("boom"));
}

TEST_F(EngineTest, DeliversWorkFromOtherThreadsOnceAndInOrderInTheNextFrame) {
    std::vector<int> seen;
    std::thread producer([&] {
        for (int i = 0; i < 10000; ++i)
            engine->Post([&seen, i] { seen.push_back(i); });
    });
    // After the join, only this thread touches `seen`. All the work is queued by now, so the empty
    // list below proves that posting alone runs nothing.
    producer.join();
    EXPECT_TRUE(seen.empty());
    Step();
    ASSERT_EQ(seen.size(), 10000u);
    // ASSERT stops at the first number out of place instead of reporting thousands.
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(seen[size_t(i)], i);
}

}  // namespace
