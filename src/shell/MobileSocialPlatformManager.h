#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "platform/GamesService.h"

namespace engine {
class World;
}

namespace qs {

// The games service (sign-in, saved games, leaderboard, achievements). Created on first use
// of Instance as the persistent object "MobileSocialPlatformManager".
class MobileSocialPlatformManager : public engine::Behaviour {
public:
    static MobileSocialPlatformManager& Instance(engine::World& world);
    static MobileSocialPlatformManager* Existing() { return instance; }

    void Awake() override;
    void OnDestroy() override;

    // Configures the client with saved games on and makes it the active social platform.
    void InitializeSocialPlatform();

    bool IsAuthenticated() const { return service_ && service_->IsAuthenticated(); }
    // Signs the local player in with the stand-in games service, which answers at once.
    void SignInNow();
    // Reports achievement `number` (1 to 8) at 100 %; the result is only logged.
    void ReportProgress(int number);
    // The games-service identifier of achievement 1 to 8 ("" outside that range).
    static const char* AchievementId(int number);
    // A defeated boss's own achievement, when the player is signed in (no manager: nothing).
    static void ReportBossDefeat(int number);

    platform::GamesService& service() { return *service_; }

private:
    static inline MobileSocialPlatformManager* instance = nullptr;
    std::unique_ptr<platform::GamesService> service_;
};

}  // namespace qs
