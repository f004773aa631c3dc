/*
 * Builds the loading view in code and drives its progress bar from elapsed time alone, with no
 * link to real loading work. Build creates the canvas, the texts and the bar, then hands the
 * fill's rectangle to the component. Update widens that rectangle each frame until the hold time
 * is reached.
 */
#include "shell/LoadingScreenUIController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/UiTheme.h"

namespace qs {
namespace {

constexpr glm::vec4 kBackground{0.12f, 0.16f, 0.24f, 1.0f};
constexpr glm::vec4 kTitleColor{1.0f, 0.74f, 0.22f, 1.0f};
constexpr glm::vec4 kBarBack{0.05f, 0.07f, 0.11f, 1.0f};
constexpr glm::vec4 kBarFill{1.0f, 0.66f, 0.16f, 1.0f};
constexpr glm::vec2 kBarSize{900.0f, 36.0f};
constexpr float kBarInset = 6.0f;

}  // namespace

LoadingScreenUIController* LoadingScreenUIController::Build(engine::World& world) {
    engine::GameObject* root = world.CreateObject("LoadingScreen");
    root->AddComponent<engine::Canvas>()->sortingOrder = 200;
    UiTheme::Scrim(world, root, "Background", kBackground);
    // The game's name is a name, the same in every language.
    UiTheme::Label(world, root, "Title", "", {0.0f, 120.0f}, {1400.0f, 200.0f}, 140.0f,
                   engine::TextAnchor::MiddleCenter, kTitleColor, true)
        ->SetText("Quarry Siege");
    UiTheme::Label(world, root, "LoadingText", "Loading_text", {0.0f, -90.0f}, {900.0f, 70.0f}, 44.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    engine::GameObject* bar = UiTheme::Node(world, root, "ProgressBar", {0.0f, -170.0f}, kBarSize);
    bar->AddComponent<engine::Image>()->color = kBarBack;
    // The fill starts with no width, 6 units in from the left, and is 36 - 2 * 6 = 24 high.
    engine::GameObject* fill = UiTheme::Node(world, bar, "Fill", {kBarInset, 0.0f},
                                             {0.0f, kBarSize.y - 2.0f * kBarInset}, {0.0f, 0.5f});
    auto* fillRect = fill->GetComponent<engine::RectTransform>();
    // With the pivot on the left edge, a larger width extends the bar to the right only; a centred
    // pivot would grow it both ways.
    fillRect->pivot = {0.0f, 0.5f};
    fill->AddComponent<engine::Image>()->color = kBarFill;
    auto* screen = root->AddComponent<LoadingScreenUIController>();
    screen->barFill = fillRect;
    return screen;
}

void LoadingScreenUIController::Update() {
    // Real time: the loads before the first frame already count as shown.
    elapsed += world().time().unscaledDeltaTime;
    // The clamp holds the bar at full when a long first frame or a late scene change carries the
    // time past the hold.
    progress = std::clamp(elapsed / kHoldSeconds, 0.0f, 1.0f);
    // The inset is taken off both ends: a full bar is 900 - 2 * 6 = 888 wide, and half a second
    // gives 444.
    if (barFill) barFill->sizeDelta.x = (kBarSize.x - 2.0f * kBarInset) * progress;
}

}  // namespace qs
