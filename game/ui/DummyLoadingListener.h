#pragma once
// A loading panel that only pretends to load.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

namespace vq {

/// Pretends to load for `dummyTime` seconds of game time, then hides itself.
class DummyLoadingListener final : public Component {
public:
    bool showAd = false; // stored; nothing reads it
    bool showNextUI = false;
    float dummyTime = 2;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnPress_CP1();
    void OnPress_CP2();
    void QuitLoading();
    static void Bind(Binder<DummyLoadingListener>& b);

private:
    bool started = false;
    void List();
};

} // namespace vq
