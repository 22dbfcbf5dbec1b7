/*
 * Computes world poses from local ones and keeps the object tree consistent. Nothing in world
 * space is cached: a query walks up the parent links to the root, so a change to a parent shows in
 * its descendants at the next query. The setters go the other way and store a local value.
 * SetParent edits both sides of the link, the parent pointer and the children list, then lets the
 * World recompute activation.
 */
#include "engine/scene/Transform.h"

#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace vq {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    for (Transform* p = newParent; p; p = p->parentTransform)
        if (p == this) { // would make a cycle
            Debug::LogWarning("SetParent: " + gameObject()->name + " cannot go under " + newParent->gameObject()->name +
                              (newParent == this ? ", itself" : ", which lies below it") + "; it stays where it is");
            return;
        }
    // Read the world pose before the links change, because position() and rotation() go through
    // the current parent. Scale is not carried over, so the world size can change with the new
    // parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    if (parentTransform) {
        auto& siblings = parentTransform->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    gameObject()->world().OnHierarchyChanged(*gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // Consumes the path one part at a time. Empty parts and "." are skipped, so "A//B" finds the
    // same as "A/B"; ".." climbs, and above a root it ends the search with nullptr.
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parentTransform;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : at->children)
            if (c->gameObject()->name == part && !c->gameObject()->IsDestroyed()) {
                next = c;
                break;
            }
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    const auto& s = parentTransform->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    return parentTransform ? glm::vec3(parentTransform->localToWorldMatrix() * glm::vec4(localPosition, 1.0f))
                           : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    // The parent's inverse matrix takes the world point into the parent's space. With an unrotated
    // parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
    localPosition = parentTransform
                        ? glm::vec3(glm::inverse(parentTransform->localToWorldMatrix()) * glm::vec4(world, 1.0f))
                        : world;
}

glm::quat Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    // Solves parent * local = world for local: under a parent turned 90 degrees about Y, a world
    // turn of 120 degrees about Y is stored as 30.
    localRotation = parentTransform ? glm::inverse(parentTransform->rotation()) * world : world;
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = glm::quat(glm::radians(degrees)); }

} // namespace vq
