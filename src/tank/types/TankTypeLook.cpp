/*
 * Supplies the colours and extra geometry that set one tank type apart from another. PaintOf only
 * picks colours, while Decorate builds scene parts under the turret or the main barrel and hands
 * back the few transforms that have to move or fire later. Positions and sizes are written for a
 * tank of scale 1 and multiplied by s where each part is made, so a smaller tank keeps the same
 * proportions; angles are not scaled. Where the common gun is replaced, the old tube has to be
 * hidden before the new parts are attached.
 */
#include "tank/types/TankTypeLook.h"

#include <glm/gtc/constants.hpp>

#include "engine/render/MeshFactory.h"
#include "tank/ModelParts.h"

namespace qs {

using engine::GameObject;
using engine::MeshFactory;
using engine::Transform;
using model::Euler;
using model::Bright;
using model::Glow;
using model::Lit;
using model::Node;
using model::NoShadow;
using model::Part;
using Type = UserConfig::TankType;

namespace {

// The turret colour is derived from the hull, 15% brighter and capped at 1 per channel. Frost's
// hull (0.62, 0.8, 0.92) gives a turret of (0.713, 0.92, 1.0), the last channel being cut back
// from 1.058.
TankAssembly::Paint Make(glm::vec3 hull, glm::vec3 trim) {
    TankAssembly::Paint p;
    p.hull = glm::vec4(hull, 1.0f);
    p.turret = glm::vec4(glm::min(hull * 1.15f, glm::vec3(1.0f)), 1.0f);
    p.trim = glm::vec4(trim, 1.0f);
    return p;
}

// Hides the common main barrel's tube and muzzle brake (a type with a gun of its own shape).
void HideMainTube(Transform* mainBarrel) {
    if (!mainBarrel) return;
    // This switches off whatever children the barrel has at this moment, so it must run before the
    // new gun is attached to the same barrel, or the new parts would vanish too. The barrel itself
    // stays active because it becomes their parent.
    for (Transform* child : mainBarrel->children()) child->gameObject().SetActive(false);
}

// A tube along +z from z0, of diameter d and length len.
void Tube(engine::World& w, const char* name, Transform* parent, const std::shared_ptr<engine::Material>& mat, float x,
          float y, float z0, float d, float len, float s) {
    // The cylinder's length lies along its own y axis, hence the scale (d, len, d) and the quarter
    // turn about x that lays it along z. It is placed by its middle: z0 = 0.2 and len = 0.62 put
    // the centre at 0.51 and the far end at 0.82.
    Part(w, name, parent, MeshFactory::Cylinder(14), mat, glm::vec3(x, y, z0 + len * 0.5f) * s, glm::vec3(d, len, d) * s,
         Euler(90.0f, 0.0f, 0.0f));
}

}  // namespace

// Destroyer keeps the default paint of TankAssembly; the other listed types pass a hull and a trim
// colour through Make.
TankAssembly::Paint TankTypeLook::PaintOf(Type type) {
    switch (type) {
        case Type::Destroyer: return TankAssembly::Paint{};
        case Type::DestroyerMk2: return Make({0.28f, 0.38f, 0.52f}, {0.9f, 0.9f, 0.95f});
        case Type::Gatling: return Make({0.66f, 0.56f, 0.32f}, {0.25f, 0.2f, 0.15f});
        case Type::GatlingMk2: return Make({0.66f, 0.26f, 0.18f}, {0.95f, 0.8f, 0.2f});
        case Type::Mammoth: return Make({0.42f, 0.32f, 0.22f}, {0.85f, 0.62f, 0.18f});
        case Type::MammothMk2: return Make({0.26f, 0.3f, 0.22f}, {0.9f, 0.3f, 0.15f});
        case Type::Tesla: return Make({0.32f, 0.28f, 0.56f}, {0.55f, 0.85f, 1.0f});
        case Type::Plasma: return Make({0.16f, 0.46f, 0.48f}, {0.95f, 0.45f, 1.0f});
        case Type::PhotonCruiser: return Make({0.82f, 0.82f, 0.78f}, {0.95f, 0.75f, 0.2f});
        case Type::Sonic: return Make({0.2f, 0.58f, 0.7f}, {0.95f, 0.95f, 1.0f});
        case Type::BattleShip: return Make({0.3f, 0.34f, 0.42f}, {0.8f, 0.1f, 0.1f});
        case Type::BlazeTank: return Make({0.62f, 0.16f, 0.08f}, {1.0f, 0.6f, 0.1f});
        case Type::Frost: return Make({0.62f, 0.8f, 0.92f}, {0.95f, 1.0f, 1.0f});
    }
    // Reached only by a value without a case above, which then gets the default paint.
    return TankAssembly::Paint{};
}

TankTypeLook::Parts TankTypeLook::Decorate(engine::World& w, Type type, Transform* turret, Transform* mainBarrel,
                                           float s) {
    Parts parts;
    // With no turret nothing is built, and the caller receives a null minigun and an empty barrel
    // list.
    if (!turret) return parts;
    auto steel = Lit("TypeSteel", {0.22f, 0.23f, 0.25f, 1.0f});
    auto dark = Lit("TypeDark", {0.1f, 0.1f, 0.12f, 1.0f});
    auto box = MeshFactory::BevelledBox(0.08f, 2);
    auto cyl = MeshFactory::Cylinder(16);
    auto sphere = MeshFactory::Sphere(8, 12);
    // Without a main barrel the gun hangs on the turret instead, using the same offsets, now
    // measured from the turret's origin.
    Transform* gunParent = mainBarrel ? mainBarrel : turret;
    switch (type) {
        case Type::Destroyer: break;
        case Type::DestroyerMk2:
            // Two short tubes beside the main one, turned out like the extra shots.
            for (float side : {-1.0f, 1.0f}) {
                // The yaw takes the sign of the x offset, so the tube at +0.16 turns by +15
                // degrees and the one at -0.16 by -15, each away from the middle. Tube builds
                // straight along z, so the angle has to come from this pivot.
                GameObject* pivot = Node(w, "SideTube", turret, glm::vec3(0.16f * side, 0.02f, 0.1f) * s,
                                         Euler(0.0f, 15.0f * side, 0.0f));
                Tube(w, "Tube", &pivot->transform(), steel, 0.0f, 0.0f, 0.05f, 0.08f, 0.42f, s);
            }
            break;
        case Type::Gatling:
        case Type::GatlingMk2: {
            // The minigun: a ring of thin barrels round a hub, spun about the gun's axis.
            HideMainTube(mainBarrel);
            const bool mk2 = type == Type::GatlingMk2;
            const int barrels = mk2 ? 8 : 6;
            // The ring widens with the barrel count to keep neighbours apart. Six barrels at 0.07
            // stand 0.07 from centre to centre and eight at 0.085 about 0.065, both more than the
            // barrel thickness of 0.04.
            const float radius = mk2 ? 0.085f : 0.07f;
            // Hub, barrels and clamp all hang on this one node and are centred on its z axis, so
            // turning the node spins the whole gun without wobble.
            GameObject* gun = Node(w, "Minigun", gunParent, glm::vec3(0.0f, 0.0f, 0.24f) * s);
            Tube(w, "Hub", &gun->transform(), steel, 0.0f, 0.0f, 0.0f, radius * 1.6f, 0.16f, s);
            for (int i = 0; i < barrels; ++i) {
                // Barrels are spread evenly over a full turn: with eight of them, i = 2 gives a
                // quarter turn and the position (0, 0.085). The angle for i = barrels would
                // coincide with the first one.
                const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(barrels);
                Tube(w, "Spin", &gun->transform(), dark, radius * std::cos(a), radius * std::sin(a), 0.0f, 0.04f,
                     mk2 ? 0.62f : 0.54f, s);
            }
            // A diameter of 2.6 radii just covers the ring's outer edge: for six barrels the ring
            // spans 2 * (0.07 + 0.02) = 0.18 and the clamp 0.182.
            Part(w, "Clamp", &gun->transform(), cyl, steel, glm::vec3(0.0f, 0.0f, mk2 ? 0.5f : 0.44f) * s,
                 glm::vec3(radius * 2.6f, 0.04f, radius * 2.6f) * s, Euler(90.0f, 0.0f, 0.0f));
            parts.minigun = &gun->transform();
            // The drum is attached to the turret and not to the gun node, so it does not spin with
            // the barrels.
            if (mk2)
                Part(w, "AmmoDrum", turret, cyl, Lit("AmmoDrum", {0.95f, 0.8f, 0.2f, 1.0f}),
                     glm::vec3(0.3f, 0.02f, 0.05f) * s, glm::vec3(0.2f, 0.12f, 0.2f) * s, Euler(0.0f, 0.0f, 90.0f));
            break;
        }
        case Type::Mammoth:
        case Type::MammothMk2: {
            // Two heavy tubes side by side, a broad mantlet.
            HideMainTube(mainBarrel);
            // Attached to the turret, so it does not follow the main barrel if that moves.
            Part(w, "Mantlet", turret, box, steel, glm::vec3(0.0f, 0.02f, 0.26f) * s, glm::vec3(0.36f, 0.16f, 0.12f) * s);
            for (float side : {-1.0f, 1.0f}) {
                // The tubes are 0.13 thick with centres 0.18 apart, which leaves a gap of 0.05
                // between them.
                Tube(w, "HeavyTube", gunParent, steel, 0.09f * side, 0.0f, 0.22f, 0.13f, 0.6f, s);
                // The brakes start at 0.76, inside the tubes' end at 0.82, and finish at 0.84. At
                // 0.18 thick they just meet in the middle, so a larger diameter would make them
                // overlap.
                Tube(w, "Brake", gunParent, dark, 0.09f * side, 0.0f, 0.76f, 0.18f, 0.08f, s);
            }
            break;
        }
        // HideMainTube is not called here, so the common barrel stays visible. The insulators get
        // no rotation and therefore stand upright.
        case Type::Tesla:
            // The coil itself is the weapon (built with it); here the insulators on the hull side.
            for (float side : {-1.0f, 1.0f})
                Part(w, "Insulator", turret, cyl, Lit("Insulator", {0.9f, 0.9f, 0.85f, 1.0f}),
                     glm::vec3(0.26f * side, 0.06f, -0.12f) * s, glm::vec3(0.07f, 0.16f, 0.07f) * s);
            break;
        case Type::Plasma: {
            // A plasma orb in a cradle on the turret, a short fat barrel with a glowing ring.
            HideMainTube(mainBarrel);
            Tube(w, "PlasmaBarrel", gunParent, steel, 0.0f, 0.0f, 0.22f, 0.2f, 0.46f, s);
            // The barrel ends at 0.22 + 0.46 = 0.68, and the wider ring, centred at 0.7, closes
            // over that end.
            NoShadow(Part(w, "MuzzleRing", gunParent, cyl, Bright("PlasmaRing", {0.9f, 0.4f, 1.0f, 1.0f}),
                          glm::vec3(0.0f, 0.0f, 0.7f) * s, glm::vec3(0.25f, 0.05f, 0.25f) * s, Euler(90.0f, 0.0f, 0.0f)));
            Part(w, "Cradle", turret, cyl, steel, glm::vec3(0.0f, 0.2f, -0.08f) * s, glm::vec3(0.3f, 0.05f, 0.3f) * s);
            NoShadow(Part(w, "Orb", turret, sphere, Bright("PlasmaOrb", {0.85f, 0.35f, 1.0f, 1.0f}),
                          glm::vec3(0.0f, 0.33f, -0.08f) * s, glm::vec3(0.24f) * s));
            // The halo shares the orb's centre and must stay larger than it, or it would disappear
            // inside.
            NoShadow(Part(w, "OrbHalo", turret, sphere, Glow("PlasmaOrbHalo", {0.3f, 0.1f, 0.5f, 0.4f}),
                          glm::vec3(0.0f, 0.33f, -0.08f) * s, glm::vec3(0.38f) * s));
            break;
        }
        case Type::PhotonCruiser: {
            // A long slim emitter with cooling fins and a golden lens.
            HideMainTube(mainBarrel);
            Tube(w, "Emitter", gunParent, Lit("Emitter", {0.92f, 0.92f, 0.9f, 1.0f}), 0.0f, 0.0f, 0.2f, 0.1f, 0.62f, s);
            // The fins sit at z = 0.32, 0.44 and 0.56, all on the emitter, which runs from 0.2 to
            // 0.82; the lens then caps its end.
            for (int i = 0; i < 3; ++i)
                Part(w, "Fin", gunParent, box, steel, glm::vec3(0.0f, 0.0f, 0.32f + 0.12f * static_cast<float>(i)) * s,
                     glm::vec3(0.24f, 0.03f, 0.04f) * s);
            NoShadow(Part(w, "Lens", gunParent, sphere, Bright("Lens", {1.0f, 0.85f, 0.3f, 1.0f}),
                          glm::vec3(0.0f, 0.0f, 0.83f) * s, glm::vec3(0.12f) * s));
            break;
        }
        case Type::Sonic: {
            // A speaker dish facing forward: rings stepping in to a bright centre.
            Part(w, "DishBack", turret, cyl, steel, glm::vec3(0.0f, 0.14f, 0.05f) * s, glm::vec3(0.44f, 0.06f, 0.44f) * s,
                 Euler(75.0f, 0.0f, 0.0f));
            // The rings shrink from 0.38 to 0.28 to 0.18, and each moves 0.01 up and 0.01 forward.
            // Without that step the smaller discs would be buried in the larger one, as all share
            // the same thickness and tilt.
            for (int i = 0; i < 3; ++i)
                NoShadow(Part(w, "DishRing", turret, cyl,
                              Bright("DishRing", {0.5f, 0.9f, 1.0f, 0.9f - 0.2f * static_cast<float>(i)}),
                              glm::vec3(0.0f, 0.14f + 0.01f * static_cast<float>(i), 0.08f + 0.01f * static_cast<float>(i)) * s,
                              glm::vec3(0.38f - 0.1f * static_cast<float>(i), 0.02f, 0.38f - 0.1f * static_cast<float>(i)) * s,
                              Euler(75.0f, 0.0f, 0.0f)));
            break;
        }
        case Type::BattleShip: {
            // A warship's turret: three main barrels, a bridge, and four laser barrels on the sides.
            HideMainTube(mainBarrel);
            // Guns 0.08 thick at a spacing of 0.12 leave 0.04 between neighbours.
            for (float x : {-0.12f, 0.0f, 0.12f}) Tube(w, "MainGun", gunParent, steel, x, 0.0f, 0.2f, 0.08f, 0.66f, s);
            Part(w, "Bridge", turret, box, Lit("Bridge", {0.55f, 0.58f, 0.62f, 1.0f}), glm::vec3(0.0f, 0.2f, -0.15f) * s,
                 glm::vec3(0.26f, 0.22f, 0.18f) * s);
            Part(w, "Mast", turret, cyl, steel, glm::vec3(0.0f, 0.42f, -0.18f) * s, glm::vec3(0.03f, 0.26f, 0.03f) * s);
            auto laserTip = Bright("LaserTip", {0.4f, 1.0f, 0.5f, 1.0f});
            for (float x : {-0.3f, 0.3f})
                for (float z : {-0.12f, 0.1f}) {
                    // Tube, tip and muzzle are placed relative to this mount, so moving it keeps
                    // the three aligned.
                    GameObject* mount = Node(w, "LaserBarrel", turret, glm::vec3(x, 0.08f, z) * s);
                    Tube(w, "LaserTube", &mount->transform(), dark, 0.0f, 0.0f, -0.05f, 0.06f, 0.2f, s);
                    NoShadow(Part(w, "Tip", &mount->transform(), sphere, laserTip, glm::vec3(0.0f, 0.0f, 0.16f) * s,
                                  glm::vec3(0.06f) * s));
                    // The muzzle is an empty node just ahead of the tip, marking where a shot
                    // starts. The list follows the loops: the rear and front mounts at x = -0.3,
                    // then the same pair at x = 0.3. The pointers refer to scene objects and are
                    // valid only while those exist.
                    parts.laserBarrels.push_back(&Node(w, "Muzzle", &mount->transform(), glm::vec3(0.0f, 0.0f, 0.18f) * s)->transform());
                }
            break;
        }
        case Type::BlazeTank: {
            // A flame nozzle glowing at the tip, two fuel tanks on the turret's back.
            HideMainTube(mainBarrel);
            Tube(w, "Nozzle", gunParent, steel, 0.0f, 0.0f, 0.22f, 0.15f, 0.44f, s);
            // The tip starts at 0.64, slightly inside the nozzle's end at 0.66, so no gap shows
            // between the two.
            Tube(w, "NozzleTip", gunParent, dark, 0.0f, 0.0f, 0.64f, 0.2f, 0.1f, s);
            NoShadow(Part(w, "PilotFlame", gunParent, sphere, Bright("PilotFlame", {1.0f, 0.55f, 0.1f, 1.0f}),
                          glm::vec3(0.0f, 0.0f, 0.78f) * s, glm::vec3(0.14f, 0.14f, 0.2f) * s));
            for (float side : {-1.0f, 1.0f})
                Part(w, "FuelTank", turret, cyl, Lit("FuelTank", {0.85f, 0.7f, 0.15f, 1.0f}),
                     glm::vec3(0.12f * side, 0.06f, -0.3f) * s, glm::vec3(0.14f, 0.3f, 0.14f) * s, Euler(90.0f, 0.0f, 0.0f));
            break;
        }
        case Type::Frost: {
            // Ice crystals standing out of the turret.
            auto ice = Bright("IceCrystal", {0.55f, 0.85f, 1.0f, 1.0f});
            // Each row holds the x position, the tilt about x and the tilt about z; the 45 degree
            // turn about y is common to all four crystals.
            const float tilt[4][3] = {{-0.15f, -20.0f, 10.0f}, {0.15f, 15.0f, -12.0f}, {-0.05f, 5.0f, -25.0f}, {0.06f, -8.0f, 22.0f}};
            // Even crystals stand at z = -0.12 and odd ones at -0.06, and the heights fall from
            // 0.34 to 0.19 in steps of 0.05.
            for (int i = 0; i < 4; ++i)
                NoShadow(Part(w, "Crystal", turret, box, ice, glm::vec3(tilt[i][0], 0.2f, -0.12f + 0.06f * static_cast<float>(i % 2)) * s,
                              glm::vec3(0.07f, 0.34f - 0.05f * static_cast<float>(i), 0.07f) * s, Euler(tilt[i][1], 45.0f, tilt[i][2])));
            break;
        }
    }
    // Only the Gatling types have set minigun by now, and only BattleShip has filled laserBarrels,
    // with four entries.
    return parts;
}

}  // namespace qs
