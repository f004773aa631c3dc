/*
 * Takes one rewarded video from request to payout. On phones Play covers the screen with the
 * loading panel and gives AdmobManager three answers that share one State, so a repeated or late
 * answer has no second effect; elsewhere it pays before returning. Both routes pay through
 * CountView. The caller's Call points at the same State, which is how Cancel reaches answers still
 * to come.
 */
#include "shell/RewardedVideo.h"

#include "core/UserData.h"
#include "engine/io/Log.h"
#include "platform/PlatformKind.h"
#include "shell/AdmobManager.h"
#include "shell/LoadingUIController.h"
#include "shell/OfflineTime.h"
#include "shell/PopupUIController.h"

namespace qs {
namespace {

int g_completed = 0;

void CountView(const RewardedVideo::Offer& offer) {
    UserData& data = UserData::Instance();
    // Stops at the largest 32-bit int, where one more would overflow.
    if (data.adViewCount < 2147483647) data.adViewCount += 1;
    ++g_completed;
    // Runs before the save, so that the view and its reward are stored together.
    if (offer.reward) offer.reward();
    if (offer.saveOnReward) UserData::SaveData();
    if (RewardedVideo::afterViewCounted) RewardedVideo::afterViewCounted();
}

void SetLoading(bool on) {
    LoadingUIController* loading = LoadingUIController::Instance();
    if (!loading) return;
    if (on) {
        loading->SetOnUI();
    } else {
        loading->CloseUI();
    }
}

}  // namespace

int RewardedVideo::CompletedCount() { return g_completed; }

RewardedVideo::Call RewardedVideo::Play(engine::World& world, Offer offer) {
    auto state = std::make_shared<State>();
    // Held by shared pointer because the answers can arrive after Play has returned.
    auto shared = std::make_shared<Offer>(std::move(offer));
    if (!platform::IsAndroid() && !platform::IsIOS()) {
        // The callbacks below run before the caller receives its Call, which is then already done
        // and rewarded.
        state->rewarded = true;
        state->done = true;
        CountView(*shared);
        if (shared->showReward) shared->showReward();
        if (shared->closed) shared->closed();
        return Call(state);
    }

    AdmobManager& ads = AdmobManager::GetSharedInstance(world);
    if (ads.IsBusy()) {
        // Another video is still on its way (a press slipped past the loading cover): this
        // call gets no answers, and the one on its way keeps its loading panel.
        engine::LogWarning("ads: ", shared->name, ": refused, another video is on its way");
        state->done = true;
        return Call(state);
    }
    SetLoading(true);
    auto complete = [state, shared] {
        if (state->rewarded || state->done || state->cancelled) {
            engine::LogWarning("ads: ", shared->name, ": reward answer ignored (",
                               state->rewarded ? "already paid" : (state->done ? "after the close" : "cancelled"), ")");
            return;
        }
        // Set before paying, so a second answer arriving during the payout is dropped.
        state->rewarded = true;
        engine::LogInfo("ads: ", shared->name, ": video watched, reward paid");
        CountView(*shared);
    };
    auto close = [state, shared] {
        if (state->done) return;
        state->done = true;
        // Comes before the cancelled check, since a cancelled call must still take down its own
        // loading panel.
        SetLoading(false);
        if (state->cancelled) return;
        if (state->rewarded && shared->showReward) shared->showReward();
        if (shared->stampOfflineTimeOnClose) OfflineTime::Stamp();
        if (shared->closed) shared->closed();
    };
    // Shares the done flag with close, so whichever answer comes first ends the call.
    auto failed = [state, shared] {
        if (state->done) return;
        state->done = true;
        SetLoading(false);
        if (state->cancelled) return;
        engine::LogInfo("ads: ", shared->name, ": no video, the network popup is shown and nothing is paid");
        if (PopupUIController* popup = PopupUIController::Instance())
            popup->SetOnUI("Popup_Network_Title", "Popup_Network_Text", "Button_Ok", nullptr);
        if (shared->failed) shared->failed();
    };
    ads.ShowRewardVideo(complete, close, failed);
    return Call(state);
}

}  // namespace qs
