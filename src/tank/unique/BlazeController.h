#pragma once

#include "tank/unique/GroundTrailController.h"

namespace qs {

// The BlazeTank's burning trail: a cube whose size squared plus its squared distance to a trail
// point is below 1 is set burning (so a cube half a unit or more across never burns from it).
class BlazeController : public GroundTrailController {
public:
    void SetOnOffBlaze(bool on) { SetOnOff(on); }

protected:
    float FirstPointLife() const override;
    bool Touch(const CollInfo& point, EnemyController& enemy) override;
};

}  // namespace qs
