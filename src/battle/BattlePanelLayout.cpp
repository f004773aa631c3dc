/*
 * Forwards to UiTheme::ModalPanel at the shared sorting order, passing an empty title when the key
 * is null.
 */
#include "battle/BattlePanelLayout.h"

namespace qs {

BattlePanelLayout BattlePanelLayout::Build(engine::World& world, const std::string& name, glm::vec2 bodySize,
                                           const char* titleKey) {
    return {UiTheme::ModalPanel(world, name, kSortingOrder, bodySize, titleKey ? titleKey : "")};
}

}  // namespace qs
