#pragma once
// The centre line of a level's track, which the autopilot follows; the track builder writes it.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace vq {

/// The centre line of a level's track, in the scenery's own coordinates, with the stretches
/// where the driver may use the boost.
class TrackPath final : public Component {
public:
    std::vector<glm::vec3> points; // content
    std::vector<int> boost;        // content: 1 where boosting helps, by point
    std::vector<float> speedLimit; // content: m/s not to pass at a point (0: none), for jumps and loops
    float lookAhead = 10;          // content: metres ahead of the nearest point
    static void Bind(Binder<TrackPath>& b);
};

} // namespace vq
