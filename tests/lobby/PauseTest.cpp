/*
 * Exercises the battle's pause panel in a scripted scene: each test opens it with a stage, wave,
 * mode and destroyed count, or works on its ability list, then reads what it shows. A small clock
 * component in the same world adds up delta time and physics steps, so the tests can see whether
 * game time really moved and not just what timeScale says. Opening the panel sets timeScale to 0;
 * closing it, the back key and leaving the battle bring it back to 1. The developer buttons depend
 * on a flag given when the panel is built, so their test sets up its own scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "LobbyScene.h"
#include "core/LocalizationTextSetting.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "lobby/PauseUIController.h"
#include "shell/PopupUIController.h"

namespace qs {
namespace {

using test::LobbyScene;
using Ability = UserConfig::AbilityType;

// Counts the game time its frame updates and physics steps see.
class GameClock : public engine::Behaviour {
public:
    // Both counters only grow, so a test copies them first and compares against the copy.
    float frameTime = 0.0f;
    int steps = 0;
    void Update() override { frameTime += world().time().deltaTime; }
    void FixedUpdate() override { ++steps; }
};

// The panel and the clock are components in the world held by s, so the fixture keeps plain
// pointers and deletes neither.
class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        pause = PauseUIController::Build(s.world, false);
        clock = s.world.CreateObject("Clock")->AddComponent<GameClock>();
        s.Frame(2);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    LobbyScene s;
    PauseUIController* pause = nullptr;
    GameClock* clock = nullptr;
};

TEST_F(PauseTest, OpenPanelFreezesGameTimeWhileItsAnimationRuns) {
    pause->SetOnUI(4, 3, false, 17);
    // Copied after the panel opens, because the two frames run in SetUp have already moved the
    // counters.
    const float frameTime = clock->frameTime;
    const int steps = clock->steps;
    s.Seconds(1.0f);
    EXPECT_EQ(s.world.time().timeScale, 0.0f);
    EXPECT_FLOAT_EQ(clock->frameTime, frameTime);
    EXPECT_EQ(clock->steps, steps);
    EXPECT_FLOAT_EQ(pause->canvasGroup->alpha, 1.0f) << "the fade-in runs in real time";
    EXPECT_EQ(LobbyScene::TextOf(pause->stageText), "Stage 4");
    EXPECT_EQ(LobbyScene::TextOf(pause->waveText), "Wave 3");
    EXPECT_EQ(LobbyScene::TextOf(pause->destroyedText), "17");

    pause->CloseUI();
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    s.Seconds(0.5f);
    // Half a second should add about 0.5 to frameTime, and 0.4 leaves room for frame granularity.
    // More than 20 steps in that time means a physics step shorter than 25 ms.
    EXPECT_GT(clock->frameTime, frameTime + 0.4f);
    EXPECT_GT(clock->steps, steps + 20);
}

TEST_F(PauseTest, BackKeyClosesThePanelAndRestoresTime) {
    pause->SetOnUI(4, 3, false, 0);
    s.Frame(2);
    s.back.HandleBackPress();
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    s.Seconds(0.5f);
    EXPECT_FALSE(pause->IsVisible());
    // Closing must also take the panel off the back-key handlers, or a later press would still
    // reach a hidden menu.
    for (const auto& handler : s.back.Handlers()) EXPECT_NE(handler.target, pause);
}

TEST_F(PauseTest, ExitClosesThenEndsTheBattle) {
    EXPECT_TRUE(pause->devButtons.empty()) << "developer buttons only with --dev";
    // Starting at -1 lets the check below tell a callback that was not called (-1) from one called
    // while time was still frozen (0).
    float scaleAtExit = -1.0f;
    pause->onExit = [&] { scaleAtExit = s.world.time().timeScale; };
    pause->SetOnUI(4, 3, false, 0);
    pause->ExitGame();
    EXPECT_EQ(scaleAtExit, 1.0f);
}

// Leaving drops the battle's gold, so the exit control asks first; "No" and the back key keep
// the battle paused.
TEST_F(PauseTest, ExitAsksBeforeLeaving) {
    PopupUIController* popup = PopupUIController::Build(s.world);
    s.Frame(2);
    int exits = 0;
    pause->onExit = [&] { ++exits; };
    // Opens the menu, presses exit and stops at the unanswered question, so each answer can be
    // tried from there.
    auto pressExit = [&] {
        pause->SetOnUI(4, 3, false, 0);
        s.Frame(20);
        pause->exitButton->onClick.Invoke();
        s.Frame(20);
        EXPECT_TRUE(popup->IsVisible());
        EXPECT_EQ(exits, 0) << "nothing left before the answer";
        EXPECT_EQ(LobbyScene::TextOf(popup->titleText), "Leave the battle?");
    };
    pressExit();
    popup->cancelButton->onClick.Invoke();
    s.Frame(20);
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_EQ(s.world.time().timeScale, 0.0f);
    // "No" left the menu open, so the second question comes straight from its exit button, without
    // another SetOnUI.
    pause->exitButton->onClick.Invoke();
    s.Frame(20);
    s.back.HandleBackPress();  // the popup answers the back key, not the menu
    s.Frame(20);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(pause->IsVisible());
    EXPECT_EQ(exits, 0);

    // The third question is answered with OK: onExit runs once, the menu closes and time runs
    // again.
    pause->exitButton->onClick.Invoke();
    s.Frame(20);
    popup->okButton->onClick.Invoke();
    s.Frame(20);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(pause->IsVisible());
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
}

TEST_F(PauseTest, WaveTextByMode) {
    // Challenge waves show their number less 5: wave 8 gives "Wave 3" and wave 6 gives "Wave 1".
    // Challenge mode also shows the level text in place of the stage text, which is why one flag
    // checks both.
    struct Case {
        int stage, wave;
        bool challenge;
        const char* wave_text;
        bool stageShown;
    };
    const Case cases[] = {{5, 4, false, "Wave 4", true},
                          {5, 11, false, "", true},  // the extra gold wave has no number
                          {1, 8, true, "Wave 3", false},
                          {2, 6, true, "Wave 1", false}};
    for (const Case& c : cases) {
        pause->SetOnUI(c.stage, c.wave, c.challenge, 0);
        EXPECT_EQ(LobbyScene::TextOf(pause->waveText), c.wave_text) << c.wave;
        EXPECT_EQ(pause->stageText->gameObject().activeSelf(), c.stageShown);
        EXPECT_EQ(pause->levelText->gameObject().activeSelf(), !c.stageShown);
        pause->CloseUI();
    }
    pause->SetOnUI(2, 7, true, 0);
    EXPECT_NE(LobbyScene::TextOf(pause->levelText).find("Hard"), std::string::npos);
}

TEST_F(PauseTest, AbilityListSkipsHealAndDuplicatesAndShowsInOrder) {
    // Five calls leave two entries: Heal is dropped both times, the second Shield is a repeat, and
    // ability 0 is a real ability, not a "none" value.
    pause->AddAbility(Ability::Heal);
    pause->AddAbility(Ability::Heal);
    pause->AddAbility(Ability::Shield);
    pause->AddAbility(Ability::Shield);
    pause->AddAbility(static_cast<Ability>(0));
    ASSERT_EQ(pause->AbilityList().size(), 2u);
    EXPECT_EQ(pause->AbilityList()[0], Ability::Shield);
    pause->SetOnUI(3, 2, false, 0);
    EXPECT_TRUE(pause->abilityIcons[0]->gameObject().activeSelf());
    EXPECT_TRUE(pause->abilityIcons[1]->gameObject().activeSelf());
    EXPECT_FALSE(pause->abilityIcons[2]->gameObject().activeSelf());
    EXPECT_EQ(pause->abilityIconTexts[0]->Key(), "skill_" + std::to_string(static_cast<int>(Ability::Shield)) + "_title");

    // Slot 1 holds ability 0, the second one accepted, so its description key is skill_0_txt.
    pause->SelectAbilitySlot(1);
    EXPECT_EQ(pause->infoText->Key(), "skill_0_txt");
    EXPECT_TRUE(pause->highlight->activeSelf());

    // One ability is left after this, so the refresh must switch the second icon off.
    pause->RemoveAbility(Ability::Shield);
    pause->RefreshAbilityUI();
    EXPECT_FALSE(pause->abilityIcons[1]->gameObject().activeSelf());
    pause->ClearAbility();
    EXPECT_TRUE(pause->AbilityList().empty());
}

TEST(PauseDevTest, DeveloperButtonsGiveTheAbilityAndShowIt) {
    engine::Log::SetStderrEnabled(false);
    LobbyScene s;
    PauseUIController* pause = PauseUIController::Build(s.world, true);
    s.Frame(2);
    ASSERT_EQ(pause->devButtons.size(), static_cast<size_t>(Ability::Count));
    EXPECT_EQ(pause->devButtons[10]->gameObject().name(), "AbilityCheatButton10");
    std::vector<Ability> given;
    // One press does two things: it hands the button's index to this callback as an ability, and
    // it adds that ability to the panel's own list.
    pause->addAbility = [&](Ability a) { given.push_back(a); };
    pause->devButtons[4]->onClick.Invoke();
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0], static_cast<Ability>(4));
    EXPECT_EQ(pause->AbilityList().size(), 1u);
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace qs
