#pragma once
// One step of a TweenSequencer: move, rotate or scale one object.

#include "engine/reflect/ClassDB.h"
#include "packages/tween/Tween.h"

#include <glm/vec3.hpp>

namespace vq {

class Transform;

struct TweenData {
    enum class TweenType : int32_t { Move = 0, Rotate = 1, Scale = 2 };

    TweenType tweenType = TweenType::Move;
    Handle<Transform> objectToTween;
    glm::vec3 positionOffset{0.0f};
    float duration = 1;
    glm::vec3 targetRotation{0.0f};
    float targetScale = 1;
    bool join = false;

    /// The step's tween, built now (a move goes to where the object stands now plus the offset);
    /// an empty handle for an unknown kind or a missing object.
    tween::Tween GetTween() const;

    static void Bind(Binder<TweenData>& b);
};

} // namespace vq
