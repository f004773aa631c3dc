#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace qs {

// The common frame of the battle's screens (ability choice, results, offers): an inactive root
// with its own canvas and group, a scrim that catches the touches beneath, and a framed body with
// a title bar. The caller adds its parts under `body`, adds its PanelController on `root`, sets
// popupAnchor to `anchor` and activates `root`. Canvas units of the 1920x1080 reference canvas.
struct BattlePanelLayout {
    static constexpr int kSortingOrder = 80;  // above the HUD and the joypad, below popups

    engine::GameObject* root = nullptr;
    engine::GameObject* anchor = nullptr;
    engine::GameObject* body = nullptr;
    engine::Text* title = nullptr;  // with a LocalizationTextSetting

    static BattlePanelLayout Build(engine::World& world, const std::string& name, glm::vec2 bodySize,
                                   const char* titleKey);
};

}  // namespace qs
