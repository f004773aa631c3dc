#include "platform/DesktopGamesService.h"

#include "engine/io/Log.h"

namespace platform {

void DesktopGamesService::Initialize(bool savedGames) {
    initialized_ = true;
    engine::LogInfo("games service: desktop stand-in initialised (saved games ", savedGames ? "on" : "off", ")");
}

}  // namespace platform
