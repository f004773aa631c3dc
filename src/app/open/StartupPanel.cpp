#include "app/open/StartupPanel.h"

#include <string>

#include "app/open/PanelOpeners.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "lobby/MainUIController.h"
#include "shell/TermUIController.h"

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
    // The screen is opened to be looked at: a Korean device's first-launch terms would cover
    // it, so they step aside for this run (no answer is stored; the next launch asks again).
    if (TermUIController* terms = TermUIController::Instance;
        terms && terms->IsShown() && opener->name != "terms" && terms->canvas)
        terms->canvas->SetEnabled(false);
    opener->open(world());
    SetUpdating(false);
}

}  // namespace qs::app
