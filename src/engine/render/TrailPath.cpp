/*
 * Keeps a short history of a moving point and turns it into a ribbon whose width and colour change
 * with age. Update ages the points, drops expired ones from the front and appends at the back, so
 * the oldest stay first; the expiry search relies on that order. Submit reads the history without
 * changing it.
 */
#include "engine/render/TrailPath.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/RenderQueue.h"

namespace engine {

TrailPath::TrailPath(TrailSettings settings) { Configure(settings); }

void TrailPath::Configure(const TrailSettings& settings) {
    settings_ = settings;
    // At least 2, so the reserve sizes stay positive and Update never erases from an empty list.
    settings_.maxPoints = std::max(settings_.maxPoints, 2);
    points_.clear();
    points_.reserve(settings_.maxPoints);
    // One extra entry for the live head that Submit may add after the recorded points.
    scratchPoints_.reserve(settings_.maxPoints + 1);
    scratchWidths_.reserve(settings_.maxPoints + 1);
    scratchColors_.reserve(settings_.maxPoints + 1);
}

void TrailPath::Clear() {
    points_.clear();
    hasHead_ = false;
}

void TrailPath::Update(float dt, const glm::vec3& head) {
    for (Point& p : points_) p.age += dt;
    const float life = std::max(settings_.time, 1e-4f);
    const auto firstAlive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age < life; });
    points_.erase(points_.begin(), firstAlive);
    if (!visible_) {
        hasHead_ = false;
        return;
    }
    head_ = head;
    hasHead_ = true;
    // Measured from the last recorded point, so slow movement adds up: at 0.04 a frame and a
    // spacing of 0.1, the third frame records.
    if (points_.empty() || glm::distance(points_.back().position, head) >= settings_.minVertexDistance) {
        if (static_cast<int>(points_.size()) >= settings_.maxPoints) points_.erase(points_.begin());
        points_.push_back({head, 0.0f});
    }
}

void TrailPath::Submit(RenderQueue& queue) {
    if (!visible_ || points_.empty()) return;
    scratchPoints_.clear();
    scratchWidths_.clear();
    scratchColors_.clear();
    const float life = std::max(settings_.time, 1e-4f);
    auto add = [&](const glm::vec3& p, float age) {
        const float t = std::clamp(age / life, 0.0f, 1.0f);
        scratchPoints_.push_back(p);
        scratchWidths_.push_back(glm::mix(settings_.startWidth, settings_.endWidth, t));
        scratchColors_.push_back(glm::mix(settings_.startColor, settings_.endColor, t));
    };
    for (const Point& p : points_) add(p.position, p.age);
    // Skipped when the head sits on the newest point, which would end the ribbon in a zero-length
    // segment.
    if (hasHead_ && glm::distance(points_.back().position, head_) > 1e-5f) add(head_, 0.0f);
    queue.AddRibbon(settings_.texture, settings_.blend, scratchPoints_.data(), scratchWidths_.data(),
                    scratchColors_.data(), static_cast<int>(scratchPoints_.size()));
}

}  // namespace engine
