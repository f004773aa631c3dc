/*
 * Shows the player's support id and turns a server's answer into gems. Build fills an inactive
 * panel and activates it at the end; Start then binds the buttons. PressProcess sends the request
 * under a ticket number and closes the panel at once, so the answer arrives later through
 * OnAnswer, which checks the ticket, reads the body, adds and saves the gems and opens a result
 * popup. pendingTicket links the two halves, and the shared pointer in self tells a late answer
 * whether the panel still exists.
 */
#include "shell/UserSupportPopupUIController.h"

#include <climits>

#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/GoldAndGemUIController.h"
#include "platform/DeviceIdentifier.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "shell/AudioManager.h"
#include "shell/LoadingUIController.h"
#include "shell/NetworkRequests.h"
#include "shell/PopupUIController.h"
#include "shell/UiTheme.h"
#include "shell/WebEndpoints.h"

namespace qs {

UserSupportPopupUIController* UserSupportPopupUIController::instance = nullptr;

namespace {

constexpr int kSortingOrder = 75;  // above the settings it is opened from, below the popup
constexpr glm::vec2 kBodySize{1100.0f, 640.0f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Takes down the loading screen that the request put up before showing the result, so both
// outcomes have to come through here. Either controller may be absent.
void ShowResult(bool granted) {
    if (LoadingUIController* loading = LoadingUIController::Instance()) loading->CloseUI();
    if (PopupUIController* popup = PopupUIController::Instance()) {
        if (granted)
            popup->SetOnUI("Popup_HelpYes_title", "Popup_HelpYes_text", "Button_Ok", nullptr);
        else
            popup->SetOnUI("Popup_HelpNo_title", "Popup_HelpNo_text", "Button_Ok", nullptr);
    }
}

}  // namespace

// Trims both ends, then accepts nothing but digits: " 250\r\n" gives 250, while "+5", "12.5" and
// "1 0" give nothing.
std::optional<int> UserSupportPopupUIController::ReadReward(std::string_view body) {
    while (!body.empty() && IsBlank(body.front())) body.remove_prefix(1);
    while (!body.empty() && IsBlank(body.back())) body.remove_suffix(1);
    // The length counts leading zeros too: "005" reads as 5, but ten digits are refused whatever
    // their value.
    if (body.empty() || body.size() > 9) return std::nullopt;  // nine digits cannot overflow
    int value = 0;
    for (const char c : body) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "250" the value goes 2, 25, 250.
        value = value * 10 + (c - '0');
    }
    if (value <= 0 || value > kMaxReward) return std::nullopt;
    return value;
}

std::string UserSupportPopupUIController::UserId() {
    const std::string id = platform::DeviceIdentifier::Get();
    // An identifier of 16 characters loses its first four; one of 12 or fewer is used whole.
    return id.size() > kUserIdLength ? id.substr(id.size() - kUserIdLength) : id;
}

UserSupportPopupUIController* UserSupportPopupUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "UserSupportPopupUI", kSortingOrder, kBodySize, "Support_title", "SupportAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;
    auto* panel = root->AddComponent<UserSupportPopupUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    panel->closeButton = UiTheme::CloseButton(world, body).button;
    UiTheme::Label(world, body, "SupportText", "Support_text", {0.0f, 90.0f}, {960.0f, 180.0f}, UiTheme::kBodyFontSize,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    engine::Text* id = UiTheme::Label(world, body, "UserIdText", "Support_userid", {0.0f, -50.0f}, {960.0f, 70.0f},
                                      42.0f, engine::TextAnchor::MiddleCenter, {1.0f, 0.84f, 0.25f, 1.0f}, true);
    panel->userIdText = id->gameObject().GetComponent<LocalizationTextSetting>();
    using Kind = UiTheme::ButtonKind;
    panel->supportButton =
        UiTheme::Button(world, body, "SupportButton", Kind::Secondary, "Support_help", {-220.0f, -200.0f}).button;
    panel->processButton =
        UiTheme::Button(world, body, "ProcessButton", Kind::Primary, "Support_claim", {220.0f, -200.0f}).button;
    // Activation comes last, because Start binds the buttons assigned above.
    root->SetActive(true);
    return panel;
}

UserSupportPopupUIController::~UserSupportPopupUIController() {
    // Checked first, so that an old panel going away does not clear the pointer of a newer one.
    if (instance == this) instance = nullptr;
    if (self) *self = nullptr;
}

void UserSupportPopupUIController::Awake() {
    PanelController::Awake();
    instance = this;
    // Requests hold a weak pointer to this cell, not to the panel, so it must exist before one is
    // sent.
    self = std::make_shared<UserSupportPopupUIController*>(this);
}

void UserSupportPopupUIController::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The destructor repeats these steps; clearing twice does no harm.
    if (self) *self = nullptr;
}

void UserSupportPopupUIController::Start() {
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    BindButton(supportButton, [this] { PressSupport(); });
    BindButton(processButton, [this] { PressProcess(); });
    // A panel that was already opened before Start runs must stay open.
    if (!openedOnce) ClosePanelImmediate();
}

void UserSupportPopupUIController::SetOnUI() {
    SetOnPanel();
    // Done on each opening, with the id standing in for the "*" of the localized text.
    if (userIdText) userIdText->SetReplacedText("*", UserId());
    BindBackButton();
}

void UserSupportPopupUIController::CloseUI() {
    ClosePanel();
    ReleaseBackButton();
}

void UserSupportPopupUIController::PressSupport() {
    PlayButtonSound();
    const LocalizationParsingManager* language = LocalizationParsingManager::Instance();
    // Without a language manager this is false, and the general help site opens.
    const bool korean =
        language && language->GetCurrentSystemLanguage() == LocalizationParsingManager::LanguageType::Korean;
    platform::UrlOpener::Open(korean ? WebEndpoints::helpSiteKorean : WebEndpoints::helpSite);
}

void UserSupportPopupUIController::PressProcess() {
    PlayButtonSound();
    // Closing the panel does not cancel the request; its result appears in the separate popup.
    OnStartHalvernDoorCheck();
    CloseUI();
}

void UserSupportPopupUIController::OnStartHalvernDoorCheck() {
    if (RequestPending()) return;
    supportRewardRequest = 0;
    // Tickets start at 1, which leaves 0 free to mean that no request is out.
    const int ticket = nextTicket++;
    // Set before Send, so the ticket already matches whenever the answer comes.
    pendingTicket = ticket;
    if (LoadingUIController* loading = LoadingUIController::Instance()) loading->SetOnUI();
    platform::HttpRequest request;
    request.url = WebEndpoints::SupportRewardUrl();
    request.form = {{"idx", UserId()}, {"gameid", WebEndpoints::gameId}};
    request.maxBodyBytes = kMaxAnswerBytes;
    request.connectTimeoutMs = connectTimeoutMs;
    request.totalTimeoutMs = totalTimeoutMs;
    engine::LogInfo("support reward: asking ", request.url);
    NetworkRequests::Instance(world()).Send(
        std::move(request), [weak = std::weak_ptr<UserSupportPopupUIController*>(self), ticket](
                                const platform::HttpResponse& response) {
            const auto alive = weak.lock();
            // Both checks count: the cell may be gone with the panel, or still be held but nulled
            // by OnDestroy.
            if (alive && *alive) (*alive)->OnAnswer(ticket, response);
        });
}

void UserSupportPopupUIController::OnAnswer(int ticket, const platform::HttpResponse& response) {
    // Once ticket 1 is settled pendingTicket is 0, so a second answer for 1 is dropped. Ticket 0
    // is refused by itself, since it would equal the idle value.
    if (ticket == 0 || ticket != pendingTicket) {
        engine::LogWarning("support reward: an answer to no open request is ignored");
        return;
    }
    // Cleared before the outcome is known, so each path below leaves the panel ready for a new
    // request.
    pendingTicket = 0;
    if (!response.ok) {
        engine::LogWarning("support reward: no answer (", response.error, "), nothing granted");
        ShowResult(false);
        return;
    }
    const std::optional<int> gems = response.status == 200 ? ReadReward(response.body) : std::nullopt;
    if (!gems) {
        engine::LogWarning("support reward: answer refused (status ", response.status, ", ", response.body.size(),
                           " bytes), nothing granted");
        ShowResult(false);
        return;
    }
    supportRewardRequest = *gems;
    UserData& data = UserData::Instance();
    // Compares by subtraction so that the sum cannot overflow: with gem at INT_MAX - 50 and a
    // grant of 100, the balance stops at INT_MAX.
    data.gem = data.gem > INT_MAX - *gems ? INT_MAX : data.gem + *gems;
    UserData::SaveData();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->SetGemUI(data.gem);
    engine::LogInfo("support reward: ", *gems, " gems granted");
    ShowResult(true);
}

}  // namespace qs
