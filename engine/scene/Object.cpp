/*
 * Keeps the slot table behind object ids: Register fills a slot and returns its index and
 * generation, Unregister empties it, and Resolve yields the object only while the generation still
 * matches. Freed slots are reused, the latest first.
 */
#include "engine/scene/Object.h"

#include <cassert>
#include <vector>

namespace vq::ObjectTable {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{1}; // slot 0 is the empty handle
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}
} // namespace

ObjectId Register(Object* object) {
    Table& t = GetTable();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void Unregister(ObjectId id) {
    Table& t = GetTable();
    assert(id.index < t.slots.size() && t.slots[id.index].generation == id.generation);
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    // Makes old ids stale before the slot is reused: after {5, 1} is unregistered, the next object
    // in slot 5 gets {5, 2}, and Resolve on {5, 1} returns nullptr.
    ++slot.generation;
    t.freeList.push_back(id.index);
    --t.live;
}

Object* Resolve(ObjectId id) {
    const Table& t = GetTable();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t LiveCount() { return GetTable().live; }

} // namespace vq::ObjectTable
