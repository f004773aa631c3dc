#include "shell/MobileSocialPlatformManager.h"

#include "engine/io/Log.h"
#include "platform/DesktopGamesService.h"
#include "shell/PersistentService.h"

namespace qs {

MobileSocialPlatformManager& MobileSocialPlatformManager::Instance(engine::World& world) {
    return PersistentService(world, instance, "MobileSocialPlatformManager");
}

void MobileSocialPlatformManager::Awake() {
    instance = this;
    service_ = std::make_unique<platform::DesktopGamesService>();
}

void MobileSocialPlatformManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MobileSocialPlatformManager::InitializeSocialPlatform() {
    engine::LogInfo("InitializeSocialPlatform");
    service_->Initialize(/*savedGames=*/true);
}

}  // namespace qs
