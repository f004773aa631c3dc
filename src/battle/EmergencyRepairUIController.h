#pragma once

#include <functional>

#include "shell/PanelController.h"
#include "shell/RewardedVideo.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace qs {

// The repair offer after the tank is destroyed, from wave 6 on and once per battle: a revive at
// half hit points for a rewarded video (granted at once on desktop) or for 50 gems, or the refusal,
// which leads on to the game-over screen. The gem payment is saved at once.
class EmergencyRepairUIController : public PanelController {
public:
    enum class RepairType { None = 0, NoRepair = 1, AdView = 2, Repair = 3 };

    static EmergencyRepairUIController* Instance;
    static EmergencyRepairUIController* Build(engine::World& world);

    engine::Button* repairButton = nullptr;     // revive for a rewarded video
    engine::Button* gemRepairButton = nullptr;  // revive for gems
    engine::Button* exitButton = nullptr;       // decline

    // Opens the offer; onClose (the game-over continuation) runs when the panel closes without a
    // repair.
    void SetOnUI(std::function<void()> onClose);
    void CloseUI(RepairType repairType);
    // The stage was cleared: a pending offer closes without its continuation.
    void CancelOffer();

    void WatchRepairVideo();
    void RepairWithGems();
    void BackButtonEvent() override;

    // Between SetOnUI and the answer (or the cancel).
    bool IsOfferOpen() const { return offerOpen; }

    int offerCount = 0;  // offers made
    RepairType lastRepairType = RepairType::None;
    RewardedVideo::Call videoCall;

    void Awake() override;
    void OnDestroy() override;

private:
    void Repair(RepairType type);
    bool offerOpen = false;
};

}  // namespace qs
