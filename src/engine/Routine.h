#pragma once

#ifndef Q_MOC_RUN  // moc cannot read the standard library's concepts
#include <coroutine>
#endif
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Component;
class RoutineState;

// What a routine may wait for, besides another routine. Stopping a routine that waits for an operation
// cancels the operation.
class Operation {
public:
    virtual ~Operation() = default;
    virtual bool Done() const = 0;
    virtual void Cancel() {}
};

enum class TimeBase {
    Scaled,    // frame time multiplied by the engine's time scale
    Unscaled,  // real time, whatever the time scale
};

// A timed routine: a coroutine owned by a component and stepped by the engine's frames.
//
//     Routine SplashManager::FillProgress() {
//         for (float timer = 0; timer < splashTime; timer += Time().DeltaTime()) {
//             progressBar->SetValue(timer / splashTime);
//             co_await NextFrame();
//         }
//     }
//
// It runs at once, up to its first wait, when it is started on a component, and ends with its owner or when
// the owner's object goes inactive. Awaiting a Routine runs it as a step of the caller; stopping the caller
// stops the step too. Pass coroutine parameters by value. GCC 12 destroys twice an object that a co_await
// expression makes by aggregate initialisation or chooses with a conditional: in the awaited expression write
// no braced list, no lambda that captures by copy and no `?:`; name such a value as a local first. A call's
// result and other temporaries are safe (tests/engine/CoAwaitTest.cpp; tools/check/co-await.mjs checks src/).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> caller;  // the routine that awaits this one as a step

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a step of the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineState;
    explicit Routine(Handle handle) : handle(handle) {}
    Handle handle;
};

// The running state of one started routine. The engine keeps it while the routine lives.
class RoutineState {
public:
    enum class Wait { None, NextFrame, EndOfFrame, Seconds, Condition, Operation };

    static std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
    static std::shared_ptr<RoutineState> Create(Component* owner, Routine routine);  // not yet run

    void Stop();
    bool Live() const { return !stopped && !finished; }
    const Component* Owner() const { return owner; }

    // Resumes the routine when what it waits for has come; endOfFrame selects the engine's phase.
    void Poll(bool endOfFrame);

private:
    friend class Routine;
    friend class RoutineHandle;
    friend struct NextFrameAwaiter;
    friend struct EndOfFrameAwaiter;
    friend struct SecondsAwaiter;
    friend struct UntilAwaiter;
    friend struct OperationAwaiter;

    void Resume();
    void DestroyFrames();
    void Suspend(Wait kind);

    Component* owner = nullptr;
    std::vector<Routine::Handle> frames;  // outermost first; the last one is waiting
    Wait wait = Wait::None;
    long long waitFrame = 0;
    bool waitedInEndPhase = false;
    double deadline = 0;
    TimeBase timeBase = TimeBase::Scaled;
    const std::function<bool()>* condition = nullptr;
    Operation* operation = nullptr;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// Holds a long-lived routine. Starting it stops the one it holds first; it reads as not running once the
// routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

    void Start(Component* owner, Routine routine);
    void Stop();
    void Clear() { state.reset(); }
    bool Running() const;
    explicit operator bool() const { return Running(); }

private:
    std::weak_ptr<RoutineState> state;
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    double seconds;
    TimeBase base;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    const std::function<bool()>* condition;
    bool await_ready() const { return (*condition)(); }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

struct OperationAwaiter {
    Operation* operation;
    bool await_ready() const { return !operation || operation->Done(); }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine phase.
inline NextFrameAwaiter NextFrame() { return {}; }
// Waits until the end of the current frame, after every update and layout.
inline EndOfFrameAwaiter EndOfFrame() { return {}; }
// Waits a number of seconds of scaled or real time; at least until the next frame.
inline SecondsAwaiter WaitSeconds(double seconds, TimeBase base) { return {seconds, base}; }
// Waits until the condition holds, checked once per frame. The condition must outlive the wait.
inline UntilAwaiter Until(const std::function<bool()>& condition) { return {&condition}; }
// Waits until the operation is done; the operation must outlive the wait.
inline OperationAwaiter WaitFor(Operation& operation) { return {&operation}; }
