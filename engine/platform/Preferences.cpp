/*
 * Keeps typed preferences in one in-memory map and moves them to and from a JSON file. Open
 * empties the map and fills it through Load, which checks each entry with ValueFromJson; setters
 * and deletions then change memory only, until Save turns the whole map into text and replaces the
 * file. A single mutex guards the map and the file path, and each public store operation takes it.
 * Save needs an earlier Open, since that is what supplies the path.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/Console.h"
#include "engine/platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace vq {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// On disk each key maps to a one-member object naming its type:
//   {"BestTime": {"float": 61.25}, "TryCar": {"int": 3}, "Name": {"string": "Ada"}}
// Floats that JSON numbers cannot hold are written as the strings below.
constexpr const char* intTag = "int";
constexpr const char* floatTag = "float";
constexpr const char* stringTag = "string";
constexpr const char* nanText = "NaN";
constexpr const char* infinityText = "Infinity";
constexpr const char* minusInfinityText = "-Infinity";

using Value = std::variant<int, float, std::string>;

// The mutex covers both other members. It is not recursive, so code that already holds it, such as
// Load when called from Open, must not call the public Preferences functions.
struct Store {
    std::mutex mutex;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, Value, std::less<>> values;
    fs::path file;
};

// Built on first use; C++ makes that initialization safe even when several threads arrive
// together.
Store& TheStore() {
    static Store store;
    return store;
}

// NaN and the infinities become strings because the JSON library would write them as null, which
// FloatFromJson rejects, and the entry would be lost on the next load.
Json FloatToJson(float value) {
    if (std::isnan(value)) return nanText;
    if (std::isinf(value)) return value > 0 ? infinityText : minusInfinityText;
    // A float widens to a double exactly, and JSON numbers are written in the shortest form
    // that reads back as the same double, so the float survives the trip unchanged.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& j) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (text == nanText) return std::numeric_limits<float>::quiet_NaN();
        if (text == infinityText) return std::numeric_limits<float>::infinity();
        if (text == minusInfinityText) return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    // Whole numbers are accepted too, so {"float": 3} loads as 3.0.
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Converting a double beyond the float range is undefined; a hand-edited file can hold one.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<int> IntFromJson(const Json& j) {
    // Must come before the is_number_integer test, which is also true for unsigned values: reading
    // a huge unsigned number as int64_t could wrap into the int range. 3000000000 is above
    // 2147483647 and is refused here.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    // Numbers with a fraction part or exponent end up here, so {"int": 3.0} is refused rather than
    // rounded.
    return std::nullopt;
}

std::optional<Value> ValueFromJson(const Json& entry) {
    // Exactly one member is required, so the type is never ambiguous: {"int": 3, "float": 1.5} is
    // refused. The check also makes begin() below valid.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& tag = member.key();
    const Json& payload = member.value();
    if (tag == intTag) {
        if (auto i = IntFromJson(payload)) return Value(*i);
    } else if (tag == floatTag) {
        if (auto f = FloatFromJson(payload)) return Value(*f);
    } else if (tag == stringTag) {
        if (payload.is_string()) return Value(payload.get<std::string>());
    }
    return std::nullopt;
}

// Writes the one-member shape that ValueFromJson requires; a new alternative in Value needs a
// branch in both.
Json ValueToJson(const Value& value) {
    Json entry = Json::object();
    if (const int* i = std::get_if<int>(&value)) entry[intTag] = *i;
    else if (const float* f = std::get_if<float>(&value)) entry[floatTag] = FloatToJson(*f);
    else entry[stringTag] = std::get<std::string>(value);
    return entry;
}

// True for zero bytes as well, so Load treats an empty file as an empty store instead of reporting
// a parse failure.
bool IsBlank(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes)
        if (b != ' ' && b != '\t' && b != '\n' && b != '\r') return false;
    return true;
}

// Reads `file` into `values`. Only warns: a bad preferences file must never stop the game.
void Load(const fs::path& file, std::map<std::string, Value, std::less<>>& values) {
    const std::string where = "Preferences file '" + file.string() + "'";
    std::error_code ec;
    // When the existence check itself fails, ec is set and the code goes on, so that ReadFileBytes
    // can supply the reason for the warning.
    if (!fs::exists(file, ec) && !ec) return; // First run.

    std::string error;
    auto bytes = ReadFileBytes(file, &error);
    if (!bytes) {
        Debug::LogWarning("Preferences: " + error + "; starting with no preferences");
        return;
    }
    if (IsBlank(*bytes)) return;

    Json root;
    try {
        // With exceptions off, a syntax error yields a discarded value; the catch below maps
        // anything still thrown to the same result, leaving one test for both.
        root = Json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
    } catch (const std::exception&) {
        root = Json::value_t::discarded;
    }
    if (root.is_discarded()) {
        Debug::LogWarning(where + " is corrupted; starting with no preferences");
        return;
    }
    // Valid JSON of another kind, such as [1, 2], parses but has no keys to load.
    if (!root.is_object()) {
        Debug::LogWarning(where + " does not hold a set of preferences; starting with no preferences");
        return;
    }
    int skipped = 0;
    // One bad entry costs only itself: it is counted and the rest still load.
    for (const auto& [key, entry] : root.items()) {
        if (auto value = ValueFromJson(entry)) values.insert_or_assign(key, std::move(*value));
        else ++skipped;
    }
    if (skipped > 0)
        Debug::LogWarning(where + ": skipped " + std::to_string(skipped) + " unreadable entr" +
                          (skipped == 1 ? "y" : "ies"));
}

// T must match the stored alternative exactly: after SetInt("TryCar", 3), GetFloat("TryCar", 1.0f)
// gives 1.0, not 3.0. The value is returned as a copy made under the lock, so no reference into
// the map escapes.
template <typename T> T GetTyped(std::string_view key, T defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto found = store.values.find(key);
    if (found == store.values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
}

void SetValue(std::string_view key, Value value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto found = store.values.find(key);
    // Assigning the whole variant replaces the type along with the value.
    if (found != store.values.end()) found->second = std::move(value);
    else store.values.emplace(std::string(key), std::move(value));
}

} // namespace

void Preferences::Open(const fs::path& file) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    // Remembered even when loading finds nothing, so the first Save can create the file.
    store.file = file;
    if (const int removed = RemoveStaleTemporaryFiles(file))
        Debug::Log("Preferences: removed " + std::to_string(removed) +
                   " temporary file(s) left by an interrupted save");
    Load(file, store.values);
}

// With the path cleared, Save fails until the next Open.
void Preferences::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    store.file.clear();
}

// The lock is held through the disk write, so the text matches one state of the store and two
// saves cannot overlap; other threads' reads and writes wait meanwhile.
bool Preferences::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.file.empty()) {
        Debug::LogError("Preferences: cannot save, no preferences file is open");
        return false;
    }
    std::string text;
    try {
        Json root = Json::object();
        for (const auto& [key, value] : store.values) root[key] = ValueToJson(value);
        // The replace handler is needed because the default one throws on invalid UTF-8, and a
        // single bad string would then block the whole save.
        text = root.dump(2, ' ', false, Json::error_handler_t::replace);
        text += '\n';
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Preferences: cannot save: ") + e.what());
        return false;
    }
    std::string error;
    // A bare file name has no parent and lies in the current folder, so there is nothing to
    // create. Passing &error keeps the helper from logging, which leaves one console line per
    // failure.
    if (store.file.has_parent_path() && !EnsureDirectory(store.file.parent_path(), &error)) {
        Debug::LogError("Preferences: cannot save: " + error);
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    if (!WriteFileAtomically(store.file, std::span(data, text.size()), /*flush=*/true, &error)) {
        Debug::LogError("Preferences: cannot save: " + error);
        return false;
    }
    return true;
}

// The argument's type picks the variant alternative in each setter, and the default's type picks T
// in each getter, so the two must stay paired.
void Preferences::SetFloat(std::string_view key, float value) { SetValue(key, value); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return GetTyped(key, defaultValue); }
void Preferences::SetInt(std::string_view key, int value) { SetValue(key, value); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return GetTyped(key, defaultValue); }
void Preferences::SetString(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return GetTyped(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.values.find(key) != store.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // An unknown key is ignored.
    if (const auto found = store.values.find(key); found != store.values.end()) store.values.erase(found);
}

// The file keeps its old contents until Save, which then writes an empty object.
void Preferences::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
}

fs::path PreferencesFileIn(const fs::path& dataFolder) { return dataFolder / "prefs.json"; }

} // namespace vq
