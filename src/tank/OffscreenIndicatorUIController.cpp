/*
 * Points arrows at off-screen cubes and at the gift box. Build makes the canvas with its arrows,
 * all parked; Start reads the canvas size; then LateUpdate projects each target through the main
 * camera, lets Place turn the viewport point into an edge position and a quarter-turn angle, and
 * has Put apply them. Each LateUpdate sets all the arrows again, to a place or to kParked, so none
 * keeps a stale position. An arrow is hidden by moving it off the canvas, not by disabling it.
 */
#include "tank/OffscreenIndicatorUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/ShopDummyEnemyController.h"
#include "battle/InGameGiftController.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "shell/UiTheme.h"

namespace qs {
namespace {
constexpr int kSortingOrder = 55;  // above the HUD, below panels
constexpr float kArrowSize = 56.0f;
}  // namespace

bool OffscreenIndicatorUIController::Place(const glm::vec3& viewport, float w, float h, glm::vec2& position,
                                           float& angle) {
    // Recentred so that the screen runs from -1 to 1 on both axes with its centre at 0.
    float cx = (viewport.x - 0.5f) * 2.0f;
    float cy = (viewport.y - 0.5f) * 2.0f;
    if (viewport.z < 0.0f) {
        // Behind the camera the projection comes out mirrored through the centre (and may even
        // land on screen): turn it back; straight behind reads as below.
        cx = -cx;
        cy = -cy;
        // A point on the view axis has no direction, and m below would be almost zero; cy = -1
        // gives m = 1 and an arrow at the bottom.
        if (std::max(std::fabs(cx), std::fabs(cy)) < 1e-6f) cy = -1.0f;
    } else if (viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f) {
        position = kParked;
        angle = 0.0f;
        return false;
    }
    // Dividing by the larger offset pushes the point along its ray from the centre until it meets
    // the rectangle's edge. Viewport (1.5, 0.75) gives cx = 2, cy = 0.5 and m = 2, so on 1920 x
    // 1080 the arrow sits at (960, 135) and turns to 270.
    const float m = std::max(std::fabs(cx), std::fabs(cy));
    position = {cx / (2.0f * m) * w, cy / (2.0f * m) * h};
    // An exact diagonal counts as above or below, since the comparison is strict.
    if (std::fabs(cx) > std::fabs(cy))
        angle = cx < 0.0f ? 90.0f : 270.0f;
    else
        angle = cy < 0.0f ? 180.0f : 0.0f;
    return true;
}

void OffscreenIndicatorUIController::Put(engine::RectTransform* arrow, const glm::vec2& position, float angle) {
    if (!arrow) return;
    arrow->anchoredPosition = position;
    arrow->transform().SetLocalRotation(engine::Transform::EulerToQuat(glm::vec3(0.0f, 0.0f, angle)));
}

OffscreenIndicatorUIController* OffscreenIndicatorUIController::Build(engine::World& world) {
    engine::GameObject* root = world.CreateObject("OffscreenIndicator");
    auto* c = root->AddComponent<engine::Canvas>();
    c->sortingOrder = kSortingOrder;
    auto* controller = root->AddComponent<OffscreenIndicatorUIController>();
    controller->canvas = c;
    auto arrow = [&](const std::string& name, glm::vec4 color) {
        engine::GameObject* node = UiTheme::Node(world, root, name, kParked, {kArrowSize, kArrowSize});
        auto* image = node->AddComponent<engine::Image>();
        image->sprite = UiTheme::Sprite("indicator_arrow");
        image->color = color;
        image->raycastTarget = false;  // never in the way of the sticks
        return node->GetComponent<engine::RectTransform>();
    };
    for (int i = 0; i < kArrowCount; ++i)
        controller->indicators[static_cast<size_t>(i)] = arrow("Arrow" + std::to_string(i), {1.0f, 1.0f, 1.0f, 1.0f});
    controller->giftIndicator = arrow("GiftArrow", {1.0f, 0.85f, 0.2f, 1.0f});
    return controller;
}

void OffscreenIndicatorUIController::Start() {
    // The canvas is taller than 1080 units in a tall window.
    height = engine::Canvas::kReferenceHeight;
    if (const engine::UiSystem* ui = engine::UiSystem::Current()) {
        height = ui->canvasSize().y;
        const glm::ivec2 screen = ui->screenSize();
        // A 2400 x 1080 screen with a canvas 1080 high gives a width of 2400. With no UI system or
        // a zero screen height, the default width stays.
        if (screen.y > 0) width = height * static_cast<float>(screen.x) / static_cast<float>(screen.y);
    }
}

void OffscreenIndicatorUIController::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main(world());
    glm::vec2 position;
    float angle = 0.0f;

    const InGameGiftController* gift = InGameGiftController::Instance;
    // The tests run left to right, so a missing camera or gift parks the arrow before either is
    // used.
    if (camera && gift && gift->GetIsActive() &&
        Place(camera->WorldToViewportPoint(gift->transform().position()), width - kGiftInset, height - kGiftInset,
              position, angle)) {
        Put(giftIndicator, position, angle);
    } else {
        Put(giftIndicator, kParked, 0.0f);
    }

    // Battle cubes only: the tank shop's demonstration targets join the enemy list too, so the
    // previewed tank fires at them, but nobody has to find them.
    std::array<const EnemyController*, kArrowCount> cubes{};
    size_t count = 0;
    if (const EnemyManager* enemies = EnemyManager::Instance) {
        for (const EnemyController* e : enemies->EnemyList()) {
            // Skipped before counting, so a dummy neither fills a slot nor pushes the count over
            // the limit.
            if (dynamic_cast<const ShopDummyEnemyController*>(e)) continue;
            if (count == cubes.size()) {
                ++count;  // more than the arrows: none are shown
                break;
            }
            cubes[count++] = e;
        }
    }
    // A count of 6 parks all five arrows. cubes[i] is set only for i below count, so that check
    // must come before the pointer is used; with three cubes left, arrows 3 and 4 stop there.
    for (size_t i = 0; i < indicators.size(); ++i) {
        if (!camera || count > static_cast<size_t>(kArrowCount) || i >= count ||
            !Place(camera->WorldToViewportPoint(cubes[i]->CurrentPosition()), width, height, position, angle)) {
            Put(indicators[i], kParked, 0.0f);
            continue;
        }
        Put(indicators[i], position, angle);
    }
}

}  // namespace qs
