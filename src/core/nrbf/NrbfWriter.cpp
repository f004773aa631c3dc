/*
 * Flattens a SaveImage into a serialized object graph, front to back in one buffer. Five loops
 * over the same member table write the names, the type codes, the type details, the values and
 * finally the objects those values point to. The loops must agree on member order, because the
 * format pairs these parts by position. Object ids are counted twice, once when references are
 * written and again when the objects are, so both counts must skip the same nulls.
 */
#include "core/nrbf/NrbfWriter.h"

#include <cstring>
#include <type_traits>

namespace qs::nrbf {

namespace {

// Record and type codes of the format that this graph uses.
constexpr std::uint8_t kHeader = 0, kSystemClassWithMembersAndTypes = 4, kClassWithMembersAndTypes = 5,
                       kMemberReference = 9, kObjectNull = 10, kMessageEnd = 11, kBinaryLibrary = 12,
                       kArraySinglePrimitive = 15;
constexpr std::uint8_t kTypePrimitive = 0, kTypeSystemClass = 3, kTypeClass = 4, kTypePrimitiveArray = 7;
constexpr std::uint8_t kBoolean = 1, kInt32 = 8, kSingle = 11;
// Ids 1 and 2 are fixed, so referenced objects are numbered from 3.
constexpr std::int32_t kRootId = 1, kLibraryId = 2;

class Out {
public:
    std::vector<std::uint8_t> bytes;
    void U8(std::uint8_t v) { bytes.push_back(v); }
    // Writes the low byte first whatever the host's byte order; shifting an unsigned copy keeps
    // negative values well defined, so -1 becomes four 0xFF bytes.
    void I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // Copies the bit pattern rather than converting the number, so 1.0f is stored as 0x3F800000
    // and not as the integer 1.
    void F32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        I32(static_cast<std::int32_t>(u));
    }
    // The length prefix counts bytes, seven bits at a time with the low group first; the high bit
    // says another byte follows. A 200-byte string gets the prefix C8 01. The loop tests at its
    // end so that an empty string still writes one zero byte.
    void String(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            bytes.push_back(b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// The capacity a List<int> reaches when built by `count` Add() calls: 0, then 4, then doubling.
std::int32_t ListCapacity(std::size_t count) {
    // Five items, for example, give 4 and then 8, so three slots stay unused.
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const SaveImage& image, std::string_view libraryName) {
    Out out;
    out.bytes.reserve(1500);
    // The header names the root object's id, a header id of -1, and format version 1.0.
    out.U8(kHeader);
    out.I32(kRootId);
    out.I32(-1);
    out.I32(1);
    out.I32(0);
    out.U8(kBinaryLibrary);
    out.I32(kLibraryId);
    out.String(libraryName);

    const auto& members = SaveMembers();
    out.U8(kClassWithMembersAndTypes);
    out.I32(kRootId);
    out.String("UserData");
    // This count tells a reader how many names, type codes and values to expect, so it comes from
    // the table that drives the loops.
    out.I32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) out.String(m.name);
    // Binary type of each member, then the additional infos in member order.
    for (const auto& m : members) {
        // The visitor picks its branch at compile time from the field's type. A new alternative in
        // SaveMember::Field needs its own branch in each visitor here, or it falls into the last
        // else and is described as a primitive array.
        std::visit(
            [&](auto field) {
                using T = std::remove_cvref_t<decltype(image.*field)>;
                if constexpr (std::is_same_v<T, std::optional<GoldImage>>) out.U8(kTypeClass);
                else if constexpr (std::is_same_v<T, std::optional<IntListImage>>) out.U8(kTypeSystemClass);
                else if constexpr (std::is_arithmetic_v<T>) out.U8(kTypePrimitive);
                else out.U8(kTypePrimitiveArray);
            },
            m.field);
    }
    for (const auto& m : members) {
        // What follows depends on the type code above: a class gives its name and library id, the
        // list type only its name, and primitives and primitive arrays a single element code. The
        // last branch covers both bool and bool arrays.
        std::visit(
            [&](auto field) {
                using T = std::remove_cvref_t<decltype(image.*field)>;
                if constexpr (std::is_same_v<T, std::optional<GoldImage>>) {
                    out.String("UnlimitInt");
                    out.I32(kLibraryId);
                } else if constexpr (std::is_same_v<T, std::optional<IntListImage>>) {
                    out.String(kIntListTypeName);
                } else if constexpr (std::is_same_v<T, std::int32_t> ||
                                     std::is_same_v<T, std::optional<std::vector<std::int32_t>>>) {
                    out.U8(kInt32);
                } else if constexpr (std::is_same_v<T, float>) {
                    out.U8(kSingle);
                } else {
                    out.U8(kBoolean);
                }
            },
            m.field);
    }
    // Ends the class description by tying UserData to the library record written earlier.
    out.I32(kLibraryId);

    // Member values; every non-null reference takes the next id and is written afterwards,
    // first come first served, as BinaryFormatter's queue does.
    std::int32_t nextId = kLibraryId + 1;
    // With no nulls, unlimitGold takes id 3, upgradeLevel 4, and so on up to talentLevelList with
    // 12. If unlimitGold is null, upgradeLevel takes 3 instead.
    for (const auto& m : members) {
        std::visit(
            [&](auto field) {
                const auto& value = image.*field;
                using T = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) out.I32(value);
                else if constexpr (std::is_same_v<T, float>) out.F32(value);
                else if constexpr (std::is_same_v<T, bool>) out.U8(value ? 1 : 0);
                else if (value) {
                    // The test is on the optional, not its contents: an empty array still gets a
                    // reference and a record of length 0.
                    out.U8(kMemberReference);
                    out.I32(nextId++);
                } else {
                    out.U8(kObjectNull);
                }
            },
            m.field);
    }

    // Restarts the count at the first id given out above. Each object below must take its id under
    // the same condition and in the same order, or references would point at the wrong records.
    std::int32_t id = kLibraryId + 1;
    const IntListImage* list = nullptr;
    std::int32_t listId = 0;
    for (const auto& m : members) {
        std::visit(
            [&](auto field) {
                const auto& value = image.*field;
                using T = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::optional<GoldImage>>) {
                    // Leaves only the visitor, so the loop goes on with the next member and no id
                    // is used up.
                    if (!value) return;
                    out.U8(kClassWithMembersAndTypes);
                    out.I32(id++);
                    out.String("UnlimitInt");
                    out.I32(2);
                    out.String("number");
                    out.String("shortScaleIndex");
                    out.U8(kTypePrimitive);
                    out.U8(kTypePrimitive);
                    out.U8(kSingle);
                    out.U8(kInt32);
                    out.I32(kLibraryId);
                    out.F32(value->number);
                    out.I32(value->shortScaleIndex);
                } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::int32_t>>>) {
                    if (!value) return;
                    out.U8(kArraySinglePrimitive);
                    out.I32(id++);
                    out.I32(static_cast<std::int32_t>(value->size()));
                    out.U8(kInt32);
                    for (std::int32_t v : *value) out.I32(v);
                } else if constexpr (std::is_same_v<T, std::optional<std::vector<bool>>>) {
                    if (!value) return;
                    out.U8(kArraySinglePrimitive);
                    out.I32(id++);
                    out.I32(static_cast<std::int32_t>(value->size()));
                    out.U8(kBoolean);
                    // Each flag takes a whole byte, although vector<bool> packs them in memory.
                    for (bool v : *value) out.U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, std::optional<IntListImage>>) {
                    if (!value) return;
                    out.U8(kSystemClassWithMembersAndTypes);
                    listId = id++;
                    out.I32(listId);
                    out.String(kIntListTypeName);
                    out.I32(3);
                    out.String("_items");
                    out.String("_size");
                    out.String("_version");
                    out.U8(kTypePrimitiveArray);
                    out.U8(kTypePrimitive);
                    out.U8(kTypePrimitive);
                    out.U8(kInt32);
                    out.U8(kInt32);
                    out.U8(kInt32);
                    // Points into the caller's image, which stays unchanged during the call; it
                    // also marks that a backing array is still to be written.
                    list = &*value;
                    // The backing array is met only now, so it takes the id after every
                    // member object queued before it.
                    out.U8(kMemberReference);
                    out.I32(-1);  // patched below once the id is known
                    // Size and version are equal because each Add() raises both by one from zero.
                    out.I32(static_cast<std::int32_t>(value->items.size()));
                    out.I32(static_cast<std::int32_t>(value->items.size()));
                }
            },
            m.field);
    }
    // The patch below counts back from the end of the buffer, so the list record must be the last
    // one written so far. That holds while talentLevelList is the last reference member in the
    // table; the members after it are plain integers and add no records.
    if (list) {
        const std::int32_t itemsId = id++;
        // Patch the reference written in the list record: it is the last -1 placeholder,
        // 8 bytes (size and version) before the end.
        const std::size_t at = out.bytes.size() - 12;
        // Uses the same low-byte-first order as I32, overwriting four bytes in place so that
        // nothing after them moves.
        for (int i = 0; i < 4; ++i) out.bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(itemsId) >> (8 * i));
        const std::int32_t capacity = ListCapacity(list->items.size());
        out.U8(kArraySinglePrimitive);
        out.I32(itemsId);
        // The array's length is the capacity, while the list's own size field holds the real item
        // count.
        out.I32(capacity);
        out.U8(kInt32);
        for (std::int32_t v : list->items) out.I32(v);
        // Fills the unused slots so that the record holds as many values as its length promises;
        // five items are followed by three zeros.
        for (std::size_t i = list->items.size(); i < static_cast<std::size_t>(capacity); ++i) out.I32(0);
    }
    out.U8(kMessageEnd);
    // The explicit move is needed because bytes is a member of a local object, which a plain
    // return would copy.
    return std::move(out.bytes);
}

}  // namespace qs::nrbf
