#include "engine/runtime/Routine.h"

#include <exception>

#include "engine/io/Log.h"
#include "engine/runtime/RoutineRunner.h"
#include "engine/runtime/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.parent = parent;
    if (child.entry) child.entry->leaf = handle_;
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.entry) p.entry->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
    // Game logic throws nothing; an exception escaping a sequence is a programming error.
    LogError("a timed sequence threw an exception; stopping");
    std::terminate();
}

namespace {
detail::RoutineEntry& EntryOf(Routine::Handle h) { return *h.promise().entry; }

void SetWait(Routine::Handle h, detail::WaitKind kind, double until) {
    detail::RoutineEntry& e = EntryOf(h);
    e.kind = kind;
    e.until = until;
    e.frame = e.runner->time().frameCount;
    e.condition = nullptr;
    e.invert = false;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, detail::WaitKind::GameTime, EntryOf(h).runner->time().time + seconds);
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, detail::WaitKind::RealTime, EntryOf(h).runner->time().realtimeSinceStartup + seconds);
}

void WaitFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, detail::WaitKind::Frame, 0.0); }

void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, detail::WaitKind::EndOfFrame, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, detail::WaitKind::Until, 0.0);
    EntryOf(h).condition = &condition;
}

void WaitWhile::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, detail::WaitKind::Until, 0.0);
    EntryOf(h).condition = &condition;
    EntryOf(h).invert = true;
}

}  // namespace engine
