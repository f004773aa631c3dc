/*
 * Passes a behaviour's switches, timed sequences and delayed calls on to its world. The switches
 * only write their flags while gameObject_ is null; the sequence and call methods have no such
 * branch and go straight to the world's RoutineRunner, giving this as the owner so that they can
 * be stopped together.
 */
#include "engine/scene/Behaviour.h"

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// Both constructors of Behaviour set isBehaviour_, which is what makes the static_cast valid.
Behaviour* AsBehaviour(Component* c) { return c && c->isBehaviour_ ? static_cast<Behaviour*>(c) : nullptr; }

void Behaviour::SetEnabled(bool enabled) {
    if (gameObject_) {
        gameObject_->world().SetBehaviourEnabled(*this, enabled);
    } else {
        enabled_ = enabled;
    }
}

void Behaviour::SetUpdating(bool on) {
    if (gameObject_) {
        gameObject_->world().SetBehaviourUpdating(*this, on);
    } else {
        updateSuspended_ = !on;
    }
}

void Behaviour::SetLateUpdating(bool on) {
    if (gameObject_) {
        gameObject_->world().SetBehaviourLateUpdating(*this, on);
    } else {
        lateSuspended_ = !on;
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string_view name) {
    if (dying_ || !gameObject().activeInHierarchy()) {
        LogWarning("StartRoutine: '", gameObject().name(), "' is inactive or destroyed; sequence '", name,
                   "' not started");
        return {};
    }
    return world().routines().Start(this, std::move(routine), name, gameObject().ScheduleScope());
}

void Behaviour::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Behaviour::StopRoutine(std::string_view name) { world().routines().Stop(this, name); }
void Behaviour::StopAllRoutines() { world().routines().StopAll(this); }

RoutineHandle Behaviour::Invoke(std::function<void()> fn, float delay, bool realtime) {
    // Unlike StartRoutine, this does not ask for an active object, only for a behaviour that is
    // not dying.
    if (dying_) return {};
    return world().routines().Invoke(this, std::move(fn), delay, realtime, -1.0f, gameObject().ScheduleScope());
}

RoutineHandle Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float interval) {
    if (dying_) return {};
    // An interval of 0 or less gives a single call, as the runner repeats only above 0.
    return world().routines().Invoke(this, std::move(fn), delay, false, interval, gameObject().ScheduleScope());
}

void Behaviour::CancelInvoke(RoutineHandle handle) { world().routines().Stop(handle); }
void Behaviour::CancelInvoke() { world().routines().CancelInvokes(this); }

}  // namespace engine
