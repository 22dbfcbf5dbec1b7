#pragma once
// Position, rotation and scale of an object, and the object tree.

#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace vq {

class Transform final : public Component {
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Transform* parent() const { return parentTransform; }
    /// Moves this object under `newParent` (nullptr: to the root); keeps its world pose when asked.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    /// The descendant at a path of child names such as "Panel/Buttons/Yes" (empty: this object).
    Transform* Find(std::string_view path) const;
    Transform* root();
    /// Position of this object among its siblings.
    int GetSiblingIndex() const;

    glm::mat4 localToWorldMatrix() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    /// Euler angles in degrees of the local rotation.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

private:
    friend class GameObject;
    friend class World;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
};

} // namespace vq
