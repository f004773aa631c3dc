/*
 * Builds the battlefield's visible surroundings from generated meshes and flat colours, along with
 * the gift box, the camera anchors and the light sets. Each palette becomes one inactive scenery
 * template: floor, ground strips, grid, walls and scattered props under a single root, to be
 * copied when needed. Sizes derive from the map's half-extents, so the parts stay aligned when the
 * map changes. Props come from a seeded generator, which makes the layout depend on the order of
 * its draws.
 */
#include "battle/BattlefieldBuilder.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/DayNightController.h"
#include "battle/InGameCameraController.h"
#include "battle/InGameGiftController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {

using engine::GameObject;
using engine::Material;
using engine::World;

// Colours for one scenery look. The accent colour is used for crates in each look and also for
// tree crowns where trees is true.
struct Palette {
    const char* name;
    glm::vec4 arena;     // the battlefield floor
    glm::vec4 outer;     // the ground beyond the walls
    glm::vec4 wall;
    glm::vec4 rock;
    glm::vec4 accent;    // crates or foliage
    glm::vec4 trunk;
    bool trees;
};

// The order here is the order of the templates, so it decides which index selects which look. A
// missing row would be zero-filled and leave a null name, which the string concatenation in
// BuildSceneryTemplates cannot take.
const Palette kPalettes[BattlefieldBuilder::kSceneryCount] = {
    {"Quarry", {0.78f, 0.68f, 0.52f, 1.0f}, {0.62f, 0.52f, 0.40f, 1.0f}, {0.55f, 0.50f, 0.46f, 1.0f},
     {0.58f, 0.54f, 0.50f, 1.0f}, {0.72f, 0.50f, 0.28f, 1.0f}, {0.4f, 0.3f, 0.2f, 1.0f}, false},
    {"Meadow", {0.52f, 0.70f, 0.38f, 1.0f}, {0.36f, 0.55f, 0.28f, 1.0f}, {0.60f, 0.58f, 0.54f, 1.0f},
     {0.55f, 0.55f, 0.52f, 1.0f}, {0.22f, 0.50f, 0.22f, 1.0f}, {0.42f, 0.30f, 0.18f, 1.0f}, true},
    {"Snowfield", {0.70f, 0.74f, 0.80f, 1.0f}, {0.62f, 0.67f, 0.75f, 1.0f}, {0.50f, 0.56f, 0.64f, 1.0f},
     {0.62f, 0.66f, 0.72f, 1.0f}, {0.25f, 0.42f, 0.35f, 1.0f}, {0.35f, 0.27f, 0.2f, 1.0f}, true},
};

std::shared_ptr<Material> Solid(const std::string& name, const glm::vec4& color) {
    auto m = std::make_shared<Material>(name);
    m->SetColor("_Color", color);
    return m;
}

// Adds one mesh as a child of parent, with position, scale and yaw local to it. Mesh and material
// arrive as shared pointers by value, so a caller can reuse one mesh and one material for many
// parts while the last step moves the local handles on.
GameObject* Part(World& w, const char* name, GameObject& parent, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<Material> material, const glm::vec3& pos, const glm::vec3& scale, float yaw = 0.0f) {
    GameObject* o = w.CreateObject(name, &parent.transform());
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale(scale);
    o->transform().SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

constexpr float kGroundSide = 600.0f;

// A small fixed-sequence generator: each look lays out its props the same way every run.
struct Scatter {
    std::uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on; a signed type would
        // make the overflow undefined.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result runs from
        // 0 up to but not including 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Fills root with one look. mapWidth and mapHeight are half-extents, hence the doubling wherever a
// full length is needed.
void BuildScenery(World& w, GameObject& root, const Palette& p, float mapWidth, float mapHeight, std::uint32_t seed) {
    // Flat sheets as single quads: the lit shader works per pixel, so dividing a sheet only adds
    // triangles for the driver to set up and clip, and inner edges the rasteriser shades twice.
    auto plane = engine::MeshFactory::Plane(1);
    auto box = engine::MeshFactory::BevelledBox(0.1f, 1);
    auto cylinder = engine::MeshFactory::Cylinder(14);
    auto sphere = engine::MeshFactory::Sphere(8, 14);

    // Out to the camera's far plane, where the fog has turned it into the sky's colour: a tall
    // window's wide vertical view then meets a hazy horizon, not the ground's edge. Four strips
    // around the arena that reach just under its edge: one plane beneath the whole arena would
    // be shaded and then painted over on most of the screen.
    auto ground = Solid("Ground", p.outer);
    ground->SetFloor(true);
    constexpr float kGroundHalf = kGroundSide * 0.5f, kUnder = 0.1f;
    const float innerX = mapWidth - kUnder, innerZ = mapHeight - kUnder;
    // With mapHeight 20, innerZ is 19.9 and stripZ 280.1. The north strip is centred at 159.95 and
    // so runs from 19.9 out to 300, half the ground's side.
    const float stripZ = kGroundHalf - innerZ, stripX = kGroundHalf - innerX;
    for (int side = -1; side <= 1; side += 2) {
        // North and south across the whole width; east and west between them, overlapping
        // them a little so no seam shows.
        Part(w, "Ground", root, plane, ground, glm::vec3(0.0f, -0.02f, side * (innerZ + stripZ * 0.5f)),
             glm::vec3(kGroundSide, 1.0f, stripZ));
        // The depth comes to twice mapHeight: for 20 it spans -20 to 20, overlapping the north and
        // south strips by 0.1 at each end.
        Part(w, "Ground", root, plane, ground, glm::vec3(side * (innerX + stripX * 0.5f), -0.02f, 0.0f),
             glm::vec3(stripX, 1.0f, (innerZ + kUnder) * 2.0f));
    }
    auto arena = Solid("Arena", p.arena);
    arena->SetFloor(true);
    // The sheets are stacked by height, ground at -0.02, arena at 0 and grid lines at 0.005, so
    // that they do not flicker against each other.
    Part(w, "Arena", root, plane, arena, glm::vec3(0.0f),
         glm::vec3(mapWidth * 2.0f, 1.0f, mapHeight * 2.0f));

    // A faint grid of lines on the floor gives speed and distance a reference.
    auto lineMaterial = Solid("ArenaLine", p.arena * glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
    lineMaterial->SetFloor(true);
    for (int i = -2; i <= 2; ++i) {
        // Five lines at steps of 0.4 of the half-extent: a mapWidth of 10 puts them at -8, -4, 0,
        // 4 and 8, with none on the border.
        const float x = mapWidth * 0.4f * static_cast<float>(i);
        Part(w, "LineX", root, plane, lineMaterial, glm::vec3(x, 0.005f, 0.0f), glm::vec3(0.08f, 1.0f, mapHeight * 2.0f));
        const float z = mapHeight * 0.4f * static_cast<float>(i);
        Part(w, "LineZ", root, plane, lineMaterial, glm::vec3(0.0f, 0.005f, z), glm::vec3(mapWidth * 2.0f, 1.0f, 0.08f));
    }

    // Low walls just outside the battlefield's edge, posts at the corners.
    const float t = 0.6f, h = 0.7f;
    auto wall = Solid("Wall", p.wall);
    // Offsetting by half the thickness puts the inner face exactly on the map's edge. The north
    // and south walls are longer by one thickness at each end to close the corners, so the east
    // and west walls need no extra length.
    Part(w, "WallNorth", root, box, wall, glm::vec3(0.0f, h * 0.5f, mapHeight + t * 0.5f), glm::vec3(mapWidth * 2.0f + 2.0f * t, h, t));
    Part(w, "WallSouth", root, box, wall, glm::vec3(0.0f, h * 0.5f, -mapHeight - t * 0.5f), glm::vec3(mapWidth * 2.0f + 2.0f * t, h, t));
    Part(w, "WallEast", root, box, wall, glm::vec3(mapWidth + t * 0.5f, h * 0.5f, 0.0f), glm::vec3(t, h, mapHeight * 2.0f));
    Part(w, "WallWest", root, box, wall, glm::vec3(-mapWidth - t * 0.5f, h * 0.5f, 0.0f), glm::vec3(t, h, mapHeight * 2.0f));
    auto post = Solid("Post", p.wall * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    // The two signs give the four corners. A post is 1.05 high and centred at 0.525, so it stands
    // on the floor.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2)
            Part(w, "Post", root, box, post, glm::vec3(sx * (mapWidth + t * 0.5f), h * 0.75f, sz * (mapHeight + t * 0.5f)),
                 glm::vec3(t * 1.6f, h * 1.5f, t * 1.6f));

    // Props in a band around the walls, none on the battlefield.
    Scatter rng{seed};
    auto rock = Solid("Rock", p.rock);
    auto accent = Solid("Accent", p.accent);
    auto trunk = Solid("Trunk", p.trunk);
    for (int i = 0; i < 46; ++i) {
        float x = 0.0f, z = 0.0f;
        // Draws again until the prop's centre lies outside the arena plus a 1.8 margin. With
        // half-extents 10 and 20, (5, 21) is rejected while (12, 0) is kept, because one axis
        // outside is enough. The ranges reach at least 10 beyond the map, so an accepted point can
        // be found.
        do {
            x = rng.Range(-mapWidth - 14.0f, mapWidth + 14.0f);
            z = rng.Range(-mapHeight - 10.0f, mapHeight + 12.0f);
        } while (std::fabs(x) < mapWidth + 1.8f && std::fabs(z) < mapHeight + 1.8f);
        const float kind = rng.Next();
        const float yaw = rng.Range(0.0f, 360.0f);
        // About 45% of the props are rocks, 25% crates and 30% trees. Without trees the last share
        // turns into crates: a draw of 0.8 is a tree in the Meadow and a crate in the Quarry.
        if (kind < 0.45f) {
            const float s = rng.Range(0.8f, 2.4f);
            // The centre is lower than half the height, which sinks the rock a little: at s = 2 it
            // is 1.4 high, centred at 0.6, and starts at -0.1.
            Part(w, "Rock", root, box, rock, glm::vec3(x, s * 0.3f, z), glm::vec3(s, s * 0.7f, s * rng.Range(0.7f, 1.2f)), yaw);
        } else if (kind < 0.7f || !p.trees) {
            const float s = rng.Range(0.9f, 1.4f);
            Part(w, "Crate", root, box, accent, glm::vec3(x, s * 0.5f, z), glm::vec3(s), yaw);
        } else {
            const float s = rng.Range(0.8f, 1.3f);
            // Trunk and crown scale by the same s in both size and height, so they stay joined at
            // whatever size is drawn.
            Part(w, "Trunk", root, cylinder, trunk, glm::vec3(x, 0.6f * s, z), glm::vec3(0.35f * s, 1.2f * s, 0.35f * s));
            Part(w, "Crown", root, sphere, accent, glm::vec3(x, 1.9f * s, z), glm::vec3(1.8f * s, 1.9f * s, 1.8f * s));
        }
    }
}

}  // namespace

std::vector<GameObject*> BattlefieldBuilder::BuildSceneryTemplates(World& w, float mapWidth, float mapHeight) {
    std::vector<GameObject*> templates;
    for (int i = 0; i < kSceneryCount; ++i) {
        GameObject* root = w.CreateObject(std::string("Scenery") + kPalettes[i].name);
        // Switched off before its children are added, so the template itself does not show up in
        // the scene.
        root->SetActive(false);
        // A different seed for each look, 81, 1058 and 2035, gives each its own layout, repeated
        // on each run.
        BuildScenery(w, *root, kPalettes[i], mapWidth, mapHeight, 0x51u + 977u * static_cast<std::uint32_t>(i));
        templates.push_back(root);
    }
    return templates;
}

// Builds the gift with its base near the root's origin, so placing the root at floor level sets
// the box on the floor.
InGameGiftController* BattlefieldBuilder::BuildGiftBox(World& w) {
    GameObject* root = w.CreateObject("InGameGift");
    auto box = engine::MeshFactory::BevelledBox(0.08f, 2);
    auto paper = Solid("GiftPaper", glm::vec4(0.85f, 0.15f, 0.35f, 1.0f));
    auto ribbon = Solid("GiftRibbon", glm::vec4(1.0f, 0.85f, 0.25f, 1.0f));
    ribbon->SetColor("_EmissionColor", glm::vec4(0.3f, 0.25f, 0.05f, 1.0f));
    Part(w, "Box", *root, box, paper, glm::vec3(0.0f, 0.45f, 0.0f), glm::vec3(0.9f));
    // The two bands are 0.95 against the box's 0.9, so they stand out by 0.025 on each side
    // instead of sharing its faces.
    Part(w, "RibbonX", *root, box, ribbon, glm::vec3(0.0f, 0.45f, 0.0f), glm::vec3(0.95f, 0.95f, 0.18f));
    Part(w, "RibbonZ", *root, box, ribbon, glm::vec3(0.0f, 0.45f, 0.0f), glm::vec3(0.18f, 0.95f, 0.95f));
    Part(w, "Bow", *root, box, ribbon, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.45f, 0.18f, 0.45f), 45.0f);

    engine::ParticleSettings sparkle;
    sparkle.looping = true;
    sparkle.duration = 1.0f;
    sparkle.emissionRate = 8.0f;
    // At 8 particles a second, living at most 1 second, about 8 exist at once, well within this
    // cap.
    sparkle.maxParticles = 16;
    sparkle.lifetimeMin = 0.6f;
    sparkle.lifetimeMax = 1.0f;
    sparkle.speedMin = 0.3f;
    sparkle.speedMax = 0.8f;
    sparkle.sizeMin = 0.1f;
    sparkle.sizeMax = 0.18f;
    sparkle.startColorA = glm::vec4(1.0f, 0.95f, 0.6f, 1.0f);
    sparkle.startColorB = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    sparkle.shape = engine::ParticleSettings::Shape::Sphere;
    sparkle.shapeRadius = 0.7f;
    GameObject* glow = w.CreateObject("Sparkle", &root->transform());
    glow->transform().SetLocalPosition(glm::vec3(0.0f, 0.6f, 0.0f));
    auto* ps = glow->AddComponent<engine::ParticleSystem>(sparkle);
    ps->playOnEnable = true;

    // The box's corners lie about 0.64 from its centre, so the pick-up circle reaches a little
    // past them.
    root->AddComponent<engine::Collider>()->SetCircle(0.8f);
    return root->AddComponent<InGameGiftController>();
}

// Creates three world-level marker objects and gives the camera pointers to their transforms. They
// have no parent, so the camera's own movement does not carry them along, and they must exist as
// long as the camera uses them.
void BattlefieldBuilder::BuildCameraAnchors(World& w, InGameCameraController& camera) {
    GameObject* inGame = w.CreateObject("InGameAngleAnchor");
    inGame->transform().SetPosition(glm::vec3(0.0f, 23.0f, -17.0f));
    // From a height of 23, a view tilted down by 54 degrees meets the floor about 16.7 units
    // ahead, close to the arena's centre given the start at z = -17.
    inGame->transform().SetEulerAngles(glm::vec3(54.0f, 0.0f, 0.0f));
    GameObject* lobby = w.CreateObject("LobbyAngleAnchor");
    lobby->transform().SetPosition(glm::vec3(0.0f, 6.5f, -9.5f));
    lobby->transform().SetEulerAngles(glm::vec3(24.0f, 0.0f, 0.0f));
    GameObject* shop = w.CreateObject("ShopAngleAnchor");
    shop->transform().SetPosition(glm::vec3(2.5f, 4.5f, -7.0f));
    shop->transform().SetEulerAngles(glm::vec3(20.0f, -12.0f, 0.0f));
    camera.inGameAngleAnchor = &inGame->transform();
    camera.lobbyAngleAnchor = &lobby->transform();
    camera.shopAngleAnchor = &shop->transform();
}

// Fills the four light sets by position, so the values must follow the field order of the light
// info type. Callers may overwrite them afterwards, but need them in place before setting a time
// of day.
void BattlefieldBuilder::SetDefaultLightSets(DayNightController& cycle) {
    cycle.lightInfo_00 = {{0.45f, 0.55f, 0.85f, 1.0f}, {60.0f, 150.0f, 0.0f}, 0.35f, 0.5f, {0.16f, 0.19f, 0.30f, 1.0f}};
    cycle.lightInfo_06 = {{1.0f, 0.76f, 0.55f, 1.0f}, {22.0f, -60.0f, 0.0f}, 0.85f, 0.7f, {0.34f, 0.30f, 0.32f, 1.0f}};
    cycle.lightInfo_12 = {{1.0f, 0.97f, 0.92f, 1.0f}, {58.0f, -30.0f, 0.0f}, 1.1f, 0.8f, {0.38f, 0.41f, 0.48f, 1.0f}};
    cycle.lightInfo_18 = {{1.0f, 0.58f, 0.38f, 1.0f}, {20.0f, 60.0f, 0.0f}, 0.8f, 0.7f, {0.32f, 0.26f, 0.30f, 1.0f}};
}

}  // namespace qs
