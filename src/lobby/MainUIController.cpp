/*
 * Runs the lobby: upgrade cards, boost label, notification dots, sub-tank slots, the controls that
 * open other panels, and the ways into a battle. Build creates the widgets and stores their
 * pointers, Start attaches the handlers, SetOnUI redraws everything from UserData on each opening,
 * and Update keeps the timed parts current. Every battle start follows one path: clear old
 * abilities, close the lobby and the currency bar, set the tank's stats, start the wave through
 * the scene's hook or InGameManager, then withdraw an unused free upgrade. The rules near the top
 * work on the data passed to them and touch no widget.
 */
#include "lobby/MainUIController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/InGameManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "core/Utility.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/PauseUIController.h"
#include "lobby/SpecialModeRules.h"
#include "lobby/SpecialModeUIController.h"
#include "shell/AdGiftUIController.h"
#include "lobby/ShopUIController.h"
#include "lobby/SubTankUIController.h"
#include "lobby/TankUnlockUIController.h"
#include "lobby/TechnologyUpgradeUIController.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PlatformCloudSave.h"
#include "shell/LoadingUIController.h"
#include "platform/PlatformKind.h"
#include "shell/SettingUIController.h"
#include "shell/GDPR_UIController.h"
#include "shell/TermUIController.h"
#include "shell/AudioManager.h"
#include "shell/PopupUIController.h"
#include "shell/UiTheme.h"
#include "tank/ButtonActionHandler_.h"
#include "tank/TankController.h"

namespace qs {

MainUIController* MainUIController::Instance = nullptr;

namespace {

using UpgradeType = UserConfig::UpgradeType;

// Layout (reference canvas units). The lobby leaves the middle of the screen to the tank.
constexpr int kSortingOrder = 10;
// Cards stacked along the left edge, clear of the tank in the middle of the screen.
constexpr glm::vec2 kCardSize{640.0f, 196.0f};
constexpr float kCardX = 360.0f;       // centre from the left edge
constexpr float kFirstCardY = 590.0f;  // centre of the top card above the bottom edge
// Cards are 196 high, so this leaves a gap of 16: the centres are at 590, 378 and 166, and the
// lowest card ends 68 above the screen's bottom edge.
constexpr float kCardSpacing = 212.0f;
constexpr glm::vec2 kUpgradeButtonSize{220.0f, 116.0f};
constexpr glm::vec2 kPlayButtonSize{420.0f, 170.0f};
constexpr glm::vec2 kSideButtonSize{420.0f, 116.0f};
constexpr glm::vec4 kCardColor{0.1f, 0.14f, 0.22f, 0.88f};
constexpr glm::vec4 kPlateColor{0.08f, 0.11f, 0.18f, 0.82f};
constexpr glm::vec4 kEffectColor{1.0f, 0.86f, 0.25f, 1.0f};
constexpr glm::vec4 kStatColor{0.75f, 0.86f, 1.0f, 1.0f};
constexpr glm::vec4 kBoostColor{1.0f, 0.82f, 0.3f, 1.0f};
constexpr glm::vec4 kDimText{0.7f, 0.74f, 0.8f, 1.0f};
constexpr float kCostGap = 6.0f;
constexpr float kBoostCheckInterval = 1.0f;

// These three tables are indexed by the same number that is cast to UpgradeType and used for rows,
// so their order must follow the enum: Hp, Attack, then Gold.
constexpr const char* kTitleKeys[] = {"Upgrade_hp_title", "Upgrade_attack_title", "Upgrade_gold_title"};
constexpr const char* kIconSprites[] = {"icon_hp", "icon_attack", "icon_gold"};
constexpr const char* kRowNames[] = {"Hp", "Attack", "Gold"};

// Accepts null and may return null, so callers test only the result.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

void ShowObject(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// One upgrade card: title, icon, level, effect, the buy control with its cost and effect.
MainUIController::UpgradeRow BuildCard(engine::World& world, engine::GameObject* root, int i) {
    MainUIController::UpgradeRow row;
    // Offsets inside the card count from its centre, with the edges at -320 and 320. The icon
    // covers -306 to -194, the text column -180 to 80 and the buy button 85 to 305, so a wider
    // button would run into the texts.
    engine::GameObject* card = UiTheme::Node(world, root, std::string("UpgradeCard") + kRowNames[i],
                                             {kCardX, kFirstCardY - kCardSpacing * static_cast<float>(i)}, kCardSize,
                                             {0.0f, 0.0f});
    UiTheme::SlicedImage(card, "rounded_panel", 24.0f, kCardColor)->color = kCardColor;
    UiTheme::Label(world, card, "Title", kTitleKeys[i], {-50.0f, 54.0f}, {260.0f, 50.0f}, 34.0f,
                   engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);
    engine::GameObject* icon = UiTheme::Node(world, card, "Icon", {-250.0f, 0.0f}, {112.0f, 112.0f});
    UiTheme::IconImage(icon, kIconSprites[i]);
    engine::Text* level = UiTheme::Label(world, card, "LevelText", "Button_upgrade_lv", {-50.0f, 2.0f},
                                         {260.0f, 54.0f}, 44.0f, engine::TextAnchor::MiddleLeft,
                                         UiTheme::kBodyText, true);
    row.levelText = level->gameObject().GetComponent<LocalizationTextSetting>();
    row.statText = UiTheme::Label(world, card, "StatText", "", {-50.0f, -52.0f}, {260.0f, 46.0f}, 34.0f,
                                  engine::TextAnchor::MiddleLeft, kStatColor);

    // The glow behind the buy control while it can be afforded.
    engine::GameObject* effect = UiTheme::Node(world, card, "UpgradeEffect", {195.0f, 0.0f},
                                               kUpgradeButtonSize + glm::vec2(22.0f, 22.0f));
    UiTheme::SlicedImage(effect, "rounded_panel", 24.0f, kEffectColor)->color = kEffectColor;
    // The glow is larger than the button by 11 on each side. It takes no raycasts, so that rim
    // does not react to a press.
    effect->GetComponent<engine::Image>()->raycastTarget = false;
    row.upgradeEffect = effect;

    // The hold handler goes before the button so it sees the pointer first.
    engine::GameObject* buy = UiTheme::Node(world, card, "UpgradeButton", {195.0f, 0.0f}, kUpgradeButtonSize);
    UiTheme::SlicedImage(buy, UiTheme::ButtonSprite(UiTheme::ButtonKind::Secondary), 20.0f,
                         {0.42f, 0.51f, 0.62f, 1.0f});
    buy->AddComponent<ButtonActionHandler_>();
    row.upgradeButton = buy->AddComponent<engine::Button>();
    engine::GameObject* coin = UiTheme::Node(world, buy, "GoldIcon", {-60.0f, 0.0f}, {54.0f, 54.0f});
    row.goldIcon = UiTheme::IconImage(coin, UiTheme::CurrencySprite(UiTheme::Currency::Gold));
    row.goldIcon->raycastTarget = false;
    row.costText = UiTheme::Label(world, buy, "CostText", "", {40.0f, 2.0f}, {kUpgradeButtonSize.x, 70.0f}, 40.0f,
                                  engine::TextAnchor::MiddleCenter, UiTheme::kButtonText, true);
    // RefreshUpgradeButtonUI centres coin and number by the text's width on one line, which
    // wrapping would spoil.
    row.costText->wrap = false;

    auto free = UiTheme::Button(world, card, "FreeUpgradeButton", UiTheme::ButtonKind::Video, "Button_free",
                                {kCardSize.x * 0.5f + 112.0f, 0.0f}, {200.0f, 84.0f});
    row.freeUpgradeButton = free.button;
    // The button sits outside the card, starting 12 units beyond its right edge.
    // RefreshFreeUpgradeUI shows it on one card at most.
    free.object->SetActive(false);
    return row;
}

}  // namespace

// ---- rules -------------------------------------------------------------------------------

int MainUIController::UpgradeLevel(const UserData& data, int index) {
    // A negative index means no upgrade and gives level 0 without a lookup.
    if (index < 0) return 0;
    return data.GetUpgradeLevel(static_cast<UserConfig::UpgradeType>(index));
}

UnlimitInt MainUIController::UpgradeCost(const UserConfig& config, const UserData& data, UpgradeType type) {
    using Talent = UserConfig::TalentType;
    const int level = UpgradeLevel(data, static_cast<int>(type));
    // The talent's stat is a percentage per level. With a stat of 2 and level 5 the discount is
    // 0.10, so a cost of 1000 becomes 900; at level 0 the full price stays. The card, the
    // affordability colour and the purchase all use this one method, so the price shown is the
    // price charged.
    const float discount = config.GetTechnologyStat(Talent::BargainSale) *
                           static_cast<float>(data.GetTalentLevel(Talent::BargainSale)) * 0.01f;
    return config.GetLevelUpCost(type, level) * (1.0f - discount);
}

UserConfig::UpgradeType MainUIController::ChooseFreeUpgrade(const UserConfig& config, const UserData& data) {
    UpgradeType best = UpgradeType::Hp;
    // Picks the upgrade with the highest cost, starting from Hp. Costs are compared without the
    // discount, which would scale all of them by the same factor and not change the choice. Costs
    // of 100, 250 and 250 give the second type, because the third is equal and not higher.
    UnlimitInt bestCost = config.GetLevelUpCost(best, UpgradeLevel(data, 0));
    for (int i = 1; i < kUpgradeCount; ++i) {
        const auto type = static_cast<UpgradeType>(i);
        const UnlimitInt cost = config.GetLevelUpCost(type, UpgradeLevel(data, i));
        if (cost > bestCost) {  // strictly: a tie keeps the lower type
            best = type;
            bestCost = cost;
        }
    }
    return best;
}

bool MainUIController::IsTechnologyNotiOn(const UserData& data) {
    // The Recycle level comes off both prices: a price of 12 at level 2 counts as 10, and 11 gears
    // exceed it.
    const int recycle = data.GetTalentLevel(UserConfig::TalentType::Recycle);
    const int gearPrice = NConstants::GetTechnologyRequiredGearCount(data.rouletteCount) - recycle;
    const int gemPrice = NConstants::GetTechnologyRequiredGemCount(data.rouletteCountWithGem) - recycle;
    // The dot needs two things at once: at least one of the two research levels below the current
    // stage, and more of either currency than its reduced price.
    const bool behind = data.techUpgradedGearLevel < data.currentStage || data.techUpgradedGemLevel < data.currentStage;
    return behind && (data.gear > gearPrice || data.gem > gemPrice);
}

std::string MainUIController::BoostTimeText(float seconds) {
    // Fractions are cut off and negative times count as zero. 3725.9 s becomes 3725 and prints as
    // 01:02:05, while 90000 s is 25 hours and prints as 01:00:00.
    const long total = seconds > 0.0f ? static_cast<long>(seconds) : 0L;
    const long hours = (total / 3600) % 24;  // the hours component: whole days are not shown
    const long minutes = (total / 60) % 60;
    const long secs = total % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", hours, minutes, secs);
    return text;
}

// ---- panel -------------------------------------------------------------------------------

MainUIController* MainUIController::Build(engine::World& world, bool dev) {
    // The root is activated only at the end of Build, when the pointers that Start and SetOnUI use
    // are in place.
    engine::GameObject* root = UiTheme::PanelRoot(world, "MainUI", kSortingOrder);
    engine::GameObject* anchor = UiTheme::Node(world, root, "MainAnchor", {0, 0}, {0, 0});
    anchor->GetComponent<engine::RectTransform>()->Stretch();

    auto* main = root->AddComponent<MainUIController>();
    main->popupAnchor = &anchor->transform();

    // Stage plate, top left.
    engine::GameObject* plate = UiTheme::Node(world, anchor, "StagePlate", {290.0f, -80.0f}, {500.0f, 116.0f},
                                              {0.0f, 1.0f});
    UiTheme::SlicedImage(plate, "rounded_panel", 24.0f, kPlateColor)->color = kPlateColor;
    engine::Text* stage = UiTheme::Label(world, plate, "StageText", "Stage_title", {0.0f, 2.0f}, {470.0f, 100.0f},
                                         64.0f, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    main->stageText = stage->gameObject().GetComponent<LocalizationTextSetting>();

    // Gold boost: a plain label, or the multiplier with the time left.
    engine::GameObject* boost = UiTheme::Node(world, anchor, "GoldBoost", {240.0f, -200.0f}, {400.0f, 96.0f},
                                              {0.0f, 1.0f});
    UiTheme::SlicedImage(boost, "rounded_panel", 24.0f, kPlateColor)->color = kPlateColor;
    UiTheme::CurrencyIcon(world, boost, UiTheme::Currency::Gold, {-150.0f, 0.0f}, 62.0f);
    engine::Text* plain = UiTheme::Label(world, boost, "PlainLabel", "Lobby_boost", {36.0f, 0.0f}, {300.0f, 80.0f},
                                         34.0f, engine::TextAnchor::MiddleCenter, kDimText);
    main->goldBoostLabel = &plain->gameObject();
    engine::Text* countdown = UiTheme::Label(world, boost, "CountdownLabel", "Button_gold_boost", {36.0f, 0.0f},
                                             {300.0f, 86.0f}, 32.0f, engine::TextAnchor::MiddleCenter, kBoostColor,
                                             true);
    main->goldBoostCountdown = countdown->gameObject().GetComponent<LocalizationTextSetting>();
    countdown->gameObject().SetActive(false);
    main->goldBoostButton = boost->AddComponent<engine::Button>();
    // The hook is tested at each press, so the scene may set openGoldBonusPanel after Build. The
    // handler is attached here and not in Start, and it does not go through BindButton.
    main->goldBoostButton->onClick.AddListener([main] {
        if (!main->openGoldBonusPanel) return;
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
        main->openGoldBonusPanel();
    });
    main->goldBoost = boost;
    boost->SetActive(false);  // RefreshBoostLabel shows it when there is something to show

    // Upgrade cards along the bottom, the play control at the bottom right.
    for (int i = 0; i < kUpgradeCount; ++i) main->rows[static_cast<size_t>(i)] = BuildCard(world, anchor, i);
    auto play = UiTheme::Button(world, anchor, "PlayButton", UiTheme::ButtonKind::Primary, "Button_play",
                                {-260.0f, 170.0f}, kPlayButtonSize);
    // Anchored to the bottom-right corner, so the offset counts from there: -260 with a width of
    // 420 leaves 50 units to the right edge.
    play.object->GetComponent<engine::RectTransform>()->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    play.label->fontSize = 64.0f;
    main->playButton = play.button;

    // Settings, between the stage plate and the currency bar.
    auto setting = UiTheme::Button(world, anchor, "SettingButton", UiTheme::ButtonKind::Secondary, "Setting_title",
                                   {700.0f, -80.0f}, {260.0f, 100.0f});
    setting.object->GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    main->settingButton = setting.button;

    // The games service's controls, one group per phone platform, in a row under the boost label.
    for (int group = 0; group < 2; ++group) {
        // Both groups are built at the same spot. Start activates at most one of them, which is
        // why they can overlap; index 0 is Android and 1 is iOS, and Start relies on that order.
        engine::GameObject* holder =
            UiTheme::Node(world, anchor, group == 0 ? "AndroidSocialGroup" : "IOSSocialGroup", {292.0f, -322.0f},
                          {510.0f, 96.0f}, {0.0f, 1.0f});
        auto ranking = UiTheme::Button(world, holder, "LeaderboardButton", UiTheme::ButtonKind::Secondary,
                                       "Lobby_leaderboard", {-128.0f, 0.0f}, {246.0f, 92.0f});
        auto achievements = UiTheme::Button(world, holder, "AchievementButton", UiTheme::ButtonKind::Secondary,
                                            "Lobby_achievements", {128.0f, 0.0f}, {246.0f, 92.0f});
        ranking.label->fontSize = 34.0f;
        achievements.label->fontSize = 34.0f;
        main->socialGroups[static_cast<size_t>(group)] = holder;
        main->leaderboardButtons[static_cast<size_t>(group)] = ranking.button;
        main->achievementButtons[static_cast<size_t>(group)] = achievements.button;
    }

    // The daily challenge and the reward tracks, stacked above the play control.
    auto special = UiTheme::Button(world, anchor, "SpecialModeButton", UiTheme::ButtonKind::Secondary, "Lobby_special",
                                   {-260.0f, 350.0f}, kSideButtonSize);
    special.object->GetComponent<engine::RectTransform>()->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    main->specialModeButton = special.button;
    main->specialModeNotiImage = UiTheme::Dot(world, special.object, {-20.0f, -20.0f});
    auto rewards = UiTheme::Button(world, anchor, "AdGiftButton", UiTheme::ButtonKind::Secondary, "Lobby_rewards",
                                   {-260.0f, 490.0f}, kSideButtonSize);
    rewards.object->GetComponent<engine::RectTransform>()->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    main->adGiftButton = rewards.button;
    main->adGiftNotiImage = UiTheme::Dot(world, rewards.object, {-20.0f, -20.0f});
    // The tank shop top right under the currency bar; the two sub-tank slots below the tank.
    using Kind = UiTheme::ButtonKind;
    auto shop = UiTheme::Button(world, anchor, "ShopButton", Kind::Secondary, "Button_shop", {-260.0f, -210.0f},
                                kSideButtonSize);
    shop.object->GetComponent<engine::RectTransform>()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    UiTheme::IconImage(UiTheme::Node(world, shop.object, "Icon", {-150.0f, 0.0f}, {90.0f, 68.0f}), "icon_tank");
    // The label moves right and narrows to make room for the icon: it now covers -95 to 195, and
    // the icon -195 to -105.
    shop.label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x = 50.0f;
    shop.label->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x = 290.0f;
    main->shopButton = shop.button;
    auto research = UiTheme::Button(world, anchor, "TechnologyButton", Kind::Secondary, "Button_research",
                                    {-260.0f, -345.0f}, kSideButtonSize);
    research.object->GetComponent<engine::RectTransform>()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    UiTheme::IconImage(UiTheme::Node(world, research.object, "Icon", {-150.0f, 0.0f}, {76.0f, 76.0f}), "icon_gear");
    research.label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x = 50.0f;
    research.label->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x = 290.0f;
    main->technologyButton = research.button;
    main->technologyDot = &UiTheme::Dot(world, research.object, {-10.0f, -10.0f})->gameObject();
    // Off until RefreshTechnologyNotiUI has looked at the record.
    main->technologyDot->SetActive(false);
    for (int slot = 0; slot < 2; ++slot) {
        // Slot 0 is centred at -115 and slot 1 at 115, leaving 30 units between the two buttons.
        // Each slot gets an add button and a change button at the same place, and RefreshSubTankUI
        // shows one of them or neither.
        const glm::vec2 at{-115.0f + 230.0f * static_cast<float>(slot), 130.0f};
        auto add = UiTheme::Button(world, anchor, "SubTankAddButton" + std::to_string(slot + 1), Kind::Secondary,
                                   "Lobby_subtank_add", at, {200.0f, 180.0f});
        add.object->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        add.label->fontSize = 30.0f;
        add.label->wrap = true;
        add.label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y = -40.0f;
        add.label->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {180.0f, 80.0f};
        UiTheme::Label(world, add.object, "Plus", "", {0.0f, 36.0f}, {120.0f, 90.0f}, 84.0f,
                       engine::TextAnchor::MiddleCenter, UiTheme::kButtonText, true)
            ->SetText("+");
        main->subTankAddButtons[static_cast<size_t>(slot)] = add.button;
        auto change = UiTheme::Button(world, anchor, "SubTankChangeButton" + std::to_string(slot + 1),
                                      Kind::Secondary, "tank_name1", at, {200.0f, 180.0f});
        change.object->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        change.label->fontSize = 30.0f;
        change.label->wrap = true;
        change.label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y = -48.0f;
        change.label->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {184.0f, 70.0f};
        UiTheme::IconImage(UiTheme::Node(world, change.object, "Icon", {0.0f, 28.0f}, {130.0f, 98.0f}), "icon_tank");
        main->subTankChangeButtons[static_cast<size_t>(slot)] = change.button;
        // Kept so that RefreshSubTankUI can switch the name; the key given above is only the
        // starting text.
        main->subTankNameTexts[static_cast<size_t>(slot)] = change.labelSetting;
        add.object->SetActive(false);
        change.object->SetActive(false);
    }

    // Developer controls. Without dev these pointers are not set here, and the code that uses them
    // tests each one for null.
    if (dev) {
        auto reveal = UiTheme::Button(world, anchor, "BossRevealButton", Kind::Secondary, "", {110.0f, -310.0f},
                                      {180.0f, 70.0f});
        reveal.object->GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        reveal.label->SetText("BOSS");
        reveal.label->fontSize = 30.0f;
        main->bossRevealButton = reveal.button;
        auto reset = UiTheme::Button(world, anchor, "DataResetButton", Kind::Secondary, "", {310.0f, -310.0f},
                                     {200.0f, 70.0f});
        reset.object->GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        reset.label->SetText("RESET");
        reset.label->fontSize = 30.0f;
        main->dataResetButton = reset.button;
        engine::GameObject* bossRow = UiTheme::Node(world, anchor, "BossButtonRow", {40.0f, -390.0f}, {10.0f, 10.0f},
                                                    {0.0f, 1.0f});
        // The number on each button is the boss index that Start's handler hands to StartBossWave.
        for (size_t b = 0; b < main->bossButtons.size(); ++b) {
            auto boss = UiTheme::Button(world, bossRow, "BossButton" + std::to_string(b), Kind::Secondary, "",
                                        {60.0f + 110.0f * static_cast<float>(b), 0.0f}, {100.0f, 70.0f});
            boss.label->SetText(std::to_string(b));
            boss.label->fontSize = 30.0f;
            main->bossButtons[b] = boss.button;
        }
        main->bossButtonRow = bossRow;
    }
    root->SetActive(true);
    return main;
}

MainUIController::~MainUIController() {
    // Clears Instance only if it still points here, so a newer lobby that has taken over stays
    // published.
    if (Instance == this) Instance = nullptr;
}

void MainUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void MainUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainUIController::Start() {
    for (int i = 0; i < kUpgradeCount; ++i) {
        UpgradeRow& row = rows[static_cast<size_t>(i)];
        if (row.upgradeButton) {
            // Buying runs through the hold handler, which calls UpgradeHP while the pointer is
            // down and ButtonUp when it is released. The button's own click has no listener;
            // adding one would buy once more on each press.
            if (auto* hold = row.upgradeButton->gameObject().GetComponent<ButtonActionHandler_>()) {
                hold->whilePointerPressed = [this, i] { UpgradeHP(i); };
                hold->onPointerUp = [this, i] { ButtonUp(i); };
            }
        }
        // The row number is copied into the handler, and TakeFreeUpgrade checks it against the
        // offer again when the press comes.
        BindButton(row.freeUpgradeButton, [this, i] {
            PlayButtonSound();
            TakeFreeUpgrade(i);
        });
    }
    BindButton(playButton, [this] {
        PlayButtonSound();
        StartGame();
    });
    BindButton(specialModeButton, [this] {
        PlayButtonSound();
        OpenSpecialMode();
    });
    // These listeners are added directly and test AcceptsInput themselves before they play a sound
    // or open anything.
    for (size_t group = 0; group < socialGroups.size(); ++group) {
        if (engine::Button* b = leaderboardButtons[group]) b->onClick.AddListener([this] {
                if (!AcceptsInput()) return;
                PlayButtonSound();
                OpenSocialScreen(true);
            });
        if (engine::Button* b = achievementButtons[group]) b->onClick.AddListener([this] {
                if (!AcceptsInput()) return;
                PlayButtonSound();
                OpenSocialScreen(false);
            });
        // Only the running phone platform's group; other platforms have no games-service controls.
        const bool shown = group == 0 ? platform::IsAndroid() : platform::IsIOS();
        if (socialGroups[group]) socialGroups[group]->SetActive(shown);
    }
    BindButton(settingButton, [this] {
        PlayButtonSound();
        OpenSetting();
    });
    BindButton(adGiftButton, [this] {
        PlayButtonSound();
        OpenAdGift();
    });
    BindButton(technologyButton, [this] {
        PlayButtonSound();
        OpenResearch();
    });
    BindButton(shopButton, [this] {
        PlayButtonSound();
        OpenShop();
    });
    for (int slot = 0; slot < 2; ++slot) {
        // The add and change buttons of a slot share one handler, since both lead to the same
        // panel for that slot.
        for (engine::Button* b : {subTankAddButtons[static_cast<size_t>(slot)], subTankChangeButtons[static_cast<size_t>(slot)]}) {
            if (!b) continue;
            b->onClick.AddListener([this, slot] {
                if (!AcceptsInput()) return;
                PlayButtonSound();
                OpenSubTank(slot);
            });
        }
    }
    if (bossRevealButton) {
        bossRevealButton->onClick.AddListener([this] {
            PlayButtonSound();
            // Folds the row of boss buttons in or out; SetOnUI folds it in again on each opening.
            if (bossButtonRow) bossButtonRow->SetActive(!bossButtonRow->activeSelf());
        });
    }
    for (size_t b = 0; b < bossButtons.size(); ++b) {
        if (!bossButtons[b]) continue;
        bossButtons[b]->onClick.AddListener([this, b] {
            if (!AcceptsInput()) return;
            PlayButtonSound();
            StartBossWave(static_cast<int>(b));
        });
    }
    if (dataResetButton) {
        dataResetButton->onClick.AddListener([this] {
            PlayButtonSound();
            ResetData();
        });
    }
    started = true;
    // Both refreshes run here whether or not SetOnUI follows, so they are current even if the
    // lobby was opened earlier.
    RefreshFreeUpgradeUI();
    RefreshTechnologyNotiUI();
    if (!openedOnce) SetOnUI();
    // Korean devices accept the terms first, then European players are asked for consent
    // before they play (neither shows elsewhere).
    auto askConsent = [] {
        if (GDPR_UIController* consent = GDPR_UIController::Instance) consent->SetOnUI(true, nullptr);
    };
    // The consent question is passed on as a callback, so it waits for the terms panel; without
    // that panel it is asked at once. The callback captures nothing and looks the consent panel up
    // only when it runs.
    if (TermUIController* terms = TermUIController::Instance)
        terms->SetOnUI(askConsent);
    else
        askConsent();
    ShowUnreadableSaveNotice();
    // Picks up a tank whose video count was reached earlier. The one-second delay lets the lobby
    // appear before a popup does.
    CheckAdReward(1.0f);
}

void MainUIController::SetOnUI() {
    SetOnPanel();
    const UserData& data = UserData::Instance();
    SetStageUI(data.currentStage);
    // The bar has to be opened again here, because each battle start closes it. Its texts are set
    // before it is shown, so it does not appear with old amounts.
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) {
        bar->SetGoldUI(data.unlimitGold);
        bar->SetGemUI(data.gem);
        bar->SetGearUI(data.gear);
        bar->SetOnUI();
    }
    RefreshFreeUpgradeUI();
    RefreshUpgradeButtonUI();
    RefreshAdGiftNotiUI();
    RefreshSpecialModeNotiUI();
    RefreshSubTankUI();
    RefreshTechnologyNotiUI();
    // A boss picked with the developer buttons, or forced in StartGame, lasts until the lobby
    // opens again; -1 means none is forced.
    UserData::cheatBossIndex = -1;
    if (bossButtonRow) bossButtonRow->SetActive(false);
    elapsedBonusCheckTime = kBoostCheckInterval + 1.0f;  // the boost label is drawn on the next frame
}

void MainUIController::CloseUI() { ClosePanel(); }

void MainUIController::SetStageUI(int stage) {
    if (!stageText) return;
    stageText->ChangeKey("Stage_title");
    // The localized text holds a "*" that the stage number takes the place of.
    stageText->SetReplacedText("*", std::to_string(stage));
}

void MainUIController::RefreshUpgradeButtonUI() {
    const UserConfig* config = UserConfig::Instance();
    // Without a configuration there are no costs or stats to show, so the cards keep what they
    // had.
    if (!config) return;
    const UserData& data = UserData::Instance();
    for (int i = 0; i < kUpgradeCount; ++i) {
        UpgradeRow& row = rows[static_cast<size_t>(i)];
        const auto type = static_cast<UpgradeType>(i);
        const int level = UpgradeLevel(data, i);
        if (row.levelText) row.levelText->SetReplacedText("*", std::to_string(level));
        if (row.statText) {
            // Shows the values at the current level, not the next one. Hp and attack are plain
            // numbers; the remaining type, gold, is a multiplier with an "x" behind it.
            switch (type) {
                case UpgradeType::Hp: row.statText->SetText(Utility::GetDefaultFloatString(config->GetHp(level))); break;
                case UpgradeType::Attack:
                    row.statText->SetText(Utility::GetDefaultFloatString(config->GetDamage(level)));
                    break;
                default: row.statText->SetText(Utility::GetFloat2String(config->GetGoldMultiplay(level)) + "x"); break;
            }
        }
        const UnlimitInt cost = UpgradeCost(*config, data, type);
        if (row.costText) {
            row.costText->SetText(cost.StrValue());
            engine::RectTransform* costRect = RectOf(row.costText);
            engine::RectTransform* iconRect = RectOf(row.goldIcon);
            if (costRect && iconRect) {
                // Centres coin and number as a pair. With a number 100 wide and a coin of 54, the
                // coin moves to -56 and covers -83 to -29, and the text moves to 33 and covers -17
                // to 83. The pair then reaches from -83 to 83 with a gap of 12, twice kCostGap. It
                // is worked out on each refresh because the width changes with the cost.
                iconRect->anchoredPosition.x = -row.costText->preferredWidth() * 0.5f - kCostGap;
                costRect->anchoredPosition.x = iconRect->sizeDelta.x * 0.5f + kCostGap;
            }
            // Gold equal to the cost counts as enough, which agrees with the test in UpgradeHP.
            // The colour table holds the affordable colour at 0 and the other at 1.
            const bool affordable = !(data.unlimitGold < cost);
            row.costText->color = upgradeButtonTextColor[affordable ? 0 : 1];
            if (row.upgradeEffect) row.upgradeEffect->SetActive(affordable);
        }
    }
}

void MainUIController::UpgradeHP(int index) {
    // Serves all three cards despite its name; the index is the row and also the upgrade type.
    if (index < 0 || index >= kUpgradeCount) return;
    UpgradeRow& row = rows[static_cast<size_t>(index)];
    // The glow goes off before any check, so a press that buys nothing hides it too. It returns
    // when ButtonUp redraws the cards on release, or earlier through the refresh after a purchase.
    if (row.upgradeEffect) row.upgradeEffect->SetActive(false);
    const UserConfig* config = UserConfig::Instance();
    if (!config) return;
    UserData& data = UserData::Instance();
    // Called again and again during a hold, so the limit and the gold are checked on each call.
    // The hold simply stops having an effect once one of them is reached.
    if (UpgradeLevel(data, index) >= UserConfig::kMaxUpgradeLevel) return;
    const UnlimitInt cost = UpgradeCost(*config, data, static_cast<UpgradeType>(index));
    if (data.unlimitGold < cost) return;

    PlayButtonSound();
    // Copied before the payment, as the count-up needs the old amount to start from. The gold is
    // lowered before PlayGoldAction, because that animation ends on the recorded value.
    const UnlimitInt before = data.unlimitGold;
    data.unlimitGold = data.unlimitGold - cost;
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->PlayGoldAction(before, data.unlimitGold);
    // A record with a shorter list is filled up with level 1, so the index below exists: a list
    // holding only a 7 becomes 7, 1, 1.
    if (data.upgradeLevel.size() < static_cast<size_t>(kUpgradeCount)) data.upgradeLevel.resize(kUpgradeCount, 1);
    data.upgradeLevel[static_cast<size_t>(index)] += 1;
    // Redrawn at once, as the next cost, the level and the other cards' affordability have all
    // changed.
    RefreshUpgradeButtonUI();
    // Saved after both gold and level have changed, so one save holds the payment together with
    // what it bought.
    UserData::SaveData();
}

void MainUIController::ButtonUp(int index) {
    (void)index;
    // One purchase affects every card through the shared gold, so all rows are redrawn whichever
    // was released. This also brings back the glow that UpgradeHP switched off.
    RefreshUpgradeButtonUI();
}

void MainUIController::RefreshFreeUpgradeUI() {
    const UserConfig* config = UserConfig::Instance();
    // Starts from None on each call, so an offer whose time has not come disappears. A stored time
    // earlier than now makes the offer due, and ChooseFreeUpgrade names its card.
    freeUpgradeType = UpgradeType::None;
    if (config && UserData::GetFreeUpgradeTime() < Utility::Now()) {
        freeUpgradeType = ChooseFreeUpgrade(*config, UserData::Instance());
    }
    for (int i = 0; i < kUpgradeCount; ++i) {
        // Only the row whose number equals the chosen type is shown; None equals no row, so all
        // three buttons are hidden.
        ShowObject(rows[static_cast<size_t>(i)].freeUpgradeButton, static_cast<int>(freeUpgradeType) == i);
    }
}

void MainUIController::TakeFreeUpgrade(int index) {
    // Only the row now on offer can be taken; a press that arrives after the offer has moved or
    // ended is dropped.
    if (index < 0 || index >= kUpgradeCount || static_cast<int>(freeUpgradeType) != index) return;
    if (UpgradeLevel(UserData::Instance(), index) >= UserConfig::kMaxUpgradeLevel) return;
    // One video at a time: a second press while a call is pending does not start another.
    if (freeUpgradeVideo.Pending()) return;
    RewardedVideo::Offer offer;
    offer.name = "free upgrade";
    // Captures only the row number and works on UserData, so granting the level does not need this
    // panel. The maximum is tested again because the level may have risen since the press.
    offer.reward = [index] {
        UserData& data = UserData::Instance();
        if (UpgradeLevel(data, index) >= UserConfig::kMaxUpgradeLevel) return;
        if (data.upgradeLevel.size() < static_cast<size_t>(kUpgradeCount)) data.upgradeLevel.resize(kUpgradeCount, 1);
        data.upgradeLevel[static_cast<size_t>(index)] += 1;
        // The wait for the next offer starts when the reward is granted, not when the button is
        // pressed.
        UserData::SetFreeUpgradeTime(Utility::Now() + std::chrono::minutes(kFreeUpgradeMinutes));
    };
    // The visible half of the reward: takes the offer off its card and redraws level, stats and
    // cost. It runs apart from the grant, as it needs the panel's widgets.
    offer.showReward = [this, index] {
        freeUpgradeType = UpgradeType::None;
        ShowObject(rows[static_cast<size_t>(index)].freeUpgradeButton, false);
        RefreshUpgradeButtonUI();
    };
    // The video count may have reached a video tank.
    offer.closed = [this] { CheckAdReward(1.0f); };
    freeUpgradeVideo = RewardedVideo::Play(world(), std::move(offer));
}

void MainUIController::WithdrawFreeUpgrade() {
    // Called at the end of each battle start. An offer that was showing and not taken is lost and
    // its waiting time starts over; with no offer showing, the running wait is left as it is.
    if (freeUpgradeType == UpgradeType::None) return;
    // None has already returned above, so the type is a valid index into kRowNames.
    engine::LogInfo("Reset Free Upgrade Time - ", kRowNames[static_cast<int>(freeUpgradeType)]);
    UserData::SetFreeUpgradeTime(Utility::Now() + std::chrono::minutes(kFreeUpgradeMinutes));
    freeUpgradeType = UpgradeType::None;
    for (UpgradeRow& row : rows) ShowObject(row.freeUpgradeButton, false);
}

void MainUIController::RefreshTechnologyNotiUI() {
    if (technologyDot) technologyDot->SetActive(IsTechnologyNotiOn(UserData::Instance()));
}

void MainUIController::RefreshSubTankUI() {
    const UserData& data = UserData::Instance();
    // Two pairs of fields are put into arrays so that one loop serves both slots. A locked slot
    // shows neither button, an open one with a negative tank index shows the add button, and one
    // with a tank shows the change button with that tank's name. First slot open with -1 and
    // second locked leaves a single add button.
    const bool open[] = {data.isFirstSlotUnlock, data.isSecondSlotUnlock};
    const int tank[] = {data.firstSubTankIndex, data.secondSubTankIndex};
    for (size_t slot = 0; slot < 2; ++slot) {
        ShowObject(subTankAddButtons[slot], open[slot] && tank[slot] < 0);
        ShowObject(subTankChangeButtons[slot], open[slot] && tank[slot] >= 0);
        if (open[slot] && tank[slot] >= 0 && subTankNameTexts[slot])
            subTankNameTexts[slot]->ChangeKey(ShopUIController::TankNameKey(tank[slot]));
    }
}

void MainUIController::CheckAdReward(float delay) { StartRoutine(CheckAdRewardAfter(delay), "CheckAdReward"); }

engine::Routine MainUIController::CheckAdRewardAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    // The count is read after the delay, so videos finished in the meantime are included.
    // Unlocking happens in this call, and the popup only announces it: without the popup the tanks
    // are unlocked all the same.
    for (UserConfig::TankType tank : ShopUIController::UnlockByAdViewCount(UserData::Instance())) {
        engine::LogInfo("tank ", static_cast<int>(tank), " unlocked by the video count");
        if (TankUnlockUIController* popup = TankUnlockUIController::Instance) popup->SetOnUI(tank);
    }
}

void MainUIController::OpenShop() {
    ShopUIController* shop = ShopUIController::Instance;
    // Tested before CloseUI, so that a missing shop leaves the lobby open and not an empty screen.
    // OpenSubTank follows the same order.
    if (!shop) return;
    CloseUI();
    shop->SetOnUI(true);
}

void MainUIController::OpenResearch() {
    // Unlike the shop, research opens over the lobby, which is not closed.
    if (TechnologyUpgradeUIController* research = TechnologyUpgradeUIController::Instance) research->SetOnUI();
}

void MainUIController::OpenSubTank(int slot) {
    SubTankUIController* panel = SubTankUIController::Instance;
    if (!panel) return;
    CloseUI();
    // Any slot other than 1 is treated as the first.
    panel->SetOnUI(slot == 1 ? 1 : 0);
}

void MainUIController::SetTankStats() {
    const UserConfig* config = UserConfig::Instance();
    // The tank in use (SelectTank may have switched it since the scene was built).
    TankController* active = TankController::Instance ? TankController::Instance : tank;
    if (!config || !active) return;
    const UserData& data = UserData::Instance();
    // Level 0 of the list is hp and level 1 is attack, as in the enum. The speed comes straight
    // from the configuration and has no upgrade. Every battle start calls this, so upgrades bought
    // in the lobby reach the tank before the wave begins.
    active->SetTankStat(config->GetHp(UpgradeLevel(data, 0)), config->GetDamage(UpgradeLevel(data, 1)),
                      config->moveSpeed);
}

void MainUIController::BeginWave(int stage, int wave) {
    // The scene's hook goes first and InGameManager is the fallback; with neither, no wave starts.
    if (startWave) {
        startWave(stage, wave, false);
    } else if (InGameManager* game = InGameManager::Instance) {
        game->StartWave(stage, wave, false);
    }
}

void MainUIController::StartGame() {
    // Abilities left from the last battle are cleared before the new one starts.
    if (PauseUIController* pause = PauseUIController::Instance) pause->ClearAbility();
    CloseUI();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->CloseUI();
    SetTankStats();
    // A negative forcedBossIndex means nothing is forced and leaves the current choice alone.
    if (forcedBossIndex >= 0) UserData::cheatBossIndex = forcedBossIndex;
    // Stages count from 1, so a record that still holds 0 starts stage 1.
    const int stage = std::max(1, UserData::Instance().currentStage);
    BeginWave(stage, firstWave);
    // Comes after the wave has been started, so an offer not taken before the battle is given up
    // here.
    WithdrawFreeUpgrade();
}

void MainUIController::OpenSpecialMode() {
    SpecialModeUIController* panel = SpecialModeUIController::Instance;
    if (!panel) return;
    // Cleared on opening the panel as well as in StartSpecialMode, so abilities from an earlier
    // battle are gone while the player chooses.
    if (PauseUIController* pause = PauseUIController::Instance) pause->ClearAbility();
    // The lobby stays open behind the panel; StartSpecialMode closes it once a level and an
    // ability count come back.
    panel->SetOnUI([this](int level, int abilityCount) { StartSpecialMode(level, abilityCount); });
}

void MainUIController::StartSpecialMode(int level, int abilityCount) {
    // Old abilities are cleared first and the mode's own are added further down. Keep this order,
    // so the new ones are not at risk of being cleared too.
    if (PauseUIController* pause = PauseUIController::Instance) pause->ClearAbility();
    CloseUI();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->CloseUI();
    SetTankStats();
    if (tank) {
        const auto abilities = SpecialModeUIController::StoredAbilities();
        // Limits the count to what is stored: a request for 5 with 3 stored adds 3, and a negative
        // one adds none.
        const int n = std::clamp(abilityCount, 0, static_cast<int>(abilities.size()));
        for (int i = 0; i < n; ++i) tank->AddAbility(abilities[static_cast<size_t>(i)]);
    }
    // Follows BeginWave's pattern of hook first and manager second, but with calls that take the
    // level and no stage or wave.
    if (startSpecialMode) {
        startSpecialMode(level);
    } else if (InGameManager* game = InGameManager::Instance) {
        game->StartSpecialModeWave(level);
    }
    WithdrawFreeUpgrade();
}

void MainUIController::OpenAdGift() {
    AdGiftUIController* panel = AdGiftUIController::Instance;
    if (!panel) return;
    // Set again on each opening. What is collected there can change both the badge and which
    // upgrades are affordable, so both are redrawn on closing.
    panel->onClosed = [this] {
        RefreshAdGiftNotiUI();
        RefreshUpgradeButtonUI();
    };
    panel->SetOnUI();
}

void MainUIController::OpenSocialScreen(bool leaderboard) {
    MobileSocialPlatformManager& social = MobileSocialPlatformManager::Instance(world());
    // Takes the manager as an argument, so the same step serves the signed-in case now and the
    // callback later.
    auto show = [leaderboard](MobileSocialPlatformManager& s) {
        if (leaderboard) s.ShowLeaderboard();
        else s.ShowAchievementUI();
    };
    if (social.IsAuthenticated()) {
        // Remembers that the player uses the service; the same flag is set after a successful
        // sign-in below.
        UserData::SetIsAutoSocialAuthenticate(true);
        show(social);
        return;
    }
    // The loading screen stays up while the sign-in is awaited, and the callback closes it first,
    // whatever the outcome.
    if (LoadingUIController* loading = LoadingUIController::Instance()) loading->SetOnUI();
    social.Authenticate([this, show](bool signedIn) {
        if (LoadingUIController* loading = LoadingUIController::Instance()) loading->CloseUI();
        if (!signedIn) {
            // A failed sign-in is explained only on iOS; elsewhere the player is simply back in
            // the lobby.
            if (platform::IsIOS()) {
                if (PopupUIController* popup = PopupUIController::Instance())
                    popup->SetOnUI("Popup_Gamecenter", "Popup_Gamecenter_txt", "Button_Ok", nullptr);
            }
            return;
        }
        UserData::SetIsAutoSocialAuthenticate(true);
        PlatformCloudSave::Instance(world()).GetIsGameData(PlatformCloudSave::kSaveDataName, nullptr, nullptr);
        // The answer can come much later, so the manager is looked up again through Existing and
        // tested, and the reference from above is not kept in the callback.
        if (MobileSocialPlatformManager* s = MobileSocialPlatformManager::Existing()) show(*s);
    });
}

void MainUIController::OpenSetting() {
    if (SettingUIController* panel = SettingUIController::Instance) panel->SetOnUI();
}

void MainUIController::RefreshAdGiftNotiUI() {
    // Lit as soon as at least one reward can be claimed.
    if (adGiftNotiImage) adGiftNotiImage->gameObject().SetActive(RewardTrackRules::AnyClaimable(UserData::Instance()));
}

void MainUIController::RefreshSpecialModeNotiUI() {
    if (!specialModeNotiImage) return;
    const int stage = UserData::Instance().currentStage;
    bool free = false;
    // Stops at the first level that is free now, since one is enough to light the dot.
    for (int l = 0; l < SpecialModeRules::kLevelCount && !free; ++l) free = SpecialModeRules::IsLevelFreeNow(l, stage);
    specialModeNotiImage->gameObject().SetActive(free);
}

void MainUIController::StartBossWave(int bossIndex) {
    // Set before the wave starts so it is in place when the boss is needed. It stays set through
    // the battle, and SetOnUI puts it back to -1.
    UserData::cheatBossIndex = bossIndex;
    CloseUI();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->CloseUI();
    if (PauseUIController* pause = PauseUIController::Instance) pause->ClearAbility();
    SetTankStats();
    const int stage = std::max(1, UserData::Instance().currentStage);
    if (startWave) {
        // The hook gets the boss wave's number, while the fallback has a call of its own for that
        // wave and needs only the stage.
        startWave(stage, InGameManager::kBossWave, false);
    } else if (InGameManager* game = InGameManager::Instance) {
        game->StartWave10(stage);
    }
    WithdrawFreeUpgrade();
}

void MainUIController::ResetData() {
    // Erases every stored setting, not only the progress.
    if (engine::Settings* settings = engine::Settings::Current()) settings->DeleteAll();
    // The record in memory starts over too, or the next save would write the old progress back.
    UserData fresh;
    fresh.InitializeData();
    UserData::Instance() = std::move(fresh);
    engine::LogInfo("developer data reset: every stored setting erased");
    // Redraws the whole lobby from the fresh record, or the old stage, levels and amounts would
    // stay on screen.
    SetOnUI();
}

void MainUIController::ShowUnreadableSaveNotice() {
    // The popup is tested before the notice is taken, so a notice is not used up while there is
    // nowhere to show it.
    if (!PopupUIController::Instance()) return;
    if (auto notice = UserData::TakeUnreadableSaveNotice()) {
        PopupUIController::Instance()->SetOnUI(UserData::kUnreadableSaveTitleKey, UserData::kUnreadableSaveNoticeKey,
                                               "Button_Ok", nullptr);
    }
}

void MainUIController::RefreshBoostLabel() {
    const UserData& data = UserData::Instance();
    // Serves both as the text's first line and as the sign that a boost runs, null meaning none.
    // Triple goes before double: 7200 s of triple with 100 s of double left gives a 3 above
    // 02:00:00.
    const char* multiplier = data.remainTripleTime > 0.0f ? "3\n" : (data.remainDoubleTime > 0.0f ? "2\n" : nullptr);
    // Without its panel the control only tells a running boost's time, and is not pressable.
    if (goldBoost) goldBoost->SetActive(openGoldBonusPanel || multiplier);
    if (goldBoostButton) goldBoostButton->interactable = static_cast<bool>(openGoldBonusPanel);
    // The plain label and the countdown share one place, so exactly one of them is meant to be on
    // at a time.
    if (goldBoostLabel) goldBoostLabel->SetActive(multiplier == nullptr);
    if (!goldBoostCountdown) return;
    goldBoostCountdown->gameObject().SetActive(multiplier != nullptr);
    if (multiplier) {
        const float left = data.remainTripleTime > 0.0f ? data.remainTripleTime : data.remainDoubleTime;
        goldBoostCountdown->SetReplacedText("*", multiplier + BoostTimeText(left));
    }
}

void MainUIController::Update() {
    // A hidden lobby does no timed work; SetOnUI brings everything up to date when it opens again.
    if (!IsVisible()) return;
    // Counts game time, while the dot and the glow below use unscaled time and keep moving when
    // game time is slowed or stopped.
    elapsedBonusCheckTime += world().time().deltaTime;
    if (elapsedBonusCheckTime > kBoostCheckInterval) {
        elapsedBonusCheckTime = 0.0f;
        RefreshBoostLabel();
        // An offer that falls due while the player sits in the lobby shows without a round trip.
        if (freeUpgradeType == UpgradeType::None) RefreshFreeUpgradeUI();
    }
    if (adGiftNotiImage && adGiftNotiImage->gameObject().activeSelf()) {
        // The dot swells between 0.82 and 1.18 of its size, once in about 1.05 s.
        const float beat = 1.0f + 0.18f * std::sin(static_cast<float>(world().time().unscaledTime) * 6.0f);
        adGiftNotiImage->gameObject().transform().SetLocalScale(glm::vec3(beat, beat, 1.0f));
    }
    // The upgrade glow breathes in real time.
    const float pulse = 0.55f + 0.45f * std::sin(static_cast<float>(world().time().unscaledTime) * 4.0f);
    // The alpha runs from 0.1 to 1.0 about every 1.57 s. Hidden glows get it too, so one that
    // appears later is in step with the others.
    for (UpgradeRow& row : rows) {
        if (row.upgradeEffect) {
            if (auto* image = row.upgradeEffect->GetComponent<engine::Image>()) image->color.a = pulse;
        }
    }
}

glm::vec2 MainUIController::ScreenCentreOf(const engine::Button* button) {
    // A missing or hidden button gives (-1, -1). The methods below test x for a negative value to
    // tell that from a real position.
    if (!button || !button->gameObject().activeInHierarchy()) return {-1.0f, -1.0f};
    const engine::RectTransform* rt = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return {-1.0f, -1.0f};
    // The rectangle holds x, y, width and height, so half the size added to the corner gives the
    // centre.
    const glm::vec4 r = rt->rect();
    const glm::vec2 c = rt->LocalToCanvas({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
    // Canvas y grows upward and screen y downward, hence the subtraction. A centre at (960, 540)
    // with scale 0.5 on a screen 1080 high gives (480, 810).
    return {c.x * rt->canvasScale_, rt->screenHeight_ - c.y * rt->canvasScale_};
}

glm::vec2 MainUIController::PlayButtonScreenPosition() const { return ScreenCentreOf(playButton); }

glm::vec2 MainUIController::LeaderboardButtonScreenPosition() const {
    // At most one platform's group is active, and the hidden one answers with -1, so the first
    // valid position is the visible button. Where neither group is shown the result is (-1, -1).
    for (const engine::Button* button : leaderboardButtons) {
        const glm::vec2 at = ScreenCentreOf(button);
        if (at.x >= 0.0f) return at;
    }
    return {-1.0f, -1.0f};
}

glm::vec2 MainUIController::ShopButtonScreenPosition() const { return ScreenCentreOf(shopButton); }

glm::vec2 MainUIController::TechnologyButtonScreenPosition() const { return ScreenCentreOf(technologyButton); }

glm::vec2 MainUIController::SubTankButtonScreenPosition(int slot) const {
    if (slot < 0 || slot > 1) return {-1.0f, -1.0f};
    const glm::vec2 add = ScreenCentreOf(subTankAddButtons[static_cast<size_t>(slot)]);
    // The add button is tried first and then the change button, as at most one of them is visible.
    // A locked slot shows neither and gives (-1, -1).
    return add.x >= 0.0f ? add : ScreenCentreOf(subTankChangeButtons[static_cast<size_t>(slot)]);
}

glm::vec2 MainUIController::UpgradeButtonScreenPosition(int index) const {
    // An index outside the rows gets the same answer as a hidden button, so callers need only one
    // test.
    if (index < 0 || index >= kUpgradeCount) return {-1.0f, -1.0f};
    return ScreenCentreOf(rows[static_cast<size_t>(index)].upgradeButton);
}

glm::vec2 MainUIController::FreeUpgradeButtonScreenPosition(int index) const {
    if (index < 0 || index >= kUpgradeCount) return {-1.0f, -1.0f};
    // Valid only for the row that has the offer, since the free buttons of the other rows are
    // hidden.
    return ScreenCentreOf(rows[static_cast<size_t>(index)].freeUpgradeButton);
}

}  // namespace qs
