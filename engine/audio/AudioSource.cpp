/*
 * Forwards playback requests to whichever audio backend is current, using one channel number
 * opened at construction and closed at destruction. The pause flag is kept here, because isPlaying
 * combines it with the backend's answer. Awake loads the clip, then applies the volume, then may
 * start playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace vq {

AudioSource::AudioSource() : channel(Audio::Backend().OpenChannel()) {}

AudioSource::~AudioSource() { Audio::Backend().CloseChannel(channel); }

void AudioSource::setVolume(float v) {
    channelVolume = std::clamp(v, 0.0f, 1.0f);
    Audio::Backend().SetVolume(channel, channelVolume);
}

void AudioSource::Play() {
    isPaused = false;
    Audio::Backend().Play(channel, clip, loop);
}

void AudioSource::PlayOneShot(const ClipPtr& oneShot) {
    if (!oneShot) return;
    Audio::Backend().PlayOneShot(channel, oneShot);
}

void AudioSource::Stop() {
    isPaused = false;
    Audio::Backend().Stop(channel);
}

void AudioSource::Pause() {
    isPaused = true;
    Audio::Backend().Pause(channel);
}

void AudioSource::UnPause() {
    isPaused = false;
    Audio::Backend().Resume(channel);
}

bool AudioSource::isPlaying() const { return !isPaused && Audio::Backend().IsPlaying(channel); }

void AudioSource::Awake() {
    // An empty name keeps a clip that code assigned before Awake.
    if (!clipName.empty()) clip = AudioClips::Load(clipName);
    // The bound volume takes effect here, through the clamp: 1.5 becomes 1.
    setVolume(contentVolume);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Bind(Binder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clipName);
    b.Field("volume", &AudioSource::contentVolume);
    b.Field("loop", &AudioSource::loop);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.Op("Play", &AudioSource::Play);
    b.Op("Stop", &AudioSource::Stop);
    b.Op("Pause", &AudioSource::Pause);
    b.Op("UnPause", &AudioSource::UnPause);
}

} // namespace vq
