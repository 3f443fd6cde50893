/*
 * Runs coroutines across frames as a stack, outermost first, of which the last is resumed. Once
 * started or awaited, a routine's frame passes from its Routine object to a RoutineState, and a
 * step joins its caller's stack. Each wait notes its kind and frame number in the state and
 * returns control to Resume; Poll later decides whether the wait is over. Stop may come from
 * inside the running coroutine, so destruction then waits until Resume has control again.
 */
#include "engine/Routine.h"

#include "base/Log.h"
#include "engine/Engine.h"

#include <exception>

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

// A handle still held here belongs to a routine that was neither started nor awaited. Otherwise
// the state owns the frame, and destroying it here would free it twice.
Routine::~Routine() {
    if (handle)
        handle.destroy();
}

// Moves the step's frame into the caller's state and returns it, so that it runs at once without
// deepening the call stack. A wait inside the step suspends the shared state, and so the caller
// too.
std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    RoutineState* state = caller.promise().state;
    Handle step = std::exchange(handle, nullptr);
    step.promise().state = state;
    step.promise().caller = caller;
    state->frames.push_back(step);
    return step;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    RoutineState* state = finished.promise().state;
    const std::coroutine_handle<> caller = finished.promise().caller;
    // The outermost routine's frame stays suspended until Resume sees `finished` and destroys it.
    if (!caller) {
        state->finished = true;
        return std::noop_coroutine();
    }
    if (state->stopped)
        return std::noop_coroutine();  // the state destroys every frame once control is back
    state->frames.pop_back();
    finished.destroy();
    return caller;
}

// The exception goes no further than the log: `stopped` ends the whole stack, so a caller cannot
// catch what its step threw.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& failure) {
        Log::Error(QStringLiteral("Routine failed: %1").arg(failure.what()));
    } catch (...) {
        Log::Error(QStringLiteral("Routine failed"));
    }
    if (state)
        state->stopped = true;
}

std::shared_ptr<RoutineState> RoutineState::Start(Component* owner, Routine routine) {
    auto state = Create(owner, std::move(routine));
    if (state)
        state->Resume();
    return state;
}

// Returns null when the routine cannot start; the `routine` parameter then destroys the unrun
// coroutine on its way out.
std::shared_ptr<RoutineState> RoutineState::Create(Component* owner, Routine routine) {
    Engine* engine = Engine::Current();
    if (!owner || !engine || !routine.handle)
        return {};
    SceneObject* object = owner->Object();
    if (!object || !object->ActiveInHierarchy()) {
        Log::Warning(QStringLiteral("A routine of %1 was not started: its object is inactive")
                         .arg(QString::fromLatin1(owner->metaObject()->className())));
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    Routine::Handle root = std::exchange(routine.handle, nullptr);
    root.promise().state = state.get();
    state->frames.push_back(root);
    engine->AddRoutine(state);
    // The owner's list lets go of the routines that have ended, or a component that lives long and starts
    // a few routines a round would keep every one it ever started.
    std::erase_if(owner->routines, [](const std::weak_ptr<RoutineState>& started) { return started.expired(); });
    owner->routines.push_back(state);
    return state;
}

void RoutineState::Stop() {
    if (stopped || finished)
        return;
    stopped = true;
    // Cancelled first, because destroying the frames may take the operation with them.
    if (operation)
        operation->Cancel();
    // A coroutine must not be destroyed while it runs; if it stops itself, Resume cleans up after
    // it suspends.
    if (!running)
        DestroyFrames();
}

void RoutineState::Suspend(Wait kind) {
    Engine* engine = Engine::Current();
    wait = kind;
    waitFrame = engine ? engine->Frame() : 0;
    waitedInEndPhase = engine && engine->inEndOfFramePhase;
}

void RoutineState::Poll(bool endOfFrame) {
    if (!Live() || running)
        return;
    Engine* engine = Engine::Current();
    const long long frame = engine->Frame();
    bool ready = false;
    switch (wait) {
        case Wait::None:
            break;
        case Wait::NextFrame:
            ready = !endOfFrame && frame > waitFrame;
            break;
        case Wait::EndOfFrame:
            // A wait begun in frame 10's routine phase ends at the end of frame 10; one begun in
            // the end phase itself waits for the end of frame 11.
            ready = endOfFrame && (frame > waitFrame || !waitedInEndPhase);
            break;
        case Wait::Seconds: {
            const double now = timeBase == TimeBase::Scaled ? engine->Time() : engine->RealtimeSinceStartup();
            ready = !endOfFrame && frame > waitFrame && now >= deadline;
            break;
        }
        case Wait::Condition:
            if (!endOfFrame && frame > waitFrame) {
                // A condition that throws leaves `ready` false and is asked again next frame,
                // unless it has stopped the routine.
                Engine::Guard("A routine's wait condition", [&] { ready = (*condition)(); });
                if (!ready && !Live())
                    return;
            }
            break;
        case Wait::Operation:
            ready = !endOfFrame && frame > waitFrame && operation->Done();
            break;
    }
    if (ready)
        Resume();
}

void RoutineState::Resume() {
    if (frames.empty())
        return;
    // Cleared before the coroutine runs, since its next wait fills these fields anew.
    wait = Wait::None;
    condition = nullptr;
    operation = nullptr;
    running = true;
    frames.back().resume();
    running = false;
    if (stopped || finished)
        DestroyFrames();
}

void RoutineState::DestroyFrames() {
    auto doomed = std::move(frames);
    frames.clear();
    // Innermost first, as a step may still refer to its caller's locals.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        it->destroy();
}

void RoutineHandle::Start(Component* owner, Routine routine) {
    Stop();
    // The handle holds the routine before it first runs, so that the routine may stop or restart it.
    const auto started = RoutineState::Create(owner, std::move(routine));
    state = started;
    if (started)
        started->Resume();
}

void RoutineHandle::Stop() {
    if (auto running = state.lock())
        running->Stop();
    state.reset();
}

// A state that has ended may still be held elsewhere, so a successful lock alone does not mean
// running.
bool RoutineHandle::Running() const {
    const auto running = state.lock();
    return running && running->Live();
}

void NextFrameAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
    waiting.promise().state->Suspend(RoutineState::Wait::NextFrame);
}

void EndOfFrameAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
    waiting.promise().state->Suspend(RoutineState::Wait::EndOfFrame);
}

void SecondsAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineState* state = waiting.promise().state;
    state->Suspend(RoutineState::Wait::Seconds);
    Engine* engine = Engine::Current();
    state->timeBase = base;
    // At time 12.0 a wait of 1.5 gives 13.5; the first later frame at or past that resumes the
    // routine.
    state->deadline = (base == TimeBase::Scaled ? engine->Time() : engine->RealtimeSinceStartup()) + seconds;
}

void UntilAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineState* state = waiting.promise().state;
    state->Suspend(RoutineState::Wait::Condition);
    state->condition = condition;
}

void OperationAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineState* state = waiting.promise().state;
    state->Suspend(RoutineState::Wait::Operation);
    state->operation = operation;
}
