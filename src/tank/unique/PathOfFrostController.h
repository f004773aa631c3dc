#pragma once

#include "tank/unique/GroundTrailController.h"

namespace qs {

// The Frost tank's freezing trail: a cube whose centre comes within 1 of a trail point is slowed.
class PathOfFrostController : public GroundTrailController {
public:
    void SetOnOffPathOfFrost(bool on) { SetOnOff(on); }

protected:
    bool Touch(const CollInfo& point, EnemyController& enemy) override;
};

}  // namespace qs
