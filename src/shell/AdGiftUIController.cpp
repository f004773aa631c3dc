/*
 * Builds and runs the reward panel: one tab per track, a gauge with step points, and two lanes of
 * reward cards, normal and battle pass. Build creates the nodes and stores pointers to them, Start
 * binds the buttons, and SetOnUI opens the panel. SetUIState redraws everything for one tab and
 * sets currentTabState and currentStep, which DrawCard and Receive rely on. Thresholds, rewards
 * and payment come from RewardTrackRules; this code only shows them and passes claims on.
 */
#include "shell/AdGiftUIController.h"

#include <string>

#include "core/LocalizationTextSetting.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {

AdGiftUIController* AdGiftUIController::Instance = nullptr;

namespace {

using Rules = RewardTrackRules;
using Tab = Rules::TabState;

constexpr int kSortingOrder = 40;
constexpr glm::vec2 kBodySize{1720.0f, 960.0f};
// The gauge runs from -560 to 680 across the body. The lane labels, 220 wide around -720, end at
// -610 and so stay clear of it.
constexpr float kGaugeWidth = 1240.0f;
constexpr float kGaugeLeft = -560.0f;
constexpr float kGaugeY = 200.0f;
constexpr float kNormalLaneY = 10.0f;
constexpr float kBpLaneY = -250.0f;
constexpr glm::vec2 kCardSize{210.0f, 210.0f};
constexpr float kPointSize = 44.0f;
constexpr glm::vec4 kGaugeBack{0.1f, 0.13f, 0.2f, 1.0f};
constexpr glm::vec4 kGaugeFill{1.0f, 0.72f, 0.2f, 1.0f};
constexpr glm::vec4 kCardColor{0.16f, 0.21f, 0.3f, 1.0f};
constexpr glm::vec4 kBpCardColor{0.3f, 0.2f, 0.42f, 1.0f};
constexpr glm::vec4 kAvailableColor{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kReceivedColor{0.04f, 0.05f, 0.08f, 0.72f};
constexpr glm::vec4 kCountColor{0.75f, 0.86f, 1.0f, 1.0f};
constexpr glm::vec4 kRewardColor{1.0f, 1.0f, 1.0f, 1.0f};
// Indexed by track number, so the order must match TabState and there must be a key for every
// track.
constexpr const char* kTabKeys[] = {"Reward_tab_ad", "Reward_tab_stage", "Reward_tab_mode"};

// Steps count from 0 and take the fill entry after their own index, so a point sits where the
// gauge reaches it: an entry of 0.5 gives -560 + 620 = 60.
float StepX(int step) { return kGaugeLeft + kGaugeWidth * Rules::fillAmounts[static_cast<size_t>(step + 1)]; }

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// Builds one card with all its possible contents; which of them show is left to DrawCard, so the
// same card serves every tab.
AdGiftUIController::StepCard BuildCard(engine::World& world, engine::GameObject* body, int step, bool bp) {
    AdGiftUIController::StepCard card;
    const glm::vec2 at{StepX(step), bp ? kBpLaneY : kNormalLaneY};
    const std::string name = std::string(bp ? "BPStep" : "Step") + std::to_string(step);
    // Made before the card and 20 units larger, so it shows as a 10-unit rim around it. It is a
    // sibling of the card and not a child, so it is switched on its own.
    engine::GameObject* glow = UiTheme::Node(world, body, name + "Available", at, kCardSize + glm::vec2(20.0f));
    UiTheme::SlicedImage(glow, "rounded_panel", 24.0f, kAvailableColor)->color = kAvailableColor;
    glow->GetComponent<engine::Image>()->raycastTarget = false;
    card.availableUI = glow;

    engine::GameObject* o = UiTheme::Node(world, body, name, at, kCardSize);
    const glm::vec4 colour = bp ? kBpCardColor : kCardColor;
    UiTheme::SlicedImage(o, "rounded_panel", 24.0f, colour)->color = colour;
    card.receiveButton = o->AddComponent<engine::Button>();
    // The three icons share one spot, since DrawCard leaves only the one for the reward's kind
    // active.
    card.goldIcon = UiTheme::CurrencyIcon(world, o, UiTheme::Currency::Gold, {0.0f, 32.0f}, 96.0f);
    card.gemIcon = UiTheme::CurrencyIcon(world, o, UiTheme::Currency::Gem, {0.0f, 32.0f}, 96.0f);
    card.gearIcon = UiTheme::CurrencyIcon(world, o, UiTheme::Currency::Gear, {0.0f, 32.0f}, 96.0f);
    for (engine::Image* icon : {card.goldIcon, card.gemIcon, card.gearIcon}) icon->raycastTarget = false;
    card.rewardText = UiTheme::Label(world, o, "RewardText", "", {0.0f, -58.0f}, {200.0f, 56.0f}, 40.0f,
                                     engine::TextAnchor::MiddleCenter, kRewardColor, true);
    // Takes the same place as the plain amount: gold is given as hours of income in a localized
    // sentence, other rewards as a bare number.
    engine::Text* hours = UiTheme::Label(world, o, "RewardHoursText", "Reward_gold_hours", {0.0f, -58.0f},
                                         {200.0f, 56.0f}, 34.0f, engine::TextAnchor::MiddleCenter, kRewardColor, true);
    card.rewardHoursText = hours->gameObject().GetComponent<LocalizationTextSetting>();

    // The cover lies over the whole card but takes no clicks, so the button beneath still gets
    // them. Receive has to refuse a repeated claim itself.
    engine::GameObject* received = UiTheme::Node(world, o, "Received", {0, 0}, kCardSize);
    received->AddComponent<engine::Image>()->color = kReceivedColor;
    received->GetComponent<engine::Image>()->raycastTarget = false;
    UiTheme::Label(world, received, "Text", "Reward_received", {0, 0}, {200.0f, 60.0f}, 34.0f,
                   engine::TextAnchor::MiddleCenter, kAvailableColor, true);
    card.receivedUI = received;
    return card;
}

}  // namespace

// Creates the panel's nodes in code and gives the component its pointers. The caller gets the
// component, while the nodes belong to the world.
AdGiftUIController* AdGiftUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "AdGiftUI", kSortingOrder, kBodySize, "Reward_title", "AdGiftAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;

    auto* panel = root->AddComponent<AdGiftUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    panel->closeButton = UiTheme::CloseButton(world, body).button;

    for (int t = 0; t < Rules::kTrackCount; ++t) {
        // Centres fall at -420, 0 and 420; with a width of 390 that leaves 30 units between
        // neighbours.
        auto tab = UiTheme::Button(world, body, std::string("Tab") + std::to_string(t), UiTheme::ButtonKind::Secondary,
                                   kTabKeys[t], {-420.0f + 420.0f * static_cast<float>(t), 318.0f}, {390.0f, 88.0f});
        tab.label->fontSize = 34.0f;
        panel->tabButtons[static_cast<size_t>(t)] = tab.button;
        panel->tabNotiImages[static_cast<size_t>(t)] = UiTheme::Dot(world, tab.object, {-18.0f, -18.0f});
    }

    panel->countText = UiTheme::Label(world, body, "CountText", "", {-720.0f, kGaugeY}, {220.0f, 60.0f}, 40.0f,
                                      engine::TextAnchor::MiddleCenter, kCountColor, true);
    engine::GameObject* gauge =
        UiTheme::Node(world, body, "Gauge", {kGaugeLeft + kGaugeWidth * 0.5f, kGaugeY}, {kGaugeWidth, 26.0f});
    gauge->AddComponent<engine::Image>()->color = kGaugeBack;
    engine::GameObject* fg = UiTheme::Node(world, gauge, "GaugeFg", {0, 0}, {kGaugeWidth, 26.0f});
    engine::Image* fill = fg->AddComponent<engine::Image>();
    fill->color = kGaugeFill;
    // A filled image draws only the share given by fillAmount, so SetUIState moves the gauge
    // without resizing the node. The step points work the same way.
    fill->type = engine::Image::Type::Filled;
    panel->gaugeFgImage = fill;
    // Point, required count and both cards take their x from StepX, so each step stays in one
    // column when the fill entries change.
    for (int j = 0; j < kSteps; ++j) {
        engine::GameObject* pointBack = UiTheme::Node(world, body, "PointBack" + std::to_string(j), {StepX(j), kGaugeY},
                                                      glm::vec2(kPointSize));
        pointBack->AddComponent<engine::Image>()->color = kGaugeBack;
        engine::GameObject* point = UiTheme::Node(world, pointBack, "Point", {0, 0}, glm::vec2(kPointSize - 10.0f));
        engine::Image* p = point->AddComponent<engine::Image>();
        p->color = kGaugeFill;
        p->type = engine::Image::Type::Filled;
        panel->pointImage[static_cast<size_t>(j)] = p;
        panel->requiredCountText[static_cast<size_t>(j)] =
            UiTheme::Label(world, body, "RequiredCount" + std::to_string(j), "", {StepX(j), kGaugeY + 52.0f},
                           {200.0f, 44.0f}, 30.0f, engine::TextAnchor::MiddleCenter, kCountColor, true);
        panel->normalCards[static_cast<size_t>(j)] = BuildCard(world, body, j, false);
        panel->bpCards[static_cast<size_t>(j)] = BuildCard(world, body, j, true);
    }
    UiTheme::Label(world, body, "NormalLaneLabel", "Reward_lane_normal", {-720.0f, kNormalLaneY}, {220.0f, 150.0f}, 34.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    UiTheme::Label(world, body, "BPLaneLabel", "Reward_lane_bp", {-720.0f, kBpLaneY}, {220.0f, 150.0f}, 34.0f,
                   engine::TextAnchor::MiddleCenter, kAvailableColor, true);
    // Activation comes last, when the tabs, gauge and cards that the component uses are all in
    // place.
    root->SetActive(true);
    return panel;
}

// The comparison keeps an old panel from clearing the pointer after a newer one has taken it over.
// OnDestroy makes the same check, so whichever runs first does the work.
AdGiftUIController::~AdGiftUIController() {
    if (Instance == this) Instance = nullptr;
}

// The base class is set up before the panel makes itself reachable through Instance.
void AdGiftUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void AdGiftUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdGiftUIController::Start() {
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    // The loop index is captured by value and cast to a tab, so the TabState values must run from
    // 0 in track order.
    for (int t = 0; t < Rules::kTrackCount; ++t) {
        BindButton(tabButtons[static_cast<size_t>(t)], [this, t] { SetUIState(static_cast<TabState>(t)); });
    }
    for (int j = 0; j < kSteps; ++j) {
        BindButton(normalCards[static_cast<size_t>(j)].receiveButton, [this, j] { Receive(j, false); });
        BindButton(bpCards[static_cast<size_t>(j)].receiveButton, [this, j] { Receive(j, true); });
    }
    // A panel that was opened before Start ran must stay open; one that was not starts out hidden.
    if (!openedOnce) ClosePanelImmediate();
}

// Reopens on the tab shown last and redraws it, because progress may have changed while the panel
// was closed. SetUIState also supplies the click sound.
void AdGiftUIController::SetOnUI() {
    open_ = true;
    SetOnPanel();
    SetUIState(currentTabState);
    BindBackButton();
}

void AdGiftUIController::CloseUI() {
    open_ = false;
    ClosePanel();
    ReleaseBackButton();
    // Called last, so a listener finds the panel closed and the back button released, and may open
    // another panel from here.
    if (onClosed) onClosed();
}

// These three checks read the saved progress afresh and not the panel's state, so they hold
// whichever tab is selected. SetUIState uses them for the dots on the tabs.
bool AdGiftUIController::CheckAdGiftNoti() { return Rules::HasClaimable(Tab::AdRewardTab, UserData::Instance()); }
bool AdGiftUIController::CheckStageGiftNoti() { return Rules::HasClaimable(Tab::StageRewardTab, UserData::Instance()); }
bool AdGiftUIController::CheckModeGiftNoti() { return Rules::HasClaimable(Tab::ModeRewardTab, UserData::Instance()); }

// Needs currentTabState and currentStep to be up to date, so SetUIState sets both before it draws.
// Every pointer is checked, so a card may lack some of its parts.
void AdGiftUIController::DrawCard(StepCard& card, int step, bool battlePass) {
    const UserData& data = UserData::Instance();
    const Rules::Reward reward = Rules::StepReward(currentTabState, step, battlePass);
    if (card.goldIcon) card.goldIcon->gameObject().SetActive(reward.kind == Rules::RewardKind::Gold);
    if (card.gemIcon) card.gemIcon->gameObject().SetActive(reward.kind == Rules::RewardKind::Gem);
    if (card.gearIcon) card.gearIcon->gameObject().SetActive(reward.kind == Rules::RewardKind::Gear);
    const bool gold = reward.kind == Rules::RewardKind::Gold;
    if (card.rewardText) {
        card.rewardText->gameObject().SetActive(!gold);
        card.rewardText->SetText(std::to_string(reward.amount));
    }
    if (card.rewardHoursText) {
        card.rewardHoursText->gameObject().SetActive(gold);
        // The localized text carries a '*' where the number goes: with an amount of 2, the 2 takes
        // its place.
        if (gold) card.rewardHoursText->SetReplacedText("*", std::to_string(reward.amount));
    }
    // currentStep is a count while step is an index: with 2 steps reached, cards 0 and 1 pass and
    // card 2 does not.
    const bool reached = step < currentStep;
    const bool claimed = Rules::IsClaimed(currentTabState, data, step, battlePass);
    // At most one of the two marks shows: the glow for a reward that can be taken, the cover for
    // one already taken. A step not reached yet has neither.
    if (card.availableUI) card.availableUI->SetActive(reached && !claimed);
    if (card.receivedUI) card.receivedUI->SetActive(reached && claimed);
}

void AdGiftUIController::SetUIState(TabState tabState) {
    PlayButtonSound();
    currentTabState = tabState;
    const UserData& data = UserData::Instance();
    // In track order, because the loop below reads it by tab number.
    const bool badges[] = {CheckAdGiftNoti(), CheckStageGiftNoti(), CheckModeGiftNoti()};
    for (int t = 0; t < Rules::kTrackCount; ++t) {
        if (engine::Image* dot = tabNotiImages[static_cast<size_t>(t)]) dot->gameObject().SetActive(badges[t]);
        // The open tab's own button is switched off, which marks it as selected and stops a
        // needless redraw.
        if (engine::Button* tab = tabButtons[static_cast<size_t>(t)])
            tab->interactable = t != static_cast<int>(tabState);
    }
    currentStep = Rules::StepsReached(tabState, data);
    // The thresholds depend on the cycle, so the required counts are written again on each redraw
    // and not once in Build.
    const int cycle = Rules::CycleIndex(tabState, data);
    for (int j = 0; j < kSteps; ++j) {
        DrawCard(normalCards[static_cast<size_t>(j)], j, false);
        DrawCard(bpCards[static_cast<size_t>(j)], j, true);
        if (engine::Text* required = requiredCountText[static_cast<size_t>(j)])
            required->SetText(std::to_string(Rules::Threshold(tabState, j, cycle)));
    }
    const float gauge = Rules::GaugeFill(tabState, data);
    if (gaugeFgImage) gaugeFgImage->fillAmount = gauge;
    for (int j = 0; j < kSteps; ++j)
        if (engine::Image* p = pointImage[static_cast<size_t>(j)]) p->fillAmount = Rules::PointFill(gauge, j);
    if (countText) countText->SetText(Rules::CountText(tabState, data));
}

// Every card's button leads here, whether or not its reward can be taken; Rules::Claim decides,
// and an unpaid claim changes nothing on the panel.
void AdGiftUIController::Receive(int step, bool battlePass) {
    UserData& data = UserData::Instance();
    // Copied before the claim changes the balances, because the top bar's animation needs the old
    // value as well as the new one.
    const UnlimitInt goldBefore = data.unlimitGold;
    const int gemsBefore = data.gem;
    const Rules::ClaimResult claim = Rules::Claim(currentTabState, step, battlePass, data, UserConfig::Instance());
    if (!claim.paid) return;
    PlayButtonSound();
    engine::LogInfo("reward track ", static_cast<int>(currentTabState), (battlePass ? " pass" : ""), " step ", step,
                    " claimed", claim.cycleEnded ? "; the track starts its next cycle" : "");
    // The top bar and the lobby may be absent, and the reward is paid either way. Gear has no
    // animation here, so its number is simply set.
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) {
        switch (claim.reward.kind) {
            case Rules::RewardKind::Gold: bar->PlayGoldAction(goldBefore, data.unlimitGold); break;
            case Rules::RewardKind::Gem: bar->PlayGemAction(gemsBefore, data.gem); break;
            case Rules::RewardKind::Gear: bar->SetGearUI(data.gear); break;
        }
    }
    if (MainUIController* lobby = MainUIController::Instance) {
        // The lobby is refreshed because a changed balance can alter what its upgrade and
        // technology buttons show.
        lobby->RefreshUpgradeButtonUI();
        lobby->RefreshTechnologyNotiUI();
    }
    // Saved before the panel closes or redraws, so the payment and the claimed mark are stored
    // before any onClosed listener runs.
    UserData::SaveData();
    // The finished track has moved on to new thresholds with its claims starting over, so the
    // panel closes instead of redrawing. In the other case the redraw turns the glow into the
    // cover and updates the dots.
    if (claim.cycleEnded) {
        CloseUI();
        return;
    }
    SetUIState(currentTabState);
}

}  // namespace qs
