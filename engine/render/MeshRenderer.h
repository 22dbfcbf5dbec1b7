#pragma once
// A mesh in the scene: a plain component that the renderer reads each frame.

#include "engine/reflect/ClassDB.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

namespace vq {

/// A procedural mesh drawn with one material. Static meshes never move after their first frame
/// and are merged into batches.
class MeshRenderer final : public Component {
public:
    MeshShape shape = MeshShape::Box; // content
    glm::vec3 size{1, 1, 1};          // content (see Meshes::Make)
    int segments = 16;                // content
    bool isStatic = false;            // content
    bool castShadows = true;          // content
    // The material, content field by field.
    glm::vec4 color{1, 1, 1, 1};
    TexturePattern pattern = TexturePattern::None;
    glm::vec4 patternColor{0, 0, 0, 1};
    glm::vec2 textureScale{1, 1};
    glm::vec2 textureOffset{0, 0};
    glm::vec3 emission{0, 0, 0};

    Material material() const { return {color, pattern, patternColor, textureScale, textureOffset, emission}; }

    /// The mesh, built on first use from shape, size and segments, or set directly.
    const MeshData& mesh();
    void SetMesh(std::shared_ptr<const MeshData> data);
    /// A static mesh whose material changes draws on its own from the next frame on.
    void SetTextureOffset(glm::vec2 offset) { textureOffset = offset; }
    glm::vec2 GetTextureOffset() const { return textureOffset; }
    /// Bumped whenever the mesh changes, so cached copies know to refresh.
    uint32_t meshVersion() const { return version; }

    static void Bind(Binder<MeshRenderer>& b);

private:
    std::shared_ptr<const MeshData> data;
    uint32_t version = 0;
    glm::vec3 builtSize{0};
    MeshShape builtShape = MeshShape::Box;
    int builtSegments = 0;
};

} // namespace vq
