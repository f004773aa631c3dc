#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/AdService.h"

namespace platform {

// The phone's video SDK played in-process (--simulate-mobile): the video is a countdown the
// game draws, and the answer it gives is chosen on the command line (--ad-result):
//   Complete  the video loads, plays to its end, the reward is earned, then it closes;
//   Close     it loads and plays, but is closed before the end (no reward);
//   Fail      it loads, but showing it fails;
//   Never     loading it never answers, so callers run into their waiting time-out.
class SimulatedAdService final : public AdService {
public:
    enum class Result { Complete, Close, Fail, Never };
    static std::optional<Result> ParseResult(std::string_view word);
    static const char* ResultName(Result result);

    // Draws one video: called with the chosen result and the call that ends the video (earned
    // or not). Without a presenter the video ends at once as the result says.
    using Presenter = std::function<void(Result result, std::function<void(bool earned)> finish)>;

    // The run's answer and presenter (process-wide, like the platform the run simulates).
    static void SetResult(Result result);
    static Result CurrentResult();
    static void SetPresenter(Presenter presenter);

    void Initialize(std::function<void(const std::vector<AdAdapterStatus>&)> done) override;
    bool IsInitialized() const override { return initialized_; }
    void SetEvents(AdEvents events) override { events_ = std::move(events); }
    void LoadRewardedVideo(const std::string& unitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    int loadCount = 0;  // loads requested (read by tests)
    int showCount = 0;

private:
    bool initialized_ = false;
    bool loaded_ = false;
    AdEvents events_;
};

}  // namespace platform
