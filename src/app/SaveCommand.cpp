/*
 * Runs one `save` subcommand against the settings database of a chosen data folder. RunSaveCommand
 * picks the subcommand, loads the limits, opens the database and makes it current, since the
 * UserData calls take no store argument. Reads go through UserData::PeekStoredRecord or
 * StoredRecordText. Writes end in UserData::OverwriteData, whose non-empty error text means
 * refused: Import hands it a file's bytes, while the three `set` forms share EditRecord. Results
 * go to `out`, warnings and errors to `err`, so redirected output stays plain.
 */
#include "app/SaveCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/RecordFields.h"
#include "core/Base64.h"
#include "core/UserConfig.h"
#include "core/nrbf/NrbfReader.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"

namespace qs::app {

namespace {

// The talent maxima a record is checked against come from the balance configuration.
std::string LoadLimits() {
    // Returns the error text, empty on success. Either failure leaves before SetLimits, so the
    // limits stay as they were and the caller decides whether it can go on.
    const engine::TextResource tank = engine::Resources::LoadText(UserConfig::kTankResource);
    if (!tank.ok) return tank.error;
    UserConfig config;
    const auto loaded = config.GetTankConfig(tank.text, UserConfig::kTankResource);
    if (!loaded.ok) return loaded.error;
    UserData::SetLimits({std::vector<int>(config.technologyMaxLevel.begin(), config.technologyMaxLevel.end())});
    return {};
}

// An absent record is not a failure: the heading goes to `err`, the new player's values to `out`,
// and the status is 0. A stored record that does not decode gives 1.
int Show(std::ostream& out, std::ostream& err) {
    const UserDataPeek peek = UserData::PeekStoredRecord();
    if (peek.empty) {
        // What the game would start with: a brand-new record.
        UserData fresh;
        fresh.InitializeData();
        err << "no stored record; a new player would start with:\n";
        out << FormatRecord(fresh);
        return 0;
    }
    if (!peek.decoded.record) {
        err << "quarry-siege: the stored record cannot be loaded: " << peek.decoded.error << "\n";
        return 1;
    }
    out << FormatRecord(*peek.decoded.record);
    return 0;
}

int Export(const std::string& file, std::ostream& out, std::ostream& err) {
    const std::string text = UserData::StoredRecordText();
    if (text.empty()) {
        err << "quarry-siege: there is no stored record to export\n";
        return 1;
    }
    const auto decoded = Base64::Decode(text);
    if (!decoded.ok()) {
        err << "quarry-siege: the stored record is not valid Base64: " << decoded.error << "\n";
        return 1;
    }
    // The bytes go out as stored even when the game would refuse them: a maintainer exports
    // a damaged record to look at it.
    const auto check = UserData::ByteArrayToObject(decoded.bytes);
    if (!check.record) err << "warning: the game would refuse this record: " << check.error << "\n";
    // Opening truncates the file, so it comes after the steps that can still refuse: a missing or
    // undecodable record leaves an existing file as it was.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(decoded.bytes.data()), static_cast<std::streamsize>(decoded.bytes.size()));
    // Closing flushes the buffered tail, and a failure there shows in the stream's state. Testing
    // before the close could report success on a full disk.
    stream.close();
    if (!stream) {
        err << "quarry-siege: cannot write " << file << "\n";
        return 1;
    }
    out << "exported " << decoded.bytes.size() << " bytes to " << file << "\n";
    return 0;
}

int Import(const std::string& file, std::ostream& out, std::ostream& err) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        err << "quarry-siege: cannot read " << file << "\n";
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    char buffer[4096];
    // The last read is usually short: it sets the fail state yet leaves bytes in the buffer, so
    // gcount decides whether to go on. A 5000-byte file gives 4096, then 904, then 0, which ends
    // the loop.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + stream.gcount());
        // Tested after each block, so a huge file is given up early instead of being read to its
        // end, and before the stored record is touched.
        if (bytes.size() > nrbf::NrbfReader::kMaxInput) {
            err << "quarry-siege: " << file << " is larger than any record (" << nrbf::NrbfReader::kMaxInput
                << " bytes); refused, the stored record is unchanged\n";
            return 1;
        }
    }
    // An unreadable stored record may be the only copy of someone's progress: keep it.
    const UserDataPeek current = UserData::PeekStoredRecord();
    if (!current.empty && !current.decoded.record) {
        const std::string key = UserData::SetAsideStoredRecord();
        if (key.empty()) {
            err << "quarry-siege: the stored record is unreadable and could not be kept aside; nothing imported\n";
            return 1;
        }
        out << "the unreadable stored record was kept under \"" << key << "\"\n";
    }
    const std::string error = UserData::OverwriteData(bytes);
    if (!error.empty()) {
        err << "quarry-siege: " << file << " refused, the stored record is unchanged: " << error << "\n";
        return 1;
    }
    out << "imported " << bytes.size() << " bytes from " << file << "\n";
    return 0;
}

// True when the entire word is a decimal number from `low` to INT32_MAX. `value` is written even
// on false, so use it only after true. A number too long for long long is clamped by strtoll, and
// the range test then turns it away.
bool ParseWhole(const std::string& word, long long low, long long& value) {
    char* end = nullptr;
    // For "12x" `end` stops at the x, so the word is refused. An empty word leaves `end` on the
    // terminator just as a full parse does, which is why it has its own test.
    value = std::strtoll(word.c_str(), &end, 10);
    // The record's own check gives the upper bound; this only keeps the number an int32.
    return !word.empty() && *end == '\0' && value >= low && value <= INT32_MAX;
}

// The stored record, or a new one, changed by `edit` and checked like an import.
template <typename Edit>
int EditRecord(const std::string& what, const std::string& done, std::ostream& out, std::ostream& err, Edit edit) {
    // Unlike Import, an edit needs a readable starting point: with an undecodable record there
    // would be no values to keep for the members that `edit` leaves alone.
    const UserDataPeek current = UserData::PeekStoredRecord();
    if (!current.empty && !current.decoded.record) {
        err << "quarry-siege: the stored record cannot be loaded (" << current.decoded.error
            << "); export it or import a good one first; nothing changed\n";
        return 1;
    }
    UserData record;
    if (current.empty) record.InitializeData();
    else record = *current.decoded.record;
    // `edit` works on a copy in memory, so its changes are simply dropped if OverwriteData refuses
    // the result.
    edit(record);
    const std::string error = UserData::OverwriteData(UserData::ObjectToByteArray(record));
    if (!error.empty()) {
        err << "quarry-siege: " << what << " refused, the stored record is unchanged: " << error << "\n";
        return 1;
    }
    out << done << "\n";
    return 0;
}

// A maintainer's shortcut to a given stage (benchmarks, checking a late stage): only the next
// battle's stage changes.
int SetStage(const std::string& word, std::ostream& out, std::ostream& err) {
    long long stage = 0;
    // Past this test the number fits an int32, so the cast in the edit loses nothing. A malformed
    // word gives 2, like a usage error; a number the record check refuses gives 1.
    if (!ParseWhole(word, 1, stage)) {
        err << "quarry-siege: the stage must be a whole number of at least 1, not '" << word << "'\n";
        return 2;
    }
    return EditRecord("stage " + word, "currentStage set to " + word, out, err,
                      [&](UserData& r) { r.currentStage = static_cast<std::int32_t>(stage); });
}

// The levels of the three upgrade rows (hit points, damage, gold), so that a late stage can be
// played by a tank as strong as one that got there.
int SetUpgrades(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::vector<std::int32_t> levels;
    // The words are all parsed before the record is read, so one bad level ends the command with
    // nothing changed.
    for (const std::string& word : words) {
        long long level = 0;
        if (!ParseWhole(word, 1, level)) {
            err << "quarry-siege: an upgrade level must be a whole number of at least 1, not '" << word << "'\n";
            return 2;
        }
        levels.push_back(static_cast<std::int32_t>(level));
    }
    // Indexing three words relies on the caller: RunSaveCommand comes here only with four
    // arguments, the first being the subcommand.
    const std::string list = words[0] + "," + words[1] + "," + words[2];
    return EditRecord("upgrade levels " + list, "upgradeLevel set to " + list, out, err, [&](UserData& r) {
        // A short list is grown first, since std::copy needs three places to write to; entries
        // after the third keep their values. A stored [7] with levels 5, 6, 4 becomes [7,1,1] and
        // then [5,6,4].
        if (r.upgradeLevel.size() < levels.size()) r.upgradeLevel.resize(levels.size(), 1);
        std::copy(levels.begin(), levels.end(), r.upgradeLevel.begin());
    });
}

// `save set FIELD=VALUE …`: any members by their `show` names, all or nothing.
int SetFields(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::vector<std::pair<const RecordField*, std::string>> changes;
    for (const std::string& word : words) {
        // The first '=' splits the word, so a value may itself contain one. "currentStage=" passes
        // here with an empty value, and the field's own `set` decides about it.
        const std::size_t eq = word.find('=');
        const RecordField* field = eq == std::string::npos ? nullptr : FindRecordField(word.substr(0, eq));
        if (!field) {
            err << "quarry-siege: save set: '" << word << "' is not FIELD=VALUE with a field save show prints (";
            for (std::size_t i = 0; i < RecordFields().size(); ++i) err << (i ? ", " : "") << RecordFields()[i].name;
            err << ")\n";
            return 2;
        }
        // The table entry's address identifies the field. If a repeat were let through, the later
        // value would win and the earlier one would be reported below as repaired.
        for (const auto& [seen, value] : changes) {
            if (seen == field) {
                err << "quarry-siege: save set: " << field->name << " is given twice\n";
                return 2;
            }
        }
        changes.emplace_back(field, word.substr(eq + 1));
    }
    // The forms first, so that a typo changes nothing.
    UserData probe;
    // The probe is thrown away; what counts is whether each `set` accepts its text. Once they have
    // passed here, the edit below can ignore the error text.
    for (const auto& [field, value] : changes) {
        std::string error;
        if (!field->set(probe, value, error)) {
            err << "quarry-siege: save set: " << field->name << " " << error << ", not '" << value << "'\n";
            return 2;
        }
    }
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "" : " ") + word;
    const int status = EditRecord(list, "set " + list, out, err, [&](UserData& r) {
        std::string ignored;
        for (const auto& [field, value] : changes) field->set(r, value, ignored);
    });
    if (status != 0) return status;
    // Loading repairs what the game's rules do not allow together (a slot opened before its
    // stage, say): say so, rather than let the value look taken.
    const UserDataPeek stored = UserData::PeekStoredRecord();
    for (const auto& [field, value] : changes) {
        // The asked value goes through the same `set` and `show` as the stored one, so a different
        // spelling is not taken for a repair: 0.50 in a decimal field is compared as 0.5. A note
        // does not alter the status, which stays 0.
        UserData wanted;
        std::string ignored;
        field->set(wanted, value, ignored);
        const std::string asked = field->show(wanted);
        if (stored.decoded.record && field->show(*stored.decoded.record) != asked)
            err << "note: the game loads " << field->name << "=" << field->show(*stored.decoded.record)
                << " (repaired on load), not " << asked << "\n";
    }
    return 0;
}

}  // namespace

// The lines have the form that `save set` takes, so a printed line can be passed back as an
// argument.
std::string FormatRecord(const UserData& d) {
    std::string text;
    for (const RecordField& field : RecordFields()) {
        text += field.name;
        text += '=';
        text += field.show(d);
        text += '\n';
    }
    return text;
}

int RunSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                   std::ostream& err) {
    // The argument counts are part of the match, so at most one flag is true and the uses of
    // args[1] and the ranges further down stay in bounds.
    const bool show = args.size() == 1 && args[0] == "show";
    const bool exportFile = args.size() == 2 && args[0] == "export";
    const bool importFile = args.size() == 2 && args[0] == "import";
    const bool setStage = args.size() == 2 && args[0] == "set-stage";
    const bool setUpgrades = args.size() == 4 && args[0] == "set-upgrades";
    const bool setFields = args.size() >= 2 && args[0] == "set";
    if (!show && !exportFile && !importFile && !setStage && !setUpgrades && !setFields) {
        err << "usage: quarry-siege save show | save export FILE | save import FILE | save set FIELD=VALUE... | "
               "save set-stage N | save set-upgrades HP DAMAGE GOLD [--data-dir DIR]\n";
        return 2;
    }
    // The limits come before any record is read, as decoding may check against them. A failure
    // stops the commands that write, because an excessive level could otherwise be stored; show
    // and export only warn.
    if (const std::string error = LoadLimits(); !error.empty()) {
        if (importFile || setStage || setUpgrades || setFields) {
            err << "quarry-siege: " << error << "; nothing changed\n";
            return 1;
        }
        err << "warning: " << error << "; talent levels are not checked against their maxima\n";
    }
    // Must precede the DataFolder::File calls below, or their path would not follow `dataDir`.
    engine::DataFolder::SetOverride(dataDir);
    // Looking must not create anything: without a settings file there is no record.
    std::error_code ec;
    // Only show and export can leave here. Given `ec`, exists returns false on an error instead of
    // throwing, so a folder that cannot be examined counts as having no record.
    if (!importFile && !setStage && !setUpgrades && !setFields && !std::filesystem::exists(engine::DataFolder::File("settings.db"), ec)) {
        if (exportFile) {
            err << "quarry-siege: there is no stored record to export\n";
            return 1;
        }
        UserData fresh;
        fresh.InitializeData();
        err << "no stored record; a new player would start with:\n";
        out << FormatRecord(fresh);
        return 0;
    }
    std::string folderError;
    if (!engine::DataFolder::Ensure(&folderError)) {
        err << "quarry-siege: " << folderError << "\n";
        return 1;
    }
    engine::Settings settings(engine::DataFolder::File("settings.db"));
    // Without persistent storage a change would be reported as done and then lost.
    if (!settings.persistent()) {
        err << "quarry-siege: cannot open the stored settings in " << dataDir.string() << "\n";
        return 1;
    }
    if (!settings.setAside().empty())
        err << "warning: the settings database was damaged and was moved to " << settings.setAside().string() << "\n";
    engine::Settings::SetCurrent(&settings);
    // The usage test has ruled out anything else, so the last branch can only be import. The
    // status is held in a variable because the current settings must be cleared before `settings`,
    // a local object, is destroyed on return.
    const int status = show         ? Show(out, err)
                       : exportFile ? Export(args[1], out, err)
                       : setStage   ? SetStage(args[1], out, err)
                       : setUpgrades ? SetUpgrades({args.begin() + 1, args.end()}, out, err)
                       : setFields   ? SetFields({args.begin() + 1, args.end()}, out, err)
                                    : Import(args[1], out, err);
    engine::Settings::SetCurrent(nullptr);
    return status;
}

}  // namespace qs::app
