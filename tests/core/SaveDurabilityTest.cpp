// A save interrupted at any moment (SIGKILL, as a crash or power cut would) leaves the
// previous record or the new one, whole: a child process saves in a loop and is killed at a
// random moment, a few hundred times; every time, the record on disk loads, repaired, and its
// values belong to one single save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "core/UserData.h"
#include "tests/core/TempStore.h"

namespace {

using qs::UserData;

[[noreturn]] void SaveForever(const std::filesystem::path& dir) {
    qs::test::TempStore::OpenIn(dir);
    UserData::ResetInstance();
    UserData::LoadData();
    UserData& d = UserData::Instance();
    for (std::int32_t i = d.gem + 1;; ++i) {
        // Members far apart in the record all carry the save's number: a record mixing two
        // saves shows up as a mismatch.
        d.gem = i;
        d.rouletteCount = i;
        d.techUpgradedGemLevel = i;
        d.talentLevelList[11] = i % 5;
        d.remainTripleTime = static_cast<float>(i % 5);
        UserData::SaveData();
    }
}

TEST(SaveDurability, AKilledSaveLeavesAWholeRecord) {
    qs::test::TempStore store;
    const std::filesystem::path dir = store.Dir();
    store.Close();
    std::mt19937 rng(20260102);
    int previous = 0;
    int saw = 0;
    constexpr int kRounds = 300;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir);
        ::usleep(500 + rng() % 20000);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own in round " << round;

        qs::test::TempStore::OpenIn(dir);
        const auto peek = UserData::PeekStoredRecord();
        if (!peek.empty) {
            ASSERT_TRUE(peek.decoded.record) << "round " << round << ": " << peek.decoded.error;
            const UserData& d = *peek.decoded.record;
            ASSERT_EQ(d.rouletteCount, d.gem) << "round " << round;
            ASSERT_EQ(d.techUpgradedGemLevel, d.gem) << "round " << round;
            ASSERT_EQ(d.talentLevelList[11], d.gem % 5) << "round " << round;
            ASSERT_GE(d.gem, previous) << "round " << round << ": a saved record went back in time";
            previous = d.gem;
            ++saw;
        }
        // The record also loads the way the game loads it at start-up, with no recovery.
        UserData::ResetInstance();
        const auto report = UserData::LoadData();
        ASSERT_FALSE(report.recovered) << "round " << round << ": " << report.error;
        qs::test::TempStore::CloseShared();
    }
    // Most kills land after the first save; a run where none did would prove nothing.
    EXPECT_GT(saw, kRounds / 2);
    UserData::ResetInstance();
}

}  // namespace
