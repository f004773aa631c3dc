#pragma once

#include "battle/ResultPanelController.h"

namespace engine {
class Image;
}

namespace qs {

class LocalizationTextSetting;

// The game-over screen: "Battle lost", the stage and wave reached, the cubes destroyed, the
// battle's gold (already paid) flying in, the boost badge, the video bonus and the close
// button, which ends the battle.
class GameOverUIController : public ResultPanelController {
public:
    static GameOverUIController* Instance;
    static GameOverUIController* Build(engine::World& world);

    void SetOnUI(int stageIndex, int waveIndex, int eliminate, const UnlimitInt& earnedGold, int multiply, bool isX5);

    LocalizationTextSetting* stageText = nullptr;
    LocalizationTextSetting* waveText = nullptr;
    engine::Text* eliminateCountText = nullptr;
    // The gold flight: a coin from the start anchor into the gold line.
    engine::GameObject* goldGetFx = nullptr;
    glm::vec2 goldGetFxStartAnchor{0.0f};
    glm::vec2 goldGetFxEnd{0.0f};

    void Awake() override;
    void OnDestroy() override;

protected:
    const char* CloseEvent() const override { return "gameover_double"; }

private:
    engine::Routine GameOverSequence(int multiply);
};

}  // namespace qs
