#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace qs {

// The status effects' particle effects on an enemy object (frost, sparks, flames), wired to its
// CrowdControlManager and BurningController. Used by the cube and boss templates.
class StatusFxBuilder {
public:
    static void Add(engine::World& world, engine::GameObject& enemyRoot);
};

}  // namespace qs
