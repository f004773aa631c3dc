// A wave in the whole game scene, drawn through the real GL renderer (under Xvfb when DISPLAY is
// set, else SDL's offscreen EGL driver) with the real balance and the hit-point numbers' glyphs:
// the missile tank with a dozen abilities running at once (shields, flame nova, drones, blades,
// turret, mines, storm, icicles), and cubes standing one behind another so that their numbers
// overlap. The pictures are kept as build/<preset>/screenshots/wave_*.png for a human look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "../support/GlTestSurface.h"
#include "GameRun.h"
#include "app/UiLabelText.h"
#include "battle/AbilitySelectUIController.h"
#include "battle/DamageLedger.h"
#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/InGameManager.h"
#include "core/EnumNames.h"
#include "tank/ArmoryController.h"
#include "tank/abilities/FlameNovaController.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/FontLibrary.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs::test {
namespace {

using Ability = UserConfig::AbilityType;

// Window pixels (1280x720, battle view) around the tank that its shield and a grown nova ring cover.
constexpr float kShieldPixels = 32.0f;
constexpr float kNovaPixels = 60.0f;

struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    glm::ivec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels within `radius` of (cx, cy) that pass `test`, and how many were looked at.
    template <typename Test> std::pair<int, int> CountAround(glm::vec2 c, float radius, Test test) const {
        int hits = 0, seen = 0;
        for (int y = std::max(0, int(c.y - radius)); y < std::min(h, int(c.y + radius)); ++y)
            for (int x = std::max(0, int(c.x - radius)); x < std::min(w, int(c.x + radius)); ++x) {
                if (glm::length(glm::vec2(x, y) - c) > radius) continue;
                ++seen;
                hits += test(At(x, y)) ? 1 : 0;
            }
        return {hits, seen};
    }
};

class AbilityWave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(surface.window) << surface.error;
        ASSERT_TRUE(surface.renderer) << surface.error;
        render.textures = surface.renderer.get();
        render.text = &labels;
        render.viewportSize = {1280.0f, 720.0f};
    }

    // The frame as the window would show its 3D part, kept under screenshots/.
    Picture Draw(const char* name) {
        engine::RenderQueue queue;
        render.BuildQueue(queue);
        surface.renderer->Render(queue, nullptr);
        Picture p;
        EXPECT_TRUE(surface.renderer->ReadPixels(p.rgba, p.w, p.h));
        surface.window->SwapBuffers();
        EXPECT_EQ(engine::ImageWriter::SavePng(GlTestSurface::ScreenshotDir() / (std::string("wave_") + name + ".png"),
                                               p.w, p.h, p.rgba.data()),
                  "");
        return p;
    }

    glm::vec2 ScreenOf(const glm::vec3& world) const {
        const glm::vec3 s = engine::Camera::Main(run->world)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A battle of stage 8 with the missile tank, its first ability chosen.
    void StartBattle() {
        run = std::make_unique<GameRun>(&render);
        ASSERT_TRUE(run->InLobby()) << run->error();
        UserData& data = UserData::Instance();
        data.currentStage = 8;
        data.isTankUnlocked[static_cast<std::size_t>(UserConfig::TankType::MammothMk2)] = true;
        data.selectedTankIndex = static_cast<int>(UserConfig::TankType::MammothMk2);
        InGameManager::Instance->SelectTank(data.selectedTankIndex);
        MainUIController::Instance->StartGame();
        run->Seconds(1.0);
        ASSERT_TRUE(AbilitySelectUIController::Instance->IsVisible());
        AbilitySelectUIController::Instance->SelectAbility(0);
        run->Seconds(1.0);
        ASSERT_NE(TankController::Instance, nullptr);
    }

    GlTestSurface surface = GlTestSurface::Open(1280, 720);
    engine::FontLibrary fonts;
    app::UiLabelText labels{fonts};
    engine::RenderWorld render;  // before the run: the scene goes first
    std::unique_ptr<GameRun> run;
};

TEST_F(AbilityWave, ManyAbilitiesAtOnceAreDrawnWithoutWashingOutTheFloor) {
    StartBattle();
    TankController* tank = TankController::Instance;
    tank->SetTankStat(1e7f, 0.01f, 5.0f);  // the picture, not the fight: the cubes stay
    for (Ability a : {Ability::Shield, Ability::LightningShield, Ability::FlameNova, Ability::MinigunDrone,
                      Ability::RadiationBulletDrone, Ability::RevolveShuriken, Ability::Shuriken,
                      Ability::BouncingShuriken, Ability::GuardianTurret, Ability::Mine, Ability::ThunderStorm,
                      Ability::Icicle})
        tank->AddAbility(a);
    // Firing for ten seconds: the counted abilities and the missile pod launch from the shots. The
    // flame nova is photographed mid-burst, its ring over the light floor.
    const FlameNovaController* nova = ArmoryController::Instance ? ArmoryController::Instance->flameNove : nullptr;
    ASSERT_NE(nova, nullptr);
    bool novaSeen = false;
    for (int i = 0; i < 60 * 10; ++i) {
        if (TankWeaponController* weapon = tank->TankWeapon()) weapon->Fire();
        run->Frame();
        if (!novaSeen && nova->IsBursting() && nova->ringRadius > 2.5f) {
            novaSeen = true;
            const Picture p = Draw("flame_nova");
            const glm::vec2 at = ScreenOf(tank->transform().position());
            const auto [white, seen] =
                p.CountAround(at, kNovaPixels, [](glm::ivec3 c) { return c.r > 245 && c.g > 245 && c.b > 245; });
            EXPECT_LT(white * 8, seen) << "the nova ring washes the floor out: " << white << " of " << seen;
        }
    }
    EXPECT_TRUE(novaSeen) << "no flame nova burst in ten seconds of firing";
    ASSERT_FALSE(tank->IsDie);
    // What was running meanwhile dealt damage of its own (the cubes kept nearly all their hit
    // points, so none ran out of targets).
    ASSERT_NE(DamageLedger::Instance, nullptr);
    EXPECT_GE(tank->TankWeapon()->shotCount, 16) << "two missile salvos' worth of shots";
    for (Ability a : {Ability::SwarmMissile, Ability::MinigunDrone, Ability::Shuriken})
        EXPECT_GT(DamageLedger::Instance->Total(DamageSource::Ability(a)), 0.0) << AbilityTypeName(a);
    const Picture p = Draw("abilities");

    // Drawn content around the tank: many colours, not a flat fill.
    const glm::vec2 at = ScreenOf(tank->transform().position());
    std::set<int> colours;
    p.CountAround(at, 220.0f, [&](glm::ivec3 c) {
        colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        return true;
    });
    EXPECT_GT(colours.size(), 60u) << "little drawn around the tank";
    // The see-through shields round the tank tint the light floor; added instead of blended
    // they wash it out into a white disc.
    const auto [white, seen] =
        p.CountAround(at, kShieldPixels, [](glm::ivec3 c) { return c.r > 245 && c.g > 245 && c.b > 245; });
    EXPECT_LT(white * 4, seen) << white << " of " << seen << " pixels of the shield are white";
}

// Cubes one behind another: every number shows whole, over its own cube and the ones in front.
TEST_F(AbilityWave, NumbersOfCubesStandingInARowAllShow) {
    StartBattle();
    run->Seconds(2.0);  // the cubes' summoning is over
    const auto& cubes = EnemyManager::Instance->EnemyList();
    ASSERT_GE(cubes.size(), 3u);
    TankController::Instance->transform().SetPosition({-6.0f, 0.0f, -6.0f});
    std::vector<EnemyController*> row(cubes.begin(), cubes.begin() + 3);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const glm::vec3 spot{2.0f, 0.0f, 1.0f + 1.1f * static_cast<float>(i)};
        row[i]->transform().SetPosition(spot);
        row[i]->currentPosition = spot;
        row[i]->direction = glm::vec3(0.0f);
    }
    run->Frame();
    const Picture p = Draw("stacked_numbers");
    for (EnemyController* cube : row) {
        ASSERT_NE(cube->hpText, nullptr);
        const glm::vec2 label = ScreenOf(cube->hpText->transform().position());
        const auto [white, seen] =
            p.CountAround(label, 14.0f, [](glm::ivec3 c) { return c.r > 230 && c.g > 230 && c.b > 230; });
        EXPECT_GT(white, 20) << "number " << cube->hpText->Text() << " hidden (" << seen << " pixels looked at)";
    }
}

}  // namespace
}  // namespace qs::test
