#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/UserData.h"

namespace qs::app {

// `quarry-siege save show|export FILE|import FILE` for players and maintainers:
//   show    prints the stored record as the game would load it (repairs applied in memory,
//           nothing written): one name=value line per member, in stored order;
//   export  writes the stored record's raw serialized bytes (the cloud payload form) to FILE;
//   import  reads raw bytes from FILE and applies them as a cloud load does (replace, repair,
//           save). A file that does not decode or check is refused and nothing changes.
//   set FIELD=VALUE …  changes members by their show names and forms (RecordFields), checked
//           like an import, all or nothing; set-stage N and set-upgrades HP DAMAGE GOLD are
//           shorthands for currentStage and upgradeLevel.
// Opens the stored settings in `dataDir` for the command and closes them after. Returns the
// exit status: 0 done, 1 refused or failed, 2 usage.
int RunSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                   std::ostream& err);


// The `show` text of a record.
std::string FormatRecord(const UserData& record);

}  // namespace qs::app
