#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One HTTP request (libcurl), bounded in every way: a connect time-out, a whole-request
// time-out, an answer size limit, no redirects. Only https:// addresses are taken, and plain
// http:// only for a loopback host (tests and a local server). Send blocks: callers run it off
// the main thread and hand the answer back at the end of a frame.
struct HttpRequest {
    std::string url;
    // Form fields of a POST (application/x-www-form-urlencoded); empty: a GET.
    std::vector<std::pair<std::string, std::string>> form;
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
    std::size_t maxBodyBytes = 64 * 1024;
};

struct HttpResponse {
    bool ok = false;       // an answer arrived (any status) within the limits
    long status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string error;     // why there is no answer
};

class HttpClient {
public:
    // Whether the address may be asked at all (https, or http to a loopback host).
    static bool IsAllowedUrl(const std::string& url);
    static HttpResponse Send(const HttpRequest& request);
};

}  // namespace platform
