#pragma once

namespace engine {
class World;
}

namespace qs {

class EnemyManager;
class FxManager;

// Authors the boss objects (one per boss kind, models of our primitives; the DropTheCube
// boss's block template and the Absorb boss's children with them), the battlefield's boss
// point sets, the extra gold wave's clock object, and the debris of the boss explosion
// effects. Call after the enemy registry and the effect sets have run their Awake.
class BossTemplateBuilder {
public:
    static void Build(engine::World& world, EnemyManager& enemies, FxManager* fx);
};

}  // namespace qs
