/*
 * Runs the battle's pause menu: it stops game time, shows the player's progress and gathered
 * abilities, and leads back to the battle or out of it. Build creates the widgets and Start wires
 * them; OpenForBattle checks that pausing is allowed, completes abilityList and hands the battle's
 * numbers to SetOnUI. Slot i of the grid shows entry i of abilityList, and a click is looked up by
 * the same index, so the list and the grid have to be refreshed together. Resume, back and exit
 * all pass through CloseUI, which sets time running again.
 */
#include "lobby/PauseUIController.h"

#include "shell/PopupUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/InGameManager.h"
#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/ButtonActionController.h"
#include "shell/PopupUIController.h"
#include "shell/UiTheme.h"
#include "tank/GameHudController.h"

namespace qs {

PauseUIController* PauseUIController::Instance = nullptr;

namespace {

using AbilityType = UserConfig::AbilityType;

constexpr int kSortingOrder = 60;  // above the HUD and the battle's panels, below the popup
constexpr glm::vec2 kBodySize{1500.0f, 860.0f};
constexpr int kSlotColumns = 6;
constexpr float kSlotSize = 150.0f;
constexpr float kSlotIconSize = 92.0f;
// Measured from centre to centre: slots 150 wide leave gaps of 18.
constexpr float kSlotSpacing = 168.0f;
constexpr glm::vec2 kFirstSlot{-250.0f, 225.0f};
constexpr float kInfoColumnX = -560.0f;
constexpr glm::vec2 kDevButtonSize{150.0f, 46.0f};
constexpr float kDevColumnSpacing = 160.0f;  // wide enough for a readable label
constexpr glm::vec4 kSlotColor{0.16f, 0.21f, 0.3f, 1.0f};
constexpr glm::vec4 kHighlightColor{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kInfoColor{0.85f, 0.9f, 0.97f, 1.0f};
constexpr glm::vec4 kCountColor{1.0f, 0.8f, 0.35f, 1.0f};
constexpr glm::vec4 kDevOff{0.35f, 0.4f, 0.48f, 1.0f};
constexpr glm::vec4 kDevOn{0.25f, 0.72f, 0.35f, 1.0f};

// Indexed by the challenge level. SetOnUI clamps the level to 0..2, so a change in the number of
// entries needs the same change there.
const char* const kLevelKeys[] = {"Difficult_easy", "Difficult_normal", "Difficult_hard"};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// SkillKey(3, "_title") gives "skill_3_title". The number is the AbilityType value, so reordering
// that enum would pair abilities with other texts.
std::string SkillKey(int ability, const char* suffix) { return "skill_" + std::to_string(ability) + suffix; }

}  // namespace

// Creates the whole menu and fills in the component's pointers. With dev set it also adds a button
// that toggles a panel with one button per AbilityType; without it devButtons stays empty and the
// loops over it do nothing.
PauseUIController* PauseUIController::Build(engine::World& world, bool dev) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "PauseUI", kSortingOrder, kBodySize, "Pause_title", "PauseAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;

    auto* pause = root->AddComponent<PauseUIController>();
    pause->popupAnchor = &modal.anchor->transform();

    // Where the player is, left.
    auto info = [&](const char* name, const char* key, float y, float size, glm::vec4 color) {
        return UiTheme::Label(world, body, name, key, {kInfoColumnX, y}, {300.0f, 70.0f}, size,
                              engine::TextAnchor::MiddleCenter, color, true);
    };
    pause->stageText = info("StageText", "Stage_title", 240.0f, 50.0f, UiTheme::kBodyText)
                           ->gameObject()
                           .GetComponent<LocalizationTextSetting>();
    // Shares its place with StageText; SetOnUI shows one of the two, depending on the mode.
    pause->levelText = info("LevelText", "Pause_level", 240.0f, 44.0f, UiTheme::kBodyText)
                           ->gameObject()
                           .GetComponent<LocalizationTextSetting>();
    pause->waveText =
        info("WaveText", "Wave_title", 165.0f, 44.0f, kInfoColor)->gameObject().GetComponent<LocalizationTextSetting>();
    info("DestroyedLabel", "Pause_destroyed", 60.0f, 34.0f, kInfoColor);
    pause->destroyedText = info("DestroyedText", "", -10.0f, 64.0f, kCountColor);

    // The abilities gathered, right; the highlight sits behind the chosen one.
    engine::GameObject* highlight =
        UiTheme::Node(world, body, "Highlight", kFirstSlot, glm::vec2(kSlotSize + 18.0f));
    // At 168 units against the slot's 150, the highlight shows as a rim of 9 on each side.
    UiTheme::SlicedImage(highlight, "rounded_panel", 24.0f, kHighlightColor)->color = kHighlightColor;
    // The highlight is only decoration and must not take clicks meant for the slots.
    highlight->GetComponent<engine::Image>()->raycastTarget = false;
    pause->highlight = highlight;
    for (int i = 0; i < kSlotCount; ++i) {
        // Slots fill row by row, downwards. Slot 7 is column 1 of row 1: x = -250 + 168 = -82, y =
        // 225 - 168 = 57.
        const glm::vec2 at = kFirstSlot + glm::vec2(kSlotSpacing * static_cast<float>(i % kSlotColumns),
                                                    -kSlotSpacing * static_cast<float>(i / kSlotColumns));
        engine::GameObject* slot = UiTheme::Node(world, body, "AbilityIcon" + std::to_string(i), at, glm::vec2(kSlotSize));
        UiTheme::SlicedImage(slot, "rounded_panel", 24.0f, kSlotColor)->color = kSlotColor;
        // Buttons, images and texts are appended once per slot, so the same index means the same
        // slot in all three vectors.
        pause->abilityIcons.push_back(slot->AddComponent<engine::Button>());
        slot->AddComponent<ButtonActionController>();
        engine::GameObject* icon = UiTheme::Node(world, slot, "Icon", {0.0f, 20.0f}, glm::vec2(kSlotIconSize));
        // Sprite 0 only fills the place until RefreshAbilityUI puts in the sprite of the listed
        // ability.
        pause->abilityIconImages.push_back(UiTheme::IconImage(icon, UiTheme::AbilitySprite(0)));
        engine::Text* name = UiTheme::Label(world, slot, "Name", "", {0.0f, -50.0f}, {kSlotSize - 10.0f, 44.0f}, 24.0f,
                                            engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
        pause->abilityIconTexts.push_back(name->gameObject().GetComponent<LocalizationTextSetting>());
    }
    pause->infoText = UiTheme::Label(world, body, "InfoText", "", {170.0f, -130.0f}, {1000.0f, 130.0f}, 34.0f,
                                     engine::TextAnchor::MiddleCenter, kInfoColor)
                          ->gameObject()
                          .GetComponent<LocalizationTextSetting>();

    using Kind = UiTheme::ButtonKind;
    auto exit = UiTheme::Button(world, body, "ExitButton", Kind::Secondary, "Button_exit", {-230.0f, -320.0f},
                                {380.0f, 116.0f});
    auto resume = UiTheme::Button(world, body, "ResumeButton", Kind::Primary, "Button_resume", {230.0f, -320.0f},
                                  {380.0f, 116.0f});
    pause->exitButton = exit.button;
    pause->resumeButton = resume.button;

    if (dev) {
        auto reveal = UiTheme::Button(world, body, "DevRevealButton", Kind::Secondary, "", {-640.0f, -345.0f},
                                      {150.0f, 70.0f});
        reveal.label->SetText("DEV");
        reveal.label->fontSize = 30.0f;
        pause->devRevealButton = reveal.button;
        engine::GameObject* panel = UiTheme::Node(world, root, "DevPanel", {0.0f, -40.0f}, {10.0f, 10.0f}, {0.5f, 1.0f});
        // The first column is at x = -640; each further one lies 160 to the right, which leaves 10
        // units between buttons 150 wide.
        const glm::vec2 first{-4.0f * kDevColumnSpacing, 0.0f};
        for (int i = 0; i < static_cast<int>(AbilityType::Count); ++i) {
            const int r = i / kDevButtonsPerRow, c = i % kDevButtonsPerRow;
            auto b = UiTheme::Button(world, panel, "AbilityCheatButton" + std::to_string(i), Kind::Secondary,
                                     SkillKey(i, "_title"),
                                     first + glm::vec2(kDevColumnSpacing * static_cast<float>(c),
                                                       -kDevButtonSpacing * static_cast<float>(r)),
                                     kDevButtonSize);
            b.label->fontSize = 20.0f;
            b.label->wrap = true;
            // Appended in enum order, since Start and RefreshButtonState turn the index back into
            // an AbilityType.
            pause->devButtons.push_back(b.button);
        }
        panel->SetActive(false);
        pause->devPanel = panel;
    }
    root->SetActive(true);
    return pause;
}

engine::Button* PauseUIController::BuildPauseControl(engine::World& world, engine::GameObject* hudRoot) {
    engine::GameObject* o = UiTheme::Node(world, hudRoot, "PauseButton", {-90.0f, -80.0f}, {112.0f, 112.0f},
                                          {1.0f, 1.0f});
    // The icon is the surface the button is clicked on, so it has to receive raycasts.
    UiTheme::IconImage(o, "icon_pause")->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<ButtonActionController>();
    // The listener looks up Instance at the moment of the click instead of capturing a pointer, so
    // the HUD button works whichever is built first and does nothing while there is no menu.
    button->onClick.AddListener([] {
        PlayButtonSound();
        if (PauseUIController* pause = Instance) pause->OpenForBattle();
    });
    return button;
}

PauseUIController::~PauseUIController() {
    if (Instance == this) Instance = nullptr;
}

void PauseUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void PauseUIController::OnDestroy() {
    // Another menu may have become Instance in the meantime; that one must stay registered.
    if (Instance == this) Instance = nullptr;
}

void PauseUIController::Start() {
    BindButton(resumeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    BindButton(exitButton, [this] {
        PlayButtonSound();
        AskToExit();
    });
    for (size_t i = 0; i < abilityIcons.size(); ++i) {
        // The index is captured by value, so each listener keeps its own slot number after the
        // loop has ended.
        abilityIcons[i]->onClick.AddListener([this, i] {
            PlayButtonSound();
            SelectAbilitySlot(static_cast<int>(i));
        });
    }
    if (devRevealButton) {
        devRevealButton->onClick.AddListener([this] {
            PlayButtonSound();
            if (devPanel) devPanel->SetActive(!devPanel->activeSelf());
        });
    }
    for (size_t i = 0; i < devButtons.size(); ++i) {
        devButtons[i]->onClick.AddListener([this, i] {
            PlayButtonSound();
            const auto type = static_cast<AbilityType>(i);
            // The callback runs before RefreshButtonState, which asks hasAbility for the button's
            // new colour. AddAbility then lists the ability, so the grid refresh can show it.
            if (addAbility) addAbility(type);
            AddAbility(type);
            RefreshButtonState();
            RefreshAbilityUI();
        });
    }
    // If the menu was opened before its first Start, it stays open.
    if (!openedOnce) ClosePanelImmediate();
}

// Stops time and rewrites every text for the current mode. The labels survive from one opening to
// the next, so each branch also switches off what the other mode shows.
void PauseUIController::SetOnUI(int stageIndex, int waveIndex, bool isChallengeMode, int eliminateCount) {
    SetOnPanel();
    // OpenForBattle treats a scale of 0 as "already stopped", so this also blocks a second opening
    // until CloseUI sets it back to 1.
    world().time().timeScale = 0.0f;
    RefreshButtonState();
    // No slot is chosen yet in a new opening: the old highlight goes, and the hint replaces the
    // last description.
    if (highlight) highlight->SetActive(false);
    if (infoText) {
        infoText->ChangeKey("Pause_ability_hint");
    }
    if (isChallengeMode) {
        // In challenge mode the stage index carries the difficulty. Values outside the table are
        // pulled to its ends: -1 becomes 0 and 5 becomes 2.
        const int level = std::clamp(stageIndex, 0, 2);
        // The key itself is the fallback name, shown if there is no localization manager or it has
        // no text for the key.
        std::string name = kLevelKeys[level];
        if (LocalizationParsingManager* language = LocalizationParsingManager::Instance()) {
            name = language->LocalizationText(kLevelKeys[level]).value_or(name);
        }
        if (levelText) {
            levelText->gameObject().SetActive(true);
            levelText->SetReplacedText("*", name);
        }
        if (stageText) stageText->gameObject().SetActive(false);
        if (waveText) {
            waveText->ChangeKey("Wave_title");
            // Challenge waves are shown counted from 5: wave index 6 reads as 1.
            waveText->SetReplacedText("*", std::to_string(waveIndex - 5));
        }
    } else {
        if (levelText) levelText->gameObject().SetActive(false);
        if (stageText) {
            stageText->gameObject().SetActive(true);
            stageText->SetReplacedText("*", std::to_string(stageIndex));
        }
        if (waveText) {
            // Wave 11 is shown without a number. The other branch sets the Wave_title key again,
            // because an earlier opening may have changed it.
            if (waveIndex == 11) {
                waveText->ChangeKey("");
                if (auto* text = waveText->gameObject().GetComponent<engine::Text>()) text->SetText("");
            } else {
                waveText->ChangeKey("Wave_title");
                waveText->SetReplacedText("*", std::to_string(waveIndex));
            }
        }
    }
    if (destroyedText) destroyedText->SetText(std::to_string(eliminateCount));
    RefreshAbilityUI();
    BindBackButton();
}

// Returns false and changes nothing outside a battle, while the menu is visible, while time is
// stopped or while the HUD locks pausing. The time check matters because CloseUI sets the scale to
// 1 and would restart a game that something else had stopped.
bool PauseUIController::OpenForBattle() {
    const InGameManager* game = InGameManager::Instance;
    if (!game || !game->InBattle() || IsVisible() || world().time().timeScale == 0.0f) return false;
    if (GameHudController::Instance && GameHudController::Instance->IsPauseLocked()) return false;
    // Abilities the tank gained without passing through AddAbility are listed too.
    for (int i = 0; hasAbility && i < static_cast<int>(AbilityType::Count); ++i) {
        // AddAbility drops duplicates, so repeating this scan on each opening adds only what is
        // new. Without a hasAbility callback the loop does not run.
        if (hasAbility(static_cast<AbilityType>(i))) AddAbility(static_cast<AbilityType>(i));
    }
    SetOnUI(game->StageIndex, game->WaveIndex, game->IsSpecialMode, game->EliminateCount);
    return true;
}

void PauseUIController::CloseUI() {
    world().time().timeScale = 1.0f;
    // Hidden here so that the next opening starts with the cheat buttons folded away.
    if (devPanel) devPanel->SetActive(false);
    ClosePanel();
    ReleaseBackButton();
}

// Asks for confirmation through the shared popup; if there is no popup, the exit happens without a
// question.
void PauseUIController::AskToExit() {
    PopupUIController* popup = PopupUIController::Instance();
    if (!popup) {
        ExitGame();
        return;
    }
    // The pause menu stays open beneath: "No" (or the back key) goes back to it.
    popup->SetOnUI(kExitTitleKey, kExitTextKey, "Button_Yes", [this] {
              // The menu may have been closed while the question was up; a late "Yes" then does
              // nothing.
              if (IsVisible()) ExitGame();
          })
        .SetNegativeButton("Button_No", nullptr);
}

void PauseUIController::BackButtonEvent() { CloseUI(); }

// Closes first, so time runs again and the back button is released before onExit takes over.
void PauseUIController::ExitGame() {
    CloseUI();
    if (onExit) onExit();
}

// Keeps the list in the order of gathering, which is also the order of the slots. Heal is not
// listed, and a repeated ability keeps its first place: adding 3, 5, 3 leaves 3, 5.
void PauseUIController::AddAbility(AbilityType type) {
    if (type == AbilityType::Heal) return;
    if (std::find(abilityList.begin(), abilityList.end(), type) != abilityList.end()) return;
    abilityList.push_back(type);
}

// Later entries move up by one, so their slots change too; the grid follows at the next
// RefreshAbilityUI.
void PauseUIController::RemoveAbility(AbilityType type) {
    abilityList.erase(std::remove(abilityList.begin(), abilityList.end(), type), abilityList.end());
}

void PauseUIController::ClearAbility() { abilityList.clear(); }

// Shows as many slots as there are abilities and hides the rest: with four entries, slots 0 to 3
// are active. Called after changes to abilityList, since nothing else redraws the grid.
void PauseUIController::RefreshAbilityUI() {
    for (size_t i = 0; i < abilityIcons.size(); ++i) {
        const bool shown = i < abilityList.size();
        abilityIcons[i]->gameObject().SetActive(shown);
        if (!shown) continue;
        const int ability = static_cast<int>(abilityList[i]);
        if (i < abilityIconImages.size() && abilityIconImages[i])
            abilityIconImages[i]->sprite = UiTheme::Sprite(UiTheme::AbilitySprite(ability));
        if (i < abilityIconTexts.size() && abilityIconTexts[i]) abilityIconTexts[i]->ChangeKey(SkillKey(ability, "_title"));
    }
}

void PauseUIController::RefreshButtonState() {
    for (size_t i = 0; i < devButtons.size(); ++i) {
        // Without a hasAbility callback every button takes the "off" colour.
        const bool on = hasAbility && hasAbility(static_cast<AbilityType>(i));
        if (auto* image = devButtons[i]->gameObject().GetComponent<engine::Image>()) image->color = on ? kDevOn : kDevOff;
    }
}

// Puts the chosen ability's description in the info text and moves the highlight to its slot. An
// index outside abilityList is ignored, so a slot without an ability cannot be chosen.
void PauseUIController::SelectAbilitySlot(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= abilityList.size()) return;
    const int ability = static_cast<int>(abilityList[static_cast<size_t>(slot)]);
    if (infoText) infoText->ChangeKey(SkillKey(ability, "_txt"));
    if (highlight) {
        highlight->SetActive(true);
        auto* from = abilityIcons[static_cast<size_t>(slot)]->gameObject().GetComponent<engine::RectTransform>();
        auto* to = highlight->GetComponent<engine::RectTransform>();
        // The position can be copied as it is because the highlight and the slots are children of
        // the same body.
        if (from && to) to->anchoredPosition = from->anchoredPosition;
    }
}

}  // namespace qs
