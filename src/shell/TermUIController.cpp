/*
 * Builds and runs a two-column consent screen, each column a scrolling text above a check box and
 * a link button. SetOnUI either stores the answer and runs the caller's callback at once, or calls
 * Show, which keeps the callback in OnClose. The check boxes lead to Flip; once both are ticked,
 * the popup's confirmation leads to CloseUI, which stores the answer and runs OnClose. Hiding only
 * disables the canvas, so the language listener stays registered meanwhile. LayoutTexts sizes the
 * scrolled texts after a language change or, through LateUpdate, a new screen size.
 */
#include "shell/TermUIController.h"

#include <algorithm>

#include "core/LocalizationParsingManager.h"
#include "core/UserData.h"
#include "core/Utility.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/UrlOpener.h"
#include "shell/AudioManager.h"
#include "shell/PopupUIController.h"
#include "shell/UiTheme.h"
#include "shell/WebEndpoints.h"

namespace qs {

TermUIController* TermUIController::Instance = nullptr;

namespace {

constexpr glm::vec2 kBodySize{1640.0f, 860.0f};
// Columns mirror each other around the body's centre: the policy at -400, the terms at +400.
constexpr float kColumnX = 400.0f;
constexpr glm::vec2 kViewSize{740.0f, 440.0f};
constexpr float kViewY = 20.0f;
// Applied on both sides, so a text wraps at 740 - 2 * 20 = 700 units.
constexpr float kTextPadding = 20.0f;
constexpr float kScrollFontSize = 30.0f;
constexpr float kRowY = -290.0f;
constexpr glm::vec4 kViewColor{0.05f, 0.07f, 0.11f, 0.55f};
constexpr glm::vec4 kBoxColor{0.93f, 0.95f, 0.98f, 1.0f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// Without a localization manager this is false, and SetOnUI then takes the path that does not ask.
bool IsKoreanDevice() {
    const LocalizationParsingManager* m = LocalizationParsingManager::Instance();
    return m && m->GetCurrentSystemLanguage() == LocalizationParsingManager::LanguageType::Korean;
}

// A scrolling text box: viewport with a mask, its content anchored to the top edge.
engine::RectTransform* ScrollView(engine::World& world, engine::GameObject* parent, std::string name, float x) {
    engine::GameObject* view = UiTheme::Node(world, parent, std::move(name), {x, kViewY}, kViewSize);
    UiTheme::SlicedImage(view, "rounded_panel", 24.0f, kViewColor)->color = kViewColor;  // also catches the drags
    view->AddComponent<engine::RectMask>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    engine::GameObject* content = world.CreateObject("Content", &view->transform());
    auto* rect = content->AddComponent<engine::RectTransform>();
    // Both anchors lie on the top edge, so sizeDelta.x = 0 means the viewport's full width and
    // sizeDelta.y is the content's height itself. With the pivot at the top too, a taller text
    // grows downwards and its beginning stays in place.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {0.0f, kViewSize.y};
    scroll->content = rect;
    return rect;
}

// A long text at the top of a scroll content, wrapped at the viewport's width.
engine::Text* ScrollText(engine::World& world, engine::RectTransform* content, std::string name, std::string_view key) {
    engine::Text* text = UiTheme::Label(world, &content->gameObject(), std::move(name), key, {0.0f, 0.0f},
                                        {kViewSize.x - 2.0f * kTextPadding, kViewSize.y}, kScrollFontSize,
                                        engine::TextAnchor::UpperLeft, UiTheme::kBodyText);
    text->bestFit = false;  // long texts scroll instead of shrinking
    text->raycastTarget = false;
    auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
    // The height is provisional: LayoutTexts replaces it with the wrapped text's own height. The
    // offset of -20 leaves the padding above the text.
    rect->Place({0.5f, 1.0f}, {0.0f, -kTextPadding}, {kViewSize.x - 2.0f * kTextPadding, kViewSize.y},
                {0.5f, 1.0f});
    return text;
}

// The check box row: box, tick and label are one control.
engine::Button* CheckRow(engine::World& world, engine::GameObject* parent, std::string name, float x,
                         std::string_view key, engine::GameObject*& tick) {
    // With positions taken as centres, the left row sits at -400 - 130 = -530 and spans -770 to
    // -290. The link button of that column, centred at -140 and 220 wide, starts at -250, which
    // leaves a gap of 40. Widening either one eats into that gap.
    engine::GameObject* row = UiTheme::Node(world, parent, std::move(name), {x - 130.0f, kRowY}, {480.0f, 90.0f});
    row->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};  // the whole row takes the press
    auto* button = row->AddComponent<engine::Button>();
    engine::GameObject* box = UiTheme::Node(world, row, "CheckBox", {-200.0f, 0.0f}, {72.0f, 72.0f});
    UiTheme::SlicedImage(box, "rounded_panel", 16.0f, kBoxColor)->color = kBoxColor;
    // Returned through the reference into the screen's own field. The tick's active flag is the
    // only record of whether the box is checked; Flip and Show work on it directly.
    tick = UiTheme::Node(world, box, "Check", {4.0f, 6.0f}, {76.0f, 76.0f});
    UiTheme::IconImage(tick, "icon_check");
    tick->SetActive(false);
    UiTheme::Label(world, row, "Text", key, {50.0f, 0.0f}, {380.0f, 84.0f}, 34.0f, engine::TextAnchor::MiddleLeft,
                   UiTheme::kBodyText, true);
    return button;
}

}  // namespace

TermUIController* TermUIController::Build(engine::World& world) {
    engine::GameObject* root = world.CreateObject("TermUI");
    root->SetActive(false);  // its creation step runs once the screen is wired
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    engine::Image* scrim = UiTheme::Scrim(world, root, "Scrim", glm::vec4(0.02f, 0.03f, 0.06f, 0.85f));
    engine::GameObject* anchor = UiTheme::Node(world, root, "TermAnchor", {0, 0}, kBodySize);
    engine::GameObject* body = UiTheme::PanelFrame(world, anchor, "Body", {0, 0}, kBodySize);
    UiTheme::TitleBar(world, body, "Term_title");

    auto* screen = root->AddComponent<TermUIController>();
    screen->canvas = canvas;
    // The scrim's rectangle stands for the screen size; LateUpdate compares it with the last size
    // laid out.
    screen->screenRect_ = scrim->gameObject().GetComponent<engine::RectTransform>();
    screen->panelAnchor = anchor->GetComponent<engine::RectTransform>();
    for (float x : {-kColumnX, kColumnX}) {
        // The first pass (x = -400) makes the policy heading, the second (x = 400) the terms
        // heading.
        const bool policy = x < 0.0f;
        UiTheme::Label(world, body, policy ? "PolicyHeading" : "TermHeading", policy ? "Term_policy_title" : "Term_terms_title",
                       {x, 280.0f}, {kViewSize.x, 60.0f}, 38.0f, engine::TextAnchor::MiddleLeft, UiTheme::kBodyText,
                       true);
    }
    screen->policyScrollContent = ScrollView(world, body, "PolicyScroll", -kColumnX);
    screen->policyText = ScrollText(world, screen->policyScrollContent, "PolicyText", "Term_policy_text");
    screen->termScrollContent = ScrollView(world, body, "TermScroll", kColumnX);
    screen->termText0 = ScrollText(world, screen->termScrollContent, "TermText0", "Term_terms_text0");
    // Both terms texts share one scroll content and start at the same spot; LayoutTexts moves the
    // second below the first.
    screen->termText1 = ScrollText(world, screen->termScrollContent, "TermText1", "Term_terms_text1");

    screen->policyAgreeButton =
        CheckRow(world, body, "PolicyAgreeButton", -kColumnX, "Term_policy_agree", screen->policyCheckImage);
    screen->termAgreeButton = CheckRow(world, body, "TermAgreeButton", kColumnX, "Term_terms_agree", screen->termCheckImage);
    using Kind = UiTheme::ButtonKind;
    const glm::vec2 linkSize{220.0f, 84.0f};
    // The second button belongs to the policy column on the left and the first to the terms
    // column; Start binds them to PressPrivacy and PressTerms accordingly.
    screen->terms2Button =
        UiTheme::Button(world, body, "PrivacyButton", Kind::Secondary, "Term_view", {-kColumnX + 260.0f, kRowY}, linkSize)
            .button;
    screen->terms1Button =
        UiTheme::Button(world, body, "TermsButton", Kind::Secondary, "Term_view", {kColumnX + 260.0f, kRowY}, linkSize)
            .button;
    root->SetActive(true);
    return screen;
}

TermUIController::~TermUIController() {
    if (Instance == this) Instance = nullptr;
}

// The screen starts hidden through its canvas, while the object itself stays active. The listener
// captures this object, so its handle is kept for OnDestroy to remove it.
void TermUIController::Awake() {
    Instance = this;
    if (canvas) canvas->SetEnabled(false);
    // The wrapped heights change with the language: refit as soon as it changes, whatever
    // order the labels relabel themselves in.
    if (LocalizationParsingManager* m = LocalizationParsingManager::Instance()) {
        languageManager_ = m;
        languageHandle_ = m->AddOnChange([this] { LayoutTexts(); });
    }
}

void TermUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // The stored pointer is only compared until it proves to be the current manager; the handle
    // means nothing to another one.
    if (languageManager_ && languageManager_ == LocalizationParsingManager::Instance())
        languageManager_->DeleteOnChange(languageHandle_);
    languageManager_ = nullptr;
}

void TermUIController::Start() {
    // The check for a shown screen runs at each press, not when binding: the listeners are added
    // once and stay, so a press that arrives while the canvas is disabled does nothing.
    auto bind = [this](engine::Button* button, void (TermUIController::*action)()) {
        if (button) button->onClick.AddListener([this, action] {
                if (IsShown()) (this->*action)();
            });
    };
    bind(policyAgreeButton, &TermUIController::PressPolicyAgree);
    bind(termAgreeButton, &TermUIController::PressTermAgree);
    bind(terms1Button, &TermUIController::PressTerms);
    bind(terms2Button, &TermUIController::PressPrivacy);
}

bool TermUIController::IsShown() const { return canvas && canvas->enabled(); }

void TermUIController::SetOnUI(std::function<void()> close) {
    // Only a Korean device without a stored agreement is asked. In the other cases the agreement
    // is stored as well, so a later change of the device language does not bring the question up
    // while that value stands.
    if (!NeedsAsking(IsKoreanDevice(), UserData::GetIsPolicyAgree())) {
        UserData::SetIsPolicyAgree(true);
        if (close) close();
        return;
    }
    // Notifications stay off until the player accepts.
    UserData::SetIsPushOnOff(false);
    Show(std::move(close));
}

// Both ticks are cleared, so each showing needs two fresh presses. A callback left from an earlier
// showing is replaced without being run.
void TermUIController::Show(std::function<void()> close) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPopupSfx();
    if (policyCheckImage) policyCheckImage->SetActive(false);
    if (termCheckImage) termCheckImage->SetActive(false);
    if (canvas) canvas->SetEnabled(true);
    OnClose = std::move(close);
    // No real size equals -1, so the next LateUpdate lays the texts out even if the screen has not
    // changed since the last showing.
    laidOutSize_ = glm::vec2(-1.0f);
    engine::LogInfo("terms: shown");
}

void TermUIController::CloseUI() {
    if (canvas) canvas->SetEnabled(false);
    // Stored before the callback runs, so whatever the callback opens already sees the agreement.
    UserData::SetIsPolicyAgree(true);
    engine::LogInfo("terms: accepted");
    if (OnClose) {
        // The callback may open the next screen, which may set a new one here: run a copy.
        std::function<void()> close = std::move(OnClose);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        // This has to precede the call, or a callback set during it would be wiped.
        OnClose = nullptr;
        close();
    }
}

// Toggles one tick, then goes on only if both are now active. The first box ticked therefore just
// changes its look, and the order of the two does not matter.
void TermUIController::Flip(engine::GameObject* tick) {
    PlayButtonSound();
    if (!tick) return;
    tick->SetActive(!tick->activeSelf());
    if (!policyCheckImage || !termCheckImage || !policyCheckImage->activeSelf() || !termCheckImage->activeSelf())
        return;
    UserData::SetIsPushOnOff(true);
    PopupUIController* popup = PopupUIController::Instance();
    // Without a popup there is nothing to confirm, so the screen closes directly and the caller's
    // callback still runs.
    if (!popup) {
        CloseUI();
        return;
    }
    // Keeps the first ten characters, the date part, and turns slashes into dashes: 2024/05/01
    // becomes 2024-05-01.
    std::string today = Utility::DateTimeToString(Utility::Today()).substr(0, 10);
    std::replace(today.begin(), today.end(), '/', '-');
    // The agreement is stored only when the popup's button runs CloseUI; until then this screen
    // stays shown beneath it.
    popup->SetOnUI("", "Popup_PushYes", "Button_Ok", [this] { CloseUI(); }).SetTitleText("");
    if (const LocalizationParsingManager* m = LocalizationParsingManager::Instance()) {
        // The date takes the place of the "*" in the localized text. If no text comes back, the
        // popup keeps what SetOnUI gave it.
        if (auto text = m->GetReplaceText("Popup_PushYes", "*", today)) popup->SetScriptText(*text);
    }
}

void TermUIController::PressPolicyAgree() { Flip(policyCheckImage); }
void TermUIController::PressTermAgree() { Flip(termCheckImage); }

void TermUIController::PressTerms() {
    PlayButtonSound();
    platform::UrlOpener::Open(WebEndpoints::TermsUrl());
}

void TermUIController::PressPrivacy() {
    PlayButtonSound();
    platform::UrlOpener::Open(WebEndpoints::PrivacyUrl());
}

// Measuring long texts is limited to frames where the size differs from the last one laid out.
// Language changes do not pass through here; the listener calls LayoutTexts directly, even while
// the screen is hidden.
void TermUIController::LateUpdate() {
    if (!IsShown()) return;
    const glm::vec2 size = screenRect_ ? screenRect_->size() : glm::vec2(0.0f);
    if (size == laidOutSize_) return;
    laidOutSize_ = size;
    LayoutTexts();
}

void TermUIController::LayoutTexts() {
    const LocalizationParsingManager* m = LocalizationParsingManager::Instance();
    // Sets one text in the current language and returns its wrapped height, or 0 for a missing
    // text so that the sums below still work. The string and the font's script are set before
    // measuring, because the height depends on both.
    auto fit = [m](engine::Text* text, std::string_view key) {
        if (!text) return 0.0f;
        if (m) {
            // A key without a translation gives an empty text rather than the previous language's
            // words.
            text->SetText(m->LocalizationText(key).value_or(std::string()));
            text->font.script = m->GetCurrentFont().script;
        }
        auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
        const float height = text->preferredHeight();
        rect->sizeDelta.y = height;
        return height;
    };
    if (policyScrollContent)
        policyScrollContent->sizeDelta.y = fit(policyText, "Term_policy_text") + 2.0f * kTextPadding;
    const float first = fit(termText0, "Term_terms_text0");
    const float second = fit(termText1, "Term_terms_text1");
    // The second text starts where the first ends. With heights of 600 and 900 it sits at -20 -
    // 600 = -620, and the content becomes 600 + 900 + 40 = 1540 high, with padding at both ends.
    if (termText1)
        termText1->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -kTextPadding - first};
    if (termScrollContent) termScrollContent->sizeDelta.y = first + second + 2.0f * kTextPadding;
}

}  // namespace qs
