// The result screens count the battle's gold up, apply the boost, then offer the video bonus,
// which adds four times the shown gold.
#include <gtest/gtest.h>

#include "../core/TempStore.h"
#include "../tank/TankTestWorld.h"
#include "battle/GameOverUIController.h"
#include "battle/StageClearUIController.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qs {
namespace {

TEST(ResultScreen, CountsUpThenBoostsThenOffersTheBonus) {
    struct Case {
        bool stageClear;
        int multiply;
        const char* shown;  // gold text once the counting is over
        const char* bonus;  // what the x5 video adds to the record
    } cases[] = {{true, 1, "100", "400"}, {true, 3, "300", "1.2 k"}, {false, 2, "200", "800"}};
    for (const Case& c : cases) {
        test::TankTestWorld w;
        auto* clear = StageClearUIController::Build(w.world);
        auto* over = GameOverUIController::Build(w.world);
        w.Frames(1);
        ResultPanelController* panel = c.stageClear ? static_cast<ResultPanelController*>(clear) : over;
        if (c.stageClear) {
            clear->SetOnUI(false, 3, UnlimitInt(100.0f, 0), UnlimitInt(), 0, c.multiply, false);
        } else {
            over->SetOnUI(3, 4, 12, UnlimitInt(100.0f, 0), c.multiply, false);
        }
        w.Frames(2);
        EXPECT_TRUE(UnlimitInt(100.0f, 0) > panel->shownGold) << "counting starts low";
        EXPECT_FALSE(panel->IsOfferShown()) << "no close button while counting";
        w.Seconds(3.0f);
        EXPECT_EQ(panel->shownGold.StrValue(), c.shown);
        EXPECT_EQ(panel->bonusBadge->activeSelf(), c.multiply >= 2);
        EXPECT_EQ(panel->goldBonusSfx.playRequests(), c.multiply >= 2 ? 1 : 0) << "the badge comes with its sound";
        EXPECT_TRUE(panel->goldBonusX5_Button->gameObject().activeSelf());
        EXPECT_FALSE(panel->goldBonusX10_Button->gameObject().activeSelf());
        ASSERT_TRUE(panel->IsOfferShown());

        const UnlimitInt before = UserData::Instance().unlimitGold;
        panel->WatchBonusVideo();
        panel->WatchBonusVideo();  // a second press pays nothing more
        EXPECT_EQ((UserData::Instance().unlimitGold - before).StrValue(), c.bonus);
        EXPECT_FALSE(panel->closeButton->gameObject().activeSelf());
        EXPECT_TRUE(panel->getRewardButton->gameObject().activeSelf());
        w.Seconds(2.0f);
        EXPECT_GT(panel->goldSfx.playRequests(), 5) << "the bonus count ticks";
    }
}

// After the extra gold wave: stage gold and extra gold count apart, the gears pop in, and the
// offer is the ×10 one, which says so and pays nine times the shown gold on top.
TEST(ResultScreen, TheExtraGoldScreenShowsItsGoldApartAndOffersTenTimes) {
    test::TankTestWorld w;
    auto* clear = StageClearUIController::Build(w.world);
    w.Frames(1);
    clear->SetOnUI(true, 5, UnlimitInt(100.0f, 0), UnlimitInt(40.0f, 0), 7, 2, true);
    EXPECT_EQ(clear->shownStage, 4);
    EXPECT_FALSE(clear->normalModeReward->activeSelf());
    EXPECT_TRUE(clear->extraGoldModeReward->activeSelf());
    EXPECT_FALSE(clear->gearUIObj->activeSelf());
    w.Seconds(4.0f);
    EXPECT_EQ(clear->extraModeGoldText->text(), "200");
    EXPECT_EQ(clear->addedGoldText->text(), "80");
    EXPECT_TRUE(clear->gearUIObj->activeSelf());
    EXPECT_EQ(clear->gearText->text(), "7");
    ASSERT_TRUE(clear->IsOfferShown());
    EXPECT_TRUE(clear->goldBonusX10_Button->gameObject().activeSelf());
    EXPECT_FALSE(clear->goldBonusX5_Button->gameObject().activeSelf());
    EXPECT_EQ(clear->goldBonus10X_Sfx.playRequests(), 1);
    const auto* label = clear->goldBonusX10_Button->gameObject().transform().Find("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<LocalizationTextSetting>()->Key(), "Button_gold_boost");  // "Gold x10"

    const UnlimitInt before = UserData::Instance().unlimitGold;
    clear->WatchBonusVideo();
    EXPECT_EQ((UserData::Instance().unlimitGold - before).StrValue(), UnlimitInt(2520.0f, 0).StrValue());  // 9 × 140 × 2
    EXPECT_FALSE(clear->goldBonusX10_Button->gameObject().activeSelf());
}

TEST(ResultScreen, TheGameOverScreenSaysTheBattleWasLostAndTheGoldFliesIn) {
    test::TankTestWorld w;
    auto* over = GameOverUIController::Build(w.world);
    w.Frames(1);
    over->SetOnUI(3, 4, 12, UnlimitInt(100.0f, 0), 1, false);
    EXPECT_EQ(over->stageText->Key(), "Stage_title");
    const auto* title = over->gameObject().transform().Find("PopupAnchor/Body/TitleBar/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<LocalizationTextSetting>()->Key(), "GameOver_title");
    w.Seconds(0.55f);
    EXPECT_TRUE(over->goldGetFx->activeSelf()) << "the coin is on its way";
    EXPECT_TRUE(over->shownGold.StrValue() == "0");
    w.Seconds(0.3f);
    EXPECT_FALSE(over->goldGetFx->activeSelf());
    EXPECT_EQ(over->shownGold.StrValue(), "100");
    EXPECT_EQ(over->eliminateCountText->text(), "12");
}

// The stage of the first game over is part of the record at once, not at some later save.
TEST(ResultScreen, FirstGameOverStageIsStoredWhenTheScreenOpens) {
    test::TempStore store;
    test::TankTestWorld w;
    UserData::Instance().InitializeData();
    ASSERT_TRUE(UserData::SaveData());
    auto* over = GameOverUIController::Build(w.world);
    w.Frames(1);
    over->SetOnUI(6, 4, 12, UnlimitInt(100.0f, 0), 1, false);
    over->SetOnUI(9, 2, 3, UnlimitInt(100.0f, 0), 1, false);  // only the first counts

    store.Reopen();
    UserData::ResetInstance();
    UserData::LoadData();
    EXPECT_EQ(UserData::Instance().firstGameOverStageIndex, 6);
}

}  // namespace
}  // namespace qs
