/*
 * Simulates particles on the CPU and turns the live ones into queue entries. Play rewinds the
 * cycle clock, the emission debt and the burst index; Update then ages and moves what lives, fires
 * due bursts and adds the steady rate, both through Emit. Submit only reads the result and
 * computes the fades from age. Update does not reach the children, so each needs its own call.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/RenderQueue.h"

namespace engine {

// Xorshift never leaves a zero state, so seed 0 becomes 1.
ParticleEmitter::ParticleEmitter(ParticleSettings settings, std::uint32_t seed) : rng_(seed ? seed : 1) {
    Configure(settings);
}

void ParticleEmitter::Configure(const ParticleSettings& settings) {
    settings_ = settings;
    settings_.maxParticles = std::max(settings_.maxParticles, 1);
    // Update walks the bursts with one advancing index, so they must be in time order.
    std::sort(settings_.bursts.begin(), settings_.bursts.end(),
              [](const ParticleSettings::Burst& a, const ParticleSettings::Burst& b) { return a.time < b.time; });
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
}

void ParticleEmitter::AddChild(ParticleEmitter* child) {
    if (child && child != this) children_.push_back(child);
}

void ParticleEmitter::Play(bool withChildren) {
    playing_ = emitting_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
    if (withChildren)
        for (ParticleEmitter* c : children_) c->Play(true);
}

void ParticleEmitter::Stop(bool withChildren, StopBehavior behavior) {
    // Particles left alive still move and fade, as Update ages them whether or not the emitter
    // plays.
    playing_ = emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
    if (withChildren)
        for (ParticleEmitter* c : children_) c->Stop(true, behavior);
}

void ParticleEmitter::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleEmitter* c : children_) c->Clear(true);
}

float ParticleEmitter::RandomRange(float a, float b) {
    // xorshift32: effects need variety, not quality.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so t runs from 0 to just below 1.
    const float t = static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
    return a + (b - a) * t;
}

glm::vec3 ParticleEmitter::RandomUnit() {
    // Height and angle drawn uniformly spread directions evenly over the sphere; z = 0.6 gives a
    // circle of radius 0.8.
    const float z = RandomRange(-1.0f, 1.0f);
    const float a = RandomRange(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleEmitter::Emit(int count) {
    const ParticleSettings& s = settings_;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < s.maxParticles; ++i) {
        glm::vec3 dir;
        glm::vec3 offset(0.0f);
        switch (s.shape) {
            case ParticleSettings::Shape::Point:
                dir = RandomUnit();
                break;
            case ParticleSettings::Shape::Sphere:
                dir = RandomUnit();
                offset = dir * (s.shapeRadius * RandomRange(0.0f, 1.0f));
                break;
            case ParticleSettings::Shape::Hemisphere:
                dir = RandomUnit();
                dir.y = std::abs(dir.y);
                offset = dir * (s.shapeRadius * RandomRange(0.0f, 1.0f));
                break;
            case ParticleSettings::Shape::Cone: {
                const float spread = std::tan(glm::radians(std::clamp(s.coneAngle, 0.0f, 89.0f)));
                const float a = RandomRange(0.0f, glm::two_pi<float>());
                // The square root spreads births evenly over the disc. The same r sets tilt and
                // offset, so a rim particle leans by the full cone angle and a central one goes
                // straight up.
                const float r = std::sqrt(RandomRange(0.0f, 1.0f));
                dir = glm::normalize(glm::vec3(std::cos(a) * r * spread, 1.0f, std::sin(a) * r * spread));
                offset = glm::vec3(std::cos(a) * r, 0.0f, std::sin(a) * r) * s.shapeRadius;
                break;
            }
        }
        Particle p;
        const glm::vec3 localPos = offset * scale_;
        const glm::vec3 localVel = dir * (RandomRange(s.speedMin, s.speedMax) * scale_);
        if (s.worldSpace) {
            p.position = position_ + rotation_ * localPos;
            p.velocity = rotation_ * localVel;
        } else {
            p.position = localPos;
            p.velocity = localVel;
        }
        p.color = glm::mix(s.startColorA, s.startColorB, RandomRange(0.0f, 1.0f));
        p.size = RandomRange(s.sizeMin, s.sizeMax) * scale_;
        p.age = 0.0f;
        // Submit divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(RandomRange(s.lifetimeMin, s.lifetimeMax), 0.001f);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update(float dt, const glm::vec3& position, const glm::quat& rotation) {
    position_ = position;
    rotation_ = rotation;
    const ParticleSettings& s = settings_;
    // Age and move; the dead leave by swapping with the last.
    const glm::vec3 gravity(0.0f, -9.81f * s.gravity * scale_, 0.0f);
    // With drag 2 and dt 0.1 a particle keeps 0.8 of its speed; the floor stops a long step from
    // reversing it.
    const float keep = std::max(0.0f, 1.0f - s.drag * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            // The index stays, since the particle moved into this slot has not been aged yet.
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        const float before = time_;
        time_ += dt;
        const float cycleEnd = std::max(s.duration, 0.0f);
        // Bursts whose time was reached this step; a looping cycle wraps and re-arms them.
        for (;;) {
            while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= std::min(time_, cycleEnd)) {
                Emit(s.bursts[nextBurst_].count);
                ++nextBurst_;
            }
            // With duration 1, a step from 0.9 to 1.2 fires bursts up to 1, wraps to 0.2 and fires
            // those up to 0.2. A zero duration must break here, or a looping emitter would never
            // leave the loop.
            if (!s.looping || time_ < cycleEnd || cycleEnd <= 0.0f) break;
            time_ -= cycleEnd;
            nextBurst_ = 0;
        }
        // A one-shot cycle counts only the part of the step inside it: from 0.9 to 1.2 with
        // duration 1 that is 0.1 s.
        const float emitTime = s.looping ? dt : std::max(0.0f, std::min(time_, cycleEnd) - before);
        emitDebt_ += s.emissionRate * emitTime;
        // The fraction carries over: 30 per second at dt 1/60 adds 0.5, so a particle appears
        // about every second step.
        const int whole = static_cast<int>(emitDebt_);
        if (whole > 0) {
            Emit(whole);
            emitDebt_ -= static_cast<float>(whole);
        }
        if (!s.looping && time_ >= cycleEnd) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::Submit(RenderQueue& queue) const {
    const ParticleSettings& s = settings_;
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const glm::vec4 color = p.color * glm::mix(glm::vec4(1.0f), s.endColor, t);
        const float size = p.size * glm::mix(1.0f, s.endSizeFactor, t);
        const glm::vec3 world = s.worldSpace ? p.position : position_ + rotation_ * p.position;
        queue.AddParticle(s.texture, s.blend, world, size, color);
    }
}

}  // namespace engine
