/*
 * Shows rewarded videos one at a time and keeps the next one loading. Awake picks the ad service,
 * wires its events to the Handle methods and starts the first load. ShowRewardVideo takes the
 * busy_ flag and starts a routine that polls for a loaded video, stores the three callbacks and
 * shows it. The events then release busy_, switch the sound back and start the next load, while
 * the caller's callbacks are put off to the end of the frame.
 */
#include "shell/AdmobManager.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "platform/DesktopAdService.h"
#include "platform/PlatformKind.h"
#include "platform/SimulatedAdService.h"
#include "shell/AudioManager.h"
#include "shell/PersistentService.h"

namespace qs {

AdmobManager& AdmobManager::GetSharedInstance(engine::World& world) {
    return PersistentService(world, instance, "AdmobManager");
}

void AdmobManager::Awake() {
    instance = this;
    // A factory set before creation wins over the platform choice, so it has to be in place before
    // the first GetSharedInstance.
    if (serviceFactory) {
        service_ = serviceFactory();
    } else if (platform::IsAndroid() || platform::IsIOS()) {
        service_ = std::make_unique<platform::SimulatedAdService>();
    } else {
        service_ = std::make_unique<platform::DesktopAdService>();
    }
    // The handlers are attached before Initialize and the first load, so an answer that comes at
    // once already finds them.
    platform::AdEvents events;
    events.loaded = [this](const std::string& info) { HandleLoaded(info); };
    events.failedToLoad = [this](const std::string& error) { HandleFailedToLoad(error); };
    events.failedToShow = [this](const std::string& message) { HandleFailedToShow(message); };
    events.earnedReward = [this] { HandleEarned(); };
    events.closed = [this] { HandleClosed(); };
    service_->SetEvents(std::move(events));
    service_->Initialize([](const std::vector<platform::AdAdapterStatus>& adapters) {
        for (const auto& a : adapters)
            engine::LogInfo("ads: adapter ", a.name, " state ", a.state, " (", a.description, ")");
    });
    RequestRewardBasedVideo();
}

void AdmobManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // A video still on screen must not leave the game silent.
    if (soundOff_) SetOnOffSound(true);
}

void AdmobManager::RequestRewardBasedVideo() {
    if (service_) service_->LoadRewardedVideo(mainRewardId);
}

void AdmobManager::ShowRewardVideo(Callback complete, Callback close, Callback failed) {
    if (busy_) {
        engine::LogWarning("ads: a video was asked for while another is on its way; refused");
        return;
    }
    // Taken before the routine starts, so a second request is refused during the wait for a video
    // as well as while one is on screen.
    busy_ = true;
    StartRoutine(ShowWhenLoaded(std::move(complete), std::move(close), std::move(failed)), "ShowRewardVideo");
}

engine::Routine AdmobManager::ShowWhenLoaded(Callback complete, Callback close, Callback failed) {
    float waited = 0.0f;  // single precision on purpose: 50 steps of 0.1 stay just under 5
    // After 50 steps the sum is still just under 5, so a 51st wait follows and the failure log
    // shows about 5.1 s.
    while (!service_->IsLoaded() && waited < kPollLimit) {
        waited += kPollInterval;
        co_await engine::WaitSeconds(kPollInterval);
    }
    if (service_->IsLoaded()) {
        // The members are filled and the sound is cut before Show, because the service's events
        // read both and may arrive as soon as it is called.
        onComplete = std::move(complete);
        onClose = std::move(close);
        onFailed = std::move(failed);
        SetOnOffSound(false);
        service_->Show();
    } else {
        // Cleared before the callback, so a failure handler may ask for another video straight
        // away.
        busy_ = false;
        engine::LogInfo("ads: no video loaded after ", waited, " s");
        if (failed) failed();
    }
}

engine::Routine AdmobManager::ReloadAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    RequestRewardBasedVideo();
}

// The callback is taken by value: the routine keeps its own copy even if a new show replaces the
// member before the frame ends.
engine::Routine AdmobManager::AtEndOfFrame(Callback callback) {
    co_await engine::WaitEndOfFrame{};
    if (callback) callback();
}

engine::Routine AdmobManager::SoundBackAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    SetOnOffSound(true);
}

void AdmobManager::HandleLoaded(const std::string& info) { engine::LogInfo("Rewarded Ad Loaded : ", info); }

void AdmobManager::HandleFailedToLoad(const std::string& error) {
    engine::LogWarning("ads: rewarded video failed to load: ", error);
    // This failure waits the current delay and only the next one waits longer: from 0.1 the waits
    // run 0.1, 5.1, 10.1 up to 55.1, then stay at 60.
    reloadWaits_.push_back(rewardedAdLoadDelay);
    StartRoutine(ReloadAfter(rewardedAdLoadDelay));
    rewardedAdLoadDelay = std::min(rewardedAdLoadDelay + kLoadDelayStep, kMaxLoadDelay);
}

void AdmobManager::HandleFailedToShow(const std::string& message) {
    engine::LogInfo("HandleRewardedAdFailedToShow event received with message: ", message);
    // No close will follow: the waiting caller is released through its failure path, the sound
    // comes back, and a fresh video is loaded for the next offer.
    const bool wasBusy = busy_;
    busy_ = false;
    if (soundOff_) SetOnOffSound(true);
    // Without a show under way, onFailed would belong to an earlier video, so it is left alone.
    if (wasBusy) StartRoutine(AtEndOfFrame(onFailed));
    RequestRewardBasedVideo();
}

void AdmobManager::HandleEarned() { StartRoutine(AtEndOfFrame(onComplete)); }

void AdmobManager::HandleClosed() {
    busy_ = false;
    StartRoutine(AtEndOfFrame(onClose));
    // The growth starts over after a close: the next failed load retries with no wait, the one
    // after it waits 5 s.
    rewardedAdLoadDelay = 0.0f;
    RequestRewardBasedVideo();
    StartRoutine(SoundBackAfter(kSoundBackDelay));
}

void AdmobManager::SetOnOffSound(bool isOn) {
    // Recorded even without an AudioManager, so the flag always tells which state was asked for
    // last.
    soundOff_ = !isOn;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (isOn) {
        audio->RestoreAfterVideo();
    } else {
        audio->SilenceForVideo();
    }
}

}  // namespace qs
