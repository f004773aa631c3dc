#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/UserData.h"

namespace qs::app {

// The stored record's members by the names `save show` prints, in stored order, each with its
// text form: whole numbers, decimals ("%.9g", read back exactly), true/false, comma lists
// (empty text: an empty list) and big numbers as "number,index". `save show` writes with it and
// `save set` reads with it, so the two can never disagree on a name or a form.
struct RecordField {
    std::string_view name;
    std::string (*show)(const UserData& record);
    // Sets the member from its text form; false with `error` (what form was expected) when the
    // text has another form. Whether the value is one the game can use is the record check's job.
    bool (*set)(UserData& record, std::string_view text, std::string& error);
};

const std::vector<RecordField>& RecordFields();
const RecordField* FindRecordField(std::string_view name);

}  // namespace qs::app
