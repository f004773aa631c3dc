#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

template <class F>
void VisitDescendantSystems(const Transform& t, F& f) {
    for (Transform* child : t.children()) {
        if (ParticleSystem* ps = child->gameObject().GetComponent<ParticleSystem>()) f(*ps);
        VisitDescendantSystems(*child, f);
    }
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), RenderSource(other), playOnEnable(other.playOnEnable), emitter_(other.emitter_.Settings()) {
    emitter_.SetScale(other.emitter_.Scale());
}

template <class F>
void ParticleSystem::ForChildren(F&& f) {
    VisitDescendantSystems(transform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    emitter_.Play(false);
    SetUpdating(true);
    if (withChildren)
        ForChildren([](ParticleSystem& ps) {
            ps.emitter_.Play(false);
            ps.SetUpdating(true);
        });
}

void ParticleSystem::Stop(bool withChildren, ParticleEmitter::StopBehavior behavior) {
    emitter_.Stop(false, behavior);
    if (withChildren) ForChildren([behavior](ParticleSystem& ps) { ps.emitter_.Stop(false, behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    emitter_.Clear(false);
    if (withChildren) ForChildren([](ParticleSystem& ps) { ps.emitter_.Clear(false); });
}

void ParticleSystem::SetUniformScale(float scale, bool withChildren) {
    emitter_.SetScale(scale);
    if (withChildren) ForChildren([scale](ParticleSystem& ps) { ps.emitter_.SetScale(scale); });
}

void ParticleSystem::OnEnable() {
    renderWorld_ = RenderWorld::Of(world());
    if (renderWorld_) renderWorld_->Add(*this);
    if (playOnEnable) Play(false);
}

void ParticleSystem::OnDisable() {
    // Looked up again: the render world may already be gone when the scene is torn down.
    if (RenderWorld* rw = RenderWorld::Of(world())) rw->Remove(*this);
    renderWorld_ = nullptr;
    // A pooled effect that comes back must not show the last use's particles.
    emitter_.Stop(false, ParticleEmitter::StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    // An idle system (stopped, nothing alive) has nothing to age or emit, and most of a
    // battle's effects are idle most of the time: it sleeps until the next Play. Particles
    // are only ever seen, so in a world nobody draws it sleeps at once.
    if ((!emitter_.IsPlaying() && emitter_.ParticleCount() == 0) || (renderWorld_ && !renderWorld_->drawn)) {
        SetUpdating(false);
        return;
    }
    const Transform& t = transform();
    emitter_.Update(world().time().deltaTime, t.position(), t.rotation());
}

void ParticleSystem::Submit(RenderQueue& queue) { emitter_.Submit(queue); }

}  // namespace engine
