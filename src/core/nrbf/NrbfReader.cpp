/*
 * Reads one serialized UserData record from a byte buffer into a SaveImage, in two steps on one
 * Parser. Parse walks the records from the header to MessageEnd with a single cursor, checks
 * lengths, ids and types before using them, and fills tables of class descriptions, objects and
 * references. Map then starts at the root object and copies its members into the image, following
 * ids through those tables. Map needs a successful Parse, since it reads array items and the root
 * without checking them again. Failures go through Fail, which keeps a message with the byte
 * offset, and Read then returns an empty image with that text.
 */
#include "core/nrbf/NrbfReader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <deque>
#include <string_view>
#include <type_traits>

namespace qs::nrbf {

namespace {

// The values are the record type bytes of the .NET binary serialization format, so they can't be
// renumbered. RecordName also uses them as indices into its name table.
enum RecordType : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// How a class description says what kind of value each member has. Class refuses codes above the
// last entry, and MemberValue uses the code to decide which records may follow.
enum BinaryType : std::uint8_t {
    kTypePrimitive = 0,
    kTypeString = 1,
    kTypeObject = 2,
    kTypeSystemClass = 3,
    kTypeClass = 4,
    kTypeObjectArray = 5,
    kTypeStringArray = 6,
    kTypePrimitiveArray = 7,
};

// The primitive codes this reader treats specially: Char and Decimal have no fixed size, Boolean
// allows only 0 and 1, and Int32 and Single are what the mapping accepts as numbers.
constexpr std::uint8_t kBoolean = 1, kChar = 3, kDecimal = 5, kInt32 = 8, kSingle = 11;

// Only the start of the type name is compared, because the rest names the assembly that holds
// Int32 and its version. The closing comma makes sure the element type is exactly System.Int32.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[System.Int32,";

// Wire size of a fixed-size primitive; 0 for Char and Decimal (variable) and for invalid codes.
int PrimitiveSize(std::uint8_t p) {
    switch (p) {
        case 1: case 2: case 10: return 1;
        case 7: case 14: return 2;
        case 8: case 11: case 15: return 4;
        case 6: case 9: case 12: case 13: case 16: return 8;
        default: return 0;
    }
}
// A size of 0 alone doesn't mean invalid, so the two variable-size types are named here
// explicitly.
bool ValidPrimitive(std::uint8_t p) { return PrimitiveSize(p) > 0 || p == kChar || p == kDecimal; }

// The type byte comes from the input and may be anything, hence the bounds check before it is used
// as an index in an error text.
const char* RecordName(std::uint8_t t) {
    static const char* const names[] = {"SerializationHeader", "ClassWithId", "SystemClassWithMembers",
                                        "ClassWithMembers", "SystemClassWithMembersAndTypes",
                                        "ClassWithMembersAndTypes", "BinaryObjectString", "BinaryArray",
                                        "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd",
                                        "BinaryLibrary", "ObjectNullMultiple256", "ObjectNullMultiple",
                                        "ArraySinglePrimitive", "ArraySingleObject", "ArraySingleString"};
    return t < sizeof names / sizeof names[0] ? names[t] : "unknown record type";
}

// Names point into the input, which outlives the parse and the mapping.
struct MemberInfo {
    std::string_view name;
    std::uint8_t binaryType = 0;
    std::uint8_t primitive = 0;  // Primitive and PrimitiveArray members
    std::string_view className;  // SystemClass and Class members
};

// Kept apart from the objects because a ClassWithId record carries no description and shares the
// one from an earlier record.
struct ClassMeta {
    std::string_view name;
    std::vector<MemberInfo> members;
};

struct Value {
    // Reference and Inline both carry an object id, so the mapping follows them alike. Other marks
    // a typed primitive inside an Object member, which is checked and stepped over but not mapped.
    enum Kind { Primitive, Reference, Null, Inline, Other } kind = Null;
    std::uint64_t raw = 0;       // Primitive: the little-endian bits
    std::int32_t id = 0;         // Reference: the id; Inline: the inline record's id
    std::size_t offset = 0;      // where the value starts, for messages
};

// Holds just what the mapping needs. A primitive array stays in the input and is found through
// dataOffset; strings and other arrays keep no contents, only the fact that they exist under an
// id.
struct Object {
    enum Kind { Class, PrimitiveArray, OtherArray, String } kind = Class;
    std::size_t offset = 0;
    std::size_t meta = 0;                // Class
    std::vector<Value> values;           // Class: one per member
    std::uint8_t primitive = 0;          // PrimitiveArray
    std::size_t dataOffset = 0;          // PrimitiveArray: first item
    std::int32_t length = 0;             // arrays
};

// A few dozen entries at most in a real record (kMaxObjects in any): a list searched in order
// costs less than a hash table's or a tree's node allocations. References into it last until
// the next insertion.
template <class V>
class SmallMap {
public:
    SmallMap() { items_.reserve(32); }
    V* find(std::int32_t key) {
        for (auto& [k, v] : items_)
            if (k == key) return &v;
        return nullptr;
    }
    bool contains(std::int32_t key) { return find(key) != nullptr; }
    // Refuses a key that is already there, which is how Register detects duplicate ids; operator[]
    // below instead returns the existing entry, so assigning through it overwrites.
    bool emplace(std::int32_t key, V value) {
        if (contains(key)) return false;
        items_.emplace_back(key, std::move(value));
        return true;
    }
    V& operator[](std::int32_t key) {
        if (V* v = find(key)) return *v;
        return items_.emplace_back(key, V{}).second;
    }

private:
    std::vector<std::pair<std::int32_t, V>> items_;
};

// Serves one buffer once: Parse, then Map if Parse succeeded. The tables and the cursor are not
// reset between calls, and the buffer must outlive the parser.
class Parser {
public:
    Parser(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Parse();
    bool Map(SaveImage& image);
    const std::string& Error() const { return error_; }

private:
    // ---- low level -------------------------------------------------------------------
    bool Fail(std::size_t offset, const char* format, ...) __attribute__((format(printf, 3, 4))) {
        // Text that is too long, such as one quoting a long member name, is cut to the buffer.
        // Fail always returns false so that a caller can return its result directly, and a later
        // call replaces an earlier message.
        char message[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
        char full[320];
        std::snprintf(full, sizeof full, "offset %zu (0x%zx): %s", offset, offset, message);
        error_ = full;
        return false;
    }
    bool Need(std::size_t n, const char* what) {
        // The cursor never passes the end, so this subtraction can't wrap, while pos_ + n could
        // for a huge n.
        if (n > size_ - pos_) return Fail(pos_, "expected %s (%zu bytes), only %zu left", what, n, size_ - pos_);
        return true;
    }
    bool U8(std::uint8_t& v, const char* what) {
        if (!Need(1, what)) return false;
        v = data_[pos_++];
        return true;
    }
    bool I32(std::int32_t& v, const char* what) {
        if (!Need(4, what)) return false;
        std::uint32_t u = 0;
        // Built byte by byte, lowest first, so the host's byte order doesn't matter: 2C 01 00 00
        // reads as 300. The work is done unsigned because shifting into a sign bit is best
        // avoided.
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{data_[pos_ + i]} << (8 * i);
        pos_ += 4;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool Utf8Valid(std::size_t from, std::size_t n) const;
    // Reads a length-prefixed UTF-8 string into `out`, or only checks it when `out` is null.
    bool String(std::string_view* out, std::size_t cap, const char* what);
    bool String(std::string_view& out, std::size_t cap, const char* what) { return String(&out, cap, what); }
    bool Primitive(std::uint8_t type, Value& out);

    // ---- records ---------------------------------------------------------------------
    bool Register(std::int32_t id, std::size_t offset, Object object);
    bool Library();
    bool Class(int depth, std::int32_t& idOut);
    bool ArrayRecord(int depth, std::int32_t& idOut);
    bool StringRecord(std::int32_t& idOut);
    bool MemberValue(const MemberInfo& member, int depth, Value& out);
    bool ItemValue(int depth, bool stringsOnly, std::int64_t& remaining);
    bool CountObject(std::size_t offset) {
        // Counts libraries, strings, arrays and class objects together. The cap also bounds the
        // linear searches through the tables, whose cost grows with the number of entries.
        if (++objectCount_ > NrbfReader::kMaxObjects)
            return Fail(offset, "more than %zu objects in one record", NrbfReader::kMaxObjects);
        return true;
    }

    // ---- mapping ---------------------------------------------------------------------
    const Object* Resolve(const Value& v, const char* member);
    bool IntArray(const Value& v, const char* member, std::optional<std::vector<std::int32_t>>& out);
    bool BoolArray(const Value& v, const char* member, std::optional<std::vector<bool>>& out);
    bool Gold(const Value& v, const char* member, std::optional<GoldImage>& out);
    bool List(const Value& v, const char* member, std::optional<IntListImage>& out);
    std::int32_t ReadI32At(std::size_t at) const {
        // Has no bounds check: the offset must lie in an array whose items ArrayRecord has already
        // checked against the buffer.
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{data_[at + i]} << (8 * i);
        return static_cast<std::int32_t>(u);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::string error_;
    std::int32_t rootId_ = 0;
    std::size_t objectCount_ = 0;
    // A deque: members are read by reference while inline classes add more descriptions.
    std::deque<ClassMeta> metas_;
    SmallMap<std::size_t> metaByClassId_;  // class record id -> its metadata
    SmallMap<Object> objects_;
    // At most kMaxObjects each: a short list searched in order beats a tree's allocations.
    std::vector<std::int32_t> libraries_;
    // Collected while parsing and checked at MessageEnd, because a reference may name an object
    // that is written later.
    std::vector<std::pair<std::int32_t, std::size_t>> references_;  // id, offset
    std::vector<std::int32_t> used_;  // objects already taken by a record member (no aliasing)
    bool HasLibrary(std::int32_t id) const { return std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end(); }
};

bool Parser::Utf8Valid(std::size_t from, std::size_t n) const {
    // The caller must already have made sure that n bytes are there; this only judges their
    // content.
    std::size_t i = from;
    const std::size_t end = from + n;
    while (i < end) {
        // Names and texts are nearly all ASCII: eight bytes at a time while no high bit is set.
        while (end - i >= 8) {
            std::uint64_t word;
            // memcpy because the position need not be aligned for an eight-byte read.
            std::memcpy(&word, data_ + i, 8);
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        // The fast loop may have consumed the text exactly, and the next read would then be past
        // its end.
        if (i >= end) break;
        const std::uint8_t c = data_[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        // The lead byte gives the number of continuation bytes and the top bits of the code point:
        // C3 A9 has one extra byte and yields (3 << 6) | 0x29 = 0xE9.
        if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
        else return false;
        if (static_cast<std::size_t>(extra) > end - i - 1) return false;
        for (int k = 1; k <= extra; ++k) {
            const std::uint8_t cc = data_[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // Refuses code points written in more bytes than needed, surrogates, and values above the
        // Unicode range. C0 AF would decode to 0x2F, below the two-byte minimum of 0x80.
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool Parser::String(std::string_view* out, std::size_t cap, const char* what) {
    // The length comes in groups of seven bits, lowest first, with the high bit meaning that
    // another byte follows: AC 02 is 0x2C + (2 << 7) = 300.
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t b;
        if (!U8(b, what)) return false;
        // The fifth byte supplies bits 28 to 30. Anything above 0x07 would either exceed 31 bits
        // or ask for a sixth byte.
        if (i == 4 && b > 0x07) return Fail(start, "%s: string length prefix out of range", what);
        length |= std::uint32_t{b & 0x7Fu} << (7 * i);
        if (!(b & 0x80)) break;  // the fifth byte, at most 0x07, always ends the prefix
    }
    if (length > cap) return Fail(start, "%s: string of %u bytes exceeds the limit of %zu", what, length, cap);
    if (!Need(length, what)) return false;
    if (!Utf8Valid(pos_, length)) return Fail(pos_, "%s: string is not valid UTF-8", what);
    // The view points into the input instead of copying it, so it is valid only as long as the
    // buffer is.
    if (out) *out = std::string_view(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return true;
}

// Fixed-size values leave their bits in raw. Char and Decimal are only checked and stepped over,
// and raw stays 0 for them.
bool Parser::Primitive(std::uint8_t type, Value& out) {
    out.kind = Value::Primitive;
    out.offset = pos_;
    if (type == kChar) {
        std::uint8_t lead;
        if (!U8(lead, "a Char value")) return false;
        const int n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        // Steps back onto the lead byte so that the whole character is checked as one piece of
        // UTF-8.
        --pos_;
        if (n == 0 || !Need(static_cast<std::size_t>(n), "a Char value") || !Utf8Valid(pos_, static_cast<std::size_t>(n)))
            return Fail(out.offset, "expected a UTF-8 Char value");
        pos_ += static_cast<std::size_t>(n);
        return true;
    }
    // A Decimal is written as length-prefixed text, so it is read as a short string and its digits
    // are not interpreted.
    if (type == kDecimal) return String(nullptr, 64, "a Decimal value");
    const int n = PrimitiveSize(type);
    if (n == 0) return Fail(pos_, "invalid primitive type %u", type);
    if (!Need(static_cast<std::size_t>(n), "a primitive value")) return false;
    std::uint64_t raw = 0;
    // Shorter types fill the low bits and leave the rest 0; an Int32 of -1 becomes 0xFFFFFFFF.
    // Readers therefore narrow to 32 bits before they reinterpret the sign.
    for (int i = 0; i < n; ++i) raw |= std::uint64_t{data_[pos_ + i]} << (8 * i);
    if (type == kBoolean && raw > 1) return Fail(pos_, "expected a Boolean 0 or 1, found %u", static_cast<unsigned>(raw));
    pos_ += static_cast<std::size_t>(n);
    out.raw = raw;
    return true;
}

bool Parser::Register(std::int32_t id, std::size_t offset, Object object) {
    // Negative ids are accepted. Reference records must carry a positive id, so an object with a
    // negative id can be a member's value only where it is written inline.
    if (id == 0) return Fail(offset, "object id 0 is not allowed");
    if (!objects_.emplace(id, std::move(object))) return Fail(offset, "duplicate object id %d", id);
    return true;
}

bool Parser::Library() {
    // Callers have only peeked at the type byte, so it is skipped here. The library name is
    // checked and dropped; later records refer to a library by its id alone.
    const std::size_t start = pos_++;
    std::int32_t id;
    std::string_view name;
    if (!I32(id, "a library id") || !String(name, NrbfReader::kMaxNameBytes, "a library name")) return false;
    if (id <= 0) return Fail(start, "library id %d is not positive", id);
    if (HasLibrary(id)) return Fail(start, "duplicate library id %d", id);
    libraries_.push_back(id);
    return CountObject(start);
}

// Reads one class object: its description or a link to an earlier one, then its member values in
// that order. Values may be nested records, so this recurses through MemberValue.
bool Parser::Class(int depth, std::int32_t& idOut) {
    const std::size_t start = pos_;
    // Nesting costs call stack, so the depth is checked before anything else is read.
    if (depth > NrbfReader::kMaxDepth) return Fail(start, "objects nested deeper than %d", NrbfReader::kMaxDepth);
    if (!CountObject(start)) return false;
    const std::uint8_t type = data_[pos_++];
    std::int32_t id;
    if (!I32(id, "an object id")) return false;
    std::size_t metaIndex;
    if (type == kClassWithId) {
        std::int32_t metadataId;
        if (!I32(metadataId, "a metadata id")) return false;
        // Only records that carried a full description are listed here, so a ClassWithId can't
        // name another ClassWithId as its source.
        const std::size_t* known = metaByClassId_.find(metadataId);
        if (!known) return Fail(start, "ClassWithId refers to %d, which is no earlier class record", metadataId);
        metaIndex = *known;
    } else {
        ClassMeta meta;
        if (!String(meta.name, NrbfReader::kMaxNameBytes, "a class name")) return false;
        std::int32_t count;
        const std::size_t countAt = pos_;
        if (!I32(count, "a member count")) return false;
        // The sign is tested before the cast, since a negative count would turn into a huge
        // unsigned one.
        if (count < 0 || static_cast<std::size_t>(count) > NrbfReader::kMaxMembers)
            return Fail(countAt, "member count %d outside 0..%zu", count, NrbfReader::kMaxMembers);
        // A member needs at least two bytes, one for its name's length and one for its binary
        // type. Testing this first keeps a false count from causing a large allocation.
        if (static_cast<std::size_t>(count) * 2 > size_ - pos_)
            return Fail(countAt, "member count %d exceeds the bytes left", count);
        meta.members.resize(static_cast<std::size_t>(count));
        // The description is written as three runs: all names, then all binary types, then the
        // extra type details. The three loops follow that order and can't be merged.
        for (std::size_t j = 0; j < meta.members.size(); ++j) {
            MemberInfo& m = meta.members[j];
            const std::size_t at = pos_;
            if (!String(m.name, NrbfReader::kMaxNameBytes, "a member name")) return false;
            // With two members of one name it would be unclear which value counts. The comparison
            // of all pairs is bounded by kMaxMembers.
            for (std::size_t earlier = 0; earlier < j; ++earlier)
                if (meta.members[earlier].name == m.name)
                    return Fail(at, "duplicate member name \"%.*s\"", static_cast<int>(m.name.size()), m.name.data());
        }
        for (auto& m : meta.members) {
            const std::size_t at = pos_;
            if (!U8(m.binaryType, "a member's binary type")) return false;
            if (m.binaryType > kTypePrimitiveArray) return Fail(at, "invalid binary type %u", m.binaryType);
        }
        for (auto& m : meta.members) {
            const std::size_t at = pos_;
            // Only primitives, primitive arrays and the two class kinds carry extra details; for
            // strings, objects and their arrays no bytes follow here.
            if (m.binaryType == kTypePrimitive || m.binaryType == kTypePrimitiveArray) {
                if (!U8(m.primitive, "a primitive type")) return false;
                if (!ValidPrimitive(m.primitive)) return Fail(at, "invalid primitive type %u", m.primitive);
            } else if (m.binaryType == kTypeSystemClass) {
                if (!String(m.className, NrbfReader::kMaxNameBytes, "a system class name")) return false;
            } else if (m.binaryType == kTypeClass) {
                std::int32_t lib;
                if (!String(m.className, NrbfReader::kMaxNameBytes, "a class name")) return false;
                const std::size_t libAt = pos_;
                if (!I32(lib, "a library id")) return false;
                if (!HasLibrary(lib)) return Fail(libAt, "library id %d was not defined before", lib);
            }
        }
        // Only this record type ends its description with a library id; a system class has none.
        if (type == kClassWithMembersAndTypes) {
            std::int32_t lib;
            const std::size_t libAt = pos_;
            if (!I32(lib, "a library id")) return false;
            if (!HasLibrary(lib)) return Fail(libAt, "library id %d was not defined before", lib);
        }
        // The description is stored before the values are read, so a nested ClassWithId can
        // already refer to this class.
        metaIndex = metas_.size();
        metas_.push_back(std::move(meta));
        // An id used twice would replace the earlier link here, but Register below refuses it and
        // the whole parse ends.
        metaByClassId_[id] = metaIndex;
    }
    Object object;
    object.kind = Object::Class;
    object.offset = start;
    object.meta = metaIndex;
    // Register before reading values so a duplicate id is caught at its own record.
    if (!Register(id, start, Object{})) return false;
    const std::size_t memberCount = metas_[metaIndex].members.size();
    // Values are collected in a local object, because nested records add to objects_ and may move
    // its entries while this one is still being filled.
    object.values.resize(memberCount);
    const ClassMeta& meta = metas_[metaIndex];  // stays put while inline classes add more
    for (std::size_t i = 0; i < memberCount; ++i)
        if (!MemberValue(meta.members[i], depth, object.values[i])) return false;
    // Replaces the empty placeholder registered above. The entry is looked up again because a
    // reference taken before the loop could have become invalid.
    objects_[id] = std::move(object);
    idOut = id;
    return true;
}

bool Parser::MemberValue(const MemberInfo& member, int depth, Value& out) {
    // Primitive members are written bare, without a leading record type byte; any other member
    // starts with one.
    if (member.binaryType == kTypePrimitive) return Primitive(member.primitive, out);
    for (;;) {
        out.offset = pos_;
        std::uint8_t type;
        if (!Need(1, "a member value record")) return false;
        type = data_[pos_];
        // An Object member may hold any kind of value. For the declared kinds, a record that
        // doesn't match leaves the switch and ends at the failure below.
        const bool objectLike = member.binaryType == kTypeObject;
        switch (type) {
            case kBinaryLibrary:
                if (!Library()) return false;
                continue;  // a library may precede an inline value
            case kMemberReference: {
                ++pos_;
                if (!I32(out.id, "a reference id")) return false;
                if (out.id <= 0) return Fail(out.offset, "reference to id %d, which is not positive", out.id);
                out.kind = Value::Reference;
                // Neither the existence nor the kind of the target is checked here, as it may not
                // have been read yet. Existence is checked at MessageEnd, the kind when the member
                // is mapped.
                references_.emplace_back(out.id, out.offset);
                return true;
            }
            // Null is accepted for any member that is not a primitive; runs of nulls are valid
            // only as array items.
            case kObjectNull:
                ++pos_;
                out.kind = Value::Null;
                return true;
            case kBinaryObjectString:
                if (member.binaryType != kTypeString && !objectLike) break;
                out.kind = Value::Inline;
                return StringRecord(out.id);
            case kMemberPrimitiveTyped: {
                if (!objectLike) break;
                ++pos_;
                std::uint8_t p;
                const std::size_t at = pos_;
                if (!U8(p, "a primitive type")) return false;
                if (!ValidPrimitive(p)) return Fail(at, "invalid primitive type %u", p);
                if (!Primitive(p, out)) return false;
                // Primitive has set the kind to Primitive; this overwrites it, so the value is not
                // taken for that of a member declared as a primitive.
                out.kind = Value::Other;
                return true;
            }
            case kClassWithId:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                if (member.binaryType != kTypeClass && member.binaryType != kTypeSystemClass && !objectLike) break;
                out.kind = Value::Inline;
                // The nested object gets its own entry in the tables and this value keeps only its
                // id, just as a reference would.
                return Class(depth + 1, out.id);
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
                // Each array record must match the array kind the member was declared with; a
                // string array can't stand where an object array is declared.
                if (!objectLike && !(type == kArraySinglePrimitive && member.binaryType == kTypePrimitiveArray) &&
                    !(type == kArraySingleObject && member.binaryType == kTypeObjectArray) &&
                    !(type == kArraySingleString && member.binaryType == kTypeStringArray))
                    break;
                out.kind = Value::Inline;
                return ArrayRecord(depth + 1, out.id);
            default:
                break;
        }
        return Fail(out.offset, "member \"%.*s\": unexpected %s (%u) as its value", static_cast<int>(member.name.size()),
                    member.name.data(), RecordName(type),
                    type);
    }
}

bool Parser::StringRecord(std::int32_t& idOut) {
    const std::size_t start = pos_++;
    if (!CountObject(start)) return false;
    // The text is checked but not kept, since no mapped member type is a string. The cap equals
    // the input limit, so in practice the bytes left decide.
    if (!I32(idOut, "a string id") || !String(nullptr, NrbfReader::kMaxInput, "a string value")) return false;
    Object object;
    object.kind = Object::String;
    object.offset = start;
    return Register(idOut, start, std::move(object));
}

// Reads one record inside an array and lowers remaining by the number of items it stands for: one
// for most, several for a null run, none for a library. The items themselves are not stored, as
// only primitive arrays are mapped.
bool Parser::ItemValue(int depth, bool stringsOnly, std::int64_t& remaining) {
    const std::size_t start = pos_;
    std::uint8_t type;
    if (!U8(type, "an array item")) return false;
    --pos_;
    switch (type) {
        case kBinaryLibrary:
            return Library();  // not an item; the caller loops
        case kMemberReference: {
            ++pos_;
            std::int32_t id;
            if (!I32(id, "a reference id")) return false;
            if (id <= 0) return Fail(start, "reference to id %d, which is not positive", id);
            references_.emplace_back(id, start);
            --remaining;
            return true;
        }
        case kObjectNull:
            ++pos_;
            --remaining;
            return true;
        case kObjectNullMultiple256:
        case kObjectNullMultiple: {
            ++pos_;
            std::int32_t count;
            if (type == kObjectNullMultiple256) {
                std::uint8_t c;
                if (!U8(c, "a null count")) return false;
                count = c;
            } else if (!I32(count, "a null count")) {
                return false;
            }
            // A run of zero or fewer would not advance the array, and one longer than the
            // remaining items would push the count below zero. With 3 items left, a run of 4 is
            // refused.
            if (count < 1 || count > remaining) return Fail(start, "null run of %d items does not fit the array", count);
            remaining -= count;
            return true;
        }
        case kBinaryObjectString: {
            std::int32_t id;
            --remaining;
            return StringRecord(id);
        }
        default:
            break;
    }
    // A string array takes strings, references and nulls only; the kinds below are for object
    // arrays.
    if (!stringsOnly) {
        std::int32_t id;
        if (type == kMemberPrimitiveTyped) {
            ++pos_;
            std::uint8_t p;
            if (!U8(p, "a primitive type")) return false;
            if (!ValidPrimitive(p)) return Fail(start + 1, "invalid primitive type %u", p);
            Value v;
            --remaining;
            return Primitive(p, v);
        }
        if (type == kClassWithId || type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes) {
            --remaining;
            return Class(depth + 1, id);
        }
        if (type == kArraySinglePrimitive || type == kArraySingleObject || type == kArraySingleString) {
            --remaining;
            return ArrayRecord(depth + 1, id);
        }
    }
    return Fail(start, "unexpected %s (%u) as an array item", RecordName(type), type);
}

// Reads a one-dimensional array. Primitive items are checked and left in the input; object and
// string items are parsed through ItemValue so that nested records get registered.
bool Parser::ArrayRecord(int depth, std::int32_t& idOut) {
    const std::size_t start = pos_;
    if (depth > NrbfReader::kMaxDepth) return Fail(start, "objects nested deeper than %d", NrbfReader::kMaxDepth);
    if (!CountObject(start)) return false;
    const std::uint8_t type = data_[pos_++];
    std::int32_t length;
    if (!I32(idOut, "an array id")) return false;
    const std::size_t lengthAt = pos_;
    if (!I32(length, "an array length")) return false;
    if (length < 0 || length > NrbfReader::kMaxArrayLength)
        return Fail(lengthAt, "array length %d outside 0..%d", length, NrbfReader::kMaxArrayLength);
    Object object;
    object.offset = start;
    object.length = length;
    // Reserves the id before the items are read, so a nested record that reuses it is refused. The
    // finished object takes the place of this empty one at the end.
    if (!Register(idOut, start, Object{})) return false;
    if (type == kArraySinglePrimitive) {
        const std::size_t typeAt = pos_;
        if (!U8(object.primitive, "the array's primitive type")) return false;
        if (!ValidPrimitive(object.primitive)) return Fail(typeAt, "invalid primitive type %u", object.primitive);
        object.kind = Object::PrimitiveArray;
        object.dataOffset = pos_;
        const int itemSize = PrimitiveSize(object.primitive);
        if (itemSize > 0) {
            const std::size_t bytes = static_cast<std::size_t>(length) * static_cast<std::size_t>(itemSize);
            // One check covers all items, and this is what allows the mapping to read them later
            // without bounds checks.
            if (!Need(bytes, "the array's items")) return false;
            if (object.primitive == kBoolean)
                for (std::size_t i = 0; i < bytes; ++i)
                    if (data_[pos_ + i] > 1) return Fail(pos_ + i, "expected a Boolean 0 or 1, found %u", data_[pos_ + i]);
            pos_ += bytes;
        } else {
            // Char and Decimal items differ in size, so they have to be walked one by one. A false
            // length fails as soon as the bytes run out.
            for (std::int32_t i = 0; i < length; ++i) {
                Value v;
                if (!Primitive(object.primitive, v)) return false;
            }
        }
    } else {
        object.kind = Object::OtherArray;
        std::int64_t remaining = length;
        // Each pass either lowers remaining or consumes a library record, so the loop ends even on
        // a long run of libraries.
        while (remaining > 0)
            if (!ItemValue(depth, type == kArraySingleString, remaining)) return false;
    }
    objects_[idOut] = std::move(object);
    return true;
}

bool Parser::Parse() {
    // Checked before reading starts, so the size limit applies whatever the content is.
    if (size_ > NrbfReader::kMaxInput) return Fail(0, "record of %zu bytes exceeds the limit of %zu", size_, NrbfReader::kMaxInput);
    std::uint8_t type;
    if (!U8(type, "the serialization header")) return false;
    if (type != kHeader) return Fail(0, "expected the serialization header (0), found %u", type);
    std::int32_t headerId, major, minor;
    if (!I32(rootId_, "the root id") || !I32(headerId, "the header id") || !I32(major, "the major version") ||
        !I32(minor, "the minor version"))
        return false;
    // The major version starts at offset 9, after one type byte and two four-byte ids. The header
    // id is read only to step over it.
    if (major != 1 || minor != 0) return Fail(9, "expected format version 1.0, found %d.%d", major, minor);
    for (;;) {
        const std::size_t start = pos_;
        // The type is read and then stepped back over, because the record methods expect the
        // cursor on their type byte.
        if (!U8(type, "a record or MessageEnd")) return false;
        --pos_;
        std::int32_t id;
        bool ok;
        switch (type) {
            case kMessageEnd:
                ++pos_;
                // The record must fill the buffer exactly; bytes after MessageEnd are refused
                // instead of ignored.
                if (pos_ != size_) return Fail(pos_, "%zu bytes after MessageEnd", size_ - pos_);
                // Only now are all objects known. Each stored offset lets the message point at the
                // reference itself, and the root id sits at offset 1, right behind the header's
                // type byte.
                for (const auto& [ref, at] : references_)
                    if (!objects_.contains(ref)) return Fail(at, "reference to id %d, which is never defined", ref);
                if (!objects_.contains(rootId_)) return Fail(1, "root id %d is never defined", rootId_);
                return true;
            case kBinaryLibrary: ok = Library(); break;
            case kClassWithId:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes: ok = Class(0, id); break;
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString: ok = ArrayRecord(0, id); break;
            case kBinaryObjectString: ok = StringRecord(id); break;
            // Without member types the size of the values can't be told from the bytes alone, so
            // reading can't go on past such a record.
            case kSystemClassWithMembers:
            case kClassWithMembers:
                return Fail(start, "%s records (no member types) are not supported", RecordName(type));
            case kBinaryArray:
                return Fail(start, "BinaryArray records are not used by this record");
            default:
                return Fail(start, "expected a record at top level, found %s (%u)", RecordName(type), type);
        }
        if (!ok) return false;
    }
}

// ---- mapping onto the schema -----------------------------------------------------------

const Object* Parser::Resolve(const Value& v, const char* member) {
    // Serves references and inline values alike, since both hold an id. Parsing is over by now and
    // nothing more is added to objects_, so the returned pointer stays valid.
    const Object* found = objects_.find(v.id);
    if (!found) {
        Fail(v.offset, "member \"%s\": reference to id %d, which is never defined", member, v.id);
        return nullptr;
    }
    // An object may be the value of one member only. Two members naming the same array would
    // otherwise quietly become separate copies.
    if (std::find(used_.begin(), used_.end(), v.id) != used_.end()) {
        Fail(v.offset, "member \"%s\": object %d is shared with another member", member, v.id);
        return nullptr;
    }
    used_.push_back(v.id);
    return found;
}

bool Parser::IntArray(const Value& v, const char* member, std::optional<std::vector<std::int32_t>>& out) {
    // A null member gives an absent value, which stays distinct from an array of length 0.
    if (v.kind == Value::Null) return out.reset(), true;
    const Object* o = Resolve(v, member);
    if (!o) return false;
    // The member's declared type says nothing about what a reference leads to, so the object
    // itself is checked as well.
    if (o->kind != Object::PrimitiveArray || o->primitive != kInt32)
        return Fail(o->offset, "member \"%s\": expected an Int32 array", member);
    out.emplace(static_cast<std::size_t>(o->length));
    for (std::int32_t i = 0; i < o->length; ++i) (*out)[static_cast<std::size_t>(i)] = ReadI32At(o->dataOffset + 4 * static_cast<std::size_t>(i));
    return true;
}

bool Parser::BoolArray(const Value& v, const char* member, std::optional<std::vector<bool>>& out) {
    if (v.kind == Value::Null) return out.reset(), true;
    const Object* o = Resolve(v, member);
    if (!o) return false;
    if (o->kind != Object::PrimitiveArray || o->primitive != kBoolean)
        return Fail(o->offset, "member \"%s\": expected a Boolean array", member);
    out.emplace(static_cast<std::size_t>(o->length));
    // The bytes were limited to 0 and 1 when the array was parsed, so each maps to exactly one
    // truth value.
    for (std::int32_t i = 0; i < o->length; ++i) (*out)[static_cast<std::size_t>(i)] = data_[o->dataOffset + static_cast<std::size_t>(i)] != 0;
    return true;
}

bool Parser::Gold(const Value& v, const char* member, std::optional<GoldImage>& out) {
    if (v.kind == Value::Null) return out.reset(), true;
    const Object* o = Resolve(v, member);
    if (!o) return false;
    // The type is compared by class name, because a reference could lead to an object of any other
    // class in the record.
    if (o->kind != Object::Class || metas_[o->meta].name != "UnlimitInt")
        return Fail(o->offset, "member \"%s\": expected a class UnlimitInt", member);
    const ClassMeta& meta = metas_[o->meta];
    // Members are found by name, so their order doesn't matter and unknown ones are ignored, but
    // both known ones must be present.
    bool haveNumber = false, haveIndex = false;
    GoldImage gold;
    for (std::size_t i = 0; i < meta.members.size(); ++i) {
        const MemberInfo& m = meta.members[i];
        if (m.name == "number") {
            if (m.binaryType != kTypePrimitive || m.primitive != kSingle)
                return Fail(o->offset, "UnlimitInt.number: expected a Single");
            const auto bits = static_cast<std::uint32_t>(o->values[i].raw);
            // The bits are copied unchanged, so NaN and infinity get through; no range is checked
            // at this level.
            std::memcpy(&gold.number, &bits, 4);
            haveNumber = true;
        } else if (m.name == "shortScaleIndex") {
            if (m.binaryType != kTypePrimitive || m.primitive != kInt32)
                return Fail(o->offset, "UnlimitInt.shortScaleIndex: expected an Int32");
            gold.shortScaleIndex = static_cast<std::int32_t>(static_cast<std::uint32_t>(o->values[i].raw));
            haveIndex = true;
        }
    }
    if (!haveNumber || !haveIndex) return Fail(o->offset, "UnlimitInt lacks number or shortScaleIndex");
    out = gold;
    return true;
}

// A .NET list is stored as its backing array plus a count, and the array may be longer than the
// list. With _items of 4 entries and _size 3, only the first three are taken.
bool Parser::List(const Value& v, const char* member, std::optional<IntListImage>& out) {
    if (v.kind == Value::Null) return out.reset(), true;
    const Object* o = Resolve(v, member);
    if (!o) return false;
    if (o->kind != Object::Class || metas_[o->meta].name.compare(0, kListPrefix.size(), kListPrefix) != 0)
        return Fail(o->offset, "member \"%s\": expected a List of Int32", member);
    const ClassMeta& meta = metas_[o->meta];
    const Value* items = nullptr;
    std::optional<std::int32_t> size;
    for (std::size_t i = 0; i < meta.members.size(); ++i) {
        const MemberInfo& m = meta.members[i];
        if (m.name == "_items") {
            if (m.binaryType != kTypePrimitiveArray || m.primitive != kInt32)
                return Fail(o->offset, "List._items: expected an Int32 array");
            items = &o->values[i];
        } else if (m.name == "_size") {
            if (m.binaryType != kTypePrimitive || m.primitive != kInt32)
                return Fail(o->offset, "List._size: expected an Int32");
            size = static_cast<std::int32_t>(static_cast<std::uint32_t>(o->values[i].raw));
        }
    }
    if (!items || !size) return Fail(o->offset, "List lacks _items or _size");
    std::optional<std::vector<std::int32_t>> array;
    // Goes through Resolve as well, so the backing array is marked as used and can't belong to
    // another member too.
    if (!IntArray(*items, "_items", array)) return false;
    // A null backing array counts as capacity 0, so it is accepted only together with a size of 0,
    // which gives an empty list.
    const std::size_t capacity = array ? array->size() : 0;
    if (*size < 0 || static_cast<std::size_t>(*size) > capacity)
        return Fail(o->offset, "List._size %d outside 0..%zu (its capacity)", *size, capacity);
    IntListImage list;
    if (array) list.items.assign(array->begin(), array->begin() + *size);
    out = std::move(list);
    return true;
}

// Writes straight into the image as it goes, so after a failure the image is partly filled and
// must be discarded, as Read does.
bool Parser::Map(SaveImage& image) {
    const Object& root = *objects_.find(rootId_);  // Parse checked it is there
    if (root.kind != Object::Class || metas_[root.meta].name != "UserData")
        return Fail(root.offset, "the root object is not a class UserData");
    // Marks the root as taken, so no member can refer back to it.
    used_.push_back(rootId_);
    const ClassMeta& meta = metas_[root.meta];
    const auto& schema = SaveMembers();
    for (std::size_t i = 0; i < meta.members.size(); ++i) {
        const MemberInfo& written = meta.members[i];
        // Records are written in the schema's order: the member is almost always at its own place.
        std::size_t k = i < schema.size() && schema[i].name == written.name ? i : 0;
        if (k != i)
            while (k < schema.size() && schema[k].name != written.name) ++k;
        if (k == schema.size()) continue;  // a member this version does not know: skipped
        const Value& value = root.values[i];
        // The pointer is printed with %s, so the names in the schema must end with a NUL
        // character.
        const char* name = schema[k].name.data();
        // Set even when the value is null: it records that the member was written, not that it
        // holds something.
        image.present[k] = true;
        // The schema entry holds a pointer to a field of SaveImage, and the type of that field
        // picks the branch at compile time. A new member of a known type needs no change here; a
        // new type needs its own branch.
        const bool ok = std::visit(
            [&](auto field) -> bool {
                auto& target = image.*field;
                using T = std::remove_cvref_t<decltype(target)>;
                // Compares the description in the record with what the field needs. A primitive
                // code of 0 means that the binary type alone decides.
                auto expect = [&](std::uint8_t binaryType, std::uint8_t primitive, const char* what) {
                    if (written.binaryType == binaryType && (primitive == 0 || written.primitive == primitive)) return true;
                    return Fail(root.offset, "member \"%s\": expected %s in the class description", name, what);
                };
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    if (!expect(kTypePrimitive, kInt32, "an Int32")) return false;
                    target = static_cast<std::int32_t>(static_cast<std::uint32_t>(value.raw));
                    return true;
                } else if constexpr (std::is_same_v<T, bool>) {
                    if (!expect(kTypePrimitive, kBoolean, "a Boolean")) return false;
                    target = value.raw != 0;
                    return true;
                } else if constexpr (std::is_same_v<T, float>) {
                    if (!expect(kTypePrimitive, kSingle, "a Single")) return false;
                    const auto bits = static_cast<std::uint32_t>(value.raw);
                    std::memcpy(&target, &bits, 4);
                    return true;
                } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::int32_t>>>) {
                    // The declared type is checked first, then the object the value leads to; both
                    // must be Int32 arrays.
                    return expect(kTypePrimitiveArray, kInt32, "an Int32 array") && IntArray(value, name, target);
                } else if constexpr (std::is_same_v<T, std::optional<std::vector<bool>>>) {
                    return expect(kTypePrimitiveArray, kBoolean, "a Boolean array") && BoolArray(value, name, target);
                } else if constexpr (std::is_same_v<T, std::optional<GoldImage>>) {
                    if (!expect(kTypeClass, 0, "the class UnlimitInt")) return false;
                    // This is the class named in the member's description; Gold checks the class
                    // of the actual object separately.
                    if (written.className != "UnlimitInt")
                        return Fail(root.offset, "member \"%s\": expected the class UnlimitInt", name);
                    return Gold(value, name, target);
                } else {
                    // The last branch takes the field types not named above and treats them as a
                    // list of Int32, the one kind left.
                    if (!expect(kTypeSystemClass, 0, "a List of Int32")) return false;
                    if (written.className.compare(0, kListPrefix.size(), kListPrefix) != 0)
                        return Fail(root.offset, "member \"%s\": expected a List of Int32", name);
                    return List(value, name, target);
                }
            },
            schema[k].field);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

NrbfReader::Result NrbfReader::Read(const std::uint8_t* data, std::size_t size) {
    Result result;
    Parser parser(data, size);
    // Map runs only if Parse succeeded. Either failure resets the image, so values mapped before
    // the failure don't reach the caller. The result holds copies and does not depend on the input
    // afterwards.
    if (!parser.Parse() || !parser.Map(result.image)) {
        result.error = parser.Error();
        result.image = SaveImage{};
    }
    return result;
}

}  // namespace qs::nrbf
