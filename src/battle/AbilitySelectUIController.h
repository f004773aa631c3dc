#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/UserConfig.h"
#include "shell/PanelController.h"
#include "tank/AbilityOffer.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace qs {

class AbilityButtonUIController;
class LocalizationTextSetting;

// The ability choice before every wave: three cards drawn by AbilityOffer's rules for the tank's
// chosen abilities, the stage and the wave, under a header with the stage and wave (the
// difficulty in special mode, the extra gold wave's name before that wave). A press on a card
// selects it: the frame moves onto it, the description shows and the select button appears.
// The select button adds the ability to the tank, closes the panel (its close callback opens
// the HUD) and starts the wave (InGameManager::ProcessNextWave).
class AbilitySelectUIController : public PanelController {
public:
    static AbilitySelectUIController* Instance;
    static constexpr int kCardCount = AbilityOffer::kCardCount;
    static constexpr int kExtraGoldWave = 11;

    // The authored panel, closed, with its cards.
    static AbilitySelectUIController* Build(engine::World& world);

    // Opens the choice for wave `waveIndex` of `stageIndex`; `onClose` runs when a card was picked.
    void SetOnUI(int stageIndex, int waveIndex, bool isSpecialMode, std::function<void()> onClose);
    // A press on card `index`: selects it (ignored when it is not shown).
    void OnClickCard(int index);
    // The select button: takes the selected card's ability and starts the wave.
    void OnClickSelect();
    // Both presses at once (what a player does with two taps): card `index`, then select.
    void SelectAbility(int index);
    void CloseUI();

    // The cards of the open offer; the first `cardCount` are shown.
    std::array<UserConfig::AbilityType, kCardCount> abilities{};
    int cardCount = 0;
    int selectedIndex = -1;  // none selected yet
    int shownWave = 0;

    // Authored parts.
    std::array<AbilityButtonUIController*, kCardCount> abilityButton{};
    LocalizationTextSetting* stageText = nullptr;
    LocalizationTextSetting* waveText = nullptr;
    LocalizationTextSetting* challengeModeLevelText = nullptr;
    engine::GameObject* extraGoldModeText = nullptr;
    LocalizationTextSetting* abilityInfoText = nullptr;
    engine::GameObject* selectedImage = nullptr;
    engine::Button* selectButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<UserConfig::AbilityType> scratch;
};

}  // namespace qs
