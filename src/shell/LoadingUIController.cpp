/*
 * Builds a covering panel with an endlessly turning indicator and publishes it through one static
 * pointer. Build assembles the objects and activates the root last, after the component has its
 * image. Awake sets the pointer, Start hides a panel that has not been opened yet, and both
 * OnDestroy and the destructor withdraw the pointer.
 */
#include "shell/LoadingUIController.h"

#include <glm/vec3.hpp>

#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/UiTheme.h"

namespace qs {

LoadingUIController* LoadingUIController::instance = nullptr;

namespace {
constexpr int kSortingOrder = 1000;  // above every panel
constexpr float kIndicatorSize = 120.0f;
constexpr float kIndicatorTurn = 1.0f;  // seconds per turn
}  // namespace

LoadingUIController* LoadingUIController::Build(engine::World& world) {
    engine::GameObject* root = UiTheme::PanelRoot(world, "LoadingUI", kSortingOrder);
    UiTheme::Scrim(world, root, "Cover");  // takes every touch
    engine::GameObject* indicator = UiTheme::Node(world, root, "Indicator", {0, 0}, {kIndicatorSize, kIndicatorSize});
    engine::Image* image = UiTheme::IconImage(indicator, "spinner");
    // Linear easing keeps the speed even where one turn joins the next, and real time keeps the
    // indicator moving while game time is paused.
    world.tweens()
        .LocalRotateEuler(indicator->transform(), {0.0f, 0.0f, -360.0f}, kIndicatorTurn)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetRealtime();
    auto* loading = root->AddComponent<LoadingUIController>();
    loading->indicatorImage = image;
    root->SetActive(true);
    return loading;
}

LoadingUIController::~LoadingUIController() {
    // The comparison matters when a newer panel has already taken the pointer: destroying the old
    // one must not clear it.
    if (instance == this) instance = nullptr;
}

void LoadingUIController::Awake() {
    PanelController::Awake();
    instance = this;
}

void LoadingUIController::Start() {
    if (!openedOnce) ClosePanel();
}

void LoadingUIController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace qs
