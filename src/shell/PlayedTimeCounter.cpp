#include "shell/PlayedTimeCounter.h"

#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "shell/PersistentService.h"

namespace qs {

namespace {
// A frame longer than this was a stall (a debugger, a suspended process), not play.
constexpr float kLongestFrame = 1.0f;
}  // namespace

PlayedTimeCounter& PlayedTimeCounter::Instance(engine::World& world) {
    return PersistentService(world, instance, "PlayedTimeCounter");
}

void PlayedTimeCounter::Awake() { instance = this; }

void PlayedTimeCounter::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PlayedTimeCounter::Update() {
    if (engine::Input::ApplicationPaused()) return;
    const float dt = world().time().unscaledDeltaTime;
    UserData::AddPlayedTime(dt < kLongestFrame ? dt : kLongestFrame);
}

}  // namespace qs
