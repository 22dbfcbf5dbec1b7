#pragma once
// The class registry: component and record types, the fields content may set and the
// operations content may call, all by name.
//
// Each class declares its names in one static Bind function; each folder registers its classes
// in one RegisterTypes(ClassDB&) function that the application calls. Nothing registers itself.

#include "engine/reflect/Value.h"
#include "engine/scene/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace vq {

class ClassDB;
class Component;
class GameObject;
class Transform;
struct ClassInfo;

/// A path of an asset in the catalogue, set in content as {"asset": "UI/Loading"}.
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

/// One listener of an event: an operation called by name on an object, with an optional argument.
struct EventCall {
    Handle<GameObject> target;
    std::string component; // empty: the first component of the target that has the operation
    std::string operation;
    Value argument;
};

/// An event that content wires to operations by name (a button's click, an animation event).
struct Event {
    std::vector<EventCall> calls;
    /// Calls every listener in order; a missing target or operation is warned about and skipped.
    void Invoke() const;
    /// Same, but the listeners without an argument of their own get `argument`.
    void Invoke(const Value& argument) const;
};

/// The type of a field's values (for an array, of its elements).
enum class FieldType {
    Bool,
    Int,
    Float,
    Double,
    String,
    OptionalString,
    Vec2,
    Vec3,
    Vec4,
    Enum,
    ObjectRef,
    ComponentRef,
    Asset,
    Event,
    Record
};

/// The numbers content may give a field (each element of an array, each part of a vector);
/// the asset loader refuses others, so that nonsense never reaches the simulation.
struct FieldRange {
    double low = -HUGE_VAL, high = HUGE_VAL;
    bool lowOpen = false, highOpen = false; // true: the bound itself is outside

    bool Contains(double v) const { return (lowOpen ? v > low : v >= low) && (highOpen ? v < high : v <= high); }
    /// "above 0", "0 or more", "0 to 2".
    std::string Describe() const;
};

struct FieldInfo {
    std::string name;
    std::string owner; // the class that declares the field, named in messages
    FieldType type = FieldType::Int;
    bool array = false;
    std::optional<FieldRange> range;
    std::function<void*(void*)> address;
    /// Scalars: sets the value at `address` (Ref values carry the object already resolved);
    /// false, leaving it as it was, when the value does not convert.
    std::function<bool(void*, const Value&)> set;
    // Arrays: element access on the vector at `address`; setElement is false like set.
    std::function<void(void*, size_t)> resize;
    std::function<bool(void*, size_t, const Value&)> setElement;
    // Component references: the wanted component on an object, and that component's type name.
    std::function<ObjectId(GameObject&)> pickComponent;
    std::string componentType;
    // Records held by value (a list of steps, say): the record's registered class.
    std::type_index recordType = typeid(void);
};

struct OpInfo {
    std::string name;
    Value::Kind argument = Value::Kind::None; // Array: two arguments, as the items of an Array value
    std::function<void(void*, const Value&)> call;
    /// Whether `v` reaches the operation as given; an argument that does not convert would reach it
    /// as its type's default. None always does (no argument given).
    bool Accepts(const Value& v) const;
};

struct ClassInfo {
    enum class Kind { Component, Record };
    std::string name;
    Kind kind = Kind::Component;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> createComponent;
    /// The address of the class's own part of a component, where its fields and operations live.
    std::function<void*(Component*)> self;
    std::function<std::shared_ptr<void>()> createRecord;
    std::function<std::shared_ptr<void>(const void*)> copyRecord;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OpInfo* FindOp(std::string_view opName) const;
};

// Conversions from a content value to a field's C++ type; false when it does not fit.
bool ConvertValue(const Value& v, bool& out);
bool ConvertValue(const Value& v, int& out);
bool ConvertValue(const Value& v, float& out);
bool ConvertValue(const Value& v, double& out);
bool ConvertValue(const Value& v, std::string& out);
bool ConvertValue(const Value& v, std::optional<std::string>& out);
bool ConvertValue(const Value& v, glm::vec2& out);
bool ConvertValue(const Value& v, glm::vec3& out);
bool ConvertValue(const Value& v, glm::vec4& out);
bool ConvertValue(const Value& v, AssetRef& out);
bool ConvertValue(const Value& v, Handle<GameObject>& out);
bool ConvertValue(const Value& v, Event& out);
/// The component of type `type` on the object a Ref value names (set by the caller).
template <class T> bool ConvertComponentRef(const Value& v, Handle<T>& out);
/// Sets the fields of a record of registered class `type` at `record` from an Object value
/// (members as Array values {String name, value}); false when it does not fit.
bool ConvertRecordValue(const Value& v, const ClassDB& classes, std::type_index type, void* record);

template <class T> class Binder;

namespace detail {
/// A record type held by value in a field: a class that declares its own fields.
template <class E> concept BoundRecord = std::is_class_v<E> && requires(Binder<E>& b) { E::Bind(b); };

template <class X> struct IsVector : std::false_type {};
template <class X> struct IsVector<std::vector<X>> : std::true_type { using Element = X; };
template <class X> struct IsHandle : std::false_type {};
template <class X> struct IsHandle<Handle<X>> : std::true_type { using Target = X; };

template <class E> constexpr FieldType TypeOf() {
    if constexpr (std::is_same_v<E, bool>) return FieldType::Bool;
    else if constexpr (std::is_enum_v<E>) return FieldType::Enum;
    else if constexpr (std::is_same_v<E, int>) return FieldType::Int;
    else if constexpr (std::is_same_v<E, float>) return FieldType::Float;
    else if constexpr (std::is_same_v<E, double>) return FieldType::Double;
    else if constexpr (std::is_same_v<E, std::string>) return FieldType::String;
    else if constexpr (std::is_same_v<E, std::optional<std::string>>) return FieldType::OptionalString;
    else if constexpr (std::is_same_v<E, glm::vec2>) return FieldType::Vec2;
    else if constexpr (std::is_same_v<E, glm::vec3>) return FieldType::Vec3;
    else if constexpr (std::is_same_v<E, glm::vec4>) return FieldType::Vec4;
    else if constexpr (std::is_same_v<E, AssetRef>) return FieldType::Asset;
    else if constexpr (std::is_same_v<E, Event>) return FieldType::Event;
    else if constexpr (std::is_same_v<E, Handle<GameObject>>) return FieldType::ObjectRef;
    else if constexpr (IsHandle<E>::value) return FieldType::ComponentRef;
    else if constexpr (BoundRecord<E>) return FieldType::Record;
    else static_assert(sizeof(E) == 0, "this field type cannot be set from content");
}

/// `classes` finds the class of a record held by value.
template <class E> bool SetFromValue(E& out, const Value& v, const ClassDB& classes) {
    if constexpr (std::is_enum_v<E>) {
        int raw = 0;
        if (!ConvertValue(v, raw)) return false;
        out = static_cast<E>(raw);
        return true;
    } else if constexpr (IsHandle<E>::value && !std::is_same_v<E, Handle<GameObject>>) {
        return ConvertComponentRef(v, out);
    } else if constexpr (BoundRecord<E>) {
        return ConvertRecordValue(v, classes, typeid(E), &out);
    } else {
        return ConvertValue(v, out);
    }
}

template <class E> constexpr bool IsNumeric() {
    if constexpr (IsVector<E>::value) return IsNumeric<typename IsVector<E>::Element>();
    else
        return (std::is_arithmetic_v<E> && !std::is_same_v<E, bool>) || std::is_same_v<E, glm::vec2> ||
               std::is_same_v<E, glm::vec3> || std::is_same_v<E, glm::vec4>;
}

template <class A> bool ArgFromValue(const Value& v, A& out, const ClassDB& classes) {
    if constexpr (std::is_same_v<A, GameObject*>) {
        Handle<GameObject> h;
        if (!ConvertValue(v, h)) return false;
        out = h.Get();
        return true;
    } else {
        return SetFromValue(out, v, classes);
    }
}

/// What an operation argument of type A is expected to be, in the terms of field types.
template <class A> constexpr FieldType ArgTypeOf() {
    if constexpr (std::is_same_v<A, GameObject*>) return FieldType::ObjectRef;
    else return TypeOf<A>();
}

/// How values of a field type read in a message: "an integer", "3 numbers".
std::string_view ExpectedText(FieldType type);
/// Writes one console line for a value that does not convert: what it was for ("Car.speed"),
/// what was expected, what was given and what happens instead.
void ReportUnconverted(std::string_view what, std::string_view expected, const Value& given, std::string_view outcome);

/// Converts operation argument `v` into `out`, reporting a value that does not fit (`out` keeps
/// its default). `what` names the operation; `position` counts the arguments of a two-argument one.
template <class A>
void OpArgument(const Value& v, A& out, const ClassDB& classes, const std::string& what, int position = 0) {
    if (ArgFromValue(v, out, classes)) return;
    ReportUnconverted(position ? what + " argument " + std::to_string(position) : what, ExpectedText(ArgTypeOf<A>()), v,
                      "the call goes ahead with the default");
}

template <class A> constexpr Value::Kind ArgKindOf() {
    if constexpr (std::is_same_v<A, bool>) return Value::Kind::Bool;
    else if constexpr (std::is_same_v<A, int> || std::is_enum_v<A>) return Value::Kind::Int;
    else if constexpr (std::is_same_v<A, float> || std::is_same_v<A, double>) return Value::Kind::Float;
    else if constexpr (std::is_same_v<A, std::string>) return Value::Kind::String;
    else return Value::Kind::Ref;
}
} // namespace detail

/// What a class may add to a field it declares: `b.Field("mass", &Rigidbody::mass).Above(0);`
template <class M> class FieldOptions {
public:
    explicit FieldOptions(FieldInfo& f) : f(f) {}
    FieldOptions& Above(double low) { return Bound(low, true, true); }
    FieldOptions& AtLeast(double low) { return Bound(low, false, true); }
    FieldOptions& Below(double high) { return Bound(high, true, false); }
    FieldOptions& AtMost(double high) { return Bound(high, false, false); }

private:
    FieldOptions& Bound(double v, bool open, bool low) {
        static_assert(detail::IsNumeric<M>(), "only number fields (and vectors and lists of them) take a range");
        FieldRange& r = f.range ? *f.range : f.range.emplace();
        (low ? r.low : r.high) = v;
        (low ? r.lowOpen : r.highOpen) = open;
        return *this;
    }
    FieldInfo& f;
};

/// Declares the content fields and operations of class T.
template <class T> class Binder {
public:
    Binder(ClassInfo& info, const ClassDB& classes) : info(info), classes(classes) {}

    template <class M> FieldOptions<M> Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.owner = info.name;
        f.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Element;
            f.type = detail::TypeOf<E>();
            f.array = true;
            f.resize = [](void* vec, size_t n) { static_cast<M*>(vec)->resize(n); };
            f.setElement = [db = &classes](void* vec, size_t i, const Value& v) {
                E element{};
                if (!detail::SetFromValue(element, v, *db)) return false;
                (*static_cast<M*>(vec))[i] = std::move(element);
                return true;
            };
            SetPicker<E>(f);
            if constexpr (detail::BoundRecord<E>) f.recordType = typeid(E);
        } else {
            f.type = detail::TypeOf<M>();
            if constexpr (detail::BoundRecord<M>) f.recordType = typeid(M);
            f.set = [db = &classes](void* at, const Value& v) {
                return detail::SetFromValue(*static_cast<M*>(at), v, *db);
            };
            SetPicker<M>(f);
        }
        info.fields.push_back(std::move(f));
        return FieldOptions<M>(info.fields.back()); // used at once, before the next field grows the list
    }

    template <class R> void Op(std::string name, R (T::*method)()) {
        AddOp(std::move(name), Value::Kind::None,
              [method](void* self, const Value&) { (static_cast<T*>(self)->*method)(); });
    }

    template <class R, class A> void Op(std::string name, R (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        const std::string what = info.name + "." + name + " argument";
        AddOp(std::move(name), detail::ArgKindOf<Arg>(), [method, what, db = &classes](void* self, const Value& v) {
            Arg arg{};
            detail::OpArgument(v, arg, *db, what);
            (static_cast<T*>(self)->*method)(arg);
        });
    }

    /// Two arguments arrive as an Array value of two items.
    template <class R, class A, class B> void Op(std::string name, R (T::*method)(A, B)) {
        using ArgA = std::remove_cvref_t<A>;
        using ArgB = std::remove_cvref_t<B>;
        const std::string what = info.name + "." + name;
        AddOp(std::move(name), Value::Kind::Array, [method, what, db = &classes](void* self, const Value& v) {
            ArgA a{};
            ArgB b{};
            if (v.kind != Value::Kind::Array && v.kind != Value::Kind::None)
                detail::ReportUnconverted(what, "2 arguments", v, "the call goes ahead with the defaults");
            if (v.items.size() > 0) detail::OpArgument(v.items[0], a, *db, what, 1);
            if (v.items.size() > 1) detail::OpArgument(v.items[1], b, *db, what, 2);
            (static_cast<T*>(self)->*method)(a, b);
        });
    }

private:
    template <class E> static void SetPicker(FieldInfo& f) {
        if constexpr (detail::IsHandle<E>::value && !std::is_same_v<E, Handle<GameObject>>) {
            using Target = typename detail::IsHandle<E>::Target;
            f.pickComponent = &PickComponent<Target>;
        }
    }
    template <class Target> static ObjectId PickComponent(GameObject& go);

    void AddOp(std::string name, Value::Kind kind, std::function<void(void*, const Value&)> call) {
        info.ops.push_back({std::move(name), kind, std::move(call)});
    }

    ClassInfo& info;
    const ClassDB& classes;
};

/// The registry of every class content may name. The application owns one and hands it to
/// the asset catalogue and the world; the classes keep pointers into it, so it stays put.
class ClassDB {
public:
    ClassDB() = default;
    ClassDB(const ClassDB&) = delete;
    ClassDB& operator=(const ClassDB&) = delete;

    template <class T> void RegisterComponent(const std::string& name);
    template <class T> void RegisterRecord(const std::string& name);

    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    template <class T> const ClassInfo* Find() const { return Find(std::type_index(typeid(T))); }
    /// The component classes that have operation `op`, in class name order.
    std::vector<const ClassInfo*> ClassesWithOp(std::string_view op) const;

    /// Sets content field `field` of `target` by name; false when its class has no such field.
    static bool SetField(Component& target, std::string_view field, const Value& value);
    /// Stores `value` in the field `f` at `address` (a whole array for array fields).
    static void Assign(const FieldInfo& f, void* address, const Value& value);
    /// Calls operation `op` on a component of `info`'s class; false when the class has none.
    static bool Call(const ClassInfo& info, Component* target, std::string_view op, const Value& argument);

private:
    /// True when `name` is taken already; says so when another type took it. The same type under
    /// the same name again is no fault: each world of a test run, each tool registers its folders.
    bool Registered(const std::string& name, std::type_index type) const;
    ClassInfo& Add(const std::string& name, std::type_index type);
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName;
    std::map<std::type_index, ClassInfo*> byType;
};

} // namespace vq

// Component-dependent template bodies.
#include "engine/scene/GameObject.h"

namespace vq {

template <class T> template <class Target> ObjectId Binder<T>::PickComponent(GameObject& go) {
    Target* c = go.GetComponent<Target>();
    return c ? c->GetInstanceID() : ObjectId{};
}

template <class T> bool ConvertComponentRef(const Value& v, Handle<T>& out) {
    if (v.kind == Value::Kind::None) {
        out = nullptr;
        return true;
    }
    if (v.kind != Value::Kind::Ref) return false;
    auto* go = dynamic_cast<GameObject*>(ObjectTable::Resolve(v.resolved));
    if (go) {
        out = go->GetComponent<T>();
        return true;
    }
    out = dynamic_cast<T*>(ObjectTable::Resolve(v.resolved));
    return true;
}

template <class T> void ClassDB::RegisterComponent(const std::string& name) {
    if (Registered(name, typeid(T))) return;
    ClassInfo& info = Add(name, typeid(T));
    info.kind = ClassInfo::Kind::Component;
    info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    Binder<T> binder(info, *this);
    T::Bind(binder);
}

template <class T> void ClassDB::RegisterRecord(const std::string& name) {
    if (Registered(name, typeid(T))) return;
    ClassInfo& info = Add(name, typeid(T));
    info.kind = ClassInfo::Kind::Record;
    info.createRecord = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    info.copyRecord = [](const void* from) {
        return std::shared_ptr<void>(std::make_shared<T>(*static_cast<const T*>(from)));
    };
    Binder<T> binder(info, *this);
    T::Bind(binder);
}

} // namespace vq
