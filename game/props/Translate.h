#pragma once
// A sliding platform: moves at a constant speed along one of its own axes between where it starts
// and an end marker, resting at both ends, and may spin about its own up axis all the while.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace vq {

class Transform;

/// Waits `initialDelay`, slides out until its world coordinate on the travel axis has reached the
/// end marker's, rests `stayTime`, slides back until it has reached its start's, rests, and so on.
/// A travel stops on the first frame at or past its end, so it may overshoot by one frame's step;
/// the ends themselves never drift. All waits are in game time.
class Translate final : public Component {
public:
    Handle<Transform> end;   // content: the far end on the travel axis, read anew every frame
    float speed = 0;         // content; world units per second
    float initialDelay = 0;  // content; seconds after start before the first travel, game time
    float stayTime = 0;      // content; seconds of rest at each end, game time
    bool alongX = false;     // content: travel along its own X axis (the first axis set wins)
    bool alongY = false;     // content
    bool alongZ = false;     // content
    float rotationSpeed = 0; // content; spin about its own up axis, degrees per second
    bool atStart = false;
    bool atEnd = false;
    bool fromEnd = false;
    bool fromStart = false;
    glm::vec3 initialPos{0.0f}; // world position at start
    bool start = false;         // the first travel has been released
    std::string direction;      // "X", "Y", "Z" or "Nothing", set at start

    void Start() override;
    void Update() override;

    // Content and the delayed calls call these by name.
    void StartMove();
    void EndMove();
    void StartStart();
    void StarEnd();
    void StartMovement();
    /// The travel axis the flags choose: "X", "Y", "Z" or "Nothing".
    std::string_view Axis();
    /// "Positive" when `initial` lies below `end`, "Negative" above it, "Zero" when they are equal.
    std::string_view Sign(float initial, float end);

    static void Bind(Binder<Translate>& b);

private:
    void Travel(double dt);

    int axis = -1;             // 0, 1, 2 for X, Y, Z; -1: no travel
    glm::vec3 travelDir{0.0f}; // world direction of one step forward, fixed at start
    bool markerRides = false;  // the end marker lies under the platform and moves with it
    float endAtStart = 0;      // then: its coordinate on the travel axis at start
};

} // namespace vq
