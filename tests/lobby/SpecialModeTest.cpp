// The daily challenge: which levels open when, the period and its end, the day's ability draw,
// replays and redraws and what they cost, and stored values that cannot be trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "LobbyScene.h"
#include "core/NConstants.h"
#include "core/Utility.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "lobby/SpecialModeRules.h"
#include "lobby/SpecialModeUIController.h"
#include "shell/PopupUIController.h"

namespace qs {
namespace {

using AbilityType = UserConfig::AbilityType;
using Rules = SpecialModeRules;
using test::LobbyScene;

// Each level has its own threshold, and the rows sit on both sides of it: level 0 is closed at
// stage 5 and open at 6, level 1 turns between 10 and 11, level 2 between 15 and 16.
TEST(SpecialModeRulesTest, LevelsOpenOnlyPastTheirStage) {
    struct Case {
        int stage;
        bool easy, normal, hard;
    } cases[] = {{5, false, false, false}, {6, true, false, false}, {10, true, false, false},
                 {11, true, true, false},  {15, true, true, false}, {16, true, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::IsLevelOpen(0, c.stage), c.easy) << c.stage;
        EXPECT_EQ(Rules::IsLevelOpen(1, c.stage), c.normal) << c.stage;
        EXPECT_EQ(Rules::IsLevelOpen(2, c.stage), c.hard) << c.stage;
    }
    // Stage 100 is past all three thresholds, so the refusal here can only come from the level
    // index, which must be 0 to 2.
    EXPECT_FALSE(Rules::IsLevelOpen(3, 100));
    EXPECT_FALSE(Rules::IsLevelOpen(-1, 100));
    // A negative offset never goes below stage 1.
    EXPECT_EQ(Rules::BattleStage(2, -3), 1);
    // The offset is simply added, 16 + 8 = 24; in the line above, 2 - 3 = -1 is raised to 1.
    EXPECT_EQ(Rules::BattleStage(16, 8), 24);
}

// A level is free when it is open and either not cleared or cleared in a period that has ended. An
// ended period lifts only the clear flag, not the stage threshold or the level range: level 3
// stays refused even at stage 99.
TEST(SpecialModeRulesTest, AnOpenLevelIsFreeUntilClearedThisPeriod) {
    struct Case {
        int level, stage;
        bool cleared, periodEnded, free;
    } cases[] = {
        {0, 5, false, false, false},  // not open yet
        {0, 5, false, true, false},   // a new period opens nothing
        {0, 6, false, false, true},   {0, 6, true, false, false}, {0, 6, true, true, true},
        {2, 15, false, true, false},  {2, 16, true, true, true},  {3, 99, false, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::IsLevelFree(c.level, c.stage, c.cleared, c.periodEnded), c.free)
            << c.level << " " << c.stage << " " << c.cleared << c.periodEnded;

    // From the record: the clear flag counts only while its period runs.
    LobbyScene scene;
    UserData::SetIsSpecialModeClear(Rules::LevelName(1), true);
    // The end lies three hours ahead, so the period is running. Stage 20 opens all three levels,
    // which leaves the clear flag as the only difference between levels 0 and 1.
    UserData::SetSpecialModeRefreshDate(Utility::Now() + std::chrono::hours(3));
    EXPECT_TRUE(Rules::IsLevelFreeNow(0, 20));
    EXPECT_FALSE(Rules::IsLevelFreeNow(1, 20));
    // The flag is still stored as set; moving the end one minute into the past is enough to make
    // level 1 free again.
    UserData::SetSpecialModeRefreshDate(Utility::Now() - std::chrono::minutes(1));
    EXPECT_TRUE(Rules::IsLevelFreeNow(1, 20));
    EXPECT_FALSE(Rules::IsLevelFreeNow(-1, 20));
}

TEST(SpecialModeRulesTest, DrawsAnotherSetAndOnlyEarnedExtraAbilities) {
    struct Case {
        int stage;
        int sets;
    } cases[] = {{1, 3}, {2, 3}, {3, 4}, {4, 4}, {5, 5}, {7, 6}, {40, 6}};
    engine::Random random(11);
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::AvailableSetCount(c.stage), c.sets) << c.stage;
        // A previous index of -1 means no set was drawn before, so any set may come. The other
        // values run through each set available at this stage, and the draw must avoid that one.
        for (int previous = -1; previous < c.sets; ++previous) {
            // A single draw could miss a forbidden result by luck, so each pairing is drawn forty
            // times.
            for (int round = 0; round < 40; ++round) {
                const Rules::Draw draw = Rules::DrawAbilities(c.stage, previous, random);
                // The range checks are ASSERTs because the index is used on the ability table just
                // below; going on with a bad one would read outside it.
                ASSERT_GE(draw.setIndex, 0);
                ASSERT_LT(draw.setIndex, c.sets) << "stage " << c.stage;
                ASSERT_NE(draw.setIndex, previous);
                const auto& set = NConstants::specialModeAbility[static_cast<size_t>(draw.setIndex)];
                std::set<AbilityType> seen;
                for (int i = 0; i < Rules::kAbilitySlots; ++i) {
                    const AbilityType a = draw.abilities[static_cast<size_t>(i)];
                    EXPECT_TRUE(seen.insert(a).second) << "an ability twice";
                    // The first kSetSize slots repeat the chosen set in its own order. The slots
                    // after them are the extra draws, and only those go on to the checks below.
                    if (i < Rules::kSetSize) {
                        EXPECT_EQ(a, set[static_cast<size_t>(i)]);
                        continue;
                    }
                    EXPECT_NE(a, AbilityType::Heal);
                    EXPECT_LT(static_cast<int>(a), static_cast<int>(AbilityType::Count));
                    // The two tables are read in parallel by row. A row counts as earned only when
                    // its unlock stage is below the current stage: at stage 5, a row with unlock
                    // stage 5 is still locked and none of its abilities may appear.
                    for (size_t row = 0; row < NConstants::stageUnlockAbility.size(); ++row) {
                        if (NConstants::abilityUnlockStage[row] < c.stage) continue;
                        const auto& locked = NConstants::stageUnlockAbility[row];
                        EXPECT_EQ(std::count(locked.begin(), locked.end(), a), 0)
                            << "stage " << c.stage << " drew an ability not earned yet";
                    }
                }
            }
        }
    }
}

TEST(SpecialModeRulesTest, PeriodEndsAtTheNextMidnightAndIsNeverFurtherAway) {
    using namespace std::chrono;
    // Taken once and reused, so that a test run crossing midnight still compares against the same
    // day.
    const DateTime today = Utility::Today();
    EXPECT_EQ(Rules::PeriodEnd(today), today + days(1));
    // The bound only pulls an end nearer. 400 days ahead becomes the next midnight, while three
    // hours ahead and two days ago stay as they are, so an ended period remains ended.
    EXPECT_EQ(Rules::BoundPeriodEnd(today + days(400), today), today + days(1));
    EXPECT_EQ(Rules::BoundPeriodEnd(today + hours(3), today), today + hours(3));
    EXPECT_EQ(Rules::BoundPeriodEnd(today - days(2), today), today - days(2));
    struct Case {
        seconds left;
        const char* text;
    } cases[] = {{seconds(0), "00:00:00"}, {seconds(-30), "00:00:00"}, {seconds(59), "00:00:59"},
                 {hours(23) + minutes(59) + seconds(1), "23:59:01"}, {hours(1) + minutes(2) + seconds(3), "01:02:03"}};
    const DateTime now = today + hours(5);
    // Only the difference between the two times matters, and a negative one shows as zero. For
    // example 1 h + 2 min + 3 s gives 01:02:03.
    for (const Case& c : cases) EXPECT_EQ(Rules::RemainTimeText(now, now + c.left), c.text);
}

// A lobby with the popup and the panel built, which records what the panel's start callback
// receives. The three config arrays are indexed by level and hold different values, so a test can
// tell which level's entry was used.
struct SpecialPanelScene : LobbyScene {
    SpecialModeUIController* panel = nullptr;
    PopupUIController* popup = nullptr;
    int startedLevel = -1, startedCount = -1, starts = 0;

    SpecialPanelScene() {
        config.challengeModeSkillCount = {3, 2, 1};
        config.challengeModeReward = {10, 25, 50};
        config.challengeModeStageOffset = {-3, 2, 8};
        popup = PopupUIController::Build(world);
        panel = SpecialModeUIController::Build(world);
        Frame(2);
    }
    // Registers the recording callback and runs thirty frames so that the panel has settled before
    // a test looks at it. The callback captures this scene, which must therefore outlive any
    // start. It may be called again on the same scene.
    void Open() {
        panel->SetOnUI([this](int level, int count) {
            startedLevel = level;
            startedCount = count;
            ++starts;
        });
        Frame(30);
    }
    // A null object counts as not shown, so expecting false also passes for an object that was
    // never built.
    bool Shown(engine::GameObject* o) const { return o && o->activeSelf(); }
    bool Shown(engine::Component* c) const { return c && c->gameObject().activeSelf(); }
};

TEST(SpecialModePanelTest, ClosedLevelShowsItsAlertAndOpenLevelsPlayOrReplay) {
    SpecialPanelScene s;
    UserData::Instance().currentStage = 5;
    s.Open();
    EXPECT_TRUE(s.Shown(s.panel->alertGroup));
    EXPECT_EQ(s.panel->alertText->Key(), "Enterinfo_01");
    EXPECT_TRUE(s.Shown(s.panel->lockedPlayButton));
    EXPECT_FALSE(s.Shown(s.panel->playButton));
    EXPECT_FALSE(s.Shown(s.panel->redrawButton));
    // The handler is called directly although its button is hidden, so the refusal has to be in
    // the handler itself.
    s.panel->PressPlay();
    EXPECT_EQ(s.starts, 0) << "a closed level started";

    UserData::Instance().currentStage = 11;
    // The stage changed while the panel was open; choosing a level is enough to judge it again.
    // Stage 11 opens level 1 but not level 2.
    s.panel->SetModeLevel(2);
    EXPECT_EQ(s.panel->alertText->Key(), "Enterinfo_03");
    s.panel->SetModeLevel(1);
    EXPECT_FALSE(s.Shown(s.panel->alertGroup));
    EXPECT_TRUE(s.Shown(s.panel->playButton));
    EXPECT_FALSE(s.Shown(s.panel->replayGroup));
    int shownIcons = 0;
    for (engine::GameObject* icon : s.panel->abilityIcons) shownIcons += s.Shown(icon) ? 1 : 0;
    // Level 1 takes the middle config entries: two abilities and a reward of 25.
    EXPECT_EQ(shownIcons, 2);
    EXPECT_EQ(LobbyScene::TextOf(s.panel->rewardText), "x25");

    s.panel->PressPlay();
    s.panel->PressPlay();  // the second press of the same frame
    // No frame runs between the two presses, so the first one must already block the second.
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.startedLevel, 1);
    EXPECT_EQ(s.startedCount, 2);
    EXPECT_FALSE(s.panel->IsOpen());
}

// A replay costs 30 gems, and the rows lie around that price: 29 is refused, 30 leaves 0, 500
// leaves 470. A refusal must change neither the gems nor the clear flag.
TEST(SpecialModePanelTest, ReplayOfAClearedLevelCostsGemsAndClearsTheFlagFirst) {
    struct Case {
        int gems;
        bool replays;
    } cases[] = {{29, false}, {30, true}, {500, true}};
    for (const Case& c : cases) {
        SpecialPanelScene s;
        UserData& data = UserData::Instance();
        data.currentStage = 20;
        data.gem = c.gems;
        s.Open();
        // Set after opening, because opening on an ended period drops the flags. SetModeLevel then
        // makes the panel read the new value.
        UserData::SetIsSpecialModeClear("Easy", true);
        s.panel->SetModeLevel(0);
        ASSERT_TRUE(s.Shown(s.panel->replayGroup));
        ASSERT_FALSE(s.Shown(s.panel->playButton));
        s.panel->PressPlay();
        EXPECT_EQ(s.starts, 0) << "a cleared level played for free";
        s.panel->PressGemReplay();
        EXPECT_EQ(s.starts, c.replays ? 1 : 0) << c.gems;
        EXPECT_EQ(data.gem, c.replays ? c.gems - 30 : c.gems);
        EXPECT_EQ(UserData::GetIsSpecialModeClear("Easy"), !c.replays);
        if (!c.replays) {
            EXPECT_TRUE(s.popup->IsVisible()) << "no word about the missing gems";
        }
    }
}

TEST(SpecialModePanelTest, VideoReplayAndRedrawCountTheVideo) {
    SpecialPanelScene s;
    UserData& data = UserData::Instance();
    data.currentStage = 20;
    data.adViewCount = 4;
    s.Open();
    UserData::SetIsSpecialModeClear("Hard", true);
    s.panel->SetModeLevel(2);
    s.panel->PressVideoReplay();
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.startedLevel, 2);
    // The view count goes from 4 to 5, and the clear flag falls as it does for a replay paid with
    // gems.
    EXPECT_EQ(data.adViewCount, 5);
    EXPECT_FALSE(UserData::GetIsSpecialModeClear("Hard"));

    s.Open();
    const int setBefore = UserData::GetAbilitySetIndex();
    data.gem = 100;
    s.panel->PressRedraw();
    s.Frame(30);
    ASSERT_TRUE(s.popup->IsVisible());
    // The redraw waits for a choice in the popup. Taking the gem choice costs 30, so 100 becomes
    // 70.
    s.popup->gemButtonEvent();
    EXPECT_EQ(data.gem, 70);
    EXPECT_NE(UserData::GetAbilitySetIndex(), setBefore) << "the redraw kept the set";
}

TEST(SpecialModePanelTest, ANewPeriodClearsTheFlagsAndUntrustedStoredValuesAreDrawnAnew) {
    using namespace std::chrono;
    SpecialPanelScene s;
    UserData::Instance().currentStage = 20;
    // A period that ended yesterday: the flags fall and a new set is drawn.
    UserData::SetSpecialModeRefreshDate(Utility::Today() - hours(1));
    // Stored before opening, since it is the opening that notices the ended period and clears it.
    UserData::SetIsSpecialModeClear("Normal", true);
    s.Open();
    EXPECT_FALSE(UserData::GetIsSpecialModeClear("Normal"));
    EXPECT_EQ(UserData::GetSpecialModeRefreshDate(), Utility::Today() + days(1));
    EXPECT_TRUE(Rules::IsValidSetIndex(UserData::GetAbilitySetIndex()));

    // Out-of-range values within a running period: never used, drawn again.
    struct Case {
        int setIndex, slot, ability;
    } cases[] = {{9, 0, 0}, {-7, 0, 0}, {2, 4, 99}, {2, 5, -1}, {2, 3, static_cast<int>(AbilityType::Heal)}};
    // The first opening moved the period end to the next midnight, so the period is running and
    // only the bad value can cause a new draw. Two rows spoil the set index; the others keep index
    // 2 and spoil one extra slot, including Heal, a real ability that is not allowed there.
    for (const Case& c : cases) {
        UserData::SetAbilitySetIndex(c.setIndex);
        UserData::SetSpecialModeAbility(c.slot, c.ability);
        s.Open();
        EXPECT_TRUE(Rules::IsValidSetIndex(UserData::GetAbilitySetIndex())) << c.setIndex;
        for (int i = 0; i < Rules::kAbilitySlots; ++i)
            EXPECT_TRUE(Rules::IsValidModeAbility(UserData::GetSpecialModeAbility(i))) << "slot " << i;
    }

    // A period end years ahead (a clock set forward and back) comes back to the next midnight.
    UserData::SetSpecialModeRefreshDate(Utility::Today() + days(3000));
    // The far end is shortened but has not passed, so no new period begins and this flag must
    // survive.
    UserData::SetIsSpecialModeClear("Easy", true);
    s.Open();
    EXPECT_EQ(UserData::GetSpecialModeRefreshDate(), Utility::Today() + days(1));
    EXPECT_TRUE(UserData::GetIsSpecialModeClear("Easy")) << "the period itself is kept";
}

TEST(SpecialModePanelTest, BackClosesThePanelAndLeavesNothingOnTheStack) {
    SpecialPanelScene s;
    UserData::Instance().currentStage = 20;
    // Other handlers may already be registered, so the test compares with the count before opening
    // instead of with zero.
    const size_t before = s.back.Handlers().size();
    s.Open();
    EXPECT_EQ(s.back.Handlers().size(), before + 1);
    s.back.HandleBackPress();
    EXPECT_FALSE(s.panel->IsOpen());
    EXPECT_EQ(s.back.Handlers().size(), before);
    EXPECT_EQ(s.starts, 0);
}

}  // namespace
}  // namespace qs
