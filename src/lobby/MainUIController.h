#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/UnlimitInt.h"
#include "core/UserConfig.h"
#include "engine/runtime/Routine.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"
#include "shell/RewardedVideo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;
class TankController;
class UserData;

// The lobby: the stage to play next, the three stat upgrades (hit points, attack, gold) with
// their levels, effects and costs, the free upgrade offered every 15 minutes, and the play
// control. Controls of screens that are not part of the game yet are not built at all.
//
// One per scene, published in Instance while it lives. Build() authors the panel; the scene
// sets `tank` before it runs; the play control starts battles through InGameManager::StartWave
// unless `startWave` replaces it (tests).
class MainUIController : public PanelController {
public:
    static MainUIController* Instance;
    static constexpr int kUpgradeCount = 3;
    static constexpr int kFreeUpgradeMinutes = 15;
    // The wave the play control starts battles at: 1 for players, later for checking a late wave.
    static inline int firstWave = 1;
    // The boss kind (0-based boss index, as the developer buttons give it) every battle's boss
    // wave brings; -1: the stage's own.
    static inline int forcedBossIndex = -1;

    // The panel with its authored layout on a canvas of its own; `dev` adds the developer
    // controls (boss buttons, data reset).
    static MainUIController* Build(engine::World& world, bool dev);

    // ---- rules (pure, for the panel and its tests) --------------------------------------
    // Cost of the next level of `type` with the bargain talent's discount.
    static UnlimitInt UpgradeCost(const UserConfig& config, const UserData& data, UserConfig::UpgradeType type);
    // The type offered for free: the highest undiscounted next-level cost, the lower type on ties.
    static UserConfig::UpgradeType ChooseFreeUpgrade(const UserConfig& config, const UserData& data);
    // Whether research can be afforded now (strictly more gears or gems than a draw costs).
    static bool IsTechnologyNotiOn(const UserData& data);
    // "hh:mm:ss" of the hours component (whole days dropped), minutes and seconds.
    static std::string BoostTimeText(float seconds);
    // Level of upgrade `index` in the record (0 when the record has no entry).
    static int UpgradeLevel(const UserData& data, int index);

    ~MainUIController() override;
    void Awake() override;
    // First run: binds the controls, draws everything, then shows the lobby.
    void Start() override;
    void OnDestroy() override;
    // Gold-boost label and the free-upgrade clock.
    void Update() override;

    // Opens the lobby (and the currency bar) with everything redrawn.
    void SetOnUI();
    void CloseUI();
    void SetStageUI(int stage);
    void RefreshUpgradeButtonUI();
    // Buys one level of upgrade `index` (any of the three types) when the gold suffices.
    void UpgradeHP(int index);
    // Release of a held upgrade control.
    void ButtonUp(int index);
    // Decides the free upgrade from the stored "FreeUpgradeTime"; called whenever the lobby returns.
    void RefreshFreeUpgradeUI();
    // Offers the free upgrade's video; the level comes with the reward.
    void TakeFreeUpgrade(int index);
    void RefreshTechnologyNotiUI();
    // The four sub-tank controls: for each slot, "add" while it is open and empty, "change"
    // while it is open and filled.
    void RefreshSubTankUI();
    // After `delay` s of game time: the tanks the video count has earned, each with its popup.
    void CheckAdReward(float delay);
    // The shop control: the lobby closes and the tank shop opens for the main tank.
    void OpenShop();
    // A sub-tank control of slot `slot` (0 or 1): the lobby closes and the sub-tank panel opens.
    void OpenSubTank(int slot);
    // The technology control: the research panel opens over the lobby.
    void OpenResearch();
    // Sets the tank's stats and starts a battle of the record's stage at wave 1.
    void StartGame();
    // The tank in use takes its hit points, damage and speed from the upgrade levels, as every
    // battle start does.
    void SetTankStats();
    // The special-mode control: opens its panel with the start action below.
    void OpenSpecialMode();
    // The special mode's start action: the tank's stats, the first `abilityCount` abilities of the
    // period, the run of `level`.
    void StartSpecialMode(int level, int abilityCount);
    void OpenAdGift();
    void OpenSetting();
    // The leaderboard or achievement control: the games service's screen, signing in first
    // (with the loading panel) when the player is signed out.
    void OpenSocialScreen(bool leaderboard);
    // The reward-track dot: on while a reached step of any track is unclaimed.
    void RefreshAdGiftNotiUI();
    // The special-mode dot: on while an open level can be played for free in this period.
    void RefreshSpecialModeNotiUI();
    // Developer boss button: the boss wave of the current stage with boss `bossIndex`.
    void StartBossWave(int bossIndex);
    // Developer data reset: every stored setting erased and the record made fresh in memory.
    void ResetData();
    // Shows the unreadable-save notice once, when start-up left one.
    void ShowUnreadableSaveNotice();

    // Window-pixel centre of a control (for the built-in player, which presses it with the
    // pointer); {-1,-1} when it is hidden or missing.
    glm::vec2 PlayButtonScreenPosition() const;
    glm::vec2 UpgradeButtonScreenPosition(int index) const;
    glm::vec2 FreeUpgradeButtonScreenPosition(int index) const;
    glm::vec2 SpecialModeButtonScreenPosition() const { return ScreenCentreOf(specialModeButton); }
    glm::vec2 AdGiftButtonScreenPosition() const { return ScreenCentreOf(adGiftButton); }
    // The visible platform group's leaderboard control; {-1,-1} where the lobby has none.
    glm::vec2 LeaderboardButtonScreenPosition() const;
    glm::vec2 ShopButtonScreenPosition() const;
    glm::vec2 TechnologyButtonScreenPosition() const;
    // The visible control of slot `slot` (add or change); {-1,-1} when neither is shown.
    glm::vec2 SubTankButtonScreenPosition(int slot) const;
    static glm::vec2 ScreenCentreOf(const engine::Button* button);

    // Authored parts (set by Build).
    struct UpgradeRow {
        engine::Button* upgradeButton = nullptr;
        LocalizationTextSetting* levelText = nullptr;
        engine::Text* statText = nullptr;
        engine::Image* goldIcon = nullptr;
        engine::Text* costText = nullptr;
        engine::GameObject* upgradeEffect = nullptr;
        engine::Button* freeUpgradeButton = nullptr;
    };
    std::array<UpgradeRow, kUpgradeCount> rows{};
    LocalizationTextSetting* stageText = nullptr;
    engine::Button* playButton = nullptr;
    engine::GameObject* goldBoost = nullptr;                    // the gold-boost control
    engine::Button* goldBoostButton = nullptr;
    engine::Button* specialModeButton = nullptr;
    engine::Image* specialModeNotiImage = nullptr;
    engine::Button* adGiftButton = nullptr;
    engine::Button* settingButton = nullptr;
    // The games-service controls in two platform groups (0 Android, 1 iOS).
    std::array<engine::GameObject*, 2> socialGroups{};
    std::array<engine::Button*, 2> leaderboardButtons{};
    std::array<engine::Button*, 2> achievementButtons{};
    engine::Image* adGiftNotiImage = nullptr;  // pulses while on
    engine::Button* shopButton = nullptr;
    engine::Button* technologyButton = nullptr;
    engine::GameObject* technologyDot = nullptr;  // research can be afforded now
    // Per slot: the add control (slot open, empty) and the change control (slot open, filled)
    // with the name of the tank in it.
    std::array<engine::Button*, 2> subTankAddButtons{};
    std::array<engine::Button*, 2> subTankChangeButtons{};
    std::array<LocalizationTextSetting*, 2> subTankNameTexts{};
    engine::GameObject* goldBoostLabel = nullptr;               // plain label (no boost running)
    LocalizationTextSetting* goldBoostCountdown = nullptr;      // "Gold x*" with the time left
    engine::GameObject* bossButtonRow = nullptr;                // developer
    engine::Button* bossRevealButton = nullptr;                 // developer
    std::array<engine::Button*, 8> bossButtons{};               // developer
    engine::Button* dataResetButton = nullptr;                  // developer
    // Inspector value: cost colours, 0 affordable (green), 1 not (red).
    std::array<glm::vec4, 2> upgradeButtonTextColor{glm::vec4{0.45f, 1.0f, 0.45f, 1.0f},
                                                    glm::vec4{1.0f, 0.38f, 0.34f, 1.0f}};

    UserConfig::UpgradeType freeUpgradeType = UserConfig::UpgradeType::None;
    float elapsedBonusCheckTime = 1.0f;

    // Set by the scene.
    // Opens the gold-boost panel. While unset (no such panel in this build) the control is
    // hidden, or, while a boost runs, shows its time without reacting to presses.
    std::function<void()> openGoldBonusPanel;
    TankController* tank = nullptr;
    std::function<void(int stageIndex, int waveIndex, bool isChallengeMode)> startWave;
    std::function<void(int modeLevel)> startSpecialMode;  // replaces InGameManager's (tests)

private:
    void RefreshBoostLabel();
    void WithdrawFreeUpgrade();
    void BeginWave(int stage, int wave);
    engine::Routine CheckAdRewardAfter(float delay);
    bool started = false;
    RewardedVideo::Call freeUpgradeVideo;
};

}  // namespace qs
