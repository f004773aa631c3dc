#pragma once

#include <glm/vec2.hpp>

namespace engine {

// What a pointer handler is told. Positions are window pixels (origin top-left, y down),
// as Input reports them; RectTransform::ScreenToLocal turns them into a rect's own units.
struct PointerEventData {
    int pointerId = 0;                // Input::kMouseId or a finger id
    glm::vec2 position{0.0f};         // now
    glm::vec2 delta{0.0f};            // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};    // where it went down
    glm::vec2 scrollDelta{0.0f};      // wheel notches (OnScroll only): y > 0 away from the user
    bool dragging = false;
};

}  // namespace engine
