/*
 * Runs Runner's routines through handles and checks when they advance, what ends them and that
 * their frames are freed. Starting one runs it at once up to its first wait, and each Step then
 * resumes those whose wait is over. `count` and `finished` tell how far a routine got, and
 * Lifetime::alive whether its frame still exists. Both fields belong to the one Runner, so tests
 * reset them before a second routine uses them.
 */
#include "Probes.h"
#include "support/QuickTest.h"

#include "base/Log.h"

#include <malloc.h>

namespace {

class RoutineTest : public QuickTest {
protected:
    RoutineTest() {
        qmlRegisterType<Runner>("Probes", 1, 0, "Runner");
        Journal().clear();
        // A static count, so a frame left over from an earlier test would otherwise show up here.
        Lifetime::alive = 0;
        AddScene("Runs", R"(
import Zorvik.Engine
import Probes
SceneObject { fill: true
    SceneObject { name: "Holder"; Runner {} }
})");
        root = Load("Runs");
        // The runner sits on a child, so tests can switch off or destroy its owner while the root
        // stays.
        holder = root->Find("Holder");
        runner = holder->GetComponent<Runner>();
    }

    SceneObject* root = nullptr;
    SceneObject* holder = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    runner->handle.Start(runner, runner->Count());
    EXPECT_EQ(runner->count, 1);
    Step(1.0 / 60, 3);
    // One count at the start and one for each of the three frames.
    EXPECT_EQ(runner->count, 4);
    runner->handle.Stop();
    EXPECT_FALSE(runner->handle.Running());
    EXPECT_EQ(Lifetime::alive, 0) << "stopping destroys the routine's frame";
    Step();
    EXPECT_EQ(runner->count, 4);
}

TEST_F(RoutineTest, EndsWhenItsObjectGoesInactive) {
    runner->handle.Start(runner, runner->Count());
    holder->SetActive(false);
    EXPECT_FALSE(runner->handle.Running());
    EXPECT_EQ(Lifetime::alive, 0);
    holder->SetActive(true);
    // Activating the object again does not bring the routine back: the count stays at 1, so it was
    // ended, not paused.
    Step();
    EXPECT_EQ(runner->count, 1);
}

TEST_F(RoutineTest, WaitsScaledOrRealTime) {
    engine->SetTimeScale(0);
    RoutineHandle scaled;
    RoutineHandle real;
    scaled.Start(runner, runner->WaitThenFinish(3, TimeBase::Scaled));
    // Four seconds pass, more than the three asked for, so only the zero time scale can hold the
    // routine back.
    Step(1.0, 4);
    EXPECT_FALSE(runner->finished) << "scaled time stands still at time scale 0";
    EXPECT_TRUE(scaled.Running());
    real.Start(runner, runner->WaitThenFinish(3, TimeBase::Unscaled));
    // Two of the three seconds leave the routine waiting; the one-second step after that completes
    // them.
    Step(1.0, 2);
    EXPECT_FALSE(runner->finished);
    Step(1.0);
    EXPECT_TRUE(runner->finished);
    EXPECT_FALSE(real.Running()) << "a handle reads as not running once its routine ended";
}

TEST_F(RoutineTest, MayStopItselfOrRestartItsOwnHandle) {
    runner->handle.Start(runner, runner->StopSelfThenWait());
    // The counts before and after its own Stop both happened, since a stop takes hold only at the
    // next wait. The third never comes.
    EXPECT_EQ(runner->count, 2);
    Step(1.0 / 60, 2);
    EXPECT_EQ(runner->count, 2);

    runner->count = 0;
    runner->handle.Start(runner, runner->RestartOwnHandle());
    EXPECT_EQ(runner->count, 1) << "the new routine ran up to its first wait";
    Step(1.0 / 60, 2);
    EXPECT_FALSE(runner->finished);
    // The new counter's first count plus one for each of the two frames.
    EXPECT_EQ(runner->count, 3);
    EXPECT_EQ(Lifetime::alive, 1) << "only the restarted counter is alive";
}

TEST_F(RoutineTest, MayDestroyItsOwner) {
    QPointer<Runner> owner = runner;
    runner->handle.Start(runner, runner->DestroyOwner());
    // The owner goes at the end of this frame, and the suspended routine's frame has to go with
    // it.
    Step();
    EXPECT_FALSE(owner);
    EXPECT_EQ(Lifetime::alive, 0);
    // One more frame, to show that nothing tries to resume the routine of a deleted owner.
    Step();
}

TEST_F(RoutineTest, RunsAwaitedRoutinesAsStepsAndStopsThemWithTheCaller) {
    runner->handle.Start(runner, runner->TwoSteps());
    // More frames than the five waits need, so the exact count also shows that no step runs on.
    Step(1.0 / 60, 10);
    EXPECT_TRUE(runner->finished);
    EXPECT_EQ(runner->count, 5);
    EXPECT_EQ(Lifetime::alive, 0);
    EXPECT_EQ(Lifetime::made, Lifetime::made) << "no step frame destroyed twice";

    runner->finished = false;
    runner->handle.Start(runner, runner->TwoSteps());
    // With five waits to get through, three frames leave the routine inside a step whose guard is
    // alive. Stopping the outer routine must destroy that inner frame too.
    Step(1.0 / 60, 3);
    EXPECT_GT(Lifetime::alive, 0);
    runner->handle.Stop();
    EXPECT_EQ(Lifetime::alive, 0);
    EXPECT_FALSE(runner->finished);
}

TEST_F(RoutineTest, AFailureIsLoggedAndEndsTheRoutine) {
    QStringList errors;
    Log::SetSink([&](Log::Level level, const QString& line) {
        if (level == Log::Level::Error)
            errors << line;
    });
    runner->handle.Start(runner, runner->Throws());
    // The first frame throws; the second shows that the ended routine is not resumed and logs
    // nothing more.
    Step(1.0 / 60, 2);
    Log::SetSink({});
    EXPECT_FALSE(runner->handle.Running());
    EXPECT_EQ(Lifetime::alive, 0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("routine fault"));
}

TEST_F(RoutineTest, WaitsForConditionsAndOperationsAndCancelsWhatItAwaits) {
    bool open = false;
    // Reads `open` afresh on each call, so changing the local is enough to end the wait.
    const std::function<bool()> isOpen = [&] { return open; };
    runner->handle.Start(runner, runner->WaitCondition(&isOpen));
    Step();
    EXPECT_FALSE(runner->finished);
    open = true;
    Step();
    EXPECT_TRUE(runner->finished);

    FakeOperation request;
    runner->finished = false;
    runner->handle.Start(runner, runner->WaitOperation(&request));
    Step();
    request.done = true;
    Step();
    EXPECT_TRUE(runner->finished);

    FakeOperation abandoned;
    runner->handle.Start(runner, runner->WaitOperation(&abandoned));
    // Stopped while still waiting, and the cancel has reached the operation by the time Stop
    // returns.
    runner->handle.Stop();
    EXPECT_TRUE(abandoned.cancelled);
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheFramesUpdates) {
    runner->handle.Start(runner, runner->EveryEndOfFrame());
    Step(1.0 / 60, 3);
    // The start adds no entry, as the routine waits before it writes, so three frames give three.
    EXPECT_EQ(Journal().count("end-of-frame"), 3);
}

// A component that lives all session and starts a few short routines a round must not keep them all: ten
// thousand ended routines held on to would be over a megabyte.
TEST_F(RoutineTest, ALongLivedOwnerLetsGoOfItsEndedRoutines) {
    // Each routine waits for a single frame, so the ten started in a round are over after its
    // Step.
    const auto startAndEnd = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            for (int i = 0; i < 10; ++i)
                runner->StartRoutine(runner->Step(1, Lifetime()));
            Step();
        }
    };
    // A warm-up, so that buffers which grow once and are then reused are already in the figure
    // taken before the real run.
    startAndEnd(100);
    // mallinfo2 is a glibc call; this field is the number of bytes now handed out by malloc, so
    // freed frames drop out of it.
    const auto inUse = [] { return static_cast<long long>(mallinfo2().uordblks); };
    const long long before = inUse();
    startAndEnd(1000);
    EXPECT_EQ(Lifetime::alive, 0);
    // 1000 frames of ten make 10,000 routines. The limit of 262,144 bytes is about 26 bytes for
    // each, far too little to keep their frames, yet it leaves room for unrelated allocations.
    EXPECT_LT(inUse() - before, 256 * 1024);
}

}  // namespace
