// The battle HUD's banners and the extra gold clock.
#include <gtest/gtest.h>

#include "../core/TempStore.h"
#include "TankTestWorld.h"
#include "engine/input/Input.h"
#include "core/LocalizationTextSetting.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lobby/PauseUIController.h"
#include "engine/ui/Text.h"

namespace qs {
namespace {

using Banner = GameHudController::Banner;

// A boost from the record runs down while a battle is on screen, and only then: 60 s of boost
// end after 60 s of battle, both boosts together, and the time left is saved.
TEST(GameHud, GoldBoostsRunDownDuringBattleOnlyAndAreSaved) {
    // Declared before the world, so it is in place before the user data is touched and is
    // destroyed after the world.
    test::TempStore store;
    test::TankTestWorld w;
    GameHudController* hud = GameHudController::Build(w.world);
    UserData& data = UserData::Instance();
    data.InitializeData();
    data.remainDoubleTime = 60.0f;
    data.remainTripleTime = 45.0f;
    // With the triple flag on, the group shows sprite 1 and the triple time, here 45 s. With the
    // double flag, further down, it shows sprite 0 instead.
    w.game->IsTripleBonus = true;
    w.Frames(1);
    hud->SetOnUI();
    EXPECT_TRUE(hud->goldBonusUI->activeSelf());
    EXPECT_EQ(hud->goldBonusIconSprite, 1);
    EXPECT_EQ(hud->goldBonusRemainTimeText->text(), "00:00:45");
    w.Seconds(30.0f);
    EXPECT_NEAR(data.remainDoubleTime, 30.0f, 0.05f);
    EXPECT_NEAR(data.remainTripleTime, 15.0f, 0.05f);
    // 45 - 30 leaves about 15 s, but summed frame times can land just under it and read 14. Only
    // the tens digit is compared, so both pass.
    EXPECT_EQ(hud->goldBonusRemainTimeText->text().substr(0, 7), "00:00:1");
    hud->CloseUI();  // between waves the boosts wait
    w.Seconds(20.0f);
    EXPECT_NEAR(data.remainDoubleTime, 30.0f, 0.05f);
    // Reopening the store, dropping the instance and loading again means the 30 s can only come
    // from the saved record, not from memory.
    store.Reopen();
    UserData::ResetInstance();
    UserData::LoadData();
    EXPECT_NEAR(UserData::Instance().remainDoubleTime, 30.0f, 0.05f) << "saved when the HUD closed";

    // Fetched again after the reset, because data refers to the instance from before it.
    UserData& loaded = UserData::Instance();
    w.game->IsTripleBonus = false;
    w.game->IsDoubleBonus = true;
    hud->SetOnUI();
    EXPECT_EQ(hud->goldBonusIconSprite, 0);
    // 31 s is longer than the 30 s left on the double boost and the 15 s left on the triple. The
    // triple time runs down too, although its flag is off.
    w.Seconds(31.0f);
    EXPECT_EQ(loaded.remainDoubleTime, 0.0f);
    EXPECT_EQ(loaded.remainTripleTime, 0.0f) << "never below 0";
    EXPECT_EQ(hud->goldBonusRemainTimeText->text(), "00:00:00");
    hud->CloseUI();
    w.game->IsDoubleBonus = false;
    hud->SetOnUI();
    EXPECT_FALSE(hud->goldBonusUI->activeSelf()) << "no boost, no group";
    // 28861.5 s is 8 hours, 1 minute and 1.5 seconds; the fraction is dropped. A negative time
    // reads as zero.
    EXPECT_EQ(GameHudController::GoldBonusTimeText(8.0f * 3600.0f + 61.5f), "08:01:01");
    EXPECT_EQ(GameHudController::GoldBonusTimeText(-3.0f), "00:00:00");
}

// The next wave sets the stage and wave labels and shows its banner: the boss warning only for
// the boss wave; special mode numbers its waves 6 to 10 as 1 to 5 on both.
TEST(GameHud, NextWaveShowsTheBossWarningOnlyForTheBossWave) {
    // waveBefore is the index before ProcessNextWave, so the wave under test is one higher. In the
    // special case 6 becomes wave 7, shown as 7 - 5 = 2. The boss warning carries no number, hence
    // 0 on the banner, while the label still says 10.
    struct Case {
        int waveBefore;
        bool special;
        Banner banner;
        int shownWave;  // the number on the wave banner
        int labelWave;  // the number on the wave label
    } cases[] = {{0, false, Banner::Wave, 1, 1},         {8, false, Banner::Wave, 9, 9},
                 {9, false, Banner::BossWarning, 0, 10}, {10, false, Banner::Wave, 11, 11},
                 {6, true, Banner::Wave, 2, 2}};
    for (const Case& c : cases) {
        // A new world and HUD for each case, so no banner or label is left over from the case
        // before.
        test::TankTestWorld w;
        GameHudController* hud = GameHudController::Build(w.world);
        w.Frames(1);
        w.game->StageIndex = 7;
        w.game->IsSpecialMode = c.special;
        w.game->WaveIndex = c.waveBefore;
        w.game->ProcessNextWave();
        EXPECT_EQ(hud->lastBanner, c.banner) << "wave " << c.waveBefore + 1;
        EXPECT_EQ(hud->bannerWave, c.shownWave) << "wave " << c.waveBefore + 1;
        EXPECT_EQ(hud->shownWave, c.labelWave) << "wave " << c.waveBefore + 1;
        EXPECT_EQ(hud->shownStage, 7);
        // Opening the HUD again (after a choice, a repair) leaves the labels as they are.
        hud->CloseUI();
        hud->SetOnUI();
        EXPECT_EQ(hud->shownWave, c.labelWave);
    }
}

TEST(GameHud, BannersUnfoldHoldAndFoldAway) {
    struct Case {
        Banner banner;
        float hold;
    } cases[] = {{Banner::Wave, 1.0f}, {Banner::BossWarning, 1.5f}, {Banner::ExtraGold, 1.5f}};
    for (const Case& c : cases) {
        test::TankTestWorld w;
        GameHudController* hud = GameHudController::Build(w.world);
        w.Frames(1);
        engine::GameObject* banner = nullptr;
        switch (c.banner) {
            case Banner::Wave: hud->SetOnWaveUI(3); banner = hud->waveBanner; break;
            case Banner::BossWarning: hud->SetOnBossWarningUI(); banner = hud->bossWarningBanner; break;
            default: hud->SetOnExtraGoldUI(); banner = hud->extraGoldBanner; break;
        }
        // The vertical scale tells the banner's state: 0 is folded, 1 is fully open. It is read
        // anew on each call, as it changes with every step.
        auto scaleY = [&] { return banner->transform().localScale().y; };
        EXPECT_FLOAT_EQ(scaleY(), 0.0f);
        w.Seconds(0.1f);
        EXPECT_FLOAT_EQ(scaleY(), 0.0f) << "waits before unfolding";
        // Lands in the middle of the hold, after the wait and the unfolding: 1.1 s from the start
        // for the wave banner, 1.35 s for the two that hold 1.5 s.
        w.Seconds(0.5f + c.hold * 0.5f);
        EXPECT_NEAR(scaleY(), 1.0f, 1e-4f) << "open during the hold";
        // The other half of the hold plus 0.5 s for folding, which ends at 2.1 s for the wave
        // banner and 2.6 s for the others.
        w.Seconds(c.hold * 0.5f + 0.5f);
        EXPECT_FLOAT_EQ(scaleY(), 0.0f) << "folded after the hold";
    }
}

TEST(GameHud, ExtraGoldTimeTextIsWholeSecondsOfTheClampedTime) {
    struct Case {
        float time;
        const char* text;
        // The bar keeps the fraction that the text drops: 0.7 s reads "0/30" but still fills 0.7 /
        // 30 of the width. Both use the time clamped to 0 to 30, so 45 gives a full bar and -2 an
        // empty one.
        float fill;  // share of the full bar
    } cases[] = {{45.0f, "30/30", 1.0f}, {30.0f, "30/30", 1.0f}, {29.99f, "29/30", 29.99f / 30.0f},
                 {15.0f, "15/30", 0.5f}, {0.7f, "0/30", 0.7f / 30.0f}, {-2.0f, "0/30", 0.0f}};
    test::TankTestWorld w;
    GameHudController* hud = GameHudController::Build(w.world);
    w.Frames(1);
    // Taken before any time is set, so it is the width the bar was built with, and the widths
    // below are shares of it.
    const float full = hud->extraGoldTimeFg->sizeDelta.x;
    for (const Case& c : cases) {
        EXPECT_EQ(GameHudController::ExtraGoldTimeText(c.time), c.text) << c.time;
        hud->SetExtraGoldRemainTimeUI(c.time, false);
        EXPECT_EQ(hud->extraGoldTimeText->text(), c.text) << c.time;
        EXPECT_NEAR(hud->extraGoldTimeFg->sizeDelta.x, c.fill * full, 1e-3f) << c.time;
    }
}

TEST(GameHud, AHitLeavesATrailingBarThatRestartsFromTheMainBar) {
    test::TankTestWorld w;
    GameHudController* hud = GameHudController::Build(w.world);
    w.Frames(1);
    const float full = hud->extraGoldTimeFg->sizeDelta.x;
    // The second argument marks a hit. With false only the main bar is set, here to full; with
    // true the trailing bar appears at the width the main bar had before the call.
    hud->SetExtraGoldRemainTimeUI(30.0f, false);
    hud->SetExtraGoldRemainTimeUI(20.0f, true);
    engine::RectTransform* sub = hud->extraGoldTimeSub;
    EXPECT_TRUE(sub->gameObject().activeSelf());
    EXPECT_NEAR(sub->sizeDelta.x, full, 1e-3f) << "starts at the bar's size before the hit";
    w.Seconds(0.3f);
    EXPECT_NEAR(sub->sizeDelta.x, full, 1e-3f) << "holds before shrinking";
    w.Seconds(0.35f);  // mid-shrink: hit again
    hud->SetExtraGoldRemainTimeUI(15.0f, true);
    // The main bar stood at 20 of 30 before this second hit, so the trailing bar jumps there and
    // drops whatever width its unfinished shrink had reached.
    EXPECT_NEAR(sub->sizeDelta.x, full * 20.0f / 30.0f, 1e-3f) << "restarts from the main bar";
    // Long enough for the hold and the shrink to run out again, after which the trailing bar hides
    // itself. The main bar stays at 15 of 30, half its width.
    w.Seconds(1.0f);
    EXPECT_FALSE(sub->gameObject().activeSelf());
    EXPECT_NEAR(hud->extraGoldTimeFg->sizeDelta.x, full * 0.5f, 1e-3f);
}

TEST(GameHud, ExtraGoldBannerSwapsHitPointsForTheClockUntilTheNextBattle) {
    test::TankTestWorld w;
    GameHudController* hud = GameHudController::Build(w.world);
    w.Frames(1);
    // A low time is set first, so the "30/30" read after the banner shows that the clock was
    // refilled and not just uncovered.
    hud->SetExtraGoldRemainTimeUI(3.0f, false);
    hud->SetOnExtraGoldUI();
    EXPECT_FALSE(hud->hpGroup->activeSelf());
    EXPECT_FALSE(hud->extraGoldTimeUI->activeSelf()) << "the clock waits for the banner";
    // Outlasts the whole banner, since the clock opens only once it has folded.
    w.Seconds(2.5f);
    EXPECT_TRUE(hud->extraGoldTimeUI->activeSelf());
    EXPECT_EQ(hud->extraGoldTimeText->text(), "30/30");
    // Setting up the labels for the next battle also undoes the swap: the hit points return and
    // the clock goes.
    hud->SetStageUI();
    EXPECT_TRUE(hud->hpGroup->activeSelf());
    EXPECT_FALSE(hud->extraGoldTimeUI->activeSelf());
}


TEST(GameHud, BannersKeepStepWithGameTime) {
    // Sped up (or slowed) game time carries the banner and the clock it opens with it: at 8x
    // the clock is up a third of a real second after the banner, not two and a half.
    test::TankTestWorld w;
    GameHudController* hud = GameHudController::Build(w.world);
    w.Frames(1);
    w.world.time().timeScale = 8.0f;
    hud->SetOnExtraGoldUI();
    // Seconds counts real time, so 0.2 s here is 0.2 * 8 = 1.6 s for the banner.
    w.Seconds(0.2f);
    EXPECT_FALSE(hud->extraGoldTimeShown) << "1.6 s of game time: the banner still holds";
    // Brings the total to 0.35 s, or 2.8 s of game time, which is past the banner's end.
    w.Seconds(0.15f);
    EXPECT_TRUE(hud->extraGoldTimeShown);
    EXPECT_FALSE(hud->IsBannerShown());
}

TEST(GameHud, ABannerAskedForWhileAnotherIsUpReplacesItAndTheFirstCountsAsFolded) {
    test::TankTestWorld w;
    GameHudController* hud = GameHudController::Build(w.world);
    w.Frames(1);
    hud->SetOnExtraGoldUI();
    w.Seconds(0.8f);
    // The banner must be fully open here; if it were still folded, finding scale 0 after the next
    // call would prove nothing.
    ASSERT_NEAR(hud->extraGoldBanner->transform().localScale().y, 1.0f, 1e-4f);
    hud->SetOnWaveUI(11);  // the extra gold wave's own wave banner
    // Checked with no step in between: the call itself folds the old banner and opens the clock
    // that was waiting for it.
    EXPECT_FLOAT_EQ(hud->extraGoldBanner->transform().localScale().y, 0.0f) << "never two banners at once";
    EXPECT_TRUE(hud->extraGoldTimeShown) << "what follows the cut banner still happens";
    EXPECT_TRUE(hud->extraGoldTimeUI->activeSelf());
    // The new banner runs on its own timing from the moment it was asked for, so 0.7 s later it is
    // inside its 1 s hold.
    w.Seconds(0.7f);
    EXPECT_NEAR(hud->waveBanner->transform().localScale().y, 1.0f, 1e-4f);
    w.Seconds(1.2f);
    EXPECT_FLOAT_EQ(hud->waveBanner->transform().localScale().y, 0.0f);
    EXPECT_FALSE(hud->IsBannerShown());
}

}  // namespace
}  // namespace qs

namespace qs {
namespace {

TEST(GameHudBuffs, IconsStackWithoutGapsAndRunDownWithTheBuff) {
    test::TankTestWorld w;
    GameHudController* hud = GameHudController::Build(w.world);
    w.Frames(1);
    hud->SetOnUI();
    // Slots are fixed per ability, 0 for EscapeSystem and 2 for Rampage, whereas the position
    // depends on which icons are showing.
    auto at = [hud](int slot) {
        return hud->abilityIcons[static_cast<size_t>(slot)]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
    };
    const glm::vec2 start = hud->abilityIconStartPos;
    hud->SetOnOffAbilityUI(UserConfig::AbilityType::EscapeSystem, true);
    hud->SetOnOffAbilityUI(UserConfig::AbilityType::Rampage, true);
    EXPECT_EQ(at(0), start);
    // Places are given out to visible icons only. Slot 1 is off, so slot 2 takes the second place,
    // one step of 120 down, not the third.
    EXPECT_EQ(at(2), start + glm::vec2(0.0f, -120.0f)) << "Rampage right under EscapeSystem";
    hud->SetOnOffAbilityUI(UserConfig::AbilityType::EscapeSystem, false);
    EXPECT_EQ(at(2), start) << "moves up into the first place";

    // Rampage runs: full at the start, then its share of the time left, the whole seconds shown.
    w.Gun().CurrRampageDuration = w.config.rampageDuration;
    // The fill is the gun's time left divided by the configured duration, so the time is set first
    // and the icon starts at exactly 1.
    hud->PlayAbilityIconFx(UserConfig::AbilityType::Rampage);
    EXPECT_FLOAT_EQ(hud->activeSkillFillImage[2]->fillAmount, 1.0f);
    EXPECT_TRUE(hud->activeSkillTimeUI[2]->activeSelf());
    w.Gun().CurrRampageDuration = w.config.rampageDuration * 0.5f;
    w.Frames(1);
    EXPECT_NEAR(hud->activeSkillFillImage[2]->fillAmount, 0.5f, 1e-4f);
    EXPECT_EQ(hud->activeSkillRemainTimeText[2]->text(), std::to_string(static_cast<int>(w.config.rampageDuration * 0.5f)));
    // A countdown can end slightly below zero. The fill must then stop at 0 and the time display
    // close, without a negative share.
    w.Gun().CurrRampageDuration = -0.01f;
    w.Frames(1);
    EXPECT_FLOAT_EQ(hud->activeSkillFillImage[2]->fillAmount, 0.0f);
    EXPECT_FALSE(hud->activeSkillTimeUI[2]->activeSelf());
    EXPECT_TRUE(hud->abilityIcons[2]->gameObject().activeSelf()) << "the icon stays, at rest";
}

TEST(GameHudLabels, SpecialModeShowsTheDifficultyAndItsWavesFromOne) {
    test::TankTestWorld w;
    GameHudController* hud = GameHudController::Build(w.world);
    w.Frames(1);
    w.game->IsSpecialMode = true;
    hud->SetModeUI(2);
    hud->SetOnUI();
    EXPECT_FALSE(hud->stageText->gameObject().activeSelf());
    EXPECT_TRUE(hud->challengeModeText->gameObject().activeSelf());
    EXPECT_TRUE(hud->waveText->gameObject().activeSelf());
    // The flag is cleared before SetStageUI is called, which then brings back the stage label in
    // place of the difficulty.
    w.game->IsSpecialMode = false;
    hud->SetStageUI();
    EXPECT_TRUE(hud->stageText->gameObject().activeSelf());
    EXPECT_FALSE(hud->challengeModeText->gameObject().activeSelf());
}

TEST(GameHudLabels, LosingTheWindowMidWaveOpensThePauseMenu) {
    test::TankTestWorld w;
    GameHudController* hud = GameHudController::Build(w.world);
    PauseUIController* pause = PauseUIController::Build(w.world, false);
    w.Frames(1);
    w.game->WaveIndex = 3;  // a wave under way
    hud->SetOnUI();
    w.Frames(1);
    // Confirms that an open HUD alone does not bring up the menu, so the lost focus below is what
    // opens it.
    EXPECT_FALSE(pause->IsVisible());
    // The event is only queued here; the HUD reacts during the next frame.
    engine::Input::PushFocusLost();
    w.Frames(1);
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_EQ(w.world.time().timeScale, 0.0f);
    pause->CloseUI();
    // Gives the closed menu time to go away, otherwise the last check could still see it.
    w.Frames(20);
    // Between waves (HUD closed) nothing opens.
    hud->CloseUI();
    // Uses the other way of losing the app, a pause instead of lost focus. The wave index is still
    // 3, so it is the closed HUD that keeps the menu away.
    engine::Input::PushApplicationPause(true);
    w.Frames(1);
    EXPECT_FALSE(pause->IsVisible());
}

}  // namespace
}  // namespace qs
