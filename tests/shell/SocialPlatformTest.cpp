// The games service: sign-in with its time-out on the frame clock, the achievement catch-up,
// reports and the local service's files (written whole, a damaged one set aside and started
// afresh without touching the other).
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "../lobby/LobbyScene.h"
#include "battle/EnemyManager.h"
#include "platform/LocalGamesService.h"
#include "shell/MobileSocialPlatformManager.h"

namespace qs {
namespace {

using Answer = platform::LocalGamesService::SignInAnswer;

// A service whose sign-in answers when the test says so (or never).
class HeldGamesService final : public platform::GamesService {
public:
    void Initialize(bool) override {}
    bool IsInitialized() const override { return true; }
    bool IsAuthenticated() const override { return signedIn; }
    void Authenticate(std::function<void(bool)> onResult) override { held.push_back(std::move(onResult)); }
    void ReportProgress(const std::string& id, std::function<void(bool)> cb) override {
        reports.push_back(id);
        if (cb) cb(signedIn);
    }
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> cb) override {
        if (cb) cb(signedIn);
    }
    void Answer(bool ok) {
        signedIn = ok;
        std::vector<std::function<void(bool)>> answers;
        answers.swap(held);
        for (auto& answer : answers)
            if (answer) answer(ok);
    }
    bool signedIn = false;
    std::vector<std::function<void(bool)>> held;
    std::vector<std::string> reports;
};

struct SocialScene : test::LobbyScene {
    MobileSocialPlatformManager& social = MobileSocialPlatformManager::Instance(world);
    std::vector<std::pair<bool, double>> heard;  // (answer, real time it came)
    std::function<void(bool)> Recorder() {
        return [this](bool ok) { heard.emplace_back(ok, world.time().realtimeSinceStartup); };
    }
    HeldGamesService& Held() {
        auto service = std::make_unique<HeldGamesService>();
        HeldGamesService& held = *service;
        social.UseService(std::move(service));
        return held;
    }
};

std::filesystem::path GamesFolder(const test::LobbyScene& s) {
    return s.store.Dir() / MobileSocialPlatformManager::kGamesFolder;
}

TEST(SocialPlatform, SignInAnswersOnceAndATimeOutReportsFailureAfterFiveSeconds) {
    struct Case {
        Answer answer;
        bool signedIn;
        double earliest, latest;  // s of real time after the request when the answer is heard
    } cases[] = {{Answer::Ok, true, 0.0, 0.1}, {Answer::Fail, false, 0.0, 0.1}, {Answer::Never, false, 5.0, 5.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::LocalGamesService::SignInAnswerName(c.answer));
        MobileSocialPlatformManager::SetSignInAnswer(c.answer);
        SocialScene s;
        s.world.time().timeScale = 0.0f;  // asked from a paused game: the wait is real time
        const double asked = s.world.time().realtimeSinceStartup;
        s.social.Authenticate(s.Recorder());
        s.Seconds(8.0f);
        ASSERT_EQ(s.heard.size(), 1u) << "one answer per request, whoever gives it";
        EXPECT_EQ(s.heard[0].first, c.signedIn);
        EXPECT_EQ(s.social.IsAuthenticated(), c.signedIn);
        EXPECT_GE(s.heard[0].second - asked, c.earliest);
        EXPECT_LE(s.heard[0].second - asked, c.latest);
    }
    MobileSocialPlatformManager::SetSignInAnswer(Answer::Ok);
}

// Answers the service gives after the time-out: a success still arrives (the player is signed in
// after all), a refusal is not heard a second time. The saved-games gate hears exactly once.
TEST(SocialPlatform, LateAnswersAfterTheTimeOut) {
    for (bool lateAnswer : {true, false}) {
        SCOPED_TRACE(lateAnswer ? "late success" : "late refusal");
        SocialScene s;
        HeldGamesService& held = s.Held();
        s.social.Authenticate(s.Recorder());
        std::vector<bool> gate;
        s.social.SignIn([&](bool ok) { gate.push_back(ok); });
        s.Seconds(4.9f);
        EXPECT_TRUE(s.heard.empty());
        s.Seconds(0.2f);
        ASSERT_EQ(s.heard.size(), 1u);
        EXPECT_FALSE(s.heard[0].first);
        EXPECT_EQ(gate, std::vector<bool>{false});
        held.Answer(lateAnswer);
        s.Seconds(0.5f);
        if (lateAnswer) {
            ASSERT_EQ(s.heard.size(), 2u);
            EXPECT_TRUE(s.heard[1].first);
        } else {
            EXPECT_EQ(s.heard.size(), 1u);
        }
        EXPECT_EQ(gate, std::vector<bool>{false}) << "the gate went on without the service";
    }
}

// Every sign-in answer, success or refusal, catches up on the achievements of the boss blocks
// begun: 1 to min((stage - 1) / 5 + 1, 8), once the game scene's enemy manager is there.
TEST(SocialPlatform, SignInCatchesUpOnAchievements) {
    struct Case {
        int stage;
        bool enemyManager;
        int reported;
    } cases[] = {{0, true, 0},  {1, true, 1},  {5, true, 1},   {6, true, 2},  {23, true, 5},
                 {35, true, 7}, {36, true, 8}, {400, true, 8}, {23, false, 5}};
    for (const Case& c : cases) {
        for (bool signInSucceeds : {true, false}) {
            SCOPED_TRACE("stage " + std::to_string(c.stage) + (signInSucceeds ? " signed in" : " refused"));
            SocialScene s;
            UserData::Instance().currentStage = c.stage;
            if (c.enemyManager) s.world.CreateObject("EnemyManager")->AddComponent<EnemyManager>();
            HeldGamesService& held = s.Held();
            s.social.Authenticate(s.Recorder());
            held.Answer(signInSucceeds);
            if (!c.enemyManager) {
                // Answered before the game scene: the catch-up waits for it, and runs once.
                s.Frame(2);
                EXPECT_TRUE(held.reports.empty());
                s.world.CreateObject("EnemyManager")->AddComponent<EnemyManager>();
                s.Frame(3);
            }
            ASSERT_EQ(held.reports.size(), static_cast<size_t>(c.reported));
            for (int i = 0; i < c.reported; ++i)
                EXPECT_EQ(held.reports[static_cast<size_t>(i)], MobileSocialPlatformManager::AchievementId(i + 1));
        }
    }
}

// Reports made while signed in are kept in the data folder and read back by the next run; while
// signed out nothing is taken. A leaderboard keeps its best scores, highest first.
TEST(SocialPlatform, ReportsAreKeptOnDiskAcrossRuns) {
    SocialScene s;
    platform::LocalGamesService* service = s.social.localService();
    ASSERT_NE(service, nullptr);
    std::vector<bool> taken;
    auto record = [&](bool ok) { taken.push_back(ok); };
    s.social.ReportProgress(MobileSocialPlatformManager::AchievementId(7), record);
    MobileSocialPlatformManager::ReportStage(12);
    s.Frame(2);
    EXPECT_EQ(taken, std::vector<bool>{false});
    EXPECT_TRUE(service->Achievements().empty());
    EXPECT_FALSE(std::filesystem::exists(GamesFolder(s) / platform::LocalGamesService::kAchievementsFile));

    s.social.Authenticate(nullptr);
    s.Frame(2);
    ASSERT_TRUE(s.social.IsAuthenticated());
    s.social.ReportProgress(MobileSocialPlatformManager::AchievementId(7), record);
    s.social.ReportProgress(MobileSocialPlatformManager::AchievementId(7), record);  // once is kept
    for (int stage = 2; stage <= 14; ++stage) MobileSocialPlatformManager::ReportStage(stage);
    MobileSocialPlatformManager::ReportStage(3);  // below the best ten: not kept
    s.Frame(2);
    EXPECT_EQ(taken, (std::vector<bool>{false, true, true}));

    platform::LocalGamesService again(GamesFolder(s), Answer::Ok, [] { return std::string("2026/01/01 00:00:00"); });
    EXPECT_EQ(again.Achievements().size(), 1u);
    EXPECT_TRUE(again.Achievements().count(MobileSocialPlatformManager::AchievementId(7)));
    const auto& scores = again.Scores(MobileSocialPlatformManager::kLeaderboardId);
    ASSERT_EQ(scores.size(), platform::LocalGamesService::kKeptScores);
    EXPECT_EQ(scores.front().score, 14);
    EXPECT_EQ(scores.back().score, 5);
    for (const char* file :
         {platform::LocalGamesService::kAchievementsFile, platform::LocalGamesService::kLeaderboardFile})
        EXPECT_FALSE(std::filesystem::exists(GamesFolder(s) / (std::string(file) + ".new"))) << file;
}

// A damaged file is set aside and that part starts afresh; the other file is kept whole.
TEST(SocialPlatform, ADamagedFileIsSetAsideAndTheOtherKept) {
    const std::string goodAchievements = R"({"achievement_snakes_dont_eat_tank": "2026/12/24 10:00:00"})";
    const std::string goodScores = R"({"leaderboard_ranking_board": [{"score": 31, "time": "2026/12/24 10:00:00"}]})";
    struct Case {
        const char* name;
        bool achievementsDamaged;  // else the leaderboard file is
        std::string text;
    } cases[] = {
        {"not JSON", true, "{\"achievement_x\": "},
        {"a list", true, "[1, 2]"},
        {"a number as time", true, R"({"achievement_x": 5})"},
        {"empty", false, ""},
        {"negative score", false, R"({"leaderboard_ranking_board": [{"score": -4, "time": "t"}]})"},
        {"fractional score", false, R"({"leaderboard_ranking_board": [{"score": 4.5, "time": "t"}]})"},
        {"scores not a list", false, R"({"leaderboard_ranking_board": {"score": 4}})"},
        {"too large", false, std::string(platform::LocalGamesService::kMaxFileBytes + 1, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempStore store;
        const std::filesystem::path folder = store.Dir() / "games";
        std::filesystem::create_directories(folder);
        auto write = [&](const char* file, const std::string& text) { std::ofstream(folder / file) << text; };
        write(platform::LocalGamesService::kAchievementsFile, c.achievementsDamaged ? c.text : goodAchievements);
        write(platform::LocalGamesService::kLeaderboardFile, c.achievementsDamaged ? goodScores : c.text);
        platform::LocalGamesService service(folder, Answer::Ok, [] { return std::string("2026/12/25 09:00:00"); });
        const std::string damaged = c.achievementsDamaged ? platform::LocalGamesService::kAchievementsFile
                                                          : platform::LocalGamesService::kLeaderboardFile;
        EXPECT_TRUE(std::filesystem::exists(folder / (damaged + ".damaged")));
        EXPECT_FALSE(std::filesystem::exists(folder / damaged));
        EXPECT_EQ(service.Achievements().size(), c.achievementsDamaged ? 0u : 1u);
        EXPECT_EQ(service.Scores(MobileSocialPlatformManager::kLeaderboardId).size(), c.achievementsDamaged ? 1u : 0u);
        // The fresh start is written whole at the next report; the kept part stays.
        service.SetAuthenticated(true);
        service.ReportProgress("achievement_death_from_above", nullptr);
        service.ReportScore(40, MobileSocialPlatformManager::kLeaderboardId, nullptr);
        platform::LocalGamesService reread(folder, Answer::Ok, nullptr);
        EXPECT_EQ(reread.Achievements().size(), c.achievementsDamaged ? 1u : 2u);
        EXPECT_EQ(reread.Scores(MobileSocialPlatformManager::kLeaderboardId).size(), c.achievementsDamaged ? 2u : 1u);
    }
}

}  // namespace
}  // namespace qs
