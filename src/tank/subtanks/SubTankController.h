#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace qs {

class SubTankWeaponController;

// A sub tank: a smaller tank that follows the main tank, the first behind on the left and the
// second behind on the right, and fights with its own gun (SubTankWeaponController on the same
// object). Every 0.1 s it looks for its place beside the main tank; more than 2 units away it
// drives there at full speed, closer it stands still.
class SubTankController : public engine::Behaviour {
public:
    static SubTankController* Instance;  // the last sub tank created
    static constexpr float kRefreshTime = 0.1f;
    static constexpr float kStandRadius = 2.0f;

    float moveSpeed = 6.0f;
    glm::vec3 moveDirection{0.0f};
    float directionUpdateTime = 0.1f;  // kept with the template; the refresh uses kRefreshTime
    float currDirUpdateTime = 0.0f;
    bool isFollow = false;
    bool isLeftSide = true;
    glm::vec3 targetOffset{0.0f};
    SubTankWeaponController* subTankWeapon = nullptr;

    // Shown at `position`, following on the given side from now on.
    void SetOnSubTank(const glm::vec3& position, bool isLeftSide);
    // Stops (and stands still) or resumes following.
    void SetOnOffFollowMainTank(bool isOn);
    void PrepareToBattle();
    void ResetWeapon();
    // The place it drives to: beside and behind the main tank.
    glm::vec3 FollowPoint() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace qs
