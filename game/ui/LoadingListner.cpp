/*
 * Lists the panel as open and mutes all sound while it is enabled, and undoes both when it is
 * disabled.
 */
#include "game/ui/LoadingListner.h"

#include "engine/audio/Audio.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void LoadingListner::OnEnable() {
    panel::AddActive(gameObject());
    AudioListener::setVolume(0);
}

void LoadingListner::OnDisable() {
    panel::RemoveActive(gameObject());
    // Full volume is set outright; OnEnable saves no earlier value.
    AudioListener::setVolume(1);
}

void LoadingListner::OnPress_CP1() { panel::Click(); }
void LoadingListner::OnPress_CP2() { panel::Click(); }

void LoadingListner::Bind(Binder<LoadingListner>& b) {
    b.Op("OnPress_CP1", &LoadingListner::OnPress_CP1);
    b.Op("OnPress_CP2", &LoadingListner::OnPress_CP2);
}

} // namespace vq
