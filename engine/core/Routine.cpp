#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Clock.h"

void Routine::SecondsAwaiter::await_suspend(Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    s.wait = RoutineState::Wait::Seconds;
    s.resumeAt = s.scheduler->Now() + seconds;
    s.suspendedFrame = s.scheduler->Frame();
}

void Routine::FrameAwaiter::await_suspend(Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    s.wait = RoutineState::Wait::Frame;
    s.suspendedFrame = s.scheduler->Frame();
}

void Routine::RoutineAwaiter::await_suspend(Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    s.wait = RoutineState::Wait::Routine;
    target->waiter = &s;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    s.done = true;
    s.wait = RoutineState::Wait::None;
    RoutineState* w = s.waiter;
    s.waiter = nullptr;
    // The awaiting routine goes on at once, in this frame, as if the call had returned.
    if (w && !w->killed && w->wait == RoutineState::Wait::Routine) {
        w->wait = RoutineState::Wait::None;
        return w->handle;
    }
    return std::noop_coroutine();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : routines_) s->handle.destroy();
}

double RoutineScheduler::Now() const { return clock_.GameTime(); }
std::uint64_t RoutineScheduler::Frame() const { return clock_.FrameCount(); }

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    std::shared_ptr<RoutineState> state = h.promise().state;
    state->handle = h;
    state->owner = &owner;
    state->scheduler = this;
    routines_.push_back(state);
    h.resume();  // the first step runs inside the starting call
    return RoutineHandle(state);
}

void RoutineScheduler::ResumeDue() {
    double now = Now();
    std::uint64_t frame = Frame();
    // Index loop: routines started while resuming are appended and already ran their first step.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& s = *routines_[i];
        if (s.done || s.killed || frame <= s.suspendedFrame) continue;
        bool due = (s.wait == RoutineState::Wait::Frame) ||
                   (s.wait == RoutineState::Wait::Seconds && now + 1e-9 >= s.resumeAt);
        // (the tolerance: 30 frames of 1/60 s must count as the 0.5 s they are)
        if (!due) continue;
        s.wait = RoutineState::Wait::None;
        s.handle.resume();
    }
}

void RoutineScheduler::Kill(RoutineState& s) {
    if (s.done || s.killed) return;
    s.killed = true;
    // A routine on another object that awaits this one goes on next frame instead of never.
    if (s.waiter && !s.waiter->killed) {
        s.waiter->wait = RoutineState::Wait::Frame;
        s.waiter->suspendedFrame = Frame();
        s.waiter = nullptr;
    }
}

void RoutineScheduler::KillOwnedBy(const Component& owner) {
    for (auto& s : routines_)
        if (s->owner == &owner) Kill(*s);
}

void RoutineScheduler::Collect() {
    auto over = [](const std::shared_ptr<RoutineState>& s) { return s->done || s->killed; };
    for (auto& s : routines_)
        if (over(s)) s->handle.destroy();
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), over), routines_.end());
}

std::size_t RoutineScheduler::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& s) {
        return !s->done && !s->killed;
    }));
}
