#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/DamageLedger.h"
#include "core/UserConfig.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CloneMap;
class GameObject;
class MeshRenderer;
class TextLabel3D;
class Transform;
}  // namespace engine

namespace qs {

class BurningController;
class CrowdControlManager;

// One enemy on the battlefield: the cube (enters, moves in a straight line bouncing off the walls
// or chases the tank, shows its hit points as a number and a colour, splits into two smaller
// cubes or explodes for gold), and the base of every boss, which overrides the virtual
// operations. Cubes are pooled and registered by EnemyManager; weapons find enemies in
// EnemyManager::EnemyList() and damage them only through TakeDamage.
//
// Units: world units on the ground plane (x right, z forward, y up), seconds of game time.
// Timers run in Update by the frame time, so a steady battle allocates nothing per hit or cube.
class EnemyController : public engine::Behaviour {
public:
    enum class ChasingType { Chasing = 0, Direction = 1 };

    ChasingType chasingType = ChasingType::Direction;
    float maxHp = 0.0f;       // hit points at configuration; the ceiling for healing
    float hp = 0.0f;          // current hit points
    float stageMaxHp = 0.0f;  // reference hit points of the wave: colour scale, hit points of pieces
    int tier = 1;             // size class 1..4; bosses carry NConstants::bossTier
    float enemySize = 0.5f;   // half the cube's side (its collision half-size)
    float DefaultMoveSpeed = 0.0f;  // speed restored after a stun
    float currentMoveSpeed = 0.0f;  // speed used for moving now

    engine::Transform* cubeModelTransform = nullptr;  // visible model, scaled to the side
    engine::MeshRenderer* modelRenderer = nullptr;    // receives "_Color", "_EmissionColor", "_EmissionRatio"
    engine::TextLabel3D* hpText = nullptr;            // hit-point number over the cube (base scale 0.1)

    glm::vec4 baseColor{1.0f};
    glm::vec4 baseEmission{0.2f};
    glm::vec3 direction{0.0f};        // unit movement direction (or zero)
    glm::vec3 currentPosition{0.0f};  // cached each physics step; what every weapon reads

    bool IsEnabled = false;  // takes part: moves, can be hit, touches the tank
    bool IsMove = false;     // movement switched on
    float paralyzeDuration = -1.0f;  // s of stun left; -1 when none
    float invincibilityTime = 0.0f;  // s of invulnerability left
    float AttackDamage = 0.0f;       // contact damage; set by bosses only
    float splitPercentage = 1.0f;    // chance 0..1 of splitting on destruction

    engine::GameObject* headAnchor = nullptr;  // where homing projectiles fly to
    BurningController* burningCtrl = nullptr;          // on the same object
    CrowdControlManager* crowdControlMgr = nullptr;    // on the same object

    // What was last given to the material (kept so the null renderer and tests can read it).
    glm::vec4 appliedColor{1.0f};
    glm::vec4 appliedEmissionColor{0.0f};
    float appliedEmissionRatio = 0.0f;
    std::string hpTextValue;   // the text shown over the cube
    float hpTextScale = 0.1f;  // uniform scale of the hit-point text
    float modelSide = 0.0f;    // current uniform scale of the model

    // Bumped by EnemyManager each time the enemy joins EnemyList, so a snapshot can tell a
    // reused pool object from the one it recorded.
    std::uint32_t listSerial = 0;
    bool isInEnemyList = false;  // maintained by EnemyManager
    bool isPooledCube = false;   // made by EnemyManager for its pool; only these go back to it

    int Tier() const { return tier; }
    float EnemySize() const { return enemySize; }
    const glm::vec3& CurrentPosition() const { return currentPosition; }
    const glm::vec3& Direction() const { return direction; }

    // Virtual operations (bosses override them).
    // Configures a pooled cube and brings it into play. With isSummonFx the cube grows in,
    // glows and stays disabled and invulnerable for 2.5 s; without it (split pieces, released
    // cubes) it is active at once. speed is the cube's default speed.
    virtual void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                              const glm::vec3& direction, float speed, bool isSummonFx);
    // value < 0 is damage, > 0 a heal capped at maxHp. attackDir is the unit vector from the
    // attacker. Ignored while disabled or invulnerable. At 0 hit points the cube splits or
    // explodes (one elimination) and returns to the pool.
    virtual void AddHp(float value, bool isFlicking, const glm::vec3& attackDir);
    // A weapon's hit of `amount` (> 0) hit points: AddHp(-amount, …) with the hit points it
    // removes counted for `source` in the battle's DamageLedger. Every weapon damages this way.
    void TakeDamage(float amount, DamageSource source, bool isFlicking, const glm::vec3& attackDir);
    // The tank touched the body; dir is from the tank to the enemy. Destroys the cube (it may split).
    virtual void OnCollisionToTank(const glm::vec3& dir);
    // Leaves the battle: deactivated, disabled, handed back to the pool.
    virtual void ReturnEnemy();

    // Split into two pieces of tier - 1 leaving at right angles to attackDir; false when the
    // cube is tier 1 or the split chance fails.
    bool SplitEnemy(const glm::vec3& attackDir);
    bool SplitEnemy(const glm::vec3& attackDir, float splitPer, int pieceTier, float moveSpeed);
    // Leaves the battle without pooling (parts of bosses that are not pooled cubes).
    void RemoveEnemy();
    // The same for a part that may not have joined the list yet (or has left it): then it is
    // only deactivated, and its leaving is no wave end.
    void RemoveEnemyIfListed();
    // Sets the cube loose: moving along dir at speed from now on, also once a running summon
    // ends (a boss's body part that breaks away).
    void FreeToMove(const glm::vec3& dir, float speed);

    void SetIsEnabled(bool isEnabled) { IsEnabled = isEnabled; }
    // Both speeds = max(speed, 0).
    void SetDefaultSpeed(float speed);
    // After delay s of game time: enabled, both speeds = speed.
    void SetDelayDefaultMoveSpeed(float delay, float speed);
    void SetHpText(float value, bool isAction);
    // Stops the enemy for duration s; a shorter stun never shortens a running one.
    void SetParalyze(float duration);
    bool GetIsInvincibility() const { return invincibilityTime > 0.0f; }
    // White flash for 0.03 s.
    void HitFlicking();
    // Full glow for 2 s, fading out over the next 0.5 s.
    void SetSummonColor();

    // Status effects, forwarded to the status components.
    void SetSonicWaveSlow();
    void SetPathOfFrostSlow();
    void SetIcicleSlow();
    void SetThunderStormCC();
    void SetLightningShieldCC();
    void SetLightningBoltCC();
    // FlameNova and Blaze burn; any other ability does nothing.
    void SetBurning(UserConfig::AbilityType ability);

    // Recomputes baseColor/baseEmission from hp / stageMaxHp.
    void UpdateHpColor();

    // Side of a cube of this tier (the boss side for NConstants::bossTier).
    static float SideOfTier(int tier);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;
    void FixedUpdate() override;

protected:
    // Back to the state of a cube that never lived (taken from the pool again).
    void ResetLifeState();
    void UpdateTimers(float dt);
    void SetHpTextScale(float scale);
    void ApplyColors(const glm::vec4& color, const glm::vec4& emission);
    void SetEmissionRatio(float ratio);
    void SetModelScale(float side);
    void ShowModel(bool on);

    // Timers that stand in for timed sequences (no allocation per hit or cube).
    float flickerTime = -1.0f;      // s until the hit flash ends; < 0 when idle
    float summonElapsed = -1.0f;    // s since a summon began; < 0 when not summoning
    float summonSpeed = 0.0f;       // speed the summoned cube gets when it wakes
    float summonGlowElapsed = -1.0f;  // s since the summon glow began; < 0 when idle
    float delayedSpeedTime = -1.0f;   // s until SetDelayDefaultMoveSpeed applies; < 0 when idle
    float delayedSpeed = 0.0f;
    float hpPopElapsed = -1.0f;     // s since the hit-point text pop began; < 0 when idle
};

}  // namespace qs
