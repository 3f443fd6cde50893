/*
 * Supplies the components and counters with which the engine tests watch callbacks and routines.
 * Recorder logs its lifecycle to the journal, while Runner offers routines that each end, wait,
 * fail or stop in a different way. A Lifetime kept in a routine's frame lives exactly as long as
 * that frame, so its `alive` count tells whether the frame was destroyed. The journal and the
 * counts are static and shared, so tests reset what they compare.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/SceneProperty.h"

#include <QStringList>

// Components that write what the engine did to them into one shared journal.
inline QStringList& Journal() {
    // A static in an inline function is one object for the whole program, so components and tests
    // see the same list.
    static QStringList journal;
    return journal;
}

class Recorder : public Component {
    Q_OBJECT
    SCENE_REF(SceneObject, target)
    SCENE_VALUE(QString, tag, QString())
    SCENE_VALUE(bool, throwOnFrame, false)

public:
    int frames = 0;

protected:
    void Note(const char* call) { Journal() << tag + QLatin1Char('.') + QLatin1String(call); }
    void OnCreate() override {
        Note("create");
        // Written only if the reference was already resolved when OnCreate ran.
        if (target)
            Note("target-set");
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override {
        // Counted before the throw, so a failing frame adds to `frames` but leaves no "frame"
        // entry.
        ++frames;
        if (throwOnFrame)
            throw std::runtime_error("boom");
        Note("frame");
    }
    void AfterFrame() override { Note("after"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Counts its lives, so that a frame destroyed twice or never shows.
struct Lifetime {
    // Drops below 0 if an object is destroyed more often than it was made.
    static inline int alive = 0;
    static inline int made = 0;
    Lifetime() { ++alive, ++made; }
    // Declaring the copy constructor leaves the type without a move constructor, so a move counts
    // as a new life as well.
    Lifetime(const Lifetime&) { ++alive, ++made; }
    ~Lifetime() { --alive; }
};

// Ends only when a test sets `done`; a cancel is merely noted and does not complete it.
class FakeOperation : public Operation {
public:
    bool done = false;
    bool cancelled = false;
    bool Done() const override { return done; }
    void Cancel() override { cancelled = true; }
};

class Runner : public Component {
    Q_OBJECT

public:
    RoutineHandle handle;
    int count = 0;
    bool finished = false;

    // Never returns, so only a stop or the loss of its owner ends it, and `alive` then shows that
    // its frame went too.
    Routine Count() {
        Lifetime alive;
        for (;;) {
            ++count;
            co_await NextFrame();
        }
    }
    Routine WaitThenFinish(double seconds, TimeBase base) {
        co_await WaitSeconds(seconds, base);
        finished = true;
    }
    Routine StopSelfThenWait() {
        ++count;
        handle.Stop();
        ++count;  // still runs up to the next wait
        co_await NextFrame();
        ++count;  // never reached
    }
    Routine RestartOwnHandle() {
        Lifetime alive;
        // Start runs the new Count up to its first wait before returning here, while this routine
        // is still executing.
        handle.Start(this, Count());
        co_await NextFrame();
        finished = true;  // never reached: the restart stopped this one
    }
    Routine DestroyOwner() {
        Lifetime alive;
        Engine::Current()->Destroy(Object());
        co_await NextFrame();
        finished = true;
    }
    // The unnamed-in-use guard is a parameter, so it is kept in the frame and dies with it.
    Routine Step(int frames, Lifetime /*guard*/) {
        for (int i = 0; i < frames; ++i) {
            ++count;
            co_await NextFrame();
        }
    }
    // Awaits one step through a named routine and one through a temporary; together they raise
    // `count` by 2 + 3 = 5.
    Routine TwoSteps() {
        Routine first = Step(2, Lifetime());
        co_await first;
        co_await Step(3, Lifetime());  // a temporary inside the expression
        finished = true;
    }
    Routine Throws() {
        Lifetime alive;
        co_await NextFrame();
        throw std::runtime_error("routine fault");
    }
    // Takes a pointer to the caller's function, which has to exist when the routine comes to read
    // it.
    Routine WaitCondition(const std::function<bool()>* condition) {
        co_await Until(*condition);
        finished = true;
    }
    Routine WaitOperation(FakeOperation* operation) {
        co_await WaitFor(*operation);
        finished = true;
    }
    Routine EveryEndOfFrame() {
        for (;;) {
            co_await EndOfFrame();
            Journal() << QStringLiteral("end-of-frame");
        }
    }
};
