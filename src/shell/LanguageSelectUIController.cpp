/*
 * Shows a grid of languages and switches the game to the one pressed. The position in the name and
 * script tables, the place in the control arrays and the numeric LanguageType value are one and
 * the same index, so all must keep the same order. Build creates the controls, Start connects
 * them, SetOnUI marks the current language as the list opens, and a press goes through
 * SelectLanguage to the mark and then to LocalizationParsingManager.
 */
#include "shell/LanguageSelectUIController.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {

LanguageSelectUIController* LanguageSelectUIController::Instance = nullptr;

namespace {

constexpr int kSortingOrder = 75;  // above the settings it is opened from, below the popup
constexpr glm::vec2 kBodySize{1500.0f, 900.0f};
constexpr int kColumns = 4;
constexpr glm::vec2 kButtonSize{330.0f, 100.0f};
constexpr glm::vec4 kChosenColor{1.0f, 0.84f, 0.25f, 1.0f};

// Indexed by LanguageType's numeric value; adding or moving a language means changing this table
// and kScripts together.
constexpr const char* kNativeNames[] = {"English", "한국어",   "日本語",   "简体中文", "繁體中文",   "Deutsch",
                                        "Italiano", "Español", "Français", "Bahasa Indonesia", "Português",
                                        "Tiếng Việt", "Türkçe", "ไทย",      "Русский",  "हिन्दी"};
// Matches kNativeNames entry by entry: position 13 is Thai, 14 is Russian, set under Latin, and 15
// is Hindi under Devanagari.
constexpr engine::Script kScripts[] = {
    engine::Script::Latin, engine::Script::Korean, engine::Script::Japanese, engine::Script::SimplifiedChinese,
    engine::Script::TraditionalChinese, engine::Script::Latin, engine::Script::Latin, engine::Script::Latin,
    engine::Script::Latin, engine::Script::Latin, engine::Script::Latin, engine::Script::Latin, engine::Script::Latin,
    engine::Script::Thai, engine::Script::Latin, engine::Script::Devanagari};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// Falls back to 0, the first table entry, when no localization manager exists.
int CurrentIndex() {
    const LocalizationParsingManager* language = LocalizationParsingManager::Instance();
    return language ? static_cast<int>(language->GetCurrentSystemLanguage()) : 0;
}

}  // namespace

// The range is checked because the enum value may come from a cast integer; one outside the table
// gives the first name, "English".
const char* LanguageSelectUIController::NativeName(LanguageType language) {
    const int i = static_cast<int>(language);
    return i >= 0 && i < kCount ? kNativeNames[i] : kNativeNames[0];
}

LanguageSelectUIController* LanguageSelectUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "LanguageSelectUI", kSortingOrder, kBodySize, "Language_title", "LanguageAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;

    auto* panel = root->AddComponent<LanguageSelectUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    panel->closeButton = UiTheme::CloseButton(world, body).button;
    panel->languageText = UiTheme::Label(world, body, "LanguageText", "", {0.0f, 300.0f}, {900.0f, 70.0f}, 44.0f,
                                         engine::TextAnchor::MiddleCenter, kChosenColor, true);
    for (int i = 0; i < kCount; ++i) {
        const int row = i / kColumns, column = i % kColumns;
        // The grid fills row by row, with columns 350 apart and rows 125: index 5 is row 1, column
        // 1, and so stands at (-175, 45).
        const glm::vec2 at{-525.0f + 350.0f * static_cast<float>(column), 170.0f - 125.0f * static_cast<float>(row)};
        // The mark shares the button's position and is 16 larger each way, 346 by 116 against 330
        // by 100, which leaves a rim of 8 on each side.
        engine::GameObject* mark = UiTheme::Node(world, body, "Chosen" + std::to_string(i), at, kButtonSize + glm::vec2(16.0f));
        engine::Image* markImage = UiTheme::SlicedImage(mark, "rounded_panel", 24.0f, kChosenColor);
        markImage->color = kChosenColor;
        // The mark is decoration only and must not take presses.
        markImage->raycastTarget = false;
        panel->chosenMark[static_cast<size_t>(i)] = markImage;
        auto button = UiTheme::Button(world, body, "LanguageButton" + std::to_string(i), UiTheme::ButtonKind::Secondary,
                                      "", at, kButtonSize);
        // Each name in its own script's font, whatever language is in use.
        button.label->font.script = kScripts[i];
        button.label->fontSize = 36.0f;
        button.label->SetText(kNativeNames[i]);
        panel->languageButton[static_cast<size_t>(i)] = button.button;
        panel->languageLabels[static_cast<size_t>(i)] = button.label;
    }
    root->SetActive(true);
    return panel;
}

LanguageSelectUIController::~LanguageSelectUIController() {
    if (Instance == this) Instance = nullptr;
}

void LanguageSelectUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void LanguageSelectUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LanguageSelectUIController::Start() {
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    for (int i = 0; i < kCount; ++i) {
        if (engine::Button* b = languageButton[static_cast<size_t>(i)])
            b->onClick.AddListener([this, i] {
                // Presses are dropped while the panel does not accept input, so neither the sound
                // nor the change of language happens.
                if (!AcceptsInput()) return;
                PlayButtonSound();
                SelectLanguage(i);
            });
    }
    // A panel opened before its Start runs must stay open, so only one that was never opened is
    // hidden here.
    if (!openedOnce) ClosePanelImmediate();
}

void LanguageSelectUIController::ApplyOwnFonts() {
    // The labels follow the game's language font when it changes; each name keeps its own.
    for (int i = 0; i < kCount; ++i)
        if (engine::Text* label = languageLabels[static_cast<size_t>(i)]) label->font.script = kScripts[i];
}

// Compares every index with the chosen one, so the former mark goes off as the new one comes on.
// An index outside the table clears all marks and leaves languageText as it was.
void LanguageSelectUIController::MarkChosen(int index) {
    ApplyOwnFonts();
    for (int i = 0; i < kCount; ++i)
        if (engine::Image* mark = chosenMark[static_cast<size_t>(i)]) mark->gameObject().SetActive(i == index);
    if (languageText && index >= 0 && index < kCount) {
        languageText->font.script = kScripts[index];
        languageText->SetText(kNativeNames[index]);
    }
}

void LanguageSelectUIController::SetOnUI() {
    SetOnPanel();
    // Read afresh at each opening, as the language may have changed since the last one.
    MarkChosen(CurrentIndex());
    BindBackButton();
}

void LanguageSelectUIController::CloseUI() {
    ClosePanel();
    ReleaseBackButton();
}

// Indices outside the table are ignored, since the value is cast straight to LanguageType. Without
// a localization manager the mark still moves but the game's language stays.
void LanguageSelectUIController::SelectLanguage(int index) {
    if (index < 0 || index >= kCount) return;
    MarkChosen(index);
    if (LocalizationParsingManager* language = LocalizationParsingManager::Instance())
        language->ChangeLanguage(static_cast<LanguageType>(index));
}

}  // namespace qs
