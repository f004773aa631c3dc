// `save set FIELD=VALUE …` on a real data folder: every member by its `show` name and form,
// all-or-nothing changes checked like an import, and an unreadable record left alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/RecordFields.h"
#include "app/SaveCommand.h"
#include "core/UserData.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Settings.h"

namespace {

namespace fs = std::filesystem;

// The fixture gives every test an empty folder of its own and drives the command through Save(),
// reading the stored state back mostly through the command's own output. UserData is a
// process-wide instance, so it is reset on both sides of a test; otherwise a record loaded from
// one folder could show up in the next test.
class SaveSet : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters in place, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/qs-saveset-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        qs::UserData::ResetInstance();
    }
    void TearDown() override {
        // One test points the override at dir_ itself. It is cleared here so that later code does
        // not look for files in a folder that is about to go.
        engine::DataFolder::ClearOverride();
        qs::UserData::ResetInstance();
        fs::remove_all(dir_);
    }
    int Save(std::vector<std::string> args) {
        // Both streams are emptied first, so they hold the text of the latest command only.
        // Shown() also runs through here, so err_ has to be checked before Shown() is called.
        out_.str("");
        err_.str("");
        return qs::app::RunSaveCommand(args, dir_, out_, err_);
    }
    // The `save show` lines as name -> value.
    std::map<std::string, std::string> Shown() {
        EXPECT_EQ(Save({"show"}), 0) << err_.str();
        std::map<std::string, std::string> fields;
        std::istringstream lines(out_.str());
        for (std::string line; std::getline(lines, line);) {
            // The split is at the first '=': "unlimitGold=2.5,3" gives the name unlimitGold and
            // the value "2.5,3". A line without '=' would become both name and value, because npos
            // + 1 wraps to 0.
            const auto eq = line.find('=');
            fields[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return fields;
    }
    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(SaveSet, EveryShownNameIsAFieldAndShowsAsItIsSet) {
    ASSERT_EQ(Save({"set-stage", "1"}), 0) << err_.str();
    const auto shown = Shown();
    // With distinct names in the table, equal sizes plus the lookup of each name below mean that
    // show prints no name the table lacks.
    ASSERT_EQ(shown.size(), qs::app::RecordFields().size());
    for (const qs::app::RecordField& field : qs::app::RecordFields()) {
        SCOPED_TRACE(std::string(field.name));
        ASSERT_TRUE(shown.count(std::string(field.name)));
        // Setting a member to what show prints changes nothing.
        EXPECT_EQ(Save({"set", std::string(field.name) + "=" + shown.at(std::string(field.name))}), 0) << err_.str();
    }
    // The whole map is compared after all the writes, so a set that disturbs some other field
    // fails here too.
    EXPECT_EQ(Shown(), shown);
}

TEST_F(SaveSet, ChangesAreCheckedLikeAnImportAndAllOrNothing) {
    ASSERT_EQ(Save({"set-stage", "12"}), 0);
    struct Case {
        std::vector<std::string> words;
        int status;
        // An empty map leaves only the status and the error text checked.
        std::map<std::string, std::string> after;  // fields expected afterwards
    };
    // The rows share one folder and run in order, so each starts from what the earlier ones
    // stored. The first row sets gem to 500 and every later refusal expects 500 again; a new
    // accepted row that changes gem would break those after it.
    const Case cases[] = {
        // Scalars, a big number, lists of numbers and flags, several at once.
        {{"gem=500", "gear=9", "currentStage=40"}, 0, {{"gem", "500"}, {"gear", "9"}, {"currentStage", "40"}}},
        {{"unlimitGold=2.5,3"}, 0, {{"unlimitGold", "2.5,3"}}},
        {{"upgradeLevel=7,8,9"}, 0, {{"upgradeLevel", "7,8,9"}}},
        {{"remainTripleTime=90.5"}, 0, {{"remainTripleTime", "90.5"}}},
        {{"isFirstSlotUnlock=true"}, 0, {{"isFirstSlotUnlock", "true"}}},
        // Forms the field does not take: usage errors, nothing changes.
        {{"gem=12", "gear=x"}, 2, {{"gem", "500"}, {"gear", "9"}}},
        {{"gem=1.5"}, 2, {{"gem", "500"}}},
        {{"gem=99999999999"}, 2, {{"gem", "500"}}},
        {{"unlimitGold=2.5"}, 2, {{"unlimitGold", "2.5,3"}}},
        {{"isFirstSlotUnlock=yes"}, 2, {{"isFirstSlotUnlock", "true"}}},
        {{"upgradeLevel=1,,2"}, 2, {{"upgradeLevel", "7,8,9"}}},
        {{"upgradeLevel=1,2,"}, 2, {{"upgradeLevel", "7,8,9"}}},
        {{"remainTripleTime=nan"}, 2, {{"remainTripleTime", "90.5"}}},
        {{"nosuchfield=1"}, 2, {}},
        {{"gem"}, 2, {}},
        {{"gem=1", "gem=2"}, 2, {{"gem", "500"}}},
        // Values the record check refuses: refused as a whole, the stored record unchanged.
        {{"gem=20", "currentStage=0"}, 1, {{"gem", "500"}, {"currentStage", "40"}}},
        {{"gem=-1"}, 1, {{"gem", "500"}}},
        {{"upgradeLevel=1,2"}, 1, {{"upgradeLevel", "7,8,9"}}},
        {{"isStageRewardGet="}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front());
        std::vector<std::string> args{"set"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(Save(args), c.status) << err_.str();
        if (c.status != 0) {
            EXPECT_NE(err_.str(), "");
        }
        const auto shown = Shown();
        for (const auto& [name, value] : c.after) EXPECT_EQ(shown.at(name), value) << name;
    }
}

TEST_F(SaveSet, StartsANewRecordWhereThereIsNoneAndRefusesAnUnreadableOne) {
    ASSERT_EQ(Save({"set", "gem=42"}), 0) << err_.str();
    EXPECT_EQ(Shown().at("gem"), "42");
    {
        engine::DataFolder::SetOverride(dir_);
        engine::Settings settings(engine::DataFolder::File("settings.db"));
        settings.SetString(qs::UserData::kGameDataKey, "not a record");
        ASSERT_TRUE(settings.Flush());
    }
    // The words are well formed, so this is status 1, a refused record, and not the usage error 2.
    EXPECT_EQ(Save({"set", "gem=43"}), 1);
    EXPECT_NE(err_.str().find("cannot be loaded"), std::string::npos) << err_.str();
    engine::Settings settings(engine::DataFolder::File("settings.db"));
    EXPECT_EQ(settings.GetString(qs::UserData::kGameDataKey, ""), "not a record");
}

}  // namespace
