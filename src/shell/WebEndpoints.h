#pragma once

#include <string>
#include <string_view>

namespace qs {

// The web addresses the game knows, per platform settings: the support-reward server (asked
// over the network), and the pages it hands to the browser (help, social, terms, privacy).
// `--server-url` points the network endpoints at one server (tests, a local server).
struct WebEndpoints {
    // The publisher's reward server, scheme, host and port without a trailing "/".
    static inline std::string supportRewardServer = "https://rewards.quarry-siege.invalid";
    static constexpr std::string_view kSupportRewardPath = "/HalvernGameData/GameReward.aspx";
    // This game's id at the publisher.
    static inline std::string gameId = "quarry-siege";
    static inline std::string helpSite = "https://help.quarry-siege.invalid/";
    static inline std::string helpSiteKorean = "https://help.quarry-siege.invalid/ko/";
    static inline std::string socialPage = "https://community.quarry-siege.invalid/";
    // The makers' site holding the terms of use and the privacy pages.
    static inline std::string makersSite = "https://quarry-siege.invalid";
    // "Game terms of use" in Korean, URL-encoded.
    static constexpr std::string_view kTermsPath = "/%EA%B2%8C%EC%9E%84%EC%9D%B4%EC%9A%A9%EC%95%BD%EA%B4%80/";
    static constexpr std::string_view kPrivacyPath = "/privacy-policy/";
    static constexpr std::string_view kEuropeanPrivacyPath = "/privacy-policy-e/";

    static std::string SupportRewardUrl() { return supportRewardServer + std::string(kSupportRewardPath); }
    static std::string TermsUrl() { return makersSite + std::string(kTermsPath); }
    static std::string PrivacyUrl() { return makersSite + std::string(kPrivacyPath); }
    static std::string EuropeanPrivacyUrl() { return makersSite + std::string(kEuropeanPrivacyPath); }

    // Points the network endpoints at `server` ("https://host:port" or loopback http; a path
    // or trailing "/" is dropped: the endpoints keep their own paths).
    static void PointNetworkAt(std::string_view server) {
        const size_t scheme = server.find("://");
        const size_t path = scheme == std::string_view::npos ? server.find('/') : server.find('/', scheme + 3);
        supportRewardServer = std::string(server.substr(0, path));
    }
};

}  // namespace qs
