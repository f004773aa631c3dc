/*
 * Shows how a special-mode run ended and passes the player's choice back to the scene. SetOnUI
 * stores the level and outcome, switches between the clear and fail groups and opens the panel.
 * PressOk and PressRetry then close it and call finishBattle or retryLevel; a callback the scene
 * has not set is skipped. The `closing` flag ties this together: Close sets it, SetOnUI clears it,
 * and while it is set both presses are ignored.
 */
#include "lobby/SpecialModeResultUIController.h"

#include <string>

#include "core/LocalizationTextSetting.h"
#include "core/UserConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/SpecialModeRules.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {

SpecialModeResultUIController* SpecialModeResultUIController::Instance = nullptr;

namespace {

constexpr int kSortingOrder = 55;  // over the HUD, under the pause menu and the popup
constexpr glm::vec2 kBodySize{1100.0f, 700.0f};
constexpr glm::vec4 kRewardColor{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kFailColor{1.0f, 0.5f, 0.45f, 1.0f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

}  // namespace

SpecialModeResultUIController* SpecialModeResultUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "SpecialModeResultUI", kSortingOrder, kBodySize, "Special_result_clear", "ResultAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;
    engine::Text* title = modal.title;

    auto* panel = root->AddComponent<SpecialModeResultUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    panel->titleText = title->gameObject().GetComponent<LocalizationTextSetting>();
    panel->levelText = UiTheme::Label(world, body, "LevelText", "Difficult_easy", {0.0f, 180.0f}, {900.0f, 80.0f}, 56.0f,
                                      engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true)
                           ->gameObject()
                           .GetComponent<LocalizationTextSetting>();
    using Kind = UiTheme::ButtonKind;

    // The clear and fail parts hang under two nodes at the body's centre, so SetOnUI can swap a
    // whole set of controls with one SetActive each. That is why there are two OK buttons.
    engine::GameObject* clear = UiTheme::Node(world, body, "ClearGroup", {0, 0}, {10.0f, 10.0f});
    UiTheme::Label(world, clear, "RewardLabel", "Special_reward", {0.0f, 70.0f}, {800.0f, 56.0f}, 36.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    UiTheme::CurrencyIcon(world, clear, UiTheme::Currency::Gear, {-90.0f, -20.0f}, 96.0f);
    panel->rewardText = UiTheme::Label(world, clear, "RewardText", "", {70.0f, -20.0f}, {260.0f, 100.0f}, 64.0f,
                                       engine::TextAnchor::MiddleLeft, kRewardColor, true);
    panel->clearOkButton =
        UiTheme::Button(world, clear, "OkButton", Kind::Primary, "Button_Ok", {0.0f, -220.0f}, {400.0f, 120.0f}).button;
    panel->clearGroup = clear;

    engine::GameObject* fail = UiTheme::Node(world, body, "FailGroup", {0, 0}, {10.0f, 10.0f});
    UiTheme::Label(world, fail, "FailText", "Special_result_fail_txt", {0.0f, 20.0f}, {900.0f, 150.0f}, 38.0f,
                   engine::TextAnchor::MiddleCenter, kFailColor);
    panel->failOkButton =
        UiTheme::Button(world, fail, "OkButton", Kind::Secondary, "Button_Ok", {-220.0f, -220.0f}, {380.0f, 120.0f})
            .button;
    panel->retryButton =
        UiTheme::Button(world, fail, "RetryButton", Kind::Primary, "Button_retry", {220.0f, -220.0f}, {380.0f, 120.0f})
            .button;
    panel->failGroup = fail;
    // Activated last, after the buttons that Start binds have been stored.
    root->SetActive(true);
    return panel;
}

SpecialModeResultUIController::~SpecialModeResultUIController() {
    if (Instance == this) Instance = nullptr;
}

void SpecialModeResultUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void SpecialModeResultUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SpecialModeResultUIController::Start() {
    for (engine::Button* ok : {clearOkButton, failOkButton}) BindButton(ok, [this] { PressOk(); });
    BindButton(retryButton, [this] { PressRetry(); });
    // openedOnce keeps Start from hiding a result that was shown before Start ran.
    if (!openedOnce) ClosePanelImmediate();
}

void SpecialModeResultUIController::SetOnUI(int level, bool isClear) {
    open_ = true;
    // A level outside 0 to 2 becomes 0, which keeps the reward index below in range; a retry then
    // starts level 0 too.
    shownLevel = SpecialModeRules::IsValidLevel(level) ? level : 0;
    shownClear = isClear;
    // Without this reset the presses of a second result would be ignored.
    closing = false;
    SetOnPanel();
    if (levelText) levelText->ChangeKey(SpecialModeRules::LevelKey(shownLevel));
    if (titleText) titleText->ChangeKey(isClear ? "Special_result_clear" : "Special_result_fail");
    if (clearGroup) clearGroup->SetActive(isClear);
    if (failGroup) failGroup->SetActive(!isClear);
    const UserConfig* config = UserConfig::Instance();
    // Written for a failure as well, where the hidden clear group keeps it out of sight. Without a
    // config the old text stays.
    if (rewardText && config)
        rewardText->SetText("x" + std::to_string(config->challengeModeReward[static_cast<size_t>(shownLevel)]));
    BindBackButton();
}

// Both flags change before the callers run their scene callbacks, so code called from there
// already sees IsOpen as false, and a repeated press does nothing.
void SpecialModeResultUIController::Close() {
    open_ = false;
    closing = true;
    ClosePanel();
    ReleaseBackButton();
}

void SpecialModeResultUIController::PressOk() {
    if (closing) return;
    PlayButtonSound();
    Close();
    if (finishBattle) finishBattle();
}

void SpecialModeResultUIController::PressRetry() {
    // A cleared run has no free retry, so the outcome is checked here as well as by hiding the
    // button with its group.
    if (closing || shownClear) return;
    PlayButtonSound();
    Close();
    if (retryLevel) retryLevel(shownLevel);
}

}  // namespace qs
