#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

namespace qs {

// Stand-in for the repair offer after a game over from wave 6 on, until the offer itself is built:
// every offer is declined, so its close callback (the game-over screen) runs on the next frame.
class EmergencyRepairUIController : public engine::Behaviour {
public:
    static EmergencyRepairUIController* Instance;

    void SetOnUI(std::function<void()> onClose);
    // The stage was cleared: the pending offer closes without its callback.
    void CancelOffer();

    int offerCount = 0;  // offers made (read by tests)

    void Awake() override;
    void OnDestroy() override;

private:
    std::function<void()> onClose_;
    engine::RoutineHandle pending_{};
};

}  // namespace qs
