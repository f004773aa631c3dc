/*
 * Loads resources by relative name and checks which file wins, what is stripped and what is
 * refused. The fixture points the process-wide search list at two fresh folders, and its tests
 * fill them through Write before asking Resources for names. The last test stands outside the
 * fixture and sees the list without those folders.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

using test::TempDir;

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : first_("res-first"), second_("res-second") {
        Resources::SetSearchFolders({first_.path, second_.path});
    }
    ~ResourcesTest() override { Resources::SetSearchFolders({}); }
    void Write(const TempDir& dir, const std::string& rel, const std::string& content) {
        const auto p = dir.path / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    // Members are built before the constructor body and destroyed after the destructor body, so
    // the search list has dropped these folders before they are deleted.
    TempDir first_, second_;
};

TEST_F(ResourcesTest, NamesResolveWithKnownExtensionsInFolderOrder) {
    Write(second_, "ConfigData/vantor_tank.xml", "\xEF\xBB\xBF<tank/>");
    Write(second_, "LanguageXML/vantor_en.xml", "second");
    Write(first_, "LanguageXML/vantor_en.xml", "first");
    // The explicit length keeps the two zero bytes; built from the plain literal, the string would
    // stop after 4 bytes, not 6.
    Write(first_, "audio/click.wav", std::string("RIFF\0\0", 6));

    const TextResource tank = Resources::LoadText("ConfigData/vantor_tank");
    ASSERT_TRUE(tank.ok) << tank.error;
    EXPECT_EQ(tank.text, "<tank/>") << "byte-order mark dropped";
    EXPECT_EQ(Resources::LoadText("LanguageXML/vantor_en").text, "first");
    const BinaryResource wav = Resources::LoadBinary("audio/click.wav");
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(wav.bytes.size(), 6u);
}

TEST_F(ResourcesTest, BadOrMissingNamesGiveAnError) {
    Write(first_, "secret.xml", "no");
    const char* names[] = {"", "../res-first/secret", "ConfigData/../../x", "/etc/passwd", "ConfigData\\x", "nothing/here"};
    for (const char* name : names) {
        const TextResource r = Resources::LoadText(name);
        EXPECT_FALSE(r.ok) << name;
        EXPECT_FALSE(r.error.empty()) << name;
    }
    EXPECT_NE(Resources::LoadText("nothing/here").error.find("not found"), std::string::npos);
}

TEST(ResourcesDefaults, TheSourceTreeAssetsAreSearched) {
    const auto folders = Resources::SearchFolders();
    EXPECT_NE(std::find(folders.begin(), folders.end(), std::filesystem::path(QS_SOURCE_DIR) / "assets"), folders.end());
}

}  // namespace
}  // namespace engine
