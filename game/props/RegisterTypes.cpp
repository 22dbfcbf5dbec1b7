#include "game/props/RegisterTypes.h"

#include "game/props/ObjectAnimation.h"
#include "game/props/PlayerTrigger.h"
#include "game/props/TweenData.h"
#include "game/props/TweenSequencer.h"

namespace vq {

void RegisterPropsTypes(ClassDB& db) {
    db.RegisterRecord<TweenData>("TweenData");
    db.RegisterComponent<ObjectAnimation>("ObjectAnimation");
    db.RegisterComponent<TweenSequencer>("TweenSequencer");
    db.RegisterComponent<PlayerTrigger>("PlayerTrigger");
}

} // namespace vq
