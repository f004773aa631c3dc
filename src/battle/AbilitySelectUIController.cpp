/*
 * Runs one ability offer from the draw to the start of the wave. SetOnUI draws the cards and
 * resets the selection, OnClickCard moves the selection, and OnClickSelect commits it to the tank
 * and the battle. cardCount and selectedIndex are the shared state that decides which presses
 * count: zero cards means no offer is open, and -1 means nothing is selected. CloseUI drops an
 * offer without a pick.
 */
#include "battle/AbilitySelectUIController.h"

#include <string>

#include "battle/AbilityButtonUIController.h"
#include "battle/BattlePanelLayout.h"
#include "battle/InGameManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"
#include "tank/TankController.h"

namespace qs {
namespace {

constexpr glm::vec2 kBodySize{1500.0f, 960.0f};
constexpr glm::vec2 kCardSize{420.0f, 450.0f};
// Cards 420 wide at this spacing leave gaps of 50, and the outer edges at 680 stay inside the
// body's half width of 750.
constexpr float kCardSpacing = 470.0f;
constexpr float kHeaderY = 330.0f;
// The rows are tightly stacked around the body's centre. The header ends at 295 and the selection
// frame's top is at 289; the frame's bottom is at -189 and the info pane begins at -205; the pane
// ends at -335 and the select button begins at -345. Changing one height or position means
// checking its neighbours.
constexpr float kCardY = 50.0f;
constexpr glm::vec2 kInfoSize{1300.0f, 130.0f};
constexpr float kInfoY = -270.0f;
constexpr float kSelectY = -400.0f;
constexpr glm::vec4 kFrameColor{1.0f, 0.78f, 0.22f, 1.0f};
constexpr glm::vec4 kInfoPlate{0.1f, 0.13f, 0.19f, 0.9f};
constexpr glm::vec4 kHeaderColor{0.75f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kExtraGoldColor{1.0f, 0.82f, 0.25f, 1.0f};

}  // namespace

AbilitySelectUIController* AbilitySelectUIController::Instance = nullptr;

// Creates every part once; SetOnUI later only shows, hides and refills them, so a new offer builds
// no objects.
AbilitySelectUIController* AbilitySelectUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "AbilitySelectUI", kBodySize, "Ability_select_title");
    auto* panel = layout.root->AddComponent<AbilitySelectUIController>();
    panel->popupAnchor = &layout.anchor->transform();

    auto header = [&](const char* name, const char* key, float x, glm::vec4 color) {
        engine::Text* t = UiTheme::Label(world, layout.body, name, key, {x, kHeaderY}, {620.0f, 70.0f}, 44.0f,
                                         engine::TextAnchor::MiddleCenter, color, true);
        return t->gameObject().GetComponent<LocalizationTextSetting>();
    };
    // The stage and the difficulty share one place on the left, and the extra gold name lies
    // across both sides. SetOnUI keeps them from overlapping by never showing two that collide.
    panel->stageText = header("StageText", "Stage_title", -330.0f, UiTheme::kBodyText);
    panel->challengeModeLevelText = header("ChallengeModeLevelText", "Pause_level", -330.0f, kExtraGoldColor);
    panel->waveText = header("WaveText", "Wave_title", 330.0f, kHeaderColor);
    panel->extraGoldModeText =
        &UiTheme::Label(world, layout.body, "ExtraGoldModeText", "ExtraGold_banner", {0.0f, kHeaderY}, {1200.0f, 70.0f},
                       44.0f, engine::TextAnchor::MiddleCenter, kExtraGoldColor, true)
             ->gameObject();

    // The selection frame sits behind the cards and moves onto the selected one.
    engine::GameObject* frame = UiTheme::Node(world, layout.body, "SelectedImage", {0.0f, kCardY},
                                              kCardSize + glm::vec2(28.0f, 28.0f));
    UiTheme::SlicedImage(frame, "rounded_panel", 30.0f, kFrameColor)->color = kFrameColor;
    // The frame reaches 14 units past the card on each side, and that rim must not catch presses.
    frame->GetComponent<engine::Image>()->raycastTarget = false;
    panel->selectedImage = frame;
    for (int i = 0; i < kCardCount; ++i) {
        // Subtracting 1 centres three cards, giving x of -470, 0 and 470; another card count would
        // need another offset.
        const float x = (static_cast<float>(i) - 1.0f) * kCardSpacing;
        const std::string name = "Card" + std::to_string(i);
        AbilityButtonUIController* card =
            AbilityButtonUIController::Build(world, layout.body, name.c_str(), {x, kCardY}, kCardSize, false);
        // The index is captured by value, so each card keeps reporting its own slot whatever
        // ability it shows.
        card->SetOnClick([panel, i] { panel->OnClickCard(i); });
        panel->abilityButton[static_cast<size_t>(i)] = card;
    }

    engine::GameObject* info = UiTheme::Node(world, layout.body, "InfoPane", {0.0f, kInfoY}, kInfoSize);
    UiTheme::SlicedImage(info, "rounded_panel", 24.0f, kInfoPlate)->color = kInfoPlate;
    panel->abilityInfoText = UiTheme::Label(world, info, "AbilityInfoText", "Ability_select_hint", {0.0f, 0.0f},
                                            kInfoSize - glm::vec2(60.0f, 20.0f), 36.0f,
                                            engine::TextAnchor::MiddleCenter, UiTheme::kBodyText)
                                 ->gameObject()
                                 .GetComponent<LocalizationTextSetting>();
    auto select = UiTheme::Button(world, layout.body, "SelectButton", UiTheme::ButtonKind::Primary, "Button_select",
                                  {0.0f, kSelectY}, {380.0f, 110.0f});
    select.button->onClick.AddListener([panel] { panel->OnClickSelect(); });
    panel->selectButton = select.button;
    // Activated last, when the part pointers are set, so code that runs on activation finds the
    // panel complete.
    layout.root->SetActive(true);
    return panel;
}

void AbilitySelectUIController::Awake() {
    PanelController::Awake();
    Instance = this;
    // A panel that was already opened before this point stays open.
    if (!openedOnce) ClosePanelImmediate();
}

void AbilitySelectUIController::OnDestroy() {
    // Cleared only by the panel it points to, so destroying an older panel does not erase a newer
    // one's registration.
    if (Instance == this) Instance = nullptr;
}

// Starts a fresh offer and replaces whatever an earlier one left in the cards, the header and the
// selection.
void AbilitySelectUIController::SetOnUI(int stageIndex, int waveIndex, bool isSpecialMode,
                                        std::function<void()> onClose) {
    AbilityOffer::Request request;
    TankController* tank = TankController::Instance;
    // Points at the tank's own record of abilities instead of copying it; without a tank the
    // request keeps its default.
    if (tank) request.chosen = &tank->isAbilitySelect;
    request.stageIndex = stageIndex;
    request.waveIndex = waveIndex;
    request.selectedTankIndex = UserData::Instance().selectedTankIndex;
    // The draw may yield fewer cards than there are slots. With a count of 2, the third card is
    // hidden below and OnClickCard refuses index 2.
    cardCount = AbilityOffer::Draw(request, world().random(), abilities, scratch);
    // With no selection the frame and the select button stay hidden, so the player has to press a
    // card before confirming.
    selectedIndex = -1;
    if (selectedImage) selectedImage->SetActive(false);
    if (selectButton) selectButton->gameObject().SetActive(false);
    if (abilityInfoText) abilityInfoText->ChangeKey("Ability_select_hint");

    // Header: special mode shows its difficulty and its waves 6 to 10 as 1 to 5; the extra
    // gold wave shows its own name instead of a wave number.
    shownWave = isSpecialMode ? waveIndex - 5 : waveIndex;
    const bool extraGold = !isSpecialMode && waveIndex == kExtraGoldWave;
    auto show = [](LocalizationTextSetting* setting, bool on) {
        if (setting) setting->gameObject().SetActive(on);
    };
    show(stageText, !isSpecialMode && !extraGold);
    show(waveText, !extraGold);
    show(challengeModeLevelText, isSpecialMode);
    if (extraGoldModeText) extraGoldModeText->SetActive(extraGold);
    // The numbers are filled in even for a text that is hidden at the moment; the visibility set
    // above decides what is seen.
    if (stageText) stageText->SetReplacedText("*", std::to_string(stageIndex));
    if (waveText) waveText->SetReplacedText("*", std::to_string(shownWave));
    if (isSpecialMode && challengeModeLevelText) {
        static constexpr const char* kLevelKeys[] = {"Difficult_easy", "Difficult_normal", "Difficult_hard"};
        const int level = InGameManager::Instance ? InGameManager::Instance->SpecialModeLevel : 0;
        // A level outside 0 to 2, like a missing manager, falls back to the first key, which keeps
        // the array index in range.
        const char* levelKey = kLevelKeys[level >= 0 && level <= 2 ? level : 0];
        const LocalizationParsingManager* language = LocalizationParsingManager::Instance();
        // Without a language manager or a translation, the key itself appears in place of the
        // difficulty's name.
        challengeModeLevelText->SetReplacedText("*", language ? language->LocalizationText(levelKey).value_or(levelKey) : std::string(levelKey));
    }

    for (int i = 0; i < kCardCount; ++i) {
        const auto slot = static_cast<size_t>(i);
        AbilityButtonUIController* card = abilityButton[slot];
        if (!card) continue;
        const bool shown = i < cardCount;
        card->gameObject().SetActive(shown);
        // Only shown cards are refilled; a hidden one keeps its old content until an offer uses
        // its slot again.
        if (shown) card->SetIconSprite(abilities[slot]);
    }
    // The back key block taken at the end of this method must be given back on each way out, which
    // OnClickSelect and CloseUI both do.
    SetOnCloseCallback(std::move(onClose));
    SetOnPanel();
    // A choice must be made: the back key neither closes it nor reaches the pause menu beneath.
    BlockBackButton();
}

// Selecting commits nothing, so the player may press other cards and change the choice until the
// select button is pressed.
void AbilitySelectUIController::OnClickCard(int index) {
    if (index < 0 || index >= cardCount || !AcceptsInput()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
    selectedIndex = index;
    const auto slot = static_cast<size_t>(index);
    if (selectedImage && abilityButton[slot]) {
        auto* frame = selectedImage->GetComponent<engine::RectTransform>();
        // Card and frame are both children of the body, so the card's anchored position can be
        // copied unchanged.
        frame->anchoredPosition = abilityButton[slot]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
        selectedImage->SetActive(true);
    }
    if (abilityInfoText) abilityInfoText->ChangeKey("skill_" + std::to_string(static_cast<int>(abilities[slot])) + "_txt");
    if (selectButton) selectButton->gameObject().SetActive(true);
}

void AbilitySelectUIController::OnClickSelect() {
    if (selectedIndex < 0 || selectedIndex >= cardCount || !AcceptsInput()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
    // Read before selectedIndex is reset below, since the index is what finds the ability.
    const UserConfig::AbilityType chosen = abilities[static_cast<size_t>(selectedIndex)];
    cardCount = 0;  // one pick per offer, however many presses arrive
    selectedIndex = -1;
    ReleaseBackButton();
    // The ability goes onto the tank before ProcessNextWave is called, so it is already there when
    // the wave is started.
    if (TankController* tank = TankController::Instance) tank->AddAbility(chosen);
    if (InGameManager::Instance) InGameManager::Instance->pickedAbilities.push_back(chosen);
    ClosePanel();
    if (InGameManager::Instance) InGameManager::Instance->ProcessNextWave();
}

void AbilitySelectUIController::SelectAbility(int index) {
    OnClickCard(index);
    // A refused press leaves the earlier selection in place, and the comparison keeps that one
    // from being taken instead. With card 0 selected, a call with 5 changes nothing. A call with
    // -1 while nothing is selected passes the comparison but is refused by OnClickSelect.
    if (selectedIndex == index) OnClickSelect();
}

// Abandons the offer: no ability is added and no wave starts. The callback is cleared before
// closing so that it cannot run as though a card had been picked.
void AbilitySelectUIController::CloseUI() {
    cardCount = 0;
    selectedIndex = -1;
    OnClose = nullptr;
    ReleaseBackButton();
    if (IsVisible()) ClosePanelImmediate();
}

}  // namespace qs
