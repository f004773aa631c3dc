// Checks the shipped language files against each other and against the keys the game
// looks up, so a missing or mistyped translation fails here instead of on a screen.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/LocalizationParsingManager.h"
#include "engine/ui/FontLibrary.h"

namespace qs {
namespace {

using Manager = LocalizationParsingManager;
using Table = std::unordered_map<std::string, std::string>;

std::filesystem::path FileOf(int language) {
    // The directory is a macro set at compile time, and the name comes from the game's own
    // ResourceName, so the test follows a renamed resource. The index must be below
    // kLanguageCount.
    return std::filesystem::path(QS_SOURCE_DIR) / "assets" /
           (Manager::ResourceName(static_cast<Manager::LanguageType>(language)) + ".xml");
}

// Reads and parses one language file. On failure it returns false with the reason in error, and if
// the file cannot be opened the table is not touched. Callers that loop over languages pass a new
// table each time, so entries of one language cannot stand in for another's.
bool Load(int language, Table& table, std::string& error) {
    // Binary mode hands the parser the bytes exactly as stored, without line-end conversion on
    // Windows.
    std::ifstream in(FileOf(language), std::ios::binary);
    if (!in) {
        error = "cannot open " + FileOf(language).string();
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // An empty file is not caught above; it reaches the parser as an empty string, and the
    // parser's verdict decides.
    const Manager::LoadResult result = Manager::ParseTable(buffer.str(), table);
    error = result.error;
    return result.ok;
}

// Every key the game's code asks for, including the families built by concatenation.
std::vector<std::string> KeysTheGameUses() {
    // This list is kept by hand. A key newly used by the game must be added here, or its absence
    // from the English file goes unnoticed.
    std::vector<std::string> keys = {"Button_Ok",
                                     "Button_Yes",
                                     "Button_No",
                                     "Button_later",
                                     "Button_feedback",
                                     "Button_shop",
                                     "Button_upgrade_lv",
                                     "Button_gold_boost",
                                     "Popup_Network_Title",
                                     "Popup_Network_Text",
                                     "Popup_SaveUnreadable_Title",
                                     "Popup_SaveUnreadable_Text",
                                     "Popup_nogems_title",
                                     "Popup_nogems_txt",
                                     "Popup_feedback_title",
                                     "Popup_feedback_txt",
                                     "Popup_PurchaseOK",
                                     "Popup_PurchaseOK_txt",
                                     "Popup_change_title",
                                     "Popup_change_txt",
                                     "Popup_GDPR_N_title",
                                     "Popup_GDPR_N_txt",
                                     "Popup_Gamecenter",
                                     "Popup_Gamecenter_txt",
                                     "Popup_HelpYes_title",
                                     "Popup_HelpYes_text",
                                     "Popup_HelpNo_title",
                                     "Popup_HelpNo_text",
                                     "Popup_Save",
                                     "Popup_Save_Text2",
                                     "Popup_Saveok",
                                     "Popup_Saveno",
                                     "Popup_Load",
                                     "Popup_Load_Text2",
                                     "Popup_Loadok",
                                     "Popup_Loadno",
                                     "Popup_PushYes",
                                     "Popup_PushNO",
                                     "Setting_save",
                                     "Setting_load",
                                     "PUSH_title",
                                     "PUSH_text",
                                     "Stage_title",
                                     "Wave_title",
                                     "Stage_clear_title",
                                     "Start_banner",
                                     "Difficult_easy",
                                     "Difficult_normal",
                                     "Difficult_hard",
                                     "Shop_Gold_amount",
                                     "buy_subslot_title",
                                     "buy_subslot_txt",
                                     "subtank_setup",
                                     "tank_unlock1",
                                     "tank_unlock2",
                                     "skill_common",
                                     "skill_unique",
                                     "Video_title",
                                     "Video_countdown",
                                     "Offline_title",
                                     "Offline_text",
                                     "Button_double",
                                     "Button_take",
                                     "Boost_title",
                                     "Boost_info",
                                     "Boost_minutes",
                                     "Boost_active",
                                     "Ticket_title",
                                     "Ticket_info",
                                     "Button_buy",
                                     "Gift_title",
                                     "Gift_text",
                                     "Gift_gold",
                                     "Shop_gem_amount",
                                     "Button_spin",
                                     "Button_leave",
                                     "GoldShop_title",
                                     "GoldShop_gold_pack",
                                     "GoldShop_gold_info",
                                     "GoldShop_free_gems",
                                     "GoldShop_next",
                                     "Ability_select_title",
                                     "Ability_select_hint",
                                     "Button_select",
                                     "GameOver_title",
                                     "Result_stage_gold",
                                     "Result_extra_gold",
                                     "Result_gears",
                                     "ExtraGold_time",
                                     "ExtraGold_rule",
                                     "Loading_text",
                                     "Ability_unlock_title",
                                     "Tank_unlock_title",
                                     "Tank_unlock_txt",
                                     "Bonus_ability_title",
                                     "Bonus_ability_txt",
                                     "Setting_howtoplay",
                                     "Setting_open",
                                     "Setting_support",
                                     "Setting_social",
                                     "Setting_consent",
                                     "Support_title",
                                     "Support_text",
                                     "Support_userid",
                                     "Support_help",
                                     "Support_claim",
                                     "GDPR_title",
                                     "GDPR_text",
                                     "GDPR_learnmore",
                                     "GDPR_agree",
                                     "GDPR_disagree",
                                     "Tutorial_title",
                                     "Tutorial_next",
                                     "Tutorial_finish",
                                     "Tutorial_page1",
                                     "Tutorial_page2",
                                     "Tutorial_page3",
                                     "Tutorial_page4"};
    // Ids 0 to 37 without 27 make 37 abilities with two keys each, from skill_0_title to
    // skill_37_txt.
    for (int a = 0; a <= 37; ++a) {
        if (a == 27) continue;  // "no ability"
        keys.push_back("skill_" + std::to_string(a) + "_title");
        keys.push_back("skill_" + std::to_string(a) + "_txt");
    }
    // Twelve entries with three suffixes give 36 keys, from Tech_0_title to Tech_11_default.
    for (int t = 0; t < 12; ++t) {
        for (const char* suffix : {"_title", "_text", "_default"}) keys.push_back("Tech_" + std::to_string(t) + suffix);
    }
    // Tank names count from 1, unlike the two families above.
    for (int i = 1; i <= 13; ++i) keys.push_back("tank_name" + std::to_string(i));
    // The zero is part of the fixed text, so this form fits single digits only: Enterinfo_01 to
    // Enterinfo_03.
    for (int i = 1; i <= 3; ++i) keys.push_back("Enterinfo_0" + std::to_string(i));
    return keys;
}

// Texts whose number goes where "*" stands.
const char* const kKeysWithPlaceholder[] = {"Button_upgrade_lv", "Button_gold_boost", "Popup_PushYes",
                                            "Popup_PushNO",      "Stage_title",       "Wave_title",
                                            "Stage_clear_title", "Shop_Gold_amount",  "tank_unlock1",
                                            "Video_countdown",   "Boost_minutes",     "Ticket_title",
                                            "Ticket_info",       "Gift_gold",         "Shop_gem_amount",
                                            "GoldShop_gold_pack", "GoldShop_gold_info", "Tank_unlock_txt",
                                            "Bonus_ability_txt", "Support_userid"};

// Counting bytes is enough in UTF-8, because each byte of a multi-byte character is 0x80 or higher
// and cannot be mistaken for "*".
int CountStars(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '*')); }

bool HasLetters(const std::string& s) {
    // The parameter is unsigned char because isalpha is undefined for negative values, which bytes
    // above 0x7F would be where char is signed.
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

// English is language 0 and the reference for the other tests, so it is the one checked against
// the keys in code.
TEST(LanguageFiles, EnglishHoldsEveryKeyTheGameUsesWithItsPlaceholders) {
    Table english;
    std::string error;
    ASSERT_TRUE(Load(0, english, error)) << error;
    for (const std::string& key : KeysTheGameUses()) {
        const auto it = english.find(key);
        // Has to be fatal, since the next line dereferences the iterator.
        ASSERT_NE(it, english.end()) << "missing key " << key;
        EXPECT_FALSE(it->second.empty()) << key;
    }
    // at() throws for a missing key. Each key in this list is also in the list checked above, so
    // that loop stops the test first with a clearer message.
    for (const char* key : kKeysWithPlaceholder) EXPECT_EQ(CountStars(english.at(key)), 1) << key;
}

// Compares the key sets in both directions, so that a renamed key shows up twice: as lacking under
// its old name and as extra under its new one.
TEST(LanguageFiles, EveryLanguageHasAFileWithEnglishKeysAndPlaceholders) {
    Table english;
    std::string error;
    ASSERT_TRUE(Load(0, english, error)) << error;
    for (int language = 1; language < Manager::kLanguageCount; ++language) {
        const std::string code(Manager::languageCode[language]);
        SCOPED_TRACE(code);
        Table table;
        // An unreadable file ends the whole test, so the languages after it are not checked in
        // that run.
        ASSERT_TRUE(Load(language, table, error)) << error;
        for (const auto& [key, text] : english) {
            const auto it = table.find(key);
            // Reports and moves on, so one run lists all missing keys of a language and the end
            // iterator is never dereferenced.
            if (it == table.end()) {
                ADD_FAILURE() << code << " lacks " << key;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << code << " " << key;
            // The count is compared with the English text and not with 1, which also covers keys
            // outside the placeholder list. If English has "*" once and the translation has none,
            // 0 against 1 fails, and the number would have had no place to go.
            EXPECT_EQ(CountStars(it->second), CountStars(text)) << code << " " << key << ": " << it->second;
        }
        for (const auto& entry : table)
            EXPECT_TRUE(english.count(entry.first)) << code << " has extra key " << entry.first;
    }
}

// Counts, for each language, the texts identical to English. The limit applies to each language
// separately: 8 equal texts pass, 9 fail.
TEST(LanguageFiles, TranslationsAreNotEnglishCopies) {
    // A few words are the same in many languages ("OK", a tank's number); more than this
    // means English was pasted in.
    constexpr int kAllowedSameAsEnglish = 8;
    Table english;
    std::string error;
    ASSERT_TRUE(Load(0, english, error)) << error;
    for (int language = 1; language < Manager::kLanguageCount; ++language) {
        Table table;
        if (!Load(language, table, error)) continue;  // reported by the test above
        std::vector<std::string> same;
        for (const auto& [key, text] : table) {
            const auto it = english.find(key);
            // Texts without letters, such as a bare number or "*", are rightly the same everywhere
            // and do not count. Keys unknown to English are skipped here, as the test above
            // reports them.
            if (it != english.end() && it->second == text && HasLetters(text)) same.push_back(key);
        }
        // The table is unordered, so sorting keeps the failure message the same from run to run.
        std::sort(same.begin(), same.end());
        std::string list;
        for (const std::string& key : same) list += " " + key;
        EXPECT_LE(static_cast<int>(same.size()), kAllowedSameAsEnglish)
            << Manager::languageCode[language] << " repeats English in:" << list;
    }
}

// Decodes UTF-8 into code points; a malformed sequence gives U+FFFD.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the number of bytes that follow: 110 means one,
        // 1110 two, 11110 three. A byte that fits no pattern, such as a continuation byte standing
        // alone, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The last byte of the sequence, at i + extra, must lie inside the string. A three-byte
        // character at 0 in a string of 2 bytes gives 2 >= 2 and is refused. The added 1 keeps
        // this test from ever refusing a single-byte character.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            // Moves on by one byte only, so that decoding picks up again at the next valid first
            // byte.
            ++i;
            continue;
        }
        // The mask keeps the payload of the first byte: 0x1F for one following byte, 0x0F for two,
        // 0x07 for three.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        // Each following byte adds six bits. For E2 82 AC the first byte leaves 2, then 2 << 6 |
        // 0x02 is 0x82, and 0x82 << 6 | 0x2C is 0x20AC, the euro sign.
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// SDL_ttf has no fallback between fonts: a character missing from the language's own font
// would show as an empty box.
TEST(LanguageFiles, EveryCharacterExistsInItsLanguagesFont) {
    engine::FontLibrary fonts;
    const auto languageFonts = Manager::DefaultFonts();
    for (int language = 0; language < Manager::kLanguageCount; ++language) {
        const std::string code(Manager::languageCode[language]);
        SCOPED_TRACE(code);
        // Bold may be served by a different font file with other characters in it, so both styles
        // are checked.
        for (const bool bold : {false, true}) {
            // A copy, so that setting bold does not alter the entry in the language's font list.
            engine::Font font = languageFonts[language];
            font.bold = bold;
            TTF_Font* face = fonts.Get(font, 32);
            // Must be fatal, because the face is passed to SDL_ttf below.
            ASSERT_NE(face, nullptr) << "no font for " << code;
            Table table;
            std::string error;
            ASSERT_TRUE(Load(language, table, error)) << error;
            for (const auto& [key, text] : table) {
                // The font is asked for whole characters and not bytes: "é" is stored as C3 A9 but
                // looked up once, as U+00E9.
                for (char32_t cp : CodePoints(text)) {
                    // A line feed breaks the line and is not drawn, so the font needs no glyph for
                    // it.
                    if (cp == U'\n' || cp == U'*') continue;  // "*" is always replaced
                    // Not fatal, so one run names each gap together with the key it occurs in; a
                    // character used in several texts is reported for each of them.
                    EXPECT_TRUE(TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp)))
                        << key << " has U+" << std::hex << static_cast<unsigned>(cp) << " missing from its font";
                }
            }
        }
    }
}

}  // namespace
}  // namespace qs
