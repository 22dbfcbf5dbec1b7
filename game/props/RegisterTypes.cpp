/*
 * Enters the prop types listed here in the class database, TweenData as a plain record and the
 * others as components.
 */
#include "game/props/RegisterTypes.h"

#include "game/props/AnimateMaterial.h"
#include "game/props/Ball.h"
#include "game/props/BallPool.h"
#include "game/props/DropSphere.h"
#include "game/props/Fan.h"
#include "game/props/Lerp.h"
#include "game/props/Lighting.h"
#include "game/props/ObjectAnimation.h"
#include "game/props/PistonMovement.h"
#include "game/props/PlayerTrigger.h"
#include "game/props/RayCast.h"
#include "game/props/RotateAlways.h"
#include "game/props/Stud.h"
#include "game/props/Translate.h"
#include "game/props/TweenData.h"
#include "game/props/TweenSequencer.h"

namespace vq {

// Nothing here finds types by itself: a new prop needs its header included above and its own line
// below. The string is the name the database receives and is independent of the C++ name, so
// renaming a class leaves its registered name as it was until the string is edited too.
void RegisterPropsTypes(ClassDB& db) {
    db.RegisterRecord<TweenData>("TweenData");
    db.RegisterComponent<ObjectAnimation>("ObjectAnimation");
    db.RegisterComponent<TweenSequencer>("TweenSequencer");
    db.RegisterComponent<PlayerTrigger>("PlayerTrigger");
    db.RegisterComponent<PistonMovement>("PistonMovement");
    db.RegisterComponent<Translate>("Translate");
    db.RegisterComponent<Lerp>("Lerp");
    db.RegisterComponent<BallPool>("BallPool");
    db.RegisterComponent<Ball>("Ball");
    db.RegisterComponent<Stud>("Stud");
    db.RegisterComponent<DropSphere>("DropSphere");
    db.RegisterComponent<Fan>("Fan");
    db.RegisterComponent<RayCast>("RayCast");
    db.RegisterComponent<Lighting>("Lighting");
    db.RegisterComponent<AnimateMaterial>("AnimateMaterial");
    db.RegisterComponent<RotateAlways>("RotateAlways");
}

} // namespace vq
