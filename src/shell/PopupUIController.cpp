/*
 * Builds and runs one reusable message popup. Build lays out the parts on a modal panel and hands
 * them to the controller; Awake then records where the OK button can stand, and Start wires the
 * clicks. A caller begins with SetOnUI, which opens the panel and resets it to a single OK button,
 * and chains the other setters to add buttons or swap texts. A press goes through the listener
 * made by Wire, which closes the popup before running the stored action.
 */
#include "shell/PopupUIController.h"

#include "core/LocalizationTextSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {

// Set by Awake and cleared on destruction, so Instance() can be null and callers have to check it.
PopupUIController* PopupUIController::instance = nullptr;

namespace {
// Layout of the popup (reference canvas units).
constexpr int kSortingOrder = 100;
constexpr glm::vec2 kBodySize{980.0f, 580.0f};
constexpr glm::vec2 kScriptPosition{0.0f, 10.0f};
constexpr glm::vec2 kScriptSize{880.0f, 270.0f};
constexpr float kButtonRowY = -195.0f;
// Paired buttons stand at plus and minus this, 400 units apart. The ad and gem buttons use the
// same two places because they replace OK and cancel rather than join them.
constexpr float kButtonPairX = 200.0f;
constexpr glm::vec2 kThirdButtonPosition{0.0f, -345.0f};

// Passes null through, so callers need just one check for a missing setting or a missing Text.
engine::Text* TextOf(LocalizationTextSetting* setting) {
    return setting ? setting->gameObject().GetComponent<engine::Text>() : nullptr;
}
engine::RectTransform* RectOf(engine::Button* button) {
    return button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

PopupUIController* PopupUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "PopupUI", kSortingOrder, kBodySize, "", "PopupAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;
    engine::Text* title = modal.title;
    engine::Text* script = UiTheme::Label(world, body, "Script", "", kScriptPosition, kScriptSize,
                                          UiTheme::kBodyFontSize, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    // An empty node that marks where a lone OK button goes: the same row, but at x 0. Awake reads
    // its position.
    engine::GameObject* single = UiTheme::Node(world, body, "SingleButtonAnchor", {0.0f, kButtonRowY}, {10, 10});

    using Kind = UiTheme::ButtonKind;
    // Built at its place in a pair, x 200, which Awake saves as okButtonPos before SetOnUI moves
    // the button.
    auto ok = UiTheme::Button(world, body, "OkButton", Kind::Primary, "Button_Ok", {kButtonPairX, kButtonRowY});
    auto cancel =
        UiTheme::Button(world, body, "CancelButton", Kind::Secondary, "Button_No", {-kButtonPairX, kButtonRowY});
    auto third = UiTheme::Button(world, body, "ThirdButton", Kind::Secondary, "", kThirdButtonPosition);
    auto ad = UiTheme::Button(world, body, "AdButton", Kind::Video, "", {-kButtonPairX, kButtonRowY});
    auto gem = UiTheme::Button(world, body, "GemButton", Kind::Gem, "", {kButtonPairX, kButtonRowY});
    auto close = UiTheme::CloseButton(world, body);

    auto* popup = root->AddComponent<PopupUIController>();
    popup->popupAnchor = &modal.anchor->transform();
    popup->uiAnchor = body->GetComponent<engine::RectTransform>();
    popup->titleText = title->gameObject().GetComponent<LocalizationTextSetting>();
    popup->scriptText = script->gameObject().GetComponent<LocalizationTextSetting>();
    popup->okButton = ok.button;
    popup->cancelButton = cancel.button;
    popup->thirdButton = third.button;
    popup->adButton = ad.button;
    popup->gemButton = gem.button;
    popup->closeButton = close.button;
    popup->singleButtonAnchor = single->GetComponent<engine::RectTransform>();
    // Activated last: Awake reads okButton and singleButtonAnchor, so they must be filled in by
    // then.
    root->SetActive(true);
    return popup;
}

PopupUIController::~PopupUIController() {
    // Compared first, so that destroying an old popup does not unregister a newer one.
    if (instance == this) instance = nullptr;
}

void PopupUIController::Awake() {
    PanelController::Awake();
    instance = this;
    // Must be read before SetOnUI centres the button, or the place SetNegativeButton restores
    // would be lost.
    if (engine::RectTransform* ok = RectOf(okButton)) okButtonPos = ok->anchoredPosition;
    if (singleButtonAnchor != nullptr) singleButtonPos = singleButtonAnchor->anchoredPosition;
}

void PopupUIController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Takes a pointer to the member, not the action itself, so the listener looks up whatever is
// stored at the time of the press. SetOnUI and the other setters can then change actions without
// adding listeners. A null event gives a button that just closes the popup.
void PopupUIController::Wire(engine::Button* button, Action PopupUIController::*event) {
    if (button == nullptr) return;
    button->onClick.AddListener([this, event] {
        // A second tap in the same frame reaches the button before the closed canvas stops input.
        if (!AcceptsInput()) return;
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
        Action action = event ? this->*event : Action();  // CloseUI or the action may set a new one
        // Closed before the action runs, so an action that opens this same popup again with
        // SetOnUI does not have its new message closed.
        CloseUI();
        if (action) action();
    });
}

void PopupUIController::Start() {
    Wire(okButton, &PopupUIController::okButtonEvent);
    Wire(cancelButton, &PopupUIController::cancelButtonEvent);
    Wire(thirdButton, &PopupUIController::thirdButtonEvent);
    Wire(adButton, &PopupUIController::adButtonEvent);
    Wire(gemButton, &PopupUIController::gemButtonEvent);
    Wire(closeButton, nullptr);
    // Skipped when openedOnce is set, so a message already opened before Start is not hidden.
    if (!openedOnce) ClosePanelImmediate();
}

LocalizationTextSetting* PopupUIController::LabelOf(engine::Button* button) {
    if (button == nullptr) return nullptr;
    return button->gameObject().GetComponentInChildren<LocalizationTextSetting>(true);
}

void PopupUIController::Show(engine::Button* button, bool on) {
    if (button != nullptr) button->gameObject().SetActive(on);
}

// Comes first in a chain: it hides the five other buttons, centres OK and moves the body back to
// the origin, which would undo setters called earlier. The actions of the hidden buttons stay
// stored until their own setters replace them.
PopupUIController& PopupUIController::SetOnUI(std::string_view titleKey, std::string_view scriptKey,
                                              std::string_view okButtonStrKey, Action okButtonAction) {
    SetOnPanel();
    if (uiAnchor != nullptr) uiAnchor->anchoredPosition = {0.0f, 0.0f};
    // An empty key takes the literal path instead of a key lookup.
    if (titleKey.empty()) {
        SetTitleText("");
    } else if (titleText != nullptr) {
        titleText->ChangeKey(std::string(titleKey));
    }
    if (scriptText != nullptr) scriptText->ChangeKey(std::string(scriptKey));
    Show(okButton, true);
    if (engine::RectTransform* ok = RectOf(okButton)) ok->anchoredPosition = singleButtonPos;
    if (LocalizationTextSetting* label = LabelOf(okButton)) label->ChangeKey(std::string(okButtonStrKey));
    okButtonEvent = std::move(okButtonAction);
    for (engine::Button* b : {cancelButton, closeButton, thirdButton, adButton, gemButton}) Show(b, false);
    // Pushed once more when already open: one back press closes it and CloseUI takes the other.
    AndroidBackButtonManager::Instance(world()).SetBackButtonEvent(BackHandler());
    return *this;
}

// Call after SetOnUI. OK moves from x 0 back to x 200, making room for cancel at x -200.
PopupUIController& PopupUIController::SetNegativeButton(std::string_view buttonStrKey, Action buttonAction) {
    if (engine::RectTransform* ok = RectOf(okButton)) ok->anchoredPosition = okButtonPos;
    Show(cancelButton, true);
    if (LocalizationTextSetting* label = LabelOf(cancelButton)) label->ChangeKey(std::string(buttonStrKey));
    cancelButtonEvent = std::move(buttonAction);
    return *this;
}

namespace {
// A literal text that stays through language switches (the label only follows the font).
void SetLiteral(LocalizationTextSetting* setting, std::string_view text) {
    engine::Text* label = TextOf(setting);
    if (label == nullptr) return;
    // The text is copied into the callback because the view may no longer be valid when the
    // callback runs again.
    setting->ActionChange([label, value = std::string(text)] { label->SetText(value); });
}
}  // namespace

PopupUIController& PopupUIController::SetPositiveButtonText(std::string_view text) {
    SetLiteral(LabelOf(okButton), text);
    return *this;
}

// Changes the label alone; the button stays hidden unless SetNegativeButton has shown it.
PopupUIController& PopupUIController::SetNegativeButtonText(std::string_view text) {
    SetLiteral(LabelOf(cancelButton), text);
    return *this;
}

// SetOnUI hides the close button, so this has to follow it in the chain.
PopupUIController& PopupUIController::SetIsCloseButtuon(bool isCloseButtonOn) {
    Show(closeButton, isCloseButtonOn);
    return *this;
}

PopupUIController& PopupUIController::SetTitleText(std::string_view text) {
    SetLiteral(titleText, text);
    return *this;
}

PopupUIController& PopupUIController::SetScriptText(std::string_view text) {
    SetLiteral(scriptText, text);
    return *this;
}

// Despite its name, buttonText is a language key and goes to ChangeKey. The body moves to y 80, so
// the third button, at -345 inside it, ends up at -265. The next SetOnUI moves the body back.
PopupUIController& PopupUIController::SetThirdButton(std::string_view buttonText, Action buttonAction) {
    if (uiAnchor != nullptr) uiAnchor->anchoredPosition = {0.0f, ThreeButtonUIOffsetY};
    Show(thirdButton, true);
    if (LocalizationTextSetting* label = LabelOf(thirdButton)) label->ChangeKey(std::string(buttonText));
    thirdButtonEvent = std::move(buttonAction);
    return *this;
}

// Swaps the OK and cancel pair for ad at x -200 and gem at x 200. OK stays hidden until the next
// SetOnUI.
PopupUIController& PopupUIController::SetModeAbilityResetButton(Action adButtonAction, Action gemButtonAction) {
    Show(okButton, false);
    Show(cancelButton, false);
    Show(adButton, true);
    Show(gemButton, true);
    adButtonEvent = std::move(adButtonAction);
    gemButtonEvent = std::move(gemButtonAction);
    return *this;
}

// Shared by the button listeners and the back handler. The panel and its back registration are
// given up together, so that a closed popup does not keep catching back presses.
void PopupUIController::CloseUI() {
    ClosePanel();
    ReleaseBackButton();
}

void PopupUIController::BackButtonEvent() { CloseUI(); }

}  // namespace qs
