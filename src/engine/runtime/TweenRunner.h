#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/runtime/Tween.h"

namespace engine {

class Time;
class Transform;

namespace detail {

enum class TweenKind : std::uint8_t { Position, LocalPosition, Follow, Scale, LocalRotation, LocalEuler, Float, Vec2 };

struct TweenData {
    std::uint64_t id = 0;
    const void* key = nullptr;
    std::uint32_t scope = 0;  // schedule scope (KillScope); 0 = none
    TweenKind kind = TweenKind::Float;
    Transform* transform = nullptr;
    const Transform* follow = nullptr;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    bool hasFrom = false;  // value tweens are given their start; transform tweens read it at start
    std::function<void(float)> setFloat;
    std::function<void(glm::vec2)> setVec2;
    std::function<void()> onStart, onUpdate, onComplete;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    int cycles = 1;  // remaining, -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool backwards = false;
    bool realtime = false;
    bool paused = false;
    bool started = false;
    bool dead = false;
};

}  // namespace detail

// Runs the tweens of one world; each is keyed by its target (the Transform for transform
// tweens, the given pointer for value tweens), so all of a target's tweens can be killed or
// paused at once. Ticked once per frame after the timed sequences. The default ease is OutQuad.
class TweenRunner {
public:
    explicit TweenRunner(const Time& time);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // World position; local position.
    Tween Move(Transform& t, const glm::vec3& to, float duration);
    Tween MoveLocal(Transform& t, const glm::vec3& to, float duration);
    // Onto a target that may move meanwhile: its world position is read every tick.
    Tween MoveTo(Transform& t, const Transform& target, float duration);
    Tween Scale(Transform& t, const glm::vec3& to, float duration);
    Tween LocalRotate(Transform& t, const glm::quat& to, float duration);
    // Interpolates Euler degrees, so a tween to (0, 360, 0) makes a full turn.
    Tween LocalRotateEuler(Transform& t, const glm::vec3& toDegrees, float duration);
    // Generic values through a setter (UI anchored position, size, alpha, material values ...).
    Tween Float(const void* target, float from, float to, float duration, std::function<void(float)> setter);
    Tween Vec2(const void* target, const glm::vec2& from, const glm::vec2& to, float duration,
               std::function<void(glm::vec2)> setter);

    // Returns how many were killed. With `complete` each jumps to its end and completes.
    int Kill(const void* target, bool complete = false);
    // Kills (without completing) every tween of schedule scope `scope` (non-zero). A transform
    // tween takes the scope of its transform's object when made; others are given one by
    // Tween::SetScope.
    int KillScope(std::uint32_t scope);
    void Pause(const void* target);
    void Play(const void* target);
    void Resume(const void* target) { Play(target); }
    bool IsTweening(const void* target) const;
    // Called when a target goes away: kills its tweens and freezes the end of tweens moving onto it.
    void ForgetTarget(const void* target);
    void Clear();
    std::size_t ActiveCount() const;

    void Tick();

private:
    friend class Tween;
    Tween Make(const void* key, detail::TweenKind kind, Transform* t, float duration);
    void Apply(detail::TweenData& d, float eased);
    void CaptureStart(detail::TweenData& d);
    void Complete(detail::TweenData& d);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<detail::TweenData>> tweens_;
    std::vector<std::unique_ptr<detail::TweenData>> spare_;
    std::uint64_t nextId_ = 1;
    bool dirty_ = false;
};

}  // namespace engine
