#pragma once

#include "engine/scene/Behaviour.h"

namespace qs {

// Time away from the game, paid as offline gold. It stamps the moment the app goes to the
// background (a minimised window on desktop) and, half a second after it comes back, measures
// the time away and opens the offline gold panel; it measures once at start-up too. During a
// battle the panel waits for the lobby (ShowPending, when a battle has ended). The program's
// end is stamped by the run itself (OfflineTime::Stamp after the last frame).
class OfflineTimeWatcher : public engine::Behaviour {
public:
    static OfflineTimeWatcher* Instance;
    static constexpr float kResumeDelay = 0.5f;  // s (real time) from the return to the reading

    ~OfflineTimeWatcher() override;
    void Awake() override;
    // First run: the start-up reading.
    void Start() override;
    void OnDestroy() override;
    // Looks at the app's pause changes of the frame.
    void Update() override;

    void OnApplicationPause(bool paused);
    // Opens the panel for a reading that came during a battle, if any.
    void ShowPending();

    int pendingSeconds = -1;  // a reading kept for the lobby; -1 none
    int readings = 0;         // readings made (read by tests)

private:
    void MeasureAndShow();
    void Show(int seconds);
    bool resumeDue = false;
};

}  // namespace qs
