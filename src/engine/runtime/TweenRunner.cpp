/*
 * Moves transforms and plain values from a start to an end along an easing curve, a little each
 * tick. The public methods get a slot from Make, fill in the end value and return a handle whose
 * setters write into that slot while its id still matches. Tick then takes a slot through delay,
 * start capture, Apply and the loop count. Ending a tween only marks its slot dead and sets
 * dirty_; Compact, at the end of Tick, moves dead slots to spare_ for reuse, so a kill from a
 * callback does not shift the list mid-pass.
 */
#include "engine/runtime/TweenRunner.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
glm::vec4 V(const glm::vec3& v) { return {v, 0.0f}; }
glm::vec4 Q(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// The vec4 holds x, y, z, w while the glm::quat constructor takes w first; this must stay the
// inverse of Q.
glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
}  // namespace

// ---------------------------------------------------------------- handle

detail::TweenData* Tween::Live() const { return data_ && data_->id == id_ && !data_->dead ? data_ : nullptr; }

Tween& Tween::SetEase(Ease ease) {
    if (auto* d = Live()) d->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* d = Live(); d && !d->started) d->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::SetRealtime(bool realtime) {
    if (auto* d = Live()) d->realtime = realtime;
    return *this;
}
Tween& Tween::SetLoops(int cycles, LoopType type) {
    if (auto* d = Live()) {
        // Stored as the cycles left, the current one included, because Tick counts this down: 0
        // becomes 1, -3 becomes -1 (forever), 3 stays 3. On a running tween it sets how many
        // remain from now on.
        d->cycles = cycles < 0 ? -1 : (cycles == 0 ? 1 : cycles);
        d->loopType = type;
    }
    return *this;
}
Tween& Tween::SetScope(std::uint32_t scope) {
    if (auto* d = Live()) d->scope = scope;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* d = Live()) d->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* d = Live()) d->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* d = Live()) d->onComplete = std::move(fn);
    return *this;
}
void Tween::Pause() {
    if (auto* d = Live()) d->paused = true;
}
void Tween::Play() {
    if (auto* d = Live()) d->paused = false;
}
void Tween::Kill(bool complete) {
    if (auto* d = Live()) {
        if (complete) {
            runner_->Complete(*d);
        } else {
            d->dead = true;
            runner_->dirty_ = true;
        }
    }
}
bool Tween::IsActive() const { return Live() != nullptr; }
bool Tween::IsPlaying() const {
    const auto* d = Live();
    return d && !d->paused;
}

// ---------------------------------------------------------------- runner

TweenRunner::TweenRunner(const Time& time) : time_(time) { tweens_.reserve(64); }
TweenRunner::~TweenRunner() = default;

Tween TweenRunner::Make(const void* key, detail::TweenKind kind, Transform* t, float duration) {
    std::unique_ptr<detail::TweenData> d;
    if (!spare_.empty()) {
        d = std::move(spare_.back());
        spare_.pop_back();
        *d = detail::TweenData{};
    } else {
        d = std::make_unique<detail::TweenData>();
    }
    // Slots are reused, so a fresh id per use is what turns old handles stale: if a slot held id 5
    // and is handed out again as 9, Live on the old handle finds the mismatch and returns null.
    d->id = nextId_++;
    d->key = key;
    d->kind = kind;
    d->transform = t;
    if (t != nullptr) d->scope = t->gameObject().ScheduleScope();
    d->duration = duration > 0.0f ? duration : 0.0f;
    detail::TweenData* raw = d.get();
    tweens_.push_back(std::move(d));
    return Tween(this, raw, raw->id);
}

Tween TweenRunner::Move(Transform& t, const glm::vec3& to, float duration) {
    Tween h = Make(&t, detail::TweenKind::Position, &t, duration);
    h.data_->to = V(to);
    return h;
}
Tween TweenRunner::MoveLocal(Transform& t, const glm::vec3& to, float duration) {
    Tween h = Make(&t, detail::TweenKind::LocalPosition, &t, duration);
    h.data_->to = V(to);
    return h;
}
Tween TweenRunner::MoveTo(Transform& t, const Transform& target, float duration) {
    Tween h = Make(&t, detail::TweenKind::Follow, &t, duration);
    h.data_->follow = &target;
    h.data_->to = V(target.position());
    return h;
}
Tween TweenRunner::Scale(Transform& t, const glm::vec3& to, float duration) {
    Tween h = Make(&t, detail::TweenKind::Scale, &t, duration);
    h.data_->to = V(to);
    return h;
}
Tween TweenRunner::LocalRotate(Transform& t, const glm::quat& to, float duration) {
    Tween h = Make(&t, detail::TweenKind::LocalRotation, &t, duration);
    h.data_->to = Q(glm::normalize(to));
    return h;
}
Tween TweenRunner::LocalRotateEuler(Transform& t, const glm::vec3& toDegrees, float duration) {
    Tween h = Make(&t, detail::TweenKind::LocalEuler, &t, duration);
    // Kept as degrees rather than a quaternion, because slerp takes the short way and a turn from
    // 0 to 360 would not move at all.
    h.data_->to = V(toDegrees);
    return h;
}
Tween TweenRunner::Float(const void* target, float from, float to, float duration,
                         std::function<void(float)> setter) {
    Tween h = Make(target, detail::TweenKind::Float, nullptr, duration);
    h.data_->from = glm::vec4(from, 0, 0, 0);
    h.data_->to = glm::vec4(to, 0, 0, 0);
    h.data_->hasFrom = true;
    h.data_->setFloat = std::move(setter);
    return h;
}
Tween TweenRunner::Vec2(const void* target, const glm::vec2& from, const glm::vec2& to, float duration,
                        std::function<void(glm::vec2)> setter) {
    Tween h = Make(target, detail::TweenKind::Vec2, nullptr, duration);
    h.data_->from = glm::vec4(from, 0, 0);
    h.data_->to = glm::vec4(to, 0, 0);
    h.data_->hasFrom = true;
    h.data_->setVec2 = std::move(setter);
    return h;
}

// Reads the start when the tween begins rather than when it is made, so a delayed tween sets out
// from wherever the transform is by then. hasFrom limits this to once per tween.
void TweenRunner::CaptureStart(detail::TweenData& d) {
    if (d.hasFrom) return;
    switch (d.kind) {
        case detail::TweenKind::Position:
        case detail::TweenKind::Follow: d.from = V(d.transform->position()); break;
        case detail::TweenKind::LocalPosition: d.from = V(d.transform->localPosition()); break;
        case detail::TweenKind::Scale: d.from = V(d.transform->localScale()); break;
        case detail::TweenKind::LocalRotation: d.from = Q(d.transform->localRotation()); break;
        case detail::TweenKind::LocalEuler: d.from = V(d.transform->localEulerAngles()); break;
        default: break;
    }
    d.hasFrom = true;
}

void TweenRunner::Apply(detail::TweenData& d, float e) {
    // e is not clamped, so easings that overshoot carry through: from 0 to 10 with e = 1.1 gives
    // 11.
    auto lerp3 = [&](const glm::vec4& to) { return glm::vec3(d.from) + (glm::vec3(to) - glm::vec3(d.from)) * e; };
    switch (d.kind) {
        case detail::TweenKind::Position: d.transform->SetPosition(lerp3(d.to)); break;
        case detail::TweenKind::LocalPosition: d.transform->SetLocalPosition(lerp3(d.to)); break;
        case detail::TweenKind::Follow:
            // Only the end is refreshed; from stays fixed, so e = 1 lands on the target's present
            // position.
            if (d.follow) d.to = V(d.follow->position());
            d.transform->SetPosition(lerp3(d.to));
            break;
        case detail::TweenKind::Scale: d.transform->SetLocalScale(lerp3(d.to)); break;
        case detail::TweenKind::LocalRotation: {
            // slerp's overshoot for back curves is fine: glm extrapolates along the arc.
            glm::quat q = glm::slerp(ToQuat(d.from), ToQuat(d.to), e);
            d.transform->SetLocalRotation(q);
            break;
        }
        case detail::TweenKind::LocalEuler: d.transform->SetLocalEulerAngles(lerp3(d.to)); break;
        case detail::TweenKind::Float:
            if (d.setFloat) d.setFloat(d.from.x + (d.to.x - d.from.x) * e);
            break;
        case detail::TweenKind::Vec2:
            if (d.setVec2) d.setVec2(glm::vec2(d.from) + (glm::vec2(d.to) - glm::vec2(d.from)) * e);
            break;
    }
}

// Jumps to the final value, whatever delay, pause or cycles remain. A tween that had not started
// still captures its start and calls onStart first; onUpdate is not called.
void TweenRunner::Complete(detail::TweenData& d) {
    if (d.dead) return;
    if (!d.started) {
        d.started = true;
        CaptureStart(d);
        if (d.onStart) d.onStart();
        if (d.dead) return;
    }
    // A forever loop has no end; "complete" leaves it where the current cycle would end.
    bool endBackwards = d.backwards;
    // Works out the direction of the last cycle. Going forwards with 2 Yoyo cycles left, one more
    // flip follows, so it ends at 0, the start value; with 3 left there are two flips and it ends
    // at 1.
    if (d.loopType == LoopType::Yoyo && d.cycles > 1 && (d.cycles - 1) % 2 == 1) endBackwards = !endBackwards;
    Apply(d, endBackwards ? 0.0f : 1.0f);
    // Marked dead before the callback, so a Kill from inside it finds no live tween and onComplete
    // cannot run twice.
    d.dead = true;
    dirty_ = true;
    if (d.onComplete) {
        auto fn = std::move(d.onComplete);  // the slot may be reused by tweens the callback makes
        fn();
    }
}

int TweenRunner::Kill(const void* target, bool complete) {
    int n = 0;
    // Complete runs callbacks that may add tweens and make the vector reallocate, so this walks by
    // index; d stays valid because the slots are separate heap objects.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        detail::TweenData& d = *tweens_[i];
        if (d.dead || d.key != target) continue;
        ++n;
        if (complete) {
            Complete(d);
        } else {
            d.dead = true;
            dirty_ = true;
        }
    }
    return n;
}

int TweenRunner::KillScope(std::uint32_t scope) {
    if (scope == 0) return 0;
    int n = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        detail::TweenData& d = *tweens_[i];
        if (d.dead || d.scope != scope) continue;
        ++n;
        d.dead = true;
        dirty_ = true;
    }
    return n;
}

void TweenRunner::Pause(const void* target) {
    for (auto& d : tweens_)
        if (!d->dead && d->key == target) d->paused = true;
}

void TweenRunner::Play(const void* target) {
    for (auto& d : tweens_)
        if (!d->dead && d->key == target) d->paused = false;
}

bool TweenRunner::IsTweening(const void* target) const {
    for (const auto& d : tweens_)
        if (!d->dead && d->key == target) return true;
    return false;
}

// Must be called while a followed target can still be read, since its last position is copied here
// for the follower to finish on.
void TweenRunner::ForgetTarget(const void* target) {
    for (auto& d : tweens_) {
        if (d->dead) continue;
        if (d->key == target || d->transform == target) {
            d->dead = true;
            dirty_ = true;
        } else if (d->follow == target) {
            d->to = V(d->follow->position());
            d->follow = nullptr;
        }
    }
}

void TweenRunner::Clear() {
    for (auto& d : tweens_) spare_.push_back(std::move(d));
    tweens_.clear();
    // Marks pooled slots dead so that outstanding handles go inactive at once, and drops the
    // callbacks with whatever they captured. No onComplete is called.
    for (auto& d : spare_) {
        d->dead = true;
        d->setFloat = nullptr;
        d->setVec2 = nullptr;
        d->onStart = d->onUpdate = d->onComplete = nullptr;
    }
}

std::size_t TweenRunner::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& d : tweens_) n += d->dead ? 0 : 1;
    return n;
}

void TweenRunner::Tick() {
    // The count is fixed up front: tweens made by callbacks during this pass first run on the next
    // tick.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::TweenData& d = *tweens_[i];
        if (d.dead || d.paused) continue;
        float dt = d.realtime ? time_.unscaledDeltaTime : time_.deltaTime;
        if (d.delay > 0.0f) {
            if (dt < d.delay) {
                d.delay -= dt;
                continue;
            }
            // The part of the frame left after the delay goes into the motion: with 0.1 s to wait
            // and a frame of 0.25 s, it starts 0.15 s in.
            dt -= d.delay;
            d.delay = 0.0f;
        }
        if (!d.started) {
            d.started = true;
            CaptureStart(d);
            if (d.onStart) d.onStart();
            if (d.dead) continue;
        }
        d.elapsed += dt;
        for (;;) {
            const float t = d.duration > 0.0f ? std::min(d.elapsed / d.duration, 1.0f) : 1.0f;
            // Running backwards feeds the curve 1 - t, so the way back retraces the way out: at t
            // = 0.25 it takes the value for 0.75.
            const float e = Evaluate(d.ease, d.backwards ? 1.0f - t : t);
            Apply(d, e);
            if (d.onUpdate) d.onUpdate();
            if (d.dead || t < 1.0f) break;
            // One cycle done.
            if (d.cycles > 0) --d.cycles;
            if (d.cycles == 0) {
                d.dead = true;
                dirty_ = true;
                if (d.onComplete) {
                    auto fn = std::move(d.onComplete);
                    fn();
                }
                break;
            }
            // Carries the surplus into the next cycle, so looping keeps time at low frame rates.
            // With a duration of 0.2 and elapsed at 0.5, an endless tween ends two cycles, leaving
            // 0.3 and then 0.1, and applies the third at t = 0.5.
            d.elapsed = d.duration > 0.0f ? d.elapsed - d.duration : 0.0f;
            if (d.loopType == LoopType::Yoyo) d.backwards = !d.backwards;
            // Without the duration check, an endless tween of zero length would never leave this
            // loop.
            if (d.elapsed <= 0.0f || d.duration <= 0.0f) break;  // the next cycle starts next tick
        }
    }
    Compact();
}

// Living tweens are swapped to the front in their existing order, so ticking order holds: with A
// and C dead, A B C D becomes B D C A, and the last two go to spare_.
void TweenRunner::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->dead) {
            if (kept != i) std::swap(tweens_[kept], tweens_[i]);
            ++kept;
        }
    }
    for (std::size_t i = kept; i < tweens_.size(); ++i) {
        auto& d = tweens_[i];
        d->setFloat = nullptr;
        d->setVec2 = nullptr;
        d->onStart = d->onUpdate = d->onComplete = nullptr;
        spare_.push_back(std::move(d));
    }
    tweens_.resize(kept);
}

}  // namespace engine
