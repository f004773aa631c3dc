/*
 * Holds the one table that links each stored member name to its field in SaveImage, so code can
 * walk the record generically through member pointers.
 */
#include "core/nrbf/SaveImage.h"

namespace qs::nrbf {

// Returns a reference to a table built on the first call and kept until the program ends, so
// callers may hold on to it.
const std::array<SaveMember, SaveImage::kMemberCount>& SaveMembers() {
    using S = SaveImage;
    // Entry i belongs to present[i], and the writer emits members in this order, so moving a row
    // changes the stored bytes. Too many rows fail to compile, but too few leave trailing entries
    // with an empty name and a null member pointer. Keep talentLevelList after the other optional
    // members: the writer relies on its record coming last.
    static const std::array<SaveMember, SaveImage::kMemberCount> members = {{
        {"gold", &S::gold},
        {"unlimitGold", &S::unlimitGold},
        {"gem", &S::gem},
        {"gear", &S::gear},
        {"currentStage", &S::currentStage},
        {"upgradeLevel", &S::upgradeLevel},
        {"isTankUnlocked", &S::isTankUnlocked},
        {"selectedTankIndex", &S::selectedTankIndex},
        {"firstSubTankIndex", &S::firstSubTankIndex},
        {"secondSubTankIndex", &S::secondSubTankIndex},
        {"isFirstSlotUnlock", &S::isFirstSlotUnlock},
        {"isSecondSlotUnlock", &S::isSecondSlotUnlock},
        {"remainDoubleTime", &S::remainDoubleTime},
        {"remainTripleTime", &S::remainTripleTime},
        {"adViewCount", &S::adViewCount},
        {"adCycleIndex", &S::adCycleIndex},
        {"specialModeClearCount", &S::specialModeClearCount},
        {"stageRewardCycleIndex", &S::stageRewardCycleIndex},
        {"specialModeRewardCycleIndex", &S::specialModeRewardCycleIndex},
        {"isAdViewRewardGet", &S::isAdViewRewardGet},
        {"isStageRewardGet", &S::isStageRewardGet},
        {"isSpecialModeRewardGet", &S::isSpecialModeRewardGet},
        {"isBPAdViewRewardGet", &S::isBPAdViewRewardGet},
        {"isBPStageRewardGet", &S::isBPStageRewardGet},
        {"isBPSpecialModeRewardGet", &S::isBPSpecialModeRewardGet},
        {"firstGameOverStageIndex", &S::firstGameOverStageIndex},
        {"talentLevelList", &S::talentLevelList},
        {"rouletteCount", &S::rouletteCount},
        {"rouletteCountWithGem", &S::rouletteCountWithGem},
        {"techUpgradedGearLevel", &S::techUpgradedGearLevel},
        {"techUpgradedGemLevel", &S::techUpgradedGemLevel},
    }};
    return members;
}

}  // namespace qs::nrbf
