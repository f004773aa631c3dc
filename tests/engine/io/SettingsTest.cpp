/*
 * Exercises the Settings key-value store on real files in a TempDir: typed reads, defaults,
 * survival after a process dies, recovery from damage and fallback to memory. The usual path is to
 * set values, call Flush, then open another Settings on the same file and read back what was
 * stored. Log's stderr switch is shared by the process, so the parent's tests turn it off around
 * expected complaints and on again afterwards.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"

namespace engine {
namespace {

using test::TempDir;

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Skips the .db-wal extension so that a set-aside database counts once even if its write-ahead log
// was moved along with it.
std::vector<std::filesystem::path> SetAsideFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos &&
            e.path().extension() != ".db-wal")
            out.push_back(e.path());
    return out;
}

TEST(Settings, ValuesDefaultsAndDeletes) {
    TempDir dir("settings-values");
    Settings s(dir.path / "settings.db");
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_EQ(s.GetString("missing", "x"), "x");
    s.SetInt("IsBgmMute", 1);
    // The length is given because the text holds a zero byte: 12 characters, the zero and 11 more
    // make 24.
    s.SetString("GameData", std::string("AAEAAAD/////\0binary-safe", 24));
    s.SetString("LocalizationIndex", "");
    EXPECT_EQ(s.GetInt("IsBgmMute"), 1);
    EXPECT_EQ(s.GetString("IsBgmMute", "text default"), "text default") << "another type counts as absent";
    EXPECT_EQ(s.GetInt("GameData", -1), -1);
    EXPECT_TRUE(s.HasKey("LocalizationIndex")) << "an empty text is still a value";
    s.DeleteKey("IsBgmMute");
    EXPECT_FALSE(s.HasKey("IsBgmMute"));
    ASSERT_TRUE(s.Flush());
    s.SetInt("after", 3);
    // Has to remove both GameData, which was flushed, and "after", which was not; "kept" is set
    // later and must survive.
    s.DeleteAll();
    s.SetInt("kept", 4);
    ASSERT_TRUE(s.Flush());

    Settings again(dir.path / "settings.db");
    EXPECT_FALSE(again.HasKey("GameData"));
    EXPECT_FALSE(again.HasKey("after"));
    EXPECT_EQ(again.GetInt("kept"), 4);
}

TEST(Settings, AFlushedValueSurvivesAProcessThatDiesWithoutCleanUp) {
    TempDir dir("settings-restart");
    const auto file = dir.path / "settings.db";
    // Larger than 65536 bytes, the biggest page SQLite allows, so the record cannot fit in a
    // single page.
    const std::string record(100000, 'r');
    // The child leaves through _exit, which runs no destructors or exit handlers, so the parent
    // finds just what was stored without any clean-up. Exit code 3 tells it that Flush itself
    // failed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetStderrEnabled(false);
        auto* s = new Settings(file);  // never destroyed: no flush on the way out
        s->SetString("GameData", record);
        s->SetInt("Stage", 12);
        const bool flushed = s->Flush();
        s->SetInt("Unflushed", 1);
        ::_exit(flushed ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    Settings s(file);
    EXPECT_EQ(s.GetString("GameData"), record);
    EXPECT_EQ(s.GetInt("Stage"), 12);
    EXPECT_FALSE(s.HasKey("Unflushed"));
}

TEST(Settings, ADamagedDatabaseIsSetAsideNotLost) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << "this is not SQLite at all, " << std::string(5000, 'x'); }},
        {"pages overwritten",
         [](const std::filesystem::path& f) {
             {
                 // The inner scope closes the store before raw bytes go over its file.
                 Settings s(f);
                 for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
                 ASSERT_TRUE(s.Flush());
             }
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Junk covers bytes 12288 to 28671. The start of the file keeps its valid header, so
             // the damage lies deeper than in the first case.
             io.seekp(4096 * 3);
             const std::string junk(4096 * 4, '\x5a');
             io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"a folder in its place",
         [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "inside"); }},
    };
    for (const Case& c : cases) {
        TempDir dir("settings-damaged");
        const auto file = dir.path / "settings.db";
        c.damage(file);
        std::string before;
        // A folder has no bytes to compare, so "before" stays empty and the byte check is skipped
        // for that case.
        if (std::filesystem::is_regular_file(file)) before = ReadAll(file);

        Log::SetStderrEnabled(false);
        Settings s(file);
        Log::SetStderrEnabled(true);
        EXPECT_TRUE(s.persistent()) << c.name;
        ASSERT_FALSE(s.setAside().empty()) << c.name;
        EXPECT_TRUE(std::filesystem::exists(s.setAside())) << c.name;
        if (!before.empty()) {
            EXPECT_EQ(ReadAll(s.setAside()), before) << c.name << ": kept byte for byte";
        }
        EXPECT_EQ(SetAsideFiles(dir.path).size(), 1u) << c.name;

        s.SetInt("fresh", 1);
        ASSERT_TRUE(s.Flush()) << c.name;
        // The replacement must be a sound database: a second open reads the value back and sets
        // nothing aside.
        Settings reopened(file);
        EXPECT_EQ(reopened.GetInt("fresh"), 1) << c.name;
        EXPECT_TRUE(reopened.setAside().empty()) << c.name;
    }
}

TEST(Settings, AnUnusablePlaceKeepsValuesInMemory) {
    TempDir dir("settings-unusable");
    // With a regular file in the parent's position, no database can be created below it.
    std::ofstream(dir.path / "file") << "a file where a folder should be";
    Log::SetStderrEnabled(false);
    Settings s(dir.path / "file" / "settings.db");
    Log::SetStderrEnabled(true);
    EXPECT_FALSE(s.persistent());
    s.SetInt("a", 1);
    EXPECT_EQ(s.GetInt("a"), 1);
    Log::SetStderrEnabled(false);
    EXPECT_FALSE(s.Flush()) << "never reported as saved";
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
