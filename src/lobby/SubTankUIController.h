#pragma once

#include <array>
#include <functional>

#include "core/UserConfig.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace qs {

class AbilityBadge;
class LocalizationTextSetting;
class UserData;

// The sub-tank slots: two tabs, the tank in the chosen slot with its built-in abilities, the
// second slot sold for gems, and the way into the tank shop (sub-tank mode) to fill or change a
// slot. One per scene, published in Instance while it lives.
//
// The scene sets `selectTank` (puts a tank model on show; -1 shows none) and `placeSubTanks`
// (shows the record's sub tanks beside the tank, or hides them with false).
class SubTankUIController : public PanelController {
public:
    static SubTankUIController* Instance;
    static constexpr int kSlotCount = 2;

    static SubTankUIController* Build(engine::World& world);

    // ---- rules ---------------------------------------------------------------------------
    static bool IsSlotOpen(const UserData& data, int slot);
    // The tank in a slot, -1 when empty.
    static int SlotTank(const UserData& data, int slot);
    // Opens the second slot for its gem price; false (nothing changed) when it is open already
    // or the gems fall short.
    static bool BuySecondSlot(UserData& data);

    ~SubTankUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens on `slotIndex`; a negative index shows the slot shown last.
    void SetOnUI(int slotIndex);
    void SetSlotUI(int slotIndex);
    // The close control and the back key: back to the lobby.
    void CloseUI();
    // The locked second tab: the purchase question, or the not-enough-gems popup.
    void PressLockedTab();
    // The add and change controls: on to the tank shop for the slot on show.
    void OpenShop();

    int selectedIndex = 0;

    // Authored parts (set by Build).
    engine::Button* closeButton = nullptr;
    std::array<engine::Button*, kSlotCount> tabs{};
    std::array<LocalizationTextSetting*, kSlotCount> tabTexts{};
    engine::Button* lockedTab = nullptr;
    LocalizationTextSetting* lockedTabText = nullptr;
    engine::Button* addButton = nullptr;
    engine::Button* changeButton = nullptr;
    engine::GameObject* infoGroup = nullptr;
    LocalizationTextSetting* infoText = nullptr;
    engine::GameObject* selectedTankGroup = nullptr;
    LocalizationTextSetting* tankNameText = nullptr;
    std::array<AbilityBadge*, 2> abilityIcons{};

    // Set by the scene.
    std::function<void(int tankIndex)> selectTank;
    std::function<void(bool show)> placeSubTanks;

private:
    void BackButtonEvent() override;
};

}  // namespace qs
