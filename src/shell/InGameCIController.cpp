/*
 * Builds a full-screen cover bearing the game's name and switches it on and off. The controller
 * sits on the root object, which Build leaves active, while only the cover child is toggled
 * through uiAnchor. Other code reaches the controller through the static Instance, set in Awake
 * and cleared when that object goes.
 */
#include "shell/InGameCIController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/UiTheme.h"

namespace qs {

InGameCIController* InGameCIController::Instance = nullptr;

namespace {
constexpr glm::vec4 kCoverColor{0.09f, 0.11f, 0.16f, 1.0f};
constexpr glm::vec4 kNameColor{0.96f, 0.7f, 0.22f, 1.0f};
}  // namespace

InGameCIController* InGameCIController::Build(engine::World& world) {
    engine::GameObject* root = world.CreateObject("InGameCI");
    // Held inactive while the parts are put together, and switched on only after uiAnchor is set.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::GameObject* cover = UiTheme::Node(world, root, "Cover", {0, 0}, {0, 0});
    cover->GetComponent<engine::RectTransform>()->Stretch();
    cover->AddComponent<engine::Image>()->color = kCoverColor;  // takes every pointer
    // The game's name is the brand: the same in every language.
    engine::Text* name = UiTheme::Label(world, cover, "GameName", "", {0.0f, 0.0f}, {1400.0f, 220.0f}, 140.0f,
                                        engine::TextAnchor::MiddleCenter, kNameColor, true);
    name->SetText("Quarry Siege");
    auto* controller = root->AddComponent<InGameCIController>();
    controller->uiAnchor = cover;
    // The cover starts hidden, so IsShown stays false until SetOnUI is called.
    cover->SetActive(false);
    root->SetActive(true);
    return controller;
}

InGameCIController::~InGameCIController() {
    // Clears the pointer only if it still names this object, so a replacement that has registered
    // since keeps its place.
    if (Instance == this) Instance = nullptr;
}

void InGameCIController::Awake() { Instance = this; }

void InGameCIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InGameCIController::SetOnUI() {
    if (uiAnchor) uiAnchor->SetActive(true);
}

void InGameCIController::CloseUI() {
    if (uiAnchor) uiAnchor->SetActive(false);
}

bool InGameCIController::IsShown() const { return uiAnchor && uiAnchor->activeInHierarchy(); }

}  // namespace qs
