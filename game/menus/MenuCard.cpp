/*
 * Runs a small card that shows the saved music and sound switches and the version, passes switch
 * changes to the sound manager, and closes once. OnEnable loads the state, the toggle handlers
 * send changes out, and both the back key and the button end in OnPress_Close.
 */
#include "game/menus/MenuCard.h"

#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"

#include <string>

namespace vq {

void MenuCard::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
    // The switches show what the save says, without switching anything.
    if (const AllData* data = panel::Data()) {
        // A notifying set could run OnToggle_Music, which clicks and sets the music status again
        // just because the card opened.
        if (Toggle* t = musicToggle.Get()) t->SetIsOnWithoutNotify(data->gameMusic);
        if (Toggle* t = soundToggle.Get()) t->SetIsOnWithoutNotify(data->gameSound);
    }
    if (Text* v = versionTxt.Get()) v->text = "VERSION " + std::string(Application::version());
}

void MenuCard::OnDisable() { panel::RemoveActive(gameObject()); }

void MenuCard::Update() {
    // The frame test keeps the key press that opened the card from closing it in the same frame.
    if (world().time.frameCount != shownFrame && menu::BackPressed() && menu::OnTop(gameObject())) OnPress_Close();
}

void MenuCard::OnToggle_Music(bool on) {
    panel::Click();
    if (SoundManager* sm = ToolsManager::SoundManager()) sm->Set_MusicStatus(on);
}

void MenuCard::OnToggle_Sound(bool on) {
    // Switched on, the click is heard; switched off, it is not.
    if (SoundManager* sm = ToolsManager::SoundManager()) sm->Set_SoundStatus(on);
    panel::Click();
}

void MenuCard::OnPress_Close() {
    // A second call would repeat the sound and the Destroy. `closed` is never reset, so a card
    // closes once in its life.
    if (closed) return;
    closed = true;
    panel::PlayOnce(&SoundManager::Back_From_Menu);
    world().Destroy(gameObject());
}

void MenuCard::Bind(Binder<MenuCard>& b) {
    b.Field("musicToggle", &MenuCard::musicToggle);
    b.Field("soundToggle", &MenuCard::soundToggle);
    b.Field("versionTxt", &MenuCard::versionTxt);
    b.Op("OnToggle_Music", &MenuCard::OnToggle_Music);
    b.Op("OnToggle_Sound", &MenuCard::OnToggle_Sound);
    b.Op("OnPress_Close", &MenuCard::OnPress_Close);
}

} // namespace vq
