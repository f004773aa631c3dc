/*
 * Keeps the takings of the extra gold wave and pays them out once. The running flag and the clock
 * live in InGameManager, so without one neither Update nor Finish does anything. Begin raises the
 * flag, Update drains the clock, and Finish pays only while the flag is up and then lowers it,
 * which is what prevents a second payment. The counters keep their values after Finish until Begin
 * or Reset clears them.
 */
#include "battle/bosses/ExtraGoldMode.h"

#include "battle/BattleScope.h"
#include "battle/EnemyManager.h"
#include "battle/InGameManager.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "tank/GameHudController.h"

namespace qs {

ExtraGoldMode* ExtraGoldMode::Instance = nullptr;

void ExtraGoldMode::Awake() {
    Instance = this;
    BattleScope::Join(gameObject());
}

void ExtraGoldMode::OnDestroy() {
    // Another instance may have taken over in Awake by now, and its registration must survive.
    if (Instance == this) Instance = nullptr;
}

void ExtraGoldMode::Begin() {
    extraWaveGold = UnlimitInt();
    extraGear = 0;
    if (InGameManager* game = InGameManager::Instance) {
        game->IsExtraGoldWave = true;
        game->ExtraGoldWaveTime = kWaveTime;
    }
    if (GameHudController::Instance) GameHudController::Instance->SetExtraGoldRemainTimeUI(kWaveTime, false);
}

void ExtraGoldMode::AddExtraGold() { extraWaveGold = extraWaveGold + 1; }

void ExtraGoldMode::Update() {
    InGameManager* game = InGameManager::Instance;
    if (!game || !game->IsExtraGoldWave) return;
    game->ExtraGoldWaveTime -= world().time().deltaTime;
    if (GameHudController::Instance)
        GameHudController::Instance->SetExtraGoldRemainTimeUI(game->ExtraGoldWaveTime, false);
    if (game->ExtraGoldWaveTime < 0.0f) {
        // The flag is still up while the handler runs. Lowering it first would make Finish return
        // an empty payout and lose the gold.
        if (onTimeUp)
            onTimeUp();
        else
            Finish(1.0f);
        // A handler that left the wave running must not be called again every frame.
        game->IsExtraGoldWave = false;
    }
}

bool ExtraGoldMode::ShouldPlay(int clearedStage, bool lastBattleWasGameOver, float roll) {
    // Below stage 5 only stage 4 brings it; the chance and the first-time rule start at stage 5.
    const bool play = clearedStage == 4 ||
                      (clearedStage >= 5 && (lastBattleWasGameOver || roll < 0.2f || !UserData::GetFirstGoldMode()));
    // A wave after stage 4 sets the flag too, which uses up the first-time rule for stage 5 and
    // later.
    if (play) UserData::SetFirstGoldMode(true);
    return play;
}

UnlimitInt ExtraGoldMode::ExtraGold(int clearedStage, const UnlimitInt& hits, int goldLevel) {
    const UserConfig* config = UserConfig::Instance();
    if (!config) return UnlimitInt();
    // The upgrade multiplier scales the hit count before the stage conversion, not the resulting
    // gold.
    return config->GetTotalGold(clearedStage, hits * config->GetGoldMultiplay(goldLevel));
}

ExtraGoldMode::Payout ExtraGoldMode::Finish(float goldMultiplier) {
    Payout paid;
    InGameManager* game = InGameManager::Instance;
    if (!game || !game->IsExtraGoldWave) return paid;
    if (EnemyManager* enemies = EnemyManager::Instance) {
        enemies->ExtraBossClear();
        enemies->EnemyReset();
    }
    game->IsExtraGoldWave = false;

    UserData& data = UserData::Instance();
    const int goldLevel = data.GetUpgradeLevel(UserConfig::UpgradeType::Gold);
    // currentStage has already moved on: after stage 4 is cleared it is 5, and 5 - 1 gives the
    // stage to pay for.
    paid.extraGold = ExtraGold(data.currentStage - 1, extraWaveGold, goldLevel) * goldMultiplier;
    paid.gears = extraGear;
    data.unlimitGold = data.unlimitGold + paid.extraGold;
    data.gear += paid.gears;
    // A failed save only logs; the gold and gears stay in UserData in memory and the payout is
    // still returned.
    if (!UserData::SaveData()) engine::LogWarning("ExtraGoldMode: the extra gold could not be saved yet");
    return paid;
}

void ExtraGoldMode::Reset() {
    extraWaveGold = UnlimitInt();
    extraGear = 0;
    if (InGameManager* game = InGameManager::Instance) {
        // With the flag down Update returns early, so the negative clock below does not count as
        // time running out.
        game->IsExtraGoldWave = false;
        game->ExtraGoldWaveTime = -1.0f;
    }
}

}  // namespace qs
