#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace qs {

// The battlefield's effect sets: reusable effect objects for hits, explosions, splits, summons,
// coin pops and gears, used in rotation (the oldest element is restarted when its turn comes
// again, even if it is still playing). Also holds the status tint colours and the scenery
// templates. Scene-wide single instance.
//
// An effect object plays when it is (re)activated: each play deactivates and reactivates its
// element, so the particle systems on it (playing on enable) restart from the beginning.
class FxManager : public engine::Behaviour {
public:
    enum class FxSet {
        Hit = 0,
        Critical,
        HitToWall,
        EnemyExplosion,
        EnemySplit,
        Summon,
        MineExplosion,
        ShurikenHit,
        BossExplosion,
        MeteorIndicator,
        CoinPop,
        Gear,
        Count
    };
    static constexpr int kSetCount = static_cast<int>(FxSet::Count);
    // Elements per set, in FxSet order.
    static constexpr std::array<int, kSetCount> kSetSizes{30, 15, 30, 30, 30, 15, 15, 2, 3, 5, 100, 10};
    static constexpr float kSummonFxDuration = 2.0f;  // s until a summon effect is stopped

    static FxManager* Instance;

    // Templates per set (inactive objects; set before Awake). A missing template gives empty
    // placeholder elements, so the rotation works without any visuals.
    std::array<engine::GameObject*, kSetCount> templates{};

    glm::vec4 burningColor{1.0f, 0.45f, 0.1f, 1.0f};
    glm::vec4 burningEmissionColor{0.6f, 0.2f, 0.0f, 1.0f};
    glm::vec4 freezingColor{0.55f, 0.85f, 1.0f, 1.0f};
    glm::vec4 freezingEmissionColor{0.2f, 0.45f, 0.7f, 1.0f};
    glm::vec4 electrickShockColor{1.0f, 1.0f, 0.35f, 1.0f};
    glm::vec4 electrickShockEmissionColor{0.6f, 0.6f, 0.1f, 1.0f};

    int currentStageIndex = 0;  // index of the scenery template in use
    std::vector<engine::GameObject*> sceneryTemplates;

    engine::AudioSource* tankExplosionSfx = nullptr;
    engine::AudioSource* tankRepairSfx = nullptr;
    engine::AudioSource* tntExplosionSfx = nullptr;

    void PlayHitFx(const glm::vec3& position);
    void PlayCriticalFx(const glm::vec3& position);
    void PlayHitToWallFx(const glm::vec3& position);
    void PlayMeteorIndicatorFx(const glm::vec3& position);
    // 1 unit above position.
    void PlayEnemyExplosionFx(const glm::vec3& position);
    void PlayEnemySplitFx(const glm::vec3& position);
    // Uniform scale; stopped 2 s later.
    void PlaySummonFx(const glm::vec3& position, float scale);
    void PlayBossExplosionFx(const glm::vec3& position, float scale);
    void PlayTNT_ExplosionFx(const glm::vec3& position);
    void PlayShurikenHitFx(const glm::vec3& position, const glm::quat& rotation);
    engine::GameObject* PlayGoldPopFx(const glm::vec3& position);
    engine::GameObject* PlayGearPopFx(const glm::vec3& position);
    void PlayTankExplosionSfx();
    void PlayTankRepairSfx();

    // The elements of a set in their current order (the next to play first).
    const std::vector<engine::GameObject*>& Elements(FxSet set) const { return sets[static_cast<int>(set)]; }
    // The gear objects (the extra-gold wave collects them).
    const std::vector<engine::GameObject*>& gearObjList() const { return Elements(FxSet::Gear); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Takes the first element, moves it to the end, restarts it at position.
    engine::GameObject* Play(FxSet set, const glm::vec3& position);

    std::array<std::vector<engine::GameObject*>, kSetCount> sets;
    // Each element's local turn and size as made, restored whenever it is rented again.
    struct RestPose {
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::unordered_map<const engine::GameObject*, RestPose> restPoses;
    // Summon elements still to be stopped, with their time left.
    struct PendingStop {
        engine::GameObject* element;
        float timeLeft;
    };
    std::vector<PendingStop> summonStops;
};

}  // namespace qs
