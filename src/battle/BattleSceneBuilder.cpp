/*
 * Assembles the battlefield in dependency order and returns pointers to what it made. The effect
 * manager comes first because its template list supplies the scenery copy and the boss builder
 * takes it as an argument. Bosses are made before the audio, which looks them up in the enemy
 * registry, and the gift box is wired to the audio last. Camera and sun parts are added to objects
 * the caller owns, and their result fields stay null when those are not given.
 */
#include "battle/BattleSceneBuilder.h"

#include "battle/BattleAudio.h"
#include "battle/BattlefieldBuilder.h"
#include "battle/CubeTemplateBuilder.h"
#include "battle/DayNightController.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/FxTemplateBuilder.h"
#include "battle/InGameCameraController.h"
#include "battle/InGameGiftController.h"
#include "battle/TutorialPointManager.h"
#include "battle/bosses/BossTemplateBuilder.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {
constexpr float kDefaultTimeOfDay = 0.45f;  // late morning: long, soft shadows
}

BattleSceneBuilder::Objects BattleSceneBuilder::Build(engine::World& world, float mapWidth, float mapHeight,
                                                      engine::GameObject* cameraObject, engine::Light* sun) {
    Objects out;

    engine::GameObject* fxObject = world.CreateObject("FxManager");
    // Kept inactive while the templates are filled in, so the manager goes live with its lists
    // complete.
    fxObject->SetActive(false);
    out.fx = fxObject->AddComponent<FxManager>();
    FxTemplateBuilder::Fill(world, *out.fx);
    out.fx->sceneryTemplates = BattlefieldBuilder::BuildSceneryTemplates(world, mapWidth, mapHeight);
    fxObject->SetActive(true);

    out.bgAnchor = world.CreateObject("BgAnchor");
    const int current = out.fx->currentStageIndex;
    // With three sceneries, indices 0 to 2 pass; anything else leaves the anchor empty and bgObj
    // null.
    if (current >= 0 && current < static_cast<int>(out.fx->sceneryTemplates.size())) {
        out.bgObj = world.Instantiate(*out.fx->sceneryTemplates[current], &out.bgAnchor->transform());
        // The templates are kept inactive, so the copy has to be switched on.
        out.bgObj->SetActive(true);
    }

    engine::GameObject* layout = world.CreateObject("TutorialPointManager");
    TutorialPointManager::BuildDefaultLayout(*layout);
    out.tutorial = layout->AddComponent<TutorialPointManager>();

    engine::GameObject* enemyObject = world.CreateObject("EnemyManager");
    enemyObject->SetActive(false);
    out.enemies = enemyObject->AddComponent<EnemyManager>();
    // The cube template is set while the object is still inactive, for the same reason as with the
    // effects.
    out.enemies->cubeTemplate = CubeTemplateBuilder::Build(world);
    enemyObject->SetActive(true);
    BossTemplateBuilder::Build(world, *out.enemies, out.fx);
    out.audio = BattleAudio::Build(world, *out.enemies, out.fx);

    out.gift = BattlefieldBuilder::BuildGiftBox(world);
    if (out.gift && out.audio) out.audio->Wire(*out.gift);

    if (cameraObject) {
        out.camera = cameraObject->AddComponent<InGameCameraController>();
        // The anchors are assigned before an angle state is chosen, since the states refer to
        // them.
        BattlefieldBuilder::BuildCameraAnchors(world, *out.camera);
        out.camera->SetAngleState(InGameCameraController::AngleState::Lobby);
    }

    if (sun) {
        out.dayNight = sun->gameObject().AddComponent<DayNightController>();
        BattlefieldBuilder::SetDefaultLightSets(*out.dayNight);
        out.dayNight->dirLight = sun;
        // The time is set last, after the light sets and the sun it applies to.
        out.dayNight->SetCurrentNormalizedTime(kDefaultTimeOfDay);
    }
    return out;
}

}  // namespace qs
