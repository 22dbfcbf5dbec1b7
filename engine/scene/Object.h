#pragma once
// Identity and weak references for everything that lives in a scene.
//
// Every GameObject and Component registers in one process-wide table of slots. A Handle holds
// a slot index and the slot's generation; when the target is destroyed the slot's generation
// moves on, so every handle to it reads as empty from then on and never dangles. The table is
// used from the main thread only.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vq {

struct ObjectId {
    uint32_t index = 0; // 0 is never a live slot
    uint32_t generation = 0;
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
    explicit operator bool() const { return index != 0; }
};

class Object;

/// The table of live objects.
namespace ObjectTable {
ObjectId Register(Object* object);
void Unregister(ObjectId id);
/// The live object behind `id`, or nullptr once it is gone.
Object* Resolve(ObjectId id);
/// Number of live objects, for tests and diagnostics.
size_t LiveCount();
} // namespace ObjectTable

/// Base of scene objects and components: a registered identity.
class Object {
public:
    Object() : id(ObjectTable::Register(this)) {}
    virtual ~Object() { Invalidate(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetInstanceID() const { return id; }

protected:
    /// Empties every handle to this object now, ahead of its destructor.
    void Invalidate() {
        if (registered) ObjectTable::Unregister(id);
        registered = false;
    }

private:
    ObjectId id;
    bool registered = true;
};

/// A weak reference: reads as empty once its target is destroyed.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id(target ? static_cast<const Object*>(target)->GetInstanceID() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id(other.Id()) {}

    /// The target, or nullptr once it is gone.
    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }
    void Reset() { id = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

    /// A handle built from a raw id; the caller vouches that the id names a T.
    static Handle FromId(ObjectId raw) {
        Handle h;
        h.id = raw;
        return h;
    }

private:
    ObjectId id{};
};

} // namespace vq
