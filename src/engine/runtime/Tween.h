#pragma once

#include <cstdint>
#include <functional>

#include "engine/runtime/Easing.h"

namespace engine {

class TweenRunner;
namespace detail {
struct TweenData;
}

enum class LoopType { Restart, Yoyo };

// A handle to one tween made by TweenRunner; the setters chain and do nothing once the tween
// has ended (completed or killed), so handles may be kept freely:
//
//     world.tweens().Move(t, target, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(fn);
//
// A tween waits its delay, then captures its start value, calls OnStart, and each tick applies
// the eased value and calls OnUpdate; after the last loop it calls OnComplete and ends.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds before it starts (in the tween's own clock).
    Tween& SetDelay(float seconds);
    // Real time instead of game time: goes on at time scale 0.
    Tween& SetRealtime(bool realtime = true);
    // Total cycles (-1 forever). Yoyo runs every second cycle backwards, Restart jumps back.
    Tween& SetLoops(int cycles, LoopType type = LoopType::Restart);
    // Ties it to a schedule scope (TweenRunner::KillScope, World::EndScheduleScope).
    Tween& SetScope(std::uint32_t scope);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    void Pause();
    void Play();
    void Resume() { Play(); }
    // Ends it now; with `complete` it first jumps to the end value and calls OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;

private:
    friend class TweenRunner;
    Tween(TweenRunner* runner, detail::TweenData* data, std::uint64_t id) : runner_(runner), data_(data), id_(id) {}
    detail::TweenData* Live() const;

    TweenRunner* runner_ = nullptr;
    detail::TweenData* data_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
