/*
 * Performs one blocking libcurl transfer and reports the outcome in the returned HttpResponse.
 * Send checks the address first, then sets up a fresh handle whose callbacks fill the response
 * through a shared Transfer, and last turns the curl code and the size flag into ok or error.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/HttpAnswer.h"

namespace platform {
namespace {

// Handed to both callbacks as their user pointer. It points at Send's local response, so both must
// outlive curl_easy_perform.
struct Transfer {
    HttpResponse* response;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never passes the limit: with 65000 of 65536 bytes
    // held, a block of 600 is refused.
    if (t->response->body.size() + n > t->limit) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->response->body.append(data, n);
    return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    HttpAnswer::AddHeaderLine(t->response->headers, std::string_view(data, n));
    // Claiming the full size even for a dropped line keeps the transfer going; any other count
    // would end it.
    return n;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool HttpClient::IsAllowedUrl(const std::string& url) {
    const bool https = url.rfind("https://", 0) == 0;
    if (!https && url.rfind("http://", 0) != 0) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no blanks, no control bytes
    // The host as libcurl reads it, which is where the transfer goes: a hand-made reading took
    // "http://[::1]@elsewhere/" for loopback.
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    bool allowed = false;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        const std::string h = host;
        // libcurl keeps the brackets around an IPv6 host, hence "[::1]".
        allowed = https ? !h.empty() : h == "127.0.0.1" || h == "localhost" || h == "[::1]";
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return allowed;
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
    HttpResponse response;
    if (!IsAllowedUrl(request.url)) {
        response.error = "refused: only https addresses (plain http for a loopback host)";
        return response;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP client could not start";
        return response;
    }
    Transfer transfer{&response, request.maxBodyBytes};
    std::string form;
    for (const auto& [name, value] : request.form) {
        char* n = curl_easy_escape(curl, name.c_str(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(curl, value.c_str(), static_cast<int>(value.size()));
        if (!form.empty()) form += '&';
        // Escaping keeps separators inside a value apart from the real ones: the field a with
        // value "x&y" is sent as a=x%26y.
        form += std::string(n ? n : "") + "=" + (v ? v : "");
        curl_free(n);
        curl_free(v);
    }
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    // A redirect target would not have passed IsAllowedUrl. A 3xx answer therefore comes back as
    // an ordinary one with ok set.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Send runs off the main thread, where signal-based time-outs must not be used.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    if (!request.form.empty()) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps only the pointer, so `form` must stay unchanged until the transfer is
        // over.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    // Tested before the curl code, because the refused block also makes curl_easy_perform fail and
    // its general message would hide the reason.
    if (transfer.tooLarge) {
        response.error = "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        response.body.clear();
        return response;
    }
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        return response;
    }
    response.ok = true;
    return response;
}

}  // namespace platform
