#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UnlimitInt.h"

namespace qs {

// Every balance and ability parameter of the game and every balance formula. One instance
// lives for the whole run (published through Instance() by its owner); tests construct and
// load their own. Values are loaded once at start-up from the two XML resources and never
// change afterwards; the formulas are pure functions of them and of the player's stage.
// Arithmetic is single precision, step by step; integer divisions truncate toward zero and a
// divisor of 0 yields 0 (a "mod" of 0 switches a term off).
class UserConfig {
public:
    // 0 … 26 common abilities offered in battle; Count (27) means none; 28 … 37 abilities that
    // only tank types bring. The numbers are stored in the player record and constant tables.
    enum class AbilityType : int {
        MultiShot = 0,
        DoubleShot = 1,
        SideShot = 2,
        BackShot = 3,
        Furry = 4,
        PiercingShot = 5,
        AttackUp = 6,
        Critical = 7,
        AttackSpeedUp = 8,
        Heal = 9,
        SpeedUp = 10,
        BigSizeBullet = 11,
        Mine = 12,
        MinigunDrone = 13,
        RadiationBulletDrone = 14,
        Shield = 15,
        LightningShield = 16,
        Shuriken = 17,
        RevolveShuriken = 18,
        BouncingShuriken = 19,
        GuardianTurret = 20,
        EscapeSystem = 21,
        Frenzy = 22,
        Rampage = 23,
        FlameNova = 24,
        Icicle = 25,
        ThunderStorm = 26,
        Count = 27,
        SwarmMissile = 28,
        ElectrickShock = 29,
        PlasmaBomb = 30,
        PhotolyticLaser = 31,
        ScavengerDrone = 32,
        ShockWave = 33,
        Bombard = 34,
        EnergyCannon = 35,
        Blaze = 36,
        PathOfFrost = 37,
    };
    static constexpr int kFirstUniqueAbility = 28;
    static constexpr int kLastUniqueAbility = 37;

    enum class TankType : int {
        Destroyer = 0,
        DestroyerMk2 = 1,
        Gatling = 2,
        GatlingMk2 = 3,
        Mammoth = 4,
        MammothMk2 = 5,
        Tesla = 6,
        Plasma = 7,
        PhotonCruiser = 8,
        Sonic = 9,
        BattleShip = 10,
        BlazeTank = 11,
        Frost = 12,
    };

    // Count is the number of talents, not a talent.
    enum class TalentType : int {
        Recycle = 0,
        GiantKiller = 1,
        SelfRepair = 2,
        BargainSale = 3,
        ReinforceBullet = 4,
        ReinforceArmour = 5,
        ReinforceDrone = 6,
        ReinforceShield = 7,
        ReinforceBuffSystem = 8,
        MultiShuriken = 9,
        UpgradeInvincibility = 10,
        EarthquakeTank = 11,
        Count = 12,
    };

    enum class UpgradeType : int { Hp = 0, Attack = 1, Gold = 2, None = 3 };

    // Outcome of loading one resource; on failure `error` names the resource, the element
    // path and the text found, and start-up must stop.
    struct LoadResult {
        bool ok = true;
        std::string error;
    };

    static constexpr const char* kTankResource = "ConfigData/vantor_tank";
    static constexpr const char* kSkillResource = "ConfigData/vantor_skill";

    // The run's shared instance, set and cleared by whoever owns it (null when none).
    static UserConfig* Instance();
    static void SetInstance(UserConfig* config);

    // Start-up's loads: read the two shipped resources by name and fill the members.
    LoadResult GetTankConfig();
    LoadResult GetTankSkillConfig();

    // Fills the balance members from the XML text of "ConfigData/vantor_tank" (root
    // "vantor"). Every element must be present, except the "_upgrade" of a research entry
    // whose maximum is below 2.
    LoadResult GetTankConfig(std::string_view xmlText, std::string_view resourceName = kTankResource);
    // Fills the ability parameters from the XML text of "ConfigData/vantor_skill". Absent
    // ability elements leave their parameters at 0; a listed element missing a child, or a
    // text that does not parse, stops the read there (earlier values are kept).
    LoadResult GetTankSkillConfig(std::string_view xmlText, std::string_view resourceName = kSkillResource);

    // The player's current stage: the shared player record's `currentStage`, unless a source
    // is set (tests and tools; an empty function goes back to the record).
    void SetCurrentStageSource(std::function<int()> source);
    int CurrentStage() const;

    // Tank stats at upgrade level L (from 1).
    float GetDamage(int level) const;
    float GetHp(int level) const;
    float GetGoldMultiplay(int level) const;
    // Price of the next level of an upgrade: levels 1 and 2 cost the base amount, then each
    // level adds a square-root step and every cost_mod levels the price compounds; rounded to
    // tens below 1000. Zero for None. Levels above kMaxUpgradeLevel cost what that level costs.
    // The prices are kept once worked out (the balance load works them all out), so a call
    // costs a look-up.
    UnlimitInt GetLevelUpCost(UpgradeType type, int level) const;
    // The highest level an upgrade reaches: the lobby sells no level beyond it and a stored
    // record holding more is brought down to it.
    static constexpr int kMaxUpgradeLevel = 60000;

    // Contact damage of a cube of `tier` (1 … 4) at a stage.
    float GetCubeDamage(int stageIndex, int tier) const;
    // Hit points of a wave-1 cube at a stage.
    float GetCubeHp(int stageIndex) const;
    // `baseHp` raised by cubeHpPerWave for every wave after the first.
    float GetWaveHp(float baseHp, int waveIndex) const;
    // Cube speed, units per second: tier-1 base below stage 10, tier-2 base from 10 on.
    float GetCubeMoveSpeed(int stageIndex, int wave) const;
    // Gold per destroyed cube (before the stage-clear total).
    float GetCubeGold(int stageIndex) const;
    // Stage gold paid for `gold` earned at a stage.
    UnlimitInt GetTotalGold(int stageIndex, const UnlimitInt& gold) const;
    // Cubes in wave 1 … 9 of a stage (a wave outside that range counts as the nearest one).
    int GetCubeCount(int stage, int wave) const;
    // A tier-1 cube's damage at the player's stage times `dmgMgn`.
    float GetBossDamage(float dmgMgn) const;
    float GetBossDamage(float dmgMgn, int stage) const;
    // Income of `hour` hours at a gold upgrade level, at the player's stage (or the given one).
    UnlimitInt GetHourGold(int hour, int goldUpgradeLevel) const;
    UnlimitInt GetHourGold(int hour, int goldUpgradeLevel, int stage) const;
    // The effect of one level of a talent (0 for Count or out of range).
    float GetTechnologyStat(TalentType talent) const;

    // The two abilities a tank type brings (index 0 the first, any other index the second);
    // Count means none.
    static AbilityType GetTankDefaultAbility(TankType tankType, int abilityIndex);

    // --- Fixed values ---
    static constexpr int tankCount = 13;
    static constexpr int offlineGoldMaxHour = 4;
    static constexpr int cubeMaxTier = 4;
    static constexpr float tankNormalSize = 0.5f;
    static constexpr float tankShieldSize = 1.25f;
    static constexpr float tankInvincibilityDuration = 0.5f;  // seconds
    static constexpr int shurikenBouncingCount = 3;
    // The only burst size the skill XML may give for the plasma ball (its "bomblet_unit").
    static constexpr int kPlasmaSeperateCount = 12;

    // --- Balance ("ConfigData/vantor_tank") ---
    float defaultDamage = 0;
    float attackSpeed = 0;  // seconds between shots of the main gun
    float moveSpeed = 0;    // tank speed, units per second
    float defaultHp = 0;
    float defaultGoldMultiply = 0;

    float upgrade_tank_dmg = 0;
    float dmg_cost_default = 0;
    float dmg_cost_per = 0;  // fraction (XML holds a percentage)
    int dmg_cost_mod = 0;
    float dmg_cost_mgn = 0;

    float upgrade_tank_hp = 0;
    float hp_cost_default = 0;
    float hp_cost_per = 0;
    int hp_cost_mod = 0;
    float hp_cost_mgn = 0;

    float upgrade_tank_gold = 0;
    float gold_cost_default = 0;
    float gold_cost_per = 0;
    int gold_cost_mod = 0;
    float gold_cost_mgn = 0;

    int offlineGoldCubeCount = 0;
    float offlineGoldMgn = 0;

    float cubeDefaultDamage = 0;
    float cubeDefaultHp = 0;
    float cubeDefaultGold = 0;
    float cubeDefaultMoveSpeedTier1 = 0;
    float cubeDefaultMoveSpeedTier2 = 0;

    int cubeDmgMod = 0;
    float cubeDmgPer = 0;
    float cubeDmgMgn = 0;
    int cubeHpMod = 0;
    float cubeHpPerWave = 0;
    float cubeHpPerStage = 0;
    float cubeHpMgn = 0;
    int cubeGoldMod = 0;
    float cubeGoldPer = 0;
    float cubeMoveSpeedUpToWave = 0;
    int totalGoldMod = 0;
    float totalGoldPer = 0;
    std::array<int, 9> cubeCountToWave{};
    int cubeCountToWaveMod = 0;

    float bossDmgMgnA = 0;
    float bossDmgMgnB = 0;
    float bossMoveSpeedA = 0;
    float bossMoveSpeedC = 0;
    float bossMoveSpeedS = 0;
    float bossHpMgnA = 0;
    float bossHpMgnB = 0;
    float bossHpMgnC = 0;

    std::array<int, 12> technologyMaxLevel{};        // by TalentType
    std::array<float, 12> technologyUpgradeValue{};  // 0 where the maximum is below 2
    std::array<int, 3> challengeModeStageOffset{};   // Easy, Normal, Hard
    std::array<int, 3> challengeModeSkillCount{};
    std::array<int, 3> challengeModeReward{};

    // --- Abilities ("ConfigData/vantor_skill"); percentages are held as fractions ---
    float multishotDamagePer = 0;
    float doubleshotDamagePer = 0;
    float sideShotDamagePer = 0;
    float backShotDamagePer = 0;
    float furryDamagePer = 0;
    int piercingCount = 0;
    float piercingDamagePer = 0;
    float attackUpPer = 0;
    float criticalPer = 0;  // probability
    float criticalMultiply = 0;
    float attackSpeedUpPer = 0;
    float healPer = 0;
    float speedUpPer = 0;
    std::array<float, 2> bulletSize{1.0f, 1.0f};          // [0] normal bullet, [1] big bullet
    std::array<float, 2> bulletPhysicSize{0.15f, 0.3f};  // collider sizes, same order
    int mineRequiredAttackCount = 0;
    float mineDamageMultiply = 0;
    float minigunDroneAttackSpeed = 0;
    float minigunDroneDamageMultiply = 0;
    float radiationDroneAttackSpeed = 0;
    float radiationDroneDamageMultiply = 0;
    float shieldRegenTime = 0;  // seconds
    float lightningShieldRegenTime = 0;
    float lightningShieldStunTime = 0;
    float shurikenDamageMultiply = 0;
    int shurikenRequiredAttackCount = 0;
    float revolveShurikenDamageMultiply = 0;
    float bouncingShurikenDamageMultiply = 0;
    int bouncingShurikenBouncingCount = 0;
    int bouncingShurikenRequiredAttackCount = 0;
    float guardianTurretAttackSpeed = 0;
    float guardianTurretDamageMultiply = 0;
    float guardianTurretAttackRange = 0;
    float guardianTurretLifeTime = 0;
    int guardianTurretRequiredAttackCount = 0;
    float escapeSystemSpeedUpPer = 0;
    float escapeSystemDuration = 0;
    float frenzyAttackSpeedUpPer = 0;
    float frenzyDuration = 0;
    float rampageAttackUpPer = 0;
    float rampageDuration = 0;
    float fireStormDamageMultiply = 0;
    int fireStormRequiredAttackCount = 0;
    float fireStormBurningDamageMultiply = 0;
    float fireStormBurningDuration = 0;
    float fireStormBurningTick = 0;
    float icicleDamageMultiply = 0;
    int icicleRequiredAttackCount = 0;
    float icicleDuration = 0;
    float thunderStormDamageMultiply = 0;
    int thunderStormRequiredAttackCount = 0;
    float thunderStormStunTime = 0;
    float swarmMissileDamageMultiply = 0;
    int swarmMissileRequiredAttackCount = 0;
    float teslaDamageMultiply = 0;
    float teslaAttackCoolTime = 0;
    float plasmaDamageMultiply = 0;
    int plasmaRequiredAttackCount = 0;
    int plasmaSeperateCount = 0;
    float plasmaSeperateDamageMultiply = 0;
    float laserDamageMultiply = 0;
    float laserAttackCoolTime = 0;
    int laserRequiredAttackCount = 0;
    float laserDuration = 0;
    int scavengerDroneCount = 0;
    float scavengerDroneDamageMultiply = 0;
    float scavengerDroneAttackCoolTime = 0;
    int scavengerDroneMagazine = 0;
    float shockWaveCubeSlowPer = 0;
    float shockWaveCubeSlowDuration = 0;
    float bombardDamageMultiply = 0;
    float bombardAttackCoolTime = 0;
    float energyCannonDamageMultiply = 0;
    int energyCannonCount = 0;
    int energyCannonRequiredAttackCount = 0;
    float blazeBurningDamageMultiply = 0;
    float blazeBurningDuration = 0;
    float blazeBurningTick = 0;
    float blazeDuration = 0;
    float pathOfFrostSlowPer = 0;
    float pathOfFrostSlotDuration = 0;
    float pathOfFrostDuration = 0;

private:
    // Results of the recurrences for consecutive levels or stages, kept with the parameters
    // they were computed from: the values are identical to recomputing each call, and a change
    // of a public parameter starts the series again.
    struct CostSeries {
        std::array<std::uint32_t, 4> key{};
        std::vector<UnlimitInt> values;  // index = level
    };
    struct StageSeries {
        std::array<std::uint32_t, 4> key{};
        std::vector<float> values;  // index = stage
    };

    std::function<int()> currentStageSource;
    mutable std::array<CostSeries, 3> costCache;
    mutable StageSeries hpCache;
    mutable std::array<StageSeries, cubeMaxTier> damageCache;  // tiers 1 … cubeMaxTier
};

}  // namespace qs
