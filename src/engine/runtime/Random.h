#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// The game's one seedable source of uniform random numbers. The generator (PCG32) and every
// mapping to ranges are our own code, so one seed gives the same sequence on every platform
// and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL);

    void SetSeed(std::uint64_t seed);

    // A uniform float in [0, 1], both ends included.
    float Value();
    // A uniform integer in [min, maxExclusive); returns min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // A uniform float in [min, max], both ends included (the order of the ends does not matter).
    float Range(float min, float max);
    // A uniform point inside the unit circle (length <= 1).
    glm::vec2 InsideUnitCircle();
    // 32 raw random bits.
    std::uint32_t NextUInt();

    // The generator's whole state, to continue a sequence elsewhere.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t inc = 0;
    };
    State GetState() const { return {state_, inc_}; }
    void SetState(State s);

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
