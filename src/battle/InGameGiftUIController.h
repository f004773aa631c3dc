#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Routine.h"
#include "shell/PanelController.h"
#include "shell/RewardedVideo.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The gift roulette, opened after a wave in which the tank picked up the gift box: eight prizes
// in a shuffled row; the player leaves with nothing, or watches a video to spin. The highlight
// runs along the row, slows down, stops on a prize drawn by weight, blinks, and the prize is
// paid: gems, minutes of gold income, a heal, or a new ability for the rest of the battle.
// Every way out runs the close callback once, which continues the battle.
class InGameGiftUIController : public PanelController {
public:
    enum class RewardType { GemX3 = 0, GemX5, GemX10, Gold5Min, Gold10Min, Gold30Min, Heal, RandomSkill, Count };
    static constexpr int kRewardCount = static_cast<int>(RewardType::Count);
    // Chances out of 100, by RewardType.
    static constexpr std::array<int, kRewardCount> kWeights{6, 3, 1, 5, 10, 15, 30, 30};
    static constexpr float kTileSpacing = 150.0f;
    static constexpr int kMinSteps = 45;
    static constexpr int kMaxSteps = 54;

    static InGameGiftUIController* Instance;

    static InGameGiftUIController* Build(engine::World& world);

    // ---- rules (pure, for the panel and its tests) ---------------------------------------
    // The prize for a number 0..99 of the weighted pool.
    static RewardType RewardForRoll(int roll);
    // Seconds before step `step` (0-based) of `total`: an ease-in curve from 0.05 s, lowered and clamped.
    static float StepWait(int step, int total);
    // The abilities that may be offered at `stageIndex`: every common ability the tank lacks,
    // except those not unlocked below that stage, and except the heal.
    static std::vector<UserConfig::AbilityType> Candidates(int stageIndex,
                                                           const std::function<bool(UserConfig::AbilityType)>& hasAbility);
    // Minutes of gold income a gold prize pays, and its gems a gem prize pays (0 otherwise).
    static int PrizeMinutes(RewardType type);
    static int PrizeGems(RewardType type);

    ~InGameGiftUIController() override;
    void Awake() override;
    // First run: wires the controls, writes the gold prizes' captions, hides the panel.
    void Start() override;
    void OnDestroy() override;

    // Prepares and opens the roulette; `closeCallback` runs once when it closes.
    void SetOnUI(int stageIndex, bool includeHeal, std::function<void()> closeCallback);
    void CloseUI();
    void BackButtonEvent() override;
    // The reward control: a video, then the spin.
    void WatchVideo();
    // The spin (a timed sequence in game time).
    engine::Routine ProcessRandomSelect();
    // Pays `rewardType`.
    void PayPrize();

    // Authored parts.
    std::array<engine::RectTransform*, kRewardCount> giftRectTransform{};
    std::array<LocalizationTextSetting*, kRewardCount> rewardText{};
    engine::Image* skillIconImage = nullptr;
    engine::Image* healIconImage = nullptr;
    engine::Image* selectedImage = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* rewardButton = nullptr;
    std::array<engine::AudioSource, 3> slotSfx;
    engine::AudioSource getSfx;

    std::vector<RewardType> rewardTypeList;
    UserConfig::AbilityType ability = UserConfig::AbilityType::Count;
    UserConfig::AbilityType healAbility = UserConfig::AbilityType::Heal;
    RewardType rewardType = RewardType::GemX3;
    int slotSfxIndex = 0;
    int openCount = 0;       // times opened (read by tests)
    int selectedIndex = -1;  // the highlight's place in the row
    bool spinning = false;
    bool prizePaid = false;

    // Set by the scene: what gives the tank an ability (the tank's AddAbility) and what it has.
    std::function<void(UserConfig::AbilityType)> addAbility;
    std::function<bool(UserConfig::AbilityType)> hasAbility;

private:
    void PlaceHighlight(int index);
    void ShowButtons(bool on);
    RewardedVideo::Call videoCall;
};

}  // namespace qs
