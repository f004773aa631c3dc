#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace qs {

class ShopDummyEnemyController;

// Authors the cube template every pooled cube is copied from: a bevelled cube model whose own
// material takes the hit-point colour, emission and flash, the hit-point number over it, the
// head anchor, the enemy behaviour and its two status components. The template is inactive.
class CubeTemplateBuilder {
public:
    static engine::GameObject* Build(engine::World& world);
    // A target cube of the tank shop with the same look, inactive until the shop places it.
    static ShopDummyEnemyController* BuildShopDummy(engine::World& world, const char* name);
};

}  // namespace qs
