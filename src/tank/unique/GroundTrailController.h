#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace qs {

class EnemyController;

// A trail of ground points left by the object it rides on (the tank's rear): every 0.1 s a new
// point (life 3 s) is added and every point is tested against every cube. The blaze sets cubes
// burning, the path of frost slows them; the two differ only in that test and the first point's
// life.
class GroundTrailController : public engine::Behaviour {
public:
    struct CollInfo {
        glm::vec3 pos{0.0f};
        float sqrtRadius = 1.0f;  // the squared radius
        float lifeTime = 3.0f;
    };
    static constexpr float kPointLife = 3.0f;
    static constexpr float kCheckInterval = 0.1f;

    engine::GameObject* trailFx = nullptr;  // the visible trail (its own renderer), playing while on
    engine::AudioSource* touchSfx = nullptr;  // when the trail takes a cube (at most every 0.3 s)
    std::vector<CollInfo> collPos;
    float collCheckTime = 0.0f;
    bool isOn = false;
    int effectCount = 0;  // cubes burnt or slowed so far, for tests

    void SetOnOff(bool isOn);

    void Awake() override;
    void Update() override;

protected:
    glm::vec3 GroundPoint() const;
    float touchSfxCoolTime = 0.0f;
    virtual float FirstPointLife() const { return kPointLife; }
    // One point meets one enemy: true when it acts on it (the test and the effect).
    virtual bool Touch(const CollInfo& point, EnemyController& enemy) = 0;
};

}  // namespace qs
