/*
 * Keeps achievements and leaderboards in memory, loads them once in the constructor and rewrites
 * the whole matching JSON file after a change. Reports change the state at once, but their
 * callbacks go through Later into due_ and run in a following Poll; a sign-in takes effect only
 * there too. Reports made while signed out change nothing, yet still get a false answer. No lock
 * guards this state, so reports and Poll belong on one thread.
 */
#include "platform/LocalGamesService.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/io/Log.h"

namespace platform {

namespace {

// Applied both to reports and to loading, so an identifier that was accepted can be read back.
constexpr std::size_t kMaxIdLength = 128;
// Checked only on loading: nowText must return 1 to 32 bytes for a saved file to load again.
constexpr std::size_t kMaxTimeLength = 32;

bool ShortText(const nlohmann::json& value, std::size_t limit) {
    return value.is_string() && !value.get_ref<const std::string&>().empty() &&
           value.get_ref<const std::string&>().size() <= limit;
}

// Written beside the file, flushed to the disk, then renamed over it.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    const std::filesystem::path temp = file.string() + ".new";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // In these lines the call stands left of `&& ok`, so it runs even after an earlier failure;
    // fclose in particular must not be skipped. fflush hands the data to the system and fsync to
    // the disk, both before the rename, or a crash could leave the final name on incomplete
    // content.
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Both names are in the same folder, so the rename replaces the old file in one step.
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

// The file's JSON, or nullopt with `why` when it is missing (why empty) or cannot be used.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    // `why` stays empty here, which tells LoadFiles that there is nothing to set aside, as on a
    // first run.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        why = "cannot be read";
        return std::nullopt;
    }
    // The size is checked before the text is read into memory.
    if (size > LocalGamesService::kMaxFileBytes) {
        why = "too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    return json;
}

// One bad entry rejects the whole file; the caller assigns the result only on success, so no
// half-read map is used.
std::optional<std::map<std::string, std::string>> ParseAchievements(const nlohmann::json& json, std::string& why) {
    std::map<std::string, std::string> out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key().empty() || it.key().size() > kMaxIdLength || !ShortText(it.value(), kMaxTimeLength)) {
            why = "an entry is not an identifier with its unlock time";
            return std::nullopt;
        }
        out[it.key()] = it.value().get<std::string>();
    }
    return out;
}

std::optional<std::map<std::string, std::vector<LocalGamesService::Score>>> ParseLeaderboards(
    const nlohmann::json& json, std::string& why) {
    std::map<std::string, std::vector<LocalGamesService::Score>> out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // A list longer than kKeptScores counts as damage and is not cut down.
        if (it.key().empty() || it.key().size() > kMaxIdLength || !it.value().is_array() ||
            it.value().size() > LocalGamesService::kKeptScores) {
            why = "a leaderboard is not a short list of scores";
            return std::nullopt;
        }
        std::vector<LocalGamesService::Score>& scores = out[it.key()];
        for (const nlohmann::json& entry : it.value()) {
            // The order of the tests matters: contains must precede operator[], which on a const
            // object requires the key to exist. A score of 12.5 fails is_number_integer, and -1
            // fails the range test.
            if (!entry.is_object() || !entry.contains("score") || !entry["score"].is_number_integer() ||
                entry["score"].get<std::int64_t>() < 0 || !entry.contains("time") ||
                !ShortText(entry["time"], kMaxTimeLength)) {
                why = "a score is not a whole number of at least 0 with its time";
                return std::nullopt;
            }
            scores.push_back({entry["score"].get<std::int64_t>(), entry["time"].get<std::string>()});
        }
        // ReportScore takes back() as the lowest kept score, so the list must be in descending
        // order whatever the file's order was.
        std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    }
    return out;
}

// A damaged file is kept for whoever wants to look, under a name the game never reads.
void SetAside(const std::filesystem::path& file, const std::string& why) {
    std::error_code ec;
    const std::filesystem::path aside = file.string() + ".damaged";
    // Moving the file away matters because the next save would otherwise replace its content. An
    // earlier ".damaged" file of the same name is overwritten.
    std::filesystem::rename(file, aside, ec);
    engine::LogWarning("games service: ", file.filename().string(), " is damaged (", why, "); ",
                       ec ? "it could not be set aside" : "set aside as " + aside.filename().string(),
                       ", that part starts afresh");
}

}  // namespace

std::optional<LocalGamesService::SignInAnswer> LocalGamesService::ParseSignInAnswer(std::string_view word) {
    if (word == "ok") return SignInAnswer::Ok;
    if (word == "fail") return SignInAnswer::Fail;
    if (word == "never") return SignInAnswer::Never;
    return std::nullopt;
}

const char* LocalGamesService::SignInAnswerName(SignInAnswer answer) {
    switch (answer) {
        case SignInAnswer::Ok:
            return "ok";
        case SignInAnswer::Fail:
            return "fail";
        case SignInAnswer::Never:
            return "never";
    }
    // Reached only by a value outside the enumeration.
    return "ok";
}

LocalGamesService::LocalGamesService(std::filesystem::path folder, SignInAnswer answer,
                                     std::function<std::string()> nowText)
    : folder_(std::move(folder)), answer_(answer), nowText_(std::move(nowText)) {
    LoadFiles();
}

void LocalGamesService::LoadFiles() {
    if (folder_.empty()) return;
    std::string why;
    const std::filesystem::path achievementsFile = folder_ / kAchievementsFile;
    if (auto json = ReadJson(achievementsFile, why)) {
        if (auto parsed = ParseAchievements(*json, why)) achievements_ = std::move(*parsed);
    }
    if (!why.empty()) SetAside(achievementsFile, why);
    // Without this, damage in the achievements file would also set aside a good leaderboard file.
    why.clear();
    const std::filesystem::path leaderboardFile = folder_ / kLeaderboardFile;
    if (auto json = ReadJson(leaderboardFile, why)) {
        if (auto parsed = ParseLeaderboards(*json, why)) leaderboards_ = std::move(*parsed);
    }
    if (!why.empty()) SetAside(leaderboardFile, why);
}

bool LocalGamesService::SaveAchievements() const {
    // Memory-only use counts as saved, so reports are still answered with true.
    if (folder_.empty()) return true;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [id, time] : achievements_) json[id] = time;
    return WriteAtomically(folder_ / kAchievementsFile, json.dump(2) + "\n");
}

bool LocalGamesService::SaveLeaderboards() const {
    if (folder_.empty()) return true;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [id, scores] : leaderboards_) {
        nlohmann::json list = nlohmann::json::array();
        // Each inner pair becomes a key and its value, giving an object with "score" and "time" as
        // ParseLeaderboards expects.
        for (const Score& s : scores) list.push_back({{"score", s.score}, {"time", s.time}});
        json[id] = std::move(list);
    }
    return WriteAtomically(folder_ / kLeaderboardFile, json.dump(2) + "\n");
}

// `savedGames` only reaches the log; sign-in and reports do not depend on this call having been
// made.
void LocalGamesService::Initialize(bool savedGames) {
    initialized_ = true;
    engine::LogInfo("games service: local service initialised (saved games ", savedGames ? "on" : "off",
                    ", sign-in answers \"", SignInAnswerName(answer_), "\")");
}

void LocalGamesService::Later(std::function<void()> answer) { due_.push_back(std::move(answer)); }

void LocalGamesService::Poll() {
    if (due_.empty()) return;
    std::vector<std::function<void()>> now;
    // An answer may call back into the service and queue another one. Swapping first keeps the
    // loop's vector unchanged, and the new answer waits for the next Poll.
    now.swap(due_);
    for (auto& answer : now) answer();
}

void LocalGamesService::Authenticate(std::function<void(bool signedIn)> onResult) {
    // Someone already signed in still gets an answer, even with Never; otherwise onResult is
    // dropped uncalled.
    if (!authenticated_ && answer_ == SignInAnswer::Never) {
        engine::LogInfo("games service: sign-in asked; this service never answers");
        return;
    }
    Later([this, onResult = std::move(onResult)] {
        // Fail does not sign anyone out: a player who is signed in when Poll runs this hears true.
        if (answer_ == SignInAnswer::Ok) authenticated_ = true;
        engine::LogInfo("games service: sign-in ", authenticated_ ? "succeeded" : "refused");
        if (onResult) onResult(authenticated_);
    });
}

void LocalGamesService::ReportProgress(const std::string& achievementId, std::function<void(bool)> callback) {
    bool taken = authenticated_ && !achievementId.empty() && achievementId.size() <= kMaxIdLength;
    // Reporting a known achievement again answers true but keeps the first unlock time, writes
    // nothing and leaves revision_ alone.
    if (taken && !achievements_.count(achievementId)) {
        achievements_[achievementId] = nowText_ ? nowText_() : std::string("----/--/-- --:--:--");
        reported_.push_back(achievementId);
        ++revision_;
        if (!SaveAchievements()) {
            engine::LogWarning("games service: ", kAchievementsFile, " could not be written");
            taken = false;
        }
    }
    engine::LogInfo("games service: achievement ", achievementId, taken ? " reported" : " not reported",
                    authenticated_ ? "" : " (signed out)");
    // `taken` is copied now, so a sign-in or sign-out before the next Poll does not alter this
    // answer.
    Later([callback = std::move(callback), taken] {
        if (callback) callback(taken);
    });
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> callback) {
    bool taken = authenticated_ && score >= 0 && !leaderboardId.empty() && leaderboardId.size() <= kMaxIdLength;
    if (taken) {
        std::vector<Score>& scores = leaderboards_[leaderboardId];
        // An equal score is stored once, whatever its time. Repeats and scores too low to rank
        // still count as taken, without a write.
        const bool known = std::any_of(scores.begin(), scores.end(), [&](const Score& s) { return s.score == score; });
        // The size test comes first, so back() is never called on an empty list. With ten scores
        // kept and 40 the lowest, 39 does not rank; a new 41 does and pushes 40 out.
        const bool ranks = scores.size() < kKeptScores || score > scores.back().score;
        if (!known && ranks) {
            scores.push_back({score, nowText_ ? nowText_() : std::string("----/--/-- --:--:--")});
            std::stable_sort(scores.begin(), scores.end(),
                             [](const Score& a, const Score& b) { return a.score > b.score; });
            // Only after sorting is the surplus entry at the end the lowest one.
            if (scores.size() > kKeptScores) scores.resize(kKeptScores);
            ++revision_;
            if (!SaveLeaderboards()) {
                engine::LogWarning("games service: ", kLeaderboardFile, " could not be written");
                taken = false;
            }
        }
    }
    engine::LogInfo("games service: score ", score, " on ", leaderboardId, taken ? " reported" : " not reported",
                    authenticated_ ? "" : " (signed out)");
    Later([callback = std::move(callback), taken] {
        if (callback) callback(taken);
    });
}

const std::vector<LocalGamesService::Score>& LocalGamesService::Scores(const std::string& leaderboardId) const {
    // Gives unknown leaderboards a lasting object to refer to; find, unlike operator[], adds no
    // entry. The returned list is the live one and changes with later reports.
    static const std::vector<Score> none;
    auto it = leaderboards_.find(leaderboardId);
    return it == leaderboards_.end() ? none : it->second;
}

}  // namespace platform
