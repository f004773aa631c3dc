/*
 * Blends width and colour linearly along a list of points and queues the result as one ribbon.
 */
#include "engine/render/LinePath.h"

#include <glm/common.hpp>

#include "engine/render/RenderQueue.h"

namespace engine {

void LinePath::SetPositions(const glm::vec3* points, int count) {
    points_.assign(points, points + (count > 0 ? count : 0));
}

// An index outside the current points is ignored; the list never grows here.
void LinePath::SetPosition(int index, const glm::vec3& point) {
    if (index >= 0 && index < static_cast<int>(points_.size())) points_[index] = point;
}

void LinePath::SetPointCount(int count) { points_.resize(count > 0 ? count : 0, glm::vec3(0.0f)); }

void LinePath::Submit(RenderQueue& queue) {
    if (!IsDrawn()) return;
    const int n = static_cast<int>(points_.size());
    widths_.resize(n);
    colors_.resize(n);
    for (int i = 0; i < n; ++i) {
        // IsDrawn ensures n >= 2, so the divisor is never zero. The blend goes by index, not
        // distance: with five points, i = 1 gives t = 0.25.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        widths_[i] = glm::mix(startWidth, endWidth, t);
        colors_[i] = glm::mix(startColor, endColor, t);
    }
    queue.AddRibbon(texture, blend, points_.data(), widths_.data(), colors_.data(), n);
}

}  // namespace engine
