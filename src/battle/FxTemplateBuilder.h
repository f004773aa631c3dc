#pragma once

namespace engine {
class World;
}

namespace qs {

class FxManager;

// Authors the templates of the effect sets (particle effects that play when activated, and the
// gear object) and hands them to an FxManager that has not run its Awake yet.
class FxTemplateBuilder {
public:
    static void Fill(engine::World& world, FxManager& fx);
};

}  // namespace qs
