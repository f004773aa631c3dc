#pragma once

#include "engine/scene/Behaviour.h"

namespace qs {

// What the app does when the player leaves and comes back. Going to the background (SDL's
// background events, a minimised or unfocused window) saves the record at once and schedules
// the return reminder; coming back withdraws it. The offline time is stamped and read by
// OfflineTimeWatcher on the same changes. Quitting saves and schedules the reminder too
// (OnApplicationQuit, after the last frame). Lives in the game scene, so it acts only on a
// loaded record.
class AppLifecycle : public engine::Behaviour {
public:
    static AppLifecycle* Instance;

    ~AppLifecycle() override;
    void Awake() override;
    void OnDestroy() override;
    // Looks at the app's pause changes of the frame.
    void Update() override;

    void OnApplicationPause(bool paused);
    // The run ends: the record is saved and the reminder scheduled (no game scene: nothing).
    static void OnApplicationQuit();

    int backgroundSaves = 0;  // saves made on leaving (read by tests)

private:
    static void Leave(const char* why);
};

}  // namespace qs
