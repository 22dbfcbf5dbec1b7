#pragma once
// The language panel: the game's one language, shown as chosen, and Back (or the back key).
// It does not join the shell's open panels.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace vq {

class LanguageSelection_Listener final : public Component {
public:
    void OnEnable() override;
    void Update() override;

    void OnPress_Back();

    static void Bind(Binder<LanguageSelection_Listener>& b);

private:
    uint64_t shownFrame = 0;
    Handle<GameObject> openedOver; // the open panel on top when this one was shown
    bool closed = false;
};

} // namespace vq
