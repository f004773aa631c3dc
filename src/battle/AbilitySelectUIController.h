#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/UserConfig.h"
#include "shell/PanelController.h"
#include "tank/AbilityOffer.h"

namespace engine {
class Button;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The ability choice before every wave: three cards drawn by AbilityOffer's rules for the tank's
// chosen abilities, the stage and the wave. Picking a card adds the ability to the tank, closes
// the panel (its close callback opens the HUD) and starts the wave (InGameManager::ProcessNextWave).
class AbilitySelectUIController : public PanelController {
public:
    static AbilitySelectUIController* Instance;
    static constexpr int kCardCount = AbilityOffer::kCardCount;

    // The authored panel, closed, with its cards.
    static AbilitySelectUIController* Build(engine::World& world);

    // Opens the choice for wave `waveIndex` of `stageIndex`; `onClose` runs when a card was picked.
    void SetOnUI(int stageIndex, int waveIndex, bool isSpecialMode, std::function<void()> onClose);
    // Picks card `index` (what a press on the card does); ignored when it is not shown.
    void SelectAbility(int index);
    void CloseUI();

    // The cards of the open offer; the first `cardCount` are shown.
    std::array<UserConfig::AbilityType, kCardCount> cards{};
    int cardCount = 0;
    int shownWave = 0;

    // Authored parts.
    std::array<engine::Button*, kCardCount> cardButtons{};
    std::array<LocalizationTextSetting*, kCardCount> cardTitles{};
    std::array<LocalizationTextSetting*, kCardCount> cardTexts{};
    LocalizationTextSetting* titleSetting = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<UserConfig::AbilityType> scratch;
};

}  // namespace qs
