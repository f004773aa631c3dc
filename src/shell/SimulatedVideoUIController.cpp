#include "shell/SimulatedVideoUIController.h"

#include <cmath>
#include <string>

#include "core/LocalizationTextSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/SimulatedAdService.h"
#include "shell/UiTheme.h"

namespace qs {

SimulatedVideoUIController* SimulatedVideoUIController::instance = nullptr;

namespace {
constexpr int kSortingOrder = 1100;  // above the loading cover, as the SDK's video is
constexpr glm::vec4 kBackground{0.03f, 0.04f, 0.07f, 1.0f};
constexpr glm::vec4 kScreen{0.12f, 0.2f, 0.34f, 1.0f};
constexpr glm::vec4 kBarBack{0.2f, 0.24f, 0.3f, 1.0f};
constexpr glm::vec4 kBarFill{0.98f, 0.76f, 0.2f, 1.0f};
constexpr glm::vec2 kBarSize{1100.0f, 28.0f};
}  // namespace

SimulatedVideoUIController* SimulatedVideoUIController::Build(engine::World& world) {
    engine::GameObject* root = UiTheme::PanelRoot(world, "SimulatedVideoUI", kSortingOrder);
    UiTheme::Scrim(world, root, "Background", kBackground);  // takes every touch

    engine::GameObject* screen = UiTheme::Node(world, root, "Screen", {0.0f, 60.0f}, {1280.0f, 620.0f});
    UiTheme::SlicedImage(screen, "rounded_panel", 24.0f, kScreen)->color = kScreen;
    engine::GameObject* play = UiTheme::Node(world, screen, "PlayIcon", {0.0f, 60.0f}, {200.0f, 200.0f});
    UiTheme::IconImage(play, "icon_video");
    UiTheme::Label(world, screen, "Title", "Video_title", {0.0f, -110.0f}, {1180.0f, 80.0f}, 52.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    engine::Text* countdown = UiTheme::Label(world, screen, "Countdown", "Video_countdown", {0.0f, -210.0f},
                                             {1180.0f, 70.0f}, 40.0f, engine::TextAnchor::MiddleCenter,
                                             UiTheme::kBodyText);

    engine::GameObject* bar = UiTheme::Node(world, root, "ProgressBar", {0.0f, -330.0f}, kBarSize);
    bar->AddComponent<engine::Image>()->color = kBarBack;
    engine::GameObject* fill = UiTheme::Node(world, bar, "Fill", {0, 0}, kBarSize);
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->color = kBarFill;
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0.0f;

    auto close = UiTheme::CloseButton(world, root);
    close.object->GetComponent<engine::RectTransform>()->anchoredPosition = {-40.0f, -40.0f};

    auto* video = root->AddComponent<SimulatedVideoUIController>();
    video->countdownText = countdown->gameObject().GetComponent<LocalizationTextSetting>();
    video->progressFill = fillImage;
    video->closeButton = close.button;
    root->SetActive(true);
    return video;
}

SimulatedVideoUIController::~SimulatedVideoUIController() {
    if (instance == this) instance = nullptr;
}

// Registered here rather than in Start, so a video can be asked for before Start has run; the
// openedOnce check there then leaves it on screen.
void SimulatedVideoUIController::Awake() {
    PanelController::Awake();
    instance = this;
    platform::SimulatedAdService::SetPresenter(
        [this](platform::SimulatedAdService::Result result, std::function<void(bool)> finish) {
            Play(result == platform::SimulatedAdService::Result::Complete, std::move(finish));
        });
}

void SimulatedVideoUIController::Start() {
    if (closeButton) closeButton->onClick.AddListener([this] { CloseVideo(); });
    if (!openedOnce) ClosePanelImmediate();
}

// Removes the presenter only if this panel is still the current one, since a newer panel has
// registered its own.
void SimulatedVideoUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        platform::SimulatedAdService::SetPresenter(nullptr);
    }
    // A video cut off by the scene going away still answers, so nobody waits for it.
    if (finish_) {
        std::function<void(bool)> finish = std::move(finish_);
        finish_ = nullptr;
        finish(false);
    }
}

// A video still playing is answered with false before its callback is replaced. `finish` must not
// be empty, because Update would take that for no video at all.
void SimulatedVideoUIController::Play(bool toTheEnd, std::function<void(bool earned)> finish) {
    if (finish_) End(false);
    finish_ = std::move(finish);
    toTheEnd_ = toTheEnd;
    length_ = toTheEnd ? kVideoSeconds : kGiveUpSeconds;
    elapsed_ = 0.0f;
    // No real count is negative, so the first Update always writes the number.
    shownSeconds_ = -1;
    if (progressFill) progressFill->fillAmount = 0.0f;
    SetOnPanel();
    BindBackButton();
    Update();
}

void SimulatedVideoUIController::Update() {
    if (!finish_) return;
    // Unscaled time keeps the video running while the game's time scale is zero.
    elapsed_ += static_cast<float>(world().time().unscaledDeltaTime);
    // The bar and count run against the full length even when the video is to be given up, so that
    // one stops at kGiveUpSeconds instead of seeming complete.
    const float total = kVideoSeconds;
    if (progressFill) progressFill->fillAmount = std::min(elapsed_ / total, 1.0f);
    // Rounds up, so 2.3 seconds left shows 3 and 0 appears only at the very end.
    const int left = static_cast<int>(std::ceil(std::max(total - elapsed_, 0.0f)));
    if (left != shownSeconds_ && countdownText) {
        shownSeconds_ = left;
        countdownText->SetReplacedText("*", std::to_string(left));
    }
    if (elapsed_ >= length_) End(toTheEnd_);
}

void SimulatedVideoUIController::CloseVideo() {
    if (!finish_) return;
    End(toTheEnd_ && elapsed_ >= length_);
}

// The callback is moved out and cleared first and called last. It may then start another video
// through Play, which finds nothing playing and a panel that this call won't close afterwards.
void SimulatedVideoUIController::End(bool earned) {
    std::function<void(bool)> finish = std::move(finish_);
    finish_ = nullptr;
    ReleaseBackButton();
    if (IsVisible()) ClosePanel();
    if (finish) finish(earned);
}

}  // namespace qs
