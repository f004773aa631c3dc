// A seeded mutation run over the network answers the game reads, in every build ./test runs
// (the sanitizer build included): inputs grown from real answers by byte flips, insertions,
// deletions and splices. Each reader must keep its promise on every one; the run is a fixed
// number of inputs, so it is the same run each time (longer libFuzzer runs: scripts/fuzz-loaders).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Random.h"
#include "platform/HttpAnswer.h"
#include "shell/UserSupportPopupUIController.h"

namespace qs {
namespace {

// Grows inputs from the seeds; the same seed gives the same inputs.
class Mutator {
public:
    Mutator(std::vector<std::string> seeds, std::uint64_t seed) : pool_(std::move(seeds)), random_(seed) {}
    std::string Next() {
        std::string s = pool_[Pick(pool_.size())];
        const int edits = static_cast<int>(Pick(4));  // none now and then: the seeds themselves too
        for (int e = 0; e < edits; ++e) {
            switch (Pick(5)) {
                case 0: if (!s.empty()) s[Pick(s.size())] ^= static_cast<char>(1 << Pick(8)); break;
                case 1: s.insert(s.begin() + static_cast<long>(Pick(s.size() + 1)), static_cast<char>(Pick(256))); break;
                case 2: if (!s.empty()) s.erase(Pick(s.size()), 1 + Pick(3)); break;
                case 3: s.insert(Pick(s.size() + 1), std::string(1 + Pick(12), "0123456789 -+\t\r\n"[Pick(17)])); break;
                default: {
                    const std::string& other = pool_[Pick(pool_.size())];
                    s = s.substr(0, Pick(s.size() + 1)) + other.substr(Pick(other.size() + 1));
                }
            }
        }
        if (pool_.size() < 4096 && Pick(16) == 0) pool_.push_back(s);
        return s;
    }

private:
    std::size_t Pick(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random_.Range(0, static_cast<int>(n))); }
    std::vector<std::string> pool_;
    engine::Random random_;
};

constexpr int kInputs = 200000;

TEST(AnswerMutationTest, TheSupportAnswerGrantsOnlyAPlainNumberWithinTheCap) {
    Mutator inputs({"25", " 25\r\n", "10000", "0", "-5", "1e3", "999999999999", "abc", ""}, 20);
    int granted = 0;
    for (int i = 0; i < kInputs; ++i) {
        const std::string body = inputs.Next();
        const std::optional<int> gems = UserSupportPopupUIController::ReadReward(body);
        if (!gems) continue;
        ++granted;
        ASSERT_GE(*gems, 1) << '"' << body << '"';
        ASSERT_LE(*gems, UserSupportPopupUIController::kMaxReward) << '"' << body << '"';
        // Digits with blanks around them, nothing else; and the digits are the amount.
        const auto first = body.find_first_not_of(" \t\r\n");
        const auto last = body.find_last_not_of(" \t\r\n");
        const std::string digits = body.substr(first, last - first + 1);
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << '"' << body << '"';
        ASSERT_EQ(std::stoi(digits), *gems) << '"' << body << '"';
    }
    EXPECT_GT(granted, 100) << "the run never reached an accepted answer";
}

TEST(AnswerMutationTest, HeaderLinesAndTheDateStayWithinTheirPromises) {
    Mutator inputs({"Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n", "Content-Length: 2\r\n", "X: \r\n",
                    "Tue, 15 Nov 1994 08:12:31 GMT", "Sun, 06 Nov 1994 08:49:37 GMT", "Wed, 29 Feb 2012 23:59:60 GMT"},
                   22);
    int dates = 0;
    for (int i = 0; i < kInputs; ++i) {
        const std::string text = inputs.Next();
        std::map<std::string, std::string> headers;
        platform::HttpAnswer::AddHeaderLine(headers, text);
        for (const auto& [name, value] : headers) {
            ASSERT_EQ(name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << name;
            ASSERT_LE(value.size(), platform::HttpAnswer::kMaxHeaderValue);
            if (!value.empty()) {
                ASSERT_EQ(std::string(" \t\r\n").find(value.front()), std::string::npos) << '"' << text << '"';
                ASSERT_EQ(std::string(" \t\r\n").find(value.back()), std::string::npos) << '"' << text << '"';
            }
        }
        if (platform::HttpAnswer::ParseDateHeader(text)) {
            ++dates;
            ASSERT_EQ(text.size(), 29u) << text;
            ASSERT_EQ(text.substr(25), " GMT") << text;
        }
    }
    EXPECT_GT(dates, 0) << "the run never reached a date that reads";
}

}  // namespace
}  // namespace qs
