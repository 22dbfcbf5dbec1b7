#pragma once
// The settings: the music and sound switches, their two volume sliders, the privacy-policy link,
// the withdrawal of the privacy consent and the game's version. The switches and sliders show
// the save's values each time the panel is shown; the save file keeps them across launches.
// The house banner comes and goes with the panel. Closes with Close or the back key.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace vq {

class Slider;
class Text;
class Toggle;

class SettingsListner final : public Component {
public:
    Handle<Slider> soundSlider;                                     // content, 0 to 1
    Handle<Slider> musicSlider;                                     // content, 0 to 1
    Handle<Text> versionTxt;                                        // content
    Handle<Toggle> musicToggle;                                     // content, optional
    Handle<Toggle> soundToggle;                                     // content, optional
    std::string privacyPolicyLink = "https://velquor.game/privacy"; // content

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The music switch, as the switch hands it over.
    void OnPress_Music(bool _val);
    /// The sound-effects switch.
    void OnPress_Sound(bool _val);
    void OnSoundSliderValueChange(float _val);
    void OnMusicSliderValueChange(float _val);
    void OnPress_PrivacyPolicy();
    void OnPress_Withdraw();
    void OnPress_Close();

    static void Bind(Binder<SettingsListner>& b);

private:
    /// The switches, sliders and version as the save and the build have them.
    void ShowSaved();

    uint64_t shownFrame = 0;
    bool closed = false;
};

} // namespace vq
