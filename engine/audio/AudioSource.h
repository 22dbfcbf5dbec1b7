#pragma once
// An audio channel on an object, played through the current audio backend (see Audio.h).

#include "engine/audio/Audio.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

/// An audio channel on an object: one clip at a time through Play, any number of overlapping
/// one-shots through PlayOneShot; volume, loop, pause and resume.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    ClipPtr clip;
    bool loop = false;        // content
    bool playOnAwake = false; // content
    std::string clipName;     // content: clip loaded by name at Awake when set

    float volume() const { return channelVolume; }
    void setVolume(float v);

    void Play();
    void PlayOneShot(const ClipPtr& oneShot);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool paused() const { return isPaused; }

    void Awake() override;
    void OnDisable() override;

    static void Bind(Binder<AudioSource>& b);

private:
    int channel = -1;
    float channelVolume = 1;
    float contentVolume = 1;
    bool isPaused = false;
};

} // namespace vq
