/*
 * Puts the battle flow into chosen situations and checks what it decides. FlowWorld builds the
 * tank world with a repair offer and fixed gold settings, and BattleAt places the flow at a wave
 * with some kills. Most tests then call the flow directly, let frames or seconds pass where the
 * answer comes later, and read lastBattleEnd, the offer counters or the saved record. UserData is
 * one shared instance that flow and tests both use, so values a battle depends on are written
 * before that battle starts. The music test builds its own world because it also destroys the flow
 * and checks what remains.
 */
#include <functional>
// The battle flow's decisions: what a game over pays and shows, the gold a stage clear pays after
// a repair, the gold boost, the gift chance and the music that goes with each part.
#include <gtest/gtest.h>

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "../shell/MapSettings.h"
#include "../tank/TankTestWorld.h"
#include "battle/AbilityUnlockUIController.h"
#include "battle/EmergencyRepairUIController.h"
#include "battle/FxManager.h"
#include "battle/InGameCameraController.h"
#include "battle/InGameManager.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/SpecialAbilityUIController.h"
#include "shell/AudioManager.h"
#include "tank/TankAssembly.h"

namespace qs {
namespace {

// The tank test world plus the repair offer. The gold settings are written in the constructor,
// before a battle can pay anything. currentStage is put at 1 so that the stage-clear test can
// expect exactly 2.
struct FlowWorld : test::TankTestWorld {
    FlowWorld() {
        config.cubeDefaultGold = 10.0f;
        config.cubeGoldPer = 0.0f;
        config.cubeGoldMod = 1;
        config.totalGoldMod = 1000;
        config.totalGoldPer = 0.0f;
        config.defaultGoldMultiply = 1.0f;
        // The world holds the object. This pointer is only borrowed and stays usable as long as
        // the fixture's world does.
        repair = world.CreateObject("EmergencyRepairUI")->AddComponent<EmergencyRepairUIController>();
        UserData::Instance().currentStage = 1;
        // New objects get one frame before a test calls into them.
        Frames(1);
    }
    // A battle at `wave` with `kills` cubes eliminated so far.
    void BattleAt(int wave, int kills) {
        // The order matters. StartWave chooses its own wave index (after StartWave(1, 1, false)
        // the first ProcessNextWave arrives at wave 1), so the wanted wave is written afterwards.
        // The kills come last so that they count for this battle.
        game->StartWave(1, 1, false);
        game->WaveIndex = wave;
        for (int i = 0; i < kills; ++i) game->AddEliminateCount(1);
    }
    EmergencyRepairUIController* repair = nullptr;
};

// Waves 5 and 6 sit on both sides of the limit. The first two rows must end at once, the last two
// must wait for an answer.
TEST(BattleFlowGameOver, RepairOfferOnlyFromWaveSixAndOncePerBattle) {
    struct Case {
        int wave;
        bool offered;
    } cases[] = {{1, false}, {5, false}, {6, true}, {9, true}};
    for (const Case& c : cases) {
        // A fresh world for each row, because a battle gives its offer only once and a shared one
        // would spoil the later rows.
        FlowWorld w;
        w.BattleAt(c.wave, 3);
        w.game->ProcessGameOver();
        EXPECT_EQ(w.repair->offerCount, c.offered ? 1 : 0) << "wave " << c.wave;
        // Compares two yes/no values without a frame in between: with an offer open the battle
        // must not be over yet, and without one it must already be over when ProcessGameOver
        // returns.
        EXPECT_EQ(w.game->lastBattleEnd == InGameManager::BattleEnd::GameOver, !c.offered) << "wave " << c.wave;
        // An open offer holds the battle until it is answered, so without this refusal the offered
        // rows would not reach GameOver below.
        if (c.offered) w.repair->CloseUI(EmergencyRepairUIController::RepairType::NoRepair);
        w.Frames(2);  // the declined offer shows the game-over screen
        EXPECT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::GameOver) << "wave " << c.wave;
        EXPECT_TRUE(w.game->isGameOverPrevPlay);
    }
}

TEST(BattleFlowGameOver, SecondGameOverAfterARepairGetsNoOffer) {
    FlowWorld w;
    w.BattleAt(7, 0);
    // No offer is open yet. Cancelling nothing must neither use up the battle's one offer nor
    // raise the count, which is still expected to be 1 at the end.
    w.repair->CancelOffer();
    w.game->ProcessGameOver();
    w.repair->CancelOffer();  // the player repaired: the battle goes on
    // Guards the premise: if the battle had already ended, the second game over would prove
    // nothing.
    ASSERT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::None);
    w.game->ProcessGameOver();
    EXPECT_EQ(w.repair->offerCount, 1);
    EXPECT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::GameOver);
}

// Four kills are paid at the game over and six more follow the repair. If the clear paid for all
// ten again, the record would gain more than StageGold and the first four would count twice.
TEST(BattleFlowGold, GameOverPaysBeforeTheOfferAndAStageClearAfterARepairPaysOnlyTheRest) {
    FlowWorld w;
    UserData& data = UserData::Instance();
    // A copy and not a reference, so the differences below measure what this battle pays, whatever
    // the record held before.
    const UnlimitInt before = data.unlimitGold;
    w.BattleAt(7, 4);
    w.game->ProcessGameOver();
    const UnlimitInt afterGameOver = data.unlimitGold;
    EXPECT_TRUE(before < afterGameOver) << "the game over pays before the offer";
    w.repair->CancelOffer();  // repaired
    for (int i = 0; i < 6; ++i) w.game->AddEliminateCount(1);
    // Jumps over the waves after 7. Finishing the boss wave is what turns the end of a wave into a
    // stage clear.
    w.game->WaveIndex = InGameManager::kBossWave;
    w.game->ProcessWaveFinish();
    // The wave end is not decided within the call, so a few frames must pass before the result can
    // be read.
    w.Frames(10);
    ASSERT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::StageClear);
    // In all, the record got the battle's whole gold once.
    EXPECT_EQ((data.unlimitGold - before).StrValue(), w.game->StageGold().StrValue());
    EXPECT_EQ(data.currentStage, 2);
}

// The offer's three answers: a video (granted at once on desktop), 50 gems, or no repair.
TEST(BattleFlowRepair, VideoAndGemsReviveOnceRefusalEndsTheBattle) {
    using Type = EmergencyRepairUIController::RepairType;
    // One way to answer the offer, with the gems held before and after it. Only the gem repair
    // costs anything: 60 - 50 = 10. The video works with an empty purse and the refusal leaves the
    // 60 alone.
    struct Case {
        const char* name;
        int gems;
        std::function<void(EmergencyRepairUIController&)> answer;
        Type expected;
        int gemsAfter;
    };
    const Case cases[] = {
        {"video", 0, [](EmergencyRepairUIController& r) { r.WatchRepairVideo(); }, Type::AdView, 0},
        {"gems", 60, [](EmergencyRepairUIController& r) { r.RepairWithGems(); }, Type::Repair, 10},
        {"refusal", 60, [](EmergencyRepairUIController& r) { r.BackButtonEvent(); }, Type::NoRepair, 60},
    };
    for (const Case& c : cases) {
        FlowWorld w;
        UserData::Instance().gem = c.gems;
        w.BattleAt(7, 2);
        // Far more damage than the tank has hit points. This goes through the real destruction
        // instead of calling ProcessGameOver, so the path from explosion to offer is covered too.
        w.tank->AddHp(-1000.0f);
        ASSERT_TRUE(w.tank->IsDie);
        w.Seconds(1.1f);  // the game over follows the explosion
        ASSERT_EQ(w.repair->offerCount, 1) << c.name;
        // Taken before the answer, so that only a save caused by the answer can raise the count.
        const std::int64_t saves = UserData::SaveCount();
        c.answer(*w.repair);
        w.Frames(3);
        EXPECT_EQ(w.repair->lastRepairType, c.expected) << c.name;
        EXPECT_EQ(UserData::Instance().gem, c.gemsAfter) << c.name;
        const bool repaired = c.expected != Type::NoRepair;
        EXPECT_EQ(w.tank->IsDie, !repaired) << c.name;
        EXPECT_EQ(w.game->lastBattleEnd == InGameManager::BattleEnd::GameOver, !repaired) << c.name;
        if (repaired) {
            // A repair brings the tank back with half its hit points, whichever way it was paid
            // for.
            EXPECT_FLOAT_EQ(w.tank->CurrentHp, w.tank->MaxHp * 0.5f) << c.name;
            EXPECT_GT(UserData::SaveCount(), saves) << c.name << ": the payment or the view is saved at once";
            // A second destruction in the same battle gets no offer.
            w.Seconds(3.1f);
            // The same blow destroyed the tank from full hit points, so it is more than enough for
            // the repaired one.
            w.tank->AddHp(-1000.0f);
            w.Seconds(1.1f);
            EXPECT_EQ(w.repair->offerCount, 1) << c.name;
            EXPECT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::GameOver) << c.name;
        }
    }
}

TEST(BattleFlowRepair, TooFewGemsOnlyShowsThePopupAndKeepsTheOfferOpen) {
    FlowWorld w;
    // One gem short, 49 against a cost of 50, so a comparison that is off by one would show here.
    UserData::Instance().gem = NConstants::gemRepairCost - 1;
    // Wave 6 is the earliest that gets an offer.
    w.BattleAt(6, 0);
    w.game->ProcessGameOver();
    w.repair->RepairWithGems();
    w.Frames(2);
    EXPECT_EQ(UserData::Instance().gem, NConstants::gemRepairCost - 1);
    // None means that no answer was recorded, which sets a failed payment apart from a refusal.
    EXPECT_EQ(w.repair->lastRepairType, EmergencyRepairUIController::RepairType::None);
    EXPECT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::None) << "still waiting for an answer";
}

// With both boosts running the result is 3, neither 2 nor the product 6.
TEST(BattleFlowGold, TripleBoostWinsOverDouble) {
    struct Case {
        float triple, dbl;
        int multiplier;
    } cases[] = {{0, 0, 1}, {0, 60, 2}, {60, 0, 3}, {60, 60, 3}};
    for (const Case& c : cases) {
        FlowWorld w;
        // Both times are in place before the battle starts, and the multiplier is read without a
        // frame in between, so no boost time can run out.
        UserData::Instance().remainTripleTime = c.triple;
        UserData::Instance().remainDoubleTime = c.dbl;
        w.game->StartWave(1, 1, false);
        EXPECT_EQ(w.game->BonusMultiplier(), c.multiplier);
    }
}

TEST(BattleFlowGift, NeverBelowStageFourNorTwiceNorOutsideItsWave) {
    FlowWorld w;
    // Wave, gift wave and a certain chance all fit here, so the stage alone can hold the gift
    // back.
    w.game->StageIndex = 3;
    w.game->WaveIndex = 5;
    w.game->giftWaveIndex = 5;
    w.game->giftPercent = 1.0f;
    w.game->ProcessInGameGift(glm::vec3(0.0f));
    EXPECT_FALSE(w.game->isInGameGift) << "stage 3";

    w.game->StageIndex = 4;
    // The gift wave is drawn at random, so only its range of 3 to 7 can be checked. The flow is
    // then moved to whichever wave came up.
    w.game->ResetGiftChance();
    EXPECT_GE(w.game->giftWaveIndex, 3);
    EXPECT_LE(w.game->giftWaveIndex, 7);
    w.game->WaveIndex = w.game->giftWaveIndex;
    w.game->ProcessInGameGift(glm::vec3(0.0f));
    EXPECT_FALSE(w.game->isInGameGift) << "the first removal never brings it: the chance starts at 0";
    // Raises the chance to certainty so that the result does not hang on luck.
    w.game->giftPercent = 1.0f;
    w.game->ProcessInGameGift(glm::vec3(0.0f));
    EXPECT_TRUE(w.game->isInGameGift);
    // No battle gets to wave 1000, so the gift cannot come up again in this one.
    EXPECT_EQ(w.game->giftWaveIndex, 1000);
    w.game->isInGameGift = false;  // even with the flag cleared, the wave is gone
    w.game->WaveIndex += 1;
    w.game->giftPercent = 1.0f;
    w.game->ProcessInGameGift(glm::vec3(0.0f));
    EXPECT_FALSE(w.game->isInGameGift);
}

TEST(BattleFlowWaves, WaveEndWaitsAndSkipsAfterTheBattleEndedOrTheTankDied) {
    FlowWorld w;
    w.game->StartWave(1, 1, false);
    w.game->ProcessNextWave();
    EXPECT_EQ(w.game->WaveIndex, 1);
    // Ends the battle first, so the wave end that follows arrives late. It must neither clear the
    // stage nor move the wave index away from 0.
    w.game->FinishGame();
    w.game->ProcessWaveFinish();
    w.Frames(10);
    EXPECT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::None);
    EXPECT_EQ(w.game->WaveIndex, 0);

    w.game->StartWave(1, 1, false);
    w.game->WaveIndex = InGameManager::kBossWave;
    // The flag is written directly, so the dead tank is the one thing that separates this wave end
    // from one that clears the stage.
    w.tank->IsDie = true;
    w.game->ProcessWaveFinish();
    w.Frames(10);
    EXPECT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::None) << "a dead tank clears nothing";
}


TEST(BattleFlowMusic, LobbyBattleAndBossMusicFollowTheBattle) {
    // The shared record may still carry values from an earlier test.
    UserData::ResetInstance();
    // Declared before the world, so it is still alive while the world and the audio manager in it
    // are torn down.
    test::MapSettings settings;
    engine::World world;
    AudioManager* audio = world.CreateObject("AudioManager")->AddComponent<AudioManager>(settings);
    engine::AudioSource lobby, battle, boss;
    engine::GameObject* flowObject = world.CreateObject("InGameManager");
    auto* game = flowObject->AddComponent<InGameManager>();
    // The tracks are set before the first frame, because the flow registers them and starts the
    // lobby music when it first runs.
    game->mainBgm = &lobby;
    game->battleBgm = &battle;
    game->bossBgm = &boss;
    // Runs whole frames in the phase order of the battle fixture, with steps of 0.02 s. The inner
    // loop has no body because StepFixed does the work and reports whether to go on.
    auto frames = [&world](int n) {
        for (int i = 0; i < n; ++i) {
            world.BeginFrame(0.02);
            while (world.StepFixed()) {
            }
            world.UpdatePhase();
            world.SequencePhase();
            world.LateUpdatePhase();
            world.EndOfFramePhase();
        }
    };
    // The track started since the last look (null: none), and that only one was.
    std::array<int, 3> seen{};
    // Compares each track's play requests with the numbers remembered in seen and then stores the
    // new ones, so a start is reported once. The differences are added up: two tracks started
    // together, or one started twice, give a count of 2 and fail.
    auto started = [&]() -> engine::AudioSource* {
        engine::AudioSource* last = nullptr;
        int count = 0;
        std::array<engine::AudioSource*, 3> tracks{&lobby, &battle, &boss};
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const int now = tracks[i]->playRequests();
            if (now != seen[i]) {
                last = tracks[i];
                count += now - seen[i];
                seen[i] = now;
            }
        }
        EXPECT_LE(count, 1) << "one track at a time";
        return last;
    };

    frames(1);
    ASSERT_EQ(audio->BgmList().size(), 3u);
    EXPECT_EQ(audio->BgmList()[0], &lobby) << "music numbers are the registration order";
    EXPECT_EQ(audio->BgmList()[2], &boss);
    EXPECT_EQ(started(), &lobby) << "the lobby's music when the flow first runs";
    game->StartWave(1, 1, false);
    EXPECT_EQ(started(), &battle);
    game->ProcessNextWave();
    EXPECT_EQ(started(), nullptr) << "an ordinary wave keeps the battle music";
    // ProcessNextWave adds one, so 9 leads to the boss wave 10, and 10 further down to the extra
    // wave 11.
    game->WaveIndex = 9;
    game->ProcessNextWave();
    EXPECT_EQ(started(), &boss) << "the boss wave";
    game->WaveIndex = 10;
    game->ProcessNextWave();
    EXPECT_EQ(started(), nullptr) << "the extra gold wave keeps the boss music";
    game->FinishGame();
    EXPECT_EQ(started(), &lobby);

    // The manager outlives the scene: the scene's tracks must not stay in its list.
    world.Destroy(flowObject);
    // The list is checked only after a frame has passed since the flow was destroyed.
    frames(1);
    EXPECT_TRUE(audio->BgmList().empty());
}

}  // namespace
}  // namespace qs

namespace qs {
namespace {

// After a battle: the unlock notice of a cleared milestone stage, but nothing after a loss.
TEST(BattleFlowNotices, AMilestoneClearShowsItsAbilitiesAfterTheBattleAndALossShowsNothing) {
    // The rows differ only in how the last battle ended; the pending notice is the same.
    struct Case {
        bool lost;
        bool shown;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        FlowWorld w;
        auto* unlock = AbilityUnlockUIController::Build(w.world);
        w.Frames(1);
        w.game->IsAbilityUnlock[1] = true;  // stage 5 cleared
        w.game->isGameOverPrevPlay = c.lost;
        w.game->FinishGame();
        // Two frames are shorter than the notice's delay, while the 0.2 s below are longer.
        w.Frames(2);
        EXPECT_FALSE(unlock->IsVisible()) << "the notice waits 0.1 s";
        w.Seconds(0.2f);
        EXPECT_EQ(unlock->IsVisible(), c.shown);
        EXPECT_EQ(w.game->IsAbilityUnlock[1], c.lost) << "a shown notice is used up; a pending one waits";
        if (!c.shown) continue;
        EXPECT_EQ(unlock->currentRow, 1);
        // Three abilities one after another, OK after each once it shows.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(unlock->currentIndex, i);
            w.Seconds(1.1f);
            // The button appears only some time after its ability, hence the 1.1 s wait. Stopping
            // here keeps the test from clicking a hidden button.
            ASSERT_TRUE(unlock->okButton->gameObject().activeSelf());
            unlock->OnClickOk();
        }
        w.Seconds(0.5f);
        EXPECT_FALSE(unlock->IsVisible());
    }
}

TEST(BattleFlowStart, ALostBattleOffersTheNextOneABonusAbilityFromStageFive) {
    // The first row meets both conditions, a loss and stage 5. Each of the others drops one of
    // them.
    struct Case {
        int stage;
        bool lost;
        bool offered;
    } cases[] = {{5, true, true}, {5, false, false}, {3, true, false}};
    for (const Case& c : cases) {
        FlowWorld w;
        SpecialAbilityUIController* offer = SpecialAbilityUIController::Build(w.world);
        w.Frames(1);
        w.game->isGameOverPrevPlay = c.lost;
        w.game->StartWave(c.stage, 1, false);
        w.Frames(2);
        EXPECT_EQ(offer->IsVisible(), c.offered) << "stage " << c.stage << (c.lost ? " after a loss" : "");
        // Nothing is given before the player takes the offer.
        for (auto a : {UserConfig::AbilityType::MultiShot, UserConfig::AbilityType::MinigunDrone,
                       UserConfig::AbilityType::GuardianTurret})
            EXPECT_FALSE(w.tank->IsAbilitySelected(a));
    }
}

// The lobby's boss test buttons: the battle begins with the choice for the boss wave, with the
// boost of the day, and neither the review request nor the bonus-ability offer comes first.
TEST(BattleFlowStart, TheBossTestStartsAtTheBossWavesChoice) {
    // Stages 4 and 5 lie on both sides of the first slot's unlock, which is checked below.
    for (int stage : {4, 5}) {
        FlowWorld w;
        SpecialAbilityUIController* offer = SpecialAbilityUIController::Build(w.world);
        w.Frames(1);
        UserData::SetIsReview(false);
        UserData::Instance().remainDoubleTime = 60.0f;
        // After a loss an ordinary start on stage 5 would bring the bonus offer, so its absence
        // here means something.
        w.game->isGameOverPrevPlay = true;
        w.game->StartWave10(stage);
        w.Frames(2);
        EXPECT_EQ(w.game->StageIndex, stage);
        // One below the boss wave, so that the next ProcessNextWave enters it.
        EXPECT_EQ(w.game->WaveIndex, InGameManager::kBossWave - 1);
        EXPECT_FALSE(w.game->IsSpecialMode);
        EXPECT_FALSE(offer->IsVisible()) << "stage " << stage;
        EXPECT_FALSE(UserData::GetIsReview()) << "stage " << stage;
        EXPECT_TRUE(w.game->IsDoubleBonus);
        EXPECT_EQ(UserData::Instance().isFirstSlotUnlock, stage == 5);
        EXPECT_EQ(w.hud->shownStage, stage);
        w.game->ProcessNextWave();
        EXPECT_EQ(w.game->WaveIndex, InGameManager::kBossWave);
        EXPECT_EQ(w.hud->lastBanner, GameHudController::Banner::BossWarning);
    }
}

// Every tank object, the hidden ones too, stands at the shop's place for the shop and at the
// default place for any other angle, turned as the anchor is.
TEST(BattleFlowTanks, EveryTankObjectGoesToTheAnchorOfTheAngle) {
    using Angle = InGameCameraController::AngleState;
    FlowWorld w;
    TankController* hidden = TankAssembly::BuildTank(w.world, "HiddenTank", TankAssembly::Paint{});
    hidden->gameObject().SetActive(false);
    // Drops what the world's setup put there, so that only the two tanks below take part.
    w.game->tanks = {};
    w.game->tanks[0] = w.tank;
    w.game->tanks[1] = hidden;
    engine::Transform& lobby = w.world.CreateObject("DefaultTankAnchor")->transform();
    engine::Transform& shop = w.world.CreateObject("ShopTankAnchor")->transform();
    lobby.SetPosition({1.0f, 0.0f, -2.0f});
    shop.SetPosition({-4.0f, 0.0f, 3.0f});
    // The shop anchor is turned by 90 degrees and the lobby one is not. A tank that took the place
    // but not the rotation would be caught.
    shop.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    w.game->defaultTankAnchor = &lobby;
    w.game->shopTankAnchor = &shop;
    for (Angle angle : {Angle::Shop, Angle::Lobby, Angle::InGame, Angle::SubTankSelectUI}) {
        w.game->SetTankPosToAngleState(static_cast<int>(angle));
        const engine::Transform& anchor = angle == Angle::Shop ? shop : lobby;
        for (TankController* t : {w.tank, hidden}) {
            EXPECT_EQ(t->transform().position(), anchor.position()) << static_cast<int>(angle);
            EXPECT_EQ(t->transform().rotation(), anchor.rotation()) << static_cast<int>(angle);
        }
    }
}

TEST(BattleFlowScenery, EveryFifthStageReachedChangesTheLookButNotAfterALoss) {
    // Stages 5 and 10 change the look, 6 is no multiple of five, and the last row repeats stage 5
    // after a loss.
    struct Case {
        int stage;
        bool lost;
        bool changes;
    } cases[] = {{5, false, true}, {10, false, true}, {6, false, false}, {5, true, false}};
    for (const Case& c : cases) {
        FlowWorld w;
        FxManager* fx = w.world.CreateObject("FxManager")->AddComponent<FxManager>();
        engine::GameObject* anchor = w.world.CreateObject("BgAnchor");
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* look = w.world.CreateObject("Look" + std::to_string(i));
            look->SetActive(false);
            fx->sceneryTemplates.push_back(look);
        }
        w.game->bgAnchor = &anchor->transform();
        // Starts from look 1 of three, so a change has to end on 0 or 2. Picking the current look
        // again would fail.
        fx->currentStageIndex = 1;
        UserData::Instance().currentStage = c.stage;
        w.game->isGameOverPrevPlay = c.lost;
        w.game->FinishGame();
        EXPECT_EQ(fx->currentStageIndex != 1, c.changes) << "stage " << c.stage;
        EXPECT_EQ(w.game->bgObj != nullptr, c.changes);
    }
}

}  // namespace
}  // namespace qs
