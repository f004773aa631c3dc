#include "battle/BattlePanelLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/UiTheme.h"

namespace qs {

BattlePanelLayout BattlePanelLayout::Build(engine::World& world, const std::string& name, glm::vec2 bodySize,
                                           const char* titleKey) {
    BattlePanelLayout layout;
    layout.root = world.CreateObject(name);
    layout.root->SetActive(false);  // authored completely before the panel's creation step
    layout.root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    layout.root->AddComponent<engine::CanvasGroup>();
    engine::GameObject* scrim = UiTheme::Node(world, layout.root, "Scrim", {0, 0}, {0, 0});
    scrim->GetComponent<engine::RectTransform>()->Stretch();
    scrim->AddComponent<engine::Image>()->color = UiTheme::kScrim;
    layout.anchor = UiTheme::Node(world, layout.root, "PopupAnchor", {0, 0}, bodySize);
    layout.body = UiTheme::PanelFrame(world, layout.anchor, "Body", {0, 0}, bodySize);
    layout.title = UiTheme::TitleBar(world, layout.body, titleKey ? titleKey : "");
    return layout;
}

}  // namespace qs
