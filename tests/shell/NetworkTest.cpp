// The network's edges: which addresses may be asked, the time server's "date" header read
// exactly, and a real request on loopback whose answer arrives in a frame, including a server
// that never answers and one whose answer is too large.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "platform/HttpAnswer.h"
#include "platform/HttpClient.h"
#include "shell/HttpTimeSource.h"
#include "shell/NetworkRequests.h"

#include "../support/LoopbackHttpServer.h"

namespace qs {
namespace {

// Each row goes into a fresh map. Names come back in lower case whatever case was sent, and
// blanks, tabs and line ends around the value are trimmed off, while a header with an empty value
// is still recorded.
TEST(NetworkTest, HeaderLinesAreReadTrimmedAndBounded) {
    const struct {
        const char* line;
        const char* name;
        const char* value;
    } cases[] = {
        {"Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n", "date", "Tue, 15 Nov 1994 08:12:31 GMT"},
        {"CONTENT-Length:\t12 \r\n", "content-length", "12"},
        {"X-Empty:\r\n", "x-empty", ""},
        {"X-Blank: \r\n", "x-blank", ""},
        {"X-Newline: \n", "x-newline", ""},  // a line end alone is no value
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> headers;
        platform::HttpAnswer::AddHeaderLine(headers, c.line);
        // Checked before the value is read, because headers[c.name] would insert a missing name
        // with an empty value and the rows expecting "" would then pass without a stored header.
        ASSERT_EQ(headers.count(c.name), 1u) << c.line;
        EXPECT_EQ(headers[c.name], c.value) << c.line;
    }
    std::map<std::string, std::string> headers;
    platform::HttpAnswer::AddHeaderLine(headers, "HTTP/1.1 200 OK\r\n");
    EXPECT_TRUE(headers.empty()) << "a status line has no colon";
    // Cut to the limit, with no blank left at the cut.
    const std::string longValue = std::string(platform::HttpAnswer::kMaxHeaderValue - 1, 'a') + "  b";
    // The value is limit - 1 letters, two blanks and a "b". A cut at the limit keeps the letters
    // and one blank, and that blank must go too, leaving limit - 1 letters.
    platform::HttpAnswer::AddHeaderLine(headers, "Long: " + longValue);
    EXPECT_EQ(headers["long"], std::string(platform::HttpAnswer::kMaxHeaderValue - 1, 'a'));
    // "long" already takes one place in the map, so kMaxHeaders - 1 of these names still fit; the
    // rest are dropped and the size stops exactly at the limit.
    for (size_t i = 0; i < 3 * platform::HttpAnswer::kMaxHeaders; ++i)
        platform::HttpAnswer::AddHeaderLine(headers, "H" + std::to_string(i) + ": v");
    EXPECT_EQ(headers.size(), platform::HttpAnswer::kMaxHeaders);
}

// The host must match as a whole: one that merely begins with the loopback address is refused, as
// is a plain http address elsewhere. Blanks and line ends inside the address refuse it too.
TEST(NetworkTest, OnlyHttpsOrLoopbackHttpIsAsked) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://time.example.org/", true}, {"http://127.0.0.1:8080/x", true},
                 {"http://localhost/", true},          {"http://[::1]:9/", true},
                 {"http://example.org/", false},       {"http://127.0.0.1.evil.org/", false},
                 {"ftp://127.0.0.1/", false},          {"file:///etc/passwd", false},
                 {"https://", false},                  {"", false},
                 // Userinfo before the host: the transfer goes to the host after '@'.
                 {"http://[::1]@elsewhere.example.org/", false},
                 {"http://localhost:80@elsewhere.example.org/", false},
                 {"http://127.0.0.1@elsewhere.example.org/", false},
                 {"http://user@localhost/", true},
                 {"http://127.0.0.1 /x", false},       {"http://127.0.0.1/\n", false}};
    for (const Case& c : cases) EXPECT_EQ(platform::HttpClient::IsAllowedUrl(c.url), c.allowed) << c.url;
    platform::HttpRequest outside;
    outside.url = "http://example.org/";
    // Send reports a refusal in its response, with ok false and an error text, so a caller can
    // handle it like other failed requests.
    const platform::HttpResponse refused = platform::HttpClient::Send(outside);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
}

TEST(NetworkTest, DateHeaderIsReadExactly) {
    using namespace std::chrono;
    const auto parsed = HttpTimeSource::ParseDateHeader("Tue, 15 Nov 1994 08:12:31 GMT");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, sys_days{year{1994} / November / 15} + hours(8) + minutes(12) + seconds(31));
    // Each text departs from the accepted form in one way: 15 November 1994 was a Tuesday, so
    // "Wed" contradicts the date; November has 30 days; the hour ends at 23; and a doubled or
    // trailing blank is as wrong as another zone or the ISO form.
    for (const char* bad : {"Wed, 15 Nov 1994 08:12:31 GMT", "Tue, 15 Nov 1994 08:12:31 UTC",
                            "Tue, 15 Foo 1994 08:12:31 GMT", "Tue, 31 Nov 1994 08:12:31 GMT",
                            "Tue, 15 Nov 1994 24:12:31 GMT", "Tue,  15 Nov 1994 08:12:31 GMT",
                            "Tue, 15 Nov 1994 08:12:31 GMT ", "", "1994-11-15T08:12:31Z"})
        EXPECT_FALSE(HttpTimeSource::ParseDateHeader(bad)) << bad;
}

using LoopbackServer = test::LoopbackHttpServer;

struct NetWorld {
    engine::World world;
    engine::NullBackend backend{1.0 / 60.0};
    // Frames until `done` or the wall-clock bound; returns the frames run.
    int RunUntil(const std::function<bool()>& done, double seconds) {
        // The bound uses the steady clock because the loopback server answers in real time,
        // whatever step the backend gives the frames. A caller must still check its condition
        // afterwards, since the loop also ends when time runs out.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < end) {
            engine::RunFrame(world, backend);
            ++frames;
            // Gives the server and the transfer real time to progress; without the pause the loop
            // would spin through frames while the answer is still on its way.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }
};

TEST(NetworkTest, TheServerTimeArrivesInAFrameAndFailuresAnswerTheFailedTime) {
    const std::string body = "ok";
    LoopbackServer good("HTTP/1.1 200 OK\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nContent-Length: 2\r\n"
                        "Connection: close\r\n\r\n" + body);
    NetWorld w;
    HttpTimeSource source(w.world, good.Origin() + "/");
    std::optional<DateTime> answer;
    source.Request([&](DateTime t) { answer = t; });
    // No frame has run since Request, so an answer here would mean that the callback was called
    // from inside Request or from another thread.
    EXPECT_FALSE(answer) << "the answer came without a frame";
    w.RunUntil([&] { return answer.has_value(); }, 10.0);
    ASSERT_TRUE(answer);
    using namespace std::chrono;
    // The expected time goes through the same ToLocal conversion as the answer, so the check does
    // not depend on the time zone of the machine.
    EXPECT_EQ(*answer, HttpTimeSource::ToLocal(sys_days{year{1994} / November / 15} + hours(8) + minutes(12) + seconds(31)));
    EXPECT_FALSE(TimeServer::IsValid(*answer)) << "1994 is before 2000, so callers do not trust it";

    // No date header, then garbage: the failed time.
    LoopbackServer none("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    std::optional<DateTime> failed;
    // The time source is a temporary that is gone at the end of this statement, before a frame has
    // run. The callback must still arrive, so a pending request may not rely on its source being
    // alive.
    HttpTimeSource(w.world, none.Origin() + "/").Request([&](DateTime t) { failed = t; });
    w.RunUntil([&] { return failed.has_value(); }, 10.0);
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, TimeServer::FailedTime());
}

TEST(NetworkTest, ASilentServerAndAHugeAnswerEndWithinTheirBounds) {
    NetWorld w;
    LoopbackServer silent("");
    platform::HttpRequest slow;
    slow.url = silent.Origin() + "/";
    // The request's own limit of 800 ms has to end the wait. The 10 seconds given to RunUntil are
    // a backstop, and the 5 second check below leaves room for a slow machine.
    slow.totalTimeoutMs = 800;
    std::optional<platform::HttpResponse> timedOut;
    NetworkRequests::Instance(w.world).Send(slow, [&](const platform::HttpResponse& r) { timedOut = r; });
    const auto start = std::chrono::steady_clock::now();
    w.RunUntil([&] { return timedOut.has_value(); }, 10.0);
    ASSERT_TRUE(timedOut) << "a silent server was waited on for ever";
    EXPECT_FALSE(timedOut->ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    const std::string big(200000, 'x');
    LoopbackServer huge("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big);
    platform::HttpRequest capped;
    capped.url = huge.Origin() + "/";
    capped.maxBodyBytes = 1000;
    // 200000 bytes meet a cap of 1000. The answer fails as a whole with an empty body, so a caller
    // never mistakes the first 1000 bytes for the full text. This call goes straight to the client
    // and needs no frames.
    const platform::HttpResponse r = platform::HttpClient::Send(capped);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
}

}  // namespace
}  // namespace qs
