#pragma once

#include <functional>

#include "core/UnlimitInt.h"
#include "engine/scene/Behaviour.h"

namespace qs {

// The extra gold wave's clock and purse. The battle flow opens the wave (banner, ability
// choice) and calls Begin when the choice closes; from then on this runs the 33 s clock every
// frame (the tank takes 5 s off it per hit it actually takes; heals cost nothing), shows it on
// the HUD, and when it runs out calls onTimeUp, which is the flow's FinishExtraGoldMode: that
// closes the HUD and calls Finish here, then plays the closing sequence (AbsorbExtraBossGold of
// EnemyManager 1 s later, the stage-clear screen 3 s after that). Without an onTimeUp, Finish
// runs by itself with multiplier 1.
//
// Scene-wide single instance; main thread only.
class ExtraGoldMode : public engine::Behaviour {
public:
    static constexpr float kWaveTime = 33.0f;  // s at the start of the wave

    static ExtraGoldMode* Instance;

    UnlimitInt extraWaveGold;  // one unit per hit on the golden boss
    int extraGear = 0;         // gears knocked out
    std::function<void()> onTimeUp;

    // What Finish paid.
    struct Payout {
        UnlimitInt extraGold;
        int gears = 0;
    };

    // The wave starts: IsExtraGoldWave, 33 s on the clock, empty purse.
    void Begin();
    void AddExtraGold();
    void AddExtraGear() { ++extraGear; }
    // Time out, in order: the boss explodes (ExtraBossClear), every enemy is returned
    // (EnemyReset), IsExtraGoldWave = false, the extra gold (for the cleared stage,
    // currentStage − 1) times goldMultiplier and the gears are paid into UserData, and the record
    // is saved. Does nothing (and pays nothing) when no wave is running.
    Payout Finish(float goldMultiplier);
    // Back to the lobby state: clock −1, empty purse (FinishGame).
    void Reset();

    // Whether a stage clear is followed by the extra gold wave: always after stage 4; after a
    // stage from 5 on when the last battle ended in game over, or the stored "FirstGoldMode" flag
    // is not set yet, or else with chance 0.2 (`roll` uniform in 0..1); never below stage 4.
    // Sets the flag when the wave is played.
    static bool ShouldPlay(int clearedStage, bool lastBattleWasGameOver, float roll);

    // The gold paid for `hits` coin units after clearing `clearedStage` with the Gold upgrade
    // at `goldLevel`, before the boost multiplier.
    static UnlimitInt ExtraGold(int clearedStage, const UnlimitInt& hits, int goldLevel);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace qs
