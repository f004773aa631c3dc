#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace qs {

// What the loading scene shows while start-up runs: the game's title, "Loading" and a bar that
// fills over the scene's hold before the game scene replaces it.
class LoadingScreenUIController : public engine::Behaviour {
public:
    static constexpr float kHoldSeconds = 1.0f;  // the loading scene's hold (LoadingSceneManager)

    static LoadingScreenUIController* Build(engine::World& world);

    void Update() override;
    float Progress() const { return progress; }

    engine::RectTransform* barFill = nullptr;

private:
    float elapsed = 0.0f;
    float progress = 0.0f;
};

}  // namespace qs
