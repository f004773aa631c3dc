/*
 * Checks which language and country the desktop host yields from the process environment, a real
 * settings database and an optional override. Each test works in its own emptied folder, so a
 * stored choice cannot leak between tests. The locale variables are process-wide and must be set
 * before the host is built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/LocalizationParsingManager.h"
#include "engine/io/Settings.h"
#include "shell/DesktopLocalizationHost.h"

namespace qs {
namespace {

using Lang = LocalizationParsingManager::LanguageType;

class DesktopLocalizationHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(QS_BINARY_DIR) / "test-data" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A settings.db left by an earlier run would still hold Thai, and the German expectation
        // would then fail.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    std::filesystem::path dir;
};

// The whole desktop path: the environment's locale picks the language, the real files load,
// the choice survives a restart in the settings database.
TEST_F(DesktopLocalizationHostTest, LocaleFromTheEnvironmentChoosesAndTheChoiceIsStored) {
    // By gettext convention LANGUAGE outranks LC_ALL, so a value inherited from the shell is
    // overwritten.
    setenv("LANGUAGE", "", 1);
    setenv("LC_ALL", "de_AT.UTF-8", 1);
    {
        // Scoped so that the manager, host and database are destroyed before the same file is
        // opened again, as in a restart.
        engine::Settings settings(dir / "settings.db");
        DesktopLocalizationHost host(settings, std::nullopt);
        LocalizationParsingManager manager(host);
        EXPECT_EQ(manager.GetCurrentSystemLanguage(), Lang::German);
        EXPECT_TRUE(manager.LastLoad().ok) << manager.LastLoad().error;
        EXPECT_EQ(manager.LocalizationText("Button_Yes"), "Ja");
        EXPECT_TRUE(LocalizationParsingManager::IsEUCountry());  // region AT
        // Thai matches neither locale used here, so reading it back later proves that it came from
        // the database.
        manager.ChangeLanguage(Lang::Thai);
    }
    setenv("LC_ALL", "en_US.UTF-8", 1);
    engine::Settings settings(dir / "settings.db");
    DesktopLocalizationHost host(settings, std::string("CH"));
    LocalizationParsingManager manager(host);
    EXPECT_EQ(manager.GetCurrentSystemLanguage(), Lang::Thai);
    EXPECT_FALSE(LocalizationParsingManager::IsEUCountry());  // the command line wins
    unsetenv("LC_ALL");
}

TEST_F(DesktopLocalizationHostTest, CountryComesFromTheOverrideThenTheSettingThenTheLocale) {
    setenv("LANGUAGE", "", 1);
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    engine::Settings settings(dir / "settings.db");
    EXPECT_EQ(DesktopLocalizationHost(settings, std::nullopt).NetworkCountryCode(), "fr");
    settings.SetString("NetworkCountryCode", "NO");
    EXPECT_EQ(DesktopLocalizationHost(settings, std::nullopt).NetworkCountryCode(), "no");
    // The setting still holds NO and the locale still says FR, so "kr" can only come from the
    // override.
    EXPECT_EQ(DesktopLocalizationHost(settings, std::string("kr")).NetworkCountryCode(), "kr");
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace qs
