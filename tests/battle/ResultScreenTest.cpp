// The result screens count the battle's gold up, apply the boost, then offer the video bonus,
// which adds four times the shown gold.
#include <gtest/gtest.h>

#include "../core/TempStore.h"
#include "../tank/TankTestWorld.h"
#include "battle/GameOverUIController.h"
#include "battle/StageClearUIController.h"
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
        EXPECT_EQ(panel->bonusBadge->gameObject().activeSelf(), c.multiply >= 2);
        ASSERT_TRUE(panel->IsOfferShown());

        const UnlimitInt before = UserData::Instance().unlimitGold;
        panel->WatchBonusVideo();
        panel->WatchBonusVideo();  // a second press pays nothing more
        EXPECT_EQ((UserData::Instance().unlimitGold - before).StrValue(), c.bonus);
        EXPECT_FALSE(panel->closeButton->gameObject().activeSelf());
        EXPECT_TRUE(panel->getRewardButton->gameObject().activeSelf());
    }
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
