#pragma once

#include "engine/scene/Behaviour.h"

namespace qs::app {

struct PanelOpener;

// Opens one screen (--open) once the lobby is up and has stood for a moment, so that the
// start-up's own notices have come first; then it has nothing more to do. Lives on a
// persistent object.
class StartupPanel : public engine::Behaviour {
public:
    // s (real time) the lobby accepts input before the screen opens.
    static constexpr float kSettleSeconds = 0.6f;
    const PanelOpener* opener = nullptr;
    bool opened = false;

    void Update() override;

private:
    float lobbySeconds = 0.0f;
};

}  // namespace qs::app
