/*
 * Checks the lobby first as plain rules and then as a running screen. The rule tests pass a local
 * configuration and record to static functions of MainUIController, so they need no world. The
 * LobbyTest fixture builds the currency bar and the lobby in a LobbyScene, presses buttons at
 * their screen positions and reads the results from the shared player record and the labels. A
 * test using the fixture has to call Build before it touches bar or main, which are null until
 * then.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LobbyScene.h"
#include "core/NConstants.h"
#include "core/Utility.h"
#include "engine/scene/GameObject.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/PauseUIController.h"

namespace qs {
namespace {

using test::LobbyScene;
using Type = UserConfig::UpgradeType;
using Talent = UserConfig::TalentType;

// Costs below level 3 are the configured default, so each type's cost is set directly.
void SetFlatCosts(UserConfig& config, float hp, float attack, float gold) {
    config.hp_cost_default = hp;
    config.dmg_cost_default = attack;
    config.gold_cost_default = gold;
}

TEST(LobbyRulesTest, UpgradeCostTakesTheBargainDiscount) {
    struct Case {
        int bargainLevel;
        float bargainValue;
        float expected;  // of a 1000-gold cost
    };
    // The discount in percent is the level times the value per level: 5 x 2.0 takes 10% off 1000
    // and leaves 900, 10 x 2.5 takes 25% and leaves 750. Level 0 or a value of 0 leaves the full
    // price.
    const Case cases[] = {{0, 2.0f, 1000.0f}, {5, 2.0f, 900.0f}, {10, 2.5f, 750.0f}, {3, 0.0f, 1000.0f}};
    for (const Case& c : cases) {
        UserConfig config;
        SetFlatCosts(config, 1000.0f, 1000.0f, 1000.0f);
        config.technologyUpgradeValue[static_cast<size_t>(Talent::BargainSale)] = c.bargainValue;
        UserData data;
        data.upgradeLevel = {1, 1, 1};
        data.talentLevelList.assign(12, 0);
        data.talentLevelList[static_cast<size_t>(Talent::BargainSale)] = c.bargainLevel;
        for (Type type : {Type::Hp, Type::Attack, Type::Gold}) {
            const UnlimitInt cost = MainUIController::UpgradeCost(config, data, type);
            // Allows half a gold either way, because the discount is worked out in floating point.
            EXPECT_FALSE(cost < UnlimitInt(c.expected - 0.5f, 0) || cost > UnlimitInt(c.expected + 0.5f, 0))
                << "level " << c.bargainLevel << ": " << cost.StrValue();
        }
    }
}

TEST(LobbyRulesTest, FreeUpgradeIsTheDearestUndiscountedTypeLowerOnTies) {
    struct Case {
        float hp, attack, gold;
        Type expected;
    };
    // On a tie the earlier type in the order Hp, Attack, Gold wins: 500, 700, 700 gives Attack,
    // and three equal costs give Hp.
    const Case cases[] = {
        {500, 500, 500, Type::Hp},    {500, 700, 600, Type::Attack}, {500, 700, 700, Type::Attack},
        {400, 300, 900, Type::Gold},  {900, 900, 100, Type::Hp},     {100, 200, 200, Type::Attack},
    };
    for (const Case& c : cases) {
        UserConfig config;
        SetFlatCosts(config, c.hp, c.attack, c.gold);
        UserData data;
        data.upgradeLevel = {1, 1, 1};
        data.talentLevelList.assign(12, 0);
        EXPECT_EQ(MainUIController::ChooseFreeUpgrade(config, data), c.expected) << c.hp << " " << c.attack << " " << c.gold;
    }
    // The bargain discount changes what is paid, not which type is offered.
    UserConfig config;
    // Level 5 at 2.0 takes 10% off, and Attack at 800 stays the dearest of the three.
    SetFlatCosts(config, 500, 800, 600);
    config.technologyUpgradeValue[static_cast<size_t>(Talent::BargainSale)] = 2.0f;
    UserData data;
    data.upgradeLevel = {1, 1, 1};
    data.talentLevelList.assign(12, 0);
    data.talentLevelList[static_cast<size_t>(Talent::BargainSale)] = 5;
    EXPECT_EQ(MainUIController::ChooseFreeUpgrade(config, data), Type::Attack);
}

// Walks through the two conditions for the dot: the player holds more gears or gems than a draw
// costs, and research is behind the current stage. The prices come from NConstants, so the cases
// stay on the boundary if the price table changes.
TEST(LobbyRulesTest, TechnologyDotNeedsStrictlyMoreThanTheDrawCosts) {
    const int gearPrice = NConstants::GetTechnologyRequiredGearCount(0);
    const int gemPrice = NConstants::GetTechnologyRequiredGemCount(0);
    struct Case {
        const char* name;
        int gear, gem, gearLevel, gemLevel, stage, recycle;
        bool on;
    };
    // The sixth case has gear research level with the stage and no gems, yet the dot is on: one of
    // the two levels being behind is enough, and the surplus may be in the other currency. In the
    // last case Recycle lowers the price, so a count that only equalled it is now above it.
    const Case cases[] = {
        {"gears equal the price", gearPrice, 0, 0, 0, 5, 0, false},
        {"one gear more", gearPrice + 1, 0, 0, 0, 5, 0, true},
        {"gems equal the price", 0, gemPrice, 0, 0, 5, 0, false},
        {"one gem more", 0, gemPrice + 1, 0, 0, 5, 0, true},
        {"research caught up with the stage", gearPrice + 50, gemPrice + 50, 5, 5, 5, 0, false},
        {"only gem research behind", gearPrice + 1, 0, 5, 4, 5, 0, true},
        {"recycle lowers the price to the gears held", gearPrice, 0, 0, 0, 5, 1, true},
    };
    for (const Case& c : cases) {
        UserData data;
        data.talentLevelList.assign(12, 0);
        data.talentLevelList[static_cast<size_t>(Talent::Recycle)] = c.recycle;
        data.gear = c.gear;
        data.gem = c.gem;
        data.techUpgradedGearLevel = c.gearLevel;
        data.techUpgradedGemLevel = c.gemLevel;
        data.currentStage = c.stage;
        EXPECT_EQ(MainUIController::IsTechnologyNotiOn(data), c.on) << c.name;
    }
}

TEST(LobbyRulesTest, BoostTimeShowsTheHoursComponent) {
    // Whole days are dropped: 30 h reads "06:00:00". Fractions of a second are cut and not
    // rounded, so 59.9 reads 59, and a negative time reads as zero.
    const std::pair<float, const char*> cases[] = {
        {30.0f * 3600.0f, "06:00:00"}, {3661.0f, "01:01:01"}, {59.9f, "00:00:59"}, {0.0f, "00:00:00"}, {-5.0f, "00:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MainUIController::BoostTimeText(seconds), text) << seconds;
}

// The built lobby and currency bar in a running world.
class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // Sets the costs and the gold before the controllers are built, so their first labels already
    // show them. The startWave hook records each requested battle in starts instead of running
    // one. It captures this, which is fine because the fixture outlives the frames it runs.
    void Build(float cost, float gold) {
        SetFlatCosts(s.config, cost, cost, cost);
        UserData::Instance().unlimitGold = UnlimitInt(gold, 0);
        bar = GoldAndGemUIController::Build(s.world);
        main = MainUIController::Build(s.world, false);
        main->startWave = [this](int stage, int wave, bool challenge) { starts.push_back({stage, wave, challenge}); };
        s.Frame(3);
    }
    // A Press without a Release leaves pointer 0 held down, which is how the repeat-buying test
    // holds the button.
    void Press(glm::vec2 at) { s.ui.HandlePointer({engine::PointerEvent::Kind::Down, 0, at}); }
    void Release(glm::vec2 at) { s.ui.HandlePointer({engine::PointerEvent::Kind::Up, 0, at}); }
    // Looks the record up on each call, so it stays valid after a test has reset and reloaded the
    // instance.
    int Level(int i) const { return UserData::Instance().upgradeLevel[static_cast<size_t>(i)]; }

    struct Start {
        int stage, wave;
        bool challenge;
    };
    LobbyScene s;
    GoldAndGemUIController* bar = nullptr;
    MainUIController* main = nullptr;
    std::vector<Start> starts;
};

TEST_F(LobbyTest, HoldingBuysOnEveryRepeatAndStopsWhenGoldRunsOut) {
    Build(100.0f, 300.0f);  // exactly three levels
    // An hour ahead keeps the free offer from being due, so the levels gained below can only come
    // from paid purchases.
    UserData::SetFreeUpgradeTime(Utility::Now() + std::chrono::hours(1));
    const glm::vec2 at = main->UpgradeButtonScreenPosition(1);
    ASSERT_GE(at.x, 0.0f);
    Press(at);
    EXPECT_EQ(Level(1), 2) << "the press buys at once";
    // The press took the level from 1 to 2 and two repeats take it to 4, which uses up the 300
    // gold. The remaining repeats must change nothing.
    s.Seconds(1.0f);  // about ten repeats
    EXPECT_EQ(Level(1), 4);
    EXPECT_TRUE(UserData::Instance().unlimitGold < UnlimitInt(1.0f, 0));
    Release(at);
    s.Frame(2);
    EXPECT_EQ(Level(0), 1);
    EXPECT_EQ(Level(2), 1);
    // The stored record has the levels bought.
    UserData::ResetInstance();
    // Dropping the record in memory and loading it again shows that the purchases were written to
    // the store and not just kept in the object.
    UserData::LoadData();
    EXPECT_EQ(Level(1), 4);
}

TEST_F(LobbyTest, CostColourAndEffectFollowTheGold) {
    Build(100.0f, 150.0f);
    auto& row = main->rows[0];
    EXPECT_EQ(LobbyScene::TextOf(row.costText), "100");
    EXPECT_EQ(row.costText->color, main->upgradeButtonTextColor[0]);
    EXPECT_TRUE(row.upgradeEffect->activeSelf());
    // One purchase takes 150 gold down to 50, below the next cost of 100, so colour and effect
    // must change in the same call, without waiting for a frame.
    main->UpgradeHP(0);
    EXPECT_EQ(row.costText->color, main->upgradeButtonTextColor[1]);
    EXPECT_FALSE(row.upgradeEffect->activeSelf());
    // An unaffordable purchase changes nothing.
    main->UpgradeHP(0);
    EXPECT_EQ(Level(0), 2);
    EXPECT_EQ(LobbyScene::TextOf(row.levelText), "Lv.2");
}

TEST_F(LobbyTest, GoldCountUpEndsOnTheRecordsGoldInRealTime) {
    Build(100.0f, 1000.0f);
    s.world.time().timeScale = 0.0f;  // the count-up runs in real time
    // The record's 700 differs on purpose from the 500 the animation is asked to reach: when the
    // count ends, the label must take the gold really held.
    UserData::Instance().unlimitGold = UnlimitInt(700.0f, 0);
    bar->PlayGoldAction(UnlimitInt(100.0f, 0), UnlimitInt(500.0f, 0));
    s.Seconds(0.5f);
    const std::string midway = LobbyScene::TextOf(bar->goldText);
    EXPECT_NE(midway, "100");
    EXPECT_NE(midway, "700");
    // Together with the 0.5 s above this makes 1.1 s, past the end of the count-up.
    s.Seconds(0.6f);
    EXPECT_EQ(LobbyScene::TextOf(bar->goldText), "700");
    EXPECT_GT(bar->goldTickCount, 10);
    // A falling count plays no ticks.
    const int ticks = bar->goldTickCount;
    bar->PlayGoldAction(UnlimitInt(500.0f, 0), UnlimitInt(100.0f, 0));
    s.Seconds(1.2f);
    EXPECT_EQ(bar->goldTickCount, ticks);
}

TEST_F(LobbyTest, FreeUpgradeIsOfferedWhenDueGrantedOnceAndWithdrawnByABattle) {
    Build(100.0f, 0.0f);
    // Makes Attack the dearest type, so the free offer must go to it. With no gold in the record,
    // a level gained can only be a free one.
    s.config.dmg_cost_default = 250.0f;
    UserData::SetFreeUpgradeTime(Utility::Now() - std::chrono::minutes(1));
    main->RefreshFreeUpgradeUI();
    EXPECT_EQ(main->freeUpgradeType, Type::Attack);
    EXPECT_FALSE(main->rows[0].freeUpgradeButton->gameObject().activeSelf());
    EXPECT_TRUE(main->rows[1].freeUpgradeButton->gameObject().activeSelf());
    const int views = UserData::Instance().adViewCount;
    // Lets the newly shown button take its place before its screen position is asked for.
    s.Frame(2);
    const glm::vec2 at = main->FreeUpgradeButtonScreenPosition(1);
    Press(at);
    Release(at);
    EXPECT_EQ(Level(1), 2);
    EXPECT_EQ(UserData::Instance().adViewCount, views + 1);
    EXPECT_FALSE(main->rows[1].freeUpgradeButton->gameObject().activeSelf());
    // Taking the offer moves the next one more than fourteen minutes ahead, which is also why the
    // direct call below grants nothing.
    EXPECT_GT(UserData::GetFreeUpgradeTime(), Utility::Now() + std::chrono::minutes(14));
    main->TakeFreeUpgrade(1);
    EXPECT_EQ(Level(1), 2) << "granted once";

    // An offer not taken is withdrawn when a battle starts.
    UserData::SetFreeUpgradeTime(Utility::Now() - std::chrono::minutes(1));
    main->RefreshFreeUpgradeUI();
    ASSERT_NE(main->freeUpgradeType, Type::None);
    // The same wait starts as when the offer is taken, so entering and leaving a battle does not
    // keep an offer open.
    main->StartGame();
    EXPECT_EQ(main->freeUpgradeType, Type::None);
    EXPECT_GT(UserData::GetFreeUpgradeTime(), Utility::Now() + std::chrono::minutes(14));
}

TEST_F(LobbyTest, PlayClosesTheLobbyAndStartsTheRecordsStageAtWaveOne) {
    Build(100.0f, 0.0f);
    // Changed after Build, so the label and the started stage are right only if SetOnUI and the
    // play button read the record again.
    UserData::Instance().currentStage = 7;
    main->SetOnUI();
    s.Frame(2);
    EXPECT_EQ(LobbyScene::TextOf(main->stageText), "Stage 7");
    const glm::vec2 at = main->PlayButtonScreenPosition();
    Press(at);
    Release(at);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].stage, 7);
    EXPECT_EQ(starts[0].wave, 1);
    EXPECT_FALSE(starts[0].challenge);
    // The lobby fades out, so visibility is checked half a second after the press.
    s.Seconds(0.5f);
    EXPECT_FALSE(main->IsVisible());
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(LobbyTest, BoostLabelShowsTheMultiplierAndTimeLeft) {
    Build(100.0f, 0.0f);
    // 30 h and 65 s read "06:01:05": 30 less 24 hours, one minute and five seconds. The seconds
    // still stand as set when the label refreshes.
    UserData::Instance().remainTripleTime = 30.0f * 3600.0f + 65.0f;
    s.Seconds(1.2f);
    EXPECT_FALSE(main->goldBoostLabel->activeSelf());
    EXPECT_EQ(LobbyScene::TextOf(main->goldBoostCountdown), "Gold x3\n06:01:05");
    UserData::Instance().remainTripleTime = 0.0f;
    UserData::Instance().remainDoubleTime = 59.0f;
    s.Seconds(1.2f);
    EXPECT_EQ(LobbyScene::TextOf(main->goldBoostCountdown), "Gold x2\n00:00:59");
    EXPECT_TRUE(main->goldBoost->activeSelf());
    EXPECT_FALSE(main->goldBoostButton->interactable);  // no panel to open yet
    UserData::Instance().remainDoubleTime = 0.0f;
    // The lobby refreshes this control about once a second, hence 1.2 s after each change to the
    // times.
    s.Seconds(1.2f);
    EXPECT_FALSE(main->goldBoost->activeSelf());  // nothing to tell, nothing to open
}

TEST_F(LobbyTest, BoostControlShowsAndOpensOnceItsPanelIsHooked) {
    Build(100.0f, 0.0f);
    s.Seconds(1.2f);
    EXPECT_FALSE(main->goldBoost->activeSelf());
    int opened = 0;
    // Without this hook the control has nothing to open and stays hidden while no boost runs.
    // Setting it is enough for the next refresh to show the label in place of the countdown.
    main->openGoldBonusPanel = [&opened] { ++opened; };
    s.Seconds(1.2f);
    ASSERT_TRUE(main->goldBoost->activeSelf());
    EXPECT_TRUE(main->goldBoostLabel->activeSelf());
    EXPECT_FALSE(main->goldBoostCountdown->gameObject().activeSelf());
    main->goldBoostButton->onClick.Invoke();
    EXPECT_EQ(opened, 1);
}

TEST_F(LobbyTest, GearBubbleHidesAfterThreeSeconds) {
    Build(100.0f, 0.0f);
    bar->ToggleGearInfo();
    EXPECT_TRUE(bar->gearInfoBubble->activeSelf());
    s.Seconds(2.5f);
    EXPECT_TRUE(bar->gearInfoBubble->activeSelf());
    // Brings the total to about 3.2 s, just past the three seconds.
    s.Seconds(0.7f);
    EXPECT_FALSE(bar->gearInfoBubble->activeSelf());
}

TEST_F(LobbyTest, DeveloperControlsOnlyWithDev) {
    Build(100.0f, 0.0f);
    EXPECT_EQ(main->dataResetButton, nullptr);
    EXPECT_EQ(main->bossRevealButton, nullptr);
}

TEST(LobbyDevTest, DataResetErasesStoredSettingsAndTheRecordInMemory) {
    engine::Log::SetStderrEnabled(false);
    LobbyScene s;
    // The second argument turns on the developer controls, which are null when it is false.
    auto* main = MainUIController::Build(s.world, true);
    s.Frame(2);
    ASSERT_NE(main->dataResetButton, nullptr);
    UserData& data = UserData::Instance();
    data.currentStage = 40;
    data.upgradeLevel = {30, 30, 30};
    UserData::SaveData();
    UserData::SetFreeUpgradeTime(Utility::Now() + std::chrono::hours(2));
    main->ResetData();
    EXPECT_EQ(s.store.GetString(UserData::kGameDataKey), "");
    // Comparing with a newly initialised record keeps the test independent of the actual starting
    // values.
    UserData fresh;
    fresh.InitializeData();
    EXPECT_EQ(UserData::Instance().currentStage, fresh.currentStage);
    EXPECT_EQ(UserData::Instance().upgradeLevel, fresh.upgradeLevel);
    UserData::SaveData();  // what a later save writes is the fresh record
    UserData::ResetInstance();
    UserData::LoadData();
    EXPECT_EQ(UserData::Instance().currentStage, fresh.currentStage);
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace qs
