#include "engine/runtime/RoutineRunner.h"

#include <utility>

#include "engine/runtime/Time.h"

namespace engine {

RoutineRunner::RoutineRunner(const Time& time) : time_(time) { entries_.reserve(64); }

RoutineRunner::~RoutineRunner() { Clear(); }

detail::RoutineEntry* RoutineRunner::NewEntry(const Behaviour* owner, std::string_view name) {
    std::unique_ptr<detail::RoutineEntry> e;
    if (!spare_.empty()) {
        e = std::move(spare_.back());
        spare_.pop_back();
        *e = detail::RoutineEntry{};
    } else {
        e = std::make_unique<detail::RoutineEntry>();
    }
    e->runner = this;
    e->id = nextId_++;
    e->owner = owner;
    e->name.assign(name.data(), name.size());
    entries_.push_back(std::move(e));
    return entries_.back().get();
}

RoutineHandle RoutineRunner::Start(const Behaviour* owner, Routine routine, std::string_view name,
                                   std::uint32_t scope) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    detail::RoutineEntry* e = NewEntry(owner, name);
    e->scope = scope;
    e->root = h;
    e->leaf = h;
    h.promise().entry = e;
    const RoutineHandle handle{e->id};
    Resume(*e);  // entries_ may grow while it runs; e itself stays put
    return e->finished ? RoutineHandle{} : handle;
}

RoutineHandle RoutineRunner::Invoke(const Behaviour* owner, std::function<void()> fn, float delay, bool realtime,
                                    float repeatInterval, std::uint32_t scope) {
    detail::RoutineEntry* e = NewEntry(owner, {});
    e->scope = scope;
    e->call = std::move(fn);
    e->repeatInterval = repeatInterval;
    e->kind = realtime ? detail::WaitKind::RealTime : detail::WaitKind::GameTime;
    e->until = (realtime ? time_.realtimeSinceStartup : time_.time) + delay;
    e->frame = time_.frameCount;
    return {e->id};
}

void RoutineRunner::Resume(detail::RoutineEntry& e) {
    const detail::WaitKind wasWaiting = e.kind;
    e.kind = detail::WaitKind::None;
    e.running = true;
    if (e.root) {
        e.leaf.resume();
        e.running = false;
        if (e.finished || e.root.done()) Finish(e);
    } else if (e.call) {
        e.call();  // may cancel itself: then Finish only marks it, and frees it below
        e.running = false;
        if (!e.finished && e.repeatInterval > 0.0f) {
            e.kind = wasWaiting;
            e.until += e.repeatInterval;
            e.frame = time_.frameCount;
        } else {
            Finish(e);
        }
    } else {
        e.running = false;
    }
}

void RoutineRunner::Finish(detail::RoutineEntry& e) {
    e.finished = true;
    e.kind = detail::WaitKind::None;
    dirty_ = true;
    if (e.running) return;  // freed once it suspends or returns
    if (e.root) {
        Routine::Handle root = std::exchange(e.root, {});
        e.leaf = {};
        root.destroy();
    }
    e.call = nullptr;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle.valid()) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->id == handle.id) {
            if (!entries_[i]->finished) Finish(*entries_[i]);
            return;
        }
}

void RoutineRunner::Stop(const Behaviour* owner, std::string_view name) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        detail::RoutineEntry& e = *entries_[i];
        if (e.owner == owner && !e.finished && e.root && e.name == name) Finish(e);
    }
}

void RoutineRunner::StopAll(const Behaviour* owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        detail::RoutineEntry& e = *entries_[i];
        if (e.owner == owner && !e.finished) Finish(e);
    }
}

void RoutineRunner::CancelInvokes(const Behaviour* owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        detail::RoutineEntry& e = *entries_[i];
        if (e.owner == owner && !e.finished && !e.root) Finish(e);
    }
}

int RoutineRunner::StopScope(std::uint32_t scope) {
    if (scope == 0) return 0;
    int stopped = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        detail::RoutineEntry& e = *entries_[i];
        if (e.scope == scope && !e.finished) {
            Finish(e);
            ++stopped;
        }
    }
    return stopped;
}

void RoutineRunner::Clear() {
    // Destroying a frame runs its locals' destructors, which may stop other sequences.
    for (std::size_t i = 0; i < entries_.size(); ++i) Finish(*entries_[i]);
    entries_.clear();
    spare_.clear();
    dirty_ = false;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries_)
        if (e->id == handle.id) return !e->finished;
    return false;
}

std::size_t RoutineRunner::RunningCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e->finished ? 0 : 1;
    return n;
}

void RoutineRunner::Tick() {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineEntry& e = *entries_[i];
        if (e.finished || e.running || e.frame >= time_.frameCount) continue;
        bool due = false;
        switch (e.kind) {
            case detail::WaitKind::Frame: due = true; break;
            case detail::WaitKind::GameTime: due = time_.time >= e.until; break;
            case detail::WaitKind::RealTime: due = time_.realtimeSinceStartup >= e.until; break;
            case detail::WaitKind::Until: due = e.condition && ((*e.condition)() != e.invert); break;
            default: break;
        }
        if (due) Resume(e);
    }
    Compact();
}

void RoutineRunner::TickEndOfFrame() {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineEntry& e = *entries_[i];
        if (!e.finished && !e.running && e.kind == detail::WaitKind::EndOfFrame) Resume(e);
    }
    Compact();
}

void RoutineRunner::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->finished && !entries_[i]->running) Finish(*entries_[i]);  // deferred self-stops
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->finished || entries_[i]->running) {
            if (kept != i) std::swap(entries_[kept], entries_[i]);
            ++kept;
        }
    }
    for (std::size_t i = kept; i < entries_.size(); ++i) spare_.push_back(std::move(entries_[i]));
    entries_.resize(kept);
}

}  // namespace engine
