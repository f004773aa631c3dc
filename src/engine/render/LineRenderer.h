#pragma once

#include "engine/render/LightningBolt.h"
#include "engine/render/LinePath.h"
#include "engine/render/RenderSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderWorld;

// A line through world-space points; hidden while it has fewer than two. With
// `lightning` set it draws a flickering bolt between its first and last point instead: a
// bright core over a wide faint glow.
class LineRenderer : public Behaviour, public RenderSource {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other);

    LinePath& Path() { return path_; }
    void SetPositions(const glm::vec3* points, int count) { path_.SetPositions(points, count); }
    void SetPosition(int index, const glm::vec3& point) { path_.SetPosition(index, point); }
    void SetPositionCount(int count) { path_.SetPointCount(count); }
    int PositionCount() const { return path_.PointCount(); }

    bool lightning = false;
    LightningBolt& Bolt() { return bolt_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Submit(RenderQueue& queue) override;

private:
    LinePath path_;
    LinePath boltPath_;
    LightningBolt bolt_;
    RenderWorld* renderWorld_ = nullptr;
};

}  // namespace engine
