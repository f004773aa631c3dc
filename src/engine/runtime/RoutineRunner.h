#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Routine.h"

namespace engine {

class Behaviour;
class RoutineRunner;
class Time;

namespace detail {

enum class WaitKind : std::uint8_t { None, Frame, GameTime, RealTime, EndOfFrame, Until };

struct RoutineEntry {
    RoutineRunner* runner = nullptr;
    std::uint64_t id = 0;
    const Behaviour* owner = nullptr;
    std::uint32_t scope = 0;  // the schedule scope it was started in; 0 = none
    std::string name;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost running sequence of a nested chain
    std::function<void()> call;  // delayed calls have this instead of a coroutine
    float repeatInterval = -1.0f;  // delayed calls: > 0 repeats
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::int64_t frame = 0;
    const std::function<bool()>* condition = nullptr;
    bool invert = false;  // WaitWhile
    bool running = false;
    bool finished = false;
};

}  // namespace detail

// Runs the timed sequences and delayed calls of one world. Game code uses it through
// Behaviour::StartRoutine / Invoke; world-level calls without an owner pass nullptr.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs `routine` at once up to its first wait. The handle is invalid when it finished
    // without waiting.
    // `scope` (non-zero) ties it to a schedule scope that StopScope ends.
    RoutineHandle Start(const Behaviour* owner, Routine routine, std::string_view name = {}, std::uint32_t scope = 0);
    // Calls `fn` after `delay` seconds of game time (real time when `realtime`), then every
    // `repeatInterval` seconds when that is > 0.
    RoutineHandle Invoke(const Behaviour* owner, std::function<void()> fn, float delay, bool realtime = false,
                         float repeatInterval = -1.0f, std::uint32_t scope = 0);

    // Stopping never resumes the sequence again. A sequence that stops itself goes on to its
    // next wait and ends there.
    void Stop(RoutineHandle handle);
    void Stop(const Behaviour* owner, std::string_view name);
    void StopAll(const Behaviour* owner);
    // Only the delayed calls of `owner`.
    void CancelInvokes(const Behaviour* owner);
    // Every sequence and delayed call started in schedule scope `scope` (non-zero); returns how many.
    int StopScope(std::uint32_t scope);
    void Clear();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Frame phase: resumes due game-time, real-time, frame and condition waits, runs due calls.
    void Tick();
    // End-of-frame phase: resumes WaitEndOfFrame.
    void TickEndOfFrame();

    const Time& time() const { return time_; }

private:
    detail::RoutineEntry* NewEntry(const Behaviour* owner, std::string_view name);
    void Resume(detail::RoutineEntry& e);
    void Finish(detail::RoutineEntry& e);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
    std::vector<std::unique_ptr<detail::RoutineEntry>> spare_;
    std::uint64_t nextId_ = 1;
    bool dirty_ = false;
};

}  // namespace engine
