#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace qs {

// The in-battle gift box, on its own object: dropped where an enemy left the battle, it waits 10 s
// of fighting (the clock stands still while the tank's gun is off, between waves) and vanishes
// unless the tank drives over it. Scene-wide single instance.
class InGameGiftController : public engine::Behaviour {
public:
    static InGameGiftController* Instance;
    static constexpr float kLifeTime = 10.0f;  // s of fighting
    static constexpr glm::vec3 kHiddenPosition{0.0f, 100.0f, 0.0f};

    float lifeTime = -1.0f;  // s left; -1 when hidden
    engine::AudioSource* getSfx = nullptr;

    // Shows the box at pos for kLifeTime s of fighting.
    void SetOnGiftBox(const glm::vec3& pos);
    // Hides the box; isGet plays the pick-up sound.
    void DisableGiftBox(bool isGet);
    bool GetIsActive() const { return lifeTime > 0.0f; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace qs
