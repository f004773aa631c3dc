#pragma once

namespace engine {
class World;
}

namespace qs {

class EnemyManager;
class FxManager;

// Authors the boss objects (one per boss kind, models of our primitives), the extra gold
// wave's clock object, and the debris of the boss explosion effects. Call after the enemy
// registry and the effect sets have run their Awake.
//
// Kinds whose own behaviour is not built yet get a Chaser stand-in object of their own, so
// their boss wave still has a boss that can be beaten.
class BossTemplateBuilder {
public:
    static void Build(engine::World& world, EnemyManager& enemies, FxManager* fx);
};

}  // namespace qs
