#pragma once

#include <array>
#include <string>
#include <vector>

namespace qs {

class UserConfig;
class UserData;

// The three reward tracks (videos watched, stages cleared, special-mode clears): five steps per
// cycle, a normal and a battle-pass lane paying the same steps, and the cycle change once both
// lanes are claimed and the cycle's target is met. Pure reading and writing of the record, shared
// by the panel, the lobby's badge, the built-in player and the tests.
class RewardTrackRules {
public:
    enum class TabState { AdRewardTab = 0, StageRewardTab = 1, ModeRewardTab = 2 };
    static constexpr int kTrackCount = 3;
    static constexpr int kSteps = 5;
    static constexpr float kPointImageFillRatio = 0.036f;
    static constexpr std::array<float, 7> fillAmounts{0.0f, 0.11f, 0.333f, 0.555f, 0.778f, 1.0f, 1.0f};

    enum class RewardKind { Gold, Gem, Gear };
    struct Reward {
        RewardKind kind = RewardKind::Gem;
        int amount = 0;  // gems or gears; for gold, hours of income
    };

    // The track's counter: views in this cycle, stages cleared, or special-mode clears.
    static int Counter(TabState tab, const UserData& data);
    static int CycleIndex(TabState tab, const UserData& data);
    // The counter value at which step `step` (0..4) of cycle `cycle` is reached (what the panel
    // writes under the step: relative for videos, absolute for stages and clears).
    static int Threshold(TabState tab, int step, int cycle);
    // Steps reached (0..5).
    static int StepsReached(TabState tab, const UserData& data);
    static bool CycleTargetReached(TabState tab, const UserData& data);
    static Reward StepReward(TabState tab, int step, bool battlePass);
    // Whether step `step` of the lane is claimed (a missing entry reads as unclaimed).
    static bool IsClaimed(TabState tab, const UserData& data, int step, bool battlePass);
    // A reached step is unclaimed in either lane: the tab's badge, and the lobby's.
    static bool HasClaimable(TabState tab, const UserData& data);
    static bool AnyClaimable(const UserData& data);

    // The shared gauge (0..1) and the fill of step point `point` on it.
    static float GaugeFill(TabState tab, const UserData& data);
    static float PointFill(float gauge, int point);
    // "counter/target" of the tab.
    static std::string CountText(TabState tab, const UserData& data);

    struct ClaimResult {
        bool paid = false;
        bool cycleEnded = false;
        Reward reward;
        std::string goldPaid;  // the gold amount as text, for gold rewards
    };
    // Claims step `step` of a lane: nothing when it is not reached or already claimed; otherwise
    // the flag is set before anything is paid (so a second press in the same frame pays nothing),
    // the reward is added to the record, and the cycle check runs. The caller saves.
    static ClaimResult Claim(TabState tab, int step, bool battlePass, UserData& data, const UserConfig* config);

private:
    static std::vector<bool>& Claims(TabState tab, UserData& data, bool battlePass);
    static const std::vector<bool>& Claims(TabState tab, const UserData& data, bool battlePass);
    static int& CycleIndexRef(TabState tab, UserData& data);
};

}  // namespace qs
