#include "battle/InGameGiftUIController.h"

namespace qs {

InGameGiftUIController* InGameGiftUIController::Instance = nullptr;

void InGameGiftUIController::Awake() { Instance = this; }

void InGameGiftUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InGameGiftUIController::SetOnUI(int stageIndex, bool includeHeal, std::function<void()> onClose) {
    (void)stageIndex;
    (void)includeHeal;
    ++openCount;
    if (onClose) onClose();
}

}  // namespace qs
