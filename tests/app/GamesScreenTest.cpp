// The lobby's ranking and achievement controls on the phones: the games service's screen when
// signed in, otherwise the loading cover while signing in, then the screen, nothing more
// (Android) or the iOS notice; the automatic sign-in is switched on by a sign-in that worked.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "core/UserData.h"
#include "lobby/MainUIController.h"
#include "platform/PlatformKind.h"
#include "shell/GamesServiceUIController.h"
#include "shell/LoadingUIController.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PopupUIController.h"

namespace qs::test {
namespace {

using Answer = MobileSocialPlatformManager::SignInAnswer;
using platform::PlatformKind;

TEST(GamesScreen, TheLobbyControlsSignInFirstAndShowTheScreen) {
    struct Case {
        const char* name;
        PlatformKind platform;
        Answer answer;
        bool leaderboard;
        double wait;  // s after the press when the outcome is looked at
        bool screen, popup, autoSignIn;
    } cases[] = {
        {"android, signed in on the way", PlatformKind::Android, Answer::Ok, true, 0.5, true, false, true},
        {"ios achievements, signed in", PlatformKind::IOS, Answer::Ok, false, 0.5, true, false, true},
        {"android, refused", PlatformKind::Android, Answer::Fail, true, 0.5, false, false, false},
        {"ios, refused: the notice", PlatformKind::IOS, Answer::Fail, true, 0.5, false, true, false},
        {"android, no answer: the cover goes after the time-out", PlatformKind::Android, Answer::Never, false, 5.5,
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetCurrentPlatform(c.platform);
        MobileSocialPlatformManager::SetSignInAnswer(c.answer);
        {
            GameRun run;
            ASSERT_TRUE(run.InLobby()) << run.error();
            const glm::vec2 at = MainUIController::Instance->LeaderboardButtonScreenPosition();
            EXPECT_GE(at.x, 0.0f) << "the phone lobby shows its group";
            MainUIController::Instance->OpenSocialScreen(c.leaderboard);
            run.Frames(1);
            if (c.answer == Answer::Never) {
                run.Seconds(4.5);
                EXPECT_TRUE(LoadingUIController::Instance()->IsVisible()) << "still waiting before 5 s";
            }
            run.Seconds(c.wait);
            GamesServiceUIController* screen = GamesServiceUIController::Instance;
            EXPECT_EQ(screen->IsVisible(), c.screen);
            if (c.screen) {
                EXPECT_EQ(screen->view, c.leaderboard ? GamesServiceUIController::View::Leaderboard
                                                      : GamesServiceUIController::View::Achievements);
            }
            EXPECT_FALSE(LoadingUIController::Instance()->IsVisible());
            EXPECT_EQ(PopupUIController::Instance()->IsVisible(), c.popup);
            EXPECT_EQ(UserData::GetIsAutoSocialAuthenticate(), c.autoSignIn);
        }
        platform::SetCurrentPlatform(PlatformKind::Other);
        MobileSocialPlatformManager::SetSignInAnswer(Answer::Ok);
    }
}

// Other platforms have no games-service controls in the lobby.
TEST(GamesScreen, TheDesktopLobbyHasNoGamesControls) {
    GameRun run;
    ASSERT_TRUE(run.InLobby()) << run.error();
    EXPECT_LT(MainUIController::Instance->LeaderboardButtonScreenPosition().x, 0.0f);
}

}  // namespace
}  // namespace qs::test
