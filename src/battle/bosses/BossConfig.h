/*
 * Compile-time tuning numbers for the boss fights, held in a class with no state or instances
 * needed, so boss code reads them by qualified name and a change needs a rebuild.
 */
#pragma once

namespace qs {

// Named constants of the boss kinds (seconds, world units, fractions of maxHp).
class BossConfig {
public:
    // BossController passes this as the release step: with 1000 maxHp the threshold starts at
    // 1000, then drops to 820, 640 and so on, by 180 per release.
    static constexpr float chase_childSummonHpPer = 0.18f;
    static constexpr float dash_dashTime = 4.0f;
    static constexpr float dash_noticeTime = 1.5f;
    static constexpr float dash_collisionTime = 1.8f;
    static constexpr float shoot_shootTime = 3.0f;
    static constexpr int shoot_num = 4;
    static constexpr float shoot_attackSpeed = 0.5f;
    static constexpr float absorb_childSummonTime = 8.0f;
    static constexpr float absorb_childSummonHpPer = 0.05f;
    static constexpr float absorb_hpSummonPer = 0.15f;
    static constexpr float absorb_speed = 0.0f;
    static constexpr float meteorCoolTime = 8.0f;
    static constexpr float meteor_childHpPer = 0.333333f;
    static constexpr float meteor_childSpeed = 0.0f;
    static constexpr float meteor_childDecreaseHpPer = 0.02f;
    static constexpr int snake_maxChildNum = 15;
    static constexpr int tiny_increasePer = 1;
    static constexpr float tiny_originScale = 3.5f;
    static constexpr float tiny_maxScale = 12.0f;
    static constexpr float tiny_decreaseSpeed = 0.08f;
    static constexpr float tiny_defaultSpeed = 10.0f;
    static constexpr float tiny_minSpeed = 5.0f;
    static constexpr float tiny_summonChildHpPer = 0.18f;
};

}  // namespace qs
