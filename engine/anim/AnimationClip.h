#pragma once
// A keyframed animation: curves that move, turn, scale or switch objects below the player, or
// drive a number field of one of their components (a camera's field of view), and events that
// call operations by name at given times.
//
// Content: {"kind": "animation", "length": 3, "wrap": "once" | "loop",
//           "curves": [{"path": "Cam", "property": "position", "keys": [[0, [0, 1, 2]], [3, [0, 5, 2]]]},
//                      {"path": "Cam", "property": "Camera.fieldOfView", "keys": [[0, 60], [3, 40]]},
//                      {"path": "Canvas", "property": "active", "keys": [[0, false], [2, true]]}],
//           "events": [{"time": 1, "function": "CountDown", "arg": "3"}]}
// The clip's name is its file name ("Animations/InCam1" is "InCam1"). Positions, rotations
// (Euler degrees) and scales are local to the object's parent. Values between keys are
// interpolated linearly; before the first key the first holds, after the last the last.
// Activation switches at each key.

#include "engine/reflect/Value.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace vq {

struct AnimationCurve {
    enum class Property { Position, Rotation, Scale, Active, Field };

    std::string path; // below the player's object; "" is the object itself
    Property property = Property::Position;
    std::string component; // Field: the component class and its number field
    std::string field;

    struct Key {
        float time = 0;
        glm::vec3 value{0.0f}; // Active and Field use x
    };
    std::vector<Key> keys; // by time

    glm::vec3 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    Value argument;
};

struct AnimationClip {
    enum class WrapMode { Once, Loop };

    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events; // by time
};

} // namespace vq
