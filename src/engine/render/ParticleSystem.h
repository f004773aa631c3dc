#pragma once

#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderWorld;

// The particle effect component. Simulates in game time at its object's pose. "Children"
// are the particle systems on descendant objects: Play and Stop reach them unless told not
// to. The uniform scale multiplies sizes, speeds and the emitter shape. In a render world
// that is not drawn (RenderWorld::drawn false) nothing is simulated. An idle system takes
// itself out of the frame updates until Play: start effects through Play, not Emitter().
class ParticleSystem : public Behaviour, public RenderSource {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSettings& settings) : emitter_(settings) {}
    ParticleSystem(const ParticleSystem& other);

    bool playOnEnable = false;

    void Configure(const ParticleSettings& settings) { emitter_.Configure(settings); }
    const ParticleSettings& Settings() const { return emitter_.Settings(); }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleEmitter::StopBehavior behavior = ParticleEmitter::StopBehavior::StopEmittingAndClear);
    // Stops emitting; live particles fade out on their own.
    void StopEmitting(bool withChildren = true) { Stop(withChildren, ParticleEmitter::StopBehavior::StopEmitting); }
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return emitter_.IsPlaying(); }
    int ParticleCount() const { return emitter_.ParticleCount(); }
    void SetUniformScale(float scale, bool withChildren = true);

    ParticleEmitter& Emitter() { return emitter_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Submit(RenderQueue& queue) override;

private:
    template <class F>
    void ForChildren(F&& f);

    ParticleEmitter emitter_;
    RenderWorld* renderWorld_ = nullptr;
};

}  // namespace engine
