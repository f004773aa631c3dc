/*
 * Prepares a practice target that can be hit but not worn down: SetEnemyInfo activates and places
 * it with full hit points and fixed colors, and AddHp reduces a later hit to a flash.
 */
#include "battle/ShopDummyEnemyController.h"

#include "engine/scene/GameObject.h"

namespace qs {

void ShopDummyEnemyController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                            const glm::vec3& startPos, const glm::vec3& dir, float speed,
                                            bool isSummonFx) {
    (void)splitPer;
    (void)stageMaxHpValue;
    (void)tierValue;
    (void)isSummonFx;
    gameObject().SetActive(true);
    transform().SetPosition(startPos);
    currentPosition = startPos;
    IsEnabled = true;
    enemySize = 1.0f;
    ShowModel(true);
    maxHp = hp = hpValue;
    SetHpText(hp, false);
    baseColor = kDummyColor;
    baseEmission = kDummyEmission;
    ApplyColors(baseColor, baseEmission);
    SetEmissionRatio(0.0f);
    chasingType = ChasingType::Direction;
    direction = dir;
    DefaultMoveSpeed = currentMoveSpeed = speed;
}

void ShopDummyEnemyController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    (void)value;
    (void)attackDir;
    // `value` is dropped, so hp keeps what SetEnemyInfo stored however often this runs. A disabled
    // dummy does not flash either.
    if (IsEnabled && isFlicking) HitFlicking();
}

}  // namespace qs
