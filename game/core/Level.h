#pragma once
// The content record of one level.

#include "engine/reflect/ClassDB.h"

namespace vq {

class Level {
public:
    int time = 0;  // seconds: shown on the HUD timer before driving, paces the reward count-up
    int lives = 0; // carried with the record; nothing reads it

    static void Bind(Binder<Level>& b) {
        b.Field("time", &Level::time);
        b.Field("lives", &Level::lives);
    }
};

} // namespace vq
