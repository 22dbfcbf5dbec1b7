/*
 * Turns JSON content files into typed assets, caches them by path, and builds prefabs and scenes
 * into a world. Load hands a path to Compile, which reads the document and runs the compile
 * function for its kind; a Compiler gathers problems, references and event calls, and checks the
 * last two once the whole tree is known. A file that nests prefabs not loaded yet is set aside and
 * compiled again after them. Instantiation walks the compiled nodes with a Builder, which keeps
 * the copy inactive, fills in values with references after the objects exist, and leaves switching
 * on the roots to the end.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Prefab.h"
#include "engine/platform/Console.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

namespace vq {

using json = nlohmann::json;

// An empty pointer means the file as a whole and is printed as "/", as in "Scenes/Build.json: /:
// the file cannot be read".
std::string ContentProblem::ToString() const {
    return file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message;
}

// The nested count already includes the object this node turns into, so the node adds nothing for
// itself: a nested prefab of 5 objects with 2 plain children added here makes 7.
size_t PrefabNode::CountObjects() const {
    size_t n = nested ? nested->objects : 1;
    for (const auto& c : children) n += c.CountObjects();
    return n;
}

// One cached file. `kind` tells which member holds the result, but it keeps its default when the
// file could not be read, so `failed` has to be looked at first, as Load does. Failed entries are
// cached as well, which means a broken file is compiled and reported once and not on each request.
struct AssetCatalogue::Entry {
    enum class Kind { Prefab, Record, Scene, Build, Animation };
    Kind kind = Kind::Prefab;
    bool failed = false;
    std::shared_ptr<Prefab> prefab;
    std::shared_ptr<SceneAsset> scene;
    std::shared_ptr<AnimationClip> animation;
    std::shared_ptr<void> record;
    const ClassInfo* recordInfo = nullptr;
    std::vector<std::string> scenes;
};

namespace {

std::string Pointer(const std::string& base, const std::string& key) { return base + "/" + key; }
std::string Pointer(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

// The phrase completes "expected ..." in a problem message and may be followed by the description
// of a range, so it carries its own article and no full stop.
std::string FieldTypeName(FieldType t) {
    switch (t) {
    case FieldType::Bool: return "a boolean";
    case FieldType::Int: return "an integer";
    case FieldType::Enum: return "an integer";
    case FieldType::Float:
    case FieldType::Double: return "a number";
    case FieldType::String: return "a string";
    case FieldType::OptionalString: return "a string or null";
    case FieldType::Vec2: return "an array of 2 numbers";
    case FieldType::Vec3: return "an array of 3 numbers";
    case FieldType::Vec4: return "an array of 3 or 4 numbers";
    case FieldType::ObjectRef:
    case FieldType::ComponentRef: return "an object reference {\"ref\": \"path\"} or null";
    case FieldType::Asset: return "an asset reference {\"asset\": \"path\"} or null";
    case FieldType::Event: return "a list of event calls";
    case FieldType::Record: return "an object of field values";
    }
    return "a value";
}

// What an operation takes, as content gives it.
std::string ArgumentKindName(Value::Kind k) {
    switch (k) {
    case Value::Kind::None: return "no argument";
    case Value::Kind::Bool: return "a boolean";
    case Value::Kind::Int: return "an integer";
    case Value::Kind::Float: return "a number";
    case Value::Kind::String: return "a string";
    case Value::Kind::Ref: return "an object reference {\"ref\": \"path\"}";
    case Value::Kind::Array: return "two arguments (an event call gives one)";
    default: return "a value";
    }
}

// What a call whose argument does not fit comes to when it runs.
const char* MisfitOutcome(bool takesNone) {
    return takesNone ? "the argument is ignored" : "the operation gets a default value instead";
}

// A JSON number as a float; false when no float holds it.
bool ToFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Tested while still a double: 1e39 fits a double but no float, and casting it would be
    // undefined. Written as a negated `<=`, the test refuses NaN too. `out` is left alone on
    // failure.
    if (!(std::abs(d) <= FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

// A reference declared by a file, checked once the whole file is compiled.
struct DeclaredRef {
    std::string path;
    std::string pointer;
};

// An event call, checked against the components of its target once the whole file is compiled.
struct DeclaredCall {
    std::string target;               // the target's path, as references give it
    const ClassInfo* named = nullptr; // the class the call names; null: the first that has the operation
    std::string op;
    Value argument;
    std::string argumentFound; // the argument as the file gives it, for messages
    std::string pointer;       // of the call
};

// What a file being compiled learns of a prefab it nests.
struct NestedLookup {
    // NotYet means the prefab exists but has to be loaded before this file can be finished. Loop
    // means the prefab is itself set aside until this file is done, so waiting for it would never
    // end.
    enum class State { Loaded, NotYet, Missing, Failed, NotPrefab, Loop };
    State state = State::Missing;
    std::shared_ptr<const Prefab> prefab;
};

// Compiles one content file into its loaded form, collecting every problem on the way.
class Compiler {
public:
    // The catalogue and the problem list are kept by reference and must outlive the compiler. The
    // list may already hold the problems of earlier files, so a compiler only appends to it.
    Compiler(AssetCatalogue& catalogue, std::string file, std::vector<ContentProblem>& problems,
             std::function<NestedLookup(const std::string&)> nestedPrefab)
        : catalogue(catalogue), file(std::move(file)), problems(problems), nestedPrefab(std::move(nestedPrefab)) {}

    const ClassDB& classes() const { return catalogue.classes(); }

    // Raised by Error but not by Warning. One error is enough to keep the whole asset from
    // loading, while compiling goes on so that the remaining problems are reported in the same
    // run.
    bool failed = false;
    std::vector<DeclaredRef> refs;
    std::vector<DeclaredCall> calls;
    std::vector<std::string> needs; // nested prefabs to load before this file compiles again
    size_t objects = 0;             // made by the nodes so far, nested prefabs expanded
    int deepest = 0;                // the deepest level reached, nested prefabs counted
    // Once set, Node returns empty nodes without looking at the JSON, which leaves the tree
    // incomplete; checks that need the whole tree are skipped then.
    bool overBudget = false;

    void Error(const std::string& pointer, const std::string& message) {
        problems.push_back({file, pointer, message, true});
        failed = true;
    }
    void Warning(const std::string& pointer, const std::string& message) {
        problems.push_back({file, pointer, message, false});
    }

    void Expect(const json& j, const std::string& pointer, const char* what) {
        Error(pointer, std::string("expected ") + what + ", found " + Found(j));
    }
    static std::string Found(const json& j) {
        std::string dump = j.dump();
        // A long value is cut to 37 characters plus "...", so that a misplaced array or object
        // does not flood the message.
        if (dump.size() > 40) dump = dump.substr(0, 37) + "...";
        return std::string(j.type_name()) + " " + dump;
    }

    // Reads into a local first: a bad third number leaves `out` as it was and not half changed.
    bool ReadVec3(const json& j, const std::string& pointer, glm::vec3& out) {
        glm::vec3 v;
        if (!j.is_array() || j.size() != 3 || !ToFloat(j[0], v.x) || !ToFloat(j[1], v.y) || !ToFloat(j[2], v.z)) {
            Expect(j, pointer, "an array of 3 numbers");
            return false;
        }
        out = v;
        return true;
    }

    void ReadTransform(const json& j, const std::string& pointer, PrefabNode& node) {
        if (!j.is_object()) return Expect(j, pointer, "an object with position, rotation and scale");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string p = Pointer(pointer, it.key());
            if (it.key() == "position") ReadVec3(*it, p, node.position);
            else if (it.key() == "rotation") ReadVec3(*it, p, node.rotation);
            else if (it.key() == "scale") ReadVec3(*it, p, node.scale);
            else Warning(p, "unknown transform key \"" + it.key() + "\" ignored");
        }
    }

    // The path cannot be judged yet, because it may name an object further down the file, so it
    // goes into `refs` for the check at the end. The value keeps the path as text; each copy
    // resolves it to its own object. A second key beside "ref" makes the whole reference an error.
    Value RefValue(const json& j, const std::string& pointer) {
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string() || j.size() != 1) {
            Expect(j, pointer, "an object reference {\"ref\": \"path\"}");
            return {};
        }
        Value v;
        v.kind = Value::Kind::Ref;
        v.s = j["ref"].get<std::string>();
        refs.push_back({v.s, pointer});
        return v;
    }

    // The asset is looked for but not loaded, so files can refer to each other in a circle without
    // holding up the load. What kind of asset it is goes unchecked here, and a path ending in "/"
    // passes when it is a folder.
    Value AssetValue(const json& j, const std::string& pointer) {
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string() || j.size() != 1) {
            Expect(j, pointer, "an asset reference {\"asset\": \"path\"}");
            return {};
        }
        const std::string path = j["asset"].get<std::string>();
        if (!catalogue.Exists(path)) Error(pointer, "asset \"" + path + "\" does not exist");
        Value v;
        v.kind = Value::Kind::Asset;
        v.s = path;
        return v;
    }

    Value ArgumentValue(const json& j, const std::string& pointer) {
        if (j.is_boolean()) return Value::Bool(j.get<bool>());
        // Asked before is_number, which is true for integers as well: 3 becomes an Int and 3.0 a
        // Float. A null further down gives the empty value, the same as leaving the argument out.
        if (j.is_number_integer()) return Value::Int(j.get<int64_t>());
        if (j.is_number()) return Value::Float(j.get<double>());
        if (j.is_string()) return Value::String(j.get<std::string>());
        if (j.is_null()) return {};
        if (j.is_object() && j.contains("ref")) return RefValue(j, pointer);
        Expect(j, pointer, "a boolean, number, string or {\"ref\": \"path\"}");
        return {};
    }

    // Each call becomes an Object value with four items in a fixed order: target, component name,
    // operation, argument. The checks below find the argument as items[3], so the order must not
    // change on one side alone. A malformed call is reported and skipped, and the calls after it
    // are still read.
    Value EventValue(const json& j, const std::string& pointer) {
        if (!j.is_array()) {
            Expect(j, pointer, FieldTypeName(FieldType::Event).c_str());
            return {};
        }
        Value list;
        list.kind = Value::Kind::Array;
        for (size_t i = 0; i < j.size(); ++i) {
            const json& call = j[i];
            const std::string p = Pointer(pointer, i);
            if (!call.is_object() || !call.contains("op") || !call["op"].is_string()) {
                Expect(call, p, "an event call {\"target\": {\"ref\": ...}, \"op\": \"Name\"}");
                continue;
            }
            Value item;
            item.kind = Value::Kind::Object;
            item.items.push_back(call.contains("target") ? RefValue(call["target"], Pointer(p, "target")) : Value{});
            // A target that could not be read comes back empty as well and gets this default, but
            // the file has failed by then. The "." is not added to `refs`, so it needs no object
            // lookup later.
            if (item.items[0].kind == Value::Kind::None) {
                item.items[0].kind = Value::Kind::Ref; // no target: the object that holds the event
                item.items[0].s = ".";
            }
            std::string component;
            if (call.contains("component")) {
                if (!call["component"].is_string()) Expect(call["component"], Pointer(p, "component"), "a class name");
                else component = call["component"].get<std::string>();
                if (!component.empty() && !classes().Find(component))
                    Error(Pointer(p, "component"), "unknown class \"" + component + "\"");
            }
            const std::string op = call["op"].get<std::string>();
            const ClassInfo* named = nullptr;
            const OpInfo* namedOp = nullptr;
            if (!component.empty()) {
                const ClassInfo* info = classes().Find(component);
                // `namedOp` is assigned inside the test. It stays null when the class is unknown
                // or lacks the operation, and the two checks further down rely on that.
                if (info && !(namedOp = info->FindOp(op)))
                    Error(Pointer(p, "op"), "class \"" + component + "\" has no operation \"" + op + "\"");
                named = info;
            }
            item.items.push_back(Value::String(component));
            item.items.push_back(Value::String(op));
            item.items.push_back(call.contains("arg") ? ArgumentValue(call["arg"], Pointer(p, "arg")) : Value{});
            const std::string argumentFound = call.contains("arg") ? Found(call["arg"]) : std::string();
            // The operation of a named class is known for certain: an argument it cannot take is
            // refused, as a field value of the wrong kind is.
            if (namedOp && !namedOp->Accepts(item.items[3]))
                Error(Pointer(p, "arg"), Takes(*named, *namedOp) + ", found " + argumentFound);
            // A call whose named class or operation is unknown has its error already and is left
            // out of the later check. Calls without a class go on, since which component takes
            // them depends on the target.
            if (component.empty() || namedOp)
                calls.push_back({item.items[0].s, named, op, item.items[3], argumentFound, p});
            for (auto it = call.begin(); it != call.end(); ++it)
                if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
                    Warning(Pointer(p, it.key()), "unknown event key \"" + it.key() + "\" ignored");
            list.items.push_back(std::move(item));
        }
        return list;
    }

    // Reports the problem itself when the value is outside the range, so a caller only has to
    // return the empty value. A field without a range accepts what its type accepts.
    bool InRange(const FieldInfo& f, double v, const json& j, const std::string& pointer) {
        if (!f.range || f.range->Contains(v)) return true;
        Expect(j, pointer, (FieldTypeName(f.type) + " " + f.range->Describe()).c_str());
        return false;
    }

    // Reads one value for `f`, or one element when `f` is an array field. Leaving the switch with
    // `break` leads to the common type error at the end; `return {}` stands for a null the type
    // allows or for a problem that has been reported on the way, so no value gets two messages.
    Value ScalarValue(const FieldInfo& f, const json& j, const std::string& pointer) {
        switch (f.type) {
        case FieldType::Bool:
            if (j.is_boolean()) return Value::Bool(j.get<bool>());
            break;
        case FieldType::Int:
        case FieldType::Enum:
            if (j.is_number_integer()) {
                const auto v = j.get<int64_t>();
                // The unsigned value is tested first because reading it as int64_t can wrap:
                // 18446744073709551615 would come out as -1 and pass the other two comparisons.
                if ((j.is_number_unsigned() && j.get<uint64_t>() > INT32_MAX) || v < INT32_MIN || v > INT32_MAX) {
                    Error(pointer, "integer " + j.dump() + " is out of range");
                    return {};
                }
                if (!InRange(f, static_cast<double>(v), j, pointer)) return {};
                return Value::Int(v);
            }
            break;
        case FieldType::Float:
        case FieldType::Double:
            if (j.is_number()) {
                const double v = j.get<double>();
                // The limit follows the field's type: 1e39 is refused for a Float field and
                // accepted for a Double one.
                if (!(std::abs(v) <= (f.type == FieldType::Float ? FLT_MAX : DBL_MAX))) {
                    Expect(j, pointer,
                           f.type == FieldType::Float ? "a number between -3.4e+38 and 3.4e+38" : "a finite number");
                    return {};
                }
                if (!InRange(f, v, j, pointer)) return {};
                return Value::Float(v);
            }
            break;
        case FieldType::String:
            if (j.is_string()) return Value::String(j.get<std::string>());
            break;
        case FieldType::OptionalString:
            if (j.is_string()) return Value::String(j.get<std::string>());
            if (j.is_null()) return {};
            break;
        case FieldType::Vec2:
        case FieldType::Vec3:
        case FieldType::Vec4: {
            const size_t want = f.type == FieldType::Vec2 ? 2 : f.type == FieldType::Vec3 ? 3 : 4;
            // A Vec4 also accepts three numbers, and `vecSize` records how many the file gave.
            // Since `ok` starts from this test, a list of the wrong length is never copied into
            // `v.vec`, whose room is limited.
            const bool sizeOk = j.is_array() && (j.size() == want || (want == 4 && j.size() == 3));
            Value v;
            v.kind = Value::Kind::Vector;
            v.vecSize = static_cast<int>(j.size());
            bool ok = sizeOk;
            for (size_t i = 0; ok && i < j.size(); ++i) ok = ToFloat(j[i], v.vec[i]);
            if (ok && f.range &&
                !std::all_of(v.vec, v.vec + v.vecSize, [&](float x) { return f.range->Contains(x); })) {
                Expect(j, pointer, (FieldTypeName(f.type) + ", each " + f.range->Describe()).c_str());
                return {};
            }
            if (ok) return v;
            break;
        }
        case FieldType::ObjectRef:
        case FieldType::ComponentRef:
            if (j.is_null()) return {};
            return RefValue(j, pointer);
        case FieldType::Asset:
            if (j.is_null()) return {};
            return AssetValue(j, pointer);
        case FieldType::Event: return EventValue(j, pointer);
        case FieldType::Record: {
            const ClassInfo* info = classes().Find(f.recordType);
            if (!info || !j.is_object()) break;
            Value v;
            v.kind = Value::Kind::Object;
            // References are let through at this level even inside a record asset, because the
            // outer Fields call counts `refs` around each of its fields and so catches those found
            // in here. Each member is stored as a [name, value] pair.
            for (FieldValue& member : Fields(*info, j, pointer, true))
                v.items.push_back(Value::Array({Value::String(member.field->name), std::move(member.value)}));
            return v;
        }
        }
        Expect(j, pointer, FieldTypeName(f.type).c_str());
        return {};
    }

    // Reads an object of field values against the fields of a class. An unknown name is a warning
    // and is dropped; a field the file does not mention is simply absent from the result, which
    // leaves the component or record with its own default. The results point at the class's
    // FieldInfo, so the ClassDB has to outlive the assets compiled with it.
    std::vector<FieldValue> Fields(const ClassInfo& info, const json& j, const std::string& pointer, bool allowRefs) {
        std::vector<FieldValue> out;
        if (!j.is_object()) {
            Expect(j, pointer, "an object of field values");
            return out;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string p = Pointer(pointer, it.key());
            const FieldInfo* f = info.FindField(it.key());
            if (!f) {
                Warning(p, "class \"" + info.name + "\" has no content field \"" + it.key() + "\"; ignored");
                continue;
            }
            const size_t refsBefore = refs.size();
            FieldValue fv;
            fv.field = f;
            if (f->array) {
                if (!it->is_array()) {
                    Expect(*it, p,
                           ("an array of " + FieldTypeName(f->type).substr(f->type == FieldType::Int ? 3 : 2)).c_str());
                    continue;
                }
                fv.value.kind = Value::Kind::Array;
                for (size_t i = 0; i < it->size(); ++i)
                    fv.value.items.push_back(ScalarValue(*f, (*it)[i], Pointer(p, i)));
            } else {
                fv.value = ScalarValue(*f, *it, p);
            }
            // Comparing counts finds a reference at any depth, for example the target of an event
            // call inside a nested record. A call that gives no target adds nothing to `refs` and
            // therefore passes.
            if (!allowRefs && refs.size() > refsBefore) Error(p, "records cannot refer to scene objects");
            out.push_back(std::move(fv));
        }
        return out;
    }

    std::vector<ComponentSpec> Components(const json& j, const std::string& pointer) {
        std::vector<ComponentSpec> out;
        if (!j.is_array()) {
            Expect(j, pointer, "an array of components");
            return out;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string p = Pointer(pointer, i);
            const json& c = j[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Expect(c, p, "a component {\"type\": \"Name\", \"fields\": {...}}");
                continue;
            }
            const std::string type = c["type"].get<std::string>();
            const ClassInfo* info = classes().Find(type);
            // A class that is unknown, or known but not a component, costs only this component:
            // the object and the rest of the file still load. Overrides treats the same case as an
            // error.
            if (!info || info->kind != ClassInfo::Kind::Component) {
                Warning(Pointer(p, "type"), "unknown component class \"" + type + "\"; the component is skipped");
                continue;
            }
            ComponentSpec spec;
            spec.info = info;
            if (c.contains("fields")) spec.values = Fields(*info, c["fields"], Pointer(p, "fields"), true);
            for (auto it = c.begin(); it != c.end(); ++it)
                if (it.key() != "type" && it.key() != "fields")
                    Warning(Pointer(p, it.key()), "unknown key \"" + it.key() + "\" ignored");
            out.push_back(std::move(spec));
        }
        return out;
    }

    // Values for components that the nested prefab already brings. Class and fields are checked
    // here, but not whether the path and the component exist inside the prefab; Builder finds that
    // out while making a copy, warns and goes on.
    std::vector<OverrideSpec> Overrides(const json& j, const std::string& pointer) {
        std::vector<OverrideSpec> out;
        if (!j.is_array()) {
            Expect(j, pointer, "an array of overrides");
            return out;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string p = Pointer(pointer, i);
            const json& o = j[i];
            if (!o.is_object() || !o.contains("type") || !o["type"].is_string() || !o.contains("fields")) {
                Expect(o, p, "an override {\"path\": \"Child\", \"type\": \"Name\", \"fields\": {...}}");
                continue;
            }
            OverrideSpec spec;
            if (o.contains("path")) {
                if (!o["path"].is_string()) Expect(o["path"], Pointer(p, "path"), "a string");
                else spec.path = o["path"].get<std::string>();
            }
            const std::string type = o["type"].get<std::string>();
            spec.info = classes().Find(type);
            if (!spec.info || spec.info->kind != ClassInfo::Kind::Component) {
                Error(Pointer(p, "type"), "unknown component class \"" + type + "\"");
                continue;
            }
            spec.values = Fields(*spec.info, o["fields"], Pointer(p, "fields"), true);
            out.push_back(std::move(spec));
        }
        return out;
    }

    // Counts `n` more objects against the file's budget; false once it is spent.
    bool Spend(size_t n, const std::string& pointer) {
        objects += n;
        if (objects <= AssetCatalogue::maxObjects) return true;
        // The count keeps growing after the limit, so each later call returns false as well, while
        // the error is given for the first overrun alone.
        if (!overBudget)
            Error(pointer, "the file expands to more than " + std::to_string(AssetCatalogue::maxObjects) +
                               " objects, nested prefabs included");
        overBudget = true;
        return false;
    }

    void NestedPrefab(const json& ref, const std::string& pointer, int level, PrefabNode& node) {
        if (!ref.is_string()) return Expect(ref, pointer, "a prefab asset path");
        const std::string path = ref.get<std::string>();
        const NestedLookup found = nestedPrefab(path);
        switch (found.state) {
        case NestedLookup::State::Loaded: break;
        // The node stays without its prefab in this pass. That does not matter, because Compile
        // throws the pass away when `needs` is not empty. Going on instead of stopping collects
        // the other prefabs to load in the same pass.
        case NestedLookup::State::NotYet: needs.push_back(path); return; // compiled again once it has loaded
        case NestedLookup::State::Missing: return Error(pointer, "prefab \"" + path + "\" does not exist");
        case NestedLookup::State::Failed: return Error(pointer, "prefab \"" + path + "\" did not load");
        case NestedLookup::State::NotPrefab: return Error(pointer, "asset \"" + path + "\" is not a prefab");
        case NestedLookup::State::Loop:
            return Error(pointer, "prefab \"" + path + "\" nests this file again, without end");
        }
        // The nested root sits one level below the node: at level 2, a prefab of depth 3 reaches
        // level 5. The limit also bounds the recursion of Build, which goes down through children
        // and nested prefabs alike.
        if (level + found.prefab->depth > AssetCatalogue::maxNesting)
            return Error(pointer, "objects nested deeper than " + std::to_string(AssetCatalogue::maxNesting) +
                                      " levels: prefab \"" + path + "\" adds " + std::to_string(found.prefab->depth) +
                                      " here (children and nested prefabs count alike)");
        if (!Spend(found.prefab->objects, pointer)) return;
        deepest = std::max(deepest, level + found.prefab->depth);
        // Shared and not copied: nodes that nest the same prefab point at one compiled tree, so
        // nothing may be changed through it for the sake of a single node.
        node.nested = found.prefab;
    }

    // `level` is the node's depth, 1 for the file's roots; a nested prefab counts as one level more.
    PrefabNode Node(const json& j, const std::string& pointer, int level) {
        PrefabNode node;
        if (overBudget) return node; // the file has failed already; spare the rest of the work
        if (!j.is_object()) {
            Expect(j, pointer, "an object node");
            return node;
        }
        if (level > AssetCatalogue::maxNesting) {
            Error(pointer, "objects nested deeper than " + std::to_string(AssetCatalogue::maxNesting) +
                               " levels (children and nested prefabs count alike)");
            return node;
        }
        // Settled before the other keys, whose children need the level and the budget checked
        // first. The nested prefab's count includes the object this node becomes, so only a plain
        // node spends one for itself.
        if (j.contains("prefab")) {
            NestedPrefab(j["prefab"], Pointer(pointer, "prefab"), level, node);
        } else {
            if (!Spend(1, pointer)) return node;
            deepest = std::max(deepest, level);
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const std::string p = Pointer(pointer, key);
            if (key == "prefab") continue;
            if (key == "name") {
                // The `sets` flags tell a value the file gives from a default. On a node that
                // nests a prefab, Build lets only given values replace those of the prefab.
                if (it->is_string()) node.name = it->get<std::string>(), node.setsName = true;
                else Expect(*it, p, "a string");
            } else if (key == "tag") {
                if (it->is_string()) node.tag = it->get<std::string>(), node.setsTag = true;
                else Expect(*it, p, "a string");
            } else if (key == "layer") {
                // Compared as 64 bits before it is narrowed, so 4294967296 is refused and not read
                // as layer 0. Negative numbers and 3.0 are not unsigned integers and fail the
                // first test.
                if (it->is_number_unsigned() && it->get<uint64_t>() < 32)
                    node.layer = it->get<int>(), node.setsLayer = true;
                else Expect(*it, p, "a layer number 0..31");
            } else if (key == "active") {
                if (it->is_boolean()) node.active = it->get<bool>(), node.setsActive = true;
                else Expect(*it, p, "a boolean");
            } else if (key == "transform") {
                ReadTransform(*it, p, node);
                // Holds for the pose as a whole: a nested node that gives only a position also
                // replaces the rotation and scale of the prefab's root, with the defaults of
                // PrefabNode.
                node.setsTransform = true;
            } else if (key == "components") {
                node.components = Components(*it, p);
            } else if (key == "children") {
                if (!it->is_array()) Expect(*it, p, "an array of nodes");
                else
                    for (size_t i = 0; i < it->size(); ++i)
                        node.children.push_back(Node((*it)[i], Pointer(p, i), level + 1));
            } else if (key == "overrides" && j.contains("prefab")) {
                // On a node without a "prefab" there is nothing to override, and the key falls
                // through to the warning below.
                node.overrides = Overrides(*it, p);
            } else {
                Warning(p, "unknown key \"" + key + "\" ignored");
            }
        }
        // A node that nests a prefab may leave its name out and then goes by the name of the
        // prefab's root.
        if (!j.contains("prefab") && !j.contains("name")) Error(pointer, "expected a \"name\" for the object");
        return node;
    }

    // The object `path` names below `node` (nested prefabs included), or null. Like the lookup of
    // a copy's references, each step takes the first child of that name.
    static const PrefabNode* NodeAt(const PrefabNode& node, std::string_view path) {
        // "Arm//./Hand" goes to Arm, drops the extra slash, stays where it is for ".", then goes
        // to Hand. An empty path gives `node` itself. A step without a matching child sets `at` to
        // null, which ends the loop.
        const PrefabNode* at = &node;
        while (at) {
            while (!path.empty() && path.front() == '/') path.remove_prefix(1);
            if (path.empty()) return at;
            const size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (part != ".") at = FirstChild(*at, part);
        }
        return nullptr;
    }
    static bool PathExists(const PrefabNode& node, std::string_view path) { return NodeAt(node, path) != nullptr; }
    // In a scene, the first name of a path is a root object's.
    static const PrefabNode* SceneNodeAt(const std::vector<PrefabNode>& roots, std::string_view path) {
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // A root with the right name but without the rest of the path does not end the search.
        // With two roots called "Car" of which only the second has a "Wheel", "Car/Wheel" finds
        // the second; Builder::Resolve searches in the same way, and the two must stay alike.
        for (const PrefabNode& n : roots)
            if (EffectiveName(n) == first)
                if (const PrefabNode* found = NodeAt(n, rest)) return found;
        return nullptr;
    }
    // A copy's children come in the order they are built: those of the innermost nested prefab
    // first, then those each outer level adds.
    static const PrefabNode* FirstChild(const PrefabNode& node, std::string_view name) {
        // `levels` goes from this node inwards and is then walked backwards. When a node adds a
        // child "Lamp" to a prefab that has a "Lamp" already, the prefab's own is the one found.
        std::vector<const PrefabNode*> levels{&node};
        while (levels.back()->nested) levels.push_back(&levels.back()->nested->root);
        for (auto it = levels.rbegin(); it != levels.rend(); ++it)
            for (const PrefabNode& c : (*it)->children)
                if (EffectiveName(c) == name) return &c;
        return nullptr;
    }
    static const std::string& EffectiveName(const PrefabNode& n) {
        // Gives the name the built object ends up with: the outermost level that sets a name wins,
        // and if none does, the innermost root's name stands.
        const PrefabNode* at = &n;
        while (at->nested && !at->setsName) at = &at->nested->root;
        return at->name;
    }

    // Runs after the tree is complete, since a reference may point forwards. Whichever node holds
    // it, a path in a prefab file is looked up from the file's root.
    void CheckRefs(const PrefabNode& root) {
        for (const auto& r : refs)
            if (!PathExists(root, r.path)) Error(r.pointer, "no object at \"" + r.path + "\" below the prefab's root");
    }

    void CheckSceneRefs(const std::vector<PrefabNode>& roots) {
        for (const auto& r : refs)
            if (!SceneNodeAt(roots, r.path)) Error(r.pointer, "no scene object at \"" + r.path + "\"");
    }

    // "operation \"Rate_Value\" of class \"RateUsListner\" takes an integer"
    static std::string Takes(const ClassInfo& info, const OpInfo& op) {
        return "operation \"" + op.name + "\" of class \"" + info.name + "\" takes " + ArgumentKindName(op.argument);
    }

    // The components an object of `node` starts with, in the order a copy adds them.
    static void ClassesOf(const PrefabNode& node, std::vector<const ClassInfo*>& out) {
        // Inner components go first because the order matters to CheckCalls: a call that names no
        // class is held against the first component having the operation.
        if (node.nested) ClassesOf(node.nested->root, out);
        for (const ComponentSpec& c : node.components) out.push_back(c.info);
    }

    // Looks for each event call's operation on the components its target has in this file. Code may
    // add components while playing, which cannot be seen here, so what is missing is a warning.
    // `targetOf` finds the object a target path names; without it, the target is not known here and
    // a call that names no class is held against every class.
    void CheckCalls(const std::function<const PrefabNode*(std::string_view)>& targetOf) {
        for (const DeclaredCall& call : calls) {
            if (!targetOf) {
                // When the call names a class, EventValue has already checked the operation and
                // its argument against it, and without a target nothing more can be checked.
                if (!call.named) CheckOpAnywhere(call.op, call.argument, call.argumentFound, call.pointer, "op");
                continue;
            }
            const PrefabNode* node = targetOf(call.target);
            if (!node) continue; // a reference to nothing, an error already
            const std::string target =
                call.target.empty() || call.target == "." ? "the root object" : "the object at \"" + call.target + "\"";
            std::vector<const ClassInfo*> classes;
            ClassesOf(*node, classes);
            // The operation and argument of a named class were checked in EventValue; what remains
            // is whether the target has such a component.
            if (call.named) {
                if (std::find(classes.begin(), classes.end(), call.named) == classes.end())
                    Warning(Pointer(call.pointer, "component"),
                            target + " has no \"" + call.named->name +
                                "\" component; unless one is added while playing, the call does nothing");
                continue;
            }
            const auto first =
                std::find_if(classes.begin(), classes.end(), [&](const ClassInfo* c) { return c->FindOp(call.op); });
            if (first == classes.end()) {
                Warning(Pointer(call.pointer, "op"),
                        "no component of " + target + " has an operation \"" + call.op +
                            "\"; unless one is added while playing, the call does nothing");
                continue;
            }
            const OpInfo& op = *(*first)->FindOp(call.op);
            // Only the first component with the operation counts. A later one on the same object
            // that would accept the argument does not prevent the warning.
            if (!op.Accepts(call.argument))
                Warning(Pointer(call.pointer, "arg"), Takes(**first, op) + ", found " + call.argumentFound + "; " +
                                                          MisfitOutcome(op.argument == Value::Kind::None));
        }
    }

    // A call whose target is only known while playing (an animation event, an event in a record):
    // some component class must have the operation, and one of them must take the argument.
    void CheckOpAnywhere(const std::string& op, const Value& argument, const std::string& argumentFound,
                         const std::string& pointer, const char* opKey) {
        const std::vector<const ClassInfo*> having = classes().ClassesWithOp(op);
        if (having.empty())
            return Warning(Pointer(pointer, opKey),
                           "no component class has an operation \"" + op + "\"; the call does nothing");
        // One class that accepts the argument is enough for silence, even if others with an
        // operation of that name would not take it.
        if (std::any_of(having.begin(), having.end(),
                        [&](const ClassInfo* c) { return c->FindOp(op)->Accepts(argument); }))
            return;
        std::string takes;
        // Stays true only while each candidate takes no argument; the message then says the
        // argument is ignored. The list of candidates reads like "takes a boolean (class "A") or a
        // string (class "B")".
        bool takesNone = true;
        for (const ClassInfo* c : having) {
            const Value::Kind kind = c->FindOp(op)->argument;
            takes += (takes.empty() ? "" : " or ") + ArgumentKindName(kind) + " (class \"" + c->name + "\")";
            takesNone = takesNone && kind == Value::Kind::None;
        }
        Warning(Pointer(pointer, "arg"), "operation \"" + op + "\" takes " + takes + ", found " + argumentFound + "; " +
                                             MisfitOutcome(takesNone));
    }

private:
    AssetCatalogue& catalogue;
    std::string file;
    std::vector<ContentProblem>& problems;
    std::function<NestedLookup(const std::string&)> nestedPrefab;
};

// ---- Animation clips ----

bool ReadNumber(const json& j, float& out) { return ToFloat(j, out); }

// Reports nothing, unlike Compiler::ReadVec3, because CompileCurve gives a single message for the
// whole key. On failure `out` may be partly written, and the caller drops the key.
bool ReadVector3(const json& j, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!ReadNumber(j[static_cast<size_t>(i)], out[i])) return false;
    return true;
}

// The curve at `p`; added to the clip when it is an object with keys.
void CompileCurve(Compiler& compiler, const json& c, const std::string& p, AnimationClip& clip) {
    AnimationCurve curve;
    if (!c.is_object()) return compiler.Expect(c, p, "a curve object");
    const FieldInfo* field = nullptr; // the number field the curve drives, if any
    // Fetched as json and not as a string: `value` would throw if the file held another type here,
    // whereas this way the wrong type becomes an ordinary problem. The same goes for the other
    // keys read through `value`.
    const json path = c.value("path", json(""));
    if (!path.is_string()) compiler.Expect(path, Pointer(p, "path"), "an object path");
    else curve.path = path.get<std::string>();
    const json property = c.value("property", json());
    const std::string name = property.is_string() ? property.get<std::string>() : std::string();
    const size_t dot = name.find('.');
    if (name == "position") curve.property = AnimationCurve::Property::Position;
    else if (name == "rotation") curve.property = AnimationCurve::Property::Rotation;
    else if (name == "scale") curve.property = AnimationCurve::Property::Scale;
    else if (name == "active") curve.property = AnimationCurve::Property::Active;
    else if (dot != std::string::npos && dot > 0 && dot + 1 < name.size()) {
        curve.property = AnimationCurve::Property::Field;
        // Split at the first dot: "Camera.fieldOfView" gives "Camera" and "fieldOfView". The
        // condition asks for text on both sides, so ".x" and "x." end in the error below.
        curve.component = name.substr(0, dot);
        curve.field = name.substr(dot + 1);
        const ClassInfo* info = compiler.classes().Find(curve.component);
        // Stays null when the class is unknown. That is only a warning, as with components in a
        // prefab, and the keys are then read as plain numbers with no range to test them against.
        field = info ? info->FindField(curve.field) : nullptr;
        if (!info) compiler.Warning(Pointer(p, "property"), "unknown component class \"" + curve.component + "\"");
        else if (!field || field->array || (field->type != FieldType::Float && field->type != FieldType::Double))
            compiler.Error(Pointer(p, "property"),
                           "class \"" + curve.component + "\" has no number field \"" + curve.field + "\"");
    } else {
        compiler.Expect(property, Pointer(p, "property"),
                        "\"position\", \"rotation\", \"scale\", \"active\" or \"Component.field\"");
    }
    const bool vector = curve.property == AnimationCurve::Property::Position ||
                        curve.property == AnimationCurve::Property::Rotation ||
                        curve.property == AnimationCurve::Property::Scale;
    const json keys = c.value("keys", json());
    if (!keys.is_array() || keys.empty())
        return compiler.Expect(keys, Pointer(p, "keys"), "a non-empty array of [time, value] keys");
    for (size_t k = 0; k < keys.size(); ++k) {
        const std::string kp = Pointer(Pointer(p, "keys"), k);
        const json& key = keys[k];
        AnimationCurve::Key out;
        bool ok = key.is_array() && key.size() == 2 && ReadNumber(key[0], out.time) && out.time >= 0;
        if (ok && vector) ok = ReadVector3(key[1], out.value);
        else if (ok && curve.property == AnimationCurve::Property::Active) {
            ok = key[1].is_boolean();
            // Stored as a number because keys hold vectors; Animation::Apply turns it back by
            // testing for more than 0.5.
            if (ok) out.value.x = key[1].get<bool>() ? 1.0f : 0.0f;
        } else if (ok) {
            ok = ReadNumber(key[1], out.value.x);
            if (ok && field && field->range && !field->range->Contains(out.value.x)) {
                // Points at the value inside the pair, such as "/curves/0/keys/2/1". The key is
                // then left out at once, which avoids the general message about its shape.
                compiler.Expect(key[1], Pointer(kp, size_t{1}), ("a number " + field->range->Describe()).c_str());
                continue;
            }
        }
        if (!ok) {
            compiler.Expect(key, kp,
                            vector                                               ? "[time, [x, y, z]]"
                            : curve.property == AnimationCurve::Property::Active ? "[time, true | false]"
                                                                                 : "[time, number]");
            continue;
        }
        // Two keys may share a time, which makes the value jump there. A step back in time is
        // refused because Sample finds its place with a binary search, which needs sorted keys.
        if (!curve.keys.empty() && out.time < curve.keys.back().time) compiler.Error(kp, "keys must be in time order");
        curve.keys.push_back(out);
    }
    clip.curves.push_back(std::move(curve));
}

// The clip's events, in time order.
void CompileAnimationEvents(Compiler& compiler, const json& doc, AnimationClip& clip) {
    const json events = doc.value("events", json::array());
    if (!events.is_array()) return compiler.Expect(events, "/events", "an array of events");
    for (size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        const std::string p = Pointer("/events", i);
        AnimationEvent event;
        // The test for an object has to come first: calling `value` on any other JSON type throws.
        if (!e.is_object() || !ReadNumber(e.value("time", json()), event.time) || event.time < 0 ||
            !e.value("function", json()).is_string()) {
            compiler.Expect(e, p, "{\"time\": seconds, \"function\": name, \"arg\": value}");
            continue;
        }
        // Relies on CompileAnimation having read the length before the events. The event is kept
        // all the same, since a late one is a warning and not an error.
        if (event.time > clip.length)
            compiler.Warning(Pointer(p, "time"), "the event lies after the clip's end and never fires");
        event.function = e["function"].get<std::string>();
        if (e.contains("arg")) event.argument = compiler.ArgumentValue(e["arg"], Pointer(p, "arg"));
        // The clip reaches its object only when played: any component of it may take the call.
        compiler.CheckOpAnywhere(event.function, event.argument,
                                 e.contains("arg") ? Compiler::Found(e["arg"]) : std::string(), p, "function");
        clip.events.push_back(std::move(event));
    }
    // The sort is stable, so events with the same time fire in the order the file lists them.
    // FireEvents walks the list from front to back and depends on this order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void CompileAnimation(Compiler& compiler, const json& doc, AnimationClip& clip) {
    // A length of 0 is allowed. Animation::Update treats such a clip as one that plays once, even
    // when "wrap" says "loop".
    if (!ReadNumber(doc.value("length", json()), clip.length) || clip.length < 0)
        compiler.Expect(doc.value("length", json()), "/length", "the clip's length in seconds, 0 or more");
    const json wrap = doc.value("wrap", json("once"));
    // Comparing json with text is false for other types, so a number or a list ends in the error
    // below without a type test of its own.
    if (wrap == "once") clip.wrapMode = AnimationClip::WrapMode::Once;
    else if (wrap == "loop") clip.wrapMode = AnimationClip::WrapMode::Loop;
    else compiler.Expect(wrap, "/wrap", "\"once\" or \"loop\"");

    const json curves = doc.value("curves", json::array());
    if (!curves.is_array()) compiler.Expect(curves, "/curves", "an array of curves");
    else
        for (size_t i = 0; i < curves.size(); ++i) CompileCurve(compiler, curves[i], Pointer("/curves", i), clip);
    CompileAnimationEvents(compiler, doc, clip);
}

// ---- Reading a file and compiling it by kind ----

// Reads and parses a content file; true when it holds an object with a "kind" to compile.
bool ReadDocument(const std::filesystem::path& at, Compiler& compiler, json& doc) {
    std::ifstream in(at, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The parser keeps its own stack, but walking a tree afterwards does not: refuse deep ones.
    bool tooDeep = false;
    // The outermost object starts at depth 0, so exactly maxJsonDepth levels get through. After
    // the first level too many, the callback refuses whatever follows, and the parser drops it
    // instead of building it.
    const json::parser_callback_t depthCheck = [&](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= AssetCatalogue::maxJsonDepth)
            tooDeep = true;
        return !tooDeep;
    };
    // The `false` switches exceptions off: bad syntax gives a discarded value instead.
    doc = json::parse(text.str(), depthCheck, false);
    // The order of these tests matters. An unreadable file yields empty text, and a document
    // refused for its depth can come out discarded, so either could pass for bad syntax if that
    // were asked first.
    if (!in) {
        compiler.Error("", "the file cannot be read");
    } else if (tooDeep) {
        compiler.Error("", "JSON nested deeper than " + std::to_string(AssetCatalogue::maxJsonDepth) + " levels");
    } else if (doc.is_discarded()) {
        // Report where the syntax broke.
        try {
            // The quiet parse tells only that something is wrong. Parsing once more with
            // exceptions on gives the description and the position for the message.
            json again = json::parse(text.str());
            again.clear();
        } catch (const json::exception& e) { // a syntax error, or a number too big for a double
            compiler.Error("", std::string("not valid JSON: ") + e.what());
        }
        // Set here too, so the file counts as failed even if the second parse should throw
        // nothing.
        compiler.failed = true;
    } else if (!doc.is_object() || !doc.contains("kind") || !doc["kind"].is_string()) {
        compiler.Expect(doc, "/kind", "an object with \"kind\": \"prefab\", \"record\", \"scene\" or \"build\"");
    } else {
        return true;
    }
    return false;
}

std::shared_ptr<Prefab> CompilePrefab(Compiler& compiler, const json& doc, const std::string& path) {
    auto prefab = std::make_shared<Prefab>();
    prefab->path = path;
    if (!doc.contains("root")) {
        compiler.Error("/root", "expected the prefab's root node");
        return prefab;
    }
    prefab->root = compiler.Node(doc["root"], "/root", 1);
    // Kept for the files that nest this prefab: they add these two numbers to their own budget and
    // level without walking the tree again.
    prefab->objects = compiler.objects;
    prefab->depth = compiler.deepest;
    // A tree cut short by the budget lacks objects, and references to them would be reported
    // wrongly. A tree still waiting for nested prefabs lacks objects too, but Compile forgets the
    // problems of such a pass.
    if (!compiler.overBudget) compiler.CheckRefs(prefab->root);
    // In a file that failed, a component may be missing only because of an error already given.
    if (!compiler.failed)
        compiler.CheckCalls([&](std::string_view target) { return Compiler::NodeAt(prefab->root, target); });
    return prefab;
}

// Works like CompilePrefab with several roots: each starts at level 1, they share one budget of
// objects, and paths begin with the name of a root.
std::shared_ptr<SceneAsset> CompileScene(Compiler& compiler, const json& doc, const std::string& path) {
    auto scene = std::make_shared<SceneAsset>();
    scene->path = path;
    if (!doc.contains("objects") || !doc["objects"].is_array())
        compiler.Expect(doc.value("objects", json()), "/objects", "an array of nodes");
    else
        for (size_t i = 0; i < doc["objects"].size(); ++i)
            scene->roots.push_back(compiler.Node(doc["objects"][i], Pointer("/objects", i), 1));
    if (!compiler.overBudget) compiler.CheckSceneRefs(scene->roots);
    // As with prefabs, calls are checked only in a file without errors, where the component lists
    // can be relied on to be complete.
    if (!compiler.failed)
        compiler.CheckCalls([&](std::string_view target) { return Compiler::SceneNodeAt(scene->roots, target); });
    return scene;
}

// The record and its class; no record when the type is not a record type.
std::pair<std::shared_ptr<void>, const ClassInfo*> CompileRecord(Compiler& compiler, const json& doc) {
    const json type = doc.value("type", json());
    const ClassInfo* info = type.is_string() ? compiler.classes().Find(type.get<std::string>()) : nullptr;
    if (!info || info->kind != ClassInfo::Kind::Record) {
        compiler.Expect(type, "/type", "the name of a record type");
        return {nullptr, nullptr};
    }
    std::shared_ptr<void> record = info->createRecord();
    if (doc.contains("fields")) {
        // Assigned onto a newly made record, so a field the file leaves out keeps the value
        // createRecord gave it. References are not allowed, because a record belongs to no world
        // whose objects they could name.
        for (const FieldValue& fv : compiler.Fields(*info, doc["fields"], "/fields", false))
            ClassDB::Assign(*fv.field, fv.field->address(record.get()), fv.value);
    }
    // No object holds the record, so there is no target to look up.
    compiler.CheckCalls(nullptr);
    return {record, info};
}

// The scene paths of the build list by build index ("" for an index left empty).
std::vector<std::string> CompileBuildList(Compiler& compiler, const json& doc, const AssetCatalogue& catalogue) {
    std::vector<std::string> scenes;
    const json list = doc.value("scenes", json());
    if (!list.is_array()) {
        compiler.Expect(list, "/scenes", "an array of scene paths");
        return scenes;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // A null keeps its slot so that later scenes keep their index: ["A", null, "B"] puts "B"
        // at 2. Only existence is checked for a path; the scene itself is loaded when it is asked
        // for.
        if (list[i].is_null()) scenes.emplace_back();
        else if (!list[i].is_string()) compiler.Expect(list[i], Pointer("/scenes", i), "a scene path or null");
        else {
            scenes.push_back(list[i].get<std::string>());
            if (!catalogue.Exists(scenes.back()))
                compiler.Error(Pointer("/scenes", i), "scene \"" + scenes.back() + "\" does not exist");
        }
    }
    return scenes;
}

// One message per problem of the file, then what came of the load.
void ReportLoad(const std::string& file, const std::vector<ContentProblem>& problems, size_t first, bool failed) {
    int errors = 0, warnings = 0;
    // The list runs on over all loads of the catalogue. Entries before `first` belong to earlier
    // files and were logged with them.
    for (size_t i = first; i < problems.size(); ++i) {
        if (problems[i].fatal) {
            ++errors;
            Debug::LogError(problems[i].ToString());
        } else {
            ++warnings;
            Debug::LogWarning(problems[i].ToString());
        }
    }
    // A file without problems leaves no line in the log.
    if (errors || warnings)
        Debug::Log(file + ": " + std::to_string(errors) + " error(s), " + std::to_string(warnings) + " warning(s); " +
                   (failed ? "the asset did not load" : "the asset loaded"));
}

// ---- Instantiation ----

struct PendingField {
    // Held by handle, so Finish can tell that the component has gone in the meantime and skip it.
    Handle<Component> component;
    // Points into the compiled prefab or scene, which therefore has to stay alive until Finish has
    // run.
    const FieldValue* value;
    Handle<GameObject> base; // root of the declaring prefab, or none in a scene
};

// Makes one copy of a prefab or scene. Build creates the objects and sets plain values at once,
// but puts values that contain references into `pending`; Finish resolves those when the whole
// copy stands. The order is therefore Build for each root, Finish once, then switching the roots
// on.
struct Builder {
    World& world;
    // Points at the list the caller is still filling while it builds, so it is complete only by
    // the time Finish reads it. Null when a prefab is instantiated.
    const std::vector<GameObject*>* sceneRoots = nullptr;
    std::vector<PendingField> pending;
    std::string assetPath;

    GameObject* Resolve(const std::string& path, GameObject* base) const {
        // Without a base the scene itself declared the reference, and its path starts with the
        // name of a root: "Car/Wheel" takes a root "Car" and looks for "Wheel" below it.
        if (sceneRoots && !base) {
            const size_t slash = path.find('/');
            const std::string first = path.substr(0, slash);
            for (GameObject* root : *sceneRoots) {
                if (root->name != first) continue;
                if (slash == std::string::npos) return root;
                if (Transform* t = root->transform()->Find(std::string_view(path).substr(slash + 1)))
                    return t->gameObject();
            }
            return nullptr;
        }
        if (!base) return nullptr;
        Transform* t = base->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }

    void ResolveRefs(Value& v, GameObject* base) const {
        if (v.kind == Value::Kind::Ref && !v.resolved) {
            GameObject* go = Resolve(v.s, base);
            if (!go) Debug::LogWarning(assetPath + ": no object at \"" + v.s + "\"; the reference stays empty");
            v.resolved = go ? go->GetInstanceID() : ObjectId{};
        }
        // Goes down into arrays, records and event calls, where a reference may be the target or
        // the argument.
        for (auto& item : v.items) ResolveRefs(item, base);
    }

    // Searches nested values too. An event list with at least one call is included, as the first
    // item of a compiled call is a reference, "." if the file names no target.
    static bool HasRefs(const Value& v) {
        if (v.kind == Value::Kind::Ref) return true;
        return std::any_of(v.items.begin(), v.items.end(), HasRefs);
    }

    static void Apply(Component& c, const ClassInfo& info, const FieldInfo& f, const Value& v) {
        ClassDB::Assign(f, f.address(info.self(&c)), v);
    }

    // A single reference anywhere in a value puts off the whole value. `base` is stored with it
    // because Finish runs long after Build has left the prefab that declared it.
    void ApplyValues(Component& c, const std::vector<FieldValue>& values, GameObject* base) {
        for (const FieldValue& fv : values) {
            if (HasRefs(fv.value)) pending.push_back({Handle<Component>(&c), &fv, Handle<GameObject>(base)});
            else Apply(c, *c.GetClassInfo(), *fv.field, fv.value);
        }
    }

    static void SetPose(GameObject& go, const PrefabNode& node) {
        go.transform()->localPosition = node.position;
        go.transform()->SetLocalEulerAngles(node.rotation);
        go.transform()->localScale = node.scale;
    }

    // Builds `node` under `parent`. `base` is the root of the prefab that declared the node's
    // values (none: the scene declared them); `baseIsSelf` makes the node the root of its own prefab.
    GameObject* Build(const PrefabNode& node, Transform* parent, GameObject* base, bool baseIsSelf, bool isTop) {
        if (node.nested) {
            // The nested prefab is built completely first, and this node's settings are then laid
            // over it, so with several levels the outermost one has the last word. The outer
            // `base` is not passed on, since references inside the nested prefab do not start from
            // it.
            GameObject* go = Build(node.nested->root, parent, nullptr, true, isTop);
            if (node.setsName) go->name = node.name;
            if (node.setsTag) go->tag = node.tag;
            if (node.setsLayer) go->layer = node.layer;
            if (node.setsTransform) SetPose(*go, node);
            // The top object has to stay off until the copy is wired; for it, EffectiveActive
            // works out the same answer later.
            if (node.setsActive && !isTop) go->SetActive(node.active);
            for (const OverrideSpec& o : node.overrides) {
                Transform* t = go->transform()->Find(o.path);
                Component* target = nullptr;
                // Takes the first component of exactly the named class. This runs before the
                // node's own components and children are added, so an override reaches what the
                // nested prefab brings and not what this node adds.
                if (t)
                    for (const auto& c : t->gameObject()->Components())
                        if (c->GetClassInfo() == o.info) {
                            target = c.get();
                            break;
                        }
                if (!target) {
                    Debug::LogWarning(assetPath + ": override of " + o.info->name + " at \"" + o.path +
                                      "\" finds no such component");
                    continue;
                }
                ApplyValues(*target, o.values, base);
            }
            // Extra components and children of a nested node are declared by the outer prefab.
            for (const ComponentSpec& spec : node.components)
                if (Component* c = go->AddComponent(*spec.info)) ApplyValues(*c, spec.values, base);
            for (const PrefabNode& child : node.children) Build(child, go->transform(), base, false, false);
            return go;
        }
        GameObject* go = world.CreateGameObject(node.name, parent);
        if (isTop) go->SetActive(false); // nothing wakes until the whole copy is wired
        else go->SetActive(node.active);
        go->tag = node.tag;
        go->layer = node.layer;
        SetPose(*go, node);
        // Done before any value is applied, so that references held by this object's components
        // and by the children below it start from here.
        if (baseIsSelf) base = go;
        for (const ComponentSpec& spec : node.components)
            if (Component* c = go->AddComponent(*spec.info)) ApplyValues(*c, spec.values, base);
        for (const PrefabNode& child : node.children) Build(child, go->transform(), base, false, false);
        return go;
    }

    // Follows the rule Build applies lower down: the outermost level that sets "active" decides.
    // If a prefab's root is inactive and the node nesting it says nothing, the copy stays
    // inactive.
    static bool EffectiveActive(const PrefabNode& node) {
        return node.nested && !node.setsActive ? EffectiveActive(node.nested->root) : node.active;
    }

    void Finish() {
        for (const PendingField& p : pending) {
            Component* c = p.component.Get();
            if (!c) continue;
            // A copy, because resolving writes object ids into the value. The prefab's own value
            // has to stay unresolved for the next copy, whose references lead to other objects.
            Value v = p.value->value;
            ResolveRefs(v, p.base.Get());
            Apply(*c, *c->GetClassInfo(), *p.value->field, v);
        }
    }
};

} // namespace

AssetCatalogue::AssetCatalogue(std::filesystem::path root, const ClassDB& classes)
    : rootDir(std::move(root)), classDB(classes) {}

// Defined here because Entry is complete only in this file, and destroying the cache deletes
// entries.
AssetCatalogue::~AssetCatalogue() = default;

// Gives catalogue paths, not file names: "Prefabs" with a file Car.json in it yields
// "Prefabs/Car". Subfolders are not entered, and a folder that does not exist gives an empty list.
std::vector<std::string> AssetCatalogue::List(std::string_view folder) const {
    std::vector<std::string> out;
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::error_code ec;
    const std::filesystem::path dir = rootDir / prefix;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".json") continue;
        out.push_back(prefix + e.path().stem().string());
    }
    // The order in which a directory is read is unspecified; sorting gives callers the same one
    // everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

// A trailing slash asks for a folder, anything else for a file with ".json" added. The error code
// keeps a failing file system call from throwing, and it then counts as not existing.
bool AssetCatalogue::Exists(std::string_view path) const {
    std::error_code ec;
    if (!path.empty() && path.back() == '/') return std::filesystem::is_directory(rootDir / std::string(path), ec);
    return std::filesystem::is_regular_file(rootDir / (std::string(path) + ".json"), ec);
}

// Gives the cached entry, or null when the asset is missing or failed. `waiting` is a member that
// an uncached load starts afresh, so Load must not be entered again while a file is being
// compiled; the compile functions ask Exists and the cache instead.
AssetCatalogue::Entry* AssetCatalogue::Load(std::string_view path) {
    if (auto it = cache.find(path); it != cache.end()) return it->second->failed ? nullptr : it->second.get();
    const std::string key(path);
    if (key.empty() || key.back() == '/' || !Exists(key)) {
        Debug::LogError("asset \"" + key + "\" not found in the catalogue");
        return nullptr; // a missing asset is not cached: content may appear later in tests
    }
    // A file that nests prefabs not loaded yet is put back until they have loaded, and compiled
    // again: however long a chain of nested files, it lives in this list and not on the stack.
    waiting.assign(1, Waiting{key});
    // If A nests B and B nests C, the list grows to A, B, C. C is finished and cached, then B
    // compiles again with C at hand, then A. The last entry is the one being worked on.
    while (!waiting.empty()) {
        const std::string current = waiting.back().path;
        // Happens when A needs B and C, and C needs B as well: B is loaded for C first, and the
        // entry made for A is found done.
        if (cache.contains(current)) { // a file asked for twice
            waiting.pop_back();
            continue;
        }
        std::vector<std::string> needs;
        std::unique_ptr<Entry> entry = Compile(current, needs);
        if (!needs.empty()) {
            // Has to be set before the needs are added, while back() is still this file. The mark
            // separates files that wait for a nested one from files merely queued, and the lookup
            // in Compile uses it to spot a loop.
            waiting.back().suspended = true;
            for (std::string& need : needs) waiting.push_back(Waiting{std::move(need)});
            continue;
        }
        cache.emplace(current, std::move(entry));
        waiting.pop_back();
    }
    // The entry is certain to exist: the first item of the list is `key`, and it leaves the list
    // only when it is in the cache.
    Entry* e = cache.find(key)->second.get();
    return e->failed ? nullptr : e;
}

// Compiles one file. Either it fills `needs` and returns null, which means the file has to be
// tried again, or it returns an entry, possibly a failed one. Load tests `needs` before it touches
// the result.
std::unique_ptr<AssetCatalogue::Entry> AssetCatalogue::Compile(const std::string& key,
                                                               std::vector<std::string>& needs) {
    auto entry = std::make_unique<Entry>();
    const std::string file = key + ".json";
    const size_t problemsBefore = problems.size();
    Compiler compiler(*this, file, problems, [this](const std::string& path) {
        NestedLookup found;
        using State = NestedLookup::State;
        if (auto it = cache.find(path); it != cache.end()) {
            const Entry& e = *it->second;
            found.state = e.failed ? State::Failed : e.kind != Entry::Kind::Prefab ? State::NotPrefab : State::Loaded;
            found.prefab = e.prefab;
        } else if (std::any_of(waiting.begin(), waiting.end(),
                               [&](const Waiting& w) { return w.suspended && w.path == path; })) {
            // A file that nests itself gets here on its second pass: the first lists it in
            // `needs`, the second finds it suspended. The error then marks the file as failed,
            // which ends the waiting for it.
            found.state = State::Loop;
        } else {
            found.state = path.empty() || path.back() == '/' || !Exists(path) ? State::Missing : State::NotYet;
        }
        return found;
    });

    json doc;
    if (ReadDocument(rootDir / file, compiler, doc)) {
        const std::string kind = doc["kind"].get<std::string>();
        if (kind == "prefab") {
            entry->kind = Entry::Kind::Prefab;
            entry->prefab = CompilePrefab(compiler, doc, key);
        } else if (kind == "scene") {
            entry->kind = Entry::Kind::Scene;
            entry->scene = CompileScene(compiler, doc, key);
        } else if (kind == "record") {
            entry->kind = Entry::Kind::Record;
            // For a wrong type both members stay null, and the error raised there marks the entry
            // as failed.
            std::tie(entry->record, entry->recordInfo) = CompileRecord(compiler, doc);
        } else if (kind == "animation") {
            entry->kind = Entry::Kind::Animation;
            entry->animation = std::make_shared<AnimationClip>();
            entry->animation->name = std::filesystem::path(key).filename().string();
            CompileAnimation(compiler, doc, *entry->animation);
        } else if (kind == "build") {
            entry->kind = Entry::Kind::Build;
            entry->scenes = CompileBuildList(compiler, doc, *this);
        } else {
            compiler.Expect(doc["kind"], "/kind", "\"prefab\", \"record\", \"scene\", \"build\" or \"animation\"");
        }
    }
    if (!compiler.needs.empty()) {
        // Compiled again once they have loaded: what this pass found is forgotten.
        problems.resize(problemsBefore);
        needs = std::move(compiler.needs);
        // Sorted so that equal paths are neighbours, as std::unique needs: a prefab nested ten
        // times is queued once.
        std::sort(needs.begin(), needs.end());
        needs.erase(std::unique(needs.begin(), needs.end()), needs.end());
        return nullptr;
    }
    entry->failed = compiler.failed;
    ReportLoad(file, problems, problemsBefore, entry->failed);
    return entry;
}

std::shared_ptr<const AnimationClip> AssetCatalogue::LoadAnimation(std::string_view path) {
    Entry* e = Load(path);
    if (!e) return nullptr;
    // Load knows nothing of the kind the caller expects, so a path to another kind of asset is
    // caught here, and in the functions below in the same way.
    if (e->kind != Entry::Kind::Animation) {
        Debug::LogError("asset \"" + std::string(path) + "\" is not an animation clip");
        return nullptr;
    }
    return e->animation;
}

std::shared_ptr<const Prefab> AssetCatalogue::LoadPrefab(std::string_view path) {
    Entry* e = Load(path);
    if (!e) return nullptr;
    if (e->kind != Entry::Kind::Prefab) {
        Debug::LogError("asset \"" + std::string(path) + "\" is not a prefab");
        return nullptr;
    }
    return e->prefab;
}

// Prefabs that failed and files of another kind stay in the result as null, so it keeps the length
// and order of List; callers have to test each entry.
std::vector<std::shared_ptr<const Prefab>> AssetCatalogue::LoadAllPrefabs(std::string_view folder) {
    std::vector<std::shared_ptr<const Prefab>> out;
    for (const std::string& path : List(folder)) out.push_back(LoadPrefab(path));
    return out;
}

// The pointer belongs to the cached entry and shares no ownership, so it must not be used after
// the catalogue is gone. The class comes with it so that the caller can check the type before
// casting.
std::pair<const void*, const ClassInfo*> AssetCatalogue::LoadRecordOfAnyType(std::string_view path) {
    Entry* e = Load(path);
    if (!e) return {nullptr, nullptr};
    if (e->kind != Entry::Kind::Record) {
        Debug::LogError("asset \"" + std::string(path) + "\" is not a record");
        return {nullptr, nullptr};
    }
    return {e->record.get(), e->recordInfo};
}

void AssetCatalogue::ReportWrongRecordType(std::string_view path, const ClassInfo& found,
                                           std::type_index wanted) const {
    // May be null for a type the ClassDB does not know, in which case the message has no name to
    // give.
    const ClassInfo* want = classes().Find(wanted);
    Debug::LogError("asset \"" + std::string(path) + "\" is a " + found.name + " record, not a " +
                    (want ? want->name : std::string("registered")) + " record");
}

GameObject* AssetCatalogue::Instantiate(const Prefab& prefab, World& world, Transform* parent) {
    Builder b{world, nullptr, {}, prefab.path};
    GameObject* root = b.Build(prefab.root, parent, nullptr, true, true);
    b.Finish();
    // Waking begins here, after Finish, so components start with their references already filled
    // in. A prefab whose root is set inactive stays off.
    root->SetActive(Builder::EffectiveActive(prefab.root));
    return root;
}

GameObject* AssetCatalogue::Instantiate(std::string_view path, World& world, Transform* parent) {
    // Holding the shared pointer keeps the prefab alive until the copy is done, which the pending
    // values in Builder depend on.
    auto prefab = LoadPrefab(path);
    return prefab ? Instantiate(*prefab, world, parent) : nullptr;
}

// Gives "" when the build list did not load, the index is outside it, or the slot was left empty.
// The test for a negative index comes before the cast, which would turn -1 into a huge number.
std::string AssetCatalogue::ScenePath(int buildIndex) {
    Entry* build = Load("Scenes/Build");
    if (!build || build->kind != Entry::Kind::Build || buildIndex < 0 ||
        static_cast<size_t>(buildIndex) >= build->scenes.size())
        return {};
    return build->scenes[static_cast<size_t>(buildIndex)];
}

// Answers by loading the scene, so the first call compiles the file and logs its problems; later
// calls find it in the cache.
bool AssetCatalogue::HasScene(int buildIndex) {
    const std::string path = ScenePath(buildIndex);
    const Entry* e = path.empty() ? nullptr : Load(path);
    return e && e->kind == Entry::Kind::Scene;
}

bool AssetCatalogue::InstantiateScene(int buildIndex, World& world) {
    const std::string path = ScenePath(buildIndex);
    Entry* e = path.empty() ? nullptr : Load(path);
    if (!e || e->kind != Entry::Kind::Scene) {
        Debug::LogError("scene " + std::to_string(buildIndex) + " is not in the build list or did not load");
        return false;
    }
    // Roots are built inactive, wired across the whole scene, then woken in order.
    std::vector<GameObject*> roots;
    // Builder keeps the address of `roots`, which the loop below fills; references are not
    // resolved until Finish, when the list is complete. No base is passed, so references the scene
    // declares are looked up by root name.
    Builder b{world, &roots, {}, path};
    for (const PrefabNode& node : e->scene->roots) roots.push_back(b.Build(node, nullptr, nullptr, false, true));
    b.Finish();
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(Builder::EffectiveActive(e->scene->roots[i]));
    return true;
}

std::vector<ContentProblem> AssetCatalogue::CheckAll() {
    std::error_code ec;
    std::vector<std::string> paths;
    // Stepping with increment(ec) instead of ++ reports a folder that cannot be read through `ec`
    // and ends the loop, where ++ would throw.
    for (auto it = std::filesystem::recursive_directory_iterator(rootDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::string rel = std::filesystem::relative(it->path(), rootDir, ec).generic_string();
        // Cuts off the five characters of ".json": "Scenes/Build.json" becomes "Scenes/Build".
        // generic_string has put "/" between the folders, so the path matches the cache keys on
        // each platform.
        paths.push_back(rel.substr(0, rel.size() - 5));
    }
    std::sort(paths.begin(), paths.end());
    // The results are not needed, since Load records the problems. Files already in the cache are
    // not compiled again, but what they reported earlier is still in the returned list, warnings
    // included.
    for (const auto& p : paths) Load(p);
    return problems;
}

} // namespace vq
