/*
 * Shows a short tutorial as a modal panel with one page visible at a time. Build creates every
 * page and both bottom buttons up front, and ShowPage then only switches them on and off and
 * rewrites the page number. SetOnUI opens the panel at the first page and takes the back button;
 * CloseUI, reached from the finish and close buttons, closes it and gives the back button back.
 */
#include "shell/TutorialUIController.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {

TutorialUIController* TutorialUIController::Instance = nullptr;

namespace {

constexpr int kSortingOrder = 75;  // above the settings it is opened from, below the popup
constexpr glm::vec2 kBodySize{1500.0f, 900.0f};  // the settings' size: its frame stays hidden beneath

struct Page {
    const char* icon;
    const char* key;
};
// The order here is the order of the pages; Build reads one entry for each index below kPageCount.
constexpr Page kPages[TutorialUIController::kPageCount] = {
    {"joypad_base", "Tutorial_page1"},
    {"ability_0", "Tutorial_page2"},
    {"icon_attack", "Tutorial_page3"},
    {"icon_gold", "Tutorial_page4"},
};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

}  // namespace

TutorialUIController* TutorialUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "TutorialUI", kSortingOrder, kBodySize, "Tutorial_title", "TutorialAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;
    auto* panel = root->AddComponent<TutorialUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    panel->closeButton = UiTheme::CloseButton(world, body).button;
    for (int i = 0; i < kPageCount; ++i) {
        engine::GameObject* page = UiTheme::Node(world, body, "Page" + std::to_string(i), {0.0f, 30.0f}, {1300.0f, 520.0f});
        engine::GameObject* icon = UiTheme::Node(world, page, "Icon", {-470.0f, 0.0f}, {300.0f, 300.0f});
        UiTheme::IconImage(icon, kPages[i].icon);
        if (i == 0) {  // the stick: its knob over its base
            engine::GameObject* knob = UiTheme::Node(world, icon, "Knob", {40.0f, 40.0f}, {130.0f, 130.0f});
            UiTheme::IconImage(knob, "joypad_knob");
        }
        UiTheme::Label(world, page, "Text", kPages[i].key, {200.0f, 0.0f}, {860.0f, 500.0f}, 42.0f,
                       engine::TextAnchor::MiddleLeft, UiTheme::kBodyText);
        // The position in this list is the page index ShowPage uses, so pages must be added in
        // order.
        panel->phaseUIObj.push_back(page);
    }
    panel->pageNumberText = UiTheme::Label(world, body, "PageNumber", "", {-480.0f, -350.0f}, {300.0f, 60.0f}, 34.0f,
                                           engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    using Kind = UiTheme::ButtonKind;
    // The next and finish buttons share one position; ShowPage keeps just one of them active.
    panel->nextButton =
        UiTheme::Button(world, body, "NextButton", Kind::Primary, "Tutorial_next", {480.0f, -350.0f}).button;
    panel->finishButton =
        UiTheme::Button(world, body, "FinishButton", Kind::Primary, "Tutorial_finish", {480.0f, -350.0f}).button;
    // Activated last, once the panel's fields are filled in.
    root->SetActive(true);
    return panel;
}

TutorialUIController::~TutorialUIController() {
    if (Instance == this) Instance = nullptr;
}

void TutorialUIController::Awake() {
    // The base class's own setup runs too, as this override would otherwise replace it.
    PanelController::Awake();
    Instance = this;
}

void TutorialUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TutorialUIController::Start() {
    BindButton(nextButton, [this] {
        PlayButtonSound();
        PressNext();
    });
    for (engine::Button* b : {finishButton, closeButton})
        BindButton(b, [this] {
            PlayButtonSound();
            CloseUI();
        });
    ShowPage(0);
    // With openedOnce set, the panel is not closed here, so an opening that came before Start is
    // not undone.
    if (!openedOnce) ClosePanelImmediate();
}

void TutorialUIController::ShowPage(int index) {
    const int last = static_cast<int>(phaseUIObj.size()) - 1;
    // Clamps the index to the existing pages. With four pages last is 3, so a request for 4 stays
    // on 3, where the finish button replaces the next one and the number reads "4 / 4".
    currentIndex = index < 0 ? 0 : (index > last ? last : index);
    for (int i = 0; i <= last; ++i) phaseUIObj[static_cast<size_t>(i)]->SetActive(i == currentIndex);
    if (nextButton) nextButton->gameObject().SetActive(currentIndex < last);
    if (finishButton) finishButton->gameObject().SetActive(currentIndex >= last);
    if (pageNumberText)
        pageNumberText->SetText(std::to_string(currentIndex + 1) + " / " + std::to_string(last + 1));
}

void TutorialUIController::SetOnUI() {
    SetOnPanel();
    // Every opening starts over at the first page, wherever the player left off.
    ShowPage(0);
    BindBackButton();
}

void TutorialUIController::PressNext() { ShowPage(currentIndex + 1); }

void TutorialUIController::CloseUI() {
    ClosePanel();
    // Pairs with BindBackButton in SetOnUI; without it the closed panel would keep its hold on the
    // back button.
    ReleaseBackButton();
}

}  // namespace qs
