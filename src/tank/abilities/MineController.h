#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace qs {

// A mine (ability Mine): dropped by the gun at the tank every mineRequiredAttackCount shots,
// armed for lifeTime seconds, it blows up under the first cube (in list order) whose square
// touches its own. Every removal shows the mine explosion, also by age or at battle end.
class MineController : public engine::Behaviour {
public:
    float damage = 0.0f;
    bool isEnabled = false;
    glm::vec3 currentPosition{0.0f};
    float mineSize = 0.2f;  // half size of its hit square
    float lifeTime = 10.0f;
    float currentLifeTime = 0.0f;
    engine::AudioSource* landingSfx = nullptr;
    engine::GameObject* model = nullptr;  // the visible mine
    engine::GameObject* blinkLight = nullptr;  // its arming light, blinking
    float blinkClock = 0.0f;

    // Arms the mine where it stands: damage = gun damage × attack-up factor × mineDamageMultiply.
    void SetMine();
    void SetDisableMine();

    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Explode();
};

}  // namespace qs
