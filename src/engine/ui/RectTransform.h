#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class UiBehaviour;

// The rectangle of a UI object, placed in its parent's rectangle. Units are canvas units
// (the 1920x1080 reference canvas, scaled by the window height), x right, y up; anchors
// and pivot are fractions of the parent's and the own rectangle, (0,0) bottom-left.
//
//   anchor reference point = parent rect min + lerp(anchorMin, anchorMax, pivot) * parent size
//   size                   = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot position         = anchor reference point + anchoredPosition
//
// The object's Transform adds its local scale (x, y) and rotation about z, both about the
// pivot, to everything below; its localPosition is not used by the UI. The layout is
// computed by UiSystem each frame; the computed values below are those of the last frame.
// A pressed button shrinks only as drawn (pressScale_): its hit area and the positions
// reported to code keep the layout's size, so a press near the edge does not flicker.
class RectTransform : public Component {
public:
    RectTransform() = default;
    // Copies the authored placement, not the links to other components or listeners.
    RectTransform(const RectTransform& other)
        : Component(other),
          anchorMin(other.anchorMin),
          anchorMax(other.anchorMax),
          pivot(other.pivot),
          anchoredPosition(other.anchoredPosition),
          sizeDelta(other.sizeDelta),
          size_(other.size_) {}

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors, pivot and size in one call (anchors both at `anchor`).
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt = {0.5f, 0.5f});
    // Stretches over the whole parent with the given insets (left, bottom, right, top).
    void Stretch(glm::vec4 insets = glm::vec4(0.0f));

    // Size as last laid out (canvas units); the parent's size is needed, so before the first
    // layout this is the size the anchors give against a parent of the last known size.
    glm::vec2 size() const { return size_; }
    // The own rectangle relative to the pivot: (x, y, width, height).
    glm::vec4 rect() const { return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y}; }
    // Local (pivot-relative) point to canvas units and back, with the last layout.
    const glm::mat3& localToCanvas() const { return toCanvas_; }
    glm::vec2 LocalToCanvas(glm::vec2 local) const;
    // A window pixel position in this rect's local units (pivot-relative, y up).
    glm::vec2 ScreenToLocal(glm::vec2 windowPixels) const;
    // True when a window pixel position lies inside the rectangle.
    bool ContainsScreenPoint(glm::vec2 windowPixels) const;
    // Axis-aligned bounds in canvas units (x, y, width, height) of the laid-out rectangle.
    glm::vec4 CanvasBounds() const;

    // Called after a layout pass in which the size changed (not during the pass).
    UiEvent<RectTransform&> onSizeChanged;

    // --- Filled in by the UI components and the layout; not for game code ---
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask* mask_ = nullptr;
    Canvas* canvas_ = nullptr;
    std::vector<UiBehaviour*> behaviours_;  // enabled UI behaviours on this object
    glm::vec2 size_{100.0f, 100.0f};
    glm::mat3 toCanvas_{1.0f};
    glm::mat3 fromCanvas_{1.0f};
    float pressScale_ = 1.0f;  // extra drawn-only scale about the pivot (Button)
    float canvasScale_ = 1.0f;   // window pixels per canvas unit
    float screenHeight_ = 1080;  // window pixels
    std::int64_t laidOutFrame_ = -1;
    // What the last layout of this rect was computed from and what it gave: a rect whose
    // inputs are bit for bit the same gets the same results without the arithmetic (most
    // of the UI stands still from frame to frame).
    struct LayoutInputs {
        glm::mat3 parentToCanvas{0.0f};
        glm::vec4 parentRect{0.0f};
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
        glm::vec2 rotationZW{0.0f};
        glm::vec2 scale{0.0f};
    };
    LayoutInputs layoutInputs_;
    bool layoutCached_ = false;
    glm::vec2 cachedSize_{0.0f};
    glm::mat3 cachedToCanvas_{1.0f};
    glm::mat3 cachedFromCanvas_{1.0f};
};

}  // namespace engine
