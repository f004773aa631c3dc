/*
 * Stands in for a games service by logging its calls and keeping the reported achievement ids in a
 * list.
 */
#include "platform/DesktopGamesService.h"

#include "engine/io/Log.h"

namespace platform {

void DesktopGamesService::Initialize(bool savedGames) {
    initialized_ = true;
    engine::LogInfo("games service: desktop stand-in initialised (saved games ", savedGames ? "on" : "off", ")");
}

void DesktopGamesService::ReportProgress(const std::string& achievementId, std::function<void(bool)> callback) {
    const bool taken = authenticated_;
    if (taken) reported_.push_back(achievementId);
    engine::LogInfo("games service: achievement ", achievementId, taken ? " reported" : " not reported (signed out)");
    // Runs before ReportProgress returns; a signed-out report answers false and adds nothing.
    if (callback) callback(taken);
}

}  // namespace platform
