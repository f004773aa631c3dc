#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Routine.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Image;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The notice after a battle that cleared one of the milestone stages: the three abilities that
// become available from the next stage on, one after the other, each popping in with the
// unlock sound; OK shows the next and closes after the third. The back key closes it.
class AbilityUnlockUIController : public PanelController {
public:
    static AbilityUnlockUIController* Instance;
    static AbilityUnlockUIController* Build(engine::World& world);

    // stageIndex is one of NConstants::abilityUnlockStage; others are ignored.
    void SetOnUI(int stageIndex);
    void OnClickOk();
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }

    int currentIndex = 0;
    int currentStage = 0;
    int currentRow = -1;
    engine::Image* abilityIconImage = nullptr;
    LocalizationTextSetting* abilityNameText = nullptr;
    LocalizationTextSetting* abilityInfoText = nullptr;
    engine::Button* okButton = nullptr;
    engine::AudioSource unlockSfx;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Present(int index);
};

}  // namespace qs
