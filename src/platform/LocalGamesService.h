#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GamesService.h"

namespace platform {

// The games service kept on this device: the desktop's own, and the simulated phone's
// (--simulate-mobile) with a sign-in whose answer is chosen (--signin). Achievements and
// leaderboard scores live as two JSON files in `folder`, each written beside and renamed over so
// a crash leaves the old file whole; a damaged file is set aside with a log line and that part
// starts afresh, the other is kept. Answers come from Poll on a later frame, as a platform's do.
class LocalGamesService final : public GamesService {
public:
    enum class SignInAnswer { Ok, Fail, Never };
    static std::optional<SignInAnswer> ParseSignInAnswer(std::string_view word);
    static const char* SignInAnswerName(SignInAnswer answer);

    struct Score {
        std::int64_t score = 0;
        std::string time;  // when it was reported, "yyyy/MM/dd HH:mm:ss"
    };
    static constexpr const char* kAchievementsFile = "achievements.json";
    static constexpr const char* kLeaderboardFile = "leaderboard.json";
    static constexpr std::size_t kKeptScores = 10;            // best scores kept per leaderboard
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 16;  // far above what the game writes

    // `folder` empty: nothing is read or written. `nowText` stamps reports.
    LocalGamesService(std::filesystem::path folder, SignInAnswer answer, std::function<std::string()> nowText);

    void Initialize(bool savedGames) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsAuthenticated() const override { return authenticated_; }
    void Authenticate(std::function<void(bool signedIn)> onResult) override;
    void ReportProgress(const std::string& achievementId, std::function<void(bool)> callback) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) override;
    void Poll() override;

    void SetAuthenticated(bool on) { authenticated_ = on; }
    SignInAnswer signInAnswer() const { return answer_; }
    // Achievements unlocked by reports of this run, in order.
    const std::vector<std::string>& ReportedAchievements() const { return reported_; }
    // Every unlocked achievement with when it was unlocked.
    const std::map<std::string, std::string>& Achievements() const { return achievements_; }
    // Rises with every change of the achievements or scores (a screen redraws when it moves).
    int revision() const { return revision_; }
    // A leaderboard's best scores, highest first.
    const std::vector<Score>& Scores(const std::string& leaderboardId) const;

private:
    void Later(std::function<void()> answer);
    void LoadFiles();
    bool SaveAchievements() const;
    bool SaveLeaderboards() const;

    std::filesystem::path folder_;
    SignInAnswer answer_;
    std::function<std::string()> nowText_;
    bool initialized_ = false;
    bool authenticated_ = false;
    int revision_ = 0;
    std::vector<std::string> reported_;
    std::map<std::string, std::string> achievements_;
    std::map<std::string, std::vector<Score>> leaderboards_;
    std::vector<std::function<void()>> due_;
};

}  // namespace platform
