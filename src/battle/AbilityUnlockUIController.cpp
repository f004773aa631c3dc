/*
 * Shows a stage's three unlocked abilities one at a time on a modal panel. Build makes the widgets
 * and wires the OK button. SetOnUI then looks up the table row for a stage, resets the position
 * and starts the Present routine, which fills the panel and brings OK back after a pause.
 * OnClickOk moves the shared currentIndex on and starts Present again, or closes after the third
 * ability. Present reads currentRow, so a row must be chosen before it runs.
 */
#include "battle/AbilityUnlockUIController.h"

#include <string>

#include "battle/BattlePanelLayout.h"
#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {
namespace {

constexpr glm::vec2 kBodySize{1000.0f, 760.0f};
constexpr float kIconSize = 220.0f;

}  // namespace

AbilityUnlockUIController* AbilityUnlockUIController::Instance = nullptr;

AbilityUnlockUIController* AbilityUnlockUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "AbilityUnlockUI", kBodySize, "Ability_unlock_title");
    // Above the lobby and its panels: it comes after a battle, over the lobby.
    layout.root->GetComponent<engine::Canvas>()->sortingOrder = BattlePanelLayout::kSortingOrder + 5;
    auto* panel = layout.root->AddComponent<AbilityUnlockUIController>();
    panel->popupAnchor = &layout.anchor->transform();
    engine::GameObject* icon = UiTheme::Node(world, layout.body, "AbilityIcon", {0.0f, 140.0f}, {kIconSize, kIconSize});
    panel->abilityIconImage = UiTheme::IconImage(icon, UiTheme::AbilitySprite(0));
    panel->abilityNameText = UiTheme::Label(world, layout.body, "AbilityNameText", "", {0.0f, -30.0f}, {880.0f, 80.0f},
                                            54.0f, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true)
                                 ->gameObject()
                                 .GetComponent<LocalizationTextSetting>();
    panel->abilityInfoText = UiTheme::Label(world, layout.body, "AbilityInfoText", "", {0.0f, -140.0f},
                                            {880.0f, 120.0f}, 36.0f, engine::TextAnchor::MiddleCenter,
                                            {0.78f, 0.86f, 1.0f, 1.0f})
                                 ->gameObject()
                                 .GetComponent<LocalizationTextSetting>();
    auto ok = UiTheme::Button(world, layout.body, "OkButton", UiTheme::ButtonKind::Primary, "Button_Ok",
                              {0.0f, -280.0f});
    // The lambda holds a raw pointer to the panel component, which sits on the root above this
    // button.
    ok.button->onClick.AddListener([panel] { panel->OnClickOk(); });
    panel->okButton = ok.button;
    panel->unlockSfx.clip = engine::AudioClip::Load("audio/unlock");
    // Activation comes last, once the widgets, the listener and the clip are in place.
    layout.root->SetActive(true);
    return panel;
}

void AbilityUnlockUIController::Awake() {
    PanelController::Awake();
    Instance = this;
    // openedOnce keeps a panel that has already been opened from being shut again here.
    if (!openedOnce) ClosePanelImmediate();
}

void AbilityUnlockUIController::OnDestroy() {
    // The check keeps a newer instance registered when an older one is destroyed after it.
    if (Instance == this) Instance = nullptr;
}

void AbilityUnlockUIController::SetOnUI(int stageIndex) {
    int row = -1;
    // The scan has no early exit, so if a stage were listed twice the last row would win.
    for (std::size_t i = 0; i < NConstants::abilityUnlockStage.size(); ++i)
        if (NConstants::abilityUnlockStage[i] == stageIndex) row = static_cast<int>(i);
    // An unknown stage leaves before anything changes, so a notice already on screen carries on.
    if (row < 0) return;
    StopAllRoutines();
    currentRow = row;
    currentStage = stageIndex;
    currentIndex = 0;
    if (okButton) okButton->gameObject().SetActive(false);
    SetOnPanel();
    BindBackButton();
    StartRoutine(Present(0), "Present");
}

engine::Routine AbilityUnlockUIController::Present(int index) {
    if (okButton) okButton->gameObject().SetActive(false);
    // The row must not be negative and the index must lie in 0 to 2; the casts would turn a
    // negative value into a huge subscript.
    const auto ability = NConstants::stageUnlockAbility[static_cast<std::size_t>(currentRow)][static_cast<std::size_t>(index)];
    const int value = static_cast<int>(ability);
    unlockSfx.Play();
    if (abilityIconImage) {
        abilityIconImage->sprite = UiTheme::Sprite(UiTheme::AbilitySprite(value));
        engine::Transform& t = abilityIconImage->transform();
        // A pop still running on this transform would fight the new one over the scale, so it is
        // ended first.
        world().tweens().Kill(&t);
        t.SetLocalScale(glm::vec3(0.0f));
        world().tweens().Scale(t, glm::vec3(1.0f), 0.3f).SetEase(engine::Ease::OutBack);
    }
    // Ability value 7, for example, gives the keys "skill_7_title" and "skill_7_txt".
    if (abilityNameText) abilityNameText->ChangeKey("skill_" + std::to_string(value) + "_title");
    if (abilityInfoText) abilityInfoText->ChangeKey("skill_" + std::to_string(value) + "_txt");
    // The wait outlasts the 0.3 second pop, so the icon has settled before OK appears.
    co_await engine::WaitSeconds(1.0f);
    if (okButton) okButton->gameObject().SetActive(true);
}

void AbilityUnlockUIController::OnClickOk() {
    if (!AcceptsInput() || currentRow < 0) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
    ++currentIndex;
    // Indices 0, 1 and 2 are shown; the third OK raises the index to 3, which closes the notice.
    if (currentIndex > 2) {
        CloseUI();
        return;
    }
    StartRoutine(Present(currentIndex), "Present");
}

void AbilityUnlockUIController::CloseUI() {
    // Stopping the routine first keeps a waiting Present from bringing OK back on a closed panel.
    StopAllRoutines();
    if (abilityIconImage) world().tweens().Kill(&abilityIconImage->transform());
    ReleaseBackButton();
    if (IsVisible()) ClosePanel();
}

}  // namespace qs
