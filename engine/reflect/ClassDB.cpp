/*
 * Finds registered classes, fields and operations by name, and turns content values into C++ data
 * or calls. A field write runs from SetField through Assign to the field's own setter and the
 * conversions below; a record leads back into Assign for its members. An event runs from Invoke
 * through InvokeCall to ClassDB::Call. Lookups see just what has been registered, so registration
 * has to come before content is applied.
 */
#include "engine/reflect/ClassDB.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <exception>

namespace vq {

// The result points into the fields vector, so it holds only until another field is added. Of two
// fields with the same name, the first declared wins.
const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::FindOp(std::string_view opName) const {
    for (const auto& o : ops)
        if (o.name == opName) return &o;
    return nullptr;
}

bool OpInfo::Accepts(const Value& v) const {
    // The conversions the call itself makes (see Binder::Op).
    switch (argument) {
    case Value::Kind::None: return v.kind == Value::Kind::None;
    case Value::Kind::Bool: {
        bool out = false;
        return ConvertValue(v, out);
    }
    case Value::Kind::Int: {
        int out = 0;
        // The conversion narrows to 32 bits, so an integer such as 3000000000 would arrive
        // changed; the range test refuses it.
        return ConvertValue(v, out) && (v.kind != Value::Kind::Int || (v.i >= INT32_MIN && v.i <= INT32_MAX));
    }
    case Value::Kind::Float: {
        double out = 0;
        return ConvertValue(v, out);
    }
    case Value::Kind::String: {
        std::string out;
        return ConvertValue(v, out);
    }
    case Value::Kind::Ref: return v.kind == Value::Kind::Ref || v.kind == Value::Kind::None;
    // Only the outer kind is checked; the items may still fail to convert when the call is made.
    case Value::Kind::Array: return v.kind == Value::Kind::Array || v.kind == Value::Kind::None;
    default: return true;
    }
}

namespace {
// std::to_string writes six decimals, so a finite number has a point that stops the trimming: 100
// goes from 100.000000 to "100." and then 100, keeping its own zeros. 0.0000001 reads as 0.
std::string Number(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1); // 0.500000 -> 0.5, 2.000000 -> 2. (then 2)
    if (text.back() == '.') text.pop_back();
    return text;
}
} // namespace

// Bounds 0 and 2, both included, read "0 to 2"; with the upper one open they read "0 or more and
// below 2". A range with no finite bound gives an empty text.
std::string FieldRange::Describe() const {
    const bool hasLow = std::isfinite(low), hasHigh = std::isfinite(high);
    if (hasLow && hasHigh && !lowOpen && !highOpen) return Number(low) + " to " + Number(high);
    std::string out;
    if (hasLow) out = lowOpen ? "above " + Number(low) : Number(low) + " or more";
    if (hasLow && hasHigh) out += " and ";
    if (hasHigh) out += highOpen ? "below " + Number(high) : Number(high) + " or less";
    return out;
}

// A name taken by another type also gives true, so the caller returns before Add and the first
// registration stands.
bool ClassDB::Registered(const std::string& name, std::type_index type) const {
    const ClassInfo* known = Find(name);
    if (!known) return false;
    if (known->type != type)
        Debug::LogError("class name \"" + name +
                        "\" is registered twice, for two different classes; the second is ignored");
    return true;
}

// Call this only for a name that Registered reported free: emplace does not replace an existing
// entry.
ClassInfo& ClassDB::Add(const std::string& name, std::type_index type) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    // Taken before the move. The object keeps its heap address when ownership passes to byName, so
    // this reference and the pointer in byType stay valid.
    ClassInfo& ref = *info;
    byName.emplace(name, std::move(info));
    // A type registered under a second name keeps its first entry here, so lookup by type finds
    // the first class.
    byType.emplace(type, &ref);
    return ref;
}

const ClassInfo* ClassDB::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassDB::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassDB::ClassesWithOp(std::string_view op) const {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : byName)
        if (info->kind == ClassInfo::Kind::Component && info->FindOp(op)) out.push_back(info.get());
    return out;
}

// The result says whether the operation was found, not whether it succeeded: one that throws is
// logged and still gives true. Stopping the exception here lets an event go on to its next
// listener.
bool ClassDB::Call(const ClassInfo& info, Component* target, std::string_view op, const Value& argument) {
    const OpInfo* o = info.FindOp(op);
    // Registration sets self for components only, so a record class is turned away here.
    if (!o || !info.self) return false;
    try {
        o->call(info.self(target), argument);
    } catch (const std::exception& e) {
        Debug::LogError(info.name + "." + std::string(op) + " failed: " + e.what());
    } catch (...) {
        Debug::LogError(info.name + "." + std::string(op) + " failed");
    }
    return true;
}

// True means that the field exists. A value that does not convert is reported by Assign and still
// gives true.
bool ClassDB::SetField(Component& target, std::string_view field, const Value& value) {
    const ClassInfo* info = target.GetClassInfo();
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f || !info->self) return false;
    // self turns the Component pointer into one of the concrete class, which the field's address
    // function casts back from void*.
    Assign(*f, f->address(info->self(&target)), value);
    return true;
}

void ClassDB::Assign(const FieldInfo& f, void* address, const Value& value) {
    if (f.array) {
        if (value.kind != Value::Kind::Array && value.kind != Value::Kind::None)
            detail::ReportUnconverted(f.owner + "." + f.name, "a list", value, "the list is left empty");
        // A None value has no items, so it empties the list. Resizing keeps the elements that fit:
        // 2 items given to a list of 3 drop the third. An item that does not convert leaves the
        // old element, or a default one where the list grew.
        f.resize(address, value.items.size());
        for (size_t i = 0; i < value.items.size(); ++i)
            if (!f.setElement(address, i, value.items[i]))
                detail::ReportUnconverted(f.owner + "." + f.name + "[" + std::to_string(i) + "]",
                                          detail::ExpectedText(f.type), value.items[i],
                                          "the element is left as it was");
    } else if (!f.set(address, value)) {
        detail::ReportUnconverted(f.owner + "." + f.name, detail::ExpectedText(f.type), value,
                                  "the field keeps its value");
    }
}

namespace {
// What a value is, for a message: "the integer 3", "the string \"fast\"".
std::string DescribeValue(const Value& v) {
    switch (v.kind) {
    case Value::Kind::None: return "nothing";
    case Value::Kind::Bool: return v.b ? "true" : "false";
    case Value::Kind::Int: return "the integer " + std::to_string(v.i);
    case Value::Kind::Float: return "the number " + Number(v.f);
    case Value::Kind::String: return "the string \"" + v.s + "\"";
    case Value::Kind::Vector: return std::to_string(v.vecSize) + " numbers";
    case Value::Kind::Ref: return v.s.empty() ? "an object reference" : "a reference to \"" + v.s + "\"";
    case Value::Kind::Asset: return "the asset \"" + v.s + "\"";
    case Value::Kind::Array: return "a list of " + std::to_string(v.items.size()) + " values";
    case Value::Kind::Object: return "a record";
    }
    return "a value";
}
} // namespace

std::string_view detail::ExpectedText(FieldType type) {
    switch (type) {
    case FieldType::Bool: return "a boolean";
    case FieldType::Int:
    // Enums are set through their integer value, not by name.
    case FieldType::Enum: return "an integer";
    case FieldType::Float:
    case FieldType::Double: return "a number";
    case FieldType::String: return "a string";
    case FieldType::OptionalString: return "a string or nothing";
    case FieldType::Vec2: return "2 numbers";
    case FieldType::Vec3: return "3 numbers";
    case FieldType::Vec4: return "3 or 4 numbers";
    case FieldType::ObjectRef:
    case FieldType::ComponentRef: return "an object reference";
    case FieldType::Asset: return "an asset path";
    case FieldType::Event: return "a list of event calls";
    case FieldType::Record: return "a record";
    }
    return "a value";
}

void detail::ReportUnconverted(std::string_view what, std::string_view expected, const Value& given,
                               std::string_view outcome) {
    Debug::LogWarning(std::string(what) + ": expected " + std::string(expected) + ", got " + DescribeValue(given) +
                      "; " + std::string(outcome));
}

// None succeeds and leaves `out` untouched, here and in the number, string and vector overloads.
// The optional, asset, object and event overloads clear `out` instead.
bool ConvertValue(const Value& v, bool& out) {
    if (v.kind == Value::Kind::Bool) out = v.b;
    else if (v.kind == Value::Kind::Int) out = v.i != 0;
    else return v.kind == Value::Kind::None;
    return true;
}

// A float must be whole and in range: 3.0 gives 3, 2.5 is refused. NaN fails the floor comparison
// and infinity the size test, so neither reaches the cast, where the result would be undefined.
bool ConvertValue(const Value& v, int& out) {
    if (v.kind == Value::Kind::Int) out = static_cast<int>(v.i);
    else if (v.kind == Value::Kind::Bool) out = v.b ? 1 : 0;
    else if (v.kind == Value::Kind::Float && std::floor(v.f) == v.f && std::abs(v.f) <= INT32_MAX)
        out = static_cast<int>(v.f);
    else return v.kind == Value::Kind::None;
    return true;
}

bool ConvertValue(const Value& v, float& out) {
    double d = 0;
    // Going through double allows a size test before narrowing: 1e39 is refused, while infinity
    // passes through.
    if (!ConvertValue(v, d) || (std::isfinite(d) && std::abs(d) > FLT_MAX)) return false; // no float holds it
    // With None, d is still the 0 it started as; storing it would overwrite the caller's value.
    if (v.kind != Value::Kind::None) out = static_cast<float>(d);
    return true;
}

bool ConvertValue(const Value& v, double& out) {
    if (v.kind == Value::Kind::Float) out = v.f;
    else if (v.kind == Value::Kind::Int) out = static_cast<double>(v.i);
    else return v.kind == Value::Kind::None;
    return true;
}

bool ConvertValue(const Value& v, std::string& out) {
    if (v.kind == Value::Kind::String) out = v.s;
    else return v.kind == Value::Kind::None;
    return true;
}

bool ConvertValue(const Value& v, std::optional<std::string>& out) {
    if (v.kind == Value::Kind::String) out = v.s;
    else if (v.kind == Value::Kind::None) out.reset();
    else return false;
    return true;
}

namespace {
template <class V> bool ConvertVector(const Value& v, V& out, int size) {
    if (v.kind == Value::Kind::None) return true;
    // Extra parts are dropped: 4 numbers set a vec2 from the first two, but 1 number is refused.
    if (v.kind != Value::Kind::Vector || v.vecSize < size) return false;
    for (int i = 0; i < size; ++i) out[i] = v.vec[i];
    return true;
}
} // namespace

bool ConvertValue(const Value& v, glm::vec2& out) { return ConvertVector(v, out, 2); }
bool ConvertValue(const Value& v, glm::vec3& out) { return ConvertVector(v, out, 3); }
bool ConvertValue(const Value& v, glm::vec4& out) {
    if (v.kind == Value::Kind::Vector && v.vecSize == 3) { // a colour without alpha
        out = glm::vec4(v.vec[0], v.vec[1], v.vec[2], 1.0f);
        return true;
    }
    return ConvertVector(v, out, 4);
}

bool ConvertValue(const Value& v, AssetRef& out) {
    if (v.kind == Value::Kind::Asset || v.kind == Value::Kind::String) out.path = v.s;
    else if (v.kind == Value::Kind::None) out.path.clear();
    else return false;
    return true;
}

// A reference to a component gives the object that owns it. A reference that resolves to neither
// kind still succeeds, with a null handle; both casts also accept a null pointer.
bool ConvertValue(const Value& v, Handle<GameObject>& out) {
    if (v.kind == Value::Kind::None) {
        out = nullptr;
        return true;
    }
    if (v.kind != Value::Kind::Ref) return false;
    Object* o = ObjectTable::Resolve(v.resolved);
    if (auto* go = dynamic_cast<GameObject*>(o)) out = go;
    else if (auto* c = dynamic_cast<Component*>(o)) out = c->gameObject();
    else out = nullptr;
    return true;
}

// Fields that the value does not mention keep what they had. Members that are not a name and value
// pair, or that name no field, are skipped without a message. A member that does not convert is
// reported by Assign and does not make the result false.
bool ConvertRecordValue(const Value& v, const ClassDB& classes, std::type_index type, void* record) {
    if (v.kind == Value::Kind::None) return true;
    const ClassInfo* info = classes.Find(type);
    if (!info || v.kind != Value::Kind::Object) return false;
    for (const Value& member : v.items) {
        if (member.items.size() != 2 || member.items[0].kind != Value::Kind::String) continue;
        const FieldInfo* f = info->FindField(member.items[0].s);
        if (!f) continue;
        ClassDB::Assign(*f, f->address(record), member.items[1]);
    }
    return true;
}

bool ConvertValue(const Value& v, Event& out) {
    // Events are compiled by the asset loader into EventCall lists; a Value carries them as an
    // array of objects {target, component, operation, argument}.
    if (v.kind == Value::Kind::None) {
        out.calls.clear();
        return true;
    }
    if (v.kind != Value::Kind::Array) return false;
    out.calls.clear();
    for (const Value& item : v.items) {
        // The four parts are read by position, so their order matters.
        if (item.kind != Value::Kind::Object || item.items.size() != 4) return false;
        EventCall call;
        ConvertValue(item.items[0], call.target);
        call.component = item.items[1].s;
        call.operation = item.items[2].s;
        call.argument = item.items[3];
        out.calls.push_back(std::move(call));
    }
    return true;
}

namespace {
void InvokeCall(const EventCall& call, const Value* fallback) {
    GameObject* target = call.target.Get();
    if (!target) {
        Debug::LogWarning("event call \"" + call.operation + "\": its target is gone");
        return;
    }
    // The call's own argument wins; the fallback serves only a call that has none. Without either,
    // the operation receives None.
    const Value& arg = call.argument.kind == Value::Kind::None && fallback ? *fallback : call.argument;
    for (const auto& c : target->Components()) {
        const ClassInfo* info = c->GetClassInfo();
        // An empty component name matches every class, so the choice then falls to the first
        // component that has the operation.
        if (!info || (!call.component.empty() && info->name != call.component)) continue;
        if (info->FindOp(call.operation)) {
            ClassDB::Call(*info, c.get(), call.operation, arg);
            // One event call runs at most one operation. Returning at once also avoids walking on
            // through a component list that the operation may have changed.
            return;
        }
    }
    Debug::LogWarning("event call: " + target->name + " has no operation \"" + call.operation + "\"" +
                      (call.component.empty() ? "" : " on " + call.component));
}
} // namespace

void Event::Invoke() const {
    // Listeners may destroy objects or change this event: call a copy.
    const std::vector<EventCall> snapshot = calls;
    for (const auto& call : snapshot) InvokeCall(call, nullptr);
}

// The list is copied as in the other overload, but `argument` is passed on by address, so it must
// stay alive and unchanged until the last listener has returned.
void Event::Invoke(const Value& argument) const {
    const std::vector<EventCall> snapshot = calls;
    for (const auto& call : snapshot) InvokeCall(call, &argument);
}

} // namespace vq
