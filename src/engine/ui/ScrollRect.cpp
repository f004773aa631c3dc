#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Scale of a rectangle's local units in canvas units (the content's parent decides how
// far an anchoredPosition step moves it).
float UnitScale(const RectTransform* rt) {
    if (!rt) return 1.0f;
    const glm::mat3& m = rt->localToCanvas();
    const float s = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
    return s > 1e-6f ? s : 1.0f;
}

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : UiBehaviour(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      scrollingEnabled(other.scrollingEnabled),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity) {}

void ScrollRect::OnCloned(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
}

RectTransform& ScrollRect::View() { return viewport ? *viewport : rectTransform(); }

void ScrollRect::Range(glm::vec2& lo, glm::vec2& hi) {
    const glm::vec4 v = View().CanvasBounds();
    const glm::vec4 c = content->CanvasBounds();
    // x: content narrower than the view rests at the left; else its ends stay outside.
    if (c.z <= v.z) {
        lo.x = hi.x = v.x - c.x;
    } else {
        lo.x = (v.x + v.z) - (c.x + c.z);
        hi.x = v.x - c.x;
    }
    // y: content shorter than the view rests at the top.
    const float vTop = v.y + v.w, cTop = c.y + c.w;
    if (c.w <= v.w) {
        lo.y = hi.y = vTop - cTop;
    } else {
        lo.y = vTop - cTop;
        hi.y = v.y - c.y;
    }
}

void ScrollRect::MoveBy(glm::vec2 delta) {
    if (!content) return;
    glm::vec2 lo, hi;
    Range(lo, hi);
    glm::vec2 d{horizontal ? std::clamp(delta.x, lo.x, hi.x) : 0.0f, vertical ? std::clamp(delta.y, lo.y, hi.y) : 0.0f};
    if (d.x == 0.0f && d.y == 0.0f) {
        if (delta.x != 0.0f || delta.y != 0.0f) velocity_ = glm::vec2(0.0f);  // against an end
        return;
    }
    const RectTransform* parent = nullptr;
    if (Transform* p = content->transform().parent()) parent = p->gameObject().GetComponent<RectTransform>();
    content->anchoredPosition += d / UnitScale(parent);
    // Keep the laid-out matrices in step, so several moves within a frame add up.
    content->toCanvas_ = glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, d.x, d.y, 1.0f) * content->toCanvas_;
    content->fromCanvas_ = glm::inverse(content->toCanvas_);
    onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() {
    if (!content) return {0.0f, 1.0f};
    const glm::vec4 v = View().CanvasBounds();
    const glm::vec4 c = content->CanvasBounds();
    glm::vec2 n{0.0f, 1.0f};
    if (c.z > v.z) n.x = std::clamp((v.x - c.x) / (c.z - v.z), 0.0f, 1.0f);
    if (c.w > v.w) n.y = 1.0f - std::clamp(((c.y + c.w) - (v.y + v.w)) / (c.w - v.w), 0.0f, 1.0f);
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    if (!content) return;
    const glm::vec4 v = View().CanvasBounds();
    const glm::vec4 c = content->CanvasBounds();
    glm::vec2 delta{0.0f};
    if (c.z > v.z) delta.x = (v.x - std::clamp(position.x, 0.0f, 1.0f) * (c.z - v.z)) - c.x;
    if (c.w > v.w) delta.y = ((v.y + v.w) + (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * (c.w - v.w)) - (c.y + c.w);
    velocity_ = glm::vec2(0.0f);
    MoveBy(delta);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    dragDelta_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!scrollingEnabled) return;
    const float scale = View().canvasScale_;
    const glm::vec2 delta{e.delta.x / scale, -e.delta.y / scale};  // window y runs down
    dragDelta_ += delta;
    MoveBy(delta);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
    if (!scrollingEnabled) return;
    // Turning the wheel away from the user goes back up the list (the content moves down).
    velocity_ = glm::vec2(0.0f);
    glm::vec2 delta = -e.scrollDelta * scrollSensitivity;
    if (!vertical && horizontal && delta.x == 0.0f) delta.x = -delta.y;  // a plain wheel scrolls a row
    MoveBy(delta);
}

void ScrollRect::LateUpdate() {
    const float dt = world().time().unscaledDeltaTime;
    if (dt <= 0.0f) return;
    if (dragging_) {
        // Smoothed so one jerky frame doesn't set the glide.
        velocity_ = glm::mix(velocity_, dragDelta_ / dt, std::min(1.0f, dt * 10.0f));
        dragDelta_ = glm::vec2(0.0f);
        return;
    }
    if (!inertia || !scrollingEnabled || !content) {
        velocity_ = glm::vec2(0.0f);
        return;
    }
    if (std::fabs(velocity_.x) < 1.0f && std::fabs(velocity_.y) < 1.0f) {
        velocity_ = glm::vec2(0.0f);
        return;
    }
    MoveBy(velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
}

}  // namespace engine
