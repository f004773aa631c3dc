#pragma once

#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace qs::app {

// One screen `--open NAME` shows at start-up, once the lobby is up: `open` brings it up the way
// the game does (real controllers, sample figures where a screen shows a result), so that it can
// be looked at and photographed in any language. It answers the back key as it always does.
struct PanelOpener {
    std::string_view name;  // lower case, what --open takes
    std::string_view what;  // one line for `--open list`
    void (*open)(engine::World& world);
};

// Every screen that can be opened, in the order `--open list` prints them.
const std::vector<PanelOpener>& PanelOpeners();
// nullptr for a name that is not there.
const PanelOpener* FindPanelOpener(std::string_view name);

}  // namespace qs::app
