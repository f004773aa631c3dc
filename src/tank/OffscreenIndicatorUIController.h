#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class RectTransform;
class World;
}  // namespace engine

namespace qs {

// Arrows at the edge of the battle HUD toward the last few cubes and the gift box while they
// are off screen. Positions are in canvas units around the canvas centre.
class OffscreenIndicatorUIController : public engine::Behaviour {
public:
    static constexpr int kArrowCount = 5;           // cubes get arrows only when at most this many are left
    static constexpr float kGiftInset = 70.0f;      // the gift arrow sits this much inside the edge
    static constexpr glm::vec2 kParked{0.0f, 6000.0f};  // outside any canvas

    engine::Canvas* canvas = nullptr;
    std::array<engine::RectTransform*, kArrowCount> indicators{};
    engine::RectTransform* giftIndicator = nullptr;
    float height = 1080.0f;
    float width = 1920.0f;

    // Where an arrow goes for something at viewport point `viewport` (0..1 on screen) on a
    // rectangle of `w` x `h` around the centre, and its turn about the view axis in degrees
    // (0 above, 90 left, 180 below, 270 right). False, with the arrow parked, when it is on screen.
    // A point behind the camera (z < 0) is never on screen.
    static bool Place(const glm::vec3& viewport, float w, float h, glm::vec2& position, float& angle);

    // The indicator canvas with its arrows, drawn above the HUD.
    static OffscreenIndicatorUIController* Build(engine::World& world);

    void Start() override;
    void LateUpdate() override;

private:
    static void Put(engine::RectTransform* arrow, const glm::vec2& position, float angle);
};

}  // namespace qs
