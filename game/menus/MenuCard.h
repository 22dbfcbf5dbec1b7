#pragma once
// A small card opened over the menu (settings, store): it joins the open panels while shown,
// closes with its Close button or the back key, and, where it has them, switches the music and
// the sound and shows the game's version.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace vq {

class MenuCard final : public Component {
public:
    Handle<Toggle> musicToggle; // content, optional
    Handle<Toggle> soundToggle; // content, optional
    Handle<Text> versionTxt;    // content, optional

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnToggle_Music(bool on);
    void OnToggle_Sound(bool on);
    void OnPress_Close();

    static void Bind(Binder<MenuCard>& b);

private:
    uint64_t shownFrame = 0;
    bool closed = false;
};

} // namespace vq
