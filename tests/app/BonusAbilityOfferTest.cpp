// The bonus-ability offer at the start of a battle after a lost one, in the real game scene:
// it never offers what the tank has, declining grants nothing, the video grants exactly once
// (on the desktop at once, on a phone only for an earned reward), and the battle always goes
// on to its ability choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../shell/FakeAdService.h"
#include "GameRun.h"
#include "battle/AbilitySelectUIController.h"
#include "battle/InGameManager.h"
#include "core/UserData.h"
#include "engine/ui/Button.h"
#include "lobby/MainUIController.h"
#include "lobby/SpecialAbilityUIController.h"
#include "platform/PlatformKind.h"
#include "shell/PopupUIController.h"
#include "tank/TankController.h"

namespace qs {
namespace {

using test::GameRun;
using test::FakeAdService;
using Ability = UserConfig::AbilityType;

constexpr Ability kOffered[] = {Ability::MultiShot, Ability::MinigunDrone, Ability::GuardianTurret};

// From the lobby: a battle of stage 5 that follows a game over.
void StartAfterLoss(GameRun& g) {
    UserData::Instance().currentStage = 5;
    InGameManager::Instance->isGameOverPrevPlay = true;
    MainUIController::Instance->StartGame();
    g.Seconds(1.0);
}

int OwnedOffered() {
    return static_cast<int>(std::count_if(std::begin(kOffered), std::end(kOffered), [](Ability a) {
        return TankController::Instance->IsAbilitySelected(a);
    }));
}

bool ChoiceOpen() { return AbilitySelectUIController::Instance->IsVisible(); }

TEST(BonusAbilityOffer, NeverOffersAnAbilityTheTankHas) {
    GameRun g;
    ASSERT_TRUE(g.error().empty()) << g.error();
    StartAfterLoss(g);
    SpecialAbilityUIController* panel = SpecialAbilityUIController::Instance;
    ASSERT_TRUE(panel->IsVisible());
    EXPECT_FALSE(ChoiceOpen());
    panel->CloseUI();
    g.Seconds(0.5);
    // Owning two of the three leaves only the third, however the draw falls.
    TankController::Instance->AddAbility(Ability::MultiShot);
    TankController::Instance->AddAbility(Ability::GuardianTurret);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(panel->SetOnUI(nullptr));
        EXPECT_EQ(panel->abilityType, Ability::MinigunDrone);
        panel->CloseUI();
        g.Seconds(0.3);
    }
    // With all three owned there is nothing to offer: the panel stays shut.
    TankController::Instance->AddAbility(Ability::MinigunDrone);
    bool closed = false;
    EXPECT_FALSE(panel->SetOnUI([&closed] { closed = true; }));
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(closed);
    EXPECT_TRUE(SpecialAbilityUIController::Candidates([](Ability) { return true; }).empty());
}

enum class Press { Close, Back, Video };

struct Case {
    const char* name;
    bool phone;
    FakeAdService::Answer answer;
    Press press;
    bool granted;
    bool networkPopup;
};

TEST(BonusAbilityOffer, DecliningOrWatchingAndTheChoiceFollows) {
    using Answer = FakeAdService::Answer;
    const Case cases[] = {
        {"close control", false, Answer::EarnThenClose, Press::Close, false, false},
        {"back key", false, Answer::EarnThenClose, Press::Back, false, false},
        {"video on the desktop", false, Answer::EarnThenClose, Press::Video, true, false},
        {"video on a phone, reward earned", true, Answer::EarnThenClose, Press::Video, true, false},
        {"video on a phone that fails to show", true, Answer::FailToShow, Press::Video, false, true},
        {"video on a phone closed early", true, Answer::CloseOnly, Press::Video, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sdk = FakeAdService::Install();
        sdk->answer = c.answer;
        platform::SetCurrentPlatform(c.phone ? platform::PlatformKind::Android : platform::PlatformKind::Other);
        {
            GameRun g;
            ASSERT_TRUE(g.error().empty()) << g.error();
            StartAfterLoss(g);
            SpecialAbilityUIController* panel = SpecialAbilityUIController::Instance;
            ASSERT_TRUE(panel->IsVisible());
            const Ability offered = panel->abilityType;
            const int viewsBefore = UserData::Instance().adViewCount;
            const int ownedBefore = OwnedOffered();
            switch (c.press) {
                case Press::Close: panel->closeButton->onClick.Invoke(); break;
                case Press::Back: g.PressBack(); break;
                case Press::Video:
                    panel->adButton->onClick.Invoke();
                    g.Seconds(0.5);
                    panel->adButton->onClick.Invoke();  // a second press pays nothing more
                    break;
            }
            g.Seconds(1.0);
            EXPECT_EQ(TankController::Instance->IsAbilitySelected(offered), c.granted);
            EXPECT_EQ(OwnedOffered(), ownedBefore + (c.granted ? 1 : 0));
            const std::vector<Ability>& picked = InGameManager::Instance->pickedAbilities;
            EXPECT_EQ(std::count(picked.begin(), picked.end(), offered), c.granted ? 1 : 0);
            EXPECT_EQ(UserData::Instance().adViewCount, viewsBefore + (c.granted ? 1 : 0));
            EXPECT_EQ(PopupUIController::Instance()->IsVisible(), c.networkPopup);
            if (c.networkPopup || (c.press == Press::Video && !c.granted)) {
                // Nothing earned: the offer stays up until declined.
                EXPECT_TRUE(panel->IsVisible());
                EXPECT_FALSE(ChoiceOpen());
                if (c.networkPopup) PopupUIController::Instance()->okButton->onClick.Invoke();
                g.Seconds(0.5);
                panel->closeButton->onClick.Invoke();
                g.Seconds(1.0);
                EXPECT_FALSE(TankController::Instance->IsAbilitySelected(offered));
            }
            EXPECT_FALSE(panel->IsVisible());
            EXPECT_TRUE(ChoiceOpen());
        }
        platform::SetCurrentPlatform(platform::PlatformKind::Other);
        AdmobManager::serviceFactory = nullptr;
    }
}

}  // namespace
}  // namespace qs
