#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// Scrolls `content` inside `viewport` (its own rectangle when null) by dragging, and
// lets code move it. The content is kept covering the viewport: it cannot be dragged
// past its ends, and content smaller than the viewport rests at the top (vertical) or
// left (horizontal). After a drag it glides on and slows down (inertia). Put a RectMask
// on the viewport to clip the content. scrollingEnabled false stops dragging but not
// code from moving the content.
class ScrollRect : public UiBehaviour {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool scrollingEnabled = true;
    bool inertia = true;
    // Fraction of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units moved per mouse-wheel notch.
    float scrollSensitivity = 60.0f;

    // Called with normalizedPosition whenever the content moved.
    UiEvent<glm::vec2> onValueChanged;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    // 0..1 per axis: x 0 at the left end, y 1 at the top end (where lists start).
    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    // Stops a glide (code that positions the content calls this first).
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    glm::vec2 velocity() const { return velocity_; }

    std::uint32_t pointerHandlers() const override { return scrollingEnabled ? kDrag | kScroll : kNone; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    RectTransform& View();
    // Moves the content by a canvas-unit offset, clamped to its ends.
    void MoveBy(glm::vec2 delta);
    // How far the content may move from where it is: (min, max) offsets per axis.
    void Range(glm::vec2& lo, glm::vec2& hi);

    bool dragging_ = false;
    glm::vec2 velocity_{0.0f};
    glm::vec2 dragDelta_{0.0f};
    double lastDragTime_ = 0.0;
};

}  // namespace engine
