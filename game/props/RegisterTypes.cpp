#include "game/props/RegisterTypes.h"

#include "game/props/AnimateMaterial.h"
#include "game/props/Lighting.h"
#include "game/props/ObjectAnimation.h"
#include "game/props/RotateAlways.h"
#include "game/props/TweenData.h"
#include "game/props/TweenSequencer.h"

namespace vq {

void RegisterPropsTypes(ClassDB& db) {
    db.RegisterRecord<TweenData>("TweenData");
    db.RegisterComponent<ObjectAnimation>("ObjectAnimation");
    db.RegisterComponent<TweenSequencer>("TweenSequencer");
    db.RegisterComponent<Lighting>("Lighting");
    db.RegisterComponent<AnimateMaterial>("AnimateMaterial");
    db.RegisterComponent<RotateAlways>("RotateAlways");
}

} // namespace vq
