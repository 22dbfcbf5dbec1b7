#include "game/menus/QuitListner.h"

#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"

namespace vq {

void QuitListner::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
}

void QuitListner::OnDisable() {
    panel::RemoveActive(gameObject());
    if (AdsManager* ads = panel::Ads()) ads->HideRectBannerAd();
}

void QuitListner::Update() {
    if (!answered && menu::BackPressedFor(*this, shownFrame)) OnPress_No();
}

void QuitListner::OnPress_Yes() {
    if (answered) return;
    answered = true;
    panel::Click();
    // The frame loop stops after this frame and sends the quit to every component; the shell
    // writes the save then, as it does when the window is closed.
    Application::Quit();
}

void QuitListner::OnPress_No() {
    if (answered) return;
    answered = true;
    panel::Click();
    world().Destroy(gameObject());
}

void QuitListner::Bind(Binder<QuitListner>& b) {
    b.Op("OnPress_Yes", &QuitListner::OnPress_Yes);
    b.Op("OnPress_No", &QuitListner::OnPress_No);
}

} // namespace vq
