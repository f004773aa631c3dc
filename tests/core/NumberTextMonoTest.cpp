// Compares our number texts with the .NET runtime's own formatting under Debian's mono: the
// C# program in mono/NumberText.cs is compiled with mcs and fed the same values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Utility.h"

namespace qs {
namespace {

namespace fs = std::filesystem;

// Values where formatting goes wrong: halves and 0.05 steps at every decimal place the
// patterns round at, ties at the 7th significant digit, carries into a new digit, powers
// of ten at the exponent switch, large and tiny magnitudes, negatives and signed zero.
std::vector<float> AwkwardFloats() {
    std::vector<float> v = {0.0f, -0.0f, 0.5f, 1.5f, 2.5f, 0.125f, 0.375f, 0.625f, 0.875f, 1234.5625f, 8388607.5f,
                            999.95f, 999.995f, 9.95f, 9.995f, 99.95f, 0.95f, 0.995f, 9999999.0f, 9999999.5f,
                            12345678.0f, 16777217.0f, 1e7f, 1e-4f, 1e-5f, 9.9999e-5f, 0.00015f, 0.0005f, 0.005f,
                            0.015f, 100000.05f, 1.0000005f, 3.4e38f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // Multiplying the index gives each value one rounding of its own, where adding 0.05f over and
    // over would pile up error. The three loops reach 20, 1 and 100.5.
    for (int i = 0; i <= 400; ++i) v.push_back(static_cast<float>(i) * 0.05f);
    for (int i = 0; i <= 200; ++i) v.push_back(static_cast<float>(i) * 0.005f);
    for (int i = 0; i <= 100; ++i) v.push_back(static_cast<float>(i) + 0.5f);
    // Around each power of ten come its two neighbouring floats, where the digit count or exponent
    // changes. At the ends the range leaves the normal floats: e = -45 is subnormal, and at e = 38
    // p * 9.5f overflows to infinity.
    for (int e = -45; e <= 38; ++e) {
        const float p = std::pow(10.0f, static_cast<float>(e));
        v.insert(v.end(), {p, p * 1.5f, p * 9.5f, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity())});
    }
    // The size is taken once because the loop appends to the same vector; testing v.size() in the
    // condition would never end.
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) v.push_back(-v[i]);
    // And a spread of arbitrary bit patterns, from a fixed seed.
    std::mt19937 rng(20240611u);
    for (int i = 0; i < 20000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // Patterns with all exponent bits set are infinities or NaNs and are dropped, so somewhat
        // fewer than 20000 values are added.
        if (std::isfinite(f)) v.push_back(f);
    }
    std::uniform_real_distribution<float> everyday(-2000.0f, 2000.0f);
    for (int i = 0; i < 5000; ++i) v.push_back(everyday(rng));
    return v;
}

// The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
std::vector<int> AwkwardInts() { return {0, 1, 5, 9, 10, 59, 99, 100, 12345, -1, -5, -10, -123, 2147483647, -2147483647 - 1}; }

// A file that cannot be opened gives an empty string, so a missing log only leaves the failure
// message blank.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

TEST(NumberTextMonoTest, MatchesTheReferenceRuntime) {
    // Missing tools fail the test instead of skipping it.
    ASSERT_EQ(Shell("command -v mcs >/dev/null && command -v mono >/dev/null"), 0)
        << "mcs and mono are needed (scripts/install-deps installs mono-mcs and mono-runtime)";
    // The process id keeps runs that happen at the same time out of each other's files.
    const fs::path work = fs::path(QS_BINARY_DIR) / "tests" / "core" / ("mono-number-text-" + std::to_string(getpid()));
    fs::create_directories(work);
    const fs::path source = fs::path(QS_SOURCE_DIR) / "tests" / "core" / "mono" / "NumberText.cs";
    const fs::path exe = work / "NumberText.exe";
    ASSERT_EQ(Shell("mcs -nologo -out:'" + exe.string() + "' '" + source.string() + "' > '" + (work / "mcs.log").string() +
                  "' 2>&1"),
              0)
        << ReadAll(work / "mcs.log");

    const std::vector<float> floats = AwkwardFloats();
    const std::vector<int> ints = AwkwardInts();
    {
        // The inner scope matters: leaving it flushes and closes in.txt before mono reads it.
        std::ofstream in(work / "in.txt");
        char buf[32];
        for (float f : floats) {
            // Floats travel as their bits, so signed zero, NaN and subnormals arrive exactly; 1.0f
            // becomes "f 3f800000". No decimal parsing can blur the comparison.
            std::snprintf(buf, sizeof buf, "f %08x\n", std::bit_cast<std::uint32_t>(f));
            in << buf;
        }
        for (int n : ints) in << "i " << n << "\n";
    }
    ASSERT_EQ(Shell("mono '" + exe.string() + "' < '" + (work / "in.txt").string() + "' > '" +
                  (work / "out.txt").string() + "'"),
              0);

    // Answers are matched to inputs by position alone: one line per value, floats first, then
    // ints, in the order written above.
    std::istringstream reference(ReadAll(work / "out.txt"));
    std::string line;
    int mismatches = 0;
    for (float f : floats) {
        ASSERT_TRUE(std::getline(reference, line)) << "reference output ended early";
        const std::string ours = Utility::GetFloat1String(f) + "\t" + Utility::GetFloat2String(f) + "\t" +
                                 Utility::GetDefaultFloatString(f) + "\t" + Utility::GetFixedString(f, 1);
        // The && counts a mismatch only when the texts differ, and the limit of 20 stops the
        // messages but not the count. The int loop goes on with the same counter.
        if (ours != line && ++mismatches <= 20) {
            ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint32_t>(f) << std::dec << " (" << f
                          << "): ours [" << ours << "] reference [" << line << "]";
        }
    }
    for (int n : ints) {
        ASSERT_TRUE(std::getline(reference, line));
        if (Utility::GetLeadingZerosNumber(n) != line && ++mismatches <= 20) {
            ADD_FAILURE() << n << ": ours [" << Utility::GetLeadingZerosNumber(n) << "] reference [" << line << "]";
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << floats.size() << " floats and " << ints.size() << " ints";
    // A failed ASSERT returns before this line and leaves the folder for inspection; plain
    // mismatches do not, since EXPECT carries on.
    fs::remove_all(work);
}

}  // namespace
}  // namespace qs
