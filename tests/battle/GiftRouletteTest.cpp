// The gift roulette: the weighted draw, the slowing steps, the abilities it may offer, and whole
// spins in a headless scene: where the highlight stops, what each prize pays, the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "../lobby/LobbyScene.h"
#include "battle/InGameGiftUIController.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "shell/ShellSetup.h"

namespace qs {
namespace {

using Gift = InGameGiftUIController;
using RewardType = Gift::RewardType;
using AbilityType = UserConfig::AbilityType;

// Rolls 0 to 99 are each tried once, so an exact match of counts and weights also proves that the
// weights add up to 100. A weight of 5, for example, must own exactly five of the hundred rolls.
TEST(GiftRouletteRules, ThePoolHoldsEachPrizeByItsWeight) {
    std::array<int, Gift::kRewardCount> counts{};
    for (int roll = 0; roll < 100; ++roll) ++counts[static_cast<size_t>(Gift::RewardForRoll(roll))];
    for (int i = 0; i < Gift::kRewardCount; ++i) EXPECT_EQ(counts[static_cast<size_t>(i)], Gift::kWeights[static_cast<size_t>(i)]) << i;
    // Over many draws of the game's generator (fixed seed) each prize comes at its rate.
    engine::Random random(20261225u);
    // With 200000 draws the standard deviation of a rate is at most about 0.11 percentage points
    // (the case of an even chance), so the 0.35 allowed below is more than three of them for any
    // weight.
    constexpr int kDraws = 200000;
    std::array<int, Gift::kRewardCount> drawn{};
    for (int i = 0; i < kDraws; ++i) ++drawn[static_cast<size_t>(Gift::RewardForRoll(random.Range(0, 100)))];
    for (int i = 0; i < Gift::kRewardCount; ++i) {
        const double rate = 100.0 * drawn[static_cast<size_t>(i)] / kDraws;
        EXPECT_NEAR(rate, Gift::kWeights[static_cast<size_t>(i)], 0.35) << "prize " << i;
    }
}

TEST(GiftRouletteRules, StepsSlowDownFromFastToAtMostFourTenths) {
    EXPECT_FLOAT_EQ(Gift::StepWait(0, 50), 0.05f);
    // The last step has s/n = 49/50 = 0.98, which gives 0.05 + 0.624 - 0.3, about 0.374 seconds.
    // That is the longest wait of a fifty-step spin and stays under the 0.4 checked below.
    EXPECT_NEAR(Gift::StepWait(49, 50), 0.05f + 0.65f * 0.98f * 0.98f - 0.3f, 1e-6f);
    // At 30 of 50 the curve gives 0.05 + 0.65 * 0.36 - 0.3 = -0.016, so the floor of 0.05 takes
    // over.
    EXPECT_FLOAT_EQ(Gift::StepWait(30, 50), 0.05f) << "lowered by 0.3: the first part runs at full speed";
    // Starting from zero lets step 0 pass. After that each wait may equal the one before, as on
    // the flat first part, but may not be shorter.
    float last = 0.0f;
    for (int s = 0; s < 50; ++s) {
        const float w = Gift::StepWait(s, 50);
        EXPECT_GE(w, last);
        EXPECT_GE(w, 0.05f);
        EXPECT_LE(w, 0.4f);
        last = w;
    }
}

TEST(GiftRouletteRules, OffersNeitherOwnedNorLockedAbilitiesNorTheHeal) {
    const std::set<AbilityType> owned{AbilityType::AttackUp, AbilityType::Shield};
    for (int stage : {1, 4, 6, 8, 12}) {
        const auto list = Gift::Candidates(stage, [&](AbilityType a) { return owned.count(a) > 0; });
        for (AbilityType a : list) {
            EXPECT_FALSE(owned.count(a)) << stage;
            EXPECT_NE(a, AbilityType::Heal);
            for (size_t row = 0; row < NConstants::abilityUnlockStage.size(); ++row) {
                // A row numbered below the stage is already open and is skipped. A row equal to
                // the stage still counts as locked, so its abilities must not be offered yet.
                if (NConstants::abilityUnlockStage[row] < stage) continue;
                const auto& locked = NConstants::stageUnlockAbility[row];
                EXPECT_EQ(std::count(locked.begin(), locked.end(), a), 0) << stage << " " << static_cast<int>(a);
            }
        }
        // Two candidates are the least a spin without the heal can work with, because its two
        // ability tiles must show different abilities.
        EXPECT_GE(list.size(), 2u) << stage;
    }
}

// A lobby scene with the gift panel on top, recording what the panel hands out. The members are
// initialised in the order written, so the other panels exist before the gift is built. The config
// values give the hourly gold a known base, and hasAbility always says no, so nothing is left out
// as already owned. The callbacks hold this scene's address, so a scene must stay where it was
// made.
struct GiftScene : test::LobbyScene {
    ShellSetup::Panels panels = ShellSetup::BuildPanels(world);
    Gift* gift = Gift::Build(world);
    std::vector<AbilityType> given;
    int closes = 0;
    GiftScene() {
        config.cubeDefaultGold = 10.0f;
        config.offlineGoldCubeCount = 60;
        config.defaultGoldMultiply = 1.0f;
        config.offlineGoldMgn = 1.0f;
        gift->addAbility = [this](AbilityType a) { given.push_back(a); };
        gift->hasAbility = [](AbilityType) { return false; };
        Frame(2);
    }
    // The callback stands for the battle going on. Counting its calls lets the tests tell a single
    // continuation from none or two.
    void Open(bool heal) {
        gift->SetOnUI(20, heal, [this] { ++closes; });
        Frame();
    }
};

TEST(GiftRoulette, TheHealTileCarriesTheHealOnlyWhenAskedAndNeverRepeatsTheAbility) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        GiftScene scene;
        // Seeding comes after the scene is built and before the panel opens, so whatever the
        // set-up draws cannot shift the result. Even seeds ask for the heal and odd ones do not,
        // ten of each.
        scene.world.random().SetSeed(seed);
        scene.Open(seed % 2 == 0);
        if (seed % 2 == 0) {
            EXPECT_EQ(scene.gift->healAbility, AbilityType::Heal);
        } else {
            EXPECT_NE(scene.gift->healAbility, AbilityType::Heal);
            EXPECT_NE(scene.gift->healAbility, scene.gift->ability);
        }
        EXPECT_NE(scene.gift->ability, AbilityType::Heal);
        // The row is sorted in a copy. Comparing it with 0, 1, 2 and so on shows that each prize
        // has its place in the row, in whatever order it was shuffled.
        std::vector<RewardType> sorted = scene.gift->rewardTypeList;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < Gift::kRewardCount; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], static_cast<RewardType>(i));
    }
}

TEST(GiftRoulette, EverySpinStopsOnTheDrawnPrizeAndPaysItOnce) {
    std::set<RewardType> seen;
    // New seeds are tried until each prize has come up, forty at most. Rare prizes may still be
    // missing by then, which is why the end asks for only five different ones.
    for (unsigned seed = 1; seed <= 40 && seen.size() < static_cast<size_t>(Gift::kRewardCount); ++seed) {
        GiftScene scene;
        scene.world.random().SetSeed(seed);
        scene.Open(true);
        UserData& data = UserData::Instance();
        // The user data is one instance shared by the scenes, so gems and gold are cleared for
        // each seed to make the balance afterwards equal the payout. The view count is not cleared
        // but compared with its value before the video.
        data.gem = 0;
        data.unlimitGold = UnlimitInt();
        const int views = data.adViewCount;
        scene.gift->WatchVideo();  // desktop: the video counts at once and the spin starts
        EXPECT_TRUE(scene.gift->spinning);
        scene.Seconds(15.0f);
        ASSERT_FALSE(scene.gift->spinning) << seed;
        const RewardType prize = scene.gift->rewardType;
        seen.insert(prize);
        const auto& row = scene.gift->rewardTypeList;
        // The highlight's index points into the shuffled row, so this ties the tile the player
        // sees to the prize that is paid.
        EXPECT_EQ(row[static_cast<size_t>(scene.gift->selectedIndex)], prize) << seed;
        EXPECT_EQ(data.adViewCount, views + 1);
        EXPECT_EQ(scene.closes, 1) << "the battle goes on once";
        EXPECT_FALSE(scene.gift->IsVisible());
        EXPECT_EQ(data.gem, Gift::PrizeGems(prize));
        const UnlimitInt hour = scene.config.GetHourGold(1, data.GetUpgradeLevel(UserConfig::UpgradeType::Gold));
        // Gold is checked whichever prize came up. A prize of 30 minutes must pay half the hourly
        // gold, and one of 0 minutes must leave the balance at zero.
        EXPECT_EQ(data.unlimitGold.StrValue(), (hour * (Gift::PrizeMinutes(prize) / 60.0f)).StrValue()) << seed;
        if (prize == RewardType::Heal) {
            // The whole list is compared, so an ability given twice fails as surely as a wrong
            // one.
            EXPECT_EQ(scene.given, std::vector<AbilityType>{AbilityType::Heal});
        } else if (prize == RewardType::RandomSkill) {
            EXPECT_EQ(scene.given, std::vector<AbilityType>{scene.gift->ability});
        } else {
            EXPECT_TRUE(scene.given.empty());
        }
    }
    EXPECT_GE(seen.size(), 5u);
}

TEST(GiftRoulette, LeavingPaysNothingAndContinuesOnceAndTheKeyWaitsMidSpin) {
    GiftScene scene;
    scene.Open(false);
    const int gems = UserData::Instance().gem;
    scene.back.HandleBackPress();
    scene.Frame();
    EXPECT_EQ(scene.closes, 1);
    EXPECT_EQ(UserData::Instance().gem, gems);
    EXPECT_TRUE(scene.given.empty());
    // Closing a panel that has already closed must not call the continuation a second time.
    scene.gift->CloseUI();
    EXPECT_EQ(scene.closes, 1);

    GiftScene spin;
    spin.Open(true);
    spin.gift->WatchVideo();
    spin.Seconds(1.0f);
    spin.back.HandleBackPress();
    spin.Frame();
    EXPECT_TRUE(spin.gift->IsVisible()) << "the back key waits for the prize";
    spin.Seconds(15.0f);
    // The back press refused during the spin must not linger: the panel closes once, after the
    // prize.
    EXPECT_EQ(spin.closes, 1);
}

}  // namespace
}  // namespace qs
