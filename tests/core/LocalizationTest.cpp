/*
 * Tests how a language is chosen, how its text table is read from XML, and how labels follow a
 * language switch. Many cases fill a FakeHost with settings and tables, then build a manager on
 * it, which picks the language and loads the table during construction. Text settings are given a
 * label but no manager, so they bind through the published instance, which has to exist by then.
 * ChangeLanguage loads another table and runs the bound handlers, which rewrite the labels. Hosts
 * and labels are declared ahead of the objects that refer to them, so that they are destroyed
 * later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "platform/DesktopLocale.h"

namespace qs {
namespace {

using Lang = LocalizationParsingManager::LanguageType;

// In-memory host whose public fields a test sets beforehand and inspects afterwards. The manager
// still queries it after construction, for instance for the country, so it has to outlive the
// manager.
class FakeHost : public LocalizationHost {
public:
    // The transparent comparator std::less<> lets find take a string_view key without building a
    // std::string for each lookup.
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> resources;
    // With nothing stored, this default leads to English, so tests that set neither a locale nor
    // an index start from the English table.
    std::string locale = "en_US";
    std::string country;
    // Counts flushes so a test can check that one language switch saves the settings exactly once.
    int flushes = 0;

    // An absent key yields the caller's fallback and is not inserted, so a test can later tell
    // whether the manager itself wrote the index.
    int GetStoredInt(std::string_view key, int fallback) override {
        auto it = ints.find(key);
        return it == ints.end() ? fallback : it->second;
    }
    void SetStoredInt(std::string_view key, int value) override { ints[std::string(key)] = value; }
    void FlushStored() override { ++flushes; }
    std::optional<std::string> LoadTextResource(std::string_view name) override {
        auto it = resources.find(name);
        // An absent resource is nullopt, which differs from an empty string: the first is reported
        // as a missing file, the second would reach the XML parser and fail there.
        if (it == resources.end()) return std::nullopt;
        return it->second;
    }
    std::string DeviceLocaleText() override { return locale; }
    std::string NetworkCountryCode() override { return country; }
};

// Wraps the entries in the two levels the parser expects, a root and one container. The entries
// are pasted in unescaped, so callers pass finished markup and can also build faulty tables, such
// as one with a repeated key.
std::string LanguageFile(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><Table>" + entries + "</Table></Root>\n";
}

// A host with small tables for English, Korean and German.
std::unique_ptr<FakeHost> HostWithTables() {
    // The tables differ on purpose: Only_en has no Korean or German counterpart, and Stage_title
    // carries a * for the replacement tests. Other languages have no resource here, so switching
    // to Italian, for example, exercises the missing file path.
    auto host = std::make_unique<FakeHost>();
    host->resources["LanguageXML/vantor_en"] =
        LanguageFile("<Button_Ok>OK</Button_Ok><Stage_title>Stage *</Stage_title><Only_en>only</Only_en>");
    host->resources["LanguageXML/vantor_ko"] =
        LanguageFile("<Button_Ok>확인</Button_Ok><Stage_title>스테이지 *</Stage_title>");
    host->resources["LanguageXML/vantor_de"] =
        LanguageFile("<Button_Ok>Okay</Button_Ok><Stage_title>Level *</Stage_title>");
    return host;
}

// Records what a text setting writes, without needing a scene or a real text component. It is held
// by reference in the setting, so each test declares the label first.
struct Label : LocalizedLabel {
    // A starting text that is in no table, so that a label left alone can be told from one that
    // was cleared or filled.
    std::string text = "authored";
    LanguageFont font;
    void SetLabelText(std::string_view t) override { text = t; }
    void SetLabelFont(const LanguageFont& f) override { font = f; }
    std::string LabelObjectName() const override { return "TestLabel"; }
};

class LocalizationTest : public ::testing::Test {
protected:
    // Some cases provoke load errors deliberately, so stderr logging is switched off around each
    // test of this fixture. The switch is static, which is why TearDown has to turn it on again
    // for tests outside the fixture.
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

// ---- language choice ----

struct ChoiceCase {
    int stored;          // -1: nothing stored
    const char* locale;  // device locale text
    Lang expected;
    int storedAfter;
};

// A valid stored index wins; otherwise the locale is reduced to a language code and looked up,
// with English as the last resort. The result is written back in either case. For example, stored
// 16 with ko_KR is rejected as out of range, the locale gives Korean, and the stored value becomes
// 1.
TEST_F(LocalizationTest, FirstLaunchChoiceFollowsTheDeviceRulesAndLaterTheStoredIndex) {
    const ChoiceCase cases[] = {
        {-1, "zh_CN", Lang::English, 0},  // Chinese without a script has no table
        {-1, "zh_TW_#Hant", Lang::Chiness_Traditional, 4},
        {-1, "zh_CN_#Hans", Lang::Chiness_Simplified, 3},
        {-1, "pt_BR", Lang::Portuguese, 10},
        {-1, "ko_KR", Lang::Korean, 1},
        {-1, "hi_IN", Lang::Hindi, 15},
        {-1, "nl_NL", Lang::English, 0},  // no table of its own
        {-1, "", Lang::English, 0},
        {7, "ko_KR", Lang::Spanish, 7},  // the player's pick beats the device
        {0, "ja_JP", Lang::English, 0},
        {16, "ko_KR", Lang::Korean, 1},  // out of range counts as absent
        {-7, "ja_JP", Lang::Japaness, 2},
        {1000, "", Lang::English, 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " stored " + std::to_string(c.stored));
        FakeHost host;
        host.locale = c.locale;
        // The value -1 is left out of the map, so the manager sees an absent key and not a stored
        // negative number. The -7 case covers a negative that really is stored.
        if (c.stored != -1) host.ints["LocalizationIndex"] = c.stored;
        // No tables are loaded into this host, which shows that the choice does not depend on
        // whether the language's resource can be read.
        LocalizationParsingManager manager(host);
        EXPECT_EQ(manager.GetCurrentSystemLanguage(), c.expected);
        // at throws when the key is absent, so this also checks that the first launch stored its
        // choice.
        EXPECT_EQ(host.ints.at("LocalizationIndex"), c.storedAfter);
    }
}

// The stored index 1 means Korean while the forced language is German. The run uses the German
// table, yet the stored pick stays 1, so the next start without a forced language returns to
// Korean.
TEST_F(LocalizationTest, ForcedLanguageIsUsedForTheRunWithoutBeingStored) {
    auto host = HostWithTables();
    host->ints["LocalizationIndex"] = 1;
    LocalizationParsingManager manager(*host, Lang::German);
    EXPECT_EQ(manager.GetCurrentSystemLanguage(), Lang::German);
    EXPECT_EQ(manager.LocalizationText("Button_Ok"), "Okay");
    EXPECT_EQ(host->ints.at("LocalizationIndex"), 1);
}

// The first manager built claims the static instance and a later one leaves it alone. After the
// scope ends the pointer has to be null again, since a stale one would be picked up by the next
// test that binds a label.
TEST_F(LocalizationTest, OnlyOneManagerIsPublished) {
    auto host = HostWithTables();
    {
        LocalizationParsingManager first(*host);
        LocalizationParsingManager second(*host);
        EXPECT_TRUE(first.IsInstance());
        EXPECT_FALSE(second.IsInstance());
        EXPECT_EQ(LocalizationParsingManager::Instance(), &first);
    }
    EXPECT_EQ(LocalizationParsingManager::Instance(), nullptr);
}

// The device code keeps the script when the locale names one: zh_TW_#Hant gives zh-Hant, while
// plain zh_CN gives zh, which matches no language. LanguageFromCode compares exactly and refuses
// PT; ParseLanguageArgument ignores case and also accepts the region name zh-TW.
TEST(LocalizationCodes, DeviceLanguageCodeAndExactMatching) {
    const std::pair<const char*, const char*> codes[] = {{"en_US", "en"},
                                                         {"zh_CN", "zh"},
                                                         {"zh_TW_#Hant", "zh-Hant"},
                                                         {"zh_CN_#Hans", "zh-Hans"},
                                                         {"zh__#Hans", "zh-Hans"},
                                                         {"zh", "zh"},
                                                         {"pt_BR", "pt"},
                                                         {"in_ID", "in"},
                                                         {"", ""}};
    // The locale is streamed into the failure message because the loop would otherwise not show
    // which pair failed.
    for (const auto& [locale, code] : codes)
        EXPECT_EQ(LocalizationParsingManager::DeviceLanguageCode(locale), code) << locale;
    EXPECT_EQ(LocalizationParsingManager::LanguageFromCode("zh-Hant"), Lang::Chiness_Traditional);
    EXPECT_EQ(LocalizationParsingManager::LanguageFromCode("zh"), std::nullopt);
    EXPECT_EQ(LocalizationParsingManager::LanguageFromCode("PT"), std::nullopt);
    EXPECT_EQ(LocalizationParsingManager::ParseLanguageArgument("PT"), Lang::Portuguese);
    EXPECT_EQ(LocalizationParsingManager::ParseLanguageArgument("zh-hans"), Lang::Chiness_Simplified);
    EXPECT_EQ(LocalizationParsingManager::ParseLanguageArgument("zh-TW"), Lang::Chiness_Traditional);
    EXPECT_EQ(LocalizationParsingManager::ParseLanguageArgument("klingon"), std::nullopt);
    EXPECT_EQ(LocalizationParsingManager::ResourceName(Lang::Chiness_Simplified), "LanguageXML/vantor_zh-Hans");
}

// ---- file format ----

TEST_F(LocalizationTest, TableIsReadByPositionWithDecodedInnerText) {
    std::unordered_map<std::string, std::string> table;
    // Position decides what is read: the first element under the root is the container and its
    // children are the entries, whatever either is called. The second element, Ignored, is passed
    // over, so F stays out of the table and the count is 5.
    const auto result = LocalizationParsingManager::ParseTable(
        "<?xml version=\"1.0\"?>\n<!-- any names --><Anything><Entries>"
        "<A>Tom &amp; Jerry &lt;3</A>"
        "<B>line one\nline two</B>"
        "<C>outer <i>inner</i> tail</C>"
        "<D><![CDATA[<raw>]]></D>"
        "<E/>"
        "</Entries><Ignored><F>x</F></Ignored></Anything>",
        table);
    // Asserted rather than expected, because after a failed parse the at calls below would throw
    // and hide the parser's error text.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.entries, 5);
    EXPECT_EQ(table.at("A"), "Tom & Jerry <3");
    EXPECT_EQ(table.at("B"), "line one\nline two");
    EXPECT_EQ(table.at("C"), "outer inner tail");
    EXPECT_EQ(table.at("D"), "<raw>");
    // An empty element is a valid entry with an empty text. It is counted and stored, which keeps
    // it distinct from a missing key.
    EXPECT_EQ(table.at("E"), "");
    EXPECT_FALSE(table.count("F"));
}

TEST_F(LocalizationTest, NestedMarkupGivesItsTextInDocumentOrderAtAnyDepth) {
    // Deep enough to overflow the stack of a recursive walk; the entry after it must still be read.
    constexpr int kDepth = 200000;
    std::string deep;
    for (int i = 0; i < kDepth; ++i) deep += "<b>";
    deep += "deep";
    for (int i = 0; i < kDepth; ++i) deep += "</b>";
    std::unordered_map<std::string, std::string> table;
    // In Mixed, text on either side of a child has to stay in order: a, then c, e, f from the
    // nested elements, g, h from the CDATA section, i, j, k. The comment adds nothing and the
    // empty i element breaks nothing, giving acefghijk.
    const auto result = LocalizationParsingManager::ParseTable(
        "<?xml version=\"1.0\"?><R><T>"
        "<Mixed>a<b>c<i>e</i>f</b><i/>g<![CDATA[h]]><!--not text-->i<b><i><u>j</u></i></b>k</Mixed>"
        "<Deep>" + deep + "</Deep><After>last</After></T></R>",
        table);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.entries, 3);
    EXPECT_EQ(table.at("Mixed"), "acefghijk");
    EXPECT_EQ(table.at("Deep"), "deep");
    EXPECT_EQ(table.at("After"), "last");
}

// Two kinds of failure behave differently. A repeated key stops the reading where it occurs, so A
// and B are kept and C is not reached, giving 2 entries. A syntax error yields no entries at all,
// even though A was closed properly before the fault.
TEST_F(LocalizationTest, BrokenFilesReportAnErrorAndKeepWhatWasRead) {
    struct Case {
        const char* xml;
        int entries;
        const char* errorPart;
    } cases[] = {
        {"<R><T><A>1</A><B>2</B><A>3</A><C>4</C></T></R>", 2, "A occurs twice"},
        {"<R><T><A>1</A><B>2</T></R>", 0, "XML error"},
        {"<R/>", 0, "no entry container"},
        {"", 0, "XML error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::unordered_map<std::string, std::string> table;
        const auto result = LocalizationParsingManager::ParseTable(c.xml, table);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        EXPECT_EQ(result.entries, c.entries);
        // The reported count has to agree with the table, so a failed parse cannot leave entries
        // that the result does not mention.
        EXPECT_EQ(table.size(), static_cast<std::size_t>(c.entries));
    }
    std::unordered_map<std::string, std::string> table;
    LocalizationParsingManager::ParseTable("<R><T><A>1</A><B>2</B><A>3</A></T></R>", table);
    EXPECT_EQ(table.at("A"), "1");  // the first occurrence stays
}

TEST_F(LocalizationTest, MissingOrBrokenTranslationFallsBackToEnglishTexts) {
    auto host = HostWithTables();
    // The second Button_Ok is the fault: reading stops there, after the first value has been taken
    // and before any Stage_title is seen.
    host->resources["LanguageXML/vantor_ko"] = LanguageFile("<Button_Ok>확인</Button_Ok><Button_Ok>again</Button_Ok>");
    host->ints["LocalizationIndex"] = 1;
    LocalizationParsingManager manager(*host);
    EXPECT_FALSE(manager.LastLoad().ok);
    // The error names the resource, so a log line tells which language file is broken.
    EXPECT_NE(manager.LastLoad().error.find("vantor_ko"), std::string::npos);
    EXPECT_EQ(manager.LocalizationText("Button_Ok"), "확인");       // read before the fault
    EXPECT_EQ(manager.LocalizationText("Stage_title"), "Stage *");  // filled from English
    // Falling back concerns the texts alone. The language stays Korean, so the player's choice is
    // not lost because a file is damaged.
    EXPECT_EQ(manager.GetCurrentSystemLanguage(), Lang::Korean);

    manager.ChangeLanguage(Lang::Italian);  // no file at all
    EXPECT_NE(manager.LastLoad().error.find("missing"), std::string::npos);
    EXPECT_EQ(manager.LocalizationText("Button_Ok"), "OK");
}

TEST_F(LocalizationTest, TextLookupAndReplacement) {
    auto host = HostWithTables();
    host->resources["LanguageXML/vantor_en"] = LanguageFile("<T>* of * left</T><Plain>no star</Plain>");
    LocalizationParsingManager manager(*host);
    EXPECT_EQ(manager.LocalizationText("T"), "* of * left");
    // A missing key is nullopt and not an empty string. The bindings rely on the difference to
    // decide between leaving, clearing or marking the label.
    EXPECT_EQ(manager.LocalizationText("Nope"), std::nullopt);
    // Every occurrence is replaced, and the search goes on behind the inserted text. Replacing *
    // by ** would otherwise find its own output again and not end. An empty search text matches
    // nothing and returns the entry unchanged.
    EXPECT_EQ(manager.GetReplaceText("T", "*", "3"), "3 of 3 left");
    EXPECT_EQ(manager.GetReplaceText("T", "*", "**"), "** of ** left");  // no re-scan of inserted text
    EXPECT_EQ(manager.GetReplaceText("T", "", "x"), "* of * left");
    EXPECT_EQ(manager.GetReplaceText("Plain", "*", "3"), "no star");
    EXPECT_EQ(manager.GetReplaceText("Nope", "*", "3"), std::nullopt);
}

// ---- labels ----

TEST_F(LocalizationTest, ChangeLanguageRelabelsEveryBoundLabelAndStoresTheChoice) {
    auto host = HostWithTables();
    LocalizationParsingManager manager(*host);

    Label plain, keyed, replaced, custom;
    LocalizationTextSetting plainSetting(plain, "Button_Ok");
    // The constructor's key is in no table; the ChangeKey call below has to replace it before any
    // text is looked up.
    LocalizationTextSetting keyedSetting(keyed, "Unused");
    LocalizationTextSetting replacedSetting(replaced, "Stage_title");
    LocalizationTextSetting customSetting(custom, "Button_Ok");
    plainSetting.Start();
    keyedSetting.ChangeKey("Stage_title");
    replacedSetting.SetReplacedText("*", "12");
    int customRuns = 0;
    // The callback runs once on binding and again on each switch, so the counter goes from 1 to 2
    // after one language change.
    customSetting.ActionChange([&] { custom.text = "custom " + std::to_string(++customRuns); });

    EXPECT_EQ(plain.text, "OK");
    EXPECT_EQ(keyed.text, "Stage *");
    EXPECT_EQ(replaced.text, "Stage 12");
    EXPECT_EQ(custom.text, "custom 1");
    EXPECT_EQ(manager.OnChangeCount(), 4u);

    // Construction may already have flushed, so the test compares against the count at this point
    // rather than against a fixed number.
    const int flushesBefore = host->flushes;
    manager.ChangeLanguage(Lang::Korean);
    EXPECT_EQ(plain.text, "확인");
    EXPECT_EQ(keyed.text, "스테이지 *");
    // The replacement is applied to the new table's raw text, not to the text on the label. Stage
    // 12 no longer contains a *, so working from the label would lose the 12.
    EXPECT_EQ(replaced.text, "스테이지 12");  // keeps its replacement
    EXPECT_EQ(custom.text, "custom 2");
    // The font goes to all four labels, the one with a custom action included, because Korean text
    // needs a font that covers its script.
    for (const Label* l : {&plain, &keyed, &replaced, &custom}) EXPECT_EQ(l->font, manager.GetCurrentFont());
    EXPECT_EQ(manager.GetCurrentFont().script, engine::Script::Korean);
    EXPECT_EQ(host->ints.at("LocalizationIndex"), 1);
    EXPECT_EQ(host->flushes, flushesBefore + 1);
    // Korean loaded without error, so nothing is filled in from English. That filling is for
    // tables that are missing or broken.
    EXPECT_EQ(manager.LocalizationText("Only_en"), std::nullopt);  // the old table is gone

    manager.ChangeLanguage(Lang::German);
    EXPECT_EQ(replaced.text, "Level 12");
}

// The same missing key gives three results: Start leaves the authored text, ChangeKey clears the
// label, and SetReplacedText shows the key itself. Code that changes the shared lookup has to keep
// these apart.
TEST_F(LocalizationTest, MissingKeyBehaviourDependsOnTheBinding) {
    auto host = HostWithTables();
    LocalizationParsingManager manager(*host);
    Label byDefault, byKey, byReplace;
    LocalizationTextSetting a(byDefault, "No_such_key");
    LocalizationTextSetting b(byKey, "Button_Ok");
    LocalizationTextSetting c(byReplace, "No_such_key");
    a.Start();
    b.ChangeKey("No_such_key");
    c.SetReplacedText("*", "5");
    EXPECT_EQ(byDefault.text, "authored");     // left as it was
    EXPECT_EQ(byKey.text, "");                 // empty
    EXPECT_EQ(byReplace.text, "No_such_key");  // the key stands out

    // A key present only in English disappears on a switch the same ways.
    Label onlyEn;
    LocalizationTextSetting d(onlyEn, "Only_en");
    d.Start();
    EXPECT_EQ(onlyEn.text, "only");
    manager.ChangeLanguage(Lang::German);
    // The German table lacks the key, and this label was bound by Start, so the old English text
    // remains in place.
    EXPECT_EQ(onlyEn.text, "only");
}

// Binding again replaces the handler instead of adding one; otherwise a label would be rewritten
// several times per switch, with its outdated bindings among them. Destroying the setting removes
// the handler, which refers to the setting and would dangle.
TEST_F(LocalizationTest, EachLabelHoldsOneHandlerAndRemovesItWhenDestroyed) {
    auto host = HostWithTables();
    LocalizationParsingManager manager(*host);
    Label label;
    {
        LocalizationTextSetting setting(label, "Button_Ok");
        setting.Start();
        setting.ChangeKey("Stage_title");
        setting.SetReplacedText("*", "1");
        setting.ActionChange([] {});
        setting.Start();  // a binding already ran: no second handler
        EXPECT_EQ(manager.OnChangeCount(), 1u);
    }
    EXPECT_EQ(manager.OnChangeCount(), 0u);

    // A label that rebinds another label during a switch does not break the walk.
    Label first, second;
    auto secondSetting = std::make_unique<LocalizationTextSetting>(second, "Button_Ok");
    secondSetting->Start();
    LocalizationTextSetting firstSetting(first, "Button_Ok");
    // The callback can run more than once. A further reset on an empty pointer does nothing, so
    // the one handler counted at the end is that of firstSetting.
    firstSetting.ActionChange([&] { secondSetting.reset(); });
    manager.ChangeLanguage(Lang::Korean);
    EXPECT_EQ(manager.OnChangeCount(), 1u);
}

// The setting was registered with a manager that is then destroyed, so rebinding must not touch
// the old one. Locals are destroyed in reverse order, so next also goes before setting, and the
// setting's destructor runs when no manager is left.
TEST_F(LocalizationTest, LabelOutlivingItsManagerIsHarmless) {
    auto host = HostWithTables();
    Label label;
    auto manager = std::make_unique<LocalizationParsingManager>(*host);
    LocalizationTextSetting setting(label, "Button_Ok");
    setting.Start();
    manager.reset();
    // The first manager has given up the published slot, so this one takes it and ChangeKey finds
    // it there.
    auto next = std::make_unique<LocalizationParsingManager>(*host);
    setting.ChangeKey("Stage_title");  // binds to the new manager only
    EXPECT_EQ(next->OnChangeCount(), 1u);
}

// Here the setting is a component and finds its label on its own object instead of receiving a
// reference. The clone is made before the first update, so both copies have yet to bind, and each
// has to register a handler of its own for the count to reach 2.
TEST_F(LocalizationTest, ComponentDrivesTheTextOnItsObjectAndItsClones) {
    auto host = HostWithTables();
    LocalizationParsingManager manager(*host);
    engine::World world;
    engine::GameObject* label = world.CreateObject("OkLabel");
    engine::Text* text = label->AddComponent<engine::Text>();
    text->font.bold = true;
    label->AddComponent<LocalizationTextSetting>("Button_Ok");
    engine::GameObject* copy = world.Instantiate(*label);
    world.BeginFrame(1.0 / 60);
    world.UpdatePhase();  // first run of both
    EXPECT_EQ(text->text(), "OK");
    EXPECT_EQ(copy->GetComponent<engine::Text>()->text(), "OK");
    EXPECT_EQ(manager.OnChangeCount(), 2u);

    manager.ChangeLanguage(Lang::Korean);
    EXPECT_EQ(text->text(), "확인");
    EXPECT_EQ(copy->GetComponent<engine::Text>()->text(), "확인");
    EXPECT_EQ(text->font.script, engine::Script::Korean);
    EXPECT_TRUE(text->font.bold);  // the label keeps its weight

    // Destroy marks the object and FlushDestroyed carries out the removal, at which point the
    // clone's handler goes and the count drops from 2 to 1. The copy pointer must not be used
    // after the flush.
    world.Destroy(copy);
    world.FlushDestroyed();
    EXPECT_EQ(manager.OnChangeCount(), 1u);
}

// ---- country ----

TEST_F(LocalizationTest, EuropeanCountryList) {
    const std::pair<const char*, bool> cases[] = {
        {"de", true}, {"fr", true}, {"gb", true},  {"no", true},  {"is", true},  {"li", true}, {"sk", true},
        {"at", true}, {"DE", true}, {"ch", false}, {"us", false}, {"kr", false}, {"", false},  {"d", false}};
    for (const auto& [code, eu] : cases) EXPECT_EQ(LocalizationParsingManager::IsEUCountryCode(code), eu) << code;

    auto host = HostWithTables();
    // The static call reaches the host through the published manager, so without one it answers
    // false.
    EXPECT_FALSE(LocalizationParsingManager::IsEUCountry());  // no manager yet
    LocalizationParsingManager manager(*host);
    host->country = "li";
    EXPECT_TRUE(LocalizationParsingManager::IsEUCountry());
    host->country = "";  // asked anew: the SIM went away
    EXPECT_FALSE(LocalizationParsingManager::IsEUCountry());
}

// A desktop names Chinese by region (LANG=zh_TW.UTF-8); the choice must still reach the table
// of the region's script, and the log says which.
TEST(DesktopLocale, ChineseRegionsChooseTheTableOfTheirScript) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "zh-CN"}, {"zh_SG", "zh-CN"},      {"zh_Hans", "zh-CN"}, {"zh-Hans-HK", "zh-CN"},
        {"zh_TW.UTF-8", "zh-TW"}, {"zh_HK.UTF-8", "zh-TW"}, {"zh_MO", "zh-TW"},   {"zh_Hant", "zh-TW"},
        {"zh-Hant-CN", "zh-TW"},  {"zh", "en"},             {"zh_US", "en"},      {"ja_JP.UTF-8", "ja"},
    };
    const std::filesystem::path log = std::filesystem::temp_directory_path() / "qs-zh-locale-test.log";
    for (const auto& [posix, chosen] : cases) {
        SCOPED_TRACE(posix);
        FakeHost host;
        // The script is added here. For example, zh_TW.UTF-8 becomes zh_TW_#Hant, whose code
        // zh-Hant selects the traditional table, reported as zh-TW. A script that is spelled out
        // beats the region, as in zh-Hant-CN, and zh or zh_US give no script and end at English.
        host.locale = platform::DesktopLocale::NormaliseLocale(posix);
        // An old log could already hold the expected line and let the search below succeed
        // wrongly, so each case starts without a file.
        std::filesystem::remove(log);
        ASSERT_TRUE(engine::Log::OpenFile(log));
        // The manager has to be constructed between OpenFile and CloseFile, because the choice is
        // logged by its constructor. The optional lets it stay alive for the check after the log
        // is closed.
        std::optional<LocalizationParsingManager> manager;
        manager.emplace(host);
        // Closed before reading, so that buffered lines have reached the file.
        engine::Log::CloseFile();
        EXPECT_EQ(LocalizationParsingManager::ChoiceName(manager->GetCurrentSystemLanguage()), chosen);
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("Language chosen from the device locale '" + host.locale + "': " + chosen), std::string::npos)
            << text;
    }
    std::filesystem::remove(log);
}

// The encoding and any @ modifier are dropped, hyphens become underscores, and Chinese gains a
// script suffix. A script without a region keeps the empty region slot, so zh-Hant becomes
// zh__#Hant. C and POSIX name no language and give an empty text, which the choice treats as
// English.
TEST(DesktopLocale, SystemLocaleTextsBecomeTheMobileForm) {
    const std::pair<const char*, const char*> cases[] = {{"en_US.UTF-8", "en_US"},
                                                         {"zh_TW.UTF-8", "zh_TW_#Hant"},
                                                         {"zh_CN", "zh_CN_#Hans"},
                                                         {"zh_Hant_TW", "zh_TW_#Hant"},
                                                         {"zh-Hans-CN", "zh_CN_#Hans"},
                                                         {"zh-Hant", "zh__#Hant"},
                                                         {"pt-BR", "pt_BR"},
                                                         {"sr_RS@latin", "sr_RS"},
                                                         {"de", "de"},
                                                         {"C", ""},
                                                         {"POSIX", ""},
                                                         {"C.UTF-8", ""},
                                                         {"", ""}};
    for (const auto& [posix, mobile] : cases)
        EXPECT_EQ(platform::DesktopLocale::NormaliseLocale(posix), mobile) << posix;
    // Through the shared rule the normalised forms pick the expected languages.
    EXPECT_EQ(LocalizationParsingManager::DeviceLanguageCode(platform::DesktopLocale::NormaliseLocale("zh-Hant-TW")),
              "zh-Hant");

    // The region comes back in lower case and without the script suffix. A numeric area such as
    // 419 is not a country, so it gives an empty text just as a missing region does.
    EXPECT_EQ(platform::DesktopLocale::RegionOf("en_GB"), "gb");
    EXPECT_EQ(platform::DesktopLocale::RegionOf("zh_TW_#Hant"), "tw");
    EXPECT_EQ(platform::DesktopLocale::RegionOf("de"), "");
    EXPECT_EQ(platform::DesktopLocale::RegionOf("es_419"), "");
    EXPECT_EQ(platform::DesktopLocale::NetworkCountryCode(std::string("CH")), "ch");
}

}  // namespace
}  // namespace qs
