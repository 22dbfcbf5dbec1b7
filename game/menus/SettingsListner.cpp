#include "game/menus/SettingsListner.h"

#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menus/MenuKeys.h"
#include "game/ui/PanelCalls.h"

#include <string>

namespace vq {

// One rule keeps the switches, the sliders, the channels and the save in step: a channel that
// is switched on plays at its slider's volume, a channel switched off is silent, and the sound
// manager starts the channels by the same rule.

void SettingsListner::OnEnable() {
    shownFrame = world().time.frameCount;
    panel::AddActive(gameObject());
    if (AdsManager* ads = panel::Ads()) ads->ShowRectBannerAd();
    ShowSaved();
}

void SettingsListner::OnDisable() {
    panel::RemoveActive(gameObject());
    if (AdsManager* ads = panel::Ads()) ads->HideRectBannerAd();
}

void SettingsListner::Update() {
    // The frame it opened in: that frame's back key was meant for the panel under it.
    if (menu::BackPressedFor(*this, shownFrame)) OnPress_Close();
}

void SettingsListner::ShowSaved() {
    const AllData* data = panel::Data();
    const SoundManager* sm = ToolsManager::SoundManager();
    // Without a save (nothing to show) the sliders show what the channels play at.
    if (Slider* s = soundSlider.Get()) {
        if (data) s->SetValueWithoutNotify(data->soundVolume);
        else if (sm && sm->soundSource) s->SetValueWithoutNotify(sm->soundSource->volume());
    }
    if (Slider* s = musicSlider.Get()) {
        if (data) s->SetValueWithoutNotify(data->musicVolume);
        else if (sm && sm->musicSource) s->SetValueWithoutNotify(sm->musicSource->volume());
    }
    if (data) {
        if (Toggle* t = musicToggle.Get()) t->SetIsOnWithoutNotify(data->gameMusic);
        if (Toggle* t = soundToggle.Get()) t->SetIsOnWithoutNotify(data->gameSound);
    }
    if (Text* t = versionTxt.Get()) t->text = "V" + std::string(Application::version());
}

void SettingsListner::OnPress_Music(bool _val) {
    SoundManager* sm = ToolsManager::SoundManager();
    if (!sm) return;
    sm->Set_MusicStatus(_val);
    // Switched on again, the music comes back at the slider's volume rather than the channel's
    // default, so that what plays is what the slider shows (and what the next launch plays).
    if (const AllData* data = panel::Data(); _val && data) sm->Set_MusicVolume(data->musicVolume);
}

void SettingsListner::OnPress_Sound(bool _val) {
    SoundManager* sm = ToolsManager::SoundManager();
    if (!sm) return;
    sm->Set_SoundStatus(_val);
    if (const AllData* data = panel::Data(); _val && data) sm->Set_SoundVolume(data->soundVolume);
}

void SettingsListner::OnSoundSliderValueChange(float _val) {
    AllData* data = panel::Data();
    if (data) data->soundVolume = _val;
    // A channel switched off stays silent; its new volume is heard once it is switched on.
    if (SoundManager* sm = ToolsManager::SoundManager(); sm && (!data || data->gameSound)) sm->Set_SoundVolume(_val);
}

void SettingsListner::OnMusicSliderValueChange(float _val) {
    AllData* data = panel::Data();
    if (data) data->musicVolume = _val;
    if (SoundManager* sm = ToolsManager::SoundManager(); sm && (!data || data->gameMusic)) sm->Set_MusicVolume(_val);
}

void SettingsListner::OnPress_PrivacyPolicy() {
    panel::Click();
    Application::OpenURL(privacyPolicyLink);
}

void SettingsListner::OnPress_Withdraw() {
    panel::Click();
    if (GameManager* shell = ToolsManager::GameManager()) shell->Instantiate_Sure();
}

void SettingsListner::OnPress_Close() {
    if (closed) return;
    closed = true;
    panel::PlayOnce(&SoundManager::Back_From_Menu);
    world().Destroy(gameObject());
}

void SettingsListner::Bind(Binder<SettingsListner>& b) {
    b.Field("soundSlider", &SettingsListner::soundSlider);
    b.Field("musicSlider", &SettingsListner::musicSlider);
    b.Field("versionTxt", &SettingsListner::versionTxt);
    b.Field("musicToggle", &SettingsListner::musicToggle);
    b.Field("soundToggle", &SettingsListner::soundToggle);
    b.Field("privacyPolicyLink", &SettingsListner::privacyPolicyLink);
    b.Op("OnPress_Music", &SettingsListner::OnPress_Music);
    b.Op("OnPress_Sound", &SettingsListner::OnPress_Sound);
    b.Op("OnSoundSliderValueChange", &SettingsListner::OnSoundSliderValueChange);
    b.Op("OnMusicSliderValueChange", &SettingsListner::OnMusicSliderValueChange);
    b.Op("OnPress_PrivacyPolicy", &SettingsListner::OnPress_PrivacyPolicy);
    b.Op("OnPress_Withdraw", &SettingsListner::OnPress_Withdraw);
    b.Op("OnPress_Close", &SettingsListner::OnPress_Close);
}

} // namespace vq
