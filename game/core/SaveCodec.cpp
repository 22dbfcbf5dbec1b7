/*
 * Turns the save record into a stream of tagged binary records and back, and prints it as JSON.
 * One member table drives all three, so names, order and types are stated once. Encoding writes a
 * header, a library record, the class record with its member values, the arrays those values refer
 * to, and an end record. Decoding fills a record of its own, notes references as it goes and
 * resolves them at the end record, because arrays come after the members that name them. Each
 * detected format error becomes a message with a byte offset.
 */
#include "game/core/SaveCodec.h"

#include "game/core/AllDataMembers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

namespace vq {

namespace {

static_assert(sizeof(int) == 4, "the save format stores int members as 32-bit integers");
static_assert(std::numeric_limits<float>::is_iec559, "the save format stores floats as IEEE singles");

// Record types of the stream.
constexpr uint8_t recordHeader = 0;
constexpr uint8_t recordClass = 5; // class with members and types
constexpr uint8_t recordString = 6;
constexpr uint8_t recordReference = 9;
constexpr uint8_t recordNull = 10;
constexpr uint8_t recordEnd = 11;
constexpr uint8_t recordLibrary = 12;
constexpr uint8_t recordArray = 15; // array of one primitive type

// Member kinds of the class record.
constexpr uint8_t kindPrimitive = 0;
constexpr uint8_t kindString = 1;
constexpr uint8_t kindPrimitiveArray = 7;

// Primitive type codes.
constexpr uint8_t codeBool = 1;
constexpr uint8_t codeChar = 3;
constexpr uint8_t codeDecimal = 5;
constexpr uint8_t codeInt32 = 8;
constexpr uint8_t codeFloat = 11;
constexpr uint8_t codeDateTime = 13;

// The root is object 1 and the library object 2, so strings and arrays are numbered from 3 when
// written. The decoder insists on the root's id but takes other ids as it finds them, as long as
// none repeats.
constexpr int32_t rootId = 1;
constexpr int32_t libraryId = 2;
constexpr int32_t firstFreeId = 3;
constexpr std::string_view className = "AllData";

/// Width in bytes of a primitive of fixed size; 0 for char, decimal and unknown codes.
size_t FixedWidth(uint8_t code) {
    switch (code) {
    case 1:  // boolean
    case 2:  // byte
    case 10: // signed byte
        return 1;
    case 7:  // int16
    case 14: // uint16
        return 2;
    case 8:  // int32
    case 11: // float
    case 15: // uint32
        return 4;
    case 6:  // double
    case 9:  // int64
    case 12: // time span
    case 13: // date-time
    case 16: // uint64
        return 8;
    // Callers use 0 as a test: ReadArray and ReadClass refuse an array whose elements have no
    // fixed width, since its size in bytes could not be worked out from the count.
    default: return 0;
    }
}

std::string TypeName(uint8_t code) {
    switch (code) {
    case 1: return "boolean";
    case 2: return "byte";
    case 3: return "char";
    case 5: return "decimal";
    case 6: return "double";
    case 7: return "int16";
    case 8: return "int32";
    case 9: return "int64";
    case 10: return "sbyte";
    case 11: return "float";
    case 12: return "time span";
    case 13: return "date-time";
    case 14: return "uint16";
    case 15: return "uint32";
    case 16: return "uint64";
    default: return "primitive type " + std::to_string(code);
    }
}

// Wording for error messages only. The code is ignored for strings and for unknown kinds, so a
// caller that has no code yet can pass 0.
std::string Describe(uint8_t kind, uint8_t code) {
    switch (kind) {
    case kindPrimitive: return TypeName(code);
    case kindString: return "string";
    case kindPrimitiveArray: return TypeName(code) + " array";
    default: return "member kind " + std::to_string(kind);
    }
}

// The record's members in file order, each with the member it is stored from and read into.
using MemberPtr = AllDataMemberPtr;
using Member = AllDataMember;
constexpr const auto& members = allDataMembers;
constexpr int32_t memberCount = static_cast<int32_t>(std::size(members));

// Strips the class from a pointer to member, so that int AllData::* gives int. The visitors below
// take the pointer by value because decltype of a reference would not match this specialization.
template <class P> struct MemberOf;
template <class T> struct MemberOf<T AllData::*> { using type = T; };
template <class P> using MemberType = typename MemberOf<P>::type;

/// How a member type is declared in the class record: its kind and primitive type code.
template <class T> struct Layout;
// The primary template is declared but not defined, so a member type without an entry here fails
// to compile instead of being written wrongly.
template <> struct Layout<bool> { static constexpr uint8_t kind = kindPrimitive, code = codeBool; };
template <> struct Layout<int> { static constexpr uint8_t kind = kindPrimitive, code = codeInt32; };
template <> struct Layout<float> { static constexpr uint8_t kind = kindPrimitive, code = codeFloat; };
template <> struct Layout<DateTime> { static constexpr uint8_t kind = kindPrimitive, code = codeDateTime; };
// Strings have no type code in the file. The 0 equals the default of Declared::code, which lets
// ReadClass compare strings and other members with the same test.
template <> struct Layout<std::optional<std::string>> { static constexpr uint8_t kind = kindString, code = 0; };
// An array borrows the code of its element type: a vector of int has kind 7 and code 8.
template <class E> struct Layout<std::vector<E>> {
    static constexpr uint8_t kind = kindPrimitiveArray, code = Layout<E>::code;
};

uint8_t KindOf(const MemberPtr& ptr) {
    return std::visit([](auto p) { return Layout<MemberType<decltype(p)>>::kind; }, ptr);
}
uint8_t CodeOf(const MemberPtr& ptr) {
    return std::visit([](auto p) { return Layout<MemberType<decltype(p)>>::code; }, ptr);
}

/// The record's member of that name, or -1. Files list the members in record order, so the
/// member at `hint` is tried first.
int FindMember(std::string_view name, int hint = 0) {
    // The hint is a position in the file's own member list, which may be longer than the table, so
    // the range test has to come before the lookup.
    if (hint >= 0 && hint < memberCount && members[hint].name == name) return hint;
    for (int i = 0; i < memberCount; ++i)
        if (members[i].name == name) return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    std::vector<uint8_t> bytes;

    void U8(uint8_t v) { bytes.push_back(v); }
    void U32(uint32_t v) {
        // Lowest byte first, done with shifts so that the result does not depend on the machine's
        // byte order: 258 becomes 02 01 00 00.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Value(bool v) { U8(v ? 1 : 0); }
    void Value(int v) { I32(v); }
    // The bits are stored as they are, so the float that is read back has the same bit pattern,
    // negative zero included.
    void Value(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void Value(const DateTime& v) { U64(v.ToBinary()); }
    /// Length-prefixed string: the byte count as a 7-bit varint, then the bytes.
    void Lps(std::string_view s) {
        // Seven bits at a time, lowest first, with the top bit set while more follow. For 300 the
        // first byte is 0xAC (the low seven bits, 0x2C, plus 0x80) and the second is 300 >> 7 = 2.
        // A length below 128 takes one byte, and an empty string is a single 0.
        size_t n = s.size();
        while (n >= 0x80) {
            U8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// ---------------------------------------------------------------------------------------------
// Reading

struct DecodeError {
    // Position of the fault in the file. DecodeAllData catches the error and adds this to the text
    // as "at byte N".
    size_t offset;
    std::string what;
};

// Does no bounds check: the caller must have made sure of four bytes. Each byte is widened before
// its shift, because a byte of 0x80 or more shifted by 24 as a signed int would reach the sign
// bit.
uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

/// What a read was for, named in the error when the file ends early: a fixed text, followed
/// by a member name when there is one. Built only when a read fails.
struct What {
    // Both parts are views, so passing a What to each read copies no text. The name usually points
    // into the file's bytes and must stay valid for the length of the call.
    std::string_view text;
    std::string_view name;
    What(const char* t) : text(t) {}
    What(std::string_view t, std::string_view n = {}) : text(t), name(n) {}
    std::string str() const { return std::string(text) + std::string(name); }
};

/// Bounds-checked little-endian reads; every failure throws DecodeError with the offset.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    size_t Pos() const { return pos; }
    size_t Remaining() const { return bytes.size() - pos; }
    bool AtEnd() const { return pos == bytes.size(); }
    const uint8_t* Data(size_t at) const { return bytes.data() + at; }

    [[noreturn]] static void Fail(size_t at, std::string what) { throw DecodeError{at, std::move(what)}; }

    void Need(size_t n, What what) const {
        // Compares against what is left instead of adding n to the position, so a huge n cannot
        // wrap round and pass. The position moves only after this check, which keeps it within the
        // file.
        if (Remaining() < n) Fail(pos, "file ends inside " + what.str());
    }
    void Skip(size_t n, What what) {
        Need(n, what);
        pos += n;
    }
    uint8_t U8(What what) {
        Need(1, what);
        return bytes[pos++];
    }
    uint32_t U32(What what) {
        Need(4, what);
        const uint32_t v = LoadU32(bytes.data() + pos);
        pos += 4;
        return v;
    }
    uint64_t U64(What what) {
        Need(8, what);
        const uint64_t v = LoadU32(bytes.data() + pos) | static_cast<uint64_t>(LoadU32(bytes.data() + pos + 4)) << 32;
        pos += 8;
        return v;
    }
    int32_t I32(What what) { return static_cast<int32_t>(U32(what)); }

    /// Length-prefixed string, as a view into the file's bytes; the length is at most five
    /// 7-bit groups and must fit the file.
    std::string_view Lps(What what) {
        const size_t start = pos;
        uint32_t length = 0;
        for (int group = 0;; ++group) {
            const uint8_t b = U8(what);
            // Four groups give 28 bits, so the fifth may add only three more, for a largest length
            // of 0x7FFFFFFF. The test also refuses a fifth byte with its top bit set, which is
            // what ends the loop after five bytes at most.
            if (group == 4 && b > 0x07) Fail(start, "length prefix of " + what.str() + " is too large");
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
            if ((b & 0x80) == 0) break;
        }
        // Checked before the view is made, so the view cannot run past the file. The offset
        // reported is that of the prefix, not of the text.
        if (length > Remaining())
            Fail(start, what.str() + " claims " + std::to_string(length) + " bytes, only " +
                            std::to_string(Remaining()) + " remain");
        const std::string_view s(reinterpret_cast<const char*>(bytes.data() + pos), length);
        pos += length;
        return s;
    }

private:
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

// Serves for one file and one call of Run, which moves the record out. Names and texts are kept as
// views, so the input bytes must outlive the call. The library must come before the class record;
// string and array records may stand on either side of it.
class Decoder {
public:
    explicit Decoder(std::span<const uint8_t> bytes) : r(bytes) {}

    AllData Run() {
        if (r.AtEnd()) Reader::Fail(0, "empty file");
        ReadHeader();
        for (;;) {
            const size_t at = r.Pos();
            if (r.AtEnd()) Reader::Fail(at, "file ends without an end record");
            const uint8_t type = r.U8("a record type");
            switch (type) {
            case recordLibrary: ReadLibrary(at); break;
            case recordClass: ReadClass(at); break;
            case recordString: ReadString(at); break;
            case recordArray: ReadArray(at); break;
            case recordEnd:
                // The class record may be missing even when all other records were well formed,
                // and then there is nothing to return.
                if (!haveRoot) Reader::Fail(at, "end record before the AllData record");
                if (!r.AtEnd())
                    Reader::Fail(r.Pos(), std::to_string(r.Remaining()) + " stray bytes after the end record");
                // Only now is the object table complete. Resolving a member's array while reading
                // the class record would fail for files written here, where the arrays follow it.
                ResolveReferences();
                // The record is a field, not a local variable, so without the move it would be
                // copied.
                return std::move(record);
            default: Reader::Fail(at, "unknown record type " + std::to_string(type));
            }
        }
    }

private:
    // One entry of the id table. Strings and arrays keep only where their contents lie in the
    // file; the contents are copied when a member takes them. The root record and the library are
    // entered as well, so that their ids count as used and a reference to them fails on its kind.
    struct Object {
        enum class Kind { Record, Library, String, Array };
        Object(Kind k, size_t at) : kind(k), offset(at) {}

        Kind kind;
        size_t offset;
        std::string_view text; // String: a view into the file's bytes
        uint8_t code = 0;      // Array: element type
        size_t count = 0;      // Array: element count
        size_t data = 0;       // Array: offset of the first element
    };

    // One member as the file declares it. ReadClass fills it in stages, since the file lists all
    // names first, then all kinds, then the type codes. The kind's offset is kept because a string
    // has no type code to point at in an error.
    struct Declared {
        std::string_view name; // a view into the file's bytes
        uint8_t kind = 0;
        uint8_t code = 0;
        size_t kindAt = 0;
        int known = -1; // index into members, -1 for a member the record lacks
    };

    struct Reference {
        // Points into the declared vector, which must not grow once a reference is stored. That
        // holds because ReadClass adds all members before it reads the first value, and a second
        // class record is refused.
        const Declared* member;
        int32_t id;
        size_t offset;
    };

    Reader r;
    std::unordered_map<int32_t, Object> objects;
    std::vector<Declared> declared;
    std::vector<Reference> references;
    // Members that the file does not declare, or stores as null, keep the values they have here.
    AllData record = ZeroAllData();
    bool haveRoot = false;
    size_t charged = 0; // bytes of memory the read has taken so far, roughly

    /// Counts `bytes` against the memory one file may take to read. Files the game writes
    /// need a few kilobytes; one that asks for more than the limit is damaged or hostile.
    void Charge(size_t bytes, size_t at) {
        // Callers charge before the allocation they are charging for, so a file over the limit is
        // stopped before that memory is taken.
        charged += bytes;
        if (charged > maxSaveDecodeMemory)
            Reader::Fail(at, "reading the file would take more than " + std::to_string(maxSaveDecodeMemory >> 20) +
                                 " MB of memory");
    }

    // What one entry of the object table costs, with the hash table's own share.
    static constexpr size_t objectCost = sizeof(std::pair<const int32_t, Object>) + 4 * sizeof(void*);

    void Register(int32_t id, Object object) {
        const size_t at = object.offset;
        Charge(objectCost, at);
        // All kinds of object share one set of ids, so a string numbered 1 collides with the root
        // record. Accepting a repeat would make a reference to that id ambiguous.
        if (!objects.emplace(id, std::move(object)).second)
            Reader::Fail(at, "object id " + std::to_string(id) + " is used twice");
    }

    static std::string MemberText(const Declared& m) { return "member " + std::string(m.name); }

    void ReadHeader() {
        const uint8_t type = r.U8("the header");
        if (type != recordHeader)
            Reader::Fail(0, "not a save file (first record type " + std::to_string(type) + ", expected a header)");
        const int32_t root = r.I32("the header");
        r.I32("the header"); // header id, not used by a single-record file
        const int32_t major = r.I32("the header");
        const int32_t minor = r.I32("the header");
        // The offsets follow from the layout: the type byte is at 0, the root id at 1, the header
        // id at 5, the major version at 9 and the minor at 13, which makes 17 bytes.
        if (root != rootId) Reader::Fail(1, "header names root object " + std::to_string(root) + ", expected 1");
        if (major != 1 || minor != 0)
            Reader::Fail(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }

    void ReadLibrary(size_t at) {
        const int32_t id = r.I32("a library record");
        // The name is read only to get past it; any library name is accepted, and just the id
        // matters to the class record.
        r.Lps("a library name");
        Register(id, Object(Object::Kind::Library, at));
    }

    const Object& ReadString(size_t at) {
        const int32_t id = r.I32("a string record");
        Object object(Object::Kind::String, at);
        object.text = r.Lps("a string record");
        Register(id, std::move(object));
        // The object has been moved into the table, so the entry there is returned. The reference
        // stays good when more objects are added, since an unordered_map does not move its
        // elements on a rehash.
        return objects.at(id);
    }

    void ReadArray(size_t at) {
        const int32_t id = r.I32("an array record");
        const size_t countAt = r.Pos();
        const int32_t count = r.I32("an array record");
        const size_t codeAt = r.Pos();
        const uint8_t code = r.U8("an array record");
        const std::string name = "array " + std::to_string(id);
        if (count < 0) Reader::Fail(countAt, name + " has a negative element count " + std::to_string(count));
        const size_t width = FixedWidth(code);
        if (width == 0) Reader::Fail(codeAt, name + " holds " + TypeName(code) + " elements, which cannot be read");
        // Multiplied in 64 bits, where the largest count times the widest element, 8 bytes, still
        // fits. Three int32 elements need 12 bytes, and the file must still hold that many.
        const uint64_t size = static_cast<uint64_t>(count) * width;
        if (size > r.Remaining())
            Reader::Fail(countAt, name + " claims " + std::to_string(count) + " elements, more than the " +
                                      std::to_string(r.Remaining()) + " bytes left");
        Object object(Object::Kind::Array, at);
        object.code = code;
        object.count = static_cast<size_t>(count);
        // Only the place of the elements is noted. They are converted later, once it is known
        // which member wants them, and an array no known member refers to costs no more than its
        // table entry.
        object.data = r.Pos();
        r.Skip(static_cast<size_t>(size), "an array record");
        Register(id, std::move(object));
    }

    // Reads in the order EncodeAllData writes: member names, kinds, type codes, the library id,
    // then the values. The values carry no lengths of their own, so a member the record lacks must
    // still be described well enough to be stepped over.
    void ReadClass(size_t at) {
        if (haveRoot) Reader::Fail(at, "a second class record");
        haveRoot = true;
        const int32_t id = r.I32("the class record");
        const std::string_view name = r.Lps("the class name");
        if (id != rootId)
            Reader::Fail(at, "class record has object id " + std::to_string(id) + ", the root object is 1");
        if (name != className)
            Reader::Fail(at, "root object is a \"" + std::string(name) + "\" record, not an AllData record");
        Register(id, Object(Object::Kind::Record, at));

        const size_t countAt = r.Pos();
        const int32_t count = r.I32("the class record");
        // Each member takes at least a one-byte name prefix and a kind byte.
        if (count < 0 || static_cast<uint64_t>(count) * 2 > r.Remaining())
            Reader::Fail(countAt, "class record claims " + std::to_string(count) + " members");

        bool seen[memberCount] = {};
        std::unordered_set<std::string_view> unknownNames; // names the record lacks, to catch repeats
        for (int32_t i = 0; i < count; ++i) {
            const size_t nameAt = r.Pos();
            Declared m;
            m.name = r.Lps("a member name");
            m.known = FindMember(m.name, i);
            Charge(sizeof(Declared) + (m.known < 0 ? sizeof(std::string_view) + 3 * sizeof(void*) : 0), nameAt);
            // Both branches give true for a repeat: exchange returns the mark left by an earlier
            // member of that name, and insert reports false when the name is already in the set.
            const bool twice = m.known >= 0 ? std::exchange(seen[m.known], true) : !unknownNames.insert(m.name).second;
            if (twice) Reader::Fail(nameAt, MemberText(m) + " is declared twice");
            declared.push_back(m);
        }
        for (Declared& m : declared) {
            m.kindAt = r.Pos();
            m.kind = r.U8("the member kinds");
            if (m.kind != kindPrimitive && m.kind != kindString && m.kind != kindPrimitiveArray)
                Reader::Fail(m.kindAt, MemberText(m) + " has " + Describe(m.kind, 0) + ", which cannot be read");
        }
        for (Declared& m : declared) {
            size_t typeAt = m.kindAt;
            if (m.kind != kindString) {
                typeAt = r.Pos();
                m.code = r.U8("the member types");
                // A single char or decimal is let through without a fixed width because
                // ReadPrimitive can find its end from its own bytes. An array of them is refused
                // here.
                const bool sized = FixedWidth(m.code) != 0 ||
                                   (m.kind == kindPrimitive && (m.code == codeChar || m.code == codeDecimal));
                if (!sized)
                    Reader::Fail(typeAt,
                                 MemberText(m) + " is a " + Describe(m.kind, m.code) + ", which cannot be read");
            }
            if (m.known >= 0) {
                const MemberPtr& ptr = members[m.known].ptr;
                // A known member must have exactly the type the table gives it. Nothing is
                // converted, so an int member stored as int64 is an error, not a narrowed value.
                if (m.kind != KindOf(ptr) || m.code != CodeOf(ptr))
                    Reader::Fail(typeAt, MemberText(m) + " is stored as " + Describe(m.kind, m.code) + ", expected " +
                                             Describe(KindOf(ptr), CodeOf(ptr)));
            }
        }
        // The lookup sees only objects read so far, which is why the library record has to come
        // first.
        const size_t libraryAt = r.Pos();
        const int32_t library = r.I32("the class record");
        const auto lib = objects.find(library);
        if (lib == objects.end() || lib->second.kind != Object::Kind::Library)
            Reader::Fail(libraryAt,
                         "class record names library " + std::to_string(library) + ", which is not declared");

        // Values follow in the order of the file's declarations, not of the table, so each is
        // matched through its Declared entry.
        for (const Declared& m : declared) {
            switch (m.kind) {
            case kindPrimitive: ReadPrimitive(m); break;
            case kindString: ReadStringMember(m); break;
            default: ReadArrayMember(m); break;
            }
        }
    }

    // A value the record lacks is still read to its exact end, since the next value starts right
    // after it. Otherwise the value goes straight into the record.
    void ReadPrimitive(const Declared& m) {
        const What what("the value of ", m.name);
        if (m.known < 0) {
            if (m.code == codeChar) {
                // One character in UTF-8: the lead byte gives the length.
                const size_t at = r.Pos();
                const uint8_t lead = r.U8(what);
                size_t extra = 0;
                // A lead byte of 0xC3 masked with 0xE0 gives 0xC0, so one more byte follows; 0xE2
                // masked with 0xF0 gives 0xE0, so two follow. Below 0x80 the character is
                // complete, and a continuation byte such as 0x85 cannot start one.
                if ((lead & 0xE0) == 0xC0) extra = 1;
                else if ((lead & 0xF0) == 0xE0) extra = 2;
                else if ((lead & 0xF8) == 0xF0) extra = 3;
                else if (lead >= 0x80) Reader::Fail(at, MemberText(m) + " holds an invalid char");
                r.Skip(extra, what);
            } else if (m.code == codeDecimal) {
                r.Lps(what);
            } else if (m.code == codeDateTime) {
                // The range check applies to unknown members as well, so an impossible date is an
                // error whichever member holds it.
                ReadDateTime(m);
            } else {
                r.Skip(FixedWidth(m.code), what);
            }
            return;
        }
        std::visit(
            [&](auto p) {
                using T = MemberType<decltype(p)>;
                // Any byte other than 0 counts as true. Strings and arrays match no branch, and
                // they do not get here because the kinds were compared in ReadClass.
                if constexpr (std::is_same_v<T, bool>) record.*p = r.U8(what) != 0;
                else if constexpr (std::is_same_v<T, int>) record.*p = r.I32(what);
                else if constexpr (std::is_same_v<T, float>) record.*p = std::bit_cast<float>(r.U32(what));
                else if constexpr (std::is_same_v<T, DateTime>) record.*p = ReadDateTime(m);
            },
            members[m.known].ptr);
    }

    /// A date-time within the format's range: up to 9999-12-31 23:59:59.9999999.
    DateTime ReadDateTime(const Declared& m) {
        const size_t at = r.Pos();
        const DateTime value = DateTime::FromBinary(r.U64(What("the value of ", m.name)));
        if (value.ticks > DateTime::maxTicks)
            Reader::Fail(at, MemberText(m) + " holds a date-time after the year 9999 (" + std::to_string(value.ticks) +
                                 " ticks)");
        return value;
    }

    void ReadStringMember(const Declared& m) {
        const size_t at = r.Pos();
        const uint8_t type = r.U8(What("the value of ", m.name));
        // Null leaves the member as ZeroAllData set it, which is not the same as storing an empty
        // string.
        if (type == recordNull) return;
        if (type == recordReference) {
            references.push_back({&m, r.I32("a member reference"), at});
            return;
        }
        if (type != recordString)
            Reader::Fail(at, MemberText(m) + " holds record type " + std::to_string(type) + ", expected a string");
        // An inline string also enters the object table, even for an unknown member, so that
        // another member can refer to it by id.
        const Object& text = ReadString(at);
        if (m.known >= 0) SetString(m, text.text);
    }

    void ReadArrayMember(const Declared& m) {
        const size_t at = r.Pos();
        const uint8_t type = r.U8(What("the value of ", m.name));
        if (type == recordNull) return;
        // Arrays are not accepted inline: the member holds only an id, and the elements come in a
        // record of their own.
        if (type != recordReference)
            Reader::Fail(at, MemberText(m) + " holds record type " + std::to_string(type) +
                                 ", expected a reference to an array");
        references.push_back({&m, r.I32("a member reference"), at});
    }

    // Callers must check that the member is known, as the index is used unchecked. The text is
    // copied, so the record no longer depends on the file's bytes.
    void SetString(const Declared& m, std::string_view text) {
        // The declared kind has been checked against the member, so this is a string member.
        record.*std::get<std::optional<std::string> AllData::*>(members[m.known].ptr) = std::string(text);
    }

    // Reads without bounds checks, which two earlier tests allow: ReadArray made sure the elements
    // lie inside the file, and ResolveReferences that the element type is the member's.
    template <class E> static std::vector<E> Elements(const Reader& r, const Object& array) {
        std::vector<E> out(array.count);
        for (size_t i = 0; i < array.count; ++i) {
            if constexpr (std::is_same_v<E, bool>) out[i] = *r.Data(array.data + i) != 0;
            else if constexpr (std::is_same_v<E, int>)
                out[i] = static_cast<int32_t>(LoadU32(r.Data(array.data + 4 * i)));
            else out[i] = std::bit_cast<float>(LoadU32(r.Data(array.data + 4 * i)));
        }
        return out;
    }

    void ResolveReferences() {
        for (const Reference& ref : references) {
            const Declared& m = *ref.member;
            const std::string target = "object " + std::to_string(ref.id);
            const auto found = objects.find(ref.id);
            if (found == objects.end())
                Reader::Fail(ref.offset, MemberText(m) + " refers to " + target + ", which the file does not contain");
            const Object& object = found->second;
            if (m.kind == kindString) {
                if (object.kind != Object::Kind::String)
                    Reader::Fail(ref.offset, MemberText(m) + " refers to " + target + ", which is not a string");
                if (m.known >= 0) SetString(m, object.text);
                continue;
            }
            if (object.kind != Object::Kind::Array)
                Reader::Fail(ref.offset, MemberText(m) + " refers to " + target + ", which is not an array");
            // Tested for unknown members too, so a mismatch is reported whether or not the array
            // is used.
            if (object.code != m.code)
                Reader::Fail(ref.offset, MemberText(m) + " is a " + Describe(m.kind, m.code) + " but " + target +
                                             " holds " + TypeName(object.code) + " elements");
            if (m.known < 0) continue;
            std::visit(
                [&](auto p) {
                    using T = MemberType<decltype(p)>;
                    if constexpr (Layout<T>::kind == kindPrimitiveArray) {
                        using E = typename T::value_type;
                        // Several members may refer to one array and each gets its own copy, so
                        // each copy is charged. A vector of bool packs eight flags to a byte: 100
                        // flags are charged as 100 / 8 + 1 = 13 bytes, 100 ints as 400.
                        Charge(std::is_same_v<E, bool> ? object.count / 8 + 1 : object.count * sizeof(E), ref.offset);
                        record.*p = Elements<E>(r, object);
                    }
                },
                members[m.known].ptr);
        }
    }
};

// ---------------------------------------------------------------------------------------------
// JSON

using Json = nlohmann::ordered_json;

Json FloatJson(float f) {
    // JSON has no numbers for these values, so they are printed as strings.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal that reads back as this float, carried as a double so that the
    // JSON writer prints "0.4" rather than the float's full binary expansion.
    char text[32];
    // Widening 0.4f directly would print about 0.4000000059604645. Its shortest text is "0.4", and
    // reading that as a double gives a value that prints as 0.4 again.
    const auto printed = std::to_chars(text, text + sizeof text, f);
    double d = 0;
    const auto parsed = std::from_chars(text, printed.ptr, d);
    // Falls back to plain widening, which is exact, if either conversion fails or the double does
    // not narrow to the same float.
    if (printed.ec != std::errc{} || parsed.ec != std::errc{} || static_cast<float>(d) != f) d = f;
    return d;
}

const char* KindName(DateTimeKind kind) {
    switch (kind) {
    case DateTimeKind::Utc: return "Utc";
    case DateTimeKind::Local: return "Local";
    default: return "Unspecified";
    }
}

template <class T> Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatJson(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        Json j = Json::object();
        j["ticks"] = value.ticks;
        j["kind"] = KindName(value.kind);
        return j;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return value ? Json(*value) : Json(nullptr);
    } else if constexpr (Layout<T>::kind == kindPrimitiveArray) {
        Json j = Json::array();
        // The cast turns the proxy that a vector of bool may hand out into a real bool, so that
        // ToJson is called with a type it knows.
        for (const auto& e : value) j.push_back(ToJson(static_cast<typename T::value_type>(e)));
        return j;
    } else {
        return Json(value);
    }
}

} // namespace

std::vector<uint8_t> EncodeAllData(const AllData& data) {
    Writer w;
    w.bytes.reserve(2048); // a record with the shipped content is about 1.7 KB
    w.U8(recordHeader);
    w.I32(rootId);
    w.I32(-1); // header id
    w.I32(1);  // format version 1.0
    w.I32(0);

    w.U8(recordLibrary);
    w.I32(libraryId);
    w.Lps(saveLibraryName);

    w.U8(recordClass);
    w.I32(rootId);
    w.Lps(className);
    w.I32(memberCount);
    // Three separate passes, because the format groups all names, then all kinds, then the type
    // codes. Strings are left out of the third, and ReadClass leaves them out in the same way.
    for (const Member& m : members) w.Lps(m.name);
    for (const Member& m : members) w.U8(KindOf(m.ptr));
    for (const Member& m : members)
        if (KindOf(m.ptr) != kindString) w.U8(CodeOf(m.ptr));
    w.I32(libraryId);

    // Member values; strings and arrays take the next free id when written or referenced.
    int32_t nextId = firstFreeId;
    // Arrays whose id has been given out but whose elements are still to be written, after the
    // last member value.
    std::vector<std::pair<int32_t, MemberPtr>> arrays;
    for (const Member& m : members) {
        std::visit(
            [&](auto p) {
                using T = MemberType<decltype(p)>;
                const T& value = data.*p;
                if constexpr (std::is_same_v<T, std::optional<std::string>>) {
                    if (!value) {
                        w.U8(recordNull);
                        return;
                    }
                    w.U8(recordString);
                    // Ids go up in member order across strings and arrays: a string, an array and
                    // another string get 3, 4 and 5. A null string uses none.
                    w.I32(nextId++);
                    w.Lps(*value);
                } else if constexpr (Layout<T>::kind == kindPrimitiveArray) {
                    w.U8(recordReference);
                    w.I32(nextId);
                    arrays.emplace_back(nextId++, p);
                } else {
                    w.Value(value);
                }
            },
            m.ptr);
    }

    // Each array is written under the id its member already refers to, so the list must be
    // complete before this loop starts.
    for (const auto& [id, ptr] : arrays) {
        std::visit(
            [&, id = id](auto p) { // a named copy: clang before 16 cannot capture a structured binding
                using T = MemberType<decltype(p)>;
                // The variant can hold any member type, so the other types need an empty branch to
                // compile, although only arrays were put in the list.
                if constexpr (Layout<T>::kind == kindPrimitiveArray) {
                    const T& values = data.*p;
                    w.U8(recordArray);
                    w.I32(id);
                    w.I32(static_cast<int32_t>(values.size()));
                    w.U8(Layout<T>::code);
                    // The cast picks the Value overload by element type: one byte for a bool, four
                    // for an int or a float.
                    for (const auto& e : values) w.Value(static_cast<typename T::value_type>(e));
                }
            },
            ptr);
    }
    w.U8(recordEnd);
    return std::move(w.bytes);
}

// The output is assigned only after the whole file has been read, so a failed decode leaves it as
// it was. The error text is written only on failure.
bool DecodeAllData(std::span<const uint8_t> bytes, AllData& out, std::string& error) {
    try {
        Decoder decoder(bytes);
        AllData record = decoder.Run();
        out = std::move(record);
        return true;
    } catch (const DecodeError& e) {
        error = e.what + " at byte " + std::to_string(e.offset);
    } catch (const std::exception& e) {
        error = std::string("cannot decode: ") + e.what();
    }
    return false;
}

std::string AllDataToJson(const AllData& data) {
    Json j = Json::object();
    // The ordered JSON type keeps members in table order instead of sorting them by name.
    for (const Member& m : members) std::visit([&](auto p) { j[std::string(m.name)] = ToJson(data.*p); }, m.ptr);
    // Indents by two spaces and leaves non-ASCII text unescaped. Strings from a save file need not
    // be valid UTF-8, and the replace handler puts a substitute character where dump would
    // otherwise throw.
    return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

} // namespace vq
