#include "battle/StageClearUIController.h"

#include <string>

#include "battle/BattlePanelLayout.h"
#include "core/LocalizationTextSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace qs {

StageClearUIController* StageClearUIController::Instance = nullptr;

StageClearUIController* StageClearUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "StageClearUI", {1100.0f, 720.0f}, "Stage_clear_title");
    auto* panel = layout.root->AddComponent<StageClearUIController>();
    panel->popupAnchor = &layout.anchor->transform();
    panel->clearText = layout.title->gameObject().GetComponent<LocalizationTextSetting>();
    panel->AuthorCommon(world, layout, 40.0f);
    layout.root->SetActive(true);
    return panel;
}

void StageClearUIController::Awake() {
    ResultPanelController::Awake();
    Instance = this;
}

void StageClearUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StageClearUIController::SetOnUI(bool extraMode, int stageIndex, const UnlimitInt& earnedGold,
                                     const UnlimitInt& extraGold, int gear, int multiply, bool isX5) {
    (void)gear;  // the gear display belongs to the extra-gold layout, which comes with that wave
    ResetForOpen((earnedGold + extraGold) * multiply);
    SetOnPanel();  // after the reset: it starts the panel's fade-in
    isExtraMode = extraMode;
    extraModeGold = extraGold;
    isX10_Bonus = isX5;
    shownStage = extraMode ? stageIndex - 1 : stageIndex;
    if (clearText) clearText->SetReplacedText("*", std::to_string(shownStage));
    StartRoutine(CountUp(earnedGold + extraGold, multiply), "CountUp");
}

}  // namespace qs
