#pragma once

#include <array>
#include <functional>

#include "shell/PanelController.h"
#include "shell/RewardTrackRules.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The reward tracks' panel: a tab per track (videos, stages, special-mode clears), the shared
// gauge with its five step points, and per step the reward of the normal lane and of the
// battle-pass lane with their claim controls and claimed marks.
class AdGiftUIController : public PanelController {
public:
    using TabState = RewardTrackRules::TabState;
    static constexpr int kSteps = RewardTrackRules::kSteps;
    static AdGiftUIController* Instance;

    static AdGiftUIController* Build(engine::World& world);

    ~AdGiftUIController() override;
    void Awake() override;
    void Start() override;
    // Opened by SetOnUI and not closed since (false before the first opening).
    bool IsOpen() const { return open_; }
    void OnDestroy() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }
    void SetUIState(TabState tabState);
    static bool CheckAdGiftNoti();
    static bool CheckStageGiftNoti();
    static bool CheckModeGiftNoti();

    // A claim press on step `step` of a lane (ignored when not reached or already claimed).
    void Receive(int step, bool battlePass);

    // Runs whenever the panel closes (the lobby refreshes its badge).
    std::function<void()> onClosed;

    TabState currentTabState = TabState::AdRewardTab;
    int currentStep = 0;

    struct StepCard {
        engine::Button* receiveButton = nullptr;
        engine::Text* rewardText = nullptr;
        LocalizationTextSetting* rewardHoursText = nullptr;  // "* h" gold rewards
        engine::Image* goldIcon = nullptr;
        engine::Image* gemIcon = nullptr;
        engine::Image* gearIcon = nullptr;
        engine::GameObject* availableUI = nullptr;
        engine::GameObject* receivedUI = nullptr;
    };
    std::array<engine::Button*, RewardTrackRules::kTrackCount> tabButtons{};
    std::array<engine::Image*, RewardTrackRules::kTrackCount> tabNotiImages{};
    std::array<StepCard, kSteps> normalCards{};
    std::array<StepCard, kSteps> bpCards{};
    std::array<engine::Text*, kSteps> requiredCountText{};
    std::array<engine::Image*, kSteps> pointImage{};
    engine::Image* gaugeFgImage = nullptr;
    engine::Text* countText = nullptr;
    engine::Button* closeButton = nullptr;

private:
    bool open_ = false;
    void DrawCard(StepCard& card, int step, bool battlePass);
};

}  // namespace qs
