#pragma once

#include <array>
#include <functional>

#include <glm/vec2.hpp>

#include "lobby/SpecialModeRules.h"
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

// The daily challenge's panel: three levels, the period's abilities (as many as the level
// starts with), the gear reward, play, replay for gems or a video once a level is cleared in
// the period, and the redraw of the period's abilities. Opened from the lobby with the start
// action that begins the battle.
class SpecialModeUIController : public PanelController {
public:
    using ModeLevel = SpecialModeRules::ModeLevel;
    static SpecialModeUIController* Instance;
    static constexpr float kAbilityIconSpacing = 136.0f;
    static constexpr float kInfoVisibleSeconds = 3.0f;

    static SpecialModeUIController* Build(engine::World& world);

    ~SpecialModeUIController() override;
    void Awake() override;
    void Start() override;
    // Opened by SetOnUI and not closed since (false before the first opening).
    bool IsOpen() const { return open_; }
    void OnDestroy() override;
    // The remaining-time texts, once a second while shown; the info bubble's time.
    void Update() override;

    // Opens the panel; `start` is called with (level, ability count) when a run begins.
    void SetOnUI(std::function<void(int level, int abilityCount)> start);
    void SetModeLevel(int level);
    // A new period: the next midnight, the clear flags down, a fresh draw.
    void RefreshSpecialModeData();
    // Draws the period's abilities and saves.
    void RefreshSpecialModeAbility();
    void RefreshRemainTimeText();
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }

    // The period's abilities as stored; an invalid stored value starts a fresh draw first.
    static std::array<UserConfig::AbilityType, SpecialModeRules::kAbilitySlots> StoredAbilities();

    // Control actions (public for the built-in player and the tests).
    void PressPlay();
    void PressGemReplay();
    void PressVideoReplay();
    void PressRedraw();

    // Authored parts.
    engine::Button* infoButton = nullptr;
    engine::GameObject* infoBubble = nullptr;
    engine::Button* closeButton = nullptr;
    std::array<engine::GameObject*, SpecialModeRules::kAbilitySlots> abilityIcons{};
    std::array<LocalizationTextSetting*, SpecialModeRules::kAbilitySlots> abilityNames{};
    std::array<engine::Image*, SpecialModeRules::kAbilitySlots> abilityImages{};
    std::array<engine::Button*, SpecialModeRules::kLevelCount> levelButtons{};
    engine::GameObject* checkMark = nullptr;
    std::array<engine::GameObject*, SpecialModeRules::kLevelCount> clearMarks{};
    std::array<engine::Text*, SpecialModeRules::kLevelCount> remainTimeTexts{};
    engine::Text* rewardText = nullptr;
    engine::Button* playButton = nullptr;
    engine::GameObject* lockedPlayButton = nullptr;
    engine::GameObject* alertGroup = nullptr;
    LocalizationTextSetting* alertText = nullptr;
    engine::Button* redrawButton = nullptr;
    engine::GameObject* replayGroup = nullptr;
    engine::Button* gemReplayButton = nullptr;
    engine::Button* videoReplayButton = nullptr;

    int selectedLevel = 0;
    float visibleTime = 0.0f;
    float refreshTimeTick = -1.0f;

private:
    bool open_ = false;
    void Begin();
    void ShowNotEnoughGems();
    std::function<void(int, int)> modeStartCallback;
    RewardedVideo::Call videoCall;
    bool starting = false;  // a run is being started: a second press in the same frame does nothing
};

}  // namespace qs
