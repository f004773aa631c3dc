/*
 * Turns fire attempts into shots and shots into ability launches. Fire goes through only when the
 * cooldown is below zero and firing is enabled; it then sets the next cooldown, works out one
 * damage value, sends it through the chosen barrels and steps the ability counters. Bullets,
 * mines, blades and turrets come from the shared ArmoryController, and a null from it drops that
 * launch without stopping the rest. Update runs the clocks that Fire and the damage factor read.
 */
#include "tank/TankWeaponController.h"

#include <glm/gtc/quaternion.hpp>

#include "core/UserConfig.h"
#include "tank/Balance.h"
#include "core/UserData.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "lobby/PauseUIController.h"
#include "tank/ArmoryController.h"
#include "tank/BulletController.h"
#include "tank/GameHudController.h"
#include "tank/TankBuffController.h"
#include "tank/TankController.h"
#include "tank/TankModelController.h"
#include "tank/abilities/BouncingShurikenController.h"
#include "tank/abilities/FlameNovaController.h"
#include "tank/abilities/GuardianTurretController.h"
#include "tank/abilities/IcicleController.h"
#include "tank/abilities/MineController.h"
#include "tank/abilities/MinigunDroneController.h"
#include "tank/abilities/RadiationDroneController.h"
#include "tank/abilities/RevolveShurikenController.h"
#include "tank/abilities/ShurikenController.h"
#include "tank/abilities/ThunderStormController.h"

namespace qs {

using Ability = UserConfig::AbilityType;

namespace {

// Without a tank no ability counts as chosen, so the gun still fires plain single shots.
bool Chosen(const TankController* tank, Ability type) { return tank != nullptr && tank->IsAbilitySelected(type); }

int TalentLevel(UserConfig::TalentType talent) { return UserData::Instance().GetTalentLevel(talent); }

}  // namespace

// Only the indicator is remapped; Awake finds the tank and the model from the hierarchy.
void TankWeaponController::OnCloned(const engine::CloneMap& map) { attackDirImage = map.Remap(attackDirImage); }

void TankWeaponController::Awake() {
    tankController = gameObject().GetComponentInParent<TankController>();
    tankModel = gameObject().GetComponent<TankModelController>();
    if (attackDirImage) attackDirImage->SetActive(false);
}

void TankWeaponController::Start() {}

void TankWeaponController::Fire() {
    if (attackDirImage) attackDirImage->SetActive(true);
    // The indicator above shows even when this gate refuses the shot. A cooldown of exactly 0
    // still waits, so the starting 0 needs an Update to pass before the first shot.
    if (currentAttackCoolTime >= 0.0f || !IsFireEnabled) return;

    const UserConfig& cfg = Balance();
    // The two speed bonuses add up rather than multiply: attackSpeed 0.5 with bonuses 0.2 and 0.3
    // waits 0.5 * 0.5 = 0.25 s. Their sum has to stay under 1 for a wait to remain. A bonus that
    // changes later doesn't touch a cooldown already running.
    currentAttackCoolTime =
        cfg.attackSpeed * (1.0f - attackSpeedUpPer - (CurrFrenzyDuration > 0.0f ? frenzyAttackSpeedUpPer : 0.0f));
    ++shotCount;

    // Extra barrels scale this one value by 1 + their own setting, so a setting of -0.25 turns 10
    // into 7.5.
    const float d = Damage * GetTotalAttackUpPer();
    FireBullet(d, 0);
    if (tankModel) tankModel->PlayBarrelFireFx(Chosen(tankController, Ability::DoubleShot));
    if (Chosen(tankController, Ability::MultiShot)) {
        FireBullet(d * (1.0f + cfg.multishotDamagePer), 1);
        FireBullet(d * (1.0f + cfg.multishotDamagePer), 2);
    }
    if (Chosen(tankController, Ability::SideShot)) {
        FireBullet(d * (1.0f + cfg.sideShotDamagePer), 4);
        FireBullet(d * (1.0f + cfg.sideShotDamagePer), 5);
        if (tankModel) tankModel->PlaySideBarrelFireFx();
    }
    if (Chosen(tankController, Ability::BackShot)) {
        FireBullet(d * (1.0f + cfg.backShotDamagePer), 3);
        if (tankModel) tankModel->PlayBackBarrelFireFx();
    }
    if (tankController) tankController->PlayFireSfx();
    TriggerCountedAbilities();
    // Runs once per shot that passed the gate, after the counters, so an override sees shotCount
    // already including this shot.
    OnFire();
}

void TankWeaponController::TriggerCountedAbilities() {
    // Counters start at 0, so an ability triggers on the first shot after it is chosen and then
    // every required-count shots.
    const UserConfig& cfg = Balance();
    // The pointer ties each row to a member counter, so the loop below changes the member itself.
    // Another counted ability needs a row here, a case in OnCountedAbility and a reset in
    // ResetWeapon.
    struct Counted {
        Ability type;
        int* counter;
        int required;
    };
    const Counted counted[] = {
        {Ability::Mine, &currentMineFireCount, cfg.mineRequiredAttackCount},
        {Ability::Shuriken, &currentShurikenFireCount, cfg.shurikenRequiredAttackCount},
        {Ability::GuardianTurret, &currentGuardianTurretFireCount, cfg.guardianTurretRequiredAttackCount},
        {Ability::BouncingShuriken, &currentBouncingShurikenFireCount, cfg.bouncingShurikenRequiredAttackCount},
        {Ability::FlameNova, &currentFlameNovaFireCount, cfg.fireStormRequiredAttackCount},
        {Ability::Icicle, &currentIcicleCount, cfg.icicleRequiredAttackCount},
        {Ability::ThunderStorm, &currentThunderStormCount, cfg.thunderStormRequiredAttackCount},
    };
    for (const Counted& c : counted) {
        if (!Chosen(tankController, c.type)) continue;
        *c.counter -= 1;
        // With a requirement of 5 the counter goes from 0 to -1 and triggers, is refilled to 5,
        // then reaches 0 five shots later: shots 1, 6, 11.
        if (*c.counter <= 0) {
            *c.counter = c.required;
            OnCountedAbility(c.type);
        }
    }
}

// The counter is already refilled when this runs, so a trigger that finds no armory or gets no
// object is spent, not retried on the next shot.
void TankWeaponController::OnCountedAbility(Ability type) {
    ArmoryController* armory = ArmoryController::Instance;
    if (!armory) return;
    const glm::vec3 at = tankController ? tankController->CurrentPosition : transform().position();
    const bool multiShuriken = TalentLevel(UserConfig::TalentType::MultiShuriken) >= 1;
    switch (type) {
        case Ability::Mine:
            if (MineController* mine = armory->RentTNT()) {
                mine->gameObject().SetActive(true);
                mine->transform().SetPosition(at);
                mine->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                mine->SetMine();
            }
            break;
        case Ability::Shuriken:
            LaunchShuriken(0);
            // Update launches the second blade when this runs out; another trigger within the 0.2
            // s restarts the wait instead of queuing a further blade.
            if (multiShuriken) secondShurikenDelay = kSecondShurikenDelay;
            break;
        case Ability::GuardianTurret:
            if (GuardianTurretController* turret = armory->RentGuardianTurret()) turret->SetOnTurret(this, at);
            break;
        case Ability::BouncingShuriken:
            for (int i = 0; i < (multiShuriken ? 2 : 1); ++i)
                if (BouncingShurikenController* blade = armory->RentBouncingShuriken()) blade->SetShuriken(this);
            break;
        case Ability::FlameNova:
            if (armory->flameNove) armory->flameNove->FireFlameNova(at);
            break;
        case Ability::Icicle:
            if (armory->icicleAbility) armory->icicleAbility->SummonIcicle();
            break;
        case Ability::ThunderStorm:
            if (armory->thunderStorm) armory->thunderStorm->FireThunderStorm();
            break;
        default:
            break;
    }
}

// Position comes from the weapon's own transform at a fixed height of 0.5, direction from barrel 0
// or, without one, from the weapon.
void TankWeaponController::LaunchShuriken(int index) {
    ArmoryController* armory = ArmoryController::Instance;
    if (!armory || index < 0 || index >= static_cast<int>(armory->shuriken.size())) return;
    ShurikenController* blade = armory->shuriken[static_cast<std::size_t>(index)];
    if (!blade) return;
    engine::Transform* barrel = tankModel ? tankModel->GetBarrelTransform(0) : nullptr;
    glm::vec3 dir = (barrel ? *barrel : transform()).forward();
    dir.y = 0.0f;
    glm::vec3 from = transform().position();
    from.y = 0.5f;
    blade->SetShuriken(this, from, dir);
}

void TankWeaponController::SetMinigunDrone() {
    if (ArmoryController* armory = ArmoryController::Instance; armory && armory->miniGunDrone)
        armory->miniGunDrone->SetDrone(this);
}

void TankWeaponController::SetRadiationDrone() {
    if (ArmoryController* armory = ArmoryController::Instance; armory && armory->radiationDrone)
        armory->radiationDrone->SetDrone(this);
}

void TankWeaponController::SetRevolveShuriken() {
    ArmoryController* armory = ArmoryController::Instance;
    if (!armory) return;
    if (armory->revolveShuriken[0]) armory->revolveShuriken[0]->SetShuriken(this, 0.0f);
    if (TalentLevel(UserConfig::TalentType::MultiShuriken) >= 1 && armory->revolveShuriken[1])
        armory->revolveShuriken[1]->SetShuriken(this, 180.0f);
}

// damage arrives with its factors applied. A missing barrel falls back to the weapon's transform,
// so the shot still leaves. DoubleShot acts on each barrel: with MultiShot as well, three barrels
// send six bullets, each with the full damage passed in.
void TankWeaponController::FireBullet(float damage, int barrelIndex) {
    engine::Transform* barrel = tankModel ? tankModel->GetBarrelTransform(barrelIndex) : nullptr;
    engine::Transform& from = barrel ? *barrel : transform();
    const glm::vec3 pos = from.position();
    const glm::quat rot = from.rotation();
    // Only the attack-up bonus switches the colour index; rampage and the talent don't affect it.
    const int colorIndex = attackUpPer > 0.0f ? 1 : 0;

    const UserConfig& cfg = Balance();
    const bool big = Chosen(tankController, Ability::BigSizeBullet);
    const bool furry = Chosen(tankController, Ability::Furry);
    const bool piercing = Chosen(tankController, Ability::PiercingShot);
    auto launch = [&](const glm::vec3& p) {
        BulletController* b = CreateBullet(p, rot, damage, colorIndex);
        if (!b) return;
        if (furry) b->furryCount = 1;
        if (piercing) b->piercingCount = cfg.piercingCount;
        if (big) b->SetBigSizeBullet();
    };
    if (Chosen(tankController, Ability::DoubleShot)) {
        // At size 2 each bullet shifts 0.3 to its side, leaving 0.6 between the pair, so the gap
        // grows with the bullets.
        const float s = big ? cfg.bulletSize[1] : cfg.bulletSize[0];
        const glm::vec3 right = from.right();
        launch(pos + right * (0.15f * s));
        launch(pos - right * (0.15f * s));
    } else {
        launch(pos);
    }
}

BulletController* TankWeaponController::CreateBullet(const glm::vec3& position, const glm::quat& rotation,
                                                     float damage, int colorIndex) {
    ArmoryController* armory = ArmoryController::Instance;
    if (!armory) return nullptr;
    BulletController* bullet = armory->RentBullet();
    if (!bullet) return nullptr;
    engine::GameObject& go = bullet->gameObject();
    // The pose is set while the object is inactive and before SetBullet, so the launch starts from
    // the new place.
    go.SetActive(false);
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    bullet->SetBullet(this, damage, colorIndex);
    return bullet;
}

// The three factors multiply. Rampage 0.5, attack up 0.2 and a talent stat of 5 at level 2 give
// 1.5 * 1.2 * 1.1 = 1.98; the 0.01 turns percent into a fraction.
float TankWeaponController::GetTotalAttackUpPer() const {
    const float rampage = CurrRampageDuration > 0.0f ? 1.0f + rampageAttackUpPer : 1.0f;
    const float talent = 1.0f + Balance().GetTechnologyStat(UserConfig::TalentType::ReinforceBullet) *
                                    static_cast<float>(TalentLevel(UserConfig::TalentType::ReinforceBullet)) * 0.01f;
    return rampage * (1.0f + attackUpPer) * talent;
}

void TankWeaponController::FireEnd() {
    if (attackDirImage) attackDirImage->SetActive(false);
}

void TankWeaponController::SetAttackUp(bool isOn) { attackUpPer = isOn ? Balance().attackUpPer : 0.0f; }

void TankWeaponController::SetAttackSpeedUp(bool isOn) {
    attackSpeedUpPer = isOn ? Balance().attackSpeedUpPer : 0.0f;
}

// Arms the bonus without starting it: the duration is 0 until SetOnRampage, and the damage factor
// needs it above 0.
void TankWeaponController::SetRampage(bool isOn) {
    if (isOn) {
        rampageAttackUpPer = Balance().rampageAttackUpPer;
        CurrRampageDuration = 0.0f;
    } else {
        rampageAttackUpPer = 0.0f;
    }
}

void TankWeaponController::SetFrenzy(bool isOn) {
    if (isOn) {
        frenzyAttackSpeedUpPer = Balance().frenzyAttackSpeedUpPer;
        CurrFrenzyDuration = 0.0f;
        if (GameHudController::Instance) GameHudController::Instance->PlayAbilityIconFx(Ability::Frenzy);
    } else {
        // A duration still running shortens no cooldown now, as the bonus it would add is zero.
        frenzyAttackSpeedUpPer = 0.0f;
    }
}

void TankWeaponController::SetOnRampage() {
    // A bonus above 0 doubles as the mark that the ability is armed. Repeated hits set the
    // duration back to full; they don't add time or strength.
    if (rampageAttackUpPer <= 0.0f) return;
    CurrRampageDuration = Balance().rampageDuration;
    if (GameHudController::Instance) GameHudController::Instance->PlayAbilityIconFx(Ability::Rampage);
    if (tankController && tankController->TankBuff()) tankController->TankBuff()->PlayRampageFx(true);
}

void TankWeaponController::SetOnFrenzy() {
    if (frenzyAttackSpeedUpPer <= 0.0f) return;
    CurrFrenzyDuration = Balance().frenzyDuration;
    if (GameHudController::Instance) GameHudController::Instance->PlayAbilityIconFx(Ability::Frenzy);
    if (tankController && tankController->TankBuff()) tankController->TankBuff()->PlayFrenzyFx(true);
}

void TankWeaponController::CollisionToEnemy() {
    SetOnRampage();
    SetOnFrenzy();
}

void TankWeaponController::SetWeaponInfo(float damage) { Damage = damage; }

void TankWeaponController::AddStartAbility(Ability type) {
    if (tankController) tankController->AddAbility(type);
}

// Goes to the pause menu only; the tank isn't told, so Chosen doesn't learn of the ability from
// this call.
void TankWeaponController::ListUniqueAbility(Ability type) {
    if (PauseUIController::Instance) PauseUIController::Instance->AddAbility(type);
}

// The start value decides the first trigger: from 3 with required 3 the shots return false, false,
// true, while from 0 the very first returns true. A caller that wants the full count first has to
// start the counter at required.
bool TankWeaponController::CountShot(int& counter, int required) {
    counter -= 1;
    if (counter > 0) return false;
    counter = required;
    return true;
}

// The rampage and frenzy durations keep their values; with both bonuses at zero they affect
// neither damage nor cadence, and SetRampage and SetFrenzy zero them when arming again.
void TankWeaponController::ResetWeapon() {
    IsFireEnabled = false;
    attackUpPer = 0.0f;
    rampageAttackUpPer = 0.0f;
    attackSpeedUpPer = 0.0f;
    frenzyAttackSpeedUpPer = 0.0f;
    currentMineFireCount = 0;
    currentShurikenFireCount = 0;
    currentGuardianTurretFireCount = 0;
    currentBouncingShurikenFireCount = 0;
    currentFlameNovaFireCount = 0;
    currentIcicleCount = 0;
    currentThunderStormCount = 0;
    shotCount = 0;
    // Cancels a waiting second blade, which Update would otherwise launch after the reset, since
    // that countdown ignores IsFireEnabled.
    secondShurikenDelay = -1.0f;
    // Everything the abilities put on the field ends with the battle.
    if (ArmoryController* armory = ArmoryController::Instance) {
        for (ShurikenController* s : armory->shuriken)
            if (s) s->SetDisableBullet();
        for (RevolveShurikenController* s : armory->revolveShuriken)
            if (s) s->SetDisableBullet();
        if (armory->miniGunDrone) armory->miniGunDrone->SetDisableDrone();
        if (armory->radiationDrone) armory->radiationDrone->SetDisableDrone();
        armory->ResetGuardianTurret();
        armory->ResetTNT();
        armory->ResetBouncingShuriken();
        if (armory->icicleAbility) armory->icicleAbility->ClearAllIcicle();
        // The subIcicleAbility and subTankFlameNova objects are ended here too, though
        // OnCountedAbility above launches only the main ones.
        if (armory->subIcicleAbility) armory->subIcicleAbility->ClearAllIcicle();
        if (armory->flameNove) armory->flameNove->StopNova();
        if (armory->subTankFlameNova) armory->subTankFlameNova->StopNova();
        if (armory->thunderStorm) armory->thunderStorm->StopStorm();
    }
}

void TankWeaponController::Update() {
    const float dt = world().time().deltaTime;
    if (currentAttackCoolTime >= 0.0f) currentAttackCoolTime -= dt;
    if (secondShurikenDelay >= 0.0f) {
        secondShurikenDelay -= dt;
        if (secondShurikenDelay < 0.0f) LaunchShuriken(1);
    }
    // The cooldown and the second blade run on regardless; rampage and frenzy freeze while firing
    // is disabled and resume with the time they had left.
    if (!IsFireEnabled) return;
    TankBuffController* buff = tankController ? tankController->TankBuff() : nullptr;
    if (CurrRampageDuration >= 0.0f) {
        CurrRampageDuration -= dt;
        if (CurrRampageDuration < 0.0f && buff) buff->PlayRampageFx(false);
    }
    if (CurrFrenzyDuration >= 0.0f) {
        CurrFrenzyDuration -= dt;
        if (CurrFrenzyDuration < 0.0f && buff) buff->PlayFrenzyFx(false);
    }
}

}  // namespace qs
