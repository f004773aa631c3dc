#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LanguageFont.h"
#include "core/LocalizationHost.h"

namespace qs {

// The language tables: picks the language on the first launch from the device's locale,
// remembers the choice under "LocalizationIndex", loads "LanguageXML/vantor_" + code, hands
// out texts and fonts, and tells every bound label when the language changes.
//
// One instance per run, published in Instance() while it lives; it must exist before any
// LocalizationTextSetting first runs. Main thread only.
class LocalizationParsingManager {
public:
    enum class LanguageType : int {
        English = 0,
        Korean = 1,
        Japaness = 2,
        Chiness_Simplified = 3,
        Chiness_Traditional = 4,
        German = 5,
        Italian = 6,
        Spanish = 7,
        French = 8,
        Indonesian = 9,
        Portuguese = 10,
        Vietnamese = 11,
        Turkish = 12,
        Thai = 13,
        Russian = 14,
        Hindi = 15,
    };
    static constexpr int kLanguageCount = 16;
    static constexpr std::string_view kIndexSetting = "LocalizationIndex";

    // Codes in LanguageType order; also the suffix of each language's resource name.
    static constexpr std::array<std::string_view, kLanguageCount> languageCode = {
        "en", "ko", "ja", "zh-Hans", "zh-Hant", "de", "it", "es", "fr", "id", "pt", "vi", "tr", "th", "ru", "hi"};

    using OnChangeHandle = std::uint64_t;

    struct LoadResult {
        bool ok = false;
        std::string error;  // empty when ok
        int entries = 0;    // entries added to the table (also those before an error)
    };

    // Chooses the language (stored choice, else the device's, else English) unless
    // `forced` is given (that language for this run, nothing stored), then loads its table.
    // A second manager while one lives stays inert: IsInstance() is false and it owns nothing.
    explicit LocalizationParsingManager(LocalizationHost& host, std::optional<LanguageType> forced = std::nullopt);
    ~LocalizationParsingManager();
    LocalizationParsingManager(const LocalizationParsingManager&) = delete;
    LocalizationParsingManager& operator=(const LocalizationParsingManager&) = delete;

    static LocalizationParsingManager* Instance() { return instance; }
    bool IsInstance() const { return instance == this; }

    // The current table's text, or nothing when the key is missing.
    std::optional<std::string> LocalizationText(std::string_view key) const;
    // The text with every occurrence of oldValue replaced by newValue; nothing when missing.
    std::optional<std::string> GetReplaceText(std::string_view key, std::string_view oldValue,
                                              std::string_view newValue) const;
    const LanguageFont& GetCurrentFont() const;
    // The language in use (not the device's).
    LanguageType GetCurrentSystemLanguage() const { return currentLanguage; }

    // Switches the table, stores the choice at once and relabels every bound label.
    void ChangeLanguage(LanguageType language);

    OnChangeHandle AddOnChange(std::function<void()> action);
    void DeleteOnChange(OnChangeHandle handle);
    std::size_t OnChangeCount() const { return onChange.size(); }

    // Inspector value: the font of each language (defaults to its script's font).
    void SetFonts(const std::array<LanguageFont, kLanguageCount>& newFonts) { fonts = newFonts; }
    static std::array<LanguageFont, kLanguageCount> DefaultFonts();

    // The outcome of the last table load (a missing or broken file keeps its message here).
    const LoadResult& LastLoad() const { return lastLoad; }

    // True when the network's country is in the European list the consent screens use.
    // Without a manager the answer is false.
    static bool IsEUCountry();
    // The network country code as the device reports it now (empty without a manager).
    static std::string NetworkCountryCode();
    static bool IsEUCountryCode(std::string_view countryCode);

    // The device language code from a locale text, by the mobile rule: cut at the first
    // "_"; "zh" becomes "zh-Hans" or "zh-Hant" only when the text names the script.
    static std::string DeviceLanguageCode(std::string_view localeText);
    // The language whose code equals `code` exactly; nothing for any other text.
    static std::optional<LanguageType> LanguageFromCode(std::string_view code);
    // A language named on the command line: the exact codes, case-insensitive, and the
    // regional spellings zh-CN / zh-TW.
    static std::optional<LanguageType> ParseLanguageArgument(std::string_view text);
    static std::string ResourceName(LanguageType language);
    // How the log names a language chosen from the device: its code, but "zh-CN" and
    // "zh-TW" for the two Chinese tables.
    static std::string_view ChoiceName(LanguageType language);

    // Parses one language file into `table` (positional layout: the root's first child
    // element holds the entries, each element name is a key and its inner text the value).
    // A repeated key stops the parse; entries before it stay.
    static LoadResult ParseTable(std::string_view xml, std::unordered_map<std::string, std::string>& table);

private:
    void ChooseLanguage(std::optional<LanguageType> forced);
    void LoadTable();

    static LocalizationParsingManager* instance;

    LocalizationHost& host;
    LanguageType currentLanguage = LanguageType::English;
    // The table of the current language (one per manager; the game has a single manager).
    std::unordered_map<std::string, std::string> localXmlDic;
    std::vector<std::pair<OnChangeHandle, std::function<void()>>> onChange;
    static inline OnChangeHandle nextHandle = 1;  // unique across managers
    std::array<LanguageFont, kLanguageCount> fonts;
    LoadResult lastLoad;
};

}  // namespace qs
