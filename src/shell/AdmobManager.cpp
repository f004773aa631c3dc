#include "shell/AdmobManager.h"

#include "platform/DesktopAdService.h"
#include "shell/PersistentService.h"

namespace qs {

AdmobManager& AdmobManager::GetSharedInstance(engine::World& world) {
    return PersistentService(world, instance, "AdmobManager");
}

void AdmobManager::Awake() {
    instance = this;
    service_ = std::make_unique<platform::DesktopAdService>();
    service_->Initialize();
    RequestRewardBasedVideo();
}

void AdmobManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdmobManager::RequestRewardBasedVideo() {
    if (service_) service_->LoadRewardedVideo(mainRewardId);
}

}  // namespace qs
