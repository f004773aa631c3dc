#include "app/autoplay/OfflineGoldPolicy.h"

#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/OfflineGoldUIController.h"
#include "shell/LoadingUIController.h"
#include "shell/SimulatedVideoUIController.h"

namespace qs::app {
namespace {
bool Shown(const engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }
}  // namespace

bool VideoOnItsWay() {
    const LoadingUIController* loading = LoadingUIController::Instance();
    const SimulatedVideoUIController* video = SimulatedVideoUIController::Instance();
    return (loading && loading->AcceptsInput()) || (video && video->IsPlaying());
}

const engine::Button* OfflineGoldPolicy::Next(std::ostream* out, bool& waiting) {
    waiting = false;
    const OfflineGoldUIController* panel = OfflineGoldUIController::Instance;
    if (!panel || !panel->IsVisible()) {
        reported = false;
        triedVideo = false;
        shownFrames = 0;
        return nullptr;
    }
    // A person looks at a panel before pressing it (and a press in the frame it opens would
    // reach what lies beneath: the pointer meets the layout last drawn).
    if (++shownFrames < kLookFrames) {
        waiting = true;
        return nullptr;
    }
    if (VideoOnItsWay() || !panel->AcceptsInput()) {
        waiting = true;
        return nullptr;
    }
    // One try per opening: a video that failed is not asked for again and again.
    if (!triedVideo && !panel->isAdView && Shown(panel->adButton)) {
        triedVideo = true;
        return panel->adButton;
    }
    const engine::Button* collect = Shown(panel->takeButton) ? panel->takeButton : panel->okButton;
    if (!reported && out) {
        reported = true;
        char line[160];
        std::snprintf(line, sizeof line, "{\"offline\":%d,\"offlineGold\":\"%s\"}\n", panel->lastSeconds,
                      panel->earnedGold.StrValue().c_str());
        *out << line << std::flush;
    }
    return collect;
}

}  // namespace qs::app
