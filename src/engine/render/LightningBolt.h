#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// The jagged points of a lightning bolt between two ends: midpoint displacement, redrawn
// `refreshRate` times a second so the bolt flickers. Feed Points() to a LinePath.
class LightningBolt {
public:
    int generations = 4;          // 2^generations segments
    float chaos = 0.18f;          // sideways offset relative to the length
    float refreshRate = 20.0f;    // new shapes per second

    explicit LightningBolt(std::uint32_t seed = 7) : rng_(seed ? seed : 7) {}

    void SetEnds(const glm::vec3& start, const glm::vec3& end);
    // Advances the flicker clock; regenerates when due or when the ends moved.
    void Update(float dt);
    // Regenerates now.
    void Generate();
    const std::vector<glm::vec3>& Points() const { return points_; }

private:
    float Random();  // -1..1
    std::vector<glm::vec3> points_;
    glm::vec3 start_{0.0f}, end_{0.0f, 0.0f, 1.0f};
    float clock_ = 0.0f;
    bool dirty_ = true;
    std::uint32_t rng_;
};

}  // namespace engine
