/*
 * Puts sign-in, score and achievement reports behind one persistent component that talks to a
 * replaceable games service. Awake creates the local service and Update polls it, which hands over
 * its answers. Each sign-in shares a small record between the service's answer and a delayed
 * time-out, so each can see whether the other came first. An answer to Authenticate also starts
 * the achievement catch-up, which waits in catchUpDue_ until an enemy manager exists.
 */
#include "shell/MobileSocialPlatformManager.h"

#include <algorithm>

#include "battle/EnemyManager.h"
#include "core/Utility.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/World.h"
#include "shell/GamesServiceUIController.h"
#include "shell/PersistentService.h"

namespace qs {

namespace {

// The folder lies beside the settings file; without current settings the path is empty.
std::filesystem::path GamesFolder() {
    const engine::Settings* settings = engine::Settings::Current();
    if (!settings) return {};
    return settings->file().parent_path() / MobileSocialPlatformManager::kGamesFolder;
}

// One sign-in request: a refusal is heard once, whether the service or the time-out says it.
struct SignInRequest {
    std::function<void(bool)> callback;
    // Set when the service's answer is accepted; a time-out that runs later then does nothing.
    bool answered = false;
    // Set when the time-out reports the failure, so the service's handler knows the caller has
    // already heard false.
    bool timedOut = false;
};

}  // namespace

MobileSocialPlatformManager& MobileSocialPlatformManager::Instance(engine::World& world) {
    return PersistentService(world, instance, "MobileSocialPlatformManager");
}

void MobileSocialPlatformManager::Awake() {
    instance = this;
    service_ = std::make_unique<platform::LocalGamesService>(GamesFolder(), signInAnswer,
                                                             [] { return Utility::DateTimeToString(Utility::Now()); });
}

void MobileSocialPlatformManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MobileSocialPlatformManager::Update() {
    if (service_) service_->Poll();
    // Tried each frame while a catch-up is due. CatchUpAchievements clears the flag once the enemy
    // manager is there, so the reports are not repeated on the next frame.
    if (catchUpDue_ && EnemyManager::Instance) CatchUpAchievements();
}

platform::LocalGamesService* MobileSocialPlatformManager::localService() {
    // Gives null when UseService has installed a service of another type, so callers must check
    // the result.
    return dynamic_cast<platform::LocalGamesService*>(service_.get());
}

const char* MobileSocialPlatformManager::AchievementId(int number) {
    // The local service takes the names as its identifiers; a store build sets its own.
    static const char* const ids[kAchievementCount] = {
        "achievement_im_not_gonna_hurt_you_just_gonna_bash_you",
        "achievement_you_spin_me_right_round",
        "achievement_ride_like_the_wind_bullseye",
        "achievement_we_must_not_allow_a_cannon_gap",
        "achievement_many_a_little_makes_a_mickle",
        "achievement_death_from_above",
        "achievement_snakes_dont_eat_tank",
        "achievement_small_in_size_huge_in_cube",
    };
    // Numbers start at 1 and the table at 0: 8 reads ids[7], while 0 and 9 give the empty string
    // that ReportProgress(int) drops.
    return number >= 1 && number <= kAchievementCount ? ids[number - 1] : "";
}

int MobileSocialPlatformManager::CatchUpCount(int bossBlocksBegun) {
    // With 3 blocks begun the count is 3, with 11 it is 8, and a negative number gives 0, so the
    // reporting loop does not run.
    return std::clamp(bossBlocksBegun, 0, kAchievementCount);
}

void MobileSocialPlatformManager::InitializeSocialPlatform() {
    engine::LogInfo("InitializeSocialPlatform");
    service_->Initialize(/*savedGames=*/true);
}

void MobileSocialPlatformManager::Authenticate(std::function<void(bool)> callback) {
    // This copy must come before the move into the request below, which leaves the parameter
    // unspecified.
    authenticateFailedCallback = callback;
    // Both handlers hold the request by shared pointer because they run after this method has
    // returned; the last one released frees it.
    auto request = std::make_shared<SignInRequest>();
    request->callback = std::move(callback);
    const double askedAt = world().time().realtimeSinceStartup;
    // Real time: a sign-in asked while the game is paused still ends.
    Invoke(
        [this, request, askedAt] {
            // A player who is already signed in gets no time-out failure, even when this request
            // is still unanswered.
            if (request->answered || IsAuthenticated()) return;
            request->timedOut = true;
            engine::LogWarning("sign-in: no answer within ", kSignInTimeout, " s (asked at ", askedAt, " s, now ",
                               world().time().realtimeSinceStartup, " s of run time); reported as failed");
            if (request->callback) request->callback(false);
        },
        kSignInTimeout, /*realtime=*/true);
    service_->Authenticate([this, request](bool signedIn) {
        // Read before the outcome is passed on. A refusal at 3 s is heard as false. Silence until
        // 5 s is also heard as false; after that a success at 7 s is still passed on as true,
        // while a refusal at 7 s is only logged.
        const bool late = request->timedOut;
        request->answered = true;
        engine::LogInfo("sign-in: ", signedIn ? "signed in" : "refused", late ? " (after the time-out)" : "");
        // A refusal after the time-out was already heard as a failure.
        if ((signedIn || !late) && request->callback) request->callback(signedIn);
        CatchUpAchievements();
    });
}

// Differs from Authenticate in that the time-out is final. If it has reported false at 5 s, a
// success at 7 s is dropped without a log line, so a caller waiting on the result does not
// continue twice.
void MobileSocialPlatformManager::SignIn(std::function<void(bool)> callback) {
    auto request = std::make_shared<SignInRequest>();
    request->callback = std::move(callback);
    Invoke(
        [this, request] {
            if (request->answered) return;
            request->timedOut = true;
            engine::LogWarning("sign-in: no answer within ", kSignInTimeout, " s; the call fails");
            if (request->callback) request->callback(false);
        },
        kSignInTimeout, /*realtime=*/true);
    service_->Authenticate([request](bool signedIn) {
        if (request->timedOut) return;
        request->answered = true;
        engine::LogInfo("sign-in: ", signedIn ? "signed in" : "refused");
        if (request->callback) request->callback(signedIn);
    });
}

void MobileSocialPlatformManager::SignInNow() { SignIn(nullptr); }

void MobileSocialPlatformManager::CatchUpAchievements() {
    // The battle's enemy manager knows the stage's boss blocks; an answer that comes before the
    // game scene (the sign-in at start-up) catches up once that scene is there.
    const EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) {
        // Only notes that a catch-up is owed; Update calls this method again when the enemy
        // manager appears.
        catchUpDue_ = true;
        return;
    }
    catchUpDue_ = false;
    // Each catch-up starts again from achievement 1, as no record of earlier reports is kept here:
    // with 3 boss blocks begun it reports 1, 2 and 3.
    const int count = CatchUpCount(enemies->CheckBossClear());
    for (int number = 1; number <= count; ++number) ReportProgress(number);
}

void MobileSocialPlatformManager::ShowLeaderboard() { ShowLeaderboardWithId(kLeaderboardId); }

void MobileSocialPlatformManager::ShowLeaderboardWithId(const std::string& leaderboardId) {
    // The panel belongs to a scene that may not be loaded; without it the request does nothing.
    if (GamesServiceUIController* panel = GamesServiceUIController::Instance)
        panel->SetOnUI(GamesServiceUIController::View::Leaderboard, leaderboardId);
}

void MobileSocialPlatformManager::ShowAchievementUI() {
    if (GamesServiceUIController* panel = GamesServiceUIController::Instance)
        panel->SetOnUI(GamesServiceUIController::View::Achievements, kLeaderboardId);
}

void MobileSocialPlatformManager::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                              std::function<void(bool)> callback) {
    service_->ReportScore(score, leaderboardId, std::move(callback));
}

void MobileSocialPlatformManager::ReportProgress(const std::string& achievementId, std::function<void(bool)> callback) {
    service_->ReportProgress(achievementId, std::move(callback));
}

void MobileSocialPlatformManager::ReportProgress(int number) {
    const std::string id = AchievementId(number);
    if (id.empty()) return;
    // The handler keeps its own copy of the id, since the result may arrive after this method has
    // returned.
    ReportProgress(id, [id](bool ok) { engine::LogInfo("achievement ", id, ok ? ": reported" : ": report failed"); });
}

void MobileSocialPlatformManager::ReportBossDefeat(int number) {
    // Uses the existing manager and never creates one, so battle code can call this without a
    // world. The null test must come first.
    if (instance && instance->IsAuthenticated()) instance->ReportProgress(number);
}

void MobileSocialPlatformManager::ReportStage(int stage) {
    if (!instance || !instance->IsAuthenticated()) return;
    instance->ReportScore(stage, kLeaderboardId, [stage](bool ok) {
        engine::LogInfo("leaderboard: stage ", stage, ok ? " reported" : " report failed");
    });
}

}  // namespace qs
