#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/UserConfig.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace qs {

class AbilityBadge;
class LocalizationTextSetting;
class ShopDummyEnemyController;
class UserData;

// The tank shop: pages through the thirteen tanks with a live demonstration (the tank on show
// fires at target cubes), tells how a locked tank is unlocked, sells the gem tanks and chooses
// the main tank, or in sub-tank mode the tank of one sub-tank slot. One per scene, published in
// Instance while it lives.
//
// The scene sets `selectTank` (puts a tank model on show) and `placeSubTanks` (shows the record's
// sub tanks beside the tank, or hides them with false); without them the shop only redraws.
class ShopUIController : public PanelController {
public:
    enum class UnlockState { Unlocked = 0, Locked_Ads = 1, Locked_Stage = 2, Locked_Gem = 3, Locked_Mode = 4 };

    static ShopUIController* Instance;
    static constexpr int kTankCount = UserConfig::tankCount;
    static constexpr int kTargetCubeCount = 3;

    // The panel with its authored layout and target cubes (inactive until the shop opens).
    static ShopUIController* Build(engine::World& world);

    // ---- rules (pure, for the panel, the built-in player and tests) ----------------------
    // How a tank is unlocked while it is locked (Unlocked for the Destroyer).
    static UnlockState LockKind(int tankIndex);
    // The lock kind, or Unlocked when the record has the tank.
    static UnlockState GetUnlockState(const UserData& data, int tankIndex);
    static bool IsTankUnlocked(const UserData& data, int tankIndex);
    // The tank's unlock figure: a stage, a number of videos or a gem price.
    static int UnlockFigure(int tankIndex);
    // Main tank or in either sub-tank slot.
    static bool IsInUse(const UserData& data, int tankIndex);
    // The language key of a tank's name ("tank_name1" … "tank_name13") and its text now.
    static std::string TankNameKey(int tankIndex);
    static std::string TankName(int tankIndex);
    static int PrevIndex(int index);
    static int NextIndex(int index);
    // Unlocks the video tanks whose count the record has reached (at or above it, so a count
    // that jumps past the figure still unlocks). Saves when it unlocked any; returns them.
    static std::vector<UserConfig::TankType> UnlockByAdViewCount(UserData& data);

    ~ShopUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The demonstration: the tank on show keeps firing to its right at the target cubes.
    void Update() override;

    // Opens the shop to choose the main tank (true) or, from SetOnUI_SubTank, a sub tank.
    void SetOnUI(bool isMainTank);
    // Opens in sub-tank mode for slot `slotIndex` (0 or 1) on tank `subTankIndex` (0 if < 0).
    void SetOnUI_SubTank(int slotIndex, int subTankIndex);
    void SetTankUI(int index);
    void RefreshTankUI();
    void CloseUI();
    // Paging (wraps around); each shows the new tank with the demonstration reset.
    void ShowPrevTank();
    void ShowNextTank();
    // The gem purchase of the tank on show; false when it was not bought (locked otherwise,
    // too few gems, already owned).
    bool BuyTank();
    // The use control: makes the tank on show the main tank or the slot's tank, then closes.
    void UseTank();
    // The not-enough-gems control.
    void ShowNoGems();

    // Authored parts (set by Build).
    engine::Button* leftButton = nullptr;
    engine::Button* rightButton = nullptr;
    engine::Button* closeButton = nullptr;
    LocalizationTextSetting* titleText = nullptr;
    LocalizationTextSetting* nameText = nullptr;
    engine::GameObject* stageLockGroup = nullptr;
    LocalizationTextSetting* stageLockText = nullptr;
    engine::GameObject* videoLockGroup = nullptr;
    LocalizationTextSetting* videoRequirementText = nullptr;
    engine::Text* videoProgressText = nullptr;
    engine::Button* useButton = nullptr;
    engine::Button* gemPurchaseButton = nullptr;
    engine::Text* gemPriceText = nullptr;
    engine::Button* noGemButton = nullptr;
    engine::Text* noGemPriceText = nullptr;
    engine::GameObject* inUseControl = nullptr;
    std::array<AbilityBadge*, 2> abilityIcons{};
    std::vector<ShopDummyEnemyController*> targetCubes;
    // Inspector value: the cubes' places relative to the tank's shop anchor.
    std::array<glm::vec3, kTargetCubeCount> targetOffsets{glm::vec3{5.0f, 0.0f, 1.8f}, glm::vec3{5.4f, 0.0f, 0.0f},
                                                          glm::vec3{5.0f, 0.0f, -1.4f}};

    int maxCount = kTankCount;
    int defaultIndex = 0;
    int currIndex = 0;
    bool isFire = false;
    int currentCost = 0;
    bool isMainTankUI = true;
    int subTankIndex = 0;  // the slot being filled in sub-tank mode

    // Set by the scene.
    std::function<void(int tankIndex)> selectTank;
    std::function<void(bool show)> placeSubTanks;

private:
    void BackButtonEvent() override;
    void Open();
    void PutOnShow(int index);
    void SetTargetCubes(bool on);
    void ShowTankControls(UnlockState state);
    bool closing = false;
};

}  // namespace qs
