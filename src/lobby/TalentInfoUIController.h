#pragma once

#include <array>
#include <vector>

#include "core/UserConfig.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Image;
class World;
}  // namespace engine

namespace qs {

class AbilityBadge;
class LocalizationTextSetting;
class UserData;

// What one talent does: its title and effect at the player's level, the abilities it touches,
// or for the research tank the tank itself. Opened from a talent of the research panel.
class TalentInfoUIController : public PanelController {
public:
    static TalentInfoUIController* Instance;
    static constexpr int kAbilityRowSize = 3;
    static constexpr float kAbilitySpacing = 160.0f;

    static TalentInfoUIController* Build(engine::World& world);

    // The abilities a talent reinforces (empty for a talent with a single effect).
    static std::vector<UserConfig::AbilityType> Abilities(UserConfig::TalentType talent);
    // The effect text's key ("Tech_<n>_text" once it has an effect, else "Tech_<n>_default") and
    // the figure that replaces "*" (E × N in default float text).
    static std::string EffectKey(const UserData& data, const UserConfig& config, UserConfig::TalentType talent);
    static std::string EffectFigure(const UserData& data, const UserConfig& config, UserConfig::TalentType talent);
    // x of icon i of a row of n.
    static float AbilityX(int i, int n);

    ~TalentInfoUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOnUI(UserConfig::TalentType talent);
    void SetSingleSynergyUI(UserConfig::TalentType talent, bool isPercentage);
    void SetMultiSynergyUI(UserConfig::TalentType talent, bool isPercentage,
                           const std::vector<UserConfig::AbilityType>& abilities);
    void CloseUI();

    UserConfig::TalentType shownTalent = UserConfig::TalentType::Recycle;

    // Authored parts (set by Build).
    LocalizationTextSetting* titleText = nullptr;
    LocalizationTextSetting* singleText = nullptr;
    engine::GameObject* multiGroup = nullptr;
    LocalizationTextSetting* multiText = nullptr;
    std::array<AbilityBadge*, kAbilityRowSize> abilityIcons{};
    engine::Image* tankImage = nullptr;
    LocalizationTextSetting* tankNameText = nullptr;
    engine::Button* okButton = nullptr;

private:
    void BackButtonEvent() override;
    void SetEffectText(LocalizationTextSetting* text, UserConfig::TalentType talent);
};

}  // namespace qs
