/*
 * Checks the research screen, where gears or gems buy a random talent level. The first tests call
 * the static rules directly on a player record: price, roulette timing, and settling a draw. The
 * fixture then builds the lobby screens in one world and drives them with pointer events, the back
 * key and simulated seconds. The idea running through the file is that a draw is settled and saved
 * the moment it starts, and the roulette only plays out a result already in the record. That is
 * why several tests look at the record before the animation ends.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LobbyScene.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "lobby/AbilityBadge.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/ShopUIController.h"
#include "lobby/TalentInfoUIController.h"
#include "lobby/TankUnlockUIController.h"
#include "lobby/TechnologyUpgradeUIController.h"
#include "platform/PlatformKind.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PlatformCloudSave.h"
#include "shell/PopupUIController.h"

namespace qs {
namespace {

using test::LobbyScene;
using Talent = UserConfig::TalentType;
using Kind = TechnologyUpgradeUIController::DrawKind;
using Research = TechnologyUpgradeUIController;

// Initializes the record explicitly, so the price tables start from the same known values in each
// case.
UserData NewPlayer() {
    UserData data;
    data.InitializeData();  // stage 3, 10 gears, 100 gems
    return data;
}

// Gives all talents the same maximum. A maximum of 0 leaves nothing to draw.
void SetMaxLevels(UserConfig& config, int max) { config.technologyMaxLevel.fill(max); }

// The gear price is 1 for the first draw, then 5 per earlier draw up to 50, less the Recycle
// level. So 1 draw with Recycle 3 costs 5 - 3 = 2, and 0 draws with Recycle 3 costs 1 - 3 = -2.
TEST(ResearchRulesTest, PricesStepUpAndRecycleTakesGearsOffEvenBelowZero) {
    const struct {
        int draws, recycle, gear;
    } gear[] = {{0, 0, 1}, {1, 0, 5}, {2, 0, 10}, {9, 0, 45}, {10, 0, 50}, {11, 0, 50}, {1, 3, 2}, {0, 3, -2}, {0, 1, 0}};
    for (const auto& c : gear) {
        UserData data = NewPlayer();
        data.rouletteCount = c.draws;
        data.talentLevelList[static_cast<size_t>(Talent::Recycle)] = c.recycle;
        EXPECT_EQ(Research::GearPrice(data), c.gear) << c.draws << " draws, recycle " << c.recycle;
    }
    // Gems follow the same steps with a cap of 1000, reached at 200 draws: 199 * 5 = 995, 200 * 5
    // = 1000, and 201 stays at 1000.
    const struct {
        int draws, gem;
    } gem[] = {{0, 1}, {1, 5}, {199, 995}, {200, 1000}, {201, 1000}};
    for (const auto& c : gem) {
        UserData data = NewPlayer();
        data.rouletteCountWithGem = c.draws;
        data.talentLevelList[static_cast<size_t>(Talent::Recycle)] = 5;  // no effect on gems
        EXPECT_EQ(Research::GemPrice(data), c.gem) << c.draws;
    }
}

// The second argument is the number of moves left, so the wait is shortest when it equals the
// total and reaches 0.4 s at 0.
TEST(ResearchRulesTest, TheRouletteStartsFastAndSlowsWithinItsBounds) {
    for (int total : {45, 50, 54}) {
        EXPECT_FLOAT_EQ(Research::RouletteWait(total, total), 0.05f) << total;
        // Carries the previous wait along, so each move is checked to be no faster than the one
        // before it.
        float last = 0.0f;
        for (int left = total; left > 0; --left) {
            const float w = Research::RouletteWait(total, left);
            EXPECT_GE(w, last) << total << " " << left;
            EXPECT_GE(w, 0.05f);
            EXPECT_LE(w, 0.4f);
            last = w;
        }
        EXPECT_GT(last, 0.35f) << "the last moves come at almost 0.4 s";
    }
    EXPECT_FLOAT_EQ(Research::RouletteWait(50, 0), 0.4f);
}

// A draw pays when it starts; a negative price pays gears back; the winner is always the place
// (start + steps) in the candidate list, and the research tank comes with its talent.
TEST(ResearchRulesTest, SettlingADrawPaysCountsAndRaisesOneCandidate) {
    UserConfig config;
    SetMaxLevels(config, 3);
    test::TempStore store;
    UserData& data = UserData::Instance();
    data = NewPlayer();
    // Recycle at 3 does two jobs here: it makes the first price negative, and being at its maximum
    // it drops out of the candidates.
    data.talentLevelList[static_cast<size_t>(Talent::Recycle)] = 3;
    Research::Draw draw;
    ASSERT_TRUE(Research::SettleDraw(data, config, Kind::Gear, 0, 45, draw));
    EXPECT_EQ(draw.price, -2);
    EXPECT_EQ(data.gear, 12) << "the first draw with Recycle 3 pays 2 gears back";
    EXPECT_EQ(data.rouletteCount, 1);
    EXPECT_EQ(data.techUpgradedGearLevel, 1);
    // The counter now stands at 1, so the next price is 5 - 3 = 2.
    EXPECT_EQ(Research::GearPrice(data), 2);
    // 11 candidates (Recycle is at 3 of 3, GiantKiller first): place 45 % 11 = 1 is SelfRepair.
    EXPECT_EQ(draw.candidates.size(), 11u);
    EXPECT_EQ(draw.Winner(), Talent::SelfRepair);
    EXPECT_EQ(data.GetTalentLevel(Talent::SelfRepair), 1);
    EXPECT_EQ(UserData::PeekStoredRecord().decoded.record->gear, 12) << "saved at once";

    // Only the research tank's talent left: drawing it unlocks the Sonic at once.
    for (int t = 0; t < 12; ++t) data.talentLevelList[static_cast<size_t>(t)] = 3;
    // With a single candidate the start and step numbers cannot matter: (7 + 50) % 1 is place 0.
    data.talentLevelList[static_cast<size_t>(Talent::EarthquakeTank)] = 0;
    ASSERT_FALSE(data.isTankUnlocked[static_cast<size_t>(UserConfig::TankType::Sonic)]);
    ASSERT_TRUE(Research::SettleDraw(data, config, Kind::Gem, 7, 50, draw));
    EXPECT_EQ(draw.Winner(), Talent::EarthquakeTank);
    // The gem counter is separate from the gear counter, so this is a first gem draw and costs 1
    // of the 100 gems.
    EXPECT_EQ(data.gem, 99);
    EXPECT_TRUE(data.isTankUnlocked[static_cast<size_t>(UserConfig::TankType::Sonic)]);
    EXPECT_EQ(ShopUIController::GetUnlockState(data, static_cast<int>(UserConfig::TankType::Sonic)),
              ShopUIController::UnlockState::Unlocked);

    // One draw of a kind per stage reached; nothing to draw once every talent is at its maximum.
    data.techUpgradedGemLevel = data.currentStage;
    EXPECT_FALSE(Research::CanDraw(data, config, Kind::Gem));
    // The stage allowance is cleared first, so the refusals below can only come from the talents.
    // Their levels are now above the maximum of 0, and that must count as full too.
    data.techUpgradedGemLevel = 0;
    SetMaxLevels(config, 0);
    EXPECT_FALSE(Research::CanDraw(data, config, Kind::Gem));
    EXPECT_FALSE(Research::SettleDraw(data, config, Kind::Gem, 0, 45, draw));
}

class ResearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // The default maximum is 5. MultiShuriken gets 1 to cover talents with a single level, and
        // GiantKiller gets 3 per level so that its text has a figure to show.
        SetMaxLevels(s.config, 5);
        s.config.technologyMaxLevel[static_cast<size_t>(Talent::MultiShuriken)] = 1;
        s.config.technologyUpgradeValue[static_cast<size_t>(Talent::GiantKiller)] = 3.0f;
        bar = GoldAndGemUIController::Build(s.world);
        PopupUIController::Build(s.world);
        main = MainUIController::Build(s.world, false);
        // The lobby gets an empty start callback, so no battle can begin from these tests.
        main->startWave = [](int, int, bool) {};
        ShopUIController::Build(s.world);
        TankUnlockUIController::Build(s.world);
        research = Research::Build(s.world);
        info = TalentInfoUIController::Build(s.world);
        s.Frame(3);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }
    // Looks at the whole parent chain, so a control inside a hidden panel counts as not shown, and
    // so does a null pointer.
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    std::string Text(const engine::Component* c) { return LobbyScene::TextOf(c); }
    // Sends a press and a release through the UI at the button's centre instead of invoking
    // onClick. The ASSERT leaves only this helper when the button is hidden; the test itself
    // carries on.
    void Tap(const engine::Button* button) {
        ASSERT_TRUE(Shown(button));
        const glm::vec2 at = MainUIController::ScreenCentreOf(button);
        s.ui.HandlePointer({engine::PointerEvent::Kind::Down, 0, at});
        s.ui.HandlePointer({engine::PointerEvent::Kind::Up, 0, at});
    }

    LobbyScene s;
    GoldAndGemUIController* bar = nullptr;
    MainUIController* main = nullptr;
    Research* research = nullptr;
    TalentInfoUIController* info = nullptr;
};

TEST_F(ResearchTest, ANewPlayersDrawsCountAgainstTheStageReached) {
    UserData& data = UserData::Instance();
    // The dot is lit because a draw is affordable from the start: the price is 1 gear and the
    // player has 10.
    EXPECT_TRUE(Shown(main->technologyDot));
    Tap(main->technologyButton);
    s.Frame(20);
    ASSERT_TRUE(research->IsVisible());
    const auto& gear = research->draws[0];
    EXPECT_EQ(Text(gear.counterText), "( 0 / 3 )");
    EXPECT_EQ(Text(gear.priceTexts[0]), "x1");
    EXPECT_EQ(Text(gear.priceTexts[1]), "x1");
    EXPECT_TRUE(Shown(gear.drawButton));
    EXPECT_EQ(Text(research->levelTexts[0]), "0/5");

    // While the roulette runs, the close button and both draw buttons are hidden, so a second draw
    // cannot be started from the panel.
    Tap(gear.drawButton);
    EXPECT_TRUE(research->IsDrawing());
    EXPECT_FALSE(Shown(research->closeButton));
    EXPECT_FALSE(Shown(gear.drawButton));
    EXPECT_FALSE(Shown(research->draws[1].drawButton));
    // Long enough for the whole roulette to play out; the counter and price are read after it.
    s.Seconds(16.0f);
    EXPECT_FALSE(research->IsDrawing());
    EXPECT_EQ(Text(gear.counterText), "( 1 / 3 )");
    EXPECT_EQ(Text(gear.priceTexts[0]), "x5");
    EXPECT_EQ(data.gear, 9);
    EXPECT_EQ(Text(research->gearText), "9");
    const Talent won = research->lastDraw.Winner();
    // The trail holds the starting place as well as one entry per move, so 45 steps leave 46
    // entries.
    ASSERT_EQ(research->highlightTrail.size(), static_cast<size_t>(research->lastDraw.steps + 1));
    EXPECT_EQ(research->highlightTrail.back(), static_cast<int>(won)) << "the highlight stops on the winner";
    EXPECT_EQ(Text(research->levelTexts[static_cast<size_t>(won)]), "1/5");

    // Three gear draws at stage 3: the not-enough control whatever the gears.
    data.gear = 1000;
    data.techUpgradedGearLevel = 3;
    research->RefreshUI();
    EXPECT_FALSE(Shown(gear.drawButton));
    EXPECT_TRUE(Shown(gear.notEnoughButton));
    s.Frame(2);
    Tap(gear.notEnoughButton);
    s.Frame(20);
    EXPECT_TRUE(PopupUIController::Instance()->IsVisible());
}

// Some talents at their maximum: the highlight only ever visits candidates and stops on one.
TEST_F(ResearchTest, OnlyCandidatesAreEverHighlighted) {
    UserData& data = UserData::Instance();
    const std::set<int> candidates{2, 7, 11};
    // The other nine talents go to level 5. MultiShuriken's maximum is 1, so its level lies above
    // the maximum and it must still be left out.
    for (int t = 0; t < 12; ++t)
        if (!candidates.count(t)) data.talentLevelList[static_cast<size_t>(t)] = 5;
    data.gem = 100000;
    // The stage sets how many draws are allowed, so the new player's stage 3 would stop the loop
    // after three. The six draws cost 1 + 5 + 10 + 15 + 20 + 25 = 76 gems.
    data.currentStage = 50;
    research->SetOnUI();
    s.Frame(20);
    for (int draw = 0; draw < 6; ++draw) {
        ASSERT_TRUE(research->StartDraw(Kind::Gem)) << draw;
        s.Seconds(16.0f);
        ASSERT_FALSE(research->IsDrawing());
        ASSERT_FALSE(research->highlightTrail.empty());
        for (int t : research->highlightTrail) EXPECT_TRUE(candidates.count(t)) << "highlighted talent " << t;
        EXPECT_TRUE(candidates.count(static_cast<int>(research->lastDraw.Winner())));
    }
    // Six draws must add exactly six levels, all of them within the candidates.
    int levels = 0;
    for (int t : candidates) levels += data.GetTalentLevel(static_cast<Talent>(t));
    EXPECT_EQ(levels, 6);
}

// The back key closes the panel during a draw; the draw was paid when it started, so spending
// the same gems elsewhere meanwhile cannot take the balance below zero.
TEST_F(ResearchTest, ADrawPaidAtItsStartLeavesNothingToOverdraw) {
    UserData& data = UserData::Instance();
    data.gem = 1;  // exactly the first gem draw
    research->SetOnUI();
    s.Frame(20);
    ASSERT_TRUE(research->StartDraw(Kind::Gem));
    EXPECT_EQ(data.gem, 0);
    // The stored record already shows the payment while the roulette is still turning.
    EXPECT_EQ(UserData::PeekStoredRecord().decoded.record->gem, 0);
    // The close button is hidden during a draw, but the back key still closes the panel.
    s.back.HandleBackPress();
    s.Frame(20);
    EXPECT_FALSE(research->IsVisible());
    ShopUIController* shop = ShopUIController::Instance;
    shop->SetOnUI(true);
    // The Tesla costs 500 gems and the balance is 0, so the purchase must be refused.
    shop->currIndex = static_cast<int>(UserConfig::TankType::Tesla);
    EXPECT_FALSE(shop->BuyTank());
    s.Seconds(16.0f);
    EXPECT_FALSE(research->IsDrawing());
    // The end of the roulette must not charge a second time, and the draw still counts once
    // against the stage.
    EXPECT_EQ(data.gem, 0);
    EXPECT_EQ(data.techUpgradedGemLevel, 1);
}

// On the phone a draw is copied to the cloud without a word once the player is signed in;
// signed out it stays local and nothing asks to sign in.
TEST_F(ResearchTest, ADrawIsCopiedToTheCloudSilentlyOnlyWhenSignedIn) {
    // Restores the platform in its destructor, so an ASSERT that leaves the test early cannot pass
    // the Android setting on to later tests.
    struct Phone {
        Phone() { platform::SetCurrentPlatform(platform::PlatformKind::Android); }
        ~Phone() { platform::SetCurrentPlatform(platform::PlatformKind::Other); }
    } phone;
    MobileSocialPlatformManager& social = MobileSocialPlatformManager::Instance(s.world);
    const std::filesystem::path copy = PlatformCloudSave::CloudFolder() / "save_data";
    UserData& data = UserData::Instance();
    data.gem = 1000;
    data.currentStage = 50;
    research->SetOnUI();
    s.Frame(20);
    // Signed out has to come first: that pass expects no cloud file, and the signed-in pass
    // creates one.
    for (const bool signedIn : {false, true}) {
        if (signedIn) {
            social.SignInNow();
            s.Frame(1);  // the games service answers on the next frame
        }
        ASSERT_TRUE(research->StartDraw(Kind::Gem));
        // Taken right after the start, when the draw is already settled, so the cloud copy must
        // match these bytes exactly.
        const std::vector<std::uint8_t> afterDraw = UserData::ObjectToByteArray(data);
        s.Frame(5);
        EXPECT_FALSE(PopupUIController::Instance()->IsVisible()) << "signed in: " << signedIn;
        ASSERT_EQ(std::filesystem::exists(copy), signedIn);
        if (signedIn) {
            std::ifstream in(copy, std::ios::binary);
            EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), afterDraw);
        }
        // Lets this draw finish before the next pass starts another.
        s.Seconds(16.0f);
    }
}

// Nothing left to draw differs from a used-up allowance or too few gears: here the not-enough
// button is hidden as well.
TEST_F(ResearchTest, EveryTalentAtItsMaximumShowsNoDrawControlAtAll) {
    UserData& data = UserData::Instance();
    for (int t = 0; t < 12; ++t) data.talentLevelList[static_cast<size_t>(t)] = s.config.technologyMaxLevel[static_cast<size_t>(t)];
    research->SetOnUI();
    s.Frame(5);
    for (const auto& d : research->draws) {
        EXPECT_FALSE(Shown(d.drawButton));
        EXPECT_FALSE(Shown(d.notEnoughButton));
    }
    EXPECT_FALSE(research->StartDraw(Kind::Gear));
    EXPECT_EQ(data.gear, 10);
    // Index 9 is MultiShuriken, whose maximum is 1 in this fixture. A full talent takes the second
    // of the two level colours.
    EXPECT_EQ(Text(research->levelTexts[9]), "1/1");
    EXPECT_EQ(research->levelTexts[9]->color, research->levelTextColor[1]);
}

TEST_F(ResearchTest, TalentInformationShowsTheEffectAtThePlayersLevel) {
    UserData& data = UserData::Instance();
    research->SetOnUI();
    s.Frame(20);
    Tap(research->talentButtons[static_cast<size_t>(Talent::GiantKiller)]);
    s.Frame(20);
    ASSERT_TRUE(info->IsVisible());
    EXPECT_EQ(Text(info->titleText), "Giant Slayer");
    EXPECT_EQ(Text(info->singleText), "Bosses take more damage.") << "level 0 of 5: the default text";
    EXPECT_FALSE(Shown(info->multiGroup));
    // Both panels are open, and one press must close the information and leave the research panel
    // behind it.
    s.back.HandleBackPress();
    s.Frame(20);
    EXPECT_FALSE(info->IsVisible());
    EXPECT_TRUE(research->IsVisible()) << "back closes only the information";

    // Two levels at 3 per level give the 6% in the text.
    data.talentLevelList[static_cast<size_t>(Talent::GiantKiller)] = 2;
    info->SetOnUI(Talent::GiantKiller);
    EXPECT_EQ(Text(info->singleText), "Bosses take 6% more damage.");
    // A talent whose maximum is 1 has no effect value: its text with 0, even at level 0.
    EXPECT_EQ(TalentInfoUIController::EffectKey(data, s.config, Talent::MultiShuriken), "Tech_9_text");
    EXPECT_EQ(TalentInfoUIController::EffectFigure(data, s.config, Talent::MultiShuriken), "0");

    // This talent affects two abilities, so the icon group replaces the single text and the third
    // icon stays off.
    info->SetOnUI(Talent::ReinforceShield);
    EXPECT_TRUE(Shown(info->multiGroup));
    EXPECT_FALSE(Shown(info->singleText));
    EXPECT_TRUE(Shown(info->abilityIcons[0]) && Shown(info->abilityIcons[1]));
    EXPECT_FALSE(Shown(info->abilityIcons[2]));
    // Icons stand 160 apart, centred on 0: with two, the first is at -80; with three, the last is
    // at 160.
    EXPECT_FLOAT_EQ(TalentInfoUIController::AbilityX(0, 2), -80.0f);
    EXPECT_FLOAT_EQ(TalentInfoUIController::AbilityX(2, 3), 160.0f);

    // A talent that brings a tank shows the tank's picture and name in place of both effect
    // layouts.
    info->SetOnUI(Talent::EarthquakeTank);
    EXPECT_FALSE(Shown(info->multiGroup));
    EXPECT_FALSE(Shown(info->singleText));
    EXPECT_TRUE(Shown(info->tankImage));
    EXPECT_EQ(Text(info->tankNameText), "Tremor");
}

}  // namespace
}  // namespace qs
