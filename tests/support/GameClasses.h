#pragma once
// The classes of the whole game, registered once for the test program, for tests that load the
// real content or build its components.

#include "engine/reflect/ClassDB.h"
#include "game/core/RegisterTypes.h"

namespace vq::test {

inline const ClassDB& GameClasses() {
    struct Registered : ClassDB {
        Registered() { RegisterGameTypes(*this); }
    };
    static const Registered classes;
    return classes;
}

} // namespace vq::test
