#pragma once
// The language panel: the game's one language, shown as chosen, and Back (or the back key).
// Like the other dialogs it joins the shell's open panels while shown.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace vq {

class LanguageSelection_Listener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPress_Back();

    static void Bind(Binder<LanguageSelection_Listener>& b);

private:
    uint64_t shownFrame = 0;
    bool closed = false;
};

} // namespace vq
