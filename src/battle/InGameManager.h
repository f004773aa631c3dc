#pragma once

#include <glm/vec3.hpp>

#include "core/UnlimitInt.h"
#include "engine/scene/Behaviour.h"

namespace qs {

// The battle flow's scene-wide single instance. This is the small part the enemies need (the
// battle's stage and wave, the battlefield's size, the elimination count, the gift chance and
// the wave-end report); the rest of the battle flow grows around it.
class InGameManager : public engine::Behaviour {
public:
    static InGameManager* Instance;
    static constexpr float kDefaultMapWidth = 15.0f;
    static constexpr float kDefaultMapHeight = 12.0f;

    int StageIndex = 1;
    // 0 in the lobby; in a battle the wave being fought or last finished; 10 boss, 11 extra gold.
    int WaveIndex = 0;
    int EliminateCount = 0;
    UnlimitInt EarnedGold;  // raw gold of the cubes eliminated in this battle
    float MapWidth = kDefaultMapWidth;   // half-extent along x
    float MapHeight = kDefaultMapHeight;  // half-extent along z
    bool IsSpecialMode = false;
    bool IsExtraGoldWave = false;

    // Gift box chance of this battle.
    bool isInGameGift = false;
    int giftWaveIndex = 1000;
    float giftPercent = 0.0f;

    // Number of ProcessWaveFinish calls so far (read by tests and the wave-end sequence).
    int waveFinishCount = 0;

    // Battle start: fresh gift chance (a wave from 3 to 7, chance 0).
    void ResetGiftChance();
    // One cube eliminated: the stage's cube gold and one to the count, whatever `amount` and the
    // cube's size (ignored in the extra-gold wave).
    void AddEliminateCount(int amount);
    // An enemy left the enemy list at pos: maybe the gift box comes there.
    void ProcessInGameGift(const glm::vec3& pos);
    // The enemy list became empty.
    void ProcessWaveFinish();

    // The tank's part of the battle flow.
    float ExtraGoldWaveTime = 0.0f;                  // s left of the extra gold wave
    engine::Transform* defaultTankAnchor = nullptr;  // the tank's place in the lobby and the battle
    engine::Transform* shopTankAnchor = nullptr;     // the tank's place in the tank shop
    int gameOverCount = 0;                           // ProcessGameOver calls so far
    // The tank was destroyed (called 1 s after its hit points reached 0).
    void ProcessGameOver() { ++gameOverCount; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qs
