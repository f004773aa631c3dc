#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "platform/GamesService.h"
#include "platform/LocalGamesService.h"

namespace engine {
class World;
}

namespace qs {

// The games service (sign-in, leaderboard, achievements). Created on first use of Instance as
// the persistent object "MobileSocialPlatformManager". This build's service is the local one
// (platform::LocalGamesService, files in the data folder's games/ folder); its screens are the
// game's own panel (GamesServiceUIController).
class MobileSocialPlatformManager : public engine::Behaviour {
public:
    using SignInAnswer = platform::LocalGamesService::SignInAnswer;
    static constexpr float kSignInTimeout = 5.0f;  // s of real time
    static constexpr const char* kLeaderboardId = "leaderboard_ranking_board";
    static constexpr int kAchievementCount = 8;
    static constexpr const char* kGamesFolder = "games";

    static MobileSocialPlatformManager& Instance(engine::World& world);
    static MobileSocialPlatformManager* Existing() { return instance; }
    // How the local service answers sign-in (--signin); read when the manager is created.
    static void SetSignInAnswer(SignInAnswer answer) { signInAnswer = answer; }

    void Awake() override;
    void OnDestroy() override;
    // Hands over the service's answers.
    void Update() override;

    // Configures the client with saved games on and makes it the active social platform.
    void InitializeSocialPlatform();

    bool IsAuthenticated() const { return service_ && service_->IsAuthenticated(); }
    // Signs in with a time-out: `callback` hears true when the service signs the player in, and
    // false when it refuses or has not answered within kSignInTimeout; a false is heard once per
    // request, a late success still arrives. Each answer is followed by the achievement catch-up
    // (once the game scene is there, when the answer comes before it).
    void Authenticate(std::function<void(bool)> callback);
    // Signs in for a call that waits on it (the saved-games gate): `callback` hears exactly once,
    // the service's answer or false after kSignInTimeout, and no catch-up follows.
    void SignIn(std::function<void(bool)> callback);
    // Asks the service to sign in; the answer (logged) arrives later, as a platform's does.
    void SignInNow();

    // The game's screens of the service: the stage leaderboard or the achievements.
    void ShowLeaderboard();
    void ShowLeaderboardWithId(const std::string& leaderboardId);
    void ShowAchievementUI();

    void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback);
    void ReportProgress(const std::string& achievementId, std::function<void(bool)> callback);
    // Reports achievement `number` (1 to 8) at 100 %; the result is only logged.
    void ReportProgress(int number);
    // The games-service identifier of achievement 1 to 8 ("" outside that range).
    static const char* AchievementId(int number);
    // The achievements a sign-in catches up on: 1 to min(boss blocks begun, 8).
    static int CatchUpCount(int bossBlocksBegun);
    // A defeated boss's own achievement, when the player is signed in (no manager: nothing).
    static void ReportBossDefeat(int number);
    // The stage reached, when the player is signed in; the result is only logged.
    static void ReportStage(int stage);

    platform::GamesService& service() { return *service_; }
    // Replaces the service (tests drive the answers themselves).
    void UseService(std::unique_ptr<platform::GamesService> service) { service_ = std::move(service); }
    platform::LocalGamesService* localService();

    // The handler of the last sign-in request (kept as the service's callers expect).
    std::function<void(bool)> authenticateFailedCallback;

private:
    void CatchUpAchievements();
    static inline MobileSocialPlatformManager* instance = nullptr;
    static inline SignInAnswer signInAnswer = SignInAnswer::Ok;
    std::unique_ptr<platform::GamesService> service_;
    bool catchUpDue_ = false;  // a sign-in answered before the game scene was there
};

}  // namespace qs
