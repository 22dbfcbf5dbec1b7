#pragma once
// A byte builder for writing save files by hand, independent of the save codec: tests build
// exact, odd and damaged files with it, and the benchmarks build large ones.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vq::test::save {

struct Bytes {
    std::vector<uint8_t> data;

    Bytes& u8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& raw(std::initializer_list<uint8_t> v) {
        data.insert(data.end(), v);
        return *this;
    }
    Bytes& text(std::string_view s) {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        return raw({uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)});
    }
    Bytes& u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) data.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    Bytes& f32(float v) { return i32(std::bit_cast<int32_t>(v)); }
    Bytes& lps(std::string_view s) {
        for (size_t n = s.size();; n >>= 7) {
            if (n < 0x80) {
                data.push_back(uint8_t(n));
                break;
            }
            data.push_back(uint8_t(0x80 | (n & 0x7F)));
        }
        return text(s);
    }
    Bytes& append(const Bytes& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
};

inline Bytes Str(int32_t id, std::string_view s) { return Bytes().u8(6).i32(id).lps(s); }
inline Bytes Ref(int32_t id) { return Bytes().u8(9).i32(id); }
inline Bytes Null() { return Bytes().u8(10); }
inline Bytes Bool(bool v) { return Bytes().u8(v ? 1 : 0); }
inline Bytes Int(int32_t v) { return Bytes().i32(v); }
inline Bytes Float(float v) { return Bytes().f32(v); }

inline Bytes BoolArray(int32_t id, std::initializer_list<bool> v) {
    Bytes b;
    b.u8(15).i32(id).i32(int32_t(v.size())).u8(1);
    for (bool e : v) b.u8(e ? 1 : 0);
    return b;
}
inline Bytes IntArray(int32_t id, std::initializer_list<int32_t> v) {
    Bytes b;
    b.u8(15).i32(id).i32(int32_t(v.size())).u8(8);
    for (int32_t e : v) b.i32(e);
    return b;
}
inline Bytes FloatArray(int32_t id, std::initializer_list<float> v) {
    Bytes b;
    b.u8(15).i32(id).i32(int32_t(v.size())).u8(11);
    for (float e : v) b.f32(e);
    return b;
}

// One member of a hand-written class record: its declaration and its value bytes.
struct Field {
    std::string name;
    uint8_t kind; // 0 primitive, 1 string, 7 primitive array
    uint8_t code; // primitive type code (not written for strings)
    Bytes value;
};

constexpr std::string_view libraryName = "Velquor.Game, Version=0.1.0.0, Culture=neutral, PublicKeyToken=null";

/// Header, library, class record with `fields`, then `after`, then the end record.
inline std::vector<uint8_t> SaveFile(const std::vector<Field>& fields, const Bytes& after,
                                     std::string_view className = "AllData") {
    Bytes b;
    b.raw({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    b.u8(12).i32(2).lps(libraryName);
    b.u8(5).i32(1).lps(className).i32(int32_t(fields.size()));
    for (const Field& f : fields) b.lps(f.name);
    for (const Field& f : fields) b.u8(f.kind);
    for (const Field& f : fields)
        if (f.kind != 1) b.u8(f.code);
    b.i32(2);
    for (const Field& f : fields) b.append(f.value);
    b.append(after);
    b.u8(11);
    return b.data;
}

/// A file whose class record declares `unknown` integer members the record does not have
/// ("unknownMember0", "unknownMember1", ...) besides goldCoins = `coins`: what a much newer or
/// a foreign writer could produce.
inline std::vector<uint8_t> ManyMembersFile(int unknown, int32_t coins) {
    std::vector<Field> fields;
    fields.reserve(static_cast<size_t>(unknown) + 1);
    for (int i = 0; i < unknown; ++i) fields.push_back({"unknownMember" + std::to_string(i), 0, 8, Int(i)});
    fields.push_back({"goldCoins", 0, 8, Int(coins)});
    return SaveFile(fields, Bytes());
}

/// A file that carries `count` empty string records after the class record (ids from 100), each
/// six bytes long.
inline std::vector<uint8_t> ManyEmptyRecordsFile(int count) {
    Bytes after;
    after.data.reserve(static_cast<size_t>(count) * 6);
    for (int i = 0; i < count; ++i) after.append(Str(100 + i, ""));
    return SaveFile({{"goldCoins", 0, 8, Int(7)}}, after);
}

} // namespace vq::test::save
