/*
 * Puts together the game scene: camera and light, battlefield, tanks, then the battle, lobby and
 * shell panels. Register ties Build to the scene's name, and Build runs when that scene is loaded.
 * The InGameManager created early on holds the battle flow, and the panels reach it and the tanks
 * through callbacks set here, so they need not know each other. Several callbacks look up a static
 * Instance when called and do nothing if it is null. The order matters where a later step uses an
 * object or a callback made by an earlier one.
 */
#include "app/game/GameScene.h"

#include <algorithm>

#include "battle/AbilitySelectUIController.h"
#include "battle/AbilityUnlockUIController.h"
#include "battle/BattleAudio.h"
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
#include "engine/runtime/CpuClock.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/GoldBonusUIController.h"
#include "lobby/OfflineGoldUIController.h"
#include "lobby/TimeTicketUIController.h"
#include "lobby/OfflineTimeWatcher.h"
#include "lobby/PauseUIController.h"
#include "lobby/SpecialModeResultUIController.h"
#include "lobby/SpecialModeUIController.h"
#include "shell/AdGiftUIController.h"
#include "lobby/ShopUIController.h"
#include "lobby/SubTankUIController.h"
#include "lobby/TalentInfoUIController.h"
#include "lobby/SpecialAbilityUIController.h"
#include "lobby/TankUnlockUIController.h"
#include "lobby/TechnologyUpgradeUIController.h"
#include "shell/AppLifecycle.h"
#include "shell/GamesServiceUIController.h"
#include "shell/LanguageSelectUIController.h"
#include "shell/SettingUIController.h"
#include "shell/GDPR_UIController.h"
#include "shell/TermUIController.h"
#include "shell/InGameCIController.h"
#include "shell/TutorialUIController.h"
#include "shell/UserSupportPopupUIController.h"
#include "shell/LoadingSceneManager.h"
#include "shell/GoldShopUIController.h"
#include "shell/PopupUIController.h"
#include "shell/ShellSetup.h"
#include "shell/StartupReport.h"
#include "tank/GameHudController.h"
#include "tank/OffscreenIndicatorUIController.h"
#include "tank/JoypadUIController.h"
#include "tank/TankAssembly.h"
#include "tank/TankController.h"
#include "tank/subtanks/SubTankAssembly.h"
#include "tank/types/TankTypeAssembly.h"
#include "tank/unique/UniqueShotAudio.h"

namespace qs::app {

// Only stores the builder, so devControls can still be set until the scene is loaded.
void GameScene::Register(engine::World& world) { world.RegisterScene(LoadingSceneManager::kGameSceneName, Build); }

void GameScene::Build(engine::World& world) {
    // Runs to the end of Build, so its figure includes the time measured by panelsTimer; the two
    // must not be added up.
    const engine::LoadTimer buildTimer;
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->AddComponent<engine::Camera>()->fieldOfView = 50.0f;
    engine::GameObject* sunObject = world.CreateObject("Directional Light");
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->shadowStrength = 0.7f;
    sunObject->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});

    // Created ahead of the battlefield, which takes its map width and height from this component.
    auto* game = world.CreateObject("InGameManager")->AddComponent<InGameManager>();
    engine::GameObject* anchor = world.CreateObject("DefaultTankAnchor");
    // The default and the shop position share one anchor, so moving that object moves both.
    game->defaultTankAnchor = &anchor->transform();
    game->shopTankAnchor = &anchor->transform();
    const BattleSceneBuilder::Objects battle =
        BattleSceneBuilder::Build(world, game->MapWidth, game->MapHeight, cameraObject, sun);
    game->bgObj = battle.bgObj;
    // The background anchor may be absent, and taking the transform of a null object has to be
    // avoided.
    game->bgAnchor = battle.bgAnchor ? &battle.bgAnchor->transform() : nullptr;
    // Without battle audio the music pointers keep their defaults. With it, they point into the
    // audio object, which therefore has to live as long as the manager uses them.
    if (battle.audio) {
        game->mainBgm = &battle.audio->mainBgm;
        game->battleBgm = &battle.audio->battleBgm;
        game->bossBgm = &battle.audio->bossBgm;
    }

    TankAssembly::BuildArmory(world);
    JoypadUIController* joypad = TankAssembly::BuildJoypad(world);
    // One tank object per tank type; the flow shows the record's one when it first runs.
    UniqueShotAudio* shotAudio = UniqueShotAudio::Build(world);
    // One common parent for the shots of the tanks and sub tanks, which keeps them apart from the
    // tank objects' own transforms.
    engine::GameObject* shots = world.CreateObject("TankShots");
    const TankTypeAssembly::Tanks tanks = TankTypeAssembly::BuildTanks(world, &shots->transform(), shotAudio);
    game->tanks = tanks;
    game->subTanks = SubTankAssembly::BuildSubTanks(world, &shots->transform(), shotAudio);
    // The first tank serves as the starting one: it is made the player's tank, and the joypad and
    // camera are attached to it before a selection can change that.
    TankController* tank = tanks[0];
    tank->tankBuff = TankAssembly::BuildTankBuff(world);
    if (battle.audio) {
        tank->fireSfx = &battle.audio->fireSfx;
        tank->tankHitSfx = &battle.audio->tankHitSfx;
    }
    tank->SetMyTank();
    joypad->SetTank(tank);
    // The scene opens in the lobby, so the joypad starts hidden.
    joypad->SetOnOffJoypadUI(false);
    if (battle.camera) battle.camera->SetTarget(&tank->transform());

    const engine::LoadTimer panelsTimer;
    // Can be null, which is why the pause control is added further down only after a check.
    GameHudController* hud = GameHudController::Build(world, devControls);
    OffscreenIndicatorUIController::Build(world);
    AbilitySelectUIController::Build(world);
    AbilityUnlockUIController::Build(world);
    StageClearUIController::Build(world);
    GameOverUIController::Build(world);
    InGameGiftUIController* gift = InGameGiftUIController::Build(world);
    gift->addAbility = [tank](UserConfig::AbilityType type) { tank->AddAbility(type); };
    gift->hasAbility = [tank](UserConfig::AbilityType type) { return tank->IsAbilitySelected(type); };
    EmergencyRepairUIController::Build(world);
    ShellSetup::BuildPanels(world);

    // The lobby between battles, its currency bar and the pause menu.
    GoldAndGemUIController::Build(world);
    MainUIController* lobby = MainUIController::Build(world, devControls);
    lobby->tank = tank;
    PauseUIController* pause = PauseUIController::Build(world, devControls);
    pause->tank = tank;
    // The tank in use, whichever SelectTank shows.
    pause->addAbility = [](UserConfig::AbilityType type) {
        if (TankController::Instance) TankController::Instance->AddAbility(type);
    };
    // With no tank in use the answer is false, so the ability counts as not yet selected.
    pause->hasAbility = [](UserConfig::AbilityType type) {
        return TankController::Instance && TankController::Instance->IsAbilitySelected(type);
    };
    // The battle is finished first and the main menu opened second, so the lobby does not appear
    // over a battle still in progress.
    pause->onExit = [game] {
        game->FinishGame();
        game->SetMainMenu();
    };
    // The control becomes a child of the HUD, so without a HUD there is no pause button.
    if (hud) hud->pauseButton = PauseUIController::BuildPauseControl(world, &hud->gameObject());
    OfflineGoldUIController::Build(world);
    // The shop and the boosts of the lobby.
    GoldShopUIController::Build(world);
    TimeTicketUIController::Build(world);
    GoldBonusUIController::Build(world);
    // The lobby holds just a callback and no pointer to the boost panel; if that panel does not
    // exist, the call has no effect.
    lobby->openGoldBonusPanel = [] {
        if (GoldBonusUIController* boost = GoldBonusUIController::Instance) boost->SetOnUI();
    };
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) {
        // The flag is passed straight on, so the currency bar decides which side of the shop
        // opens.
        bar->openGoldShop = [](bool isGold) {
            if (GoldShopUIController* shop = GoldShopUIController::Instance) shop->SetOnUI(isGold);
        };
    }
    world.CreateObject("AppLifecycle")->AddComponent<AppLifecycle>();
    auto* offline = world.CreateObject("OfflineTimeWatcher")->AddComponent<OfflineTimeWatcher>();
    // The tank screens put a type on show through the battle flow (SelectTank, -1 shows none) and
    // show or hide the sub tanks through the tank in use.
    ShopUIController* shop = ShopUIController::Build(world);
    SubTankUIController* subTanks = SubTankUIController::Build(world);
    TankUnlockUIController::Build(world);
    SpecialAbilityUIController::Build(world);
    TechnologyUpgradeUIController::Build(world);
    TalentInfoUIController::Build(world);
    // Captures nothing and finds the current tank on each call, so the same lambda can be given to
    // both tank screens and stays right after a change of tank.
    auto placeSubTanks = [](bool show) {
        if (TankController* current = TankController::Instance) current->SetOnOffSubTank(show);
    };
    shop->placeSubTanks = placeSubTanks;
    subTanks->placeSubTanks = placeSubTanks;
    shop->selectTank = [game](int index) { game->SelectTank(index); };
    // Copies the callback set on the line above, so it has to come after it; taken earlier, it
    // would not hold the selection call.
    subTanks->selectTank = shop->selectTank;

    // Runs when the battle flow reports the main menu: pending offline earnings are shown first,
    // then a stage unlock that is waiting.
    game->onMainMenu = [offline] {
        offline->ShowPending();
        if (TankUnlockUIController* unlock = TankUnlockUIController::Instance) unlock->ShowPendingStageUnlock();
    };
    SpecialModeUIController::Build(world);
    SpecialModeResultUIController* specialResult = SpecialModeResultUIController::Build(world);
    // Leaves special mode by the same two steps as the pause menu's exit, in the same order.
    specialResult->finishBattle = [game] {
        game->FinishGame();
        game->SetMainMenu();
    };
    // The same level again at once: the lobby does not open in between.
    specialResult->retryLevel = [game, lobby](int level) {
        // The old battle has to be finished before the lobby object starts the next one.
        game->FinishGame();
        const UserConfig* config = UserConfig::Instance();
        // The level is the index into the configured skill counts, so it must lie within that
        // array. Without a configuration the count is 0.
        lobby->StartSpecialMode(level, config ? config->challengeModeSkillCount[static_cast<size_t>(level)] : 0);
    };
    AdGiftUIController::Build(world);
    SettingUIController::Build(world);
    LanguageSelectUIController::Build(world);
    GamesServiceUIController::Build(world);
    TutorialUIController::Build(world);
    UserSupportPopupUIController::Build(world);
    InGameCIController::Build(world);
    GDPR_UIController::Build(world);
    TermUIController::Build(world);
    // Both timers are read here, after the last panel, and the figures are stored before the
    // report is placed so that they are there for it to use.
    StartupReport::Figures().sceneBuilding = {buildTimer.WallMilliseconds(), buildTimer.CpuMilliseconds()};
    StartupReport::Figures().panels = {panelsTimer.WallMilliseconds(), panelsTimer.CpuMilliseconds()};
    StartupReport::Place(world);
}

}  // namespace qs::app
