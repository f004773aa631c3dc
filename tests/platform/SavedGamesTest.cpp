// The simulated phone's saved games: what a commit writes is exactly what a read gives back,
// a commit from a stale version is a conflict that the next open settles by played time (not by
// the time of day), and damaged or hostile files in the folder are answered, never trusted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/SimulatedSavedGames.h"

namespace {

using platform::SavedGameMetadata;
using platform::SavedGameStatus;
using platform::SimulatedSavedGames;

struct Folder {
    std::filesystem::path dir;
    Folder() {
        char pattern[] = "/tmp/qs-saved-games-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Drives the service a call at a time, as the game does across frames.
struct Client {
    SimulatedSavedGames games;
    std::int64_t now = 1'700'000'000'000;
    explicit Client(const std::filesystem::path& dir) : games(dir, [this] { return now; }) {}

    std::pair<SavedGameStatus, SavedGameMetadata> Open(const std::string& name = "save_data") {
        std::optional<std::pair<SavedGameStatus, SavedGameMetadata>> answer;
        games.OpenWithAutomaticConflictResolution(name, [&](SavedGameStatus s, SavedGameMetadata m) { answer = {s, m}; });
        EXPECT_FALSE(answer) << "answered before the poll";
        games.Poll();
        EXPECT_TRUE(answer);
        return answer.value_or(std::pair{SavedGameStatus::InternalError, SavedGameMetadata{}});
    }
    SavedGameStatus Commit(const SavedGameMetadata& opened, std::int64_t played, const std::string& bytes) {
        std::optional<SavedGameStatus> answer;
        games.CommitUpdate(opened, {played, "Saved game at test"}, Bytes(bytes),
                           [&](SavedGameStatus s, SavedGameMetadata) { answer = s; });
        games.Poll();
        return answer.value_or(SavedGameStatus::InternalError);
    }
    std::pair<SavedGameStatus, std::string> Read(const SavedGameMetadata& opened) {
        std::optional<std::pair<SavedGameStatus, std::string>> answer;
        games.ReadBinaryData(opened, [&](SavedGameStatus s, std::vector<std::uint8_t> b) {
            answer = {s, std::string(b.begin(), b.end())};
        });
        games.Poll();
        return answer.value_or(std::pair{SavedGameStatus::InternalError, std::string()});
    }
};

TEST(SimulatedSavedGamesTest, CommitWritesExactlyTheBytesAndTheMetadataReadsBack) {
    Folder f;
    Client c(f.dir);
    auto [status, fresh] = c.Open();
    ASSERT_EQ(status, SavedGameStatus::Success);
    EXPECT_FALSE(fresh.exists) << "a never-written saved game is no copy";
    EXPECT_EQ(c.Read(fresh), std::pair(SavedGameStatus::Success, std::string())) << "a new saved game holds nothing";

    const std::string payload("\x00\x01\xff record \n bytes", 19);
    ASSERT_EQ(c.Commit(fresh, 123456, payload), SavedGameStatus::Success);
    EXPECT_EQ(ReadText(f.dir / "save_data"), payload);

    auto [again, stored] = c.Open();
    ASSERT_EQ(again, SavedGameStatus::Success);
    EXPECT_TRUE(stored.exists);
    EXPECT_EQ(stored.totalTimePlayedMs, 123456);
    EXPECT_EQ(stored.lastModifiedUnixMs, c.now);
    EXPECT_EQ(stored.description, "Saved game at test");
    EXPECT_EQ(c.Read(stored), std::pair(SavedGameStatus::Success, payload));
}

TEST(SimulatedSavedGamesTest, AConflictKeepsTheLongerPlayedVersionWhateverTheTimeOfDay) {
    // Two devices open the same version and both write; the later open settles the conflict.
    const struct {
        std::int64_t firstPlayed, secondPlayed;
        std::int64_t firstHour, secondHour;  // when each was written (the old rule compared these)
        std::string kept;
    } cases[] = {
        {5'000, 9'000, 22, 8, "second"},   // written at 08:00 the next day, but played longer
        {9'000, 5'000, 8, 22, "first"},    // written late in its day, played less: loses
        {7'000, 7'000, 8, 22, "second"},   // equal play: the later write
    };
    for (const auto& t : cases) {
        Folder f;
        Client a(f.dir), b(f.dir);
        auto [s0, base] = a.Open();
        ASSERT_EQ(a.Commit(base, 1'000, "base"), SavedGameStatus::Success);
        auto [s1, openedByA] = a.Open();
        auto [s2, openedByB] = b.Open();
        a.now = t.firstHour * 3'600'000;
        b.now = t.secondHour * 3'600'000 + (t.secondHour <= t.firstHour ? 86'400'000 : 0);
        ASSERT_EQ(a.Commit(openedByA, t.firstPlayed, "first"), SavedGameStatus::Success);
        ASSERT_EQ(b.Commit(openedByB, t.secondPlayed, "second"), SavedGameStatus::Success);
        auto [s3, settled] = a.Open();
        EXPECT_EQ(a.Read(settled).second, t.kept) << t.firstPlayed << " vs " << t.secondPlayed;
        EXPECT_EQ(settled.totalTimePlayedMs, std::max(t.firstPlayed, t.secondPlayed));
        EXPECT_FALSE(std::filesystem::exists(f.dir / "save_data.conflict"));
        // Settled for good: the kept version is the only one, and the next commit is no conflict.
        ASSERT_EQ(a.Commit(settled, 99'000, "next"), SavedGameStatus::Success);
        EXPECT_EQ(a.Read(a.Open().second).second, "next");
    }
}

TEST(SimulatedSavedGamesTest, DamagedOrHostileFilesAreAnsweredNotTrusted) {
    Folder f;
    Client c(f.dir);
    EXPECT_EQ(c.Open("../escape").first, SavedGameStatus::BadInputError);
    EXPECT_EQ(c.Open("").first, SavedGameStatus::BadInputError);
    // Read or commit on a handle that was never opened.
    SavedGameMetadata unopened;
    unopened.filename = "save_data";
    EXPECT_EQ(c.Read(unopened).first, SavedGameStatus::BadInputError);
    EXPECT_EQ(c.Commit(unopened, 1, "x"), SavedGameStatus::BadInputError);

    WriteText(f.dir / "save_data", "bytes");
    for (const char* meta : {"", "garbage", "version=x\nplayed=1\nmodified=1\n", "version=1\nplayed=-5\nmodified=1\n",
                             "version=1\nplayed=99999999999999999999999\nmodified=1\n", "unknown=1\n"}) {
        WriteText(f.dir / "save_data.meta", meta);
        auto [status, m] = c.Open();
        ASSERT_EQ(status, SavedGameStatus::Success) << meta;
        EXPECT_TRUE(m.exists);
        EXPECT_EQ(m.totalTimePlayedMs, 0) << "unreadable metadata counts as never played: " << meta;
        EXPECT_EQ(c.Read(m).second, "bytes");
    }
    // A copy above the size limit is not read into memory.
    WriteText(f.dir / "save_data", std::string(SimulatedSavedGames::kMaxBytes + 1, 'x'));
    EXPECT_EQ(c.Read(c.Open().second).first, SavedGameStatus::InternalError);
}

TEST(SimulatedSavedGamesTest, MetadataTextRoundTripsAndKeepsToOneLinePerField) {
    SavedGameMetadata m;
    m.version = 7;
    m.totalTimePlayedMs = 3'600'000;
    m.lastModifiedUnixMs = 1'700'000'000'123;
    m.description = "two\nlines";
    const auto back = SimulatedSavedGames::ReadMetadata(SimulatedSavedGames::WriteMetadata(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, 7u);
    EXPECT_EQ(back->totalTimePlayedMs, 3'600'000);
    EXPECT_EQ(back->lastModifiedUnixMs, 1'700'000'000'123);
    EXPECT_EQ(back->description, "two lines");
}

}  // namespace
