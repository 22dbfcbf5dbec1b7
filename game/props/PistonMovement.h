#pragma once
// A piston or hammer: travels back and forth between where it starts and an end marker, easing
// into each end and resting there, for as long as it exists.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace vq {

class Transform;

/// Rests `stayTime` at its start, travels out to `endPos` in 1/`speed` seconds, rests there, travels
/// back, and so on. Each frame of a travel covers the fraction `lerpValue` of the distance left, so it
/// starts slowly and lands on its target when `lerpValue` reaches 1. All waits are in game time.
class PistonMovement final : public Component {
public:
    Handle<Transform> endPos;   // content: the far end, read anew every frame
    glm::vec3 initialPos{0.0f}; // world position at start: the near end
    float speed = 3;            // content; travels per second
    float stayTime = 2;         // content; seconds of rest at each end, game time
    float lerpValue = 0;        // progress of the current travel; 1 or more: it has landed
    float lerpTime = 0;         // seconds per travel, 1/speed (infinite when speed is 0)
    bool atStart = false;
    bool atEnd = false;
    bool fromEnd = false;   // the current or last travel goes back to the near end
    bool fromStart = false; // the current or last travel goes out to the far end

    void Start() override;
    void Update() override;

    // Content and the delayed calls call these by name.
    void StartMove();
    void EndMove();
    void StartStart();
    void StarEnd();

    static void Bind(Binder<PistonMovement>& b);

private:
    /// One frame of the travel towards `target`.
    void Travel(const glm::vec3& target);
};

} // namespace vq
