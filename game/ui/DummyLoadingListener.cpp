#include "game/ui/DummyLoadingListener.h"

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void DummyLoadingListener::OnEnable() {
    if (started) List();
    AudioListener::setVolume(0);
    Invoke("QuitLoading", dummyTime);
}

void DummyLoadingListener::Start() {
    started = true;
    if (showNextUI) {
        // The panel switcher that holds this panel steps on to its next panel.
        for (Transform* t = transform()->parent(); t; t = t->parent())
            if (t->gameObject()->SendMessage("ShowNextUI") > 0) break;
    }
    List();
}

void DummyLoadingListener::OnDisable() {
    panel::RemoveActive(gameObject());
    AudioListener::setVolume(1);
}

void DummyLoadingListener::List() {
    // Listed as open like every panel, so that the back key goes to this cover rather than to the
    // panel readied behind it. The first time only once the click that opened it is over (at its
    // start): that click may still switch on the panel it covers, which must be listed under it.
    panel::AddActive(gameObject());
}

void DummyLoadingListener::OnPress_CP1() { panel::Click(); }
void DummyLoadingListener::OnPress_CP2() { panel::Click(); }
void DummyLoadingListener::QuitLoading() { gameObject()->SetActive(false); }

void DummyLoadingListener::Bind(Binder<DummyLoadingListener>& b) {
    b.Field("showAd", &DummyLoadingListener::showAd);
    b.Field("showNextUI", &DummyLoadingListener::showNextUI);
    b.Field("dummyTime", &DummyLoadingListener::dummyTime);
    b.Op("OnPress_CP1", &DummyLoadingListener::OnPress_CP1);
    b.Op("OnPress_CP2", &DummyLoadingListener::OnPress_CP2);
    b.Op("QuitLoading", &DummyLoadingListener::QuitLoading);
}

} // namespace vq
