#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace qs {

// Authors the cube template every pooled cube is copied from: a bevelled cube model whose own
// material takes the hit-point colour, emission and flash, the hit-point number over it, the
// head anchor, the enemy behaviour and its two status components. The template is inactive.
class CubeTemplateBuilder {
public:
    static engine::GameObject* Build(engine::World& world);
};

}  // namespace qs
