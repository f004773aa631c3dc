#include "battle/bosses/BossStagePointManager.h"

#include "battle/EnemyManager.h"
#include "battle/bosses/BossStagePointController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

BossStagePointManager* BossStagePointManager::Instance = nullptr;

namespace {
// The Absorb boss sits in the upper middle, clear of the tank's start at the origin; its
// children crawl in from the corners, about 20 units away.
const glm::vec3 kAbsorbPoints[] = {
    {0.0f, 0.0f, 6.0f}, {-12.0f, 0.0f, -9.0f}, {12.0f, 0.0f, -9.0f}, {-12.0f, 0.0f, 9.0f}, {12.0f, 0.0f, 9.0f},
};
}  // namespace

void BossStagePointManager::Awake() {
    Instance = this;
    pointList.clear();
    for (engine::Transform* child : transform().children())
        if (auto* set = child->gameObject().GetComponent<BossStagePointController>()) pointList.push_back(set->points);
}

void BossStagePointManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

glm::vec3 BossStagePointManager::GetStagePoint(int stageIndex, int pointIndex) const {
    if (stageIndex != static_cast<int>(EnemyManager::BossType::Absorb) || pointList.empty()) return glm::vec3(0.0f);
    const std::vector<glm::vec3>& points = pointList.front();
    if (pointIndex < 0 || pointIndex >= static_cast<int>(points.size())) return glm::vec3(0.0f);
    return points[static_cast<std::size_t>(pointIndex)];
}

int BossStagePointManager::PointCount() const {
    return pointList.empty() ? 0 : static_cast<int>(pointList.front().size());
}

BossStagePointManager* BossStagePointManager::Build(engine::World& world) {
    engine::GameObject* root = world.CreateObject("BossStagePointManager");
    engine::GameObject* set = world.CreateObject("AbsorbBossPoints", &root->transform());
    int i = 0;
    for (const glm::vec3& at : kAbsorbPoints) {
        engine::GameObject* point = world.CreateObject(i == 0 ? "BossPoint" : "ChildPoint", &set->transform());
        point->transform().SetPosition(at);
        ++i;
    }
    // The points exist before the controllers wake: each collects them when added.
    set->AddComponent<BossStagePointController>();
    return root->AddComponent<BossStagePointManager>();
}

}  // namespace qs
