#include "battle/InGameManager.h"

#include <algorithm>

#include "battle/InGameGiftController.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "engine/scene/World.h"

namespace qs {

InGameManager* InGameManager::Instance = nullptr;

void InGameManager::Awake() { Instance = this; }

void InGameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InGameManager::ResetGiftChance() {
    isInGameGift = false;
    giftWaveIndex = world().random().Range(NConstants::inGameGiftStartWave, NConstants::inGameGiftEndWave + 1);
    giftPercent = 0.0f;
}

void InGameManager::AddEliminateCount(int amount) {
    if (IsExtraGoldWave) return;
    const UserConfig* config = UserConfig::Instance();
    if (config) EarnedGold = EarnedGold + UnlimitInt(config->GetCubeGold(StageIndex), 0);
    EliminateCount += amount;
}

void InGameManager::ProcessInGameGift(const glm::vec3& pos) {
    if (isInGameGift || StageIndex < NConstants::inGameGiftStartStage) return;
    if (giftWaveIndex < WaveIndex) giftWaveIndex = std::min(WaveIndex, NConstants::inGameGiftEndWave);
    if (WaveIndex != giftWaveIndex) return;
    if (world().random().Value() < giftPercent) {
        isInGameGift = true;
        giftWaveIndex = 1000;
        if (InGameGiftController::Instance) InGameGiftController::Instance->SetOnGiftBox(pos);
    } else {
        giftPercent += 0.01f;
    }
}

void InGameManager::ProcessWaveFinish() {
    if (IsExtraGoldWave) return;
    ++waveFinishCount;
}

}  // namespace qs
