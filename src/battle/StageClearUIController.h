#pragma once

#include "battle/ResultPanelController.h"

namespace qs {

class LocalizationTextSetting;

// The stage-clear screen: "Stage * cleared!" with the cleared stage, then one of two layouts:
// the stage gold counting up, or after the extra gold wave the stage gold and the extra gold
// counting up apart with the gears won beneath them; the boost badge, the video bonus (×5, or
// ×10 after the extra gold wave) and the close button, which ends the battle.
class StageClearUIController : public ResultPanelController {
public:
    static StageClearUIController* Instance;
    static StageClearUIController* Build(engine::World& world);

    // stageIndex is the cleared stage (the counter already advanced in the extra-gold layout).
    void SetOnUI(bool isExtraMode, int stageIndex, const UnlimitInt& earnedGold, const UnlimitInt& extraModeGold,
                 int gear, int multiply, bool isX5);

    LocalizationTextSetting* clearText = nullptr;
    engine::GameObject* normalModeReward = nullptr;
    engine::GameObject* extraGoldModeReward = nullptr;
    engine::Text* extraModeGoldText = nullptr;
    engine::Text* addedGoldText = nullptr;
    engine::GameObject* gearUIObj = nullptr;
    engine::Text* gearText = nullptr;
    int shownStage = 0;  // the stage number the title shows
    bool isExtraMode = false;
    UnlimitInt extraModeGold;

    void Awake() override;
    void OnDestroy() override;

protected:
    const char* CloseEvent() const override { return isX10_Bonus ? "clear_x10" : "clear_double"; }

private:
    engine::Routine ExtraCountUp(int multiply);
};

}  // namespace qs
