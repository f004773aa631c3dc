#pragma once

#include "core/UnlimitInt.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// A gold pack of the shop: 2, 12 or 24 hours of the player's gold income for gems.
class TimeTicketUIController : public PanelController {
public:
    static TimeTicketUIController* Instance;

    static TimeTicketUIController* Build(engine::World& world);
    // The gold of ticket `index` at the record's stage and Gold level.
    static UnlimitInt TicketGold(int index);

    ~TimeTicketUIController() override;
    void Awake() override;
    // First run: wires the controls, then hides the panel.
    void Start() override;
    void OnDestroy() override;

    // Opens ticket `goldPurchaseIndex` (0, 1, 2).
    void SetOnUI(int goldPurchaseIndex);
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }
    // The purchase control: the exchange, or the "too few gems" question.
    void Purchase();

    // Authored parts.
    LocalizationTextSetting* titleText = nullptr;
    LocalizationTextSetting* infoText = nullptr;
    LocalizationTextSetting* rewardText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Button* purchaseButton = nullptr;
    engine::Button* closeButton = nullptr;

    int currentGoldPurchaseIndex = 0;
    UnlimitInt currentGoldReward;
};

}  // namespace qs
