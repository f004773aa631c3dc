#pragma once

#include <array>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "core/UnlimitInt.h"
#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "shell/AndroidBackButtonManager.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The battle HUD's scene-wide single instance: stage and wave, the battle's gold, the tank's hit
// points, the three timed-buff icons and the extra-gold clock. The values are kept here as well
// as drawn, so tests and the built-in player can read them; the drawn parts may be absent.
class GameHudController : public engine::Behaviour {
public:
    static GameHudController* Instance;
    static constexpr int kSortingOrder = 40;  // below the joypad and the panels
    static constexpr int kBossWave = 10;
    static constexpr float kExtraGoldFullTime = 30.0f;  // s, the extra gold clock's full time

    enum class Banner { None, Wave, BossWarning, ExtraGold };
    // The banner that announces a wave: the boss wave gets the warning, every other the wave banner.
    static Banner BannerForWave(int wave);
    // The extra gold clock as shown: whole seconds of `time` clamped to 0 ... 30, then "/30".
    static std::string ExtraGoldTimeText(float time);

    float hpGauge = 1.0f;
    std::string hpText;
    // Slots 0 EscapeSystem, 1 Frenzy, 2 Rampage (AbilityType − 21).
    std::array<bool, 3> abilityIconShown{};
    std::array<int, 3> abilityIconFxCount{};
    float extraGoldRemainTime = 0.0f;
    int shownStage = 0;  // the numbers the stage and wave labels show
    int shownWave = 0;
    bool isOpen = false;
    Banner lastBanner = Banner::None;  // the banner shown last
    int bannerWave = 0;                // the wave number the wave banner shows
    bool extraGoldTimeShown = false;

    // Drawn parts (set by Build).
    engine::Canvas* canvas = nullptr;
    LocalizationTextSetting* stageText = nullptr;
    LocalizationTextSetting* waveText = nullptr;
    engine::Text* goldText = nullptr;
    engine::Text* hpLabel = nullptr;
    engine::RectTransform* hpFill = nullptr;
    std::array<engine::Image*, 3> abilityIcons{};  // each buff icon (its object is the slot)
    std::array<engine::Image*, 3> activeSkillFillImage{};
    std::array<engine::GameObject*, 3> activeSkillTimeUI{};
    std::array<engine::Text*, 3> activeSkillRemainTimeText{};
    glm::vec2 abilityIconStartPos{0.0f};  // the first shown icon's place; the others stack below
    LocalizationTextSetting* challengeModeText = nullptr;  // special mode's difficulty
    engine::Button* waveClearCheatButton = nullptr;        // developer: ends the wave (with --dev)
    engine::GameObject* hpGroup = nullptr;
    // Banners rest flattened (y scale 0) and unfold when shown.
    engine::GameObject* waveBanner = nullptr;
    engine::Text* waveBannerText = nullptr;
    engine::GameObject* bossWarningBanner = nullptr;
    engine::GameObject* extraGoldBanner = nullptr;
    engine::GameObject* extraGoldTimeUI = nullptr;
    engine::RectTransform* extraGoldTimeFg = nullptr;
    engine::RectTransform* extraGoldTimeSub = nullptr;  // trails the main bar to show time just lost
    engine::Text* extraGoldTimeText = nullptr;
    // Gold-bonus group: shown while the battle pays a boost, with the boost's time left; the
    // icon's picture 0 is the double, 1 the triple boost.
    engine::GameObject* goldBonusUI = nullptr;
    engine::Text* goldBonusIcon = nullptr;
    engine::Text* goldBonusRemainTimeText = nullptr;
    int goldBonusIconSprite = 0;
    // s until the gold-bonus group is redrawn (once a second, the first time on the first shown frame).
    float goldBonusRefreshTime = 0.0f;
    // "hh:mm:ss" of a boost's time left (whole hours, not wrapped at a day).
    static std::string GoldBonusTimeText(float seconds);
    // The pause control (set by the scene; may be absent).
    engine::Button* pauseButton = nullptr;
    // The banners' sounds (clips set by Build; none in bare tests).
    engine::AudioSource bossWarningSfx;
    engine::AudioSource extraGoldModeSfx;

    // The HUD canvas with its parts, closed.
    static GameHudController* Build(engine::World& world, bool devControls = false);

    // Opens the HUD; while it is open the record's gold boosts run down (and are saved when it
    // closes). The labels keep what the battle flow last set.
    void SetOnUI();
    void CloseUI();
    void RefreshGoldBonusUI();
    // "Stage N".
    void SetStageIndexUI(int stage);
    // "Wave N"; special mode numbers its waves 6 to 10 as 1 to 5.
    void SetWaveIndexUI(int wave);
    void SetGold(const UnlimitInt& gold);
    void SetHp(float gaugeValue, const std::string& text);
    void SetOnOffAbilityUI(UserConfig::AbilityType type, bool isOn);
    // The buff started: its icon lights up fully and shows its seconds, then runs down.
    void PlayAbilityIconFx(UserConfig::AbilityType type);
    // Special mode: the difficulty label instead of the stage label.
    void SetModeUI(int level);
    // The extra gold clock, every frame of the mode (s left; isHit: the tank was just hit).
    void SetExtraGoldRemainTimeUI(float time, bool isHit);

    // Called when a wave starts: the boss warning for the boss wave, else the wave banner.
    void ShowWaveBanner(int wave);
    // "Wave N" and the start line; N is wave - 5 in the challenge mode. Held 1 s.
    void SetOnWaveUI(int wave);
    // Held 1.5 s.
    void SetOnBossWarningUI();
    // The extra gold mode begins: hit points and labels go, the banner is held 1.5 s, then the
    // extra gold clock appears full. While the banner runs the pause control is locked and the
    // back key does nothing.
    void SetOnExtraGoldUI();
    // The pause control and the back key are locked for the extra gold banner.
    bool IsPauseLocked() const { return pauseLocked; }
    // The normal battle layout: labels and hit points shown, the extra gold clock hidden.
    void SetStageUI();
    // A banner is unfolding, held or folding.
    bool IsBannerShown() const { return shownBanner != nullptr; }

    void Awake() override;
    void OnDestroy() override;
    // The gold boosts' countdown and the gold-bonus group, while the HUD is open.
    void Update() override;

private:
    void UpdateBuffIcons();
    bool boostRanDown = false;  // a boost lost time since the HUD opened
    // Unfolds the banner (0.2 s delay, 0.3 s), holds it `hold` s, folds it (0.3 s), then calls
    // `folded`. Game time, so it keeps step with the battle it announces (the extra gold clock
    // appears when the banner folds). A banner still up when another is asked for is folded
    // away at once and its `folded` runs then.
    void PlayBanner(engine::GameObject* banner, float hold, std::function<void()> folded);
    void FinishBanner(engine::GameObject* banner);
    engine::GameObject* shownBanner = nullptr;
    std::function<void()> shownBannerFolded;
    void LockPause(bool locked);
    VoidCallback BackBlock();
    bool pauseLocked = false;
};

}  // namespace qs
