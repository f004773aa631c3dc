// The off-screen arrows in the whole game scene: a battle's last cubes out of view get one each;
// the tank shop's demonstration targets, which sit in the same enemy list, never do.
#include <gtest/gtest.h>

#include <vector>

#include "GameRun.h"
#include "battle/AbilitySelectUIController.h"
#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/ShopDummyEnemyController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/RectTransform.h"
#include "lobby/MainUIController.h"
#include "lobby/ShopUIController.h"
#include "tank/OffscreenIndicatorUIController.h"

namespace qs::test {
namespace {

int ArrowsShown(GameRun& run) {
    std::vector<OffscreenIndicatorUIController*> found;
    run.world.FindObjectsOfType(found, false);
    if (found.size() != 1) return -1;
    int shown = 0;
    for (const engine::RectTransform* arrow : found[0]->indicators)
        if (arrow && arrow->anchoredPosition != OffscreenIndicatorUIController::kParked) ++shown;
    return shown;
}

// A headless game has no render world, so no main camera to place arrows with: the runs get
// one that draws nothing.
struct ViewedRun {
    engine::RenderWorld render;  // before the run: the scene goes first
    GameRun run{Viewed(render)};
    static engine::RenderWorld* Viewed(engine::RenderWorld& r) {
        r.drawn = false;
        return &r;
    }
};

// Far to the right of any view of the field, in front of the camera.
constexpr glm::vec3 kFarAway{40.0f, 0.0f, 5.0f};

TEST(OffscreenArrows, OnlyABattlesCubesOutOfViewGetArrows) {
    {
        SCOPED_TRACE("battle");
        ViewedRun viewed;
        GameRun& run = viewed.run;
        ASSERT_TRUE(run.InLobby()) << run.error();
        ASSERT_NE(engine::Camera::Main(run.world), nullptr);
        MainUIController::Instance->StartGame();
        run.Seconds(1.0);
        AbilitySelectUIController::Instance->SelectAbility(0);
        run.Seconds(1.0);
        EnemyManager* enemies = EnemyManager::Instance;
        ASSERT_GE(enemies->EnemyList().size(), 2u);
        // The last two cubes of the wave, one of them out of view.
        while (enemies->EnemyList().size() > 2) enemies->RemoveEnemyWithoutReturn(enemies->EnemyList().back(), false);
        EnemyController* away = enemies->EnemyList()[0];
        away->transform().SetPosition(kFarAway);
        away->currentPosition = kFarAway;  // also while it is still being summoned
        run.Frames(1);
        EXPECT_EQ(ArrowsShown(run), 1);
    }
    {
        SCOPED_TRACE("tank shop");
        ViewedRun viewed;
        GameRun& run = viewed.run;
        ASSERT_TRUE(run.InLobby()) << run.error();
        MainUIController::Instance->OpenShop();
        run.Seconds(1.0);
        ShopUIController* shop = ShopUIController::Instance;
        ASSERT_FALSE(shop->targetCubes.empty());
        for (ShopDummyEnemyController* cube : shop->targetCubes) {
            cube->transform().SetPosition(kFarAway);
            cube->currentPosition = kFarAway;
        }
        run.Frames(1);
        EXPECT_EQ(ArrowsShown(run), 0);
    }
}

}  // namespace
}  // namespace qs::test
