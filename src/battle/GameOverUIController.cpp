#include "battle/GameOverUIController.h"

#include <string>

#include "battle/BattlePanelLayout.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Analytics.h"
#include "shell/UiTheme.h"

namespace qs {

GameOverUIController* GameOverUIController::Instance = nullptr;

GameOverUIController* GameOverUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "GameOverUI", {1100.0f, 760.0f}, "Stage_title");
    auto* panel = layout.root->AddComponent<GameOverUIController>();
    panel->popupAnchor = &layout.anchor->transform();
    panel->stageText = layout.title->gameObject().GetComponent<LocalizationTextSetting>();
    engine::Text* wave = UiTheme::Label(world, layout.body, "WaveText", "Wave_title", {0.0f, 170.0f}, {600.0f, 80.0f},
                                        UiTheme::kTitleFontSize, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText,
                                        true);
    panel->waveText = wave->gameObject().GetComponent<LocalizationTextSetting>();
    panel->eliminateCountText = UiTheme::Label(world, layout.body, "EliminateCountText", "", {0.0f, 80.0f},
                                               {600.0f, 70.0f}, UiTheme::kBodyFontSize,
                                               engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    panel->AuthorCommon(world, layout, -40.0f);
    layout.root->SetActive(true);
    return panel;
}

void GameOverUIController::Awake() {
    ResultPanelController::Awake();
    Instance = this;
}

void GameOverUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameOverUIController::SetOnUI(int stageIndex, int waveIndex, int eliminate, const UnlimitInt& earnedGold,
                                   int multiply, bool isX5) {
    ResetForOpen(earnedGold * multiply);
    SetOnPanel();  // after the reset: it starts the panel's fade-in
    isX10_Bonus = isX5;
    if (stageText) stageText->SetReplacedText("*", std::to_string(stageIndex));
    if (waveText) waveText->SetReplacedText("*", std::to_string(waveIndex));
    if (eliminateCountText) eliminateCountText->SetText(std::to_string(eliminate));
    StartRoutine(CountUp(earnedGold, multiply), "CountUp");
    UserData& data = UserData::Instance();
    if (data.firstGameOverStageIndex == 0) {
        data.firstGameOverStageIndex = stageIndex;
        UserData::SaveData();
        if (stageIndex <= 9) platform::Analytics::LogEvent("first_gameover", "stage_index", static_cast<long long>(stageIndex));
        if (stageIndex == 1)
            platform::Analytics::LogEvent("first_gameover", "wave_index", static_cast<long long>(waveIndex));
    }
}

}  // namespace qs
