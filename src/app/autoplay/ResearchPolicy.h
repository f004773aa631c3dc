#pragma once

namespace engine {
class Button;
}

namespace qs::app {

// The built-in player at research: whenever a draw is allowed and affordable it opens the
// research panel from the lobby and draws (gears first, then gems), watches the roulette, and
// closes the panel when no draw is left; a talent's information panel is closed with OK.
class ResearchPolicy {
public:
    // The control to press now; nullptr when research has nothing to do. `waiting` is set while
    // a roulette runs (nothing to press, but nothing else either).
    const engine::Button* Next(bool& waiting);
};

}  // namespace qs::app
