#pragma once

#include "battle/ResultPanelController.h"

namespace qs {

class LocalizationTextSetting;

// The game-over screen: the stage and wave reached, the cubes eliminated, the battle's gold
// (already paid), the boost badge, the video bonus and the close button, which ends the battle.
class GameOverUIController : public ResultPanelController {
public:
    static GameOverUIController* Instance;
    static GameOverUIController* Build(engine::World& world);

    void SetOnUI(int stageIndex, int waveIndex, int eliminate, const UnlimitInt& earnedGold, int multiply, bool isX5);

    LocalizationTextSetting* stageText = nullptr;
    LocalizationTextSetting* waveText = nullptr;
    engine::Text* eliminateCountText = nullptr;

    void Awake() override;
    void OnDestroy() override;

protected:
    const char* CloseEvent() const override { return "gameover_double"; }
};

}  // namespace qs
