#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"
#include "platform/AdService.h"

namespace engine {
class World;
}

namespace qs {

// The rewarded-video service, the only code that talks to the advertising SDK. Created on first
// use of GetSharedInstance as the persistent object "AdmobManager": its creation initialises
// the SDK and starts loading the first video; one video is kept loaded from then on.
//
// ShowRewardVideo waits up to 5 s (game time) for a loaded video, shows it with the game's
// sound off, and hands the SDK's reward and close answers back at the end of the frame they
// came in. After every close, and after a failed load (with a growing wait, capped at
// kMaxLoadDelay), a fresh video is loaded. Features do not call this directly: they go
// through RewardedVideo::Play (with a RewardedVideo::Offer), which holds the calling protocol.
class AdmobManager : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    static constexpr float kPollInterval = 0.1f;  // s between two looks for a loaded video
    static constexpr float kPollLimit = 5.0f;     // s a show waits for one
    static constexpr float kLoadDelayStep = 5.0f;  // added to the reload wait after each failed load
    // The reload wait after repeated failed loads stops growing here: without a cap a day
    // without network would leave the game waiting hours for its next try.
    static constexpr float kMaxLoadDelay = 60.0f;
    static constexpr float kSoundBackDelay = 0.1f;  // s from the close to the sound coming back

    static AdmobManager& GetSharedInstance(engine::World& world);
    static AdmobManager* Existing() { return instance; }
    // Tests: the SDK the next created manager uses (unset: the platform's own).
    static inline std::function<std::unique_ptr<platform::AdService>()> serviceFactory;

    // The rewarded-video unit identifier: a per-platform setting.
    std::string mainRewardId;
    // Wait before the next reload after a load failure, seconds.
    float rewardedAdLoadDelay = 0.1f;
    // Callbacks of the video being shown (replaced only when a new video is shown).
    Callback onComplete;
    Callback onClose;
    Callback onFailed;

    void Awake() override;
    void OnDestroy() override;

    // Shows a video when one is (or within 5 s becomes) loaded; otherwise `failed` runs.
    // `complete` runs when the reward is earned, `close` when the video closed; both at the end
    // of a frame. A request while another video is on its way is refused (logged, no answer):
    // the first request's answers are still to come.
    void ShowRewardVideo(Callback complete, Callback close, Callback failed);
    // Starts loading a fresh rewarded video.
    void RequestRewardBasedVideo();
    // The sound switch around videos.
    void SetOnOffSound(bool isOn);

    // Whether a show request is waiting for its video or the video is on screen.
    bool IsBusy() const { return busy_; }
    bool IsSoundOff() const { return soundOff_; }
    platform::AdService& service() { return *service_; }
    // The reload waits scheduled after failed loads, in order (read by tests and the log).
    const std::vector<float>& reloadWaits() const { return reloadWaits_; }

private:
    engine::Routine ShowWhenLoaded(Callback complete, Callback close, Callback failed);
    engine::Routine ReloadAfter(float delay);
    engine::Routine AtEndOfFrame(Callback callback);
    engine::Routine SoundBackAfter(float delay);
    void HandleLoaded(const std::string& info);
    void HandleFailedToLoad(const std::string& error);
    void HandleFailedToShow(const std::string& message);
    void HandleEarned();
    void HandleClosed();

    static inline AdmobManager* instance = nullptr;
    std::unique_ptr<platform::AdService> service_;
    std::vector<float> reloadWaits_;
    bool busy_ = false;
    bool soundOff_ = false;
};

}  // namespace qs
