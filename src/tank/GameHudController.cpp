/*
 * Builds the battle screen's overlay in code and keeps it current: stage, wave, gold and health,
 * timed-buff icons, bonus countdowns, banners and the extra gold timer. Build creates the widgets
 * hidden behind a disabled canvas, and SetOnUI and CloseUI switch the canvas and the per-frame
 * work in Update. Other values are pushed in through the Set methods, while buff times and boost
 * times are read each frame. Banners share one slot and can carry a callback, which is how extra
 * gold mode holds the pause lock until its banner has folded.
 */
#include "tank/GameHudController.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/InGameManager.h"
#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/Utility.h"
#include "core/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "lobby/PauseUIController.h"
#include "shell/UiTheme.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs {

GameHudController* GameHudController::Instance = nullptr;

namespace {

constexpr glm::vec2 kHpBarSize{520.0f, 44.0f};
constexpr float kBuffIconSize = 96.0f;
constexpr glm::vec2 kBuffIconStart{-90.0f, -220.0f};  // under the pause control, top right
constexpr float kBuffIconStep = 120.0f;
constexpr glm::vec2 kBannerSize{1400.0f, 190.0f};
constexpr glm::vec2 kExtraGoldBarSize{520.0f, 44.0f};
// Leaves a 4 unit rim on each side of the bar, so the full gauge is 512 by 36.
constexpr glm::vec2 kExtraGoldGaugeSize = kExtraGoldBarSize - glm::vec2(8.0f);
// Zero height but full width: a banner at this scale is invisible while its object stays active,
// and it opens by growing vertically.
constexpr glm::vec3 kFolded{1.0f, 0.0f, 1.0f};

std::string Localized(std::string_view key) {
    if (const LocalizationParsingManager* m = LocalizationParsingManager::Instance())
        if (std::optional<std::string> text = m->LocalizationText(key)) return *text;
    // Without a manager or a translation the key itself is shown.
    return std::string(key);
}

// A strip across the middle of the screen with one centred label; it rests flattened.
engine::GameObject* MakeBanner(engine::World& world, engine::GameObject* root, const std::string& name,
                               std::string_view key, glm::vec4 stripColor, glm::vec4 textColor,
                               engine::Text** label) {
    engine::GameObject* banner = UiTheme::Node(world, root, name, {0.0f, 120.0f}, kBannerSize);
    banner->AddComponent<engine::Image>()->color = stripColor;
    engine::Text* text = UiTheme::Label(world, banner, "Text", key, {0.0f, 0.0f}, kBannerSize - glm::vec2(40.0f, 10.0f),
                                        64.0f, engine::TextAnchor::MiddleCenter, textColor, true);
    if (label) *label = text;
    banner->transform().SetLocalScale(kFolded);
    return banner;
}

// Left-anchored bar of the extra gold gauge.
engine::RectTransform* GaugeBar(engine::World& world, engine::GameObject* parent, const std::string& name,
                                glm::vec4 color) {
    engine::GameObject* bar = UiTheme::Node(world, parent, name, {0.0f, 0.0f}, kExtraGoldGaugeSize);
    auto* rect = bar->GetComponent<engine::RectTransform>();
    // Pinned at its left edge, so changing only the width makes the gauge shrink from the right.
    rect->Place({0.0f, 0.5f}, {4.0f, 0.0f}, kExtraGoldGaugeSize, {0.0f, 0.5f});
    bar->AddComponent<engine::Image>()->color = color;
    return rect;
}

// Maps an ability to its icon slot, or -1 when it has no timed icon. This relies on the three
// timed abilities having consecutive enum values beginning at EscapeSystem, in the order
// UpdateBuffIcons lists their times.
int BuffSlot(UserConfig::AbilityType type) {
    const int slot = static_cast<int>(type) - static_cast<int>(UserConfig::AbilityType::EscapeSystem);
    return slot >= 0 && slot < 3 ? slot : -1;
}

}  // namespace

GameHudController* GameHudController::Build(engine::World& world, bool devControls) {
    engine::GameObject* root = world.CreateObject("GameHud");
    auto* c = root->AddComponent<engine::Canvas>();
    c->sortingOrder = kSortingOrder;
    const glm::vec2 top{0.5f, 1.0f};
    engine::Text* stage = UiTheme::Label(world, root, "StageText", "Stage_title", {-160.0f, -60.0f}, {300.0f, 70.0f},
                                         UiTheme::kTitleFontSize, engine::TextAnchor::MiddleRight, UiTheme::kBodyText,
                                         true);
    // Moves the label from its default placement to the top centre anchor, so it keeps its
    // distance from the upper edge.
    stage->gameObject().GetComponent<engine::RectTransform>()->Place(top, {-160.0f, -60.0f}, {300.0f, 70.0f});
    engine::Text* wave = UiTheme::Label(world, root, "WaveText", "Wave_title", {160.0f, -60.0f}, {300.0f, 70.0f},
                                        UiTheme::kTitleFontSize, engine::TextAnchor::MiddleLeft, UiTheme::kBodyText,
                                        true);
    wave->gameObject().GetComponent<engine::RectTransform>()->Place(top, {160.0f, -60.0f}, {300.0f, 70.0f});

    engine::GameObject* goldRow = UiTheme::Node(world, root, "Gold", {160.0f, -60.0f}, {320.0f, 80.0f}, {0.0f, 1.0f});
    UiTheme::CurrencyIcon(world, goldRow, UiTheme::Currency::Gold, {-110.0f, 0.0f}, 64.0f);
    engine::Text* gold = UiTheme::Label(world, goldRow, "GoldText", "", {40.0f, 0.0f}, {240.0f, 70.0f}, 44.0f,
                                        engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);

    engine::GameObject* hpBar = UiTheme::Node(world, root, "HpBar", {0.0f, -130.0f}, kHpBarSize, top);
    hpBar->AddComponent<engine::Image>()->color = {0.08f, 0.09f, 0.12f, 0.8f};
    engine::GameObject* fill = UiTheme::Node(world, hpBar, "Fill", {0.0f, 0.0f}, kHpBarSize - glm::vec2(8.0f));
    fill->GetComponent<engine::RectTransform>()->Place({0.0f, 0.5f}, {4.0f, 0.0f}, kHpBarSize - glm::vec2(8.0f),
                                                       {0.0f, 0.5f});
    fill->AddComponent<engine::Image>()->color = {0.35f, 0.85f, 0.35f, 1.0f};
    engine::Text* hp = UiTheme::Label(world, hpBar, "HpText", "", {0.0f, 0.0f}, kHpBarSize, 32.0f,
                                      engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);

    auto* hud = root->AddComponent<GameHudController>();
    hud->bossWarningSfx.clip = engine::AudioClip::Load("audio/boss_warning");
    hud->extraGoldModeSfx.clip = engine::AudioClip::Load("audio/extragold_start");
    hud->canvas = c;
    // The localization component is kept rather than the plain text, because later updates replace
    // the * inside the translated string.
    hud->stageText = stage->gameObject().GetComponent<LocalizationTextSetting>();
    hud->waveText = wave->gameObject().GetComponent<LocalizationTextSetting>();
    hud->goldText = gold;
    hud->hpLabel = hp;
    hud->hpFill = fill->GetComponent<engine::RectTransform>();
    // The timed-buff icons, right under the pause control, stacked downward as they are shown:
    // the ability's icon dimmed, lit from the bottom as far as the buff has time left, the
    // seconds beneath.
    hud->abilityIconStartPos = kBuffIconStart;
    for (int i = 0; i < 3; ++i) {
        const auto slot = static_cast<size_t>(i);
        // The reverse of BuffSlot: slot 0 is EscapeSystem and the next two follow it in the enum.
        const int ability = static_cast<int>(UserConfig::AbilityType::EscapeSystem) + i;
        engine::GameObject* icon = UiTheme::Node(world, root, "BuffIcon" + std::to_string(i), kBuffIconStart,
                                                 {kBuffIconSize, kBuffIconSize}, {1.0f, 1.0f});
        engine::Image* back = UiTheme::IconImage(icon, UiTheme::AbilitySprite(ability));
        back->color = {0.45f, 0.45f, 0.5f, 0.75f};
        engine::GameObject* fillObject = UiTheme::Node(world, icon, "Fill", {0.0f, 0.0f}, {kBuffIconSize, kBuffIconSize});
        // The same sprite lies on the dimmed one, so the filled part looks like the icon lighting
        // up.
        engine::Image* fillImage = UiTheme::IconImage(fillObject, UiTheme::AbilitySprite(ability));
        fillImage->type = engine::Image::Type::Filled;
        fillImage->fillMethod = engine::Image::FillMethod::Vertical;
        fillImage->fillOrigin = 0;
        // Zero also marks the slot as resting; UpdateBuffIcons skips it until PlayAbilityIconFx
        // sets it to 1.
        fillImage->fillAmount = 0.0f;
        engine::GameObject* timeGroup = UiTheme::Node(world, icon, "Time", {0.0f, -kBuffIconSize * 0.5f - 4.0f},
                                                      {kBuffIconSize, 40.0f});
        engine::Text* time = UiTheme::Label(world, timeGroup, "RemainTime", "", {0.0f, 0.0f}, {kBuffIconSize, 40.0f},
                                            30.0f, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
        timeGroup->SetActive(false);
        icon->SetActive(false);
        hud->abilityIcons[slot] = back;
        hud->activeSkillFillImage[slot] = fillImage;
        hud->activeSkillTimeUI[slot] = timeGroup;
        hud->activeSkillRemainTimeText[slot] = time;
    }
    // Special mode: the difficulty where the stage label stands.
    engine::Text* challenge = UiTheme::Label(world, root, "ChallengeModeText", "Pause_level", {-160.0f, -60.0f},
                                             {300.0f, 70.0f}, UiTheme::kTitleFontSize, engine::TextAnchor::MiddleRight,
                                             {1.0f, 0.82f, 0.3f, 1.0f}, true);
    challenge->gameObject().GetComponent<engine::RectTransform>()->Place(top, {-160.0f, -60.0f}, {300.0f, 70.0f});
    // Shares the stage label's place, so just one of the two may show: SetModeUI swaps them and
    // SetStageUI swaps them back.
    challenge->gameObject().SetActive(false);
    hud->challengeModeText = challenge->gameObject().GetComponent<LocalizationTextSetting>();
    if (devControls) {
        // Developer: every enemy goes back to its pool, which ends the wave.
        auto clear = UiTheme::Button(world, root, "WaveClearCheatButton", UiTheme::ButtonKind::Secondary, "",
                                     {-330.0f, -80.0f}, {200.0f, 90.0f});
        clear.object->GetComponent<engine::RectTransform>()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        clear.label->SetText("Clear wave");
        clear.label->fontSize = 30.0f;
        clear.button->onClick.AddListener([] {
            if (EnemyManager* enemies = EnemyManager::Instance) {
                const std::vector<EnemyController*>& list = enemies->EnemyList();
                // The list is a reference to the manager's own, which can shrink as enemies go
                // back. Walking from the end and checking the size each time keeps the index
                // valid.
                for (std::size_t i = list.size(); i > 0; --i)
                    if (i <= list.size() && list[i - 1]) list[i - 1]->ReturnEnemy();
            }
        });
        hud->waveClearCheatButton = clear.button;
    }
    hud->hpGroup = hpBar;

    // Created without a key because SetOnWaveUI composes its text for each wave.
    hud->waveBanner = MakeBanner(world, root, "WaveBanner", "", {0.06f, 0.08f, 0.14f, 0.78f}, UiTheme::kBodyText,
                                 &hud->waveBannerText);
    hud->bossWarningBanner = MakeBanner(world, root, "BossWarningBanner", "Boss_warning",
                                        {0.55f, 0.04f, 0.06f, 0.85f}, {1.0f, 0.92f, 0.3f, 1.0f}, nullptr);
    hud->extraGoldBanner = MakeBanner(world, root, "ExtraGoldBanner", "ExtraGold_banner",
                                      {0.45f, 0.3f, 0.02f, 0.85f}, {1.0f, 0.86f, 0.25f, 1.0f}, nullptr);

    // Sits exactly where the health bar is, which is why SetOnExtraGoldUI hides that bar first.
    engine::GameObject* timeUI = UiTheme::Node(world, root, "ExtraGoldTime", {0.0f, -130.0f}, kExtraGoldBarSize, top);
    timeUI->AddComponent<engine::Image>()->color = {0.08f, 0.09f, 0.12f, 0.8f};
    hud->extraGoldTimeSub = GaugeBar(world, timeUI, "Sub", {1.0f, 0.35f, 0.3f, 1.0f});
    hud->extraGoldTimeFg = GaugeBar(world, timeUI, "Fill", {1.0f, 0.78f, 0.15f, 1.0f});
    hud->extraGoldTimeSub->gameObject().SetActive(false);
    hud->extraGoldTimeText = UiTheme::Label(world, timeUI, "TimeText", "", {0.0f, 0.0f}, kExtraGoldBarSize, 32.0f,
                                            engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    UiTheme::Label(world, timeUI, "TimeLabel", "ExtraGold_time", {-kExtraGoldBarSize.x * 0.5f - 130.0f, 0.0f},
                   {240.0f, 50.0f}, 32.0f, engine::TextAnchor::MiddleRight, {1.0f, 0.86f, 0.25f, 1.0f}, true);
    UiTheme::Label(world, timeUI, "RuleText", "ExtraGold_rule", {0.0f, -62.0f}, {1100.0f, 64.0f}, 30.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    hud->extraGoldTimeUI = timeUI;
    timeUI->SetActive(false);

    engine::GameObject* bonus = UiTheme::Node(world, root, "GoldBonus", {160.0f, -150.0f}, {320.0f, 64.0f}, {0.0f, 1.0f});
    bonus->AddComponent<engine::Image>()->color = {0.08f, 0.09f, 0.12f, 0.7f};
    UiTheme::CurrencyIcon(world, bonus, UiTheme::Currency::Gold, {-128.0f, 0.0f}, 48.0f);
    hud->goldBonusIcon = UiTheme::Label(world, bonus, "Multiplier", "", {-70.0f, 0.0f}, {70.0f, 56.0f}, 36.0f,
                                        engine::TextAnchor::MiddleCenter, {1.0f, 0.82f, 0.2f, 1.0f}, true);
    hud->goldBonusRemainTimeText = UiTheme::Label(world, bonus, "RemainTime", "", {60.0f, 0.0f}, {190.0f, 56.0f},
                                                  34.0f, engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);
    hud->goldBonusUI = bonus;
    bonus->SetActive(false);

    hud->SetGold(UnlimitInt());
    // The finished HUD stays unseen until SetOnUI enables the canvas.
    c->SetEnabled(false);
    return hud;
}

void GameHudController::Awake() { Instance = this; }

void GameHudController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameHudController::SetOnUI() {
    isOpen = true;
    if (canvas) canvas->SetEnabled(true);
    // Refreshed at once so the panel does not show old values during the first second.
    RefreshGoldBonusUI();
    goldBonusRefreshTime = 1.0f;
}

void GameHudController::CloseUI() {
    isOpen = false;
    if (canvas) canvas->SetEnabled(false);
    // The boosts' time left is part of the record: a battle's countdown is not lost to a restart.
    if (boostRanDown) {
        boostRanDown = false;
        UserData::SaveData();
    }
}

void GameHudController::Update() {
    // With the HUD closed nothing below runs, so boosts keep their time outside battle.
    if (!isOpen) return;
    // Leaving the window (focus to another window, the app to the background) mid-wave pauses
    // the battle as the pause control would.
    bool leaving = engine::Input::FocusLost();
    // One pause among the reported changes is enough, even if a resume follows it in the same
    // frame.
    for (bool paused : engine::Input::ApplicationPauseChanges()) leaving = leaving || paused;
    // While the extra gold banner holds the lock, losing focus must not open the pause screen
    // either.
    if (leaving && !pauseLocked)
        if (PauseUIController* pause = PauseUIController::Instance) pause->OpenForBattle();
    UpdateBuffIcons();
    // Boosts run down only while a battle is on screen, both together, never below 0.
    UserData& data = UserData::Instance();
    // Game time, so the boosts stand still whenever the game clock does.
    const float dt = world().time().deltaTime;
    for (float* left : {&data.remainDoubleTime, &data.remainTripleTime}) {
        if (*left > 0.0f) {
            *left = std::max(*left - dt, 0.0f);
            // Remembered for CloseUI, which saves the record when this is set.
            boostRanDown = true;
        }
    }
    if (goldBonusRefreshTime >= 0.0f) goldBonusRefreshTime -= dt;
    // The panel is redrawn about once a second, which is as fine as its text can show.
    if (goldBonusRefreshTime < 0.0f) {
        RefreshGoldBonusUI();
        goldBonusRefreshTime = 1.0f;
    }
}

std::string GameHudController::GoldBonusTimeText(float seconds) {
    // Zero, negative and NaN input all give 0, and the cap keeps the conversion within the range
    // of int. For example, 3725 s splits into 1 hour, 2 minutes and 5 seconds.
    const int total = seconds > 0.0f ? static_cast<int>(std::min(seconds, 2.0e9f)) : 0;
    return Utility::GetLeadingZerosNumber(total / 3600) + ":" + Utility::GetLeadingZerosNumber(total / 60 % 60) + ":" +
           Utility::GetLeadingZerosNumber(total % 60);
}

void GameHudController::RefreshGoldBonusUI() {
    const InGameManager* game = InGameManager::Instance;
    const UserData& data = UserData::Instance();
    const bool triple = game && game->IsTripleBonus;
    // Triple wins when both bonuses are active, for the label and for the time shown. Without a
    // running game the panel is hidden.
    const bool shown = triple || (game && game->IsDoubleBonus);
    if (goldBonusUI) goldBonusUI->SetActive(shown);
    if (!shown) return;
    goldBonusIconSprite = triple ? 1 : 0;
    if (goldBonusIcon) goldBonusIcon->SetText(triple ? "x3" : "x2");
    if (goldBonusRemainTimeText)
        goldBonusRemainTimeText->SetText(GoldBonusTimeText(triple ? data.remainTripleTime : data.remainDoubleTime));
}

void GameHudController::SetStageIndexUI(int stage) {
    shownStage = stage;
    if (stageText) stageText->SetReplacedText("*", std::to_string(stage));
}

void GameHudController::SetWaveIndexUI(int wave) {
    const bool special = InGameManager::Instance && InGameManager::Instance->IsSpecialMode;
    // Special mode numbers its waves five lower, with 1 as the floor: wave 6 shows as 1, and so
    // does wave 3.
    shownWave = std::max(special ? wave - 5 : wave, 1);
    if (waveText) waveText->SetReplacedText("*", std::to_string(shownWave));
}

void GameHudController::SetGold(const UnlimitInt& gold) {
    if (goldText) goldText->SetText(gold.StrValue());
}

void GameHudController::SetHp(float gaugeValue, const std::string& text) {
    // The raw value is kept as given; only the drawn width is limited to the range 0 to 1.
    hpGauge = gaugeValue;
    hpText = text;
    if (hpLabel) hpLabel->SetText(text);
    if (hpFill) {
        glm::vec2 size = hpFill->sizeDelta;
        // The full width is 520 - 8 = 512, so a gauge of 0.25 draws 128. The height is left as it
        // was.
        size.x = (kHpBarSize.x - 8.0f) * std::clamp(gaugeValue, 0.0f, 1.0f);
        hpFill->sizeDelta = size;
    }
}

// Shows or hides a buff's icon and closes the gaps in the column. Either way the slot is put to
// rest; showing an icon does not start its countdown, which is the job of PlayAbilityIconFx.
void GameHudController::SetOnOffAbilityUI(UserConfig::AbilityType type, bool isOn) {
    if (const int slot = BuffSlot(type); slot >= 0) {
        const auto i = static_cast<std::size_t>(slot);
        abilityIconShown[i] = isOn;
        if (engine::Image* icon = abilityIcons[i]) icon->gameObject().SetActive(isOn);
        if (activeSkillFillImage[i]) activeSkillFillImage[i]->fillAmount = 0.0f;
        if (activeSkillTimeUI[i]) activeSkillTimeUI[i]->SetActive(false);
    }
    // The shown icons stack downward without gaps, in slot order.
    int k = 0;
    for (std::size_t i = 0; i < abilityIcons.size(); ++i) {
        // Hidden slots do not advance k. With slots 0 and 2 shown, they stand at y = -220 and y =
        // -340.
        if (!abilityIconShown[i] || !abilityIcons[i]) continue;
        abilityIcons[i]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition =
            abilityIconStartPos + glm::vec2(0.0f, -kBuffIconStep * static_cast<float>(k));
        ++k;
    }
}

void GameHudController::PlayAbilityIconFx(UserConfig::AbilityType type) {
    const int slot = BuffSlot(type);
    if (slot < 0) return;
    const auto i = static_cast<std::size_t>(slot);
    ++abilityIconFxCount[i];
    // A fill above zero is the signal that makes UpdateBuffIcons start following this buff.
    if (activeSkillFillImage[i]) activeSkillFillImage[i]->fillAmount = 1.0f;
    if (activeSkillTimeUI[i]) activeSkillTimeUI[i]->SetActive(true);
    // Clears the seconds left from the last run until UpdateBuffIcons writes the new ones.
    if (activeSkillRemainTimeText[i]) activeSkillRemainTimeText[i]->SetText("");
    if (abilityIcons[i]) {
        // A pop when the buff starts.
        engine::Transform& t = abilityIcons[i]->transform();
        // A pop still running from an earlier start would keep writing the scale against the new
        // one.
        world().tweens().Kill(&t);
        t.SetLocalScale(glm::vec3(1.3f));
        world().tweens().Scale(t, glm::vec3(1.0f), 0.25f).SetEase(engine::Ease::OutBack);
    }
}

void GameHudController::UpdateBuffIcons() {
    const TankController* tank = TankController::Instance;
    const UserConfig* config = UserConfig::Instance();
    if (!tank || !config) return;
    const TankWeaponController* weapon = tank->weapon;
    // The entries must stay in BuffSlot order, because the index picks both the time and the icon.
    // A missing weapon gives -1, which reads as run out.
    const std::array<std::pair<float, float>, 3> times{{
        {tank->CurrentEscapeSystemDuration, config->escapeSystemDuration},
        {weapon ? weapon->CurrFrenzyDuration : -1.0f, config->frenzyDuration},
        {weapon ? weapon->CurrRampageDuration : -1.0f, config->rampageDuration},
    }};
    for (std::size_t i = 0; i < times.size(); ++i) {
        engine::Image* fill = activeSkillFillImage[i];
        if (!fill || fill->fillAmount <= 0.0f) continue;
        const auto [remaining, full] = times[i];
        if (remaining < 0.0f) {
            // Run out: the slot rests until the buff starts again.
            fill->fillAmount = 0.0f;
            if (activeSkillTimeUI[i]) activeSkillTimeUI[i]->SetActive(false);
            continue;
        }
        // The small floor keeps a buff that is almost over from reaching 0, which would count as
        // resting and leave its time display on. With 2 s left of 8 the fill is 0.25, and a
        // duration of 0 or less uses the floor instead of dividing.
        fill->fillAmount = full > 0.0f ? std::clamp(remaining / full, 0.0001f, 1.0f) : 0.0001f;
        // The fraction is cut off, so 2.9 s shows as 2.
        if (activeSkillRemainTimeText[i]) activeSkillRemainTimeText[i]->SetText(std::to_string(static_cast<int>(remaining)));
    }
}

// Switches the top row to special mode, with the difficulty name in place of the stage number.
// SetStageUI is the way back.
void GameHudController::SetModeUI(int level) {
    static constexpr const char* kLevelKeys[] = {"Difficult_easy", "Difficult_normal", "Difficult_hard"};
    if (stageText) stageText->gameObject().SetActive(false);
    if (waveText) waveText->gameObject().SetActive(true);
    if (!challengeModeText) return;
    challengeModeText->gameObject().SetActive(true);
    // A level outside 0 to 2 falls back to the easy label instead of reading past the table.
    const char* key = kLevelKeys[level >= 0 && level <= 2 ? level : 0];
    challengeModeText->SetReplacedText("*", Localized(key));
}

GameHudController::Banner GameHudController::BannerForWave(int wave) {
    return wave == kBossWave ? Banner::BossWarning : Banner::Wave;
}

std::string GameHudController::ExtraGoldTimeText(float time) {
    // Time outside the range shows as 0 or as the full time; fractions are dropped, so a value
    // just under the full time already reads one lower.
    const float t = std::clamp(time, 0.0f, kExtraGoldFullTime);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(t), static_cast<int>(kExtraGoldFullTime));
    return text;
}

// Draws the remaining time as text and gauge. With isHit set, a second bar also shows the loss; it
// must copy the main gauge's width before the last step here changes it.
void GameHudController::SetExtraGoldRemainTimeUI(float time, bool isHit) {
    extraGoldRemainTime = time;
    const float t = std::clamp(time, 0.0f, kExtraGoldFullTime);
    if (extraGoldTimeText) extraGoldTimeText->SetText(ExtraGoldTimeText(time));
    if (isHit && extraGoldTimeSub && extraGoldTimeFg) {
        // The time just lost stays visible as a trailing bar that shrinks after a short pause.
        engine::RectTransform* sub = extraGoldTimeSub;
        // A new hit restarts the trail: the old shrink, and its hiding of the bar at the end, must
        // not act on the new one.
        world().tweens().Kill(sub);
        sub->sizeDelta = extraGoldTimeFg->sizeDelta;
        sub->gameObject().SetActive(true);
        // The trail needs 0.5 s of delay and 0.3 s of shrinking, so it aims 0.8 s below the new
        // time, where the main gauge will be by then if the timer runs at real speed. It stops at
        // zero width.
        const glm::vec2 to{std::max(t - 0.8f, 0.0f) * kExtraGoldGaugeSize.x / kExtraGoldFullTime, kExtraGoldGaugeSize.y};
        engine::UiTweens::SizeDelta(*sub, to, 0.3f)
            .SetDelay(0.5f)
            .SetEase(engine::Ease::OutQuad)
            .SetRealtime()
            .OnComplete([sub] { sub->gameObject().SetActive(false); });
    }
    if (extraGoldTimeFg)
        extraGoldTimeFg->sizeDelta = {t * kExtraGoldGaugeSize.x / kExtraGoldFullTime, kExtraGoldGaugeSize.y};
}

// Opens a banner, holds it, folds it and then runs the callback. The callback also runs when
// another banner cuts this one short, so a caller can rely on it to release what it holds.
void GameHudController::PlayBanner(engine::GameObject* banner, float hold, std::function<void()> folded) {
    // One banner at a time: one still up is folded away at once and counts as folded.
    if (shownBanner) {
        engine::GameObject* previous = shownBanner;
        // Must come before the fold, or the running tween would open the old banner again.
        world().tweens().Kill(&previous->transform());
        previous->transform().SetLocalScale(kFolded);
        FinishBanner(previous);
    }
    if (!banner) {
        // With no banner to show, the follow-up still runs, at once, so the mode behind it is not
        // stuck waiting.
        if (folded) folded();
        return;
    }
    shownBanner = banner;
    shownBannerFolded = std::move(folded);
    engine::Transform& t = banner->transform();
    engine::TweenRunner& tweens = world().tweens();
    tweens.Kill(&t);
    t.SetLocalScale(kFolded);
    // The timeline is 0.2 s of delay, 0.3 s to open, the hold, then 0.3 s to fold: a hold of 1 s
    // takes 1.8 s in all, and 1.5 s takes 2.3 s.
    tweens.Scale(t, glm::vec3(1.0f), 0.3f)
        .SetDelay(0.2f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, banner, &t, &tweens, hold] {
            tweens.Scale(t, kFolded, 0.3f).SetDelay(hold).SetEase(engine::Ease::OutQuad).OnComplete([this, banner] {
                FinishBanner(banner);
            });
        });
}

void GameHudController::FinishBanner(engine::GameObject* banner) {
    // Ignores a banner that has already been replaced or finished, so a callback cannot run for
    // the wrong one.
    if (shownBanner != banner) return;
    // The callback is moved out and the slot emptied before it runs, so it may itself show a new
    // banner without that one being wiped afterwards.
    std::function<void()> folded = std::move(shownBannerFolded);
    shownBanner = nullptr;
    shownBannerFolded = nullptr;
    if (folded) folded();
}

void GameHudController::ShowWaveBanner(int wave) {
    if (BannerForWave(wave) == Banner::BossWarning)
        SetOnBossWarningUI();
    else
        SetOnWaveUI(wave);
}

void GameHudController::SetOnWaveUI(int wave) {
    const bool special = InGameManager::Instance && InGameManager::Instance->IsSpecialMode;
    // The same shift as in SetWaveIndexUI but without the floor of 1, so in special mode this
    // expects waves from 6 upwards.
    bannerWave = special ? wave - 5 : wave;
    lastBanner = Banner::Wave;
    if (waveBannerText) {
        std::string title = Localized("Wave_title");
        // Only the first * is replaced, and a translation without one is shown unchanged.
        if (const std::size_t star = title.find('*'); star != std::string::npos)
            title.replace(star, 1, std::to_string(bannerWave));
        waveBannerText->SetText(title + "\n" + Localized("Start_banner"));
    }
    PlayBanner(waveBanner, 1.0f, {});
}

void GameHudController::SetOnBossWarningUI() {
    lastBanner = Banner::BossWarning;
    bossWarningSfx.Play();
    PlayBanner(bossWarningBanner, 1.5f, {});
}

void GameHudController::SetOnExtraGoldUI() {
    lastBanner = Banner::ExtraGold;
    extraGoldModeSfx.Play();
    if (hpGroup) hpGroup->SetActive(false);
    if (stageText) stageText->gameObject().SetActive(false);
    if (waveText) waveText->gameObject().SetActive(false);
    // Pausing is blocked from here until the banner's callback runs, whether the banner folds by
    // itself or is pushed aside.
    LockPause(true);
    PlayBanner(extraGoldBanner, 1.5f, [this] {
        LockPause(false);
        extraGoldTimeShown = true;
        if (extraGoldTimeUI) extraGoldTimeUI->SetActive(true);
        // Starts with a full gauge; isHit is false because no time has been lost, so no trailing
        // bar appears.
        SetExtraGoldRemainTimeUI(kExtraGoldFullTime, false);
    });
}

// Builds the entry that swallows back presses while pausing is locked. Each press uses the entry
// up, so it puts a new one in place for as long as the lock lasts. LockPause builds a fresh copy
// to remove the old one, so the owner and the name must stay the same on every call.
VoidCallback GameHudController::BackBlock() {
    // A back press takes it off the top and runs it: it goes straight back.
    return VoidCallback{this, "BlockBackButton", [this] {
                            if (pauseLocked) AndroidBackButtonManager::Instance(world()).SetBackButtonEvent(BackBlock());
                        }};
}

void GameHudController::LockPause(bool locked) {
    // Set before the entry is added or removed, because the entry reads this flag when it runs.
    pauseLocked = locked;
    if (pauseButton) pauseButton->interactable = !locked;
    if (locked) {
        AndroidBackButtonManager::Instance(world()).SetBackButtonEvent(BackBlock());
    } else if (AndroidBackButtonManager* back = AndroidBackButtonManager::Instance()) {
        back->RemoveBackButtonEvent(BackBlock());
    }
}

// Restores the normal stage layout after either extra gold or special mode, so it can be called
// without knowing which came before.
void GameHudController::SetStageUI() {
    // The lock is released only when held, so the back-button list is not touched for nothing.
    if (pauseLocked) LockPause(false);
    extraGoldTimeShown = false;
    if (hpGroup) hpGroup->SetActive(true);
    if (stageText) stageText->gameObject().SetActive(true);
    if (waveText) waveText->gameObject().SetActive(true);
    if (challengeModeText) challengeModeText->gameObject().SetActive(false);
    if (extraGoldTimeUI) extraGoldTimeUI->SetActive(false);
}

}  // namespace qs
