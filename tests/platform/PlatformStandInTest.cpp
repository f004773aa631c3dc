/*
 * Checks the desktop answer to a tracking consent request, the parsing of consent callback text,
 * and the analytics log. Consent is answered through a callback during the request itself, while
 * the parser returns an empty optional for text it refuses. The log is shared static state: events
 * reach the file only between Open and Close, and the test reads it back after closing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Analytics.h"
#include "platform/DesktopTrackingConsent.h"

namespace {

using Status = platform::TrackingConsent::AuthorizationStatus;

TEST(TrackingConsent, DesktopAnswersNotDeterminedBeforeReturning) {
    platform::DesktopTrackingConsent consent;
    std::optional<Status> answer;
    consent.RequestAuthorization([&](Status s) { answer = s; });
    EXPECT_EQ(answer, Status::notDetermined);
    EXPECT_EQ(consent.Status(), Status::notDetermined);
}

// The text must be a JSON object whose statusCode is an integer in range. Extra keys are ignored;
// 4, -1, the string "3", a bare array and cut-off or empty text give no status.
TEST(TrackingConsent, ParsesOnlyWellFormedCallbackData) {
    const struct {
        const char* json;
        std::optional<Status> expected;
    } cases[] = {
        {R"({"statusCode":3})", Status::authorized},
        {R"({"statusCode":2, "other":"x"})", Status::denied},
        {R"({"statusCode":0})", Status::notDetermined},
        {R"({"statusCode":4})", std::nullopt},
        {R"({"statusCode":-1})", std::nullopt},
        {R"({"statusCode":"3"})", std::nullopt},
        {R"({"status":3})", std::nullopt},
        {R"([3])", std::nullopt},
        {R"({"statusCode":)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::TrackingConsent::ParseCallbackData(c.json), c.expected) << c.json;
}

TEST(Analytics, AppendsOneJsonObjectPerLine) {
    const auto file = std::filesystem::temp_directory_path() / ("qs-analytics-" + std::to_string(::getpid()) + ".jsonl");
    // A leftover file with the same process id could add lines to the count.
    std::filesystem::remove(file);
    platform::Analytics::LogEvent("dropped_before_open");
    platform::Analytics::Open(file);
    platform::Analytics::LogEvent("zirozedo_lanch");
    platform::Analytics::LogEvent("stage_clear", "stage", 12LL);
    // The quote, newline and tab must be escaped; a raw newline would split this record over two
    // lines.
    platform::Analytics::LogEvent("odd \"name\"\n", "text", std::string("a\tb"));
    platform::Analytics::Close();
    platform::Analytics::LogEvent("dropped_after_close");

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Five events were logged, but the first and last fell outside Open and Close.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "zirozedo_lanch");
    EXPECT_FALSE(lines[0].contains("param"));
    EXPECT_EQ(lines[1]["param"], "stage");
    EXPECT_EQ(lines[1]["value"], 12);
    EXPECT_EQ(lines[2]["event"], "odd \"name\"\n");
    EXPECT_EQ(lines[2]["value"], "a\tb");
    for (const auto& l : lines) EXPECT_EQ(l["time"].get<std::string>().size(), 20u);
    std::filesystem::remove(file);
}

}  // namespace
