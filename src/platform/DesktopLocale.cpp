/*
 * Turns the system's language settings into one locale text and derives the country from it.
 * DeviceLocaleText collects candidates from SDL and then the environment, and passes each through
 * NormaliseLocale until one gives a result. NetworkCountryCode prefers a configured value and
 * otherwise takes the region of that text through RegionOf.
 */
#include "platform/DesktopLocale.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsAlpha(std::string_view s) {
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    // Empty text counts as not alphabetic, so callers need no separate check.
    return !s.empty();
}

// The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so the last part is stored too; empty parts, as in "zh__TW", are
    // skipped.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '_' || s[i] == '-') {
            if (i > start) parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

std::string DesktopLocale::ChineseScriptOfRegion(std::string_view region) {
    if (region == "CN" || region == "SG") return "Hans";
    if (region == "TW" || region == "HK" || region == "MO") return "Hant";
    return {};
}

std::string DesktopLocale::NormaliseLocale(std::string_view posix) {
    // Drop the encoding and the modifier: "zh_TW.UTF-8@euro" -> "zh_TW".
    std::string_view base = posix.substr(0, posix.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return {};
    const std::vector<std::string_view> parts = Split(base);
    if (parts.empty() || !IsAlpha(parts[0])) return {};
    std::string language = Lower(parts[0]);
    std::string region;
    std::string script;
    // Parts are told apart by length, so script and region may come in either order: "zh_Hant_TW"
    // gives script "Hant" and region "TW". Parts of other lengths are ignored.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        if (p.size() == 4 && IsAlpha(p)) {
            script =
                std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])))) + Lower(p.substr(1));
        } else if (region.empty() && (p.size() == 2 || p.size() == 3)) {
            region = std::string(p);
            for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    // A desktop locale names Chinese by its region alone; the tables are by script.
    if (language == "zh" && script.empty()) script = ChineseScriptOfRegion(region);
    std::string out = language;
    // The separator is written even when only a script is known, so "zh_Hant" becomes "zh__#Hant"
    // and the region's place stays empty.
    if (!region.empty() || !script.empty()) out += "_" + region;
    if (!script.empty()) out += "_#" + script;
    return out;
}

std::string DesktopLocale::DeviceLocaleText() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string text;
        if (locales[0].language != nullptr) {
            text = locales[0].language;
            if (locales[0].country != nullptr) text += std::string("_") + locales[0].country;
        }
        // Freed only after language and country have been copied into text, since both point into
        // this block.
        SDL_free(locales);
        text = NormaliseLocale(text);
        if (!text.empty()) return text;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An unset or empty variable, or one such as "C.UTF-8" that names no language, lets the
        // next one decide.
        if (value == nullptr || *value == '\0') continue;
        std::string text = NormaliseLocale(value);
        if (!text.empty()) return text;
    }
    return {};
}

std::string DesktopLocale::RegionOf(std::string_view localeText) {
    const std::size_t cut = localeText.find('_');
    if (cut == std::string_view::npos) return {};
    std::string_view rest = localeText.substr(cut + 1);
    // Cuts off the script: "zh_TW_#Hant" leaves "TW", returned as "tw".
    rest = rest.substr(0, rest.find('_'));
    // A three-character region such as "419" is no country code and gives an empty result.
    if (rest.size() != 2 || !IsAlpha(rest)) return {};
    return Lower(rest);
}

std::string DesktopLocale::NetworkCountryCode(const std::optional<std::string>& configured) {
    if (configured && !configured->empty()) return Lower(*configured);
    return RegionOf(DeviceLocaleText());
}

}  // namespace platform
