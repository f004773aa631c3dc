/*
 * Asks for data-processing consent, or settles the question without asking. SetOnUI gets a step
 * from Decide and either runs the caller's callback at once or hands it to Show, which keeps it in
 * OnClose until CloseUI runs it. Visibility is the canvas's enabled flag, which the button
 * listeners check before acting. Show and CloseUI also keep the back-key entries in step with the
 * layout on screen. Refusing goes through a popup and, outside Android, leads back to the launch
 * layout.
 */
#include "shell/GDPR_UIController.h"

#include "core/LocalizationParsingManager.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/PlatformKind.h"
#include "platform/UrlOpener.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/AudioManager.h"
#include "shell/InGameCIController.h"
#include "shell/PopupUIController.h"
#include "shell/SettingUIController.h"
#include "shell/UiTheme.h"
#include "shell/WebEndpoints.h"

namespace qs {

GDPR_UIController* GDPR_UIController::Instance = nullptr;

namespace {

constexpr glm::vec2 kBodySize{1400.0f, 820.0f};
constexpr float kButtonRowY = -290.0f;
constexpr float kRefusalReopenSeconds = 1.0f;

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

}  // namespace

// The order of the tests matters. A stored agreement ends the matter only at launch: for a
// European code, (true, true) gives RunClose but (false, true) gives ShowFromSettings, so a player
// who agreed can still open the screen and withdraw. The empty code must be caught before the
// Europe test, or it could be taken for a country outside Europe and stored as agreement.
GDPR_UIController::Step GDPR_UIController::Decide(bool isAppLaunchOpen, bool agreedBefore,
                                                  std::string_view countryCode) {
    if (isAppLaunchOpen && agreedBefore) return Step::RunClose;
    // No network country says nothing about where the player is: ask nobody, store nothing.
    if (countryCode.empty()) return Step::RunClose;
    if (!LocalizationParsingManager::IsEUCountryCode(countryCode)) return Step::AgreeWithoutAsking;
    return isAppLaunchOpen ? Step::ShowAtLaunch : Step::ShowFromSettings;
}

GDPR_UIController* GDPR_UIController::Build(engine::World& world) {
    engine::GameObject* root = world.CreateObject("GDPR_UI");
    root->SetActive(false);  // its creation step runs once the screen is wired
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    UiTheme::Scrim(world, root, "Scrim", glm::vec4(0.02f, 0.03f, 0.06f, 0.85f));
    engine::GameObject* anchor = UiTheme::Node(world, root, "GDPRAnchor", {0, 0}, kBodySize);
    engine::GameObject* body = UiTheme::PanelFrame(world, anchor, "Body", {0, 0}, kBodySize);
    UiTheme::TitleBar(world, body, "GDPR_title");
    UiTheme::Label(world, body, "ConsentText", "GDPR_text", {0.0f, 40.0f}, {1240.0f, 460.0f}, UiTheme::kBodyFontSize,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);

    auto* screen = root->AddComponent<GDPR_UIController>();
    screen->canvas = canvas;
    screen->panelAnchor = anchor->GetComponent<engine::RectTransform>();
    using Kind = UiTheme::ButtonKind;
    screen->learnMoreButton =
        UiTheme::Button(world, body, "LearnMoreButton", Kind::Secondary, "GDPR_learnmore", {-175.0f, kButtonRowY})
            .button;
    screen->agreeButton =
        UiTheme::Button(world, body, "AgreeButton", Kind::Primary, "GDPR_agree", {175.0f, kButtonRowY}).button;
    screen->disagreeButton =
        UiTheme::Button(world, body, "DisagreeButton", Kind::Secondary, "GDPR_disagree", {distX, kButtonRowY}).button;
    root->SetActive(true);
    return screen;
}

GDPR_UIController::~GDPR_UIController() {
    if (Instance == this) Instance = nullptr;
}

void GDPR_UIController::Awake() {
    Instance = this;
    // PlaceButton changes only x and reuses this height, so it is read once from the agree button,
    // which Build has already wired and placed at kButtonRowY.
    if (agreeButton) buttonPosY = agreeButton->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.y;
    if (canvas) canvas->SetEnabled(false);
}

void GDPR_UIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GDPR_UIController::Start() {
    auto bind = [this](engine::Button* button, std::function<void()> action) {
        // The check is made at press time, so a press arriving while the canvas is disabled does
        // nothing.
        if (button) button->onClick.AddListener([this, action = std::move(action)] {
                if (IsShown()) action();
            });
    };
    bind(learnMoreButton, [this] { PressLearnMore(); });
    bind(agreeButton, [this] { PressAgree(); });
    bind(disagreeButton, [this] { PressDisagree(); });
}

bool GDPR_UIController::IsShown() const { return canvas && canvas->enabled(); }

void GDPR_UIController::SetOnUI(bool isAppLaunchOpen, std::function<void()> close) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPopupSfx();
    const bool agreed = UserData::GetIsAgreeGDPR();
    engine::LogInfo("GDPR AGREE : ", agreed ? 1 : 0);
    const Step step = Decide(isAppLaunchOpen, agreed, LocalizationParsingManager::NetworkCountryCode());
    // Stored before `close` runs, so a callback that reads the consent sees the new value.
    if (step == Step::AgreeWithoutAsking) UserData::SetIsAgreeGDPR(true);
    if (step == Step::RunClose || step == Step::AgreeWithoutAsking) {
        if (close) close();
        return;
    }
    Show(isAppLaunchOpen, std::move(close));
}

void GDPR_UIController::Show(bool isAppLaunchOpen, std::function<void()> close) {
    if (canvas) canvas->SetEnabled(true);
    OnClose = std::move(close);
    launchLayout = isAppLaunchOpen;
    AndroidBackButtonManager& back = AndroidBackButtonManager::Instance(world());
    // Both entries go first, whichever layout was up before; otherwise switching from settings to
    // launch would leave CloseUI registered and let the back key dismiss a screen that must be
    // answered.
    back.RemoveBackButtonEvent({this, "QuitApp", {}});
    back.RemoveBackButtonEvent({this, "CloseUI", {}});
    if (isAppLaunchOpen) {
        // At launch there is no refusing: agree, or leave the app with the back key.
        PlaceButton(learnMoreButton, -distX * 0.5f);
        PlaceButton(agreeButton, distX * 0.5f);
        if (disagreeButton) disagreeButton->gameObject().SetActive(false);
        back.SetBackButtonEvent({this, "QuitApp", [this] { QuitApp(); }});
    } else {
        PlaceButton(learnMoreButton, -distX);
        PlaceButton(agreeButton, 0.0f);
        PlaceButton(disagreeButton, distX);
        if (disagreeButton) disagreeButton->gameObject().SetActive(true);
        back.SetBackButtonEvent({this, "CloseUI", [this] { CloseUI(); }});
    }
}

void GDPR_UIController::PlaceButton(engine::Button* button, float x) {
    if (!button) return;
    if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
        rect->anchoredPosition = glm::vec2(x, buttonPosY);
}

// The callback runs last, when the canvas is hidden and the back entries are removed. OnClose
// keeps its value until the next Show replaces it.
void GDPR_UIController::CloseUI() {
    if (canvas) canvas->SetEnabled(false);
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::Instance()) {
        back->RemoveBackButtonEvent({this, "QuitApp", {}});
        back->RemoveBackButtonEvent({this, "CloseUI", {}});
    }
    if (OnClose) OnClose();
}

void GDPR_UIController::PressLearnMore() {
    PlayButtonSound();
    platform::UrlOpener::Open(WebEndpoints::EuropeanPrivacyUrl());
}

void GDPR_UIController::PressAgree() {
    PlayButtonSound();
    UserData::SetIsAgreeGDPR(true);
    engine::LogInfo("consent: agreed");
    CloseUI();
}

// Nothing is stored here: the consent changes only if the popup's positive button calls Refuse.
// The negative button has no action, and this screen stays up under the popup.
void GDPR_UIController::PressDisagree() {
    PopupUIController* popup = PopupUIController::Instance();
    if (!popup) return;
    popup->SetOnUI("Popup_GDPR_N_title", "Popup_GDPR_N_txt", "Button_Yes", [this] { Refuse(); })
        .SetNegativeButton("Button_No", nullptr)
        .SetPositiveButtonText("YES")
        .SetNegativeButtonText("NO");
}

void GDPR_UIController::Refuse() {
    UserData::SetIsAgreeGDPR(false);
    engine::LogInfo("consent: withdrawn");
    if (platform::IsAndroid()) {
        QuitApp();
        return;
    }
    // The cover goes up before this screen is hidden, so the game is not seen in between.
    if (InGameCIController* cover = InGameCIController::Instance) cover->SetOnUI();
    CloseUI();
    if (SettingUIController* settings = SettingUIController::Instance) {
        if (settings->IsVisible()) settings->CloseUI();
    }
    Invoke(
        [this] {
            // Calls Show rather than SetOnUI, so the country is not consulted again. The new
            // OnClose takes the cover away, which happens when the player agrees and PressAgree
            // calls CloseUI.
            Show(true, [] {
                if (InGameCIController* cover = InGameCIController::Instance) cover->CloseUI();
            });
        },
        kRefusalReopenSeconds);
}

void GDPR_UIController::QuitApp() {
    engine::LogInfo("consent: the app quits");
    world().Quit();
}

}  // namespace qs
