/*
 * Prepares a prefab for a picture and works out the camera for it. The first function places the
 * prefab in a temporary world, walks its objects and merges their meshes by look, in the root's
 * own space, together with the box around them. The second takes such a box and returns a view and
 * projection that enclose it tightly.
 */
#include "engine/render/ModelPicture.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vq {

// Clears the result first; each failure fills in why and leaves no parts.
bool CollectModelMeshes(AssetCatalogue& assets, std::string_view path, ModelMeshes& out, std::string& why) {
    out = {};
    if (path.empty()) {
        why = "the sprite names no prefab";
        return false;
    }
    if (!assets.Exists(path)) {
        why = "there is no such asset";
        return false;
    }
    const std::shared_ptr<const Prefab> prefab = assets.LoadPrefab(path);
    if (!prefab) {
        why = "it is not a prefab that loads";
        return false;
    }
    // This world ends with the function. Vertices and materials are copied into the result, so
    // nothing there points back into it.
    World scratch(&assets);
    GameObject* holder = scratch.CreateGameObject("Picture");
    holder->SetActive(false); // nothing below wakes
    GameObject* root = assets.Instantiate(*prefab, scratch, holder->transform());
    // Cancels the root's own placement: with the root at x = 5, a child at x = 7 in the world ends
    // up at 2.
    const glm::mat4 toRoot = glm::inverse(root->transform()->localToWorldMatrix());

    std::vector<GameObject*> open{root};
    while (!open.empty()) {
        GameObject* go = open.back();
        open.pop_back();
        // The root is pictured even when the prefab keeps it switched off; below it, what the
        // prefab switches off is not seen.
        if (go != root && !go->activeSelf()) continue;
        for (MeshRenderer* r : go->GetComponents<MeshRenderer>()) {
            if (!r->enabled()) continue;
            const MeshData& mesh = r->mesh();
            if (mesh.indices.empty()) continue;
            Material look = r->material();
            // The colour goes into the vertices instead, so meshes that differ only in colour
            // share one part.
            look.color = {1, 1, 1, 1};
            auto part = std::find_if(out.parts.begin(), out.parts.end(),
                                     [&](const ModelMeshes::Part& p) { return p.look == look; });
            if (part == out.parts.end()) part = out.parts.insert(out.parts.end(), ModelMeshes::Part{look, {}});
            part->mesh.Append(mesh, toRoot * r->transform()->localToWorldMatrix(), r->color, r->textureScale);
        }
        const Transform* t = go->transform();
        // Pushed last to first, so the stack hands the children out in their own order.
        for (int i = t->childCount() - 1; i >= 0; --i) open.push_back(t->GetChild(i)->gameObject());
    }
    if (out.parts.empty()) {
        why = "it has no mesh to draw";
        return false;
    }
    out.min = glm::vec3(1e30f);
    out.max = glm::vec3(-1e30f);
    for (const ModelMeshes::Part& p : out.parts) {
        glm::vec3 lo, hi;
        p.mesh.Bounds(lo, hi);
        out.min = glm::min(out.min, lo);
        out.max = glm::max(out.max, hi);
    }
    return true;
}

PictureView FramePicture(glm::vec3 min, glm::vec3 max, glm::vec3 towardsCamera, float fovDegrees, float margin) {
    PictureView v;
    const glm::vec3 centre = (min + max) * 0.5f;
    // The small minimum keeps the distance and the clipping planes usable when the box is a single
    // point.
    const float radius = std::max(glm::length(max - min) * 0.5f, 1e-3f);
    const glm::vec3 dir = glm::length(towardsCamera) > 1e-6f ? glm::normalize(towardsCamera) : glm::vec3(0, 0, 1);
    // Far enough for the box's bounding sphere to fit the lens, so every corner lies well in
    // front of the eye.
    const float halfFov = glm::radians(std::clamp(fovDegrees, 1.0f, 170.0f)) * 0.5f;
    // For a radius of 1 and 60 degrees this is 1 / sin 30 = 2, which puts the near plane at 0.5
    // and the far plane at 4.
    const float distance = radius / std::sin(halfFov);
    v.eye = centre + dir * distance;
    // Looking straight up or down, the y axis would be parallel to the view direction and lookAt
    // could not find a sideways axis.
    const glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
    v.view = glm::lookAt(v.eye, centre, up);

    // The box's outline on the plane one metre in front of the eye, then the border around it.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the corner: 5 takes the largest x, the smallest y and the
        // largest z.
        const glm::vec3 corner{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
        const glm::vec3 p = glm::vec3(v.view * glm::vec4(corner, 1));
        // The view looks along -z, so -p.z is the depth in front of the eye.
        const glm::vec2 onPlane = glm::vec2(p) / -p.z;
        lo = glm::min(lo, onPlane);
        hi = glm::max(hi, onPlane);
    }
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(1e-6f));
    const float border = std::max(margin, 0.0f) * std::max(size.x, size.y);
    lo -= border;
    hi += border;
    v.aspect = (hi.x - lo.x) / (hi.y - lo.y);
    const float nearPlane = (distance - radius) * 0.5f;
    const float farPlane = distance + radius * 2;
    // The outline was measured at distance 1, so multiplying by nearPlane moves it to the near
    // plane. The frustum may be off centre, and the field of view only decides how far away the
    // eye stands.
    v.proj = glm::frustum(lo.x * nearPlane, hi.x * nearPlane, lo.y * nearPlane, hi.y * nearPlane, nearPlane, farPlane);
    return v;
}

} // namespace vq
