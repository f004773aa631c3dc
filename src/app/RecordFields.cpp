/*
 * Gives named members of UserData a text form that can be shown and set. Each row of the table
 * pairs a name with a function that prints the member and one that parses text into it. Templates
 * pick the reader, the printer and the wording of the error from the member's type. The setters
 * parse into a local value first, so a refused text leaves the record as it was.
 */
#include "app/RecordFields.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace qs::app {
namespace {

// The whole text has to be one number: "-5" passes, while "5x", an empty text and 2147483648, one
// past the 32-bit range, fail.
bool ReadInt(std::string_view text, std::int32_t& out) {
    if (!text.empty() && text.front() == '+') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ReadFloat(std::string_view text, float& out) {
    if (text.empty() || text.front() == ' ') return false;
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The range is checked as a double, because converting a value too large for float is
    // undefined.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadBool(std::string_view text, bool& out) {
    if (text != "true" && text != "false") return false;
    out = text == "true";
    return true;
}

std::string ShowValue(std::int32_t v) { return std::to_string(v); }
std::string ShowValue(bool v) { return v ? "true" : "false"; }
std::string ShowValue(float v) {
    char buffer[32];
    // Nine significant digits are enough for a float to read back as exactly the same value; 0.1f
    // prints as 0.100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

template <typename T>
bool ReadValue(std::string_view text, T& out) {
    // Types other than bool and float fall to ReadInt, whose int32_t reference makes a member of
    // another width fail to compile instead of being cut short.
    if constexpr (std::is_same_v<T, bool>) return ReadBool(text, out);
    else if constexpr (std::is_same_v<T, float>) return ReadFloat(text, out);
    else return ReadInt(text, out);
}

template <typename T>
const char* FormOf() {
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    else if constexpr (std::is_same_v<T, float>) return "a decimal number";
    else return "a whole number (32-bit)";
}

// One scalar member.
template <auto Member>
std::string ShowScalar(const UserData& d) {
    return ShowValue(d.*Member);
}
template <auto Member>
bool SetScalar(UserData& d, std::string_view text, std::string& error) {
    using T = std::remove_cvref_t<decltype(d.*Member)>;
    T value{};
    if (!ReadValue(text, value)) {
        error = std::string("needs ") + FormOf<T>();
        return false;
    }
    d.*Member = value;
    return true;
}

// One list member: comma-separated elements, nothing for an empty list.
template <auto Member>
std::string ShowList(const UserData& d) {
    std::string text;
    const auto& values = d.*Member;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        // The cast gives a plain element value, so that ShowValue picks the overload for the
        // element type even where a list hands out proxy objects.
        text += ShowValue(static_cast<typename std::remove_cvref_t<decltype(values)>::value_type>(values[i]));
    }
    return text;
}
template <auto Member>
bool SetList(UserData& d, std::string_view text, std::string& error) {
    using List = std::remove_cvref_t<decltype(d.*Member)>;
    using T = typename List::value_type;
    List values;
    // For "3,4" the pieces start at 0 and 2, and start then becomes 4, past the size of 3, which
    // ends the loop. With "3," a last round starts at 2 and finds an empty piece, which is
    // refused. An empty text skips the loop and gives an empty list.
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        T value{};
        if (!ReadValue(text.substr(start, comma - start), value)) {
            error = std::string("needs a comma list of ") + FormOf<T>() + " (nothing for an empty list)";
            return false;
        }
        values.push_back(value);
        start = comma + 1;
    }
    d.*Member = std::move(values);
    return true;
}

std::string ShowBig(const UserData& d) {
    return ShowValue(d.unlimitGold.Number()) + "," + std::to_string(d.unlimitGold.ShortScaleIndex());
}
// Reads back what ShowBig prints, such as "1.5,2". Both halves must parse before the amount is
// replaced, and a second comma fails in ReadInt.
bool SetBig(UserData& d, std::string_view text, std::string& error) {
    const std::size_t comma = text.find(',');
    float number = 0.0f;
    std::int32_t index = 0;
    if (comma == std::string_view::npos || !ReadFloat(text.substr(0, comma), number) ||
        !ReadInt(text.substr(comma + 1), index)) {
        error = "needs number,index (the number and its short-scale index, as save show prints it)";
        return false;
    }
    d.unlimitGold = UnlimitInt(number, index);
    return true;
}

// The member's own name becomes the field name, so renaming a member in UserData also changes the
// name used to look it up.
#define QS_SCALAR(member) {#member, ShowScalar<&UserData::member>, SetScalar<&UserData::member>}
#define QS_LIST(member) {#member, ShowList<&UserData::member>, SetList<&UserData::member>}

}  // namespace

// Built on the first call and constant afterwards, so the pointers FindRecordField returns stay
// valid. unlimitGold has a row of its own because its value is a pair.
const std::vector<RecordField>& RecordFields() {
    static const std::vector<RecordField> fields = {
        QS_SCALAR(gold),
        {"unlimitGold", ShowBig, SetBig},
        QS_SCALAR(gem),
        QS_SCALAR(gear),
        QS_SCALAR(currentStage),
        QS_LIST(upgradeLevel),
        QS_LIST(isTankUnlocked),
        QS_SCALAR(selectedTankIndex),
        QS_SCALAR(firstSubTankIndex),
        QS_SCALAR(secondSubTankIndex),
        QS_SCALAR(isFirstSlotUnlock),
        QS_SCALAR(isSecondSlotUnlock),
        QS_SCALAR(remainDoubleTime),
        QS_SCALAR(remainTripleTime),
        QS_SCALAR(adViewCount),
        QS_SCALAR(adCycleIndex),
        QS_SCALAR(specialModeClearCount),
        QS_SCALAR(stageRewardCycleIndex),
        QS_SCALAR(specialModeRewardCycleIndex),
        QS_LIST(isAdViewRewardGet),
        QS_LIST(isStageRewardGet),
        QS_LIST(isSpecialModeRewardGet),
        QS_LIST(isBPAdViewRewardGet),
        QS_LIST(isBPStageRewardGet),
        QS_LIST(isBPSpecialModeRewardGet),
        QS_SCALAR(firstGameOverStageIndex),
        QS_LIST(talentLevelList),
        QS_SCALAR(rouletteCount),
        QS_SCALAR(rouletteCountWithGem),
        QS_SCALAR(techUpgradedGearLevel),
        QS_SCALAR(techUpgradedGemLevel),
    };
    return fields;
}

#undef QS_SCALAR
#undef QS_LIST

// Compares exactly, including case, and gives null for an unknown name, which callers must check.
const RecordField* FindRecordField(std::string_view name) {
    for (const RecordField& field : RecordFields())
        if (field.name == name) return &field;
    return nullptr;
}

}  // namespace qs::app
