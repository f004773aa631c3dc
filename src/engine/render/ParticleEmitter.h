#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class RenderQueue;

// How an emitter makes and moves its particles. Times in seconds, distances in world units
// before the emitter's uniform scale; "min/max" pairs are picked uniformly per particle.
struct ParticleSettings {
    enum class Shape { Point, Sphere, Hemisphere, Cone };

    float duration = 1.0f;  // one emission cycle
    bool looping = false;
    int maxParticles = 64;  // capacity; fixed when the emitter is made or reconfigured
    float emissionRate = 0.0f;  // particles per second during the cycle
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 10;
    };
    std::vector<Burst> bursts;

    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 3.0f;
    float sizeMin = 0.2f, sizeMax = 0.4f;
    float endSizeFactor = 0.2f;  // size at the end of life relative to the start
    glm::vec4 startColorA{1.0f}, startColorB{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // multiplied with the start colour at death
    float gravity = 0.0f;  // multiples of 9.81 m/s² downwards
    float drag = 0.0f;     // fraction of speed lost per second

    Shape shape = Shape::Sphere;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;  // degrees, around the emitter's +y
    // World space: particles stay where they were born when the emitter moves.
    bool worldSpace = true;

    TextureId texture;  // 0: the renderer's soft round spot
    Material::Blend blend = Material::Blend::Additive;
};

// A CPU particle system: emission over a cycle plus bursts, simple motion and fades. Child
// emitters follow Play and Stop calls that include children. No allocation after set-up.
class ParticleEmitter {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    explicit ParticleEmitter(ParticleSettings settings = {}, std::uint32_t seed = 1);

    void Configure(const ParticleSettings& settings);
    const ParticleSettings& Settings() const { return settings_; }

    // Starts a new cycle from time 0 (a running one restarts; live particles stay).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // From Play until Stop, or until a non-looping cycle has ended and its last particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Size, speed and shape multiplier (the effect's uniform scale).
    void SetScale(float scale) { scale_ = scale; }
    float Scale() const { return scale_; }

    // Pointers to emitters owned elsewhere that outlive this one (effect hierarchies).
    void AddChild(ParticleEmitter* child);

    // Advances by dt seconds with the emitter placed at `position` turned by `rotation`.
    void Update(float dt, const glm::vec3& position, const glm::quat& rotation);
    void Submit(RenderQueue& queue) const;

    struct Particle {
        glm::vec3 position;  // world space, or emitter space when not worldSpace
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

private:
    void Emit(int count);
    float RandomRange(float a, float b);
    glm::vec3 RandomUnit();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::vector<ParticleEmitter*> children_;
    std::uint32_t rng_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float scale_ = 1.0f;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
