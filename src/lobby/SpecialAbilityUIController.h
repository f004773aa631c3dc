#pragma once

#include <functional>
#include <vector>

#include "core/UserConfig.h"
#include "shell/PanelController.h"
#include "shell/RewardedVideo.h"

namespace engine {
class Button;
class Image;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The offer at the start of a battle after a lost one: one of three abilities the tank lacks,
// to start with for a video. Closing (the control or back) grants nothing; either way the
// close action runs once, so the battle goes on to its ability choice.
class SpecialAbilityUIController : public PanelController {
public:
    static SpecialAbilityUIController* Instance;

    static SpecialAbilityUIController* Build(engine::World& world);
    // The abilities that may be offered: the three below minus those `has` reports.
    static std::vector<UserConfig::AbilityType> Candidates(const std::function<bool(UserConfig::AbilityType)>& has);

    ~SpecialAbilityUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens with a random candidate the tank in use lacks; with none it stays shut and returns
    // false (the close action is not run then).
    bool SetOnUI(std::function<void()> closeAction);
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }
    void WatchVideo();

    UserConfig::AbilityType abilityType = UserConfig::AbilityType::Count;
    bool isAdView = false;  // the video's reward was earned

    // Authored parts.
    engine::Button* closeButton = nullptr;
    engine::Button* adButton = nullptr;
    engine::Image* icon = nullptr;
    LocalizationTextSetting* nameText = nullptr;
    LocalizationTextSetting* infoText = nullptr;

private:
    void Grant();
    std::function<void()> onClose;
    RewardedVideo::Call videoCall;
};

}  // namespace qs
