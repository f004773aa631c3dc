/*
 * Builds the stage-clear panel and fills it for each cleared stage. Build authors both reward
 * layouts side by side on one body, and SetOnUI shows one of them, so the panel is never rebuilt
 * between stages. SetOnUI first resets the shared panel state with the total and the texts that
 * will count up, then starts a routine: CountUp from the base class for the normal layout,
 * ExtraCountUp here for the extra gold one. Both layouts share the title, the badge and the base
 * class's offer step.
 */
#include "battle/StageClearUIController.h"

#include <string>

#include "battle/BattlePanelLayout.h"
#include "core/LocalizationTextSetting.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/UiTheme.h"

namespace qs {
namespace {

constexpr glm::vec2 kBodySize{1200.0f, 800.0f};
// Badge positions for the two layouts; SetOnUI picks one on every opening because the same badge
// object serves both.
constexpr glm::vec2 kNormalBadge{380.0f, 110.0f};
constexpr glm::vec2 kExtraBadge{440.0f, 230.0f};
constexpr glm::vec4 kCaption{0.75f, 0.85f, 1.0f, 1.0f};

}  // namespace

StageClearUIController* StageClearUIController::Instance = nullptr;

StageClearUIController* StageClearUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "StageClearUI", kBodySize, "Stage_clear_title");
    auto* panel = layout.root->AddComponent<StageClearUIController>();
    panel->popupAnchor = &layout.anchor->transform();
    panel->clearText = layout.title->gameObject().GetComponent<LocalizationTextSetting>();

    panel->normalModeReward = UiTheme::Node(world, layout.body, "NormalModeReward", {0.0f, 40.0f}, {1000.0f, 300.0f});
    panel->goldText = panel->GoldLabel(world, panel->normalModeReward, "GoldText", {0.0f, 0.0f}, 72.0f);

    // The extra gold layout: stage gold and extra gold on their own rows, the gears beneath.
    panel->extraGoldModeReward = UiTheme::Node(world, layout.body, "ExtraGoldModeReward", {0.0f, 40.0f},
                                               {1100.0f, 500.0f});
    // Makes one line of the extra layout at height y: caption on the left, currency icon, amount
    // on the right. It returns only the amount text, which starts empty. The caption object takes
    // the name plus "Label", so "AddedGoldText" gets "AddedGoldTextLabel" beside it.
    auto row = [&](const char* name, const char* key, float y, UiTheme::Currency currency, float size) {
        UiTheme::Label(world, panel->extraGoldModeReward, std::string(name) + "Label", key, {-300.0f, y},
                       {380.0f, 70.0f}, 40.0f, engine::TextAnchor::MiddleRight, kCaption, true);
        UiTheme::CurrencyIcon(world, panel->extraGoldModeReward, currency, {-50.0f, y}, size);
        return UiTheme::Label(world, panel->extraGoldModeReward, name, "", {220.0f, y}, {440.0f, 80.0f}, 56.0f,
                              engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);
    };
    panel->extraModeGoldText = row("ExtraModeGoldText", "Result_stage_gold", 150.0f, UiTheme::Currency::Gold, 66.0f);
    panel->addedGoldText = row("AddedGoldText", "Result_extra_gold", 40.0f, UiTheme::Currency::Gold, 66.0f);
    // The gear line has a node of its own, unlike the gold rows, so that ExtraCountUp can hide,
    // show and scale caption, icon and number together. Its children therefore sit at y = 0
    // relative to this node.
    panel->gearUIObj = UiTheme::Node(world, panel->extraGoldModeReward, "GearUI", {0.0f, -80.0f}, {1100.0f, 90.0f});
    UiTheme::Label(world, panel->gearUIObj, "GearLabel", "Result_gears", {-300.0f, 0.0f}, {380.0f, 70.0f}, 40.0f,
                   engine::TextAnchor::MiddleRight, kCaption, true);
    UiTheme::CurrencyIcon(world, panel->gearUIObj, UiTheme::Currency::Gear, {-50.0f, 0.0f}, 66.0f);
    panel->gearText = UiTheme::Label(world, panel->gearUIObj, "GearText", "", {220.0f, 0.0f}, {440.0f, 80.0f}, 56.0f,
                                     engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);

    panel->AuthorCommon(world, layout, kNormalBadge);
    layout.root->SetActive(true);
    return panel;
}

void StageClearUIController::Awake() {
    ResultPanelController::Awake();
    // The panel that woke last is the one reachable through Instance.
    Instance = this;
}

void StageClearUIController::OnDestroy() {
    // Cleared only while it still points here, so destroying an older panel doesn't drop a newer
    // one.
    if (Instance == this) Instance = nullptr;
}

void StageClearUIController::SetOnUI(bool extraMode, int stageIndex, const UnlimitInt& earnedGold,
                                     const UnlimitInt& extraGold, int gear, int multiply, bool isX5) {
    // Pairs each visible gold text with the amount it counts to. Two entries belong to the extra
    // layout and one to the normal layout, which must match the reward node activated below.
    std::vector<GoldLine> goldLines;
    if (extraMode) {
        goldLines.push_back({extraModeGoldText, earnedGold, {}});
        goldLines.push_back({addedGoldText, extraGold, {}});
    } else {
        goldLines.push_back({goldText, earnedGold, {}});
    }
    // The total is the boosted sum of both amounts: 300 earned and 50 extra with multiply 2 give
    // 700. goldLines is moved from here and must not be used afterwards.
    ResetForOpen((earnedGold + extraGold) * multiply, std::move(goldLines));
    SetOnPanel();  // after the reset: it starts the panel's fade-in
    isExtraMode = extraMode;
    extraModeGold = extraGold;
    isX10_Bonus = isX5;
    // In the extra layout the counter has already moved on, so it is taken back by one: stageIndex
    // 8 shows stage 7, while the normal layout shows stageIndex 7 as 7.
    shownStage = extraMode ? stageIndex - 1 : stageIndex;
    // The localized title carries a "*" where the stage number goes.
    if (clearText) clearText->SetReplacedText("*", std::to_string(shownStage));
    if (normalModeReward) normalModeReward->SetActive(!extraMode);
    if (extraGoldModeReward) extraGoldModeReward->SetActive(extraMode);
    if (gearText) gearText->SetText(std::to_string(gear));
    // Hidden on every opening, even if an earlier one left it showing; ExtraCountUp reveals it
    // once the gold has finished counting.
    if (gearUIObj) gearUIObj->SetActive(false);
    if (bonusBadge)
        bonusBadge->GetComponent<engine::RectTransform>()->anchoredPosition = extraMode ? kExtraBadge : kNormalBadge;
    StartRoutine(extraMode ? ExtraCountUp(multiply) : CountUp(multiply), "CountUp");
}

engine::Routine StageClearUIController::ExtraCountUp(int multiply) {
    float t = 0.0f;
    while (t < kCountSeconds) {
        ShowLines(t / kCountSeconds, 1);
        co_await engine::WaitFrame{};
        t += world().time().deltaTime;
    }
    // The loop leaves as soon as t reaches kCountSeconds, so its last drawn fraction is below 1.
    // This call puts the full amounts on screen.
    ShowLines(1.0f, 1);
    co_await engine::WaitSeconds(0.5f);
    // With multiply 1 there is no badge, and its half second is skipped too.
    if (multiply >= 2) {
        PlayBadge(multiply);
        co_await engine::WaitSeconds(0.5f);
    }
    // The gears pop in under the gold.
    if (gearUIObj) {
        engine::Transform& g = gearUIObj->transform();
        // Scaled to zero before activation so the line can't flash at full size for a frame.
        // OutBack overshoots slightly before it settles at 1.
        g.SetLocalScale(glm::vec3(0.0f));
        gearUIObj->SetActive(true);
        world().tweens().Scale(g, glm::vec3(1.0f), 0.2f).SetEase(engine::Ease::OutBack);
    }
    // Covers the 0.2 s pop and leaves the gears at rest for about 0.6 s before the offer.
    co_await engine::WaitSeconds(0.8f);
    ShowOffer();
}

}  // namespace qs
