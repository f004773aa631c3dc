/*
 * Ties a trail path to an object's life in the scene: enabling registers it for drawing and clears
 * old points, LateUpdate feeds it the object's position, and Submit hands the recorded ribbon to
 * the queue.
 */
#pragma once

#include "engine/render/RenderSource.h"
#include "engine/render/TrailPath.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderWorld;

// A trail behind its object, recorded after all updates each frame (game time).
class TrailRenderer : public Behaviour, public RenderSource {
public:
    TrailRenderer() = default;
    explicit TrailRenderer(const TrailSettings& settings) : path_(settings) {}
    // Copies settings and visibility but no recorded points.
    TrailRenderer(const TrailRenderer& other);

    void Show() { path_.Show(); }
    void Hide() { path_.Hide(); }
    bool IsVisible() const { return path_.IsVisible(); }
    void Clear() { path_.Clear(); }
    TrailPath& Path() { return path_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Submit(RenderQueue& queue) override { path_.Submit(queue); }

private:
    TrailPath path_;
    RenderWorld* renderWorld_ = nullptr;
};

}  // namespace engine
