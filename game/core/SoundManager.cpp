/*
 * Plays the game's sounds over two audio channels, one for overlapping effects and one for a
 * looping music track, and applies the player's saved audio settings to them. Awake creates
 * missing channels and loads clips by name; Start then reads the record in DataBase and sets both
 * channels' volumes, so it needs the channels to be there. The on/off setters also write the
 * switch back into that record, while the volume setters touch only the channel. Bind exposes the
 * default volumes, the two clip name lists and the operations that take no clip under fixed names.
 */
#include "game/core/SoundManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/DataBase.h"
#include "game/core/ToolsManager.h"

#include <cmath>
#include <random>

namespace vq {

// The order here is tied to the pointer array in ClipMember, and Awake passes each name to
// AudioClips::Load, so an entry serves as both lookup key and clip name.
const std::vector<std::string>& SoundManager::ClipMemberNames() {
    static const std::vector<std::string> names{"menuBG",
                                                "gameBG",
                                                "buttonPress",
                                                "levelComplete",
                                                "levelFail",
                                                "countdownTimer3",
                                                "countdownTimer2",
                                                "countdownTimer1",
                                                "countdownTimerEnd",
                                                "countdownBg",
                                                "CheckPoint",
                                                "Impact",
                                                "Back_From_Menu",
                                                "CarCrash",
                                                "Menu_Enter",
                                                "Menu_Option",
                                                "Start_Race_Sound",
                                                "coinEffect",
                                                "singleCoinsSound",
                                                "goodJobVocal",
                                                "tryAgainVocal",
                                                "dailyrewardVocalSoundEffect",
                                                "AreYouReady"};
    return names;
}

// Finds the name's index in ClipMemberNames and returns the address at the same index here:
// "gameBG" is at 1, so the result is &gameBG. A new clip must go into both lists at the same
// position; a name without a matching pointer would read past this array. The pointer refers into
// this object, which lets Awake assign through it.
ClipPtr* SoundManager::ClipMember(const std::string& name) {
    ClipPtr* members[] = {&menuBG,
                          &gameBG,
                          &buttonPress,
                          &levelComplete,
                          &levelFail,
                          &countdownTimer3,
                          &countdownTimer2,
                          &countdownTimer1,
                          &countdownTimerEnd,
                          &countdownBg,
                          &CheckPoint,
                          &Impact,
                          &Back_From_Menu,
                          &CarCrash,
                          &Menu_Enter,
                          &Menu_Option,
                          &Start_Race_Sound,
                          &coinEffect,
                          &singleCoinsSound,
                          &goodJobVocal,
                          &tryAgainVocal,
                          &dailyrewardVocalSoundEffect,
                          &AreYouReady};
    const auto& names = ClipMemberNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return members[i];
    return nullptr;
}

void SoundManager::Awake() {
    // The two channels live on the service object with the manager.
    if (!soundSource) soundSource = gameObject()->AddComponent<AudioSource>();
    if (!musicSource) {
        AudioSource* music = gameObject()->AddComponent<AudioSource>();
        music->loop = true;
        musicSource = music;
    }
    // Only empty members are loaded, so a clip assigned before Awake is kept. The two arrays below
    // follow the same rule as a whole: one existing entry is enough to leave an array as it is.
    for (const std::string& name : ClipMemberNames())
        if (ClipPtr* member = ClipMember(name); member && !*member) *member = AudioClips::Load(name);
    if (AppSounds.empty())
        for (const auto& name : appSoundClips) AppSounds.push_back(AudioClips::Load(name));
    if (startAnimationSound.empty())
        for (const auto& name : startAnimationClips) startAnimationSound.push_back(AudioClips::Load(name));
}

void SoundManager::Start() {
    const DataBase* db = ToolsManager::DB();
    if (!db) return;
    const AllData& data = db->allData;
    // The status setters come first because they set a switched-on channel to its default volume,
    // which would overwrite a saved one. With a default of 1 and a saved music volume of 0.4, the
    // music goes to 1 here and then to 0.4 below. They also write each switch back to the record
    // with the value just read from it.
    Set_MusicStatus(data.gameMusic);
    Set_SoundStatus(data.gameSound);
    // Then the saved volumes, for the channels switched on: a channel the player switched off
    // stays silent after a restart, as it was before.
    if (data.gameSound) Set_SoundVolume(data.soundVolume);
    if (data.gameMusic) Set_MusicVolume(data.musicVolume);
}

void SoundManager::PlaySound(ClipPtr _clip) {
    if (soundSource) soundSource->PlayOneShot(_clip);
}

void SoundManager::PlaySoundAfterStop(ClipPtr _clip) {
    if (!soundSource) return;
    soundSource->Stop();
    soundSource->PlayOneShot(_clip);
}

void SoundManager::Stop_PlayingSound() {
    if (soundSource) soundSource->Stop();
}

void SoundManager::PlaySoundWithVolume(ClipPtr _clip, float _vol) {
    StartCoroutine(SoundWithVolume(std::move(_clip), _vol));
}

// Changes the volume of the whole effect channel for the length of the clip, then restores the
// value kept in vol. The clip is taken by value so that the coroutine holds it across the wait; a
// null clip gives a wait of 0 seconds.
Task SoundManager::SoundWithVolume(ClipPtr _clip, float _vol) {
    if (!soundSource) co_return;
    vol = soundSource->volume();
    soundSource->setVolume(_vol);
    soundSource->PlayOneShot(_clip);
    co_await WaitSeconds(_clip ? _clip->length() : 0.0);
    // The channel is tested again because it may have gone away during the wait.
    if (soundSource) soundSource->setVolume(vol);
}

void SoundManager::PlayMusic_Menu() {
    if (!musicSource) return;
    musicSource->clip = menuBG;
    musicSource->Play();
}

void SoundManager::PlayMusic_Game() {
    if (!musicSource) return;
    musicSource->clip = gameBG;
    musicSource->Play();
}

// Switching off sets the volume to 0 and does not stop the track. Switching on uses the default
// volume, not the saved one. The switch is recorded even when there is no channel.
void SoundManager::Set_MusicStatus(bool _val) {
    if (musicSource) musicSource->setVolume(_val ? defaultMusicSourceVolume : 0.0f);
    if (DataBase* db = ToolsManager::DB()) db->allData.gameMusic = _val;
}

void SoundManager::Set_SoundStatus(bool _val) {
    if (soundSource) soundSource->setVolume(_val ? defaultSoundSourceVolume : 0.0f);
    if (DataBase* db = ToolsManager::DB()) db->allData.gameSound = _val;
}

void SoundManager::Set_SoundVolume(float _val) {
    if (soundSource) soundSource->setVolume(_val);
}

void SoundManager::Set_MusicVolume(float _val) {
    if (musicSource) musicSource->setVolume(_val);
}

void SoundManager::Pause() {
    if (soundSource) soundSource->Pause();
    if (musicSource) musicSource->Pause();
}

void SoundManager::UnPause() {
    if (soundSource) soundSource->UnPause();
    if (musicSource) musicSource->UnPause();
}

void SoundManager::HudAccelHandingStatus(bool _pressed) {
    if (!musicSource) return;
    if (_pressed) {
        // The drop is relative to the current volume, 0.8 becoming 0.6, whereas the release below
        // sets an absolute value from the record.
        musicSource->setVolume(musicSource->volume() - 0.2f);
    } else if (const DataBase* db = ToolsManager::DB()) {
        // Back to the saved volume, unless the player has switched the music off.
        musicSource->setVolume(db->allData.gameMusic ? db->allData.musicVolume : 0.0f);
    }
}

ClipPtr SoundManager::RandomAppSound() const {
    if (AppSounds.empty()) return nullptr;
    // A fixed seed: the same run cheers the same way every time.
    static std::mt19937 rng{20261223u};
    // Both bounds are inclusive, so three clips give 0 to 2. The empty check above must stay
    // first, since size() - 1 would wrap around to a huge index.
    std::uniform_int_distribution<size_t> pick(0, AppSounds.size() - 1);
    return AppSounds[pick(rng)];
}

void SoundManager::Bind(Binder<SoundManager>& b) {
    b.Field("defaultSoundSourceVolume", &SoundManager::defaultSoundSourceVolume);
    b.Field("defaultMusicSourceVolume", &SoundManager::defaultMusicSourceVolume);
    // This name is bound to the list of clip names, not to the AppSounds vector of loaded clips;
    // startAnimationSound works the same way. Awake turns the names into clips, so values set
    // after it has filled the vectors have no effect.
    b.Field("AppSounds", &SoundManager::appSoundClips);
    b.Field("startAnimationSound", &SoundManager::startAnimationClips);
    b.Op("Stop_PlayingSound", &SoundManager::Stop_PlayingSound);
    b.Op("PlayMusic_Menu", &SoundManager::PlayMusic_Menu);
    b.Op("PlayMusic_Game", &SoundManager::PlayMusic_Game);
    b.Op("Set_MusicStatus", &SoundManager::Set_MusicStatus);
    b.Op("Set_SoundStatus", &SoundManager::Set_SoundStatus);
    b.Op("Set_SoundVolume", &SoundManager::Set_SoundVolume);
    b.Op("Set_MusicVolume", &SoundManager::Set_MusicVolume);
    b.Op("Pause", &SoundManager::Pause);
    b.Op("UnPause", &SoundManager::UnPause);
    b.Op("HudAccelHandingStatus", &SoundManager::HudAccelHandingStatus);
}

} // namespace vq
