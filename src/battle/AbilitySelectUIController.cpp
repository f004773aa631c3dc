#include "battle/AbilitySelectUIController.h"

#include <string>

#include "battle/BattlePanelLayout.h"
#include "battle/InGameManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"
#include "tank/TankController.h"

namespace qs {
namespace {

constexpr glm::vec2 kBodySize{1500.0f, 760.0f};
constexpr glm::vec2 kCardSize{420.0f, 520.0f};
constexpr float kCardSpacing = 470.0f;
constexpr float kCardY = -50.0f;

}  // namespace

AbilitySelectUIController* AbilitySelectUIController::Instance = nullptr;

AbilitySelectUIController* AbilitySelectUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "AbilitySelectUI", kBodySize, "Wave_title");
    auto* panel = layout.root->AddComponent<AbilitySelectUIController>();
    panel->popupAnchor = &layout.anchor->transform();
    panel->titleSetting = layout.title->gameObject().GetComponent<LocalizationTextSetting>();
    for (int i = 0; i < kCardCount; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * kCardSpacing;
        auto card = UiTheme::Button(world, layout.body, "Card" + std::to_string(i), UiTheme::ButtonKind::Secondary, "",
                                    {x, kCardY}, kCardSize);
        engine::Text* title = UiTheme::Label(world, card.object, "Title", "", {0.0f, 150.0f}, {380.0f, 120.0f},
                                             UiTheme::kButtonFontSize, engine::TextAnchor::MiddleCenter,
                                             UiTheme::kButtonText, true);
        engine::Text* text = UiTheme::Label(world, card.object, "Text", "", {0.0f, -70.0f}, {370.0f, 300.0f},
                                            UiTheme::kBodyFontSize * 0.85f, engine::TextAnchor::MiddleCenter,
                                            UiTheme::kBodyText);
        panel->cardButtons[static_cast<size_t>(i)] = card.button;
        panel->cardTitles[static_cast<size_t>(i)] = title->gameObject().GetComponent<LocalizationTextSetting>();
        panel->cardTexts[static_cast<size_t>(i)] = text->gameObject().GetComponent<LocalizationTextSetting>();
        card.button->onClick.AddListener([panel, i] { panel->SelectAbility(i); });
    }
    layout.root->SetActive(true);
    return panel;
}

void AbilitySelectUIController::Awake() {
    PanelController::Awake();
    Instance = this;
    if (!openedOnce) ClosePanelImmediate();
}

void AbilitySelectUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AbilitySelectUIController::SetOnUI(int stageIndex, int waveIndex, bool isSpecialMode,
                                        std::function<void()> onClose) {
    AbilityOffer::Request request;
    TankController* tank = TankController::Instance;
    if (tank) request.chosen = &tank->isAbilitySelect;
    request.stageIndex = stageIndex;
    request.waveIndex = waveIndex;
    request.selectedTankIndex = UserData::Instance().selectedTankIndex;
    cardCount = AbilityOffer::Draw(request, world().random(), cards, scratch);
    // Special mode shows its waves 6 to 10 as 1 to 5.
    shownWave = isSpecialMode ? waveIndex - 5 : waveIndex;
    if (titleSetting) titleSetting->SetReplacedText("*", std::to_string(shownWave));
    for (int i = 0; i < kCardCount; ++i) {
        const auto slot = static_cast<size_t>(i);
        const bool shown = i < cardCount;
        if (cardButtons[slot]) cardButtons[slot]->gameObject().SetActive(shown);
        if (!shown) continue;
        const std::string id = std::to_string(static_cast<int>(cards[slot]));
        if (cardTitles[slot]) cardTitles[slot]->ChangeKey("skill_" + id + "_title");
        if (cardTexts[slot]) cardTexts[slot]->ChangeKey("skill_" + id + "_txt");
    }
    SetOnCloseCallback(std::move(onClose));
    SetOnPanel();
    // A choice must be made: the back key neither closes it nor reaches the pause menu beneath.
    BlockBackButton();
}

void AbilitySelectUIController::SelectAbility(int index) {
    if (index < 0 || index >= cardCount || !AcceptsInput()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
    const UserConfig::AbilityType picked = cards[static_cast<size_t>(index)];
    if (TankController* tank = TankController::Instance) tank->AddAbility(picked);
    if (InGameManager::Instance) InGameManager::Instance->pickedAbilities.push_back(picked);
    cardCount = 0;  // one pick per offer, however many presses arrive
    ReleaseBackButton();
    ClosePanel();
    if (InGameManager::Instance) InGameManager::Instance->ProcessNextWave();
}

void AbilitySelectUIController::CloseUI() {
    cardCount = 0;
    OnClose = nullptr;
    ReleaseBackButton();
    if (IsVisible()) ClosePanelImmediate();
}

}  // namespace qs
