/*
 * Builds and updates a tile that shows an ability's title on a colour derived from its number.
 * Build makes the nodes with an empty label, and Show then fills in colour and text or hides the
 * badge.
 */
#include "lobby/AbilityBadge.h"

#include <cmath>

#include "core/LocalizationTextSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/UiTheme.h"

namespace qs {

AbilityBadge* AbilityBadge::Build(engine::World& world, engine::GameObject* parent, std::string name,
                                  glm::vec2 position, glm::vec2 size) {
    engine::GameObject* o = UiTheme::Node(world, parent, std::move(name), position, size);
    auto* badge = o->AddComponent<AbilityBadge>();
    badge->tile = UiTheme::SlicedImage(o, "rounded_panel", 22.0f, glm::vec4(1.0f));
    // Lets pointers pass through the tile to whatever lies behind it.
    badge->tile->raycastTarget = false;
    engine::Text* text = UiTheme::Label(world, o, "Name", "", {0.0f, 0.0f}, size - glm::vec2(16.0f), 28.0f,
                                        engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    text->wrap = true;
    badge->label = text->gameObject().GetComponent<LocalizationTextSetting>();
    return badge;
}

glm::vec4 AbilityBadge::Color(UserConfig::AbilityType type) {
    const int n = static_cast<int>(type);
    const bool own = n > static_cast<int>(UserConfig::AbilityType::Count);
    // Golden-angle steps around a muted ring keep neighbouring abilities apart.
    const float angle = static_cast<float>(n) * 2.39996f;
    const glm::vec3 base = own ? glm::vec3(0.46f, 0.3f, 0.16f) : glm::vec3(0.2f, 0.27f, 0.4f);
    // The cosines sit a third of a turn apart and sum to about zero, so the hue changes while the
    // channel total stays nearly constant. With n = 0 and the blue base the result is about (0.32,
    // 0.21, 0.34).
    const glm::vec3 swing{std::cos(angle), std::cos(angle + 2.094f), std::cos(angle + 4.189f)};
    return {base + swing * 0.12f, 1.0f};
}

void AbilityBadge::Show(UserConfig::AbilityType type) {
    shown = type;
    const bool on = type != UserConfig::AbilityType::Count;
    gameObject().SetActive(on);
    // Count stands for no ability; the hidden badge keeps its previous colour and key.
    if (!on) return;
    if (tile) tile->color = Color(type);
    // A type with value 3 looks up "skill_3_title".
    if (label) label->ChangeKey("skill_" + std::to_string(static_cast<int>(type)) + "_title");
}

}  // namespace qs
