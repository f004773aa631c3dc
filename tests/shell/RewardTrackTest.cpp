// The reward tracks: steps reached per track and cycle, both lanes' rewards, the cycle change only
// once both lanes are claimed and the target is met, the gauge, and presses that must pay nothing.
#include <gtest/gtest.h>

#include "../lobby/LobbyScene.h"
#include "core/NConstants.h"
#include "shell/AdGiftUIController.h"
#include "shell/RewardTrackRules.h"

namespace qs {
namespace {

using Rules = RewardTrackRules;
using Tab = Rules::TabState;

// Gives each scenario an initialised record with nothing claimed; the tests then set just the
// counters their track reads.
UserData FreshRecord() {
    UserData data;
    data.InitializeData();
    return data;
}

// Goes step by step, normal lane before pass lane, so the pass reward of the last step is the
// tenth and final claim. The answers are ignored: a refused claim shows up only in what the caller
// checks afterwards.
void ClaimAll(Tab tab, UserData& data, const UserConfig* config) {
    for (int j = 0; j < Rules::kSteps; ++j)
        for (bool bp : {false, true}) Rules::Claim(tab, j, bp, data, config);
}

// Ad views count from the start of the cycle, which takes 50: 120 views in cycle 2 leave 120 - 100
// = 20, past the third threshold of 15 but short of 30, so three steps. A stage counts once it is
// cleared, so stage 6 means 5 cleared and reaches the first step, and stage 31 means the 30 that
// cycle 1 asks for. In cycle 1 the special-mode track's first step comes at 18 clears in total.
TEST(RewardTrackRulesTest, StepsReachedPerTrackAndCycle) {
    struct Case {
        Tab tab;
        int adViews, adCycle, stage, stageCycle, clears, modeCycle;
        int reached;
    } cases[] = {
        {Tab::AdRewardTab, 4, 0, 3, 0, 0, 0, 0},     {Tab::AdRewardTab, 5, 0, 3, 0, 0, 0, 1},
        {Tab::AdRewardTab, 29, 0, 3, 0, 0, 0, 3},    {Tab::AdRewardTab, 120, 0, 3, 0, 0, 0, 5},
        {Tab::AdRewardTab, 120, 1, 3, 0, 0, 0, 5},   {Tab::AdRewardTab, 120, 2, 3, 0, 0, 0, 3},
        {Tab::StageRewardTab, 0, 0, 5, 0, 0, 0, 0},  {Tab::StageRewardTab, 0, 0, 6, 0, 0, 0, 1},
        {Tab::StageRewardTab, 0, 0, 27, 0, 0, 0, 5}, {Tab::StageRewardTab, 0, 0, 27, 1, 0, 0, 0},
        {Tab::StageRewardTab, 0, 0, 31, 1, 0, 0, 1}, {Tab::ModeRewardTab, 0, 0, 3, 0, 2, 0, 0},
        {Tab::ModeRewardTab, 0, 0, 3, 0, 3, 0, 1},   {Tab::ModeRewardTab, 0, 0, 3, 0, 17, 1, 0},
        {Tab::ModeRewardTab, 0, 0, 3, 0, 18, 1, 1},
    };
    for (const Case& c : cases) {
        UserData data = FreshRecord();
        data.adViewCount = c.adViews;
        data.adCycleIndex = c.adCycle;
        data.currentStage = c.stage;
        data.stageRewardCycleIndex = c.stageCycle;
        data.specialModeClearCount = c.clears;
        data.specialModeRewardCycleIndex = c.modeCycle;
        EXPECT_EQ(Rules::StepsReached(c.tab, data), c.reached)
            << "track " << static_cast<int>(c.tab) << " views " << c.adViews << " stage " << c.stage << " clears "
            << c.clears;
        // Nothing has been claimed in this record, so a reached step must be claimable and a track
        // without one must offer nothing.
        EXPECT_EQ(Rules::HasClaimable(c.tab, data), c.reached > 0);
    }
}

TEST(RewardTrackRulesTest, EachLanePaysItsRewardOnceAndTheCycleTurnsOnlyWhenBothAreDone) {
    UserConfig config;
    config.cubeDefaultGold = 10.0f;
    config.offlineGoldCubeCount = 10;
    config.offlineGoldMgn = 1.0f;
    config.defaultGoldMultiply = 1.0f;
    config.totalGoldMod = 1000;
    UserData data = FreshRecord();
    data.adViewCount = 120;

    // Gold steps pay hours of income, gem steps gems.
    const UnlimitInt goldBefore = data.unlimitGold;
    auto claim = Rules::Claim(Tab::AdRewardTab, 0, false, data, &config);
    ASSERT_TRUE(claim.paid);
    // The expected income is worked out after the claim from the same config, which relies on the
    // claim leaving the upgrade level and the stage as they were.
    const UnlimitInt hour = config.GetHourGold(NConstants::adViewRewardCount[0],
                                               data.GetUpgradeLevel(UserConfig::UpgradeType::Gold), data.currentStage);
    EXPECT_EQ((data.unlimitGold - goldBefore).StrValue(), hour.StrValue());
    EXPECT_FALSE(Rules::Claim(Tab::AdRewardTab, 0, false, data, &config).paid) << "a step paid twice";
    const int gems = data.gem;
    EXPECT_TRUE(Rules::Claim(Tab::AdRewardTab, 1, true, data, &config).paid);
    EXPECT_EQ(data.gem, gems + NConstants::adViewRewardCount_BP[1]);

    // All normal steps claimed with a pass step still open: only saved, no new cycle.
    for (int j = 0; j < Rules::kSteps; ++j) Rules::Claim(Tab::AdRewardTab, j, false, data, &config);
    // The loop also repeats step 0, which is already paid and is refused. All five normal rewards
    // are now taken but only step 1 of the pass lane, so the index must stay.
    EXPECT_EQ(data.adCycleIndex, 0);
    EXPECT_TRUE(Rules::HasClaimable(Tab::AdRewardTab, data));
    // Stops one short so that the pass reward of step 4 is the single claim left and its answer
    // can be checked for the cycle's end.
    for (int j = 0; j < Rules::kSteps - 1; ++j) Rules::Claim(Tab::AdRewardTab, j, true, data, &config);
    const auto last = Rules::Claim(Tab::AdRewardTab, 4, true, data, &config);
    EXPECT_TRUE(last.cycleEnded);
    EXPECT_EQ(data.adCycleIndex, 1);
    // 120 views less the 50 of the finished cycle.
    EXPECT_EQ(data.GetCurrentCycleAdViewCount(), 70);
    EXPECT_EQ(Rules::StepsReached(Tab::AdRewardTab, data), 5) << "the carried-over views reach the new steps";
    // The claimed marks belong to one cycle; if they stayed set, the new steps could not be
    // claimed.
    for (int j = 0; j < Rules::kSteps; ++j) EXPECT_FALSE(Rules::IsClaimed(Tab::AdRewardTab, data, j, false));

    // Stage 27 in cycle 0: both lanes claimed turn the cycle; the next needs 30 … 50 cleared stages.
    UserData stages = FreshRecord();
    stages.currentStage = 27;
    const int gemsBefore = stages.gem;
    ClaimAll(Tab::StageRewardTab, stages, &config);
    EXPECT_EQ(stages.stageRewardCycleIndex, 1);
    // Both lanes of this track pay gems at all five steps, so the total is the sum of the two
    // tables.
    int paid = 0;
    for (int j = 0; j < Rules::kSteps; ++j) paid += NConstants::stageClearGemBonus[j] + NConstants::stageClearGemBonus_BP[j];
    EXPECT_EQ(stages.gem, gemsBefore + paid);
    for (int j = 0; j < Rules::kSteps; ++j) EXPECT_EQ(Rules::Threshold(Tab::StageRewardTab, j, 1), 30 + 5 * j);

    // The ad-view track's cycle needs 50 views: at 50 all ten claims turn it, the 51st view carries over.
    UserData views = FreshRecord();
    views.adViewCount = 51;
    ClaimAll(Tab::AdRewardTab, views, &config);
    EXPECT_EQ(views.adCycleIndex, 1);
    EXPECT_EQ(views.GetCurrentCycleAdViewCount(), 1);

    // Special-mode clears pay gears: 20 in the normal lane, the table in the pass lane.
    UserData mode = FreshRecord();
    // Three clears reach step 0 alone, which leaves step 1 as the unreached one tried at the end.
    mode.specialModeClearCount = 3;
    const int gears = mode.gear;
    Rules::Claim(Tab::ModeRewardTab, 0, false, mode, &config);
    Rules::Claim(Tab::ModeRewardTab, 0, true, mode, &config);
    EXPECT_EQ(mode.gear, gears + NConstants::modeClearGearBonus + NConstants::modeClearGearBonus_BP[0]);
    EXPECT_FALSE(Rules::Claim(Tab::ModeRewardTab, 1, false, mode, &config).paid) << "an unreached step paid";
}

// The fill grows linearly between two neighbouring points. 20 views lie between 15 (0.555) and 30
// (0.778), 5 of 15 views along, so about 0.629. At 50 views the bar is full, and 90 does not push
// it past 1.
TEST(RewardTrackRulesTest, GaugeAndPoints) {
    struct Case {
        Tab tab;
        int adViews, stage, clears;
        float gauge;
    } cases[] = {
        {Tab::AdRewardTab, 0, 3, 0, 0.0f},       {Tab::AdRewardTab, 5, 3, 0, 0.11f},
        {Tab::AdRewardTab, 20, 3, 0, 0.555f + 5.0f / 15.0f * (0.778f - 0.555f)},
        {Tab::AdRewardTab, 50, 3, 0, 1.0f},      {Tab::AdRewardTab, 90, 3, 0, 1.0f},
        {Tab::StageRewardTab, 0, 1, 0, 0.0f},    {Tab::StageRewardTab, 0, 6, 0, 0.11f},
        {Tab::StageRewardTab, 0, 26, 0, 1.0f},   {Tab::ModeRewardTab, 0, 3, 3, 0.11f},
        {Tab::ModeRewardTab, 0, 3, 0, 0.0f},
    };
    for (const Case& c : cases) {
        UserData data = FreshRecord();
        data.adViewCount = c.adViews;
        data.currentStage = c.stage;
        data.specialModeClearCount = c.clears;
        const float g = Rules::GaugeFill(c.tab, data);
        EXPECT_NEAR(g, c.gauge, 1e-3f) << "track " << static_cast<int>(c.tab) << " " << c.adViews << "/" << c.stage;
    }
    // A point is full once the gauge reaches it and begins to fill shortly before: 0.018 short of
    // the first point it is half filled, 0.06 short it is still empty.
    EXPECT_FLOAT_EQ(Rules::PointFill(0.11f, 0), 1.0f);
    EXPECT_FLOAT_EQ(Rules::PointFill(0.05f, 0), 0.0f);
    EXPECT_NEAR(Rules::PointFill(0.11f - 0.018f, 0), 0.5f, 1e-4f);
    UserData data = FreshRecord();
    // Stage 12 gives 11 cleared stages, shown against the last threshold of cycle 0.
    data.currentStage = 12;
    EXPECT_EQ(Rules::CountText(Tab::StageRewardTab, data), "11/25");
}

TEST(RewardTrackPanelTest, ClaimsSaveAtOnceAndTheLastClaimClosesThePanel) {
    test::LobbyScene s;
    AdGiftUIController* panel = AdGiftUIController::Build(s.world);
    s.Frame(2);
    UserData& data = UserData::Instance();
    data.currentStage = 27;
    bool closed = false;
    panel->onClosed = [&] { closed = true; };
    panel->SetOnUI();
    panel->SetUIState(Tab::StageRewardTab);
    s.Frame(30);
    EXPECT_EQ(panel->currentStep, 5);
    EXPECT_TRUE(panel->normalCards[0].availableUI->activeSelf());
    const std::int64_t saves = UserData::SaveCount();
    const int gems = data.gem;
    panel->Receive(0, false);
    panel->Receive(0, false);  // pressed twice in one frame
    // The second press finds step 0 claimed, so neither the gems nor the save count moves twice.
    EXPECT_EQ(data.gem, gems + NConstants::stageClearGemBonus[0]);
    EXPECT_EQ(UserData::SaveCount(), saves + 1);
    EXPECT_TRUE(panel->normalCards[0].receivedUI->activeSelf());
    EXPECT_FALSE(panel->normalCards[0].availableUI->activeSelf());
    // Goes through all ten claims, with step 0 normal refused again; the last one, pass step 4,
    // turns the cycle and that closes the panel.
    for (int j = 0; j < 5; ++j)
        for (bool bp : {false, true}) panel->Receive(j, bp);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(data.stageRewardCycleIndex, 1);
    // What was claimed is in the stored record.
    UserData::ResetInstance();
    // The instance in memory was reset first, so the index read back comes from the save and not
    // from the object the panel changed.
    UserData::LoadData();
    EXPECT_EQ(UserData::Instance().stageRewardCycleIndex, 1);
}

}  // namespace
}  // namespace qs
