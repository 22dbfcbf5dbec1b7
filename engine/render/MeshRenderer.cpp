/*
 * Builds the mesh on demand and keeps it until shape, size or segments differ from those it was
 * built with. A mesh handed in through SetMesh stays in place of the built one, and both routes
 * raise the version.
 */
#include "engine/render/MeshRenderer.h"

namespace vq {

const MeshData& MeshRenderer::mesh() {
    const bool stale =
        !data || (builtSegments != 0 && (builtSize != size || builtShape != shape || builtSegments != segments));
    if (stale) {
        // A rebuild replaces the shared mesh, so a reference returned earlier must not be kept
        // across calls.
        data = std::make_shared<MeshData>(Meshes::Make(shape, size, segments));
        builtSize = size;
        builtShape = shape;
        builtSegments = segments;
        ++version;
    }
    return *data;
}

// With a null pointer, the next call of mesh() builds from the shape fields again.
void MeshRenderer::SetMesh(std::shared_ptr<const MeshData> mesh) {
    data = std::move(mesh);
    builtSegments = 0; // set by hand: not rebuilt from the shape fields
    ++version;
}

void MeshRenderer::Bind(Binder<MeshRenderer>& b) {
    b.Field("shape", &MeshRenderer::shape);
    b.Field("size", &MeshRenderer::size);
    b.Field("segments", &MeshRenderer::segments).AtLeast(0).AtMost(1024);
    b.Field("isStatic", &MeshRenderer::isStatic);
    b.Field("castShadows", &MeshRenderer::castShadows);
    b.Field("color", &MeshRenderer::color);
    b.Field("pattern", &MeshRenderer::pattern);
    b.Field("patternColor", &MeshRenderer::patternColor);
    b.Field("textureScale", &MeshRenderer::textureScale);
    b.Field("textureOffset", &MeshRenderer::textureOffset);
    b.Field("emission", &MeshRenderer::emission);
}

} // namespace vq
