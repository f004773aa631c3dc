#include "app/game/GameScene.h"

#include <algorithm>

#include "battle/AbilitySelectUIController.h"
#include "battle/BattleSceneBuilder.h"
#include "battle/EmergencyRepairUIController.h"
#include "battle/GameOverUIController.h"
#include "battle/InGameCameraController.h"
#include "battle/InGameGiftUIController.h"
#include "battle/InGameManager.h"
#include "battle/StageClearUIController.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shell/LoadingSceneManager.h"
#include "shell/PopupUIController.h"
#include "shell/ShellSetup.h"
#include "tank/GameHudController.h"
#include "tank/JoypadUIController.h"
#include "tank/TankAssembly.h"
#include "tank/TankController.h"

namespace qs::app {
namespace {

int UpgradeLevel(const UserData& data, UserConfig::UpgradeType type) {
    const auto i = static_cast<size_t>(type);
    return i < data.upgradeLevel.size() ? data.upgradeLevel[i] : 0;
}

// Starts the battles while there is no lobby: one at once, the next after each result screen.
class BattleStarter : public engine::Behaviour {
public:
    TankController* tank = nullptr;

    void Start() override {
        InGameManager* game = InGameManager::Instance;
        if (game) game->onBattleFinished = [this] { Invoke([this] { StartBattle(); }, 0.5f); };
        if (auto notice = UserData::TakeUnreadableSaveNotice(); notice && PopupUIController::Instance()) {
            PopupUIController::Instance()->SetOnUI("Popup_SaveUnreadable_Title", "Popup_SaveUnreadable_Text",
                                                   "Button_Ok", [this] { StartBattle(); });
            return;
        }
        Invoke([this] { StartBattle(); }, 0.5f);
    }

    void StartBattle() {
        InGameManager* game = InGameManager::Instance;
        if (!game || game->InBattle()) return;
        const UserData& data = UserData::Instance();
        if (const UserConfig* config = UserConfig::Instance(); config && tank) {
            tank->SetTankStat(config->GetHp(UpgradeLevel(data, UserConfig::UpgradeType::Hp)),
                              config->GetDamage(UpgradeLevel(data, UserConfig::UpgradeType::Attack)),
                              config->moveSpeed);
        }
        game->StartWave(std::max(1, data.currentStage), 1, false);
    }
};

}  // namespace

void GameScene::Register(engine::World& world) { world.RegisterScene(LoadingSceneManager::kGameSceneName, Build); }

void GameScene::Build(engine::World& world) {
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->AddComponent<engine::Camera>()->fieldOfView = 50.0f;
    engine::GameObject* sunObject = world.CreateObject("Directional Light");
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->shadowStrength = 0.7f;
    sunObject->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});

    auto* game = world.CreateObject("InGameManager")->AddComponent<InGameManager>();
    engine::GameObject* anchor = world.CreateObject("DefaultTankAnchor");
    game->defaultTankAnchor = &anchor->transform();
    game->shopTankAnchor = &anchor->transform();
    const BattleSceneBuilder::Objects battle =
        BattleSceneBuilder::Build(world, game->MapWidth, game->MapHeight, cameraObject, sun);
    game->bgObj = battle.bgObj;
    game->bgAnchor = battle.bgAnchor ? &battle.bgAnchor->transform() : nullptr;

    TankAssembly::BuildArmory(world);
    JoypadUIController* joypad = TankAssembly::BuildJoypad(world);
    TankController* tank = TankAssembly::BuildTank(world, "Destroyer", TankAssembly::Paint{});
    tank->tankBuff = TankAssembly::BuildTankBuff(world);
    tank->SetMyTank();
    joypad->SetTank(tank);
    joypad->SetOnOffJoypadUI(false);
    if (battle.camera) battle.camera->SetTarget(&tank->transform());

    GameHudController::Build(world);
    AbilitySelectUIController::Build(world);
    StageClearUIController::Build(world);
    GameOverUIController::Build(world);
    world.CreateObject("EmergencyRepairUI")->AddComponent<EmergencyRepairUIController>();
    world.CreateObject("InGameGiftUI")->AddComponent<InGameGiftUIController>();
    ShellSetup::BuildPanels(world);

    world.CreateObject("BattleStarter")->AddComponent<BattleStarter>()->tank = tank;
}

}  // namespace qs::app
