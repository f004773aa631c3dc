#pragma once

#include <glm/vec3.hpp>

#include "battle/EnemyController.h"

namespace qs {

// What every boss kind shares: the arrival (boss colour and size, hit at once but still for
// 2.5 s while its model grows in), damage with the GiantKiller factor, the release of two cubes
// each time its hit points fall below the next step, and its death (deactivated, off the
// registry without pooling, debris explosion, boss death sound). Each kind derives from this and
// overrides the EnemyController operations it needs.
//
// A boss object is never pooled: EnemyManager keeps one per kind and configures it again at
// every boss wave.
class BossEnemyController : public EnemyController {
public:
    static constexpr float kArrivalStill = 2.5f;          // s before it moves
    static constexpr float kGrowDelay = 1.0f;             // s before the model grows in
    static constexpr float kGrowDuration = 0.5f;          // s, ease-out-quad to the boss side
    static constexpr float kReleaseInvincibility = 0.1f;  // s after each release
    static constexpr float kContactStun = 1.0f;           // s

    float summonHp = 0.0f;  // hit points below which the next cubes are released
    int releasedPairs = 0;  // releases since the arrival (read by tests and the presentation)

    void ReturnEnemy() override;
    void Update() override;
    // True from the arrival until the model has grown to its full side.
    bool IsGrowingIn() const { return arrivalElapsed >= 0.0f; }
    // The balance table (a default one when none is loaded, as in logic tests).
    static const UserConfig& Config();
    // v / |v|, or zero for a vector too short to have a direction.
    static glm::vec3 UnitOrZero(const glm::vec3& v);
    // The damage factor of the player's GiantKiller talent (1 without it).
    static float GiantKillerFactor();
    // Hit points and speed a boss arrives with: at least 1 hit point (a boss must be there to
    // be beaten; zero or less would end or stall its wave) and a speed of at least 0 (a
    // negative one would move it backwards, away from where it heads). Logs a correction.
    static float ArrivalHp(float hp);
    static float ArrivalSpeed(float speed);

protected:
    // The common arrival at startPos; the kind then sets its movement and damage. speed is taken
    // after kArrivalStill seconds. summonHp starts at maxHp, so the first hit releases cubes.
    void ArriveAsBoss(float splitPer, float stageMaxHp, float hp, const glm::vec3& startPos, float speed);
    // Applies a hit (GiantKiller factor on damage, not on healing; ceiling maxHp, hit-point
    // pop); false when it is dropped because the boss is disabled or invulnerable.
    bool ApplyBossDamage(float value);
    // When hp fell below summonHp: lowers summonHp by step × maxHp (once per call), splits off
    // two cubes of a tier from minTier to maxTier at right angles to attackDir and makes the
    // boss invulnerable for 0.1 s. Returns whether cubes were released.
    bool ReleaseCubesIfDue(const glm::vec3& attackDir, float step, int minTier, int maxTier);
    // Two cubes at right angles to dir with the given tier and speed, then 0.1 s invulnerability.
    void ReleaseCubes(const glm::vec3& dir, int pieceTier, float speed);
    // Leaves the battle with the debris explosion of the given size and, after 0.3 s, the boss
    // death sound (the split sound when bossDeathSound is false).
    void Die(float explosionSize, bool bossDeathSound = true);
    // The released cubes' speed: uniform between 5 and the stage's wave-10 cube speed.
    float ReleaseSpeed();
    // A random unit direction on the ground plane (+z when the draw is degenerate).
    glm::vec3 RandomDirection();
    // One of the four diagonals, chosen uniformly.
    glm::vec3 RandomDiagonal();
    // Turns the model to face the movement direction (kinds with a front).
    void FaceDirection(float dt);
    // Turns the model towards heading at the model's turn rate.
    void FaceTowards(const glm::vec3& heading, float dt);
    // The player's stage in the running battle (1 without one).
    static int Stage();

    bool facesDirection = false;  // the model turns towards where it moves
    float targetSide = 3.5f;      // side the arrival grows the model to

private:
    float arrivalElapsed = -1.0f;  // s since arrival while the model grows; < 0 when done
    float modelYaw = 0.0f;         // degrees
};

}  // namespace qs
