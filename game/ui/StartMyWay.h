#pragma once
// Shows a set of objects once an animation clip has had time to play: when it starts, it waits
// the clip's length in game time (a paused game waits longer), then activates every object of
// `objs` in order.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

#include <vector>

namespace vq {

class GameObject;

class StartMyWay final : public Component {
public:
    std::vector<Handle<GameObject>> objs;
    AssetRef clip;

    void Start() override;

    static void Bind(Binder<StartMyWay>& b);

private:
    Task CR_Show(float seconds);
};

} // namespace vq
