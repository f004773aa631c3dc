/*
 * Runs the player's tank through a battle: it takes hits, counts down timers, applies chosen
 * abilities and hands over when another tank takes its place. FixedUpdate finds overlapping
 * enemies and passes them to OnCollision, which turns a contact into damage for AddHp; AddHp
 * starts the invincibility and self repair that Update then counts down. Awake looks up the motor,
 * weapon and model, and the code tests these pointers before use. ResetTankState undoes ability
 * effects, SetTankStat restores hit points and AbilityReset clears the flags, so the three cover
 * different parts of a restart.
 */
#include "tank/TankController.h"

#include "engine/audio/AudioSource.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "battle/BattleScope.h"
#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/InGameGiftController.h"
#include "battle/InGameManager.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "tank/Balance.h"
#include "core/UserData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "lobby/PauseUIController.h"
#include "tank/GameHudController.h"
#include "tank/JoypadUIController.h"
#include "tank/TankBuffController.h"
#include "tank/TankModelController.h"
#include "tank/TankMotor.h"
#include "tank/TankWeaponController.h"
#include "tank/subtanks/SubTankController.h"

namespace qs {

using Ability = UserConfig::AbilityType;
using Talent = UserConfig::TalentType;

TankController* TankController::Instance = nullptr;

namespace {

int TalentLevel(Talent t) { return UserData::Instance().GetTalentLevel(t); }

// Treats both bodies as axis-aligned squares on the ground, given by centre and half side; height
// is ignored. Edges that just meet do not count: half sides of 0.5 at x 0 and x 1 give 0.5 > 0.5,
// which is false.
bool SquaresOverlap(const glm::vec3& a, float halfA, const glm::vec3& b, float halfB) {
    return a.x + halfA > b.x - halfB && a.x - halfA < b.x + halfB && a.z + halfA > b.z - halfB &&
           a.z - halfA < b.z + halfB;
}

// Restarts an effect object: its particle system when it has one, else it is just shown.
void PlayEffect(engine::GameObject* fx) {
    if (!fx) return;
    fx->SetActive(true);
    if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) {
        ps->Clear();
        ps->Play();
    }
}

void SetColliderEnabled(engine::Collider* c, bool on) {
    if (c) c->SetEnabled(on);
}

}  // namespace

void TankController::OnCloned(const engine::CloneMap& map) {
    localCollider = map.Remap(localCollider);
    speedUpTrail = map.Remap(speedUpTrail);
    healFx = map.Remap(healFx);
    explosionFx = map.Remap(explosionFx);
    tankBuff = map.Remap(tankBuff);
    // Awake looks these three up again on the clone's own objects, so they are cleared here rather
    // than remapped.
    motor = nullptr;
    weapon = nullptr;
    model = nullptr;
}

void TankController::Awake() {
    Instance = this;
    // The tank and everything on it (weapons, sub tanks, abilities) schedule for the battle.
    BattleScope::Join(gameObject());
    motor = gameObject().GetComponent<TankMotor>();
    if (engine::Transform* m = transform().Find("TankModel")) {
        weapon = m->gameObject().GetComponent<TankWeaponController>();
        model = m->gameObject().GetComponent<TankModelController>();
    }
    if (!localCollider) localCollider = gameObject().GetComponent<engine::Collider>();
    transform().SetPosition(glm::vec3(0.0f));
}

void TankController::Start() {
    if (speedUpTrail) speedUpTrail->SetActive(false);
    FaceTurretDiagonal();
}

void TankController::FaceTurretDiagonal() {
    if (model) model->turretDirection = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
}

void TankController::OnDestroy() {
    // Another tank may have become Instance since, and destroying this one must not unpublish it.
    if (Instance == this) Instance = nullptr;
}

void TankController::SetTankStat(float hp, float damage, float moveSpeed) {
    IsDie = false;
    MaxHp = hp;
    CurrentHp = hp;
    if (motor) motor->MoveSpeed = moveSpeed;
    if (GameHudController::Instance) {
        char text[64];
        std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(hp), static_cast<int>(hp));
        GameHudController::Instance->SetHp(1.0f, text);
    }
    if (weapon) weapon->SetWeaponInfo(damage);
    for (SubTankController* sub : {firstSubTank, secondSubTank})
        if (sub) sub->PrepareToBattle();
}

void TankController::StartInvincibility() {
    // Each talent level adds half a second, so level 2 gives 1 s on top of the base. The collider
    // stays off until Update sees the timer pass below zero.
    invincibilityTime = Balance().tankInvincibilityDuration +
                        0.5f * static_cast<float>(TalentLevel(Talent::UpgradeInvincibility));
    SetColliderEnabled(localCollider, false);
    if (model) model->SetEmissionRatio(1.0f);
}

void TankController::AddHp(float amount) {
    if (IsDie) return;
    // Heals skip this block, so self repair ticks neither start invincibility nor shake the
    // camera. The invincibility test must come before StartInvincibility, or the tank would ignore
    // the very hit that started it.
    if (amount < 0.0f) {
        if (invincibilityTime > 0.0f) return;
        StartInvincibility();
        if (engine::Camera* cam = engine::Camera::Main(world())) cam->ShakeOnce(5.0f, 10.0f, 0.0f, 0.5f);
        const UserConfig& cfg = Balance();
        if (const int level = TalentLevel(Talent::SelfRepair); level >= 1) {
            selfRepairDuration = 5.0f;
            // The minus sign turns the negative amount into a positive heal. With a stat of 10,
            // level 2 and a hit of -50 this is 10 * -0.01 * 2 * -50 = 10 hit points in all. It is
            // taken before armour lowers the hit, and a new hit replaces what was left of the old
            // repair.
            selfRepairDamage = cfg.GetTechnologyStat(Talent::SelfRepair) * -0.01f * static_cast<float>(level) * amount;
        }
        if (const int level = TalentLevel(Talent::ReinforceArmour); level >= 1)
            amount *= 1.0f - cfg.GetTechnologyStat(Talent::ReinforceArmour) * static_cast<float>(level) * 0.01f;
    }

    InGameManager* game = InGameManager::Instance;
    if (game && game->IsExtraGoldWave) {
        // The extra gold wave costs time, not hit points. Heals do not cost time: only a hit
        // is a penalty (self repair ticks and the Heal ability pass through untouched).
        if (amount < 0.0f) {
            game->ExtraGoldWaveTime -= static_cast<float>(NConstants::extraWaveHitPenalty);
            if (GameHudController::Instance)
                GameHudController::Instance->SetExtraGoldRemainTimeUI(game->ExtraGoldWaveTime, true);
        }
    } else {
        CurrentHp = std::min(CurrentHp + amount, MaxHp);
    }

    if (CurrentHp <= 0.0f) {
        CurrentHp = 0.0f;
        // Makes later AddHp calls return at the top, so the steps below run once per death.
        IsDie = true;
        SetColliderEnabled(localCollider, false);
        if (weapon) weapon->SetIsFireEnable(false);
        if (motor) motor->SetIsMoveEnable(false);
        if (model) model->SetColor(0.0f, 0.0f, 0.0f, 1.0f);
        PlayEffect(explosionFx);
        if (FxManager::Instance) FxManager::Instance->PlayTankExplosionSfx();
        Invoke(
            [] {
                if (InGameManager::Instance) InGameManager::Instance->ProcessGameOver();
            },
            1.0f);
    }
    RefreshHpUi();
}

void TankController::RefreshHpUi() {
    if (!GameHudController::Instance) return;
    char text[64];
    // Rounds up so that a tank with 0.4 hit points left shows 1, not 0. The bar takes the exact
    // ratio, or 0 while MaxHp is still 0, which avoids a division by zero.
    std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(std::ceil(CurrentHp)), static_cast<int>(MaxHp));
    GameHudController::Instance->SetHp(MaxHp > 0.0f ? CurrentHp / MaxHp : 0.0f, text);
}

void TankController::OnCollision(EnemyController* enemy, bool isShield) {
    if (!enemy) return;
    // The gun and the escape system react to each contact, even while the tank is invincible; it
    // is the damage that AddHp then refuses.
    if (weapon) weapon->CollisionToEnemy();
    SetOnEscapeSystem();
    if (isShield) {
        StartInvincibility();
        return;
    }
    // Tested before AddHp, which starts the invincibility itself; any later, the test would fail
    // on every hit. The vector points from the tank to the enemy.
    if (invincibilityTime <= 0.0f) enemy->OnCollisionToTank(enemy->CurrentPosition() - CurrentPosition);
    const int stage = InGameManager::Instance ? InGameManager::Instance->StageIndex : 1;
    const float damage = enemy->Tier() == NConstants::bossTier ? enemy->AttackDamage
                                                               : Balance().GetCubeDamage(stage, enemy->Tier());
    AddHp(-damage);
    if (tankHitSfx && tankHitSfx->clip && !IsDie) tankHitSfx->PlayOneShot(tankHitSfx->clip);
}

void TankController::PlayFireSfx() {
    // Update has to bring the timer below zero before the next sound. At 60 frames a second 0.08 s
    // takes five frames, as four still leave about 0.013 s. Shots in between are dropped, not
    // queued, and fireSfxPlays counts even when no clip is set.
    if (fireSfxCoolTime >= 0.0f) return;
    fireSfxCoolTime = kFireSfxInterval;
    ++fireSfxPlays;
    if (fireSfx && fireSfx->clip) fireSfx->PlayOneShot(fireSfx->clip);
}

void TankController::CheckEnemyContacts() {
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    const float half = Balance().tankNormalSize;
    // A contact destroys the cube (and may split it), which reshapes the list: scan a snapshot.
    for (EnemyController* enemy : EnemyListSnapshot(*enemies)) {
        // An earlier contact in this same loop may have disabled an enemy that the snapshot still
        // lists.
        if (!enemy->IsEnabled) continue;
        if (SquaresOverlap(CurrentPosition, half, enemy->CurrentPosition(), enemy->EnemySize()))
            OnCollision(enemy, false);
    }
}

void TankController::FixedUpdate() {
    if (IsDie) return;
    // Refreshed before the shield test, so the position stays current even when contacts are
    // skipped. With the shield up the tank's own body test is left out.
    CurrentPosition = transform().position();
    if (IsAbilitySelected(Ability::Shield) && tankBuff && tankBuff->IsShieldIntact()) return;
    CheckEnemyContacts();
}

void TankController::OnTriggerEnter(engine::Collider& other) {
    if (IsDie) return;
    // Only a box that is out: a hidden one is parked far above the field, which the ground-plane
    // trigger test does not see, so it still overlaps a tank standing at the centre.
    InGameGiftController* gift = other.gameObject().GetComponent<InGameGiftController>();
    if (gift && gift->GetIsActive()) {
        IsInGameGiftGet = true;
        gift->DisableGiftBox(true);
    }
}

void TankController::Update() {
    if (fireSfxCoolTime >= 0.0f) fireSfxCoolTime -= world().time().deltaTime;
    const float dt = world().time().deltaTime;
    // Runs down to just below zero and stops there, so the collider and glow are restored once, on
    // the frame that crosses.
    if (invincibilityTime >= 0.0f) {
        invincibilityTime -= dt;
        if (invincibilityTime < 0.0f) {
            SetColliderEnabled(localCollider, true);
            if (model) model->SetEmissionRatio(0.0f);
        }
    }
    // The boost runs down only while the gun may fire, so time with firing off does not use it up.
    // ResetTankState leaves the timer at 0, so the first frame with firing on also crosses zero
    // and reapplies the speed.
    if (weapon && weapon->IsFireEnabled && CurrentEscapeSystemDuration >= 0.0f) {
        CurrentEscapeSystemDuration -= dt;
        if (CurrentEscapeSystemDuration < 0.0f) {
            ApplyMoveSpeed();
            if (tankBuff) tankBuff->PlayEscapeSystemFx(false);
        }
    }
    if (selfRepairDuration > 0.0f) {
        // 0.2 is one over the 5 s duration, so the ticks add up to about selfRepairDamage: 10 hit
        // points return at 2 per second.
        AddHp(selfRepairDamage * dt * 0.2f);
        selfRepairDuration -= dt;
    }
}

void TankController::SetOnEscapeSystem() {
    if (escapeSystemSpeedUpPer <= 0.0f) return;
    // Set before ApplyMoveSpeed, which reads it through GetMoveSpeedUpPer. Another contact
    // restarts the full duration rather than adding to it.
    CurrentEscapeSystemDuration = Balance().escapeSystemDuration;
    ApplyMoveSpeed();
    if (GameHudController::Instance) GameHudController::Instance->PlayAbilityIconFx(Ability::EscapeSystem);
    if (tankBuff) tankBuff->PlayEscapeSystemFx(true);
}

float TankController::GetMoveSpeedUpPer() const {
    // The bonuses add up and do not multiply: 0.2 from SpeedUp and 0.3 from the running boost give
    // 1.5.
    return 1.0f + speedUpPer + (CurrentEscapeSystemDuration > 0.0f ? escapeSystemSpeedUpPer : 0.0f);
}

void TankController::ApplyMoveSpeed() {
    if (!motor) return;
    motor->MoveSpeed = Balance().moveSpeed * GetMoveSpeedUpPer();
    motor->SetMoveDirection(motor->GetMoveDirection());
}

void TankController::ProcessEmergencyRepair() {
    IsDie = false;
    CurrentHp = MaxHp * 0.5f;
    if (GameHudController::Instance) {
        char text[64];
        std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(std::ceil(CurrentHp)), static_cast<int>(MaxHp));
        GameHudController::Instance->SetHp(0.5f, text);
    }
    if (model) model->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (weapon) weapon->SetIsFireEnable(true);
    if (motor) motor->SetIsMoveEnable(true);
    invincibilityTime = 3.0f;
    if (model) model->SetEmissionRatio(3.0f);
    // The enemy list may be empty by the time the tank is revived; then no kill is left to end the
    // wave, so it is ended here.
    if (EnemyManager::Instance && EnemyManager::Instance->EnemyList().empty() && InGameManager::Instance)
        InGameManager::Instance->ProcessWaveFinish();
    if (EnemyManager::Instance) EnemyManager::Instance->CheckChaserBossEmergencyRepair();
}

void TankController::AddAbility(Ability type) {
    const int index = static_cast<int>(type);
    // Values outside 0 to 26 set no flag, but the pause screen and the switch still see them.
    if (index >= 0 && index < kCommonAbilityCount) isAbilitySelect[static_cast<std::size_t>(index)] = true;
    if (PauseUIController::Instance) PauseUIController::Instance->AddAbility(type);
    const UserConfig& cfg = Balance();
    switch (type) {
        case Ability::AttackUp:
            if (weapon) weapon->SetAttackUp(true);
            break;
        case Ability::AttackSpeedUp:
            if (weapon) weapon->SetAttackSpeedUp(true);
            break;
        case Ability::Heal:
            // Heal acts once and stays on offer.
            isAbilitySelect[static_cast<std::size_t>(index)] = false;
            AddHp(MaxHp * cfg.healPer);
            PlayEffect(healFx);
            if (FxManager::Instance) FxManager::Instance->PlayTankRepairSfx();
            break;
        case Ability::SpeedUp:
            speedUpPer = cfg.speedUpPer;
            ApplyMoveSpeed();
            if (speedUpTrail) speedUpTrail->SetActive(true);
            break;
        case Ability::MinigunDrone:
            if (weapon) weapon->SetMinigunDrone();
            break;
        case Ability::RadiationBulletDrone:
            if (weapon) weapon->SetRadiationDrone();
            break;
        case Ability::RevolveShuriken:
            if (weapon) weapon->SetRevolveShuriken();
            break;
        case Ability::Shield:
            if (tankBuff) tankBuff->SetOnOffShield(true);
            break;
        case Ability::LightningShield:
            if (tankBuff) tankBuff->SetOnOffLightningShield(true);
            break;
        case Ability::EscapeSystem:
            escapeSystemSpeedUpPer = cfg.escapeSystemSpeedUpPer;
            break;
        case Ability::Frenzy:
            if (weapon) weapon->SetFrenzy(true);
            break;
        case Ability::Rampage:
            if (weapon) weapon->SetRampage(true);
            break;
        default:
            break;
    }
    if ((type == Ability::EscapeSystem || type == Ability::Frenzy || type == Ability::Rampage) &&
        GameHudController::Instance)
        GameHudController::Instance->SetOnOffAbilityUI(type, true);
}

bool TankController::IsAbilitySelected(Ability type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kCommonAbilityCount && isAbilitySelect[static_cast<std::size_t>(index)];
}

// Clears the flags and the pause screen's list; the effects already applied are undone by
// ResetTankState.
void TankController::AbilityReset() {
    isAbilitySelect.fill(false);
    if (PauseUIController::Instance) PauseUIController::Instance->ClearAbility();
}

void TankController::SetMyTank() {
    // Must run before Instance is overwritten, as the old tank is reached through it. The sub
    // tanks replace whatever this tank held, while a buff holder it already has is kept.
    if (Instance && Instance != this) {
        firstSubTank = Instance->firstSubTank;
        secondSubTank = Instance->secondSubTank;
        if (!tankBuff) tankBuff = Instance->tankBuff;
    }
    Instance = this;
    if (JoypadUIController::Instance) JoypadUIController::Instance->SetTank(this);
    if (tankBuff) {
        tankBuff->transform().SetParent(&transform(), false);
        tankBuff->transform().SetLocalPosition(glm::vec3(0.0f));
    }
}

void TankController::SetSubTank(SubTankController* first, SubTankController* second) {
    firstSubTank = first;
    secondSubTank = second;
}

// Places them behind to the left and right along the world axes, not the tank's heading: from the
// origin, (-1, 0, -1) and (1, 0, -1). CurrentPosition must be up to date.
void TankController::SetReadySubTank() {
    if (firstSubTank) firstSubTank->SetOnSubTank(CurrentPosition + glm::vec3(-1.0f, 0.0f, -1.0f), true);
    if (secondSubTank) secondSubTank->SetOnSubTank(CurrentPosition + glm::vec3(1.0f, 0.0f, -1.0f), false);
}

void TankController::SetOnOffSubTank(bool isOn) {
    for (SubTankController* sub : {firstSubTank, secondSubTank})
        if (sub) sub->gameObject().SetActive(isOn);
}

// Values 1 and 2 point the turret straight ahead at their own anchors; any other value takes the
// default anchor with a diagonal turret. Without a manager or an anchor the tank is not moved.
void TankController::ResetTankState(int angleState) {
    SetColliderEnabled(localCollider, true);
    InGameManager* game = InGameManager::Instance;
    engine::Transform* anchor = nullptr;
    bool turretForward = false;
    if (game) {
        if (angleState == 1) {
            anchor = game->defaultTankAnchor;
            turretForward = true;
        } else if (angleState == 2) {
            anchor = game->shopTankAnchor;
            turretForward = true;
        } else {
            anchor = game->defaultTankAnchor;
        }
    }
    if (anchor) {
        if (motor) motor->SetFixedPosition(anchor->position());
        else transform().SetPosition(anchor->position());
        transform().SetRotation(anchor->rotation());
    }
    if (motor) motor->SetFixedDirection(glm::vec3(0.0f, 0.0f, 1.0f));
    if (model)
        model->turretDirection =
            turretForward ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
    // Read after the move, because SetReadySubTank uses this copy and may run before the next
    // physics step refreshes it.
    CurrentPosition = transform().position();

    if (model) model->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (weapon) weapon->ResetWeapon();
    speedUpPer = 0.0f;
    escapeSystemSpeedUpPer = 0.0f;
    CurrentEscapeSystemDuration = 0.0f;
    for (SubTankController* sub : {firstSubTank, secondSubTank}) {
        if (!sub) continue;
        sub->SetOnOffFollowMainTank(false);
        sub->ResetWeapon();
    }
    if (tankBuff) {
        tankBuff->StopAllFx();
        tankBuff->SetOnOffShield(false);
        tankBuff->SetOnOffLightningShield(false);
    }
    IsInGameGiftGet = false;
    if (speedUpTrail) speedUpTrail->SetActive(false);
}

}  // namespace qs
