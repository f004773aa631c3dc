/*
 * Plays the part of a phone's rewarded-video service inside the process, giving one chosen answer
 * to each load and show. Initialize and LoadRewardedVideo answer through their callbacks before
 * they return; Show hands the video to the presenter, or ends it at once without one. The answer
 * and presenter are shared by the whole process, while the loaded flag and the events belong to
 * one service. Events must be set before a load, or its answer goes nowhere.
 */
#include "platform/SimulatedAdService.h"

#include <memory>

#include "engine/io/Log.h"

namespace platform {
namespace {
SimulatedAdService::Result g_result = SimulatedAdService::Result::Complete;
// Held in a function so that it is built on first use, whatever the order in which other globals
// are set up.
SimulatedAdService::Presenter& PresenterSlot() {
    static SimulatedAdService::Presenter presenter;
    return presenter;
}
}  // namespace

std::optional<SimulatedAdService::Result> SimulatedAdService::ParseResult(std::string_view word) {
    if (word == "complete") return Result::Complete;
    if (word == "close") return Result::Close;
    if (word == "fail") return Result::Fail;
    if (word == "never") return Result::Never;
    return std::nullopt;
}

const char* SimulatedAdService::ResultName(Result result) {
    switch (result) {
        case Result::Complete: return "complete";
        case Result::Close: return "close";
        case Result::Fail: return "fail";
        case Result::Never: return "never";
    }
    return "?";
}

void SimulatedAdService::SetResult(Result result) { g_result = result; }
SimulatedAdService::Result SimulatedAdService::CurrentResult() { return g_result; }
void SimulatedAdService::SetPresenter(Presenter presenter) { PresenterSlot() = std::move(presenter); }

void SimulatedAdService::Initialize(std::function<void(const std::vector<AdAdapterStatus>&)> done) {
    initialized_ = true;
    engine::LogInfo("ads: simulated video service, answer \"", ResultName(g_result), "\"");
    if (done) done({{"SimulatedAdapter", "Ready", "in-process countdown video"}});
}

void SimulatedAdService::LoadRewardedVideo(const std::string& unitId) {
    ++loadCount;
    // Cleared first, so a new load that is never answered also drops a video loaded earlier.
    loaded_ = false;
    if (g_result == Result::Never) return;  // the load is never answered
    // Set before the event goes out, so a handler may call Show straight from it.
    loaded_ = true;
    if (events_.loaded) events_.loaded("simulated video for unit \"" + unitId + "\"");
}

void SimulatedAdService::Show() {
    ++showCount;
    // Fail wins over a missing load in the message, and either case uses up a loaded video.
    if (!loaded_ || g_result == Result::Fail) {
        loaded_ = false;
        if (events_.failedToShow) events_.failedToShow(g_result == Result::Fail ? "simulated failure" : "not loaded");
        return;
    }
    loaded_ = false;  // a video is shown once
    // The finish call may come after this service was replaced: it holds its own copy of the events.
    auto events = std::make_shared<AdEvents>(events_);
    // The reward is announced before the close, so a listener to the close already knows whether
    // it was earned.
    auto finish = [events](bool earned) {
        if (earned && events->earnedReward) events->earnedReward();
        if (events->closed) events->closed();
    };
    if (PresenterSlot()) {
        PresenterSlot()(g_result, finish);
    } else {
        finish(g_result == Result::Complete);
    }
}

}  // namespace platform
