#pragma once

#include <functional>
#include <vector>

#include "core/UserConfig.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class Image;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;
class TankController;

// The pause menu: stops game time while open and shows the stage and wave, the destroyed
// count and the abilities gathered in this battle with their descriptions; resume or exit.
// It also keeps that ability list, which the battle fills (AddAbility) and the lobby clears
// before every battle (ClearAbility). One per scene, published in Instance while it lives.
//
// The battle HUD's pause control and the back key during a wave open it with SetOnUI; the
// scene sets `onExit` (end the battle and return to the lobby) and, for the developer ability
// buttons, `tank` and `addAbility`.
class PauseUIController : public PanelController {
public:
    static PauseUIController* Instance;
    static constexpr int kSlotCount = 12;
    static constexpr int kDevButtonsPerRow = 9;
    static constexpr float kDevButtonSpacing = 50.0f;

    // The panel on a canvas of its own; `dev` adds the developer ability buttons.
    static PauseUIController* Build(engine::World& world, bool dev);

    // The round pause control in the top-right corner of the battle HUD (`hudRoot`, an object
    // with a RectTransform); it opens the panel for the running battle.
    static engine::Button* BuildPauseControl(engine::World& world, engine::GameObject* hudRoot);

    ~PauseUIController() override;
    void Awake() override;
    // First run: binds the controls, then hides the panel.
    void Start() override;
    void OnDestroy() override;

    // Opens the panel and sets the time scale to 0. In the special mode `stageIndex` is the
    // difficulty level (0 easy, 1 normal, 2 hard) and the waves count from 6.
    void SetOnUI(int stageIndex, int waveIndex, bool isChallengeMode, int eliminateCount);
    // Opens the panel for the running battle (the battle flow's stage, wave, mode and count);
    // nothing outside a wave, while the game is already paused or while the panel is open.
    // Returns whether it opened. The HUD's pause control and the back key call this.
    bool OpenForBattle();
    // Time scale back to 1, panel closed, back handler removed.
    void CloseUI();
    // The back key while open: CloseUI.
    void BackButtonEvent() override;
    // Exit control: asks whether to leave (the battle's gold is lost) in the message popup;
    // "Yes" runs ExitGame, "No" keeps the menu. Without a popup it leaves at once.
    void AskToExit();
    static constexpr const char* kExitTitleKey = "Popup_ExitBattle_title";
    static constexpr const char* kExitTextKey = "Popup_ExitBattle_txt";
    // Closes, then `onExit`.
    void ExitGame();

    void AddAbility(UserConfig::AbilityType type);
    void RemoveAbility(UserConfig::AbilityType type);
    void ClearAbility();
    const std::vector<UserConfig::AbilityType>& AbilityList() const { return abilityList; }
    void RefreshAbilityUI();
    void RefreshButtonState();
    // An ability icon was pressed: its description and the highlight.
    void SelectAbilitySlot(int slot);

    // Authored parts (set by Build).
    engine::Button* resumeButton = nullptr;
    engine::Button* exitButton = nullptr;
    std::vector<engine::Button*> abilityIcons;   // one per slot
    std::vector<engine::Image*> abilityIconImages;          // the ability's icon in each slot
    std::vector<LocalizationTextSetting*> abilityIconTexts;  // the short name under each icon
    engine::GameObject* highlight = nullptr;
    LocalizationTextSetting* infoText = nullptr;
    LocalizationTextSetting* stageText = nullptr;
    LocalizationTextSetting* waveText = nullptr;
    LocalizationTextSetting* levelText = nullptr;
    engine::Text* destroyedText = nullptr;
    std::vector<engine::Button*> devButtons;  // developer: one per AbilityType, empty without --dev
    engine::GameObject* devPanel = nullptr;
    engine::Button* devRevealButton = nullptr;

    // Set by the scene.
    std::function<void()> onExit;
    TankController* tank = nullptr;
    std::function<void(UserConfig::AbilityType)> addAbility;
    // Whether the tank has an ability (the developer buttons' "selected" look).
    std::function<bool(UserConfig::AbilityType)> hasAbility;

private:
    std::vector<UserConfig::AbilityType> abilityList;
};

}  // namespace qs
