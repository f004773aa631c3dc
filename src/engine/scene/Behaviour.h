#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class Behaviour;

// The behaviour behind a component, or nullptr; no RTTI involved.
Behaviour* AsBehaviour(Component* c);

// A component with a life cycle. The world calls, on the main thread:
//  - Awake once, when the object is first active in the hierarchy (at AddComponent or
//    Instantiate when it already is), even if the behaviour is disabled;
//  - OnEnable each time it becomes enabled and active in the hierarchy, OnDisable each time it
//    stops being so; every OnEnable is followed by exactly one OnDisable, including when the
//    object is destroyed or the world shuts down;
//  - Start once, before its first physics step or frame update;
//  - FixedUpdate each physics step, Update each frame, LateUpdate after all Updates, while
//    enabled and active;
//  - OnTriggerEnter/Stay/Exit with the other collider when a collider on this object starts,
//    keeps or stops overlapping another (see TriggerWorld);
//  - OnDestroy once, at the world's destroy point, if Awake ran.
// After World::Destroy a behaviour gets no calls but OnDisable and OnDestroy.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return enableCalled_; }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The world calls each of these only on behaviours whose type declares it (found when the
    // component is added), so having none costs nothing per step.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnDestroy() {}

    // Timed sequences owned by this behaviour: they stop when the behaviour is destroyed or its
    // object is deactivated, not when the behaviour is merely disabled. Starting one on an
    // inactive object does nothing (logged) and returns an invalid handle.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle handle);
    // Stops every sequence of this behaviour started under `name`.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Calls `fn` after `delay` game seconds (real seconds when `realtime`). Delayed calls are
    // cancelled when the behaviour is destroyed, or by CancelInvoke.
    RoutineHandle Invoke(std::function<void()> fn, float delay, bool realtime = false);
    RoutineHandle InvokeRepeating(std::function<void()> fn, float delay, float interval);
    void CancelInvoke(RoutineHandle handle);
    void CancelInvoke();

    // Takes this behaviour out of the late updates (false) or puts it back (true), for one
    // that polls something idle most of the time; whatever wakes it may be another component
    // (a button waking what follows its presses). Holds across disabling and enabling; a
    // behaviour without a LateUpdate ignores it. Woken, it runs after the late updates that
    // never slept.
    void SetLateUpdating(bool on);

protected:
    // Takes this behaviour out of the frame updates (false) or puts it back (true), for one
    // that is idle most of the time and knows when it wakes up, such as a stopped particle
    // effect. Holds across disabling and enabling; a behaviour without an Update ignores it.
    void SetUpdating(bool on);

    Behaviour() { isBehaviour_ = true; }
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) { isBehaviour_ = true; }

private:
    friend class World;
    static constexpr int kFixedPhase = 0, kUpdatePhase = 1, kLatePhase = 2, kPhaseCount = 3;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and its OnDisable is owed
    bool pendingStart_ = false;
    bool updateSuspended_ = false;  // SetUpdating(false)
    bool lateSuspended_ = false;    // SetLateUpdating(false)
    std::int32_t phaseIndex_[kPhaseCount] = {-1, -1, -1};  // slot in the world's list per phase, or -1
};

}  // namespace engine
