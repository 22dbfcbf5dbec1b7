#pragma once
// Pictures of prefabs for the interface ("model:<prefab path>" sprites): what a picture shows and
// from where it is seen. The renderer draws each picture once, the first time an image asks for
// it, and keeps it for the life of its OpenGL context.
//
// The prefab is copied into a scratch world under an inactive holder, so none of its components
// wakes: no physics body, no sound, no game logic runs for a picture. Its mesh renderers (those
// active and enabled inside the prefab) are read there, merged per look in the space of the
// prefab's root, and the scratch world goes again.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vq {

class AssetCatalogue;

/// The meshes of a prefab in its root's space: one merged mesh per look, colours baked into the
/// vertices (each look's colour is white).
struct ModelMeshes {
    struct Part {
        Material look;
        MeshData mesh;
    };
    std::vector<Part> parts;
    glm::vec3 min{0}, max{0}; // bounds of every part
};

/// The meshes of prefab `path`; false, with the reason in `why`, when the prefab is missing, does
/// not load or has nothing to draw.
bool CollectModelMeshes(AssetCatalogue& assets, std::string_view path, ModelMeshes& out, std::string& why);

/// A camera for a picture.
struct PictureView {
    glm::mat4 view{1}, proj{1};
    glm::vec3 eye{0};
    float aspect = 1; // the picture's width over its height
};

/// The camera for a picture of the box `min`..`max` seen from direction `towardsCamera` (from the
/// box's centre to the eye; y is up), with the perspective of a `fovDegrees` lens: the box's
/// outline fills the picture up to a border of `margin` times its longer side on every side, and
/// the picture takes the outline's shape.
PictureView FramePicture(glm::vec3 min, glm::vec3 max, glm::vec3 towardsCamera, float fovDegrees = 30,
                         float margin = 0.05f);

} // namespace vq
