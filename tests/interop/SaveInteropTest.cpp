// Interop with the .NET runtime's own BinaryFormatter (Debian's mono): records it writes,
// current and older shapes, must read the same in our reader, and our records must read
// back in it with the same values. The C# program is compiled here, at test time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/nrbf/NrbfReader.h"
#include "core/nrbf/NrbfWriter.h"
#include "tests/core/SaveFixtures.h"

namespace {

namespace fs = std::filesystem;
using qs::nrbf::SaveImage;
using Bytes = std::vector<std::uint8_t>;

// status holds the raw value of pclose, a wait status and not an exit code: a program that exits
// with 1 shows up as 256 on Linux. Only a comparison with 0 is meaningful. The initial -1 stays
// when the pipe cannot be opened, so that case also counts as a failure.
struct RunResult {
    int status = -1;
    std::string out;
};

// The shell merges stderr into the captured text. That puts a tool's own error message into the
// test failure, but it also means a runtime warning would become part of the text that the value
// tests compare.
RunResult RunCommand(const std::string& command) {
    RunResult r;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    // The output is read to its end before this wait, so the child cannot block on a full pipe or
    // lose its reader halfway.
    r.status = ::pclose(pipe);
    return r;
}

// A file that is missing or cannot be opened gives an empty vector and no error, so a caller that
// needs content has to check for it.
Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
// The stream is flushed and closed by its destructor on return, so a process started afterwards
// sees the whole file.
void WriteFile(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Floats are compared by bit pattern, so no decimal formatting of either runtime gets in the way.
// 100.0f gives 0x42C80000, and -0.0f gives 0x80000000 where 0.0f gives 0x00000000.
std::string Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", u);
    return buffer;
}

// The same text the C# program prints for a record it has read.
std::string Format(const SaveImage& s) {
    // The tests compare this text as a whole, so labels, order and line ends must match what
    // SaveReference.cs prints. A member added here needs the same line at the same place there.
    std::ostringstream o;
    // An absent array prints as null and an empty one as nothing after the equals sign, so the two
    // stay distinguishable. {1, 1, 1} prints as 1,1,1.
    auto ints = [&](const std::optional<std::vector<std::int32_t>>& a) {
        if (!a) return std::string("null");
        std::string t;
        for (std::size_t i = 0; i < a->size(); ++i) t += (i ? "," : "") + std::to_string((*a)[i]);
        return t;
    };
    auto bools = [&](const std::optional<std::vector<bool>>& a) {
        if (!a) return std::string("null");
        std::string t;
        for (std::size_t i = 0; i < a->size(); ++i) t += std::string(i ? "," : "") + ((*a)[i] ? "true" : "false");
        return t;
    };
    // A stream writes a bool as 1 or 0 by default, so flags are spelled out as words.
    auto b = [](bool v) { return v ? "true" : "false"; };
    o << "gold=" << s.gold << "\n";
    // The bits of the number come first, then the scale index: {100.0f, 0} prints as 0x42C80000,0.
    o << "unlimitGold=" << (s.unlimitGold ? Bits(s.unlimitGold->number) + "," + std::to_string(s.unlimitGold->shortScaleIndex) : "null") << "\n";
    o << "gem=" << s.gem << "\ngear=" << s.gear << "\ncurrentStage=" << s.currentStage << "\n";
    o << "upgradeLevel=" << ints(s.upgradeLevel) << "\nisTankUnlocked=" << bools(s.isTankUnlocked) << "\n";
    o << "selectedTankIndex=" << s.selectedTankIndex << "\nfirstSubTankIndex=" << s.firstSubTankIndex
      << "\nsecondSubTankIndex=" << s.secondSubTankIndex << "\n";
    o << "isFirstSlotUnlock=" << b(s.isFirstSlotUnlock) << "\nisSecondSlotUnlock=" << b(s.isSecondSlotUnlock) << "\n";
    o << "remainDoubleTime=" << Bits(s.remainDoubleTime) << "\nremainTripleTime=" << Bits(s.remainTripleTime) << "\n";
    o << "adViewCount=" << s.adViewCount << "\nadCycleIndex=" << s.adCycleIndex
      << "\nspecialModeClearCount=" << s.specialModeClearCount << "\nstageRewardCycleIndex=" << s.stageRewardCycleIndex
      << "\nspecialModeRewardCycleIndex=" << s.specialModeRewardCycleIndex << "\n";
    o << "isAdViewRewardGet=" << bools(s.isAdViewRewardGet) << "\nisStageRewardGet=" << bools(s.isStageRewardGet)
      << "\nisSpecialModeRewardGet=" << bools(s.isSpecialModeRewardGet) << "\nisBPAdViewRewardGet="
      << bools(s.isBPAdViewRewardGet) << "\nisBPStageRewardGet=" << bools(s.isBPStageRewardGet)
      << "\nisBPSpecialModeRewardGet=" << bools(s.isBPSpecialModeRewardGet) << "\n";
    o << "firstGameOverStageIndex=" << s.firstGameOverStageIndex << "\n";
    // items is a plain vector that is wrapped into an optional for the call, so null here can only
    // mean that the list object itself is absent.
    o << "talentLevelList=" << (s.talentLevelList ? ints(s.talentLevelList->items) : "null") << "\n";
    o << "rouletteCount=" << s.rouletteCount << "\nrouletteCountWithGem=" << s.rouletteCountWithGem
      << "\ntechUpgradedGearLevel=" << s.techUpgradedGearLevel << "\ntechUpgradedGemLevel=" << s.techUpgradedGemLevel
      << "\n";
    return o.str();
}

// The C# program is compiled once for the suite, and its directory, build result and log are
// shared through static members. Each test then runs it as a separate process and exchanges
// records through files in that directory.
class SaveInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp overwrites the X characters in place, so this must be a writable array. If it
        // fails, dir_ stays empty and built_ stays false, which SetUp turns into a failure of each
        // test.
        char pattern[] = "/tmp/qs-save-interop-XXXXXX";
        if (!::mkdtemp(pattern)) return;
        dir_ = pattern;
        // The assembly name is the library name our writer registers its classes under.
        const RunResult built = RunCommand("mcs -nologo -out:" + (dir_ / "QuarrySiegeSave.exe").string() + " " QS_SOURCE_DIR
                                    "/tests/interop/SaveReference.cs");
        buildLog_ = built.out;
        built_ = built.status == 0;
    }
    static void TearDownTestSuite() {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // A fatal failure in SetUp keeps the test body from running, so a machine without the compiler
    // reports a failure with the build log instead of a skip.
    void SetUp() override { ASSERT_TRUE(built_) << "mcs failed (install mono-mcs):\n" << buildLog_; }

    static RunResult Mono(const std::string& args) {
        return RunCommand("mono " + (dir_ / "QuarrySiegeSave.exe").string() + " " + args);
    }
    // EXPECT is used because ASSERT needs a function returning void. After a failed run the
    // function therefore goes on and returns whatever the file holds, which is nothing if it was
    // never created.
    static Bytes MonoWrite(const std::string& shape) {
        const fs::path file = dir_ / (shape + ".bin");
        const RunResult r = Mono("write " + shape + " " + file.string());
        EXPECT_EQ(r.status, 0) << r.out;
        return ReadFile(file);
    }
    static RunResult MonoRead(const Bytes& bytes, const std::string& name) {
        // The separate suffix keeps the runtime's own file intact when both helpers get the same
        // name: new.bin is written by mono, new.ours.bin by this test.
        const fs::path file = dir_ / (name + ".ours.bin");
        WriteFile(file, bytes);
        return Mono("read " + file.string());
    }

    static inline fs::path dir_;
    static inline bool built_ = false;
    static inline std::string buildLog_;
};

// Stricter than reading back equal: record order, ids and lengths must match too, since the whole
// byte streams are compared.
TEST_F(SaveInterop, ABrandNewRecordIsByteIdenticalToTheRuntimes) {
    EXPECT_EQ(qs::nrbf::NrbfWriter::Write(qs::test::NewRecordImage()), MonoWrite("new"));
}

// Every shape the runtime writes (today's, older ones, a later one with members we do not
// know) reads in our reader to exactly the values the runtime itself reads from it.
TEST_F(SaveInterop, OurReaderAgreesWithTheRuntimeOnEveryShape) {
    for (const char* shape :
         {"new", "values", "null_lists", "tanks10", "list_capacity", "legacy_gold", "legacy_overflow", "future"}) {
        const Bytes bytes = MonoWrite(shape);
        ASSERT_FALSE(bytes.empty()) << shape;
        const auto ours = qs::nrbf::NrbfReader::Read(bytes);
        ASSERT_TRUE(ours.ok()) << shape << ": " << ours.error;
        // The runtime gets the very bytes our reader got, not a re-encoded copy, so a difference
        // points at reading and not at our writer.
        const RunResult theirs = MonoRead(bytes, shape);
        ASSERT_EQ(theirs.status, 0) << shape << ": " << theirs.out;
        EXPECT_EQ(Format(ours.image), theirs.out) << shape;
    }
}

TEST_F(SaveInterop, OlderShapesReportTheirMissingMembers) {
    const auto legacy = qs::nrbf::NrbfReader::Read(MonoWrite("legacy_gold"));
    ASSERT_TRUE(legacy.ok()) << legacy.error;
    const auto& members = qs::nrbf::SaveMembers();
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The substring covers all the reward flag arrays, the BP ones included, but not names
        // such as stageRewardCycleIndex, which the old shape is expected to have. present runs
        // parallel to SaveMembers, so one index serves both.
        const bool missingInOldShape = members[i].name == "unlimitGold" || members[i].name == "talentLevelList" ||
                                       members[i].name.find("RewardGet") != std::string_view::npos;
        EXPECT_EQ(legacy.image.present[i], !missingInOldShape) << members[i].name;
    }
    EXPECT_EQ(legacy.image.gold, 5000);
    // The reader keeps the stored length: an array of ten is not padded to today's size.
    EXPECT_EQ(legacy.image.isTankUnlocked->size(), 10u);
}

// Our writer's output reads back in the runtime with the values we wrote.
TEST_F(SaveInterop, TheRuntimeReadsOurRecords) {
    std::vector<std::pair<std::string, SaveImage>> cases;
    cases.emplace_back("new", qs::test::NewRecordImage());
    // This case makes the full loop: the runtime writes, our reader and writer pass the record on,
    // and the runtime reads it again.
    SaveImage values = qs::nrbf::NrbfReader::Read(MonoWrite("values")).image;
    cases.emplace_back("values", values);
    SaveImage nulls = qs::test::NewRecordImage();
    // One member of each reference kind is made null: an object, an array and a list.
    nulls.unlimitGold.reset();
    nulls.isTankUnlocked.reset();
    nulls.talentLevelList.reset();
    cases.emplace_back("nulls", nulls);
    SaveImage longList = qs::test::NewRecordImage();
    longList.talentLevelList->items.assign(33, 7);
    // Negative zero equals zero under ==, so only the bit text from Bits can show a lost sign.
    longList.remainDoubleTime = -0.0f;
    longList.isTankUnlocked->assign(20, true);
    cases.emplace_back("long", longList);
    for (const auto& [name, image] : cases) {
        const RunResult theirs = MonoRead(qs::nrbf::NrbfWriter::Write(image), name);
        ASSERT_EQ(theirs.status, 0) << name << ": " << theirs.out;
        EXPECT_EQ(theirs.out, Format(image)) << name;
    }
}

}  // namespace
