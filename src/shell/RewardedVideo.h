#pragma once

#include <functional>
#include <memory>

namespace engine {
class World;
}

namespace qs {

// The calling protocol every control that offers a rewarded video follows:
//
//     RewardedVideo::Offer offer;
//     offer.reward = [this] { ...apply the reward to UserData... };  // counted, saved around it
//     offer.showReward = [this] { ...count-up, swap the buttons... }; // after the video closed
//     videoCall = RewardedVideo::Play(world(), std::move(offer));
//     ...and when the feature's panel closes: videoCall.Cancel();
//
// On Android and iOS it opens the loading panel and shows a video through AdmobManager. When
// the reward is earned: adViewCount + 1, `reward`, save, the reward-track badge. When the video
// closes: the loading panel closes, `showReward` runs if the reward was earned, the offline
// time is stamped, then `closed`. On failure: the loading panel closes, the network popup
// opens, then `failed`. On other platforms the video counts as watched at once: view, reward,
// save, badge, `showReward` and `closed` run in that order without any panel.
//
// One call pays at most once: a second reward answer, one after the close, or one after the
// call was cancelled is dropped (and logged).
class RewardedVideo {
public:
    struct Offer {
        std::function<void()> reward;
        std::function<void()> showReward;
        std::function<void()> closed;
        std::function<void()> failed;
        // Whether the earned reward is saved at once and the close stamps the offline time
        // (the gift roulette pays and saves later, when its spin stops).
        bool saveOnReward = true;
        bool stampOfflineTimeOnClose = true;
        const char* name = "video";  // for the log
    };

    // What one call shares with its answers.
    struct State {
        bool rewarded = false;
        bool done = false;
        bool cancelled = false;
    };

    // A started call; Cancel() (the feature's panel closed) drops any later answer.
    class Call {
    public:
        Call() = default;
        explicit Call(std::shared_ptr<State> state) : state_(std::move(state)) {}
        void Cancel() {
            if (state_) state_->cancelled = true;
        }
        bool Pending() const { return state_ && !state_->done && !state_->cancelled; }
        bool Rewarded() const { return state_ && state_->rewarded; }

    private:
        std::shared_ptr<State> state_;
    };

    static Call Play(engine::World& world, Offer offer);

    // Runs after every counted view (the lobby's reward-track badge sets it).
    static inline std::function<void()> afterViewCounted;
    // Completed videos since the program started.
    static int CompletedCount();
};

}  // namespace qs
