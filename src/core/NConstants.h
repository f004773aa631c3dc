#pragma once

#include <array>
#include <glm/vec4.hpp>

#include "core/UserConfig.h"

namespace qs {

// Numbers fixed in the product rather than read from the balance XML: unlock stages and
// prices, reward amounts, boost durations, special-mode ability sets, research prices.
// Read-only. Colours are (r, g, b, a) in 0 … 1.
class NConstants {
public:
    using AbilityType = UserConfig::AbilityType;

    // By cube tier − 1: a cube's scale; its collision half-size is half of it.
    static constexpr std::array<float, 4> enemySize{1.0f, 1.5f, 2.2f, 3.0f};
    static constexpr float bossSize = 3.5f;
    // The tier number that marks an enemy as a boss.
    static constexpr int bossTier = 10;
    static constexpr glm::vec4 bossColor{1.0f, 0.5f, 0.0f, 1.0f};
    static constexpr glm::vec4 maxHpColor{0.8784f, 0.0f, 0.1183f, 1.0f};
    static constexpr glm::vec4 minHpColor{0.0f, 0.6242f, 1.0f, 1.0f};
    // Upgrade cost text: [0] affordable, [1] not affordable.
    static constexpr std::array<glm::vec4, 2> upgradeButtonTextColor{glm::vec4{0.5055f, 0.8962f, 0.317f, 1.0f},
                                                                     glm::vec4{1.0f, 0.0f, 0.0f, 1.0f}};
    // Videos within the current cycle at which ad-view track step k opens (entry k + 1); the
    // last entry is the length of a cycle.
    static constexpr std::array<int, 7> requiredAdViewForReward{0, 5, 10, 15, 30, 50, 50};
    static constexpr std::array<int, 5> adViewRewardCount{1, 100, 3, 100, 3};
    static constexpr std::array<int, 5> adViewRewardCount_BP{3, 200, 6, 300, 6};
    static constexpr std::array<int, 3> goldPurchaseHour{2, 12, 24};
    static constexpr std::array<int, 3> goldPurchaseCost{30, 160, 300};
    // Gems of the free-gem video; only the first entry is read.
    static constexpr std::array<int, 1> gemCount{10};
    // Seconds of gold boost: [0] double boost from a video, [1] triple boost for gems.
    static constexpr std::array<float, 2> goldBonusTime{900.0f, 14400.0f};
    static constexpr std::array<int, 2> goldBonusMin{15, 240};
    // Ability name and grade text: [0] common, [1] unique.
    static constexpr std::array<glm::vec4, 2> abilityGradeColor{glm::vec4{1.0f, 1.0f, 1.0f, 1.0f},
                                                                glm::vec4{1.0f, 0.7f, 0.0f, 1.0f}};
    // Clearing stage abilityUnlockStage[i] unlocks row i of stageUnlockAbility.
    static constexpr std::array<int, 4> abilityUnlockStage{3, 5, 7, 11};
    static constexpr std::array<std::array<AbilityType, 3>, 4> stageUnlockAbility{{
        {AbilityType::GuardianTurret, AbilityType::MinigunDrone, AbilityType::RadiationBulletDrone},
        {AbilityType::FlameNova, AbilityType::Icicle, AbilityType::ThunderStorm},
        {AbilityType::Shuriken, AbilityType::RevolveShuriken, AbilityType::BouncingShuriken},
        {AbilityType::Rampage, AbilityType::EscapeSystem, AbilityType::Frenzy},
    }};
    // By TankType: a stage to clear, a number of videos or a gem price, per the tank's lock kind.
    static constexpr std::array<int, 13> tankUnlockCost{0, 4, 50, 100, 8, 15, 500, 1000, 2000, 1, 2500, 1500, 1500};
    // By reward kind of the in-battle gift roulette.
    static constexpr std::array<int, 8> inGameGiftReward{3, 5, 10, 5, 15, 30, 1, 1};
    static constexpr std::array<std::array<AbilityType, 3>, 6> specialModeAbility{{
        {AbilityType::MultiShot, AbilityType::SideShot, AbilityType::BackShot},
        {AbilityType::Critical, AbilityType::AttackUp, AbilityType::AttackSpeedUp},
        {AbilityType::DoubleShot, AbilityType::PiercingShot, AbilityType::Furry},
        {AbilityType::MinigunDrone, AbilityType::RadiationBulletDrone, AbilityType::GuardianTurret},
        {AbilityType::Shuriken, AbilityType::RevolveShuriken, AbilityType::BouncingShuriken},
        {AbilityType::EscapeSystem, AbilityType::Rampage, AbilityType::Frenzy},
    }};
    static constexpr std::array<int, 5> stageClearGemBonus{60, 60, 90, 90, 120};
    static constexpr std::array<int, 5> stageClearGemBonus_BP{150, 400, 600, 600, 800};
    static constexpr std::array<int, 5> modeClearGearBonus_BP{60, 80, 105, 120, 150};
    // By special-mode level (Easy, Normal, Hard): playable once currentStage is greater.
    static constexpr std::array<int, 3> SpecialModeUnlockStage{5, 10, 15};
    // Cubes in waves 6 … 9 of stage 1 (index wave − 6).
    static constexpr std::array<int, 4> firstStageCubeCount{5, 6, 6, 7};

    static constexpr int freeGemAd3Minutes = 3;
    static constexpr int gemRepairCost = 50;
    static constexpr int goldBonusCost = 100;
    static constexpr float bossParalyzeDuration = 1.0f;  // seconds
    static constexpr int inGameGiftStartStage = 4;
    static constexpr int inGameGiftStartWave = 3;
    static constexpr int inGameGiftEndWave = 7;
    static constexpr int modeClearGearBonus = 20;
    static constexpr int technologyUpgradeIncreaseCost = 5;
    static constexpr int technologyUpgradeMaxCost = 50;
    static constexpr int technologyUpgradeGemIncreaseCost = 5;
    static constexpr int technologyUpgradeGemMaxCost = 1000;
    static constexpr int challengeModeGemPlayCost = 30;
    static constexpr int challengeModeAbilityRefreshCost = 30;
    static constexpr int secondSubTankSlotCost = 500;
    static constexpr int extraWaveHitPenalty = 5;        // seconds
    static constexpr float extraGoldModeTime = 30.0f;    // seconds
    static constexpr const char* iCloudSaveDataKey = "save_data";

    // Gear price of the next research draw after n draws paid with gears: 1, then n × 5 up to 50.
    static int GetTechnologyRequiredGearCount(int n);
    // Gem price of the next draw after n draws paid with gems: 1, then n × 5 up to 1000.
    static int GetTechnologyRequiredGemCount(int n);
};

}  // namespace qs
