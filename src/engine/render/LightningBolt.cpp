#include "engine/render/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

float LightningBolt::Random() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void LightningBolt::SetEnds(const glm::vec3& start, const glm::vec3& end) {
    if (start != start_ || end != end_) dirty_ = true;
    start_ = start;
    end_ = end;
}

void LightningBolt::Update(float dt) {
    clock_ += dt;
    const float period = refreshRate > 0.0f ? 1.0f / refreshRate : 1e9f;
    if (clock_ >= period) {
        clock_ = std::fmod(clock_, period);
        dirty_ = true;
    }
    if (dirty_) Generate();
}

void LightningBolt::Generate() {
    dirty_ = false;
    const int segments = 1 << std::clamp(generations, 0, 8);
    points_.resize(segments + 1);
    points_.front() = start_;
    points_.back() = end_;
    const glm::vec3 axis = end_ - start_;
    const float length = glm::length(axis);
    const glm::vec3 dir = length > 1e-6f ? axis / length : glm::vec3(0, 0, 1);
    // Two directions across the bolt.
    const glm::vec3 helper = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(dir, helper));
    const glm::vec3 side2 = glm::cross(dir, side);
    // Each pass halves the step and the offset, so the outline is jagged at every scale
    // but the ends stay fixed.
    float offset = length * chaos;
    for (int step = segments; step > 1; step /= 2) {
        for (int i = step / 2; i < segments; i += step) {
            const glm::vec3 mid = (points_[i - step / 2] + points_[i + step / 2]) * 0.5f;
            // One after the other: the operands of + have no order of their own.
            const float across = Random();
            const float across2 = Random();
            points_[i] = mid + side * (across * offset) + side2 * (across2 * offset * 0.5f);
        }
        offset *= 0.5f;
    }
}

}  // namespace engine
