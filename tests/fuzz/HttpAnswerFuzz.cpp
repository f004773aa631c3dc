// libFuzzer harness for the parts of an HTTP answer the game reads, and the address rule, built
// by scripts/fuzz-loaders with clang. The first byte picks:
//   0  the "date" header: whatever is taken must be the exact text of the time it gives;
//   1  header lines (one per input line): names in lower case, values trimmed and bounded, the
//      number of headers bounded;
//   2  an address: one the client takes over plain http must reach a loopback host as libcurl
//      itself reads the address (the transfer goes where libcurl says, not where we guessed).
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/HttpAnswer.h"
#include "platform/HttpClient.h"

namespace {

std::string FormatDate(std::chrono::sys_seconds t) {
    using namespace std::chrono;
    static const char* const dayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> clock{t - day};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT", dayNames[weekday{day}.c_encoding()],
                  static_cast<unsigned>(ymd.day()), months[static_cast<unsigned>(ymd.month()) - 1],
                  static_cast<int>(ymd.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return text;
}

void CheckUrl(const std::string& url) {
    if (url.find('\0') != std::string::npos) return;
    if (!platform::HttpClient::IsAllowedUrl(url) || url.rfind("http://", 0) != 0) return;
    CURLU* parsed = curl_url();
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string h = host;
            curl_free(host);
            if (h != "127.0.0.1" && h != "localhost" && h != "[::1]") {
                curl_url_cleanup(parsed);
                fuzzcheck::Fail("plain http taken for a host that is not loopback", url + " -> " + h);
            }
        }
    }
    curl_url_cleanup(parsed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: {
            const auto t = platform::HttpAnswer::ParseDateHeader(text);
            // A leap second ("...:60") reads as the next minute's first second.
            if (t && text.substr(23, 2) != "60" && FormatDate(*t) != text)
                fuzzcheck::Fail("a date taken that is not the text of its time", std::string(text) + " -> " + FormatDate(*t));
            break;
        }
        case 1: {
            std::map<std::string, std::string> headers;
            std::size_t from = 0;
            while (from <= text.size()) {
                const std::size_t end = text.find('\n', from);
                const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
                platform::HttpAnswer::AddHeaderLine(headers, text.substr(from, stop - from));
                if (end == std::string_view::npos) break;
                from = stop;
            }
            if (headers.size() > platform::HttpAnswer::kMaxHeaders) fuzzcheck::Fail("too many headers kept", "");
            for (const auto& [name, value] : headers) {
                for (const char c : name)
                    if (c >= 'A' && c <= 'Z') fuzzcheck::Fail("a header name not in lower case", name);
                if (value.size() > platform::HttpAnswer::kMaxHeaderValue) fuzzcheck::Fail("a header value too long", name);
                if (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                                       value.back() == '\t' || value.back() == '\r' || value.back() == '\n'))
                    fuzzcheck::Fail("a header value not trimmed", value);
            }
            break;
        }
        default: CheckUrl(std::string(text)); break;
    }
    return 0;
}

#ifdef QS_FUZZ_WRITE_SEEDS
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::pair<const char*, std::string> seeds[] = {
        {"date.txt", std::string(1, '\0') + "Tue, 15 Nov 1994 08:12:31 GMT"},
        {"headers.txt", "\x01" "HTTP/1.1 200 OK\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nContent-Length: 2\r\n\r\n"},
        {"url-loopback.txt", "\x02" "http://127.0.0.1:8080/support"},
        {"url-userinfo.txt", "\x02" "http://user@localhost/x"},
        {"url-https.txt", "\x02" "https://example.invalid/time"},
    };
    for (const auto& [name, content] : seeds) {
        if (FILE* f = std::fopen((std::string(argv[1]) + "/" + name).c_str(), "wb")) {
            std::fwrite(content.data(), 1, content.size(), f);
            std::fclose(f);
        }
    }
    return 0;
}
#endif
