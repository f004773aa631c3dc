/*
 * Runs one enemy from its configuration until it leaves the enemy list. SetEnemyInfo resets the
 * object and either starts it at once or starts the summon timers. Update moves it, chooses its
 * colours and advances the timers, while FixedUpdate caches the position and turns the direction
 * at the walls. Damage comes in through TakeDamage or a tank collision and ends in AddHp, which on
 * death asks EnemyManager for two pieces or plays the explosion, then gives the cube back. The
 * timers in UpdateTimers share one convention: a negative value means idle.
 */
#include "battle/EnemyController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/BattleScope.h"
#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/InGameManager.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/Utility.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/TankController.h"

namespace qs {

namespace {

// Glow hold and fade below add up to the same 2.5 s, so the glow dies as the cube wakes. Growth is
// over earlier, at 0.5 + 1.0 = 1.5 s.
constexpr float kSummonDuration = 2.5f;       // s disabled and invulnerable after a summon
constexpr float kSummonGrowDelay = 0.5f;      // s before the model starts growing
constexpr float kSummonGrowDuration = 1.0f;   // s of growth
constexpr float kSummonGlowHold = 2.0f;       // s of full glow
constexpr float kSummonGlowFade = 0.5f;       // s of fading glow
constexpr float kHitFlashDuration = 0.03f;
constexpr float kHpTextScale = 0.1f;
constexpr float kHpTextPopScale = 0.14f;
constexpr float kHpTextPopUp = 0.02f;    // s, ease-out-back to the pop scale
constexpr float kHpTextPopDown = 0.05f;  // s, ease-in-quad back to the base scale
constexpr float kTinyLength = 1e-5f;
constexpr float kHpTextLift = 0.6f;  // units from the cube's top to its number's centre (half its height and a gap)

float EaseOutQuad(float t) { return t * (2.0f - t); }
float EaseInQuad(float t) { return t * t; }
// Runs from 0 to 1 but overshoots to about 1.1 on the way, so the text briefly passes its pop
// scale: 0.1 + 0.04 * 1.1 = 0.144.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

// Very short vectors give zero instead of a division by nearly nothing, so a chaser standing on
// the tank's position gets no direction rather than NaN.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > kTinyLength ? v / len : glm::vec3(0.0f);
}

}  // namespace

// The components are looked up only where no reference is set yet, so one that is already assigned
// or remapped is kept.
void EnemyController::Awake() {
    BattleScope::Join(gameObject());
    if (!burningCtrl) burningCtrl = gameObject().GetComponent<BurningController>();
    if (!crowdControlMgr) crowdControlMgr = gameObject().GetComponent<CrowdControlManager>();
}

// The copied pointers still refer to the objects of the source. Remapping turns them to the copy's
// own parts; without it a cube would scale and colour the template's model. A new pointer to a
// child or sibling component needs a line here too.
void EnemyController::OnCloned(const engine::CloneMap& map) {
    cubeModelTransform = map.Remap(cubeModelTransform);
    modelRenderer = map.Remap(modelRenderer);
    hpText = map.Remap(hpText);
    headAnchor = map.Remap(headAnchor);
    burningCtrl = map.Remap(burningCtrl);
    crowdControlMgr = map.Remap(crowdControlMgr);
}

// The boss tier is tested before the clamp, which would otherwise turn it into a cube size. Other
// tiers are clamped into the table, so tier 0 gives the side of tier 1.
float EnemyController::SideOfTier(int tier) {
    if (tier == NConstants::bossTier) return NConstants::bossSize;
    const int index = std::clamp(tier, 1, static_cast<int>(NConstants::enemySize.size())) - 1;
    return NConstants::enemySize[index];
}

void EnemyController::ResetLifeState() {
    // Everything one life of a pooled cube may have left behind; SetEnemyInfo then sets the rest.
    IsEnabled = false;
    IsMove = false;
    invincibilityTime = 0.0f;
    paralyzeDuration = -1.0f;
    AttackDamage = 0.0f;
    flickerTime = -1.0f;
    summonElapsed = -1.0f;
    summonSpeed = 0.0f;
    summonGlowElapsed = -1.0f;
    delayedSpeedTime = -1.0f;
    delayedSpeed = 0.0f;
    hpPopElapsed = -1.0f;
    direction = glm::vec3(0.0f);
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A tween left over from the previous life would go on driving the transform of the reused
    // cube.
    world().tweens().Kill(&transform());
}

// The order matters: the reset comes first because it clears IsMove, direction and the timers that
// are set afterwards, and hp and stageMaxHp must be stored before UpdateHpColor derives the
// colours from them.
void EnemyController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                   const glm::vec3& startPos, const glm::vec3& dir, float speed, bool isSummonFx) {
    ResetLifeState();
    gameObject().SetActive(true);
    transform().SetPosition(startPos);
    currentPosition = startPos;
    IsMove = true;
    ShowModel(true);

    splitPercentage = splitPer;
    paralyzeDuration = -1.0f;
    maxHp = hp = hpValue;
    SetHpText(hp, false);

    chasingType = ChasingType::Direction;
    direction = dir;
    stageMaxHp = stageMaxHpValue;

    UpdateHpColor();
    ApplyColors(baseColor, appliedEmissionColor);

    tier = tierValue;
    const float side = SideOfTier(tier);
    enemySize = side * 0.5f;
    // Both speeds stay at zero during a summon; the real speed waits in summonSpeed until
    // UpdateTimers wakes the cube.
    DefaultMoveSpeed = currentMoveSpeed = 0.0f;

    if (crowdControlMgr) crowdControlMgr->ResetCrowdControl();
    if (burningCtrl) burningCtrl->ResetBurning();

    flickerTime = -1.0f;
    delayedSpeedTime = -1.0f;
    // IsEnabled is still false from the reset, and the summon branch leaves it so: the cube can't
    // move or be hit until UpdateTimers enables it. The model starts at scale 0 and grows from
    // there.
    if (isSummonFx) {
        if (FxManager::Instance) FxManager::Instance->PlaySummonFx(startPos + glm::vec3(0.0f, 0.1f, 0.0f), enemySize * 2.0f);
        if (EnemyManager::Instance) EnemyManager::Instance->PlaySummonSfx();
        SetModelScale(0.0f);
        invincibilityTime = kSummonDuration;
        summonElapsed = 0.0f;
        summonSpeed = speed;
        ApplyColors(appliedColor, baseEmission);
        SetSummonColor();
    } else {
        summonElapsed = -1.0f;
        summonGlowElapsed = -1.0f;
        DefaultMoveSpeed = currentMoveSpeed = speed;
        IsEnabled = true;
        SetModelScale(enemySize * 2.0f);
        ApplyColors(appliedColor, baseEmission);
        SetEmissionRatio(0.0f);
    }
}

// A blow larger than the remaining hit points takes hp below zero, so death is tested with <= 0.
// Healing stops at maxHp: with hp 90 and maxHp 100, a value of 30 gives 100.
void EnemyController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    if (!IsEnabled || invincibilityTime > 0.0f) return;
    const float before = hp;
    hp = std::min(hp + value, maxHp);
    DamageLedger::RecordHpLoss(before, hp);
    SetHpText(hp, true);
    UpdateHpColor();
    if (isFlicking) HitFlicking();
    if (hp <= 0.0f) {
        // The pieces are registered before this cube leaves the list. In the reverse order the
        // list could run empty in between, and EnemyManager would report the wave as finished with
        // two cubes still to come. A successful split plays no explosion and counts no
        // elimination.
        if (!SplitEnemy(attackDir, splitPercentage, tier - 1, DefaultMoveSpeed + 0.5f)) {
            if (FxManager::Instance) FxManager::Instance->PlayEnemyExplosionFx(currentPosition);
            if (EnemyManager::Instance) {
                EnemyManager::Instance->PlayDeathSfx();
                EnemyManager::Instance->AddEliminateCount();
            }
        }
        ReturnEnemy();
    }
}

bool EnemyController::SplitEnemy(const glm::vec3& attackDir) {
    return SplitEnemy(attackDir, splitPercentage, tier - 1, DefaultMoveSpeed + 0.5f);
}

// Two pieces replace the cube, and each carries the split chance on. With a chance of 1, a tier 4
// cube ends as eight tier 1 cubes. AddHp passes DefaultMoveSpeed + 0.5, so the pieces gain speed
// with each generation: 2.0 at tier 4 becomes 3.5 at tier 1.
bool EnemyController::SplitEnemy(const glm::vec3& attackDir, float splitPer, int pieceTier, float moveSpeed) {
    if (tier <= 1) return false;
    // The draw is made even when the chance is certain, so a chance of 1 (every wave cube)
    // always splits although the draw may return exactly 1.
    const float roll = world().random().Value();
    if (!(roll < splitPer) && splitPer < 1.0f) return false;
    EnemyManager* manager = EnemyManager::Instance;
    if (!manager) return false;
    // A quarter turn each way about the vertical axis: the pieces leave at right angles to the blow.
    const glm::vec3 d1(attackDir.z, 0.0f, -attackDir.x);
    // For a blow along (0, 0, 1) the pieces leave along (1, 0, 0) and (-1, 0, 0), and each starts
    // one unit from the origin on its own side.
    const glm::vec3 d2(-attackDir.z, 0.0f, attackDir.x);
    const glm::vec3 origin = currentPosition;
    // Half of the wave's reference value, not of the parent's hit points, so pieces of every tier
    // start equal: with stageMaxHp 100 each has 50.
    const float pieceHp = stageMaxHp * 0.5f;
    manager->CreateMonster(splitPer, pieceHp, pieceTier, origin + d1, d1, moveSpeed, false);
    manager->CreateMonster(splitPer, pieceHp, pieceTier, origin + d2, d2, moveSpeed, false);
    if (FxManager::Instance) FxManager::Instance->PlayEnemySplitFx(origin);
    manager->PlaySplitSfx();
    return true;
}

void EnemyController::TakeDamage(float amount, DamageSource source, bool isFlicking, const glm::vec3& attackDir) {
    // The scope must be a named local that lives until the end of the function, because AddHp
    // records the loss while it is open. An unnamed temporary would be gone before the next line.
    const DamageLedger::SourceScope scope(source);
    AddHp(-amount, isFlicking, attackDir);
}

// hp never exceeds maxHp after a heal, so taking off maxHp is enough to kill. The call still goes
// through AddHp, so a disabled or invulnerable enemy survives the touch.
void EnemyController::OnCollisionToTank(const glm::vec3& dir) { AddHp(-maxHp, false, NormalizedOrZero(dir)); }

// The object is deactivated and disabled before the manager hears of it, because RemoveEnemy may
// put it into the reserve at once, from where it can be taken again.
void EnemyController::ReturnEnemy() {
    gameObject().SetActive(false);
    IsEnabled = false;
    if (EnemyManager::Instance) EnemyManager::Instance->RemoveEnemy(this);
}

void EnemyController::RemoveEnemy() {
    gameObject().SetActive(false);
    IsEnabled = false;
    if (EnemyManager::Instance) EnemyManager::Instance->RemoveEnemyWithoutReturn(this, false);
}

// RemoveEnemyWithoutReturn tests for an empty list even when the enemy was not on it, so calling
// it for an unlisted part could report a finished wave. The flag check prevents that.
void EnemyController::RemoveEnemyIfListed() {
    if (isInEnemyList) {
        RemoveEnemy();
        return;
    }
    gameObject().SetActive(false);
    IsEnabled = false;
}

// summonSpeed is overwritten as well, since the end of a running summon copies it into both
// speeds. A running stun keeps the current speed at zero, and its end restores the new default
// speed.
void EnemyController::FreeToMove(const glm::vec3& dir, float speed) {
    direction = dir;
    IsMove = true;
    DefaultMoveSpeed = currentMoveSpeed = std::max(speed, 0.0f);
    summonSpeed = DefaultMoveSpeed;
    if (paralyzeDuration >= 0.0f) currentMoveSpeed = 0.0f;
}

void EnemyController::SetDefaultSpeed(float speed) { DefaultMoveSpeed = currentMoveSpeed = std::max(speed, 0.0f); }

// A second call replaces a pending one, as there is a single timer. A negative delay leaves the
// timer idle, so nothing is applied.
void EnemyController::SetDelayDefaultMoveSpeed(float delay, float speed) {
    delayedSpeedTime = delay;
    delayedSpeed = speed;
}

// With isAction the text pops from the next UpdateTimers on, and a new hit restarts a running pop.
// Without it a running pop is cancelled and the base scale returns at once.
void EnemyController::SetHpText(float value, bool isAction) {
    hpTextValue = Utility::GetNumeralSystemString(value);
    if (hpText) hpText->SetText(hpTextValue);
    if (isAction) {
        hpPopElapsed = 0.0f;
    } else {
        hpPopElapsed = -1.0f;
        SetHpTextScale(kHpTextScale);
    }
}

// Durations don't add up: with 1.0 s left, a stun of 0.5 s is ignored and one of 2.0 s replaces
// the rest. DefaultMoveSpeed is left alone so that Update can restore it.
void EnemyController::SetParalyze(float duration) {
    if (duration > paralyzeDuration) {
        currentMoveSpeed = 0.0f;
        paralyzeDuration = duration;
    }
}

void EnemyController::HitFlicking() {
    SetEmissionRatio(1.0f);
    flickerTime = kHitFlashDuration;
}

void EnemyController::SetSummonColor() {
    SetEmissionRatio(1.0f);
    summonGlowElapsed = 0.0f;
}

void EnemyController::SetSonicWaveSlow() {
    if (crowdControlMgr) crowdControlMgr->SetSonicWaveSlow();
}
void EnemyController::SetPathOfFrostSlow() {
    if (crowdControlMgr) crowdControlMgr->SetPathOfFrostSlow();
}
void EnemyController::SetIcicleSlow() {
    if (crowdControlMgr) crowdControlMgr->SetIcicleSlow();
}
void EnemyController::SetThunderStormCC() {
    if (crowdControlMgr) crowdControlMgr->SetThunderStormCC();
}
void EnemyController::SetLightningShieldCC() {
    if (crowdControlMgr) crowdControlMgr->SetLightningShieldCC();
}
void EnemyController::SetLightningBoltCC() {
    if (crowdControlMgr) crowdControlMgr->SetLightningBoltCC();
}

void EnemyController::SetBurning(UserConfig::AbilityType ability) {
    if (!burningCtrl) return;
    if (ability == UserConfig::AbilityType::FlameNova)
        burningCtrl->SetFlameNovaBurning();
    else if (ability == UserConfig::AbilityType::Blaze)
        burningCtrl->SetBlaze();
}

void EnemyController::UpdateHpColor() {
    // The scale is the wave's reference, not maxHp. An enemy with more than stageMaxHp keeps the
    // full colour until it falls below that value, and a reference of 0 gives the minimum colour
    // instead of a division by zero.
    const float ratio = stageMaxHp != 0.0f ? std::clamp(hp / stageMaxHp, 0.0f, 1.0f) : 0.0f;
    const glm::vec4 minColor = NConstants::minHpColor;
    const glm::vec4 maxColor = NConstants::maxHpColor;
    baseColor = minColor + (maxColor - minColor) * ratio;
    baseEmission = baseColor * 0.2f;
}

void EnemyController::Update() {
    const float dt = world().time().deltaTime;

    if (IsEnabled && IsMove) {
        const float slow = crowdControlMgr ? crowdControlMgr->GetCrowdControlMoveSpeed() : 1.0f;
        // The slow factor is applied to this step and never stored in currentMoveSpeed, so a slow
        // that ends needs nothing restored.
        transform().SetPosition(transform().position() + direction * currentMoveSpeed * slow * dt);
    }
    if (invincibilityTime >= 0.0f) invincibilityTime -= dt;
    if (paralyzeDuration >= 0.0f) {
        paralyzeDuration -= dt;
        // Restored only on the frame in which the timer crosses zero; the outer test then fails
        // until the next stun.
        if (paralyzeDuration < 0.0f) currentMoveSpeed = DefaultMoveSpeed;
    }

    // One status shows at a time, in the order frozen, burning, electrified. The colours are set
    // again each frame, so an ended status falls back to the base colours, while the emission
    // ratio is separate and a hit flash survives this.
    const FxManager* fx = FxManager::Instance;
    const bool frozen = crowdControlMgr && crowdControlMgr->GetIsFrozen();
    const bool burning = burningCtrl && burningCtrl->GetIsBurning();
    const bool electrified = crowdControlMgr && crowdControlMgr->GetIsLightning();
    if (fx && frozen)
        ApplyColors(fx->freezingColor, fx->freezingEmissionColor);
    else if (fx && burning)
        ApplyColors(fx->burningColor, fx->burningEmissionColor);
    else if (fx && electrified)
        ApplyColors(fx->electrickShockColor, fx->electrickShockEmissionColor);
    else
        ApplyColors(baseColor, baseEmission);

    UpdateTimers(dt);
}

void EnemyController::UpdateTimers(float dt) {
    if (summonElapsed >= 0.0f) {
        summonElapsed += dt;
        // At 1.0 s, grow is (1.0 - 0.5) / 1.0 = 0.5 and the eased value 0.75, so the model stands
        // at three quarters of its side.
        const float grow = std::clamp((summonElapsed - kSummonGrowDelay) / kSummonGrowDuration, 0.0f, 1.0f);
        SetModelScale(SideOfTier(tier) * EaseOutQuad(grow));
        if (summonElapsed >= kSummonDuration) {
            summonElapsed = -1.0f;
            IsEnabled = true;
            DefaultMoveSpeed = currentMoveSpeed = summonSpeed;
        }
    }
    if (summonGlowElapsed >= 0.0f) {
        summonGlowElapsed += dt;
        const float t = summonGlowElapsed - kSummonGlowHold;
        if (t < 0.0f) {
            SetEmissionRatio(1.0f);
        } else if (t < kSummonGlowFade) {
            // The factor 2 is 1 / kSummonGlowFade and must change with it. At 2.25 s, t is 0.25
            // and the ratio 0.5.
            SetEmissionRatio(1.0f - 2.0f * t);
        } else {
            SetEmissionRatio(0.0f);
            summonGlowElapsed = -1.0f;
        }
    }
    if (flickerTime >= 0.0f) {
        flickerTime -= dt;
        if (flickerTime < 0.0f) SetEmissionRatio(0.0f);
    }
    if (delayedSpeedTime >= 0.0f) {
        delayedSpeedTime -= dt;
        if (delayedSpeedTime < 0.0f) {
            IsEnabled = true;
            DefaultMoveSpeed = currentMoveSpeed = delayedSpeed;
        }
    }
    if (hpPopElapsed >= 0.0f) {
        hpPopElapsed += dt;
        // The pop rises for 0.02 s and falls for 0.05 s. A frame longer than the whole 0.07 s goes
        // straight to the last branch, which puts the base scale back exactly.
        if (hpPopElapsed < kHpTextPopUp) {
            const float t = hpPopElapsed / kHpTextPopUp;
            SetHpTextScale(kHpTextScale + (kHpTextPopScale - kHpTextScale) * EaseOutBack(t));
        } else if (hpPopElapsed < kHpTextPopUp + kHpTextPopDown) {
            const float t = (hpPopElapsed - kHpTextPopUp) / kHpTextPopDown;
            SetHpTextScale(kHpTextPopScale + (kHpTextScale - kHpTextPopScale) * EaseInQuad(t));
        } else {
            SetHpTextScale(kHpTextScale);
            hpPopElapsed = -1.0f;
        }
    }
}

// Both the chase and the wall test use the position cached here. A chaser is steered anew each
// step and skips the walls; once the tank is dead it keeps its last direction and bounces like the
// others.
void EnemyController::FixedUpdate() {
    if (!IsEnabled) return;
    currentPosition = transform().position();

    const TankController* tank = TankController::Instance;
    if (tank && !tank->IsDie && chasingType == ChasingType::Chasing) {
        direction = NormalizedOrZero(tank->CurrentPosition - currentPosition);
        return;
    }

    // Width and height are half extents: the walls stand at plus and minus these values. With a
    // width of 20 and enemySize 0.5, a cube moving right turns back once x passes 19.5. The axes
    // are tested separately, so a corner reverses both.
    const InGameManager* flow = InGameManager::Instance;
    const float mapWidth = flow ? flow->MapWidth : InGameManager::kDefaultMapWidth;
    const float mapHeight = flow ? flow->MapHeight : InGameManager::kDefaultMapHeight;
    // Reverse only when moving outward, so a cube already past a wall cannot flip back and forth.
    if ((direction.z > 0.0f && currentPosition.z + enemySize > mapHeight) ||
        (direction.z < 0.0f && currentPosition.z - enemySize < -mapHeight)) {
        direction.y = 0.0f;
        direction.z = -direction.z;
    }
    if ((direction.x > 0.0f && currentPosition.x + enemySize > mapWidth) ||
        (direction.x < 0.0f && currentPosition.x - enemySize < -mapWidth)) {
        direction.x = -direction.x;
        direction.y = 0.0f;
    }
}

void EnemyController::ApplyColors(const glm::vec4& color, const glm::vec4& emission) {
    appliedColor = color;
    appliedEmissionColor = emission;
    if (modelRenderer) {
        engine::Material& material = modelRenderer->material();
        material.SetColor("_Color", color);
        material.SetColor("_EmissionColor", emission);
    }
}

void EnemyController::SetEmissionRatio(float ratio) {
    appliedEmissionRatio = ratio;
    if (modelRenderer) modelRenderer->material().SetFloat("_EmissionRatio", ratio);
}

void EnemyController::SetModelScale(float side) {
    modelSide = side;
    // The model rests on the ground as it grows; the number and the head ride on top.
    if (cubeModelTransform) {
        cubeModelTransform->SetLocalScale(glm::vec3(side));
        // The centre is raised by half the side so that the bottom stays at height 0. For a side
        // of 2 the model and the head anchor sit at 1.0 and the number at 2.6.
        cubeModelTransform->SetLocalPosition(glm::vec3(0.0f, side * 0.5f, 0.0f));
    }
    if (hpText) hpText->transform().SetLocalPosition(glm::vec3(0.0f, side + kHpTextLift, 0.0f));
    if (headAnchor) headAnchor->transform().SetLocalPosition(glm::vec3(0.0f, side * 0.5f, 0.0f));
}

void EnemyController::SetHpTextScale(float scale) {
    hpTextScale = scale;
    if (hpText) hpText->transform().SetLocalScale(glm::vec3(scale));
}

// Hides the renderers only; the object stays active and its timers go on running.
void EnemyController::ShowModel(bool on) {
    if (modelRenderer) modelRenderer->SetEnabled(on);
    if (hpText) hpText->SetEnabled(on);
}

}  // namespace qs
