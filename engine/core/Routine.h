#pragma once
// Timed routines as C++20 coroutines. A routine is a member coroutine of a component returning
// Routine; Component::StartRoutine runs its first step at once, then the scene's scheduler resumes
// it after `co_await Seconds{t}` (scaled seconds), `co_await NextFrame{}` or `co_await handle`
// (another routine finishing). A routine ends for good when its owner's object is hidden or
// destroyed. Pass state as parameters, never through lambda captures (they dangle).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

class Component;
class Clock;
class RoutineScheduler;

struct Seconds {
    float value = 0;
};
struct NextFrame {};

struct RoutineState {
    enum class Wait { None, Seconds, Frame, Routine };
    std::coroutine_handle<> handle;
    const Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    Wait wait = Wait::None;
    double resumeAt = 0;
    std::uint64_t suspendedFrame = 0;
    RoutineState* waiter = nullptr;  // a routine that awaits this one
    bool done = false;
    bool killed = false;
};

// What StartRoutine returns: lets a caller ask whether the routine is over, or await it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Done() const { return !state_ || state_->done || state_->killed; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct SecondsAwaiter {
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    struct FrameAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    struct RoutineAwaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept { return !target || target->done || target->killed; }
        void await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        SecondsAwaiter await_transform(Seconds s) noexcept { return {s.value}; }
        FrameAwaiter await_transform(NextFrame) noexcept { return {}; }
        RoutineAwaiter await_transform(const RoutineHandle& h) noexcept { return {h.State()}; }
    };

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine over to a scheduler, which then owns its frame.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// One per scene. Owns the frames of the routines started in it.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(const Component& owner, Routine routine);
    // Resumes every routine whose wait is over (the frame's routine step).
    void ResumeDue();
    // Ends the routines of this component for good; their frames go at the next Collect.
    void KillOwnedBy(const Component& owner);
    // Frees the frames of finished and killed routines (end of frame, never while resuming).
    void Collect();
    std::size_t LiveCount() const;

    double Now() const;
    std::uint64_t Frame() const;

private:
    void Kill(RoutineState& s);

    const Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};
