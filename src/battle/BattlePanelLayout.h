#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "shell/UiTheme.h"

namespace engine {
class World;
}  // namespace engine

namespace qs {

// The battle's screens (ability choice, results, offers) and the economy panels over the lobby
// on the shared modal skeleton (UiTheme::ModalPanel) at one layer. The caller adds its parts
// under `body`, adds its PanelController on `root`, sets popupAnchor to `anchor` and activates
// `root`.
struct BattlePanelLayout : UiTheme::ModalParts {
    static constexpr int kSortingOrder = 80;  // above the HUD and the joypad, below popups

    static BattlePanelLayout Build(engine::World& world, const std::string& name, glm::vec2 bodySize,
                                   const char* titleKey);
};

}  // namespace qs
