#pragma once
// The clocks of one world. Game time advances by the frame time times the time scale; real time
// by the frame time alone (wall time in a window, the fixed frame time in headless runs).

#include <cstdint>

namespace vq {

struct Time {
    double time = 0;                     ///< seconds, game time, at the start of this frame's update
    double deltaTime = 0;                ///< seconds, game time, of this frame (the fixed step inside FixedUpdate)
    double unscaledTime = 0;             ///< seconds, real time
    double unscaledDeltaTime = 0;        ///< seconds, real time, of this frame
    double fixedTime = 0;                ///< seconds, game time, of the last fixed step
    double fixedDeltaTime = 0.02;        ///< seconds, game time, per physics step
    double maximumDeltaTime = 1.0 / 3.0; ///< seconds: longer frames are cut to this
    float timeScale = 1;                 ///< 0 pauses game time
    uint64_t frameCount = 0;             ///< frames begun so far
    bool inFixedStep = false;
};

} // namespace vq
