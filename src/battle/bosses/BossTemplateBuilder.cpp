#include "battle/bosses/BossTemplateBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "battle/StatusFxBuilder.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/bosses/AbsorbBossController.h"
#include "battle/bosses/AbsorbChildBossController.h"
#include "battle/bosses/BossAttackColliderController.h"
#include "battle/bosses/BossController.h"
#include "battle/bosses/BossExplosionController.h"
#include "battle/bosses/BossStagePointManager.h"
#include "battle/bosses/CubeShooterBossController.h"
#include "battle/bosses/DashBossController.h"
#include "battle/bosses/DropTheCubeBossController.h"
#include "battle/bosses/DroppedCubeBossController.h"
#include "battle/bosses/ExtraGoldBossController.h"
#include "battle/bosses/ExtraGoldMode.h"
#include "battle/bosses/LaserBossController.h"
#include "battle/bosses/SnakeBossController.h"
#include "battle/bosses/TinyBossController.h"
#include "core/NConstants.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {

using engine::GameObject;
using Mesh = std::shared_ptr<engine::Mesh>;

constexpr float kBevel = 0.1f;
const glm::vec4 kDark{0.08f, 0.08f, 0.1f, 1.0f};
const glm::vec4 kNoGlow{0.0f, 0.0f, 0.0f, 1.0f};

std::shared_ptr<engine::Material> MakeMaterial(const char* name, const glm::vec4& color, const glm::vec4& emission,
                                               float emissionRatio = 0.0f) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor("_Color", color);
    m->SetColor("_EmissionColor", emission);
    m->SetFloat("_EmissionRatio", emissionRatio);
    return m;
}

// A decoration of the model: in the model's unit space (the model is scaled to the boss's side,
// its origin at the centre of the body). Nothing rises far above the top face (y 0.5) near its
// middle, where the hit-point number floats.
GameObject* Part(engine::World& w, engine::Transform& parent, const char* name, const Mesh& mesh, const glm::vec3& at,
                 const glm::vec3& size, const std::shared_ptr<engine::Material>& material) {
    GameObject* o = w.CreateObject(name, &parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    o->AddComponent<engine::MeshRenderer>(mesh, material);
    return o;
}

// Two glowing eyes with dark pupils on the model's front (+z).
void Eyes(engine::World& w, engine::Transform& model, const glm::vec4& glow, float height = 0.18f) {
    auto white = MakeMaterial("BossEye", glm::vec4(1.0f), glow, 0.3f);
    auto pupil = MakeMaterial("BossPupil", kDark, kNoGlow);
    for (float side : {-1.0f, 1.0f}) {
        Part(w, model, "Eye", engine::MeshFactory::Box(), {0.22f * side, height, 0.5f}, {0.24f, 0.2f, 0.06f}, white);
        Part(w, model, "Pupil", engine::MeshFactory::Box(), {0.22f * side, height - 0.02f, 0.53f}, {0.1f, 0.1f, 0.04f},
             pupil);
    }
}

// The boss's object: the body (whose material takes the boss colour, hit flash and glow), its
// number, head anchor and status components, and the behaviour T. Inactive.
template <class T>
T* MakeBoss(engine::World& w, EnemyManager& enemies, const std::string& name, engine::Transform** modelOut) {
    GameObject* root = w.CreateObject(name, &enemies.transform());
    root->SetActive(false);
    GameObject* model = w.CreateObject("BossModel", &root->transform());
    auto* renderer = model->AddComponent<engine::MeshRenderer>(engine::MeshFactory::BevelledBox(kBevel, 3),
                                                               MakeMaterial("Boss", glm::vec4(1.0f), kNoGlow));
    GameObject* text = w.CreateObject("HpText", &root->transform());
    auto* label = text->AddComponent<engine::TextLabel3D>();
    label->color = glm::vec4(1.0f);
    text->transform().SetLocalScale(glm::vec3(0.1f));
    GameObject* head = w.CreateObject("HeadAnchor", &root->transform());

    T* boss = root->AddComponent<T>();
    boss->cubeModelTransform = &model->transform();
    boss->modelRenderer = renderer;
    boss->hpText = label;
    boss->headAnchor = head;
    boss->crowdControlMgr = root->AddComponent<CrowdControlManager>();
    boss->burningCtrl = root->AddComponent<BurningController>();
    StatusFxBuilder::Add(w, *root);
    *modelOut = &model->transform();
    return boss;
}

void BuildChaserModel(engine::World& w, engine::Transform& m) {
    Eyes(w, m, glm::vec4(1.0f, 0.2f, 0.1f, 1.0f));
    auto horn = MakeMaterial("BossHorn", glm::vec4(0.95f, 0.9f, 0.8f, 1.0f), kNoGlow);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* h =
            Part(w, m, "Horn", engine::MeshFactory::Box(), {0.4f * side, 0.58f, 0.2f}, {0.13f, 0.26f, 0.13f}, horn);
        h->transform().SetLocalRotation(glm::angleAxis(0.45f * side, glm::vec3(0.0f, 0.0f, -1.0f)));
    }
    auto teeth = MakeMaterial("BossTeeth", glm::vec4(1.0f), kNoGlow);
    for (int i = 0; i < 4; ++i)
        Part(w, m, "Tooth", engine::MeshFactory::Box(), {-0.27f + 0.18f * static_cast<float>(i), -0.2f, 0.51f},
             {0.1f, 0.14f, 0.05f}, teeth);
}

void BuildTinyModel(engine::World& w, engine::Transform& m) {
    Eyes(w, m, glm::vec4(0.3f, 0.6f, 1.0f, 1.0f), 0.1f);
    auto cap = MakeMaterial("BossCap", glm::vec4(1.0f, 0.8f, 0.2f, 1.0f), glm::vec4(0.3f, 0.2f, 0.0f, 1.0f));
    // A flat cap worn towards the back, its pompom at the back edge.
    Part(w, m, "Cap", engine::MeshFactory::Cylinder(16), {0.0f, 0.54f, -0.12f}, {0.4f, 0.08f, 0.4f}, cap);
    Part(w, m, "Pompom", engine::MeshFactory::Sphere(8, 12), {0.0f, 0.6f, -0.36f}, {0.12f, 0.12f, 0.12f}, cap);
}

void BuildDashModel(engine::World& w, engine::Transform& m, DashBossController& dash, GameObject& root) {
    Eyes(w, m, glm::vec4(1.0f, 0.6f, 0.1f, 1.0f), 0.25f);
    auto ram = MakeMaterial("BossRam", glm::vec4(0.55f, 0.58f, 0.62f, 1.0f), kNoGlow);
    Part(w, m, "Ram", engine::MeshFactory::Box(), {0.0f, -0.15f, 0.58f}, {0.9f, 0.3f, 0.18f}, ram);
    auto flame = MakeMaterial("BossExhaust", glm::vec4(1.0f, 0.5f, 0.1f, 1.0f), glm::vec4(0.8f, 0.3f, 0.0f, 1.0f));
    for (float side : {-1.0f, 1.0f}) {
        GameObject* pipe = Part(w, m, "Exhaust", engine::MeshFactory::Cylinder(12), {0.25f * side, 0.0f, -0.58f},
                                {0.16f, 0.12f, 0.16f}, flame);
        pipe->transform().SetLocalRotation(glm::angleAxis(1.5708f, glm::vec3(1.0f, 0.0f, 0.0f)));
    }
    // The aiming line lives in world space beside the boss.
    GameObject* line = w.CreateObject("AimLine", &root.transform());
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    // Wide and strong enough to read at a glance across the field: the charge follows it.
    renderer->Path().startWidth = 0.9f;
    renderer->Path().endWidth = 0.5f;
    renderer->Path().startColor = glm::vec4(1.0f, 0.1f, 0.05f, 0.95f);
    renderer->Path().endColor = glm::vec4(1.0f, 0.25f, 0.1f, 0.15f);
    // Blended: added red vanishes into the light floor.
    renderer->Path().blend = engine::Material::Blend::Alpha;
    dash.tempLineRenderer = renderer;
}

void BuildLaserModel(engine::World& w, engine::Transform& m, LaserBossController& laser, GameObject& root) {
    auto lens = MakeMaterial("BossLens", glm::vec4(1.0f, 0.2f, 0.3f, 1.0f), glm::vec4(0.9f, 0.1f, 0.2f, 1.0f), 0.2f);
    // A low dome, so the hit-point number above it stays readable.
    Part(w, m, "Lens", engine::MeshFactory::Sphere(10, 16), {0.0f, 0.5f, 0.0f}, {0.34f, 0.2f, 0.34f}, lens);
    auto ring = MakeMaterial("BossRing", glm::vec4(0.3f, 0.3f, 0.35f, 1.0f), kNoGlow);
    Part(w, m, "Ring", engine::MeshFactory::Cylinder(20), {0.0f, 0.5f, 0.0f}, {0.7f, 0.06f, 0.7f}, ring);

    // The beams turn at emitter height in world units (not with the model's scale).
    GameObject* anchor = w.CreateObject("LaserAnchor", &root.transform());
    anchor->transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    laser.laserAnchor = &anchor->transform();
    // A hot red that stays red on light floors: alpha blended, a red glow, no white-out.
    auto beamMaterial =
        MakeMaterial("LaserBeam", glm::vec4(1.0f, 0.1f, 0.12f, 0.85f), glm::vec4(0.5f, 0.0f, 0.02f, 1.0f));
    beamMaterial->SetBlendMode(engine::Material::Blend::Alpha);
    for (int i = 0; i < 2; ++i) {
        GameObject* arm = w.CreateObject(i == 0 ? "LaserArm0" : "LaserArm1", &anchor->transform());
        arm->transform().SetLocalRotation(glm::angleAxis(3.14159265f * static_cast<float>(i), glm::vec3(0, 1, 0)));
        GameObject* beam = w.CreateObject("Laser", &arm->transform());
        beam->transform().SetLocalScale(glm::vec3(0.0f));
        // Unit scale (10, 1, 0.1) gives a beam 30 long and 2 wide; (10, 1, 0.01) a 0.2 warning line.
        Part(w, beam->transform(), "LaserModel", engine::MeshFactory::Box(), {1.5f, 0.0f, 0.0f}, {3.0f, 0.3f, 20.0f},
             beamMaterial);
        laser.laserTransform[static_cast<std::size_t>(i)] = &beam->transform();
        auto* zone = arm->AddComponent<BossAttackColliderController>();
        zone->length = 30.0f;
        zone->halfWidth = 1.0f;
        laser.attackCollider[static_cast<std::size_t>(i)] = zone;
    }
}

void BuildGoldModel(engine::World& w, engine::Transform& m, engine::MeshRenderer& body) {
    // The body is gold of its own: the boss sets a white base colour with a golden glow, which
    // on an untinted body would read as a white cube.
    body.material().SetAlbedoTint(glm::vec4(0.55f, 0.33f, 0.03f, 1.0f));
    Eyes(w, m, glm::vec4(0.5f, 0.35f, 0.0f, 1.0f));
    auto gold = MakeMaterial("BossCoin", glm::vec4(1.0f, 0.86f, 0.3f, 1.0f), glm::vec4(0.45f, 0.3f, 0.0f, 1.0f));
    // A coin emblem on the front below the eyes, clear of the hit-point number on top.
    GameObject* coin =
        Part(w, m, "Coin", engine::MeshFactory::Cylinder(24), {0.0f, -0.12f, 0.52f}, {0.3f, 0.04f, 0.3f}, gold);
    coin->transform().SetLocalRotation(glm::angleAxis(1.5708f, glm::vec3(1.0f, 0.0f, 0.0f)));
    auto band = MakeMaterial("BossBand", glm::vec4(0.9f, 0.65f, 0.1f, 1.0f), glm::vec4(0.3f, 0.2f, 0.0f, 1.0f));
    Part(w, m, "Band", engine::MeshFactory::Box(), {0.0f, -0.3f, 0.0f}, {1.04f, 0.12f, 1.04f}, band);
}

void BuildShooterModel(engine::World& w, engine::Transform& m, CubeShooterBossController& shooter) {
    Eyes(w, m, glm::vec4(0.2f, 1.0f, 0.4f, 1.0f), 0.28f);
    // A cannon out of the front below the eyes; the model turns it to the tank.
    auto steel = MakeMaterial("BossBarrel", glm::vec4(0.32f, 0.34f, 0.38f, 1.0f), kNoGlow);
    GameObject* barrel = Part(w, m, "Barrel", engine::MeshFactory::Cylinder(16), {0.0f, -0.12f, 0.62f},
                              {0.34f, 0.3f, 0.34f}, steel);
    barrel->transform().SetLocalRotation(glm::angleAxis(1.5708f, glm::vec3(1.0f, 0.0f, 0.0f)));
    Part(w, m, "BarrelRing", engine::MeshFactory::Cylinder(16), {0.0f, -0.12f, 0.78f}, {0.42f, 0.06f, 0.42f}, steel)
        ->transform()
        .SetLocalRotation(glm::angleAxis(1.5708f, glm::vec3(1.0f, 0.0f, 0.0f)));
    // The wind-up: a green glow in the muzzle that swells before a volley.
    auto glow = MakeMaterial("BossMuzzle", glm::vec4(0.3f, 1.0f, 0.25f, 1.0f), glm::vec4(0.1f, 0.8f, 0.1f, 1.0f), 0.5f);
    GameObject* muzzle =
        Part(w, m, "MuzzleGlow", engine::MeshFactory::Sphere(8, 12), {0.0f, -0.12f, 0.84f}, {0.3f, 0.3f, 0.3f}, glow);
    shooter.muzzleGlow = &muzzle->transform();
    // Ammunition cubes stacked on the back.
    auto ammo = MakeMaterial("BossAmmo", glm::vec4(0.95f, 0.75f, 0.2f, 1.0f), kNoGlow);
    for (int i = 0; i < 3; ++i)
        Part(w, m, "Ammo", engine::MeshFactory::Box(), {-0.3f + 0.3f * static_cast<float>(i), 0.56f, -0.34f},
             {0.2f, 0.14f, 0.2f}, ammo);
}

void BuildDropModel(engine::World& w, engine::Transform& m) {
    Eyes(w, m, glm::vec4(0.7f, 0.4f, 1.0f, 1.0f), 0.15f);
    // A cloud crown of grey stones circling the top: the blocks it calls down.
    auto stone = MakeMaterial("BossStone", glm::vec4(0.45f, 0.45f, 0.47f, 1.0f), kNoGlow);
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
        Part(w, m, "Stone", engine::MeshFactory::Box(), {0.36f * std::cos(a), 0.6f, 0.36f * std::sin(a)},
             glm::vec3(0.16f), stone);
    }
    auto mark = MakeMaterial("BossMark", glm::vec4(0.6f, 0.2f, 0.9f, 1.0f), glm::vec4(0.3f, 0.0f, 0.5f, 1.0f));
    Part(w, m, "Mark", engine::MeshFactory::Box(), {0.0f, -0.22f, 0.51f}, {0.5f, 0.1f, 0.04f}, mark);
}

// The falling block: a grey cube with its number, a red ground disc as its warning, and the
// status components every enemy carries. Inactive.
GameObject* BuildBlockTemplate(engine::World& w) {
    GameObject* root = w.CreateObject("DroppedCube");
    root->SetActive(false);
    GameObject* model = w.CreateObject("BlockModel", &root->transform());
    auto* renderer = model->AddComponent<engine::MeshRenderer>(engine::MeshFactory::BevelledBox(0.06f, 1),
                                                               MakeMaterial("Block", glm::vec4(1.0f), kNoGlow));
    renderer->material();
    GameObject* text = w.CreateObject("HpText", &root->transform());
    auto* label = text->AddComponent<engine::TextLabel3D>();
    label->color = glm::vec4(1.0f);
    text->transform().SetLocalScale(glm::vec3(0.1f));
    GameObject* head = w.CreateObject("HeadAnchor", &root->transform());
    auto warn = MakeMaterial("MeteorWarning", glm::vec4(1.0f, 0.12f, 0.08f, 0.7f), glm::vec4(0.6f, 0.0f, 0.0f, 1.0f));
    warn->SetBlendMode(engine::Material::Blend::Alpha);
    GameObject* disc = w.CreateObject("Indicator", &root->transform());
    disc->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Cylinder(24), warn);

    auto* block = root->AddComponent<DroppedCubeBossController>();
    block->cubeModelTransform = &model->transform();
    block->modelRenderer = renderer;
    block->hpText = label;
    block->headAnchor = head;
    block->indicator = &disc->transform();
    block->crowdControlMgr = root->AddComponent<CrowdControlManager>();
    block->burningCtrl = root->AddComponent<BurningController>();
    return root;
}

void BuildAbsorbModel(engine::World& w, engine::Transform& m) {
    Eyes(w, m, glm::vec4(0.2f, 0.8f, 1.0f, 1.0f), 0.2f);
    // A wide mouth on the front and a ring of intakes round the sides: it swallows its children.
    auto mouth = MakeMaterial("BossMouth", kDark, glm::vec4(0.0f, 0.3f, 0.4f, 1.0f), 0.3f);
    Part(w, m, "Mouth", engine::MeshFactory::Box(), {0.0f, -0.2f, 0.51f}, {0.6f, 0.18f, 0.04f}, mouth);
    auto intake = MakeMaterial("BossIntake", glm::vec4(0.2f, 0.75f, 0.9f, 1.0f), glm::vec4(0.0f, 0.3f, 0.4f, 1.0f));
    for (float side : {-1.0f, 1.0f}) {
        Part(w, m, "Intake", engine::MeshFactory::Cylinder(12), {0.52f * side, 0.0f, 0.0f}, {0.3f, 0.05f, 0.3f}, intake)
            ->transform()
            .SetLocalRotation(glm::angleAxis(1.5708f, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

// A child: a small boss-coloured cube with one eye, linked to its boss. Inactive.
AbsorbChildBossController* MakeAbsorbChild(engine::World& w, EnemyManager& enemies, AbsorbBossController& boss) {
    GameObject* root = w.CreateObject("AbsorbChild", &enemies.transform());
    root->SetActive(false);
    GameObject* model = w.CreateObject("ChildModel", &root->transform());
    auto* renderer = model->AddComponent<engine::MeshRenderer>(engine::MeshFactory::BevelledBox(kBevel, 2),
                                                               MakeMaterial("AbsorbChild", glm::vec4(1.0f), kNoGlow));
    renderer->material();
    auto white = MakeMaterial("ChildEye", glm::vec4(1.0f), glm::vec4(0.2f, 0.8f, 1.0f, 1.0f), 0.3f);
    Part(w, model->transform(), "Eye", engine::MeshFactory::Box(), {0.0f, 0.15f, 0.5f}, {0.36f, 0.28f, 0.06f}, white);
    GameObject* text = w.CreateObject("HpText", &root->transform());
    auto* label = text->AddComponent<engine::TextLabel3D>();
    label->color = glm::vec4(1.0f);
    text->transform().SetLocalScale(glm::vec3(0.1f));
    GameObject* head = w.CreateObject("HeadAnchor", &root->transform());
    auto* c = root->AddComponent<AbsorbChildBossController>();
    c->cubeModelTransform = &model->transform();
    c->modelRenderer = renderer;
    c->hpText = label;
    c->headAnchor = head;
    c->crowdControlMgr = root->AddComponent<CrowdControlManager>();
    c->burningCtrl = root->AddComponent<BurningController>();
    c->parentAbsorb = &boss;
    return c;
}

void BuildSnakeModel(engine::World& w, engine::Transform& m) {
    Eyes(w, m, glm::vec4(1.0f, 0.9f, 0.1f, 1.0f), 0.3f);
    // A forked tongue out of the front and two fangs.
    auto tongue = MakeMaterial("BossTongue", glm::vec4(0.95f, 0.15f, 0.3f, 1.0f), glm::vec4(0.3f, 0.0f, 0.05f, 1.0f));
    Part(w, m, "Tongue", engine::MeshFactory::Box(), {0.0f, -0.25f, 0.62f}, {0.08f, 0.03f, 0.26f}, tongue);
    for (float side : {-1.0f, 1.0f})
        Part(w, m, "TongueFork", engine::MeshFactory::Box(), {0.06f * side, -0.25f, 0.78f}, {0.05f, 0.03f, 0.1f},
             tongue)
            ->transform()
            .SetLocalRotation(glm::angleAxis(0.5f * side, glm::vec3(0.0f, 1.0f, 0.0f)));
    auto fang = MakeMaterial("BossFang", glm::vec4(1.0f), kNoGlow);
    for (float side : {-1.0f, 1.0f})
        Part(w, m, "Fang", engine::MeshFactory::Box(), {0.2f * side, -0.32f, 0.51f}, {0.08f, 0.16f, 0.05f}, fang);
    // Green scales down the back.
    auto scale = MakeMaterial("BossScale", glm::vec4(0.25f, 0.7f, 0.25f, 1.0f), glm::vec4(0.05f, 0.2f, 0.05f, 1.0f));
    for (int i = 0; i < 3; ++i)
        Part(w, m, "Scale", engine::MeshFactory::Box(), {0.0f, 0.52f, 0.2f - 0.3f * static_cast<float>(i)},
             {0.5f - 0.1f * static_cast<float>(i), 0.06f, 0.18f}, scale);
}

// Debris pieces for one boss explosion element, with their controller.
void AddDebris(engine::World& w, GameObject& element) {
    // Scorched pieces of the boss's own orange.
    auto stone = MakeMaterial("BossDebris", glm::vec4(0.8f, 0.25f, 0.06f, 1.0f), glm::vec4(0.25f, 0.06f, 0.0f, 1.0f));
    std::vector<engine::Transform*> pieces;
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
        const float up = 0.3f + 0.25f * static_cast<float>(i % 3);
        GameObject* piece = Part(w, element.transform(), "Debris", engine::MeshFactory::Box(),
                                 {0.5f * std::cos(a), up, 0.5f * std::sin(a)},
                                 glm::vec3(0.28f + 0.06f * static_cast<float>(i % 4)), stone);
        pieces.push_back(&piece->transform());
    }
    // The pieces exist before the controller wakes: it records where they rest.
    auto* debris = element.AddComponent<BossExplosionController>();
    debris->debris = pieces;
    debris->Awake();
}

}  // namespace

void BossTemplateBuilder::Build(engine::World& world, EnemyManager& enemies, FxManager* fx) {
    using Kind = EnemyManager::BossType;
    auto slot = [&](Kind k) -> EnemyController*& { return enemies.enemyBoss[static_cast<std::size_t>(k)]; };
    engine::Transform* model = nullptr;

    BossController* chaser = MakeBoss<BossController>(world, enemies, "ChaserBoss", &model);
    BuildChaserModel(world, *model);
    slot(Kind::Chaser) = chaser;

    TinyBossController* tiny = MakeBoss<TinyBossController>(world, enemies, "TinyBoss", &model);
    BuildTinyModel(world, *model);
    slot(Kind::Tiny) = tiny;

    DashBossController* dash = MakeBoss<DashBossController>(world, enemies, "DashBoss", &model);
    BuildDashModel(world, *model, *dash, dash->gameObject());
    slot(Kind::Dash) = dash;

    LaserBossController* laser = MakeBoss<LaserBossController>(world, enemies, "LaserBoss", &model);
    BuildLaserModel(world, *model, *laser, laser->gameObject());
    slot(Kind::Laser) = laser;

    ExtraGoldBossController* gold = MakeBoss<ExtraGoldBossController>(world, enemies, "ExtraGoldBoss", &model);
    BuildGoldModel(world, *model, *gold->modelRenderer);
    slot(Kind::ExtraGold) = gold;

    auto* shooter = MakeBoss<CubeShooterBossController>(world, enemies, "CubeShooterBoss", &model);
    BuildShooterModel(world, *model, *shooter);
    slot(Kind::CubeShooter) = shooter;

    auto* drop = MakeBoss<DropTheCubeBossController>(world, enemies, "DropTheCubeBoss", &model);
    BuildDropModel(world, *model);
    drop->child = BuildBlockTemplate(world);
    slot(Kind::DropTheCube) = drop;

    auto* absorb = MakeBoss<AbsorbBossController>(world, enemies, "AbsorbBoss", &model);
    BuildAbsorbModel(world, *model);
    if (!BossStagePointManager::Instance) BossStagePointManager::Build(world);
    // One child per start point of the point set (point 0 is the boss's own place).
    const int childCount = BossStagePointManager::Instance ? BossStagePointManager::Instance->PointCount() - 1 : 0;
    for (int i = 0; i < childCount; ++i) absorb->children.push_back(MakeAbsorbChild(world, enemies, *absorb));
    slot(Kind::Absorb) = absorb;

    auto* snake = MakeBoss<SnakeBossController>(world, enemies, "SnakeBoss", &model);
    BuildSnakeModel(world, *model);
    slot(Kind::Snake) = snake;

    if (!ExtraGoldMode::Instance) world.CreateObject("ExtraGoldMode")->AddComponent<ExtraGoldMode>();

    if (fx)
        for (GameObject* element : fx->Elements(FxManager::FxSet::BossExplosion))
            if (element && !element->GetComponent<BossExplosionController>()) AddDebris(world, *element);
}

}  // namespace qs
