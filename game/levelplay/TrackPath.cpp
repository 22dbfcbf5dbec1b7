/*
 * Ties the track's points and driving limits to the names its content uses.
 */
#include "game/levelplay/TrackPath.h"

namespace vq {

void TrackPath::Bind(Binder<TrackPath>& b) {
    b.Field("points", &TrackPath::points);
    b.Field("boost", &TrackPath::boost);
    b.Field("speedLimit", &TrackPath::speedLimit);
    b.Field("lookAhead", &TrackPath::lookAhead);
}

} // namespace vq
