#pragma once

#include "core/UserConfig.h"
#include "core/UserData.h"
#include "tank/Balance.h"

namespace qs {

// 1 + the ReinforceDrone talent's bonus: what every drone and the turret multiply their damage by.
inline float DroneFactor() {
    const float level = static_cast<float>(UserData::Instance().GetTalentLevel(UserConfig::TalentType::ReinforceDrone));
    return 1.0f + Balance().GetTechnologyStat(UserConfig::TalentType::ReinforceDrone) * level * 0.01f;
}

}  // namespace qs
