#pragma once
// The single audio front of the game: an effect channel for one-shot clips, a music channel for
// the background track, every shared clip, the player's music and sound switches and volumes,
// and a few timed ways of playing a clip.

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

#include <string>
#include <vector>

namespace vq {

class SoundManager final : public Component {
public:
    Handle<AudioSource> soundSource; // effect channel: one-shots overlap here
    Handle<AudioSource> musicSource; // music channel: one looping track at a time

    float defaultSoundSourceVolume = 1; // content
    float defaultMusicSourceVolume = 1; // content
    float vol = 0;                      // effect volume saved by the running SoundWithVolume

    ClipPtr menuBG;
    ClipPtr gameBG;
    ClipPtr buttonPress;
    ClipPtr levelComplete;
    ClipPtr levelFail;
    ClipPtr countdownTimer3;
    ClipPtr countdownTimer2;
    ClipPtr countdownTimer1;
    ClipPtr countdownTimerEnd;
    ClipPtr countdownBg;
    ClipPtr CheckPoint;
    ClipPtr Impact;
    ClipPtr Back_From_Menu;
    ClipPtr CarCrash;
    ClipPtr Menu_Enter;
    ClipPtr Menu_Option;
    ClipPtr Start_Race_Sound;
    ClipPtr coinEffect;
    ClipPtr singleCoinsSound;
    ClipPtr goodJobVocal;
    ClipPtr tryAgainVocal;
    ClipPtr dailyrewardVocalSoundEffect;
    ClipPtr AreYouReady;
    std::vector<ClipPtr> AppSounds;           // cheers, one picked at random per use
    std::vector<ClipPtr> startAnimationSound; // one per level-start camera move

    // Content: which generated clips fill the two arrays.
    std::vector<std::string> appSoundClips{"cheer1", "cheer2", "cheer3"};
    std::vector<std::string> startAnimationClips{"startAnimation1", "startAnimation2", "startAnimation3",
                                                 "startAnimation4", "startAnimation5"};

    void PlaySound(ClipPtr _clip);
    void PlaySoundAfterStop(ClipPtr _clip);
    void Stop_PlayingSound();
    void PlaySoundWithVolume(ClipPtr _clip, float _vol);
    Task SoundWithVolume(ClipPtr _clip, float _vol);
    void PlayMusic_Menu();
    void PlayMusic_Game();
    void Set_MusicStatus(bool _val);
    void Set_SoundStatus(bool _val);
    void Set_SoundVolume(float _val);
    void Set_MusicVolume(float _val);
    void Pause();
    void UnPause();
    void HudAccelHandingStatus(bool _pressed);

    /// One of AppSounds, uniformly at random (empty when there are none).
    ClipPtr RandomAppSound() const;
    /// The clip member called `name` ("buttonPress"), or nullptr.
    ClipPtr* ClipMember(const std::string& name);
    /// Every single clip member's name, in declaration order.
    static const std::vector<std::string>& ClipMemberNames();

    void Awake() override;
    void Start() override;

    static void Bind(Binder<SoundManager>& b);
};

} // namespace vq
