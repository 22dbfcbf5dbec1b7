#pragma once
// The sky and fog of a scene: a plain component that the renderer reads each frame.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace vq {

/// Sky gradient, fog and ambient light of the scene (the first one found is used).
struct SceneLook {
    glm::vec3 skyTop{0.22f, 0.42f, 0.78f};
    glm::vec3 skyHorizon{0.72f, 0.84f, 0.95f};
    glm::vec3 skyBottom{0.45f, 0.5f, 0.58f};
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    bool fog = true;
    glm::vec3 fogColor{0.72f, 0.84f, 0.95f};
    float fogStart = 60;
    float fogEnd = 400;
};

class RenderSettings final : public Component, public SceneLook {
public:
    static void Bind(Binder<RenderSettings>& b);
};

} // namespace vq
