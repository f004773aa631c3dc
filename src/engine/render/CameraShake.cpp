/*
 * Keeps a list of running shakes and turns them into one position and one rotation offset.
 * ShakeOnce adds an entry; Update moves each along its noise curve and its fade, sums them and
 * drops the finished ones. The offsets change in Update and Clear, so a new shake shows from the
 * next Update on.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Repeatable pseudo-random value: the fraction of a large sine, stretched from 0..1 to -1..1.
float Hash(int i, float seed) {
    const float s = std::sin(static_cast<float>(i) * 127.1f + seed * 311.7f) * 43758.5453f;
    return (s - std::floor(s)) * 2.0f - 1.0f;
}

// Smooth value noise in -1..1.
float Noise(float x, float seed) {
    const float f = std::floor(x);
    const float t = x - f;
    // The blend is flat at both ends, so neighbouring pieces join smoothly. At x = 2.5 s is 0.5,
    // the average of Hash(2) and Hash(3).
    const float s = t * t * (3.0f - 2.0f * t);
    const int i = static_cast<int>(f);
    return Hash(i, seed) * (1.0f - s) + Hash(i + 1, seed) * s;
}

}  // namespace

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    Shake s{};
    s.magnitude = magnitude;
    s.roughness = roughness;
    s.fadeInTime = std::max(fadeInTime, 0.0f);
    s.fadeOutTime = std::max(fadeOutTime, 0.0f);
    s.fadingIn = s.fadeInTime > 0.0f;
    s.fade = s.fadingIn ? 0.0f : 1.0f;
    s.seed = static_cast<float>(nextSeed_++ % 1000) * 0.731f;
    s.tick = s.seed * 10.0f;
    shakes_.push_back(s);
}

void CameraShake::Update(float dt) {
    glm::vec3 sum(0.0f);
    for (Shake& s : shakes_) {
        s.tick += dt * s.roughness;
        if (s.fadingIn) {
            // fadingIn implies fadeInTime > 0, so this never divides by zero. With dt 0.02 and
            // fadeInTime 0.1 each update adds 0.2.
            s.fade += dt / s.fadeInTime;
            if (s.fade >= 1.0f) {
                s.fade = 1.0f;
                s.fadingIn = false;
            }
        } else {
            s.fade = s.fadeOutTime > 0.0f ? s.fade - dt / s.fadeOutTime : 0.0f;
        }
        const float f = std::clamp(s.fade, 0.0f, 1.0f);
        // The added 17 and 43 give the three axes different curves.
        sum += glm::vec3(Noise(s.tick, s.seed), Noise(s.tick, s.seed + 17.0f), Noise(s.tick, s.seed + 43.0f)) *
               (s.magnitude * f);
    }
    // A shake still fading in can stand at 0, for example after a dt of 0, and has to stay.
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(),
                                 [](const Shake& s) { return !s.fadingIn && s.fade <= 0.0f; }),
                  shakes_.end());
    positionOffset_ = sum * positionInfluence;
    rotationOffset_ = sum * rotationInfluence;
}

void CameraShake::Clear() {
    shakes_.clear();
    positionOffset_ = rotationOffset_ = glm::vec3(0.0f);
}

}  // namespace engine
