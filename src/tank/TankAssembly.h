#pragma once

#include <functional>

#include <glm/vec4.hpp>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace qs {

class ArmoryController;
class JoypadUIController;
class TankBuffController;
class TankController;
class TankModelController;
class TankWeaponController;

// The authored tank objects: the tank (hull, tracks, turret, a barrel that recoils, muzzle
// flashes, all from primitive meshes), the bullet template and the armory that pools it, the
// joypad and the buff holder. Scene assembly calls these once; tests call them to get the real
// objects. Layout values (sizes, colours, anchors) are named here, next to the objects.
class TankAssembly {
public:
    static constexpr int kJoypadSortingOrder = 50;  // above the HUD, below panels and popups

    struct Paint {
        glm::vec4 hull{0.32f, 0.46f, 0.30f, 1.0f};
        glm::vec4 turret{0.38f, 0.54f, 0.34f, 1.0f};
        glm::vec4 tracks{0.16f, 0.17f, 0.18f, 1.0f};
        glm::vec4 barrel{0.22f, 0.24f, 0.24f, 1.0f};
        glm::vec4 trim{0.85f, 0.62f, 0.18f, 1.0f};
    };

    // Adds a tank type's gun (and the parts of the model it moves) to "TankModel", while the
    // tank is still inactive; the default adds the plain TankWeaponController.
    using WeaponFactory = std::function<TankWeaponController*(engine::GameObject& model, TankModelController& look)>;

    // A tank object named `name` (TankController + TankMotor on the root, "TankModel" with the
    // gun and the model controller, "TankModel/Body" for the trail). Active, at the origin.
    static TankController* BuildTank(engine::World& world, const char* name, const Paint& paint,
                                     engine::Transform* parent = nullptr, const WeaponFactory& makeWeapon = {});
    // An inactive bullet object with a BulletController, meant to be cloned by the armory.
    static engine::GameObject* BuildBulletTemplate(engine::World& world, engine::Transform* parent = nullptr);
    // The armory with its bullet template (the reserve fills when it first runs).
    static ArmoryController* BuildArmory(engine::World& world, engine::Transform* parent = nullptr);
    static JoypadUIController* BuildJoypad(engine::World& world, engine::Transform* parent = nullptr);
    static TankBuffController* BuildTankBuff(engine::World& world, engine::Transform* parent = nullptr);
};

}  // namespace qs
