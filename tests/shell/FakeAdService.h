/*
 * Stands in for an advertising SDK by firing the registered AdEvents callbacks synchronously,
 * inside the load and show calls, as a shared Script directs. A test calls Install before the
 * manager creates its service, then changes the script and reads its counters while the manager
 * uses the fake.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/AdService.h"
#include "shell/AdmobManager.h"

namespace qs::test {

// An advertising SDK the test scripts: whether loads succeed, and what a shown video answers.
class FakeAdService : public platform::AdService {
public:
    // Each name gives the order of the callbacks; Nothing leaves a shown video without an answer.
    enum class Answer { EarnThenClose, CloseOnly, FailToShow, Nothing, CloseThenEarn, EarnTwiceThenClose };
    struct Script {
        bool loads = true;
        Answer answer = Answer::EarnThenClose;
        int loadRequests = 0;
        int shows = 0;
        platform::AdEvents events;
        bool loaded = false;
    };

    explicit FakeAdService(std::shared_ptr<Script> script) : s(std::move(script)) {}
    void Initialize(std::function<void(const std::vector<platform::AdAdapterStatus>&)> done) override {
        initialized = true;
        if (done) done({});
    }
    bool IsInitialized() const override { return initialized; }
    void SetEvents(platform::AdEvents events) override { s->events = std::move(events); }
    void LoadRewardedVideo(const std::string&) override {
        ++s->loadRequests;
        // Set before the callbacks, so a handler that asks IsLoaded already sees the result of
        // this request.
        s->loaded = s->loads;
        if (s->loads) {
            if (s->events.loaded) s->events.loaded("fake");
        } else if (s->events.failedToLoad) {
            s->events.failedToLoad("no fill");
        }
    }
    bool IsLoaded() const override { return s->loaded; }
    void Show() override {
        ++s->shows;
        // Cleared before the callbacks: if a close handler requests the next video at once, its
        // loaded state must survive this call.
        s->loaded = false;
        auto& e = s->events;
        switch (s->answer) {
            case Answer::EarnThenClose: e.earnedReward(); e.closed(); break;
            case Answer::CloseOnly: e.closed(); break;
            case Answer::FailToShow: e.failedToShow("broken"); break;
            case Answer::Nothing: break;
            case Answer::CloseThenEarn: e.closed(); e.earnedReward(); break;
            case Answer::EarnTwiceThenClose: e.earnedReward(); e.earnedReward(); e.closed(); break;
        }
    }

    // Makes the next AdmobManager use a fake driven by the returned script.
    static std::shared_ptr<Script> Install() {
        auto script = std::make_shared<Script>();
        // The lambda holds its own reference, so the script lives as long as the factory, and
        // fakes built from it share one set of counters.
        AdmobManager::serviceFactory = [script] { return std::make_unique<FakeAdService>(script); };
        return script;
    }

private:
    std::shared_ptr<Script> s;
    bool initialized = false;
};

}  // namespace qs::test
