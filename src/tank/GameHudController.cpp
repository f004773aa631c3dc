#include "tank/GameHudController.h"

namespace qs {

GameHudController* GameHudController::Instance = nullptr;

namespace {

int BuffSlot(UserConfig::AbilityType type) {
    const int slot = static_cast<int>(type) - static_cast<int>(UserConfig::AbilityType::EscapeSystem);
    return slot >= 0 && slot < 3 ? slot : -1;
}

}  // namespace

void GameHudController::Awake() { Instance = this; }

void GameHudController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameHudController::SetHp(float gaugeValue, const std::string& text) {
    hpGauge = gaugeValue;
    hpText = text;
}

void GameHudController::SetOnOffAbilityUI(UserConfig::AbilityType type, bool isOn) {
    if (const int slot = BuffSlot(type); slot >= 0) abilityIconShown[static_cast<std::size_t>(slot)] = isOn;
}

void GameHudController::PlayAbilityIconFx(UserConfig::AbilityType type) {
    if (const int slot = BuffSlot(type); slot >= 0) ++abilityIconFxCount[static_cast<std::size_t>(slot)];
}

void GameHudController::SetExtraGoldRemainTimeUI(float time, bool isHit) {
    (void)isHit;
    extraGoldRemainTime = time;
}

}  // namespace qs
