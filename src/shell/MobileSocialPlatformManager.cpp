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

const char* MobileSocialPlatformManager::AchievementId(int number) {
    // The desktop service takes the names as its identifiers; a store build sets its own.
    static const char* const ids[8] = {
        "achievement_im_not_gonna_hurt_you_just_gonna_bash_you",
        "achievement_you_spin_me_right_round",
        "achievement_ride_like_the_wind_bullseye",
        "achievement_we_must_not_allow_a_cannon_gap",
        "achievement_many_a_little_makes_a_mickle",
        "achievement_death_from_above",
        "achievement_snakes_dont_eat_tank",
        "achievement_small_in_size_huge_in_cube",
    };
    return number >= 1 && number <= 8 ? ids[number - 1] : "";
}

void MobileSocialPlatformManager::ReportProgress(int number) {
    const std::string id = AchievementId(number);
    if (id.empty()) return;
    service_->ReportProgress(id, [id](bool ok) {
        engine::LogInfo("achievement ", id, ok ? ": reported" : ": report failed");
    });
}

void MobileSocialPlatformManager::ReportBossDefeat(int number) {
    if (instance && instance->IsAuthenticated()) instance->ReportProgress(number);
}

void MobileSocialPlatformManager::SignInNow() {
    if (auto* desktop = dynamic_cast<platform::DesktopGamesService*>(service_.get())) desktop->SetAuthenticated(true);
    engine::LogInfo("social platform: ", IsAuthenticated() ? "signed in" : "sign-in failed");
}

void MobileSocialPlatformManager::InitializeSocialPlatform() {
    engine::LogInfo("InitializeSocialPlatform");
    service_->Initialize(/*savedGames=*/true);
}

}  // namespace qs
