#include "app/autoplay/AbilityValue.h"

#include <algorithm>
#include <cmath>

namespace qs::app {

namespace {

using A = UserConfig::AbilityType;

// How much of an ability's listed damage lands in an ordinary wave, in units of its target:
// the front spread meets most cubes, bullets to the sides and back only those that happen to
// be there. The strikes' and drones' figures are what the damage ledger showed per battle in
// the built-in player's stage runs (an area strike or radiation round meets two or three
// cubes, a mine waits for one that may not come, the shurikens pass through several).
constexpr float kSpreadHits = 0.6f;
constexpr float kDoubleHits = 0.9f;
constexpr float kSideHits = 0.35f;
constexpr float kBackHits = 0.3f;
constexpr float kFragmentHits = 0.45f;
constexpr float kPierceHits = 0.35f;
constexpr float kBigBulletHits = 0.25f;  // per unit of size gained
constexpr float kMineHits = 0.4f;
constexpr float kShurikenHits = 4.0f;
constexpr float kBouncingHits = 1.3f;  // per bounce
constexpr float kTurretHits = 0.85f;
constexpr float kNovaTargets = 2.0f;
constexpr float kIcicleTargets = 2.0f;
constexpr float kThunderTargets = 0.5f;
constexpr float kMinigunHits = 1.3f;
constexpr float kRadiationHits = 2.9f;
constexpr float kRevolveContactsPerSecond = 1.8f;

// How often the tank is being touched, read from how hurt it is: the buffs that a touch starts
// are up that share of the time.
float TouchedShare(float danger) { return std::clamp(0.15f + 0.6f * danger, 0.0f, 1.0f); }

struct Output {
    float gun = 1.0f;     // one shot's bullets in units of one bullet's damage
    float counted = 0.0f;  // shot-counted strikes per shot, same units
    float perSecond = 0.0f;  // drones and blades: damage per second in bullet units
    float attack = 1.0f;
    float fireRateShare = 0.0f;  // fraction taken off the time between shots
    float big = 1.0f;

    float Total(float shotSeconds) const {
        const float interval = shotSeconds * std::max(0.1f, 1.0f - fireRateShare);
        return attack * ((gun * big + counted) / interval + perSecond);
    }
};

void Apply(const UserConfig& c, A type, float danger, Output& o) {
    const float touched = TouchedShare(danger);
    const auto per = [](float amount, int shots) { return shots > 0 ? amount / static_cast<float>(shots) : 0.0f; };
    switch (type) {
        case A::MultiShot: o.gun += 2.0f * (1.0f + c.multishotDamagePer) * kSpreadHits; break;
        case A::DoubleShot: o.gun += (1.0f + c.doubleshotDamagePer) * kDoubleHits; break;
        case A::SideShot: o.gun += 2.0f * (1.0f + c.sideShotDamagePer) * kSideHits; break;
        case A::BackShot: o.gun += (1.0f + c.backShotDamagePer) * kBackHits; break;
        case A::Furry: o.gun += 2.0f * (1.0f + c.furryDamagePer) * kFragmentHits; break;
        case A::PiercingShot: {
            float gain = 1.0f;
            for (int k = 0; k < c.piercingCount; ++k) {
                gain *= 1.0f + c.piercingDamagePer;
                o.gun += gain * kPierceHits;
            }
            break;
        }
        case A::AttackUp: o.attack *= 1.0f + c.attackUpPer; break;
        case A::Critical: o.attack *= 1.0f + c.criticalPer * (c.criticalMultiply - 1.0f); break;
        case A::AttackSpeedUp: o.fireRateShare += c.attackSpeedUpPer; break;
        case A::BigSizeBullet: o.big += (c.bulletSize[1] - 1.0f) * kBigBulletHits; break;
        case A::Mine: o.counted += per(c.mineDamageMultiply * kMineHits, c.mineRequiredAttackCount); break;
        case A::Shuriken: o.counted += per(c.shurikenDamageMultiply * kShurikenHits, c.shurikenRequiredAttackCount); break;
        case A::BouncingShuriken:
            o.counted += per(c.bouncingShurikenDamageMultiply * static_cast<float>(c.bouncingShurikenBouncingCount) * kBouncingHits,
                             c.bouncingShurikenRequiredAttackCount);
            break;
        case A::GuardianTurret:
            if (c.guardianTurretAttackSpeed > 0.0f)
                o.counted += per(c.guardianTurretLifeTime / c.guardianTurretAttackSpeed * c.guardianTurretDamageMultiply * kTurretHits,
                                 c.guardianTurretRequiredAttackCount);
            break;
        case A::FlameNova: {
            const float burn = c.fireStormBurningTick > 0.0f
                                   ? c.fireStormBurningDamageMultiply * c.fireStormBurningDuration / c.fireStormBurningTick
                                   : 0.0f;
            o.counted += per((c.fireStormDamageMultiply + burn) * kNovaTargets, c.fireStormRequiredAttackCount);
            break;
        }
        case A::Icicle: o.counted += per(c.icicleDamageMultiply * kIcicleTargets, c.icicleRequiredAttackCount); break;
        case A::ThunderStorm:
            o.counted += per(c.thunderStormDamageMultiply * kThunderTargets, c.thunderStormRequiredAttackCount);
            break;
        case A::MinigunDrone:
            if (c.minigunDroneAttackSpeed > 0.0f)
                o.perSecond += c.minigunDroneDamageMultiply / c.minigunDroneAttackSpeed * kMinigunHits;
            break;
        case A::RadiationBulletDrone:
            if (c.radiationDroneAttackSpeed > 0.0f)
                o.perSecond += c.radiationDroneDamageMultiply / c.radiationDroneAttackSpeed * kRadiationHits;
            break;
        case A::RevolveShuriken: o.perSecond += c.revolveShurikenDamageMultiply * kRevolveContactsPerSecond; break;
        case A::Rampage: o.attack *= 1.0f + c.rampageAttackUpPer * touched; break;
        case A::Frenzy: o.fireRateShare += c.frenzyAttackSpeedUpPer * touched; break;
        default: break;
    }
}

// Survival cards: the share of the tank's hit points they keep over a wave.
float Survival(const UserConfig& c, const AbilitySituation& now, A type, float danger) {
    switch (type) {
        case A::Heal: return 1.5f * std::min(c.healPer, 1.0f - now.hpFraction);
        case A::Shield: return c.shieldRegenTime > 0.0f ? danger * 4.0f / c.shieldRegenTime : 0.0f;
        case A::LightningShield:
            return c.lightningShieldRegenTime > 0.0f
                       ? danger * (4.0f + c.lightningShieldStunTime) / c.lightningShieldRegenTime
                       : 0.0f;
        case A::SpeedUp: return c.speedUpPer * (0.4f + danger);
        case A::EscapeSystem:
            return c.escapeSystemSpeedUpPer * std::min(1.0f, c.escapeSystemDuration / 4.0f) * (0.2f + 1.5f * danger);
        // Slowed cubes reach the tank later; a stunned one not at all for a while.
        case A::Icicle: return danger * 0.1f;
        case A::ThunderStorm: return danger * 0.1f * c.thunderStormStunTime;
        default: return 0.0f;
    }
}

}  // namespace

float AbilityValue(const UserConfig& config, const AbilitySituation& now, UserConfig::AbilityType card) {
    // Hurt now, or late in the stage where the waves hit harder.
    const float danger = std::clamp(1.0f - now.hpFraction + 0.02f * static_cast<float>(now.wave), 0.0f, 1.0f);
    Output before;
    for (int i = 0; i < static_cast<int>(now.picked.size()); ++i)
        if (now.picked[static_cast<std::size_t>(i)]) Apply(config, static_cast<A>(i), danger, before);
    Output after = before;
    Apply(config, card, danger, after);
    const float shotSeconds = config.attackSpeed > 0.0f ? config.attackSpeed : 0.3f;
    const float base = before.Total(shotSeconds);
    const float gain = base > 0.0f ? after.Total(shotSeconds) / base - 1.0f : 0.0f;
    return gain + Survival(config, now, card, danger);
}

}  // namespace qs::app
