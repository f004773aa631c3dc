#pragma once

#include <array>

#include "shell/PanelController.h"
#include "shell/RewardedVideo.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The gold boost offers: double battle gold for 15 minutes for a video (the time is set, not
// added), triple for 4 hours for 100 gems (bought time adds up). While a boost runs a cover
// above the offers tells which and how long; both offers stay usable, so triple time can be
// stacked and the double time renewed.
class GoldBonusUIController : public PanelController {
public:
    static GoldBonusUIController* Instance;

    static GoldBonusUIController* Build(engine::World& world);

    ~GoldBonusUIController() override;
    void Awake() override;
    // First run: wires the controls, writes the durations and multipliers, hides the panel.
    void Start() override;
    void OnDestroy() override;
    // Cover and the video control's attention pulse, once a second while open.
    void Update() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }
    // The two offers.
    void WatchVideo();
    void BuyWithGems();
    bool IsBoostRunning() const;

    // Authored parts.
    engine::Button* closeButton = nullptr;
    engine::Button* adButton = nullptr;
    engine::Button* gemButton = nullptr;
    std::array<LocalizationTextSetting*, 2> durationText{};
    std::array<LocalizationTextSetting*, 2> multiplierText{};
    engine::GameObject* cover = nullptr;
    engine::GameObject* infoLabel = nullptr;  // gives way to the cover
    LocalizationTextSetting* coverTimeText = nullptr;
    bool adButtonAnimation = false;  // the video control pulses while no boost runs
    float elapsedCheckTime = 0.0f;

private:
    void RefreshCover();
    RewardedVideo::Call videoCall;
    float pulse = 0.0f;
};

}  // namespace qs
