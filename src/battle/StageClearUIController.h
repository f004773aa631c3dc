#pragma once

#include "battle/ResultPanelController.h"

namespace qs {

class LocalizationTextSetting;

// The stage-clear screen: "Stage * cleared!" with the stage, the stage gold counting up, the
// boost badge, the video bonus and the close button, which ends the battle.
class StageClearUIController : public ResultPanelController {
public:
    static StageClearUIController* Instance;
    static StageClearUIController* Build(engine::World& world);

    // stageIndex is the cleared stage (the counter already advanced in the extra-gold layout).
    void SetOnUI(bool isExtraMode, int stageIndex, const UnlimitInt& earnedGold, const UnlimitInt& extraModeGold,
                 int gear, int multiply, bool isX5);

    LocalizationTextSetting* clearText = nullptr;
    int shownStage = 0;  // the stage number the title shows
    bool isExtraMode = false;
    UnlimitInt extraModeGold;

    void Awake() override;
    void OnDestroy() override;

protected:
    const char* CloseEvent() const override { return isX10_Bonus ? "clear_x10" : "clear_double"; }
};

}  // namespace qs
