#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "platform/AdService.h"

namespace engine {
class World;
}

namespace qs {

// The rewarded-video service. Created on first use of GetSharedInstance as the persistent
// object "AdmobManager"; its creation initialises the advertising SDK and requests the first
// video. (Showing videos and their rewards come with the rewarded-video feature.)
class AdmobManager : public engine::Behaviour {
public:
    static AdmobManager& GetSharedInstance(engine::World& world);
    static AdmobManager* Existing() { return instance; }

    // The rewarded-video unit identifier: a per-platform setting, none on desktop.
    std::string mainRewardId;
    // Wait before the next reload after a load failure, seconds.
    float rewardedAdLoadDelay = 0.1f;

    void Awake() override;
    void OnDestroy() override;

    // Starts loading a fresh rewarded video.
    void RequestRewardBasedVideo();

    platform::AdService& service() { return *service_; }

private:
    static inline AdmobManager* instance = nullptr;
    std::unique_ptr<platform::AdService> service_;
};

}  // namespace qs
