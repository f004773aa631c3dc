#include "battle/EmergencyRepairUIController.h"

#include "battle/BattleScope.h"

namespace qs {

EmergencyRepairUIController* EmergencyRepairUIController::Instance = nullptr;

void EmergencyRepairUIController::Awake() {
    Instance = this;
    BattleScope::Join(gameObject());
}

void EmergencyRepairUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void EmergencyRepairUIController::SetOnUI(std::function<void()> onClose) {
    ++offerCount;
    onClose_ = std::move(onClose);
    pending_ = Invoke(
        [this] {
            std::function<void()> close = std::move(onClose_);
            onClose_ = nullptr;
            if (close) close();
        },
        0.0f);
}

void EmergencyRepairUIController::CancelOffer() {
    onClose_ = nullptr;
    if (pending_.valid()) CancelInvoke(pending_);
    pending_ = {};
}

}  // namespace qs
