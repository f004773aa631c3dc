/*
 * Sets authored placement and converts points between a rectangle, its canvas and the window. The
 * setters leave size and matrices alone, so queries keep answering from the last layout until the
 * next one.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

void RectTransform::Stretch(glm::vec4 insets) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // With stretched anchors the pivot point moves with the insets' imbalance.
    anchoredPosition = {(insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f};
    // Left 10 and right 30 give position -10 and sizeDelta -40: in a parent 200 wide the rectangle
    // spans 10 to 170.
    sizeDelta = {-(insets.x + insets.z), -(insets.y + insets.w)};
}

glm::vec2 RectTransform::LocalToCanvas(glm::vec2 local) const {
    const glm::vec3 p = toCanvas_ * glm::vec3(local, 1.0f);
    return {p.x, p.y};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 px) const {
    // Window y runs down from the top, so it is flipped in pixels before scaling to canvas units.
    const glm::vec2 canvas{px.x / canvasScale_, (screenHeight_ - px.y) / canvasScale_};
    const glm::vec3 p = fromCanvas_ * glm::vec3(canvas, 1.0f);
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 px) const {
    const glm::vec2 p = ScreenToLocal(px);
    const glm::vec4 r = rect();
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

glm::vec4 RectTransform::CanvasBounds() const {
    const glm::vec4 r = rect();
    // All four corners are needed, since rotation can make any of them the extreme.
    const glm::vec2 corners[] = {LocalToCanvas({r.x, r.y}), LocalToCanvas({r.x + r.z, r.y}),
                                 LocalToCanvas({r.x, r.y + r.w}), LocalToCanvas({r.x + r.z, r.y + r.w})};
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
