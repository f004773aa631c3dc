#include "app/open/StartupPanel.h"

#include <string>

#include "app/open/PanelOpeners.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "lobby/MainUIController.h"

namespace qs::app {

void StartupPanel::Update() {
    if (opened || !opener) return;
    const MainUIController* lobby = MainUIController::Instance;
    if (!lobby || !lobby->AcceptsInput()) {
        lobbySeconds = 0.0f;
        return;
    }
    lobbySeconds += world().time().unscaledDeltaTime;
    if (lobbySeconds < kSettleSeconds) return;
    opened = true;
    engine::LogInfo("--open: ", std::string(opener->name));
    opener->open(world());
    SetUpdating(false);
}

}  // namespace qs::app
