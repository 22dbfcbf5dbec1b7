#pragma once
// The loaded form of prefabs and scenes: object trees whose field values are already checked
// against their classes, so that making a copy does no parsing.

#include "engine/reflect/ClassDB.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace vq {

struct Prefab;

struct FieldValue {
    const FieldInfo* field = nullptr;
    Value value;
};

struct ComponentSpec {
    const ClassInfo* info = nullptr;
    std::vector<FieldValue> values;
};

/// Field values for a component of a nested prefab, at a path below that prefab's root.
struct OverrideSpec {
    std::string path;
    const ClassInfo* info = nullptr;
    std::vector<FieldValue> values;
};

struct PrefabNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // Euler degrees
    glm::vec3 scale{1.0f};
    std::vector<ComponentSpec> components;
    std::vector<PrefabNode> children;

    // A nested prefab: its root, with what this node sets over it.
    std::shared_ptr<const Prefab> nested;
    bool setsName = false, setsTag = false, setsLayer = false, setsActive = false, setsTransform = false;
    std::vector<OverrideSpec> overrides;

    /// Objects this node makes when copied (itself, nested contents and descendants).
    size_t CountObjects() const;
};

struct Prefab {
    std::string path;
    PrefabNode root;
    size_t objects = 1; // what a copy makes, nested prefabs expanded
    int depth = 1;      // levels of objects, each nested prefab counting as one more
};

struct SceneAsset {
    std::string path;
    std::vector<PrefabNode> roots;
};

} // namespace vq
