/*
 * Assembles a cube as a small object tree: an inactive root carrying the behaviours, with model,
 * hit-point text and head anchor as children. One function template builds both the battle cube
 * and the shop's target, so they differ only in the enemy class placed on the root. The parts are
 * created first, then handed to the enemy behaviour by pointer, and the status effects are added
 * at the end.
 */
#include "battle/CubeTemplateBuilder.h"

#include <memory>

#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "battle/EnemyController.h"
#include "battle/ShopDummyEnemyController.h"
#include "battle/StatusFxBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {
constexpr float kBevel = 0.12f;  // of the unit side: soft edges that catch the light
constexpr int kBevelSegments = 1;

// The cube model, its hit-point text and head anchor on an inactive root, with `Enemy` on it.
template <typename Enemy> Enemy* BuildCube(engine::World& world, const char* name) {
    engine::GameObject* root = world.CreateObject(name);
    // Switched off before anything is attached, so the half-wired cube is never active.
    root->SetActive(false);

    engine::GameObject* model = world.CreateObject("CubeModel", &root->transform());
    auto material = std::make_shared<engine::Material>("Cube");
    material->SetColor("_Color", glm::vec4(1.0f));
    material->SetColor("_EmissionColor", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Emission starts black and at ratio 0, so a new cube shows its plain white base colour.
    material->SetFloat("_EmissionRatio", 0.0f);
    auto* renderer = model->AddComponent<engine::MeshRenderer>(engine::MeshFactory::BevelledBox(kBevel, kBevelSegments),
                                                               material);
    renderer->material();  // an own copy, so each cube copied from the template tints alone

    engine::GameObject* text = world.CreateObject("HpText", &root->transform());
    auto* label = text->AddComponent<engine::TextLabel3D>();
    label->color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    text->transform().SetLocalScale(glm::vec3(0.1f));

    engine::GameObject* head = world.CreateObject("HeadAnchor", &root->transform());

    auto* cube = root->AddComponent<Enemy>();
    cube->cubeModelTransform = &model->transform();
    cube->modelRenderer = renderer;
    cube->hpText = label;
    cube->headAnchor = head;
    // Both status components sit on the root beside the enemy, where their Awake looks for it with
    // GetComponent.
    cube->crowdControlMgr = root->AddComponent<CrowdControlManager>();
    cube->burningCtrl = root->AddComponent<BurningController>();
    // Runs once the root already carries the enemy and both status components, since the root is
    // all it is given to work on.
    StatusFxBuilder::Add(world, *root);
    return cube;
}

}  // namespace

engine::GameObject* CubeTemplateBuilder::Build(engine::World& world) {
    return &BuildCube<EnemyController>(world, "Cube")->gameObject();
}

ShopDummyEnemyController* CubeTemplateBuilder::BuildShopDummy(engine::World& world, const char* name) {
    return BuildCube<ShopDummyEnemyController>(world, name);
}

}  // namespace qs
