/*
 * Checks which folder DataFolder::Path() picks for different XDG_DATA_HOME and HOME values, and
 * that Ensure() makes a missing folder. Both tests change state shared by the whole process, the
 * environment or the override, and undo it at the end.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/io/DataFolder.h"

namespace engine {
namespace {

TEST(DataFolder, FollowsXdgThenHomeUnlessOverridden) {
    struct Case {
        const char* xdg;   // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/quarry-siege"},
        {nullptr, "/home/p", "/home/p/.local/share/quarry-siege"},
        {"relative/ignored", "/home/p", "/home/p/.local/share/quarry-siege"},
        {"", "/home/p", "/home/p/.local/share/quarry-siege"},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once because setenv and unsetenv may invalidate what getenv returned; afterwards
    // the old pointers are tested for null but not read through.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        if (c.xdg) {
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(DataFolder::Path(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    DataFolder::SetOverride("/somewhere/else");
    EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/somewhere/else"));
    EXPECT_EQ(DataFolder::File("settings.db"), std::filesystem::path("/somewhere/else/settings.db"));
    DataFolder::ClearOverride();
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(DataFolder, IsCreatedOnDemand) {
    const auto dir = std::filesystem::path(QS_BINARY_DIR) / "test-tmp" / "data-folder" / "nested";
    // Removing the parent leaves at least two levels for Ensure to create, even after a run that
    // stopped midway.
    std::filesystem::remove_all(dir.parent_path());
    DataFolder::SetOverride(dir);
    std::string error;
    EXPECT_TRUE(DataFolder::Ensure(&error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    DataFolder::ClearOverride();
    std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace engine
