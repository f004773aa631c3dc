/*
 * Chooses a language, loads its key-to-text table through the host, and serves lookups from that
 * table. The first manager built publishes itself in a static pointer, which the static country
 * queries use to reach the host. Construction runs the choice and then the load; ChangeLanguage
 * replaces the table, stores the new choice, reloads, and then runs the registered handlers. The
 * remaining static functions map between locale texts, codes, names and languages without needing
 * a manager.
 */
#include "core/LocalizationParsingManager.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "core/ConfigXmlReader.h"
#include "engine/io/Log.h"

namespace qs {

LocalizationParsingManager* LocalizationParsingManager::instance = nullptr;

namespace {

// Kept in lower case because IsEUCountryCode lowers its input before searching.
constexpr std::array<std::string_view, 31> kEuCountries = {
    "at", "be", "bg", "cy", "cz", "de", "dk", "ee", "es", "fi", "fr", "gb", "gr", "hr", "hu", "ie",
    "is", "it", "li", "lt", "lu", "lv", "mt", "nl", "no", "pl", "pt", "ro", "se", "si", "sk"};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which bytes above 127 can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

LocalizationParsingManager::LocalizationParsingManager(LocalizationHost& hostIn, std::optional<LanguageType> forced)
    : host(hostIn), fonts(DefaultFonts()) {
    if (instance != nullptr) {
        engine::LogWarning("LocalizationParsingManager: an instance already exists; this one stays inert");
        return;
    }
    instance = this;
    ChooseLanguage(forced);
    LoadTable();
}

LocalizationParsingManager::~LocalizationParsingManager() {
    // An inert second manager must not unpublish the live one when it is destroyed.
    if (instance == this) instance = nullptr;
}

std::array<LanguageFont, LocalizationParsingManager::kLanguageCount> LocalizationParsingManager::DefaultFonts() {
    using engine::Script;
    std::array<LanguageFont, kLanguageCount> fonts{};  // Latin (also Cyrillic, Vietnamese) unless set below
    fonts[static_cast<int>(LanguageType::Korean)].script = Script::Korean;
    fonts[static_cast<int>(LanguageType::Japaness)].script = Script::Japanese;
    fonts[static_cast<int>(LanguageType::Chiness_Simplified)].script = Script::SimplifiedChinese;
    fonts[static_cast<int>(LanguageType::Chiness_Traditional)].script = Script::TraditionalChinese;
    fonts[static_cast<int>(LanguageType::Thai)].script = Script::Thai;
    fonts[static_cast<int>(LanguageType::Hindi)].script = Script::Devanagari;
    return fonts;
}

void LocalizationParsingManager::ChooseLanguage(std::optional<LanguageType> forced) {
    if (forced) {
        currentLanguage = *forced;
        return;
    }
    // The fallback of -1 lies outside the language range, so an absent setting fails the same test
    // as a damaged one.
    const int stored = host.GetStoredInt(kIndexSetting, -1);
    // A stored value that names no language (a damaged or foreign setting) counts as absent.
    if (stored >= 0 && stored < kLanguageCount) {
        currentLanguage = static_cast<LanguageType>(stored);
        return;
    }
    const std::string locale = host.DeviceLocaleText();
    const std::string code = DeviceLanguageCode(locale);
    // "ko_KR" is cut to "ko" and gives Korean. A Chinese locale that names no script stays "zh",
    // which matches no code, so it ends in English like an unsupported language.
    currentLanguage = LanguageFromCode(code).value_or(LanguageType::English);
    engine::LogInfo("Language chosen from the device locale '", locale, "': ", ChoiceName(currentLanguage));
    // The English fallback is stored too, so later launches take the stored choice and no longer
    // look at the device locale.
    host.SetStoredInt(kIndexSetting, static_cast<int>(currentLanguage));
}

void LocalizationParsingManager::LoadTable() {
    const std::string name = ResourceName(currentLanguage);
    lastLoad = LoadResult{};
    std::optional<std::string> text = host.LoadTextResource(name);
    if (!text) {
        lastLoad.error = "language resource " + name + " is missing";
    } else {
        // Parses straight into the live table, so entries read before an error stay available. The
        // table must be empty beforehand, because a key already in it counts as a repeat.
        lastLoad = ParseTable(*text, localXmlDic);
        if (!lastLoad.ok) lastLoad.error = name + ": " + lastLoad.error;
    }
    if (lastLoad.ok) return;
    engine::LogError("Language table: ", lastLoad.error);
    // An unreadable translation must not leave the player with raw keys: fill the gaps
    // from English, keeping whatever of the chosen language was read.
    if (currentLanguage != LanguageType::English) {
        if (std::optional<std::string> english = host.LoadTextResource(ResourceName(LanguageType::English))) {
            std::unordered_map<std::string, std::string> fallback;
            ParseTable(*english, fallback);
            // try_emplace leaves existing keys alone, so translated entries win and English fills
            // only the gaps. lastLoad is not touched here and still reports the chosen language's
            // failure.
            for (auto& [key, value] : fallback) localXmlDic.try_emplace(key, std::move(value));
        }
    }
}

LocalizationParsingManager::LoadResult LocalizationParsingManager::ParseTable(
    std::string_view xml, std::unordered_map<std::string, std::string>& table) {
    LoadResult result;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        result.error = std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description();
        return result;
    }
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node container = root ? root.first_child() : pugi::xml_node();
    pugi::xml_node entries = container;
    while (entries && entries.type() != pugi::node_element) entries = entries.next_sibling();
    if (!entries) {
        result.error = "no entry container under the root element";
        return result;
    }
    for (const pugi::xml_node& entry : entries.children()) {
        // Text between the entries is a node as well, but not an entry.
        if (entry.type() != pugi::node_element) continue;
        // emplace never overwrites, so the first value of a repeated key is the one that remains.
        if (!table.emplace(entry.name(), ConfigXmlReader::InnerText(entry)).second) {
            result.error = std::string("key ") + entry.name() + " occurs twice";
            return result;
        }
        ++result.entries;
    }
    result.ok = true;
    return result;
}

std::optional<std::string> LocalizationParsingManager::LocalizationText(std::string_view key) const {
    const auto it = localXmlDic.find(std::string(key));
    if (it == localXmlDic.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> LocalizationParsingManager::GetReplaceText(std::string_view key, std::string_view oldValue,
                                                                      std::string_view newValue) const {
    std::optional<std::string> text = LocalizationText(key);
    // Empty text is found at every position, so the loop below would never end.
    if (!text || oldValue.empty()) return text;
    std::string& s = *text;
    // The search resumes after the inserted text, so a replacement that contains the old value is
    // not replaced again: "a" to "aa" turns "ba" into "baa" and stops.
    for (std::size_t pos = s.find(oldValue); pos != std::string::npos; pos = s.find(oldValue, pos + newValue.size())) {
        s.replace(pos, oldValue.size(), newValue);
    }
    return text;
}

const LanguageFont& LocalizationParsingManager::GetCurrentFont() const {
    return fonts[static_cast<int>(currentLanguage)];
}

void LocalizationParsingManager::ChangeLanguage(LanguageType language) {
    const int index = static_cast<int>(language);
    if (index < 0 || index >= kLanguageCount) return;
    // An out-of-range language has returned by now with nothing changed. Clearing first keeps the
    // old language's texts from lingering and from counting as repeated keys in the parse.
    localXmlDic.clear();
    currentLanguage = language;
    host.SetStoredInt(kIndexSetting, index);
    host.FlushStored();
    // Must come before the handlers run, so that the texts they look up are already in the new
    // language.
    LoadTable();
    // A handler may bind or unbind labels while we walk: run the ones registered now
    // that are still registered when their turn comes.
    std::vector<OnChangeHandle> handles;
    // Handles are copied rather than iterators, since adding or removing an entry can invalidate
    // iterators into the vector. Handlers added during the walk wait for the next change.
    handles.reserve(onChange.size());
    for (const auto& entry : onChange) handles.push_back(entry.first);
    for (OnChangeHandle handle : handles) {
        const auto it = std::find_if(onChange.begin(), onChange.end(),
                                     [handle](const auto& entry) { return entry.first == handle; });
        if (it == onChange.end()) continue;
        std::function<void()> action = it->second;  // the handler may remove itself
        action();
    }
}

LocalizationParsingManager::OnChangeHandle LocalizationParsingManager::AddOnChange(std::function<void()> action) {
    // Numbers are handed out in rising order and not returned on removal, so an old handle does
    // not come to mean a newer handler.
    const OnChangeHandle handle = nextHandle++;
    onChange.emplace_back(handle, std::move(action));
    return handle;
}

void LocalizationParsingManager::DeleteOnChange(OnChangeHandle handle) {
    const auto it =
        std::find_if(onChange.begin(), onChange.end(), [handle](const auto& entry) { return entry.first == handle; });
    // An unknown or already removed handle is ignored.
    if (it != onChange.end()) onChange.erase(it);
}

bool LocalizationParsingManager::IsEUCountry() {
    if (instance == nullptr) return false;
    return IsEUCountryCode(instance->host.NetworkCountryCode());
}

std::string LocalizationParsingManager::NetworkCountryCode() {
    return instance == nullptr ? std::string() : instance->host.NetworkCountryCode();
}

bool LocalizationParsingManager::IsEUCountryCode(std::string_view countryCode) {
    if (countryCode.empty()) return false;
    const std::string code = Lower(countryCode);
    return std::find(kEuCountries.begin(), kEuCountries.end(), code) != kEuCountries.end();
}

std::string LocalizationParsingManager::DeviceLanguageCode(std::string_view localeText) {
    // Without an underscore, find gives npos and the whole text is taken as the language.
    const std::string_view first = localeText.substr(0, localeText.find('_'));
    if (first != "zh") return std::string(first);
    // The script is looked for anywhere in the text, so "zh_TW_#Hant" gives "zh-Hant"; the region
    // alone decides nothing, and "zh_TW" gives "zh".
    if (localeText.find("Hans") != std::string_view::npos) return "zh-Hans";
    if (localeText.find("Hant") != std::string_view::npos) return "zh-Hant";
    return "zh";
}

std::optional<LocalizationParsingManager::LanguageType> LocalizationParsingManager::LanguageFromCode(
    std::string_view code) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (languageCode[i] == code) return static_cast<LanguageType>(i);
    }
    return std::nullopt;
}

std::optional<LocalizationParsingManager::LanguageType> LocalizationParsingManager::ParseLanguageArgument(
    std::string_view text) {
    const std::string wanted = Lower(text);
    // The regional spellings are not in languageCode, so they are matched before the table search.
    if (wanted == "zh-cn") return LanguageType::Chiness_Simplified;
    if (wanted == "zh-tw") return LanguageType::Chiness_Traditional;
    for (int i = 0; i < kLanguageCount; ++i) {
        // Both sides are lowered because the table itself holds capitals, as in "zh-Hans".
        if (Lower(languageCode[i]) == wanted) return static_cast<LanguageType>(i);
    }
    return std::nullopt;
}

std::string_view LocalizationParsingManager::ChoiceName(LanguageType language) {
    // The Chinese tables go by the names players and --lang know them by.
    if (language == LanguageType::Chiness_Simplified) return "zh-CN";
    if (language == LanguageType::Chiness_Traditional) return "zh-TW";
    // Indexes without a range check, so the caller must pass one of the listed languages;
    // ResourceName has the same precondition.
    return languageCode[static_cast<int>(language)];
}

std::string LocalizationParsingManager::ResourceName(LanguageType language) {
    // Uses the table code, not ChoiceName: Simplified Chinese loads "LanguageXML/vantor_zh-Hans",
    // although the log calls it "zh-CN".
    return "LanguageXML/vantor_" + std::string(languageCode[static_cast<int>(language)]);
}

}  // namespace qs
