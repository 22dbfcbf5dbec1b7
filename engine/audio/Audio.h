#pragma once
// Sound: clips, the channels that AudioSource plays on, and the global listener volume, over a
// backend. The SDL2 mixer backend plays through the sound device; the null backend plays nothing
// and records every play, stop, pause and volume change, so headless runs and tests can read what
// was heard.

#include "engine/reflect/ClassDB.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vq {

/// Mono or stereo 16-bit samples with a name.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;
    double lengthOverride = -1; // a silent clip of a given length (tests)

    /// Seconds the clip lasts.
    double length() const;
};
using ClipPtr = std::shared_ptr<const AudioClip>;

namespace AudioClips {
/// The folder the clips are read from (default: the build's generated clips, or $VELQUOR_CLIPS).
void SetFolder(const std::filesystem::path& folder);
std::filesystem::path Folder();
/// The clip `name`.wav from the clip folder, loaded once and shared; empty (with a warning) when
/// the file is missing or not a 16-bit PCM WAV file.
ClipPtr Load(const std::string& name);
/// A silent clip that lasts `seconds`.
ClipPtr Silent(const std::string& name, double seconds);
/// Reads a 16-bit PCM WAV file.
ClipPtr ReadWav(const std::filesystem::path& file, std::string name, std::string* error = nullptr);
void ClearCache();
} // namespace AudioClips

/// What a backend was asked to do, as the null backend records it.
struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop, Pause, Resume, Volume, ListenerVolume };
    Kind kind;
    int channel = -1;  // -1 for the listener
    std::string clip;  // plays only
    float value = 0;   // volumes
    bool loop = false; // plays only
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int OpenChannel() = 0;
    virtual void CloseChannel(int channel) = 0;
    /// Replaces what the channel plays with `clip`.
    virtual void Play(int channel, const ClipPtr& clip, bool loop) = 0;
    /// Plays `clip` once on top of what the channel already plays.
    virtual void PlayOneShot(int channel, const ClipPtr& clip) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
};

namespace Audio {
/// A channel number never handed out before, whichever backend plays, so channels opened before a
/// change of backend never share a number with new ones.
int NewChannelNumber();
} // namespace Audio

/// Plays nothing; keeps a log of every request.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    int OpenChannel() override { return Audio::NewChannelNumber(); }
    void CloseChannel(int) override {}
    void Play(int channel, const ClipPtr& clip, bool loop) override;
    void PlayOneShot(int channel, const ClipPtr& clip) override;
    void Stop(int channel) override;
    void Pause(int channel) override { events.push_back({AudioEvent::Kind::Pause, channel, {}, 0, false}); }
    void Resume(int channel) override { events.push_back({AudioEvent::Kind::Resume, channel, {}, 0, false}); }
    void SetVolume(int channel, float volume) override;
    void SetListenerVolume(float volume) override;
    bool IsPlaying(int channel) const override;

    std::vector<AudioEvent> events;

private:
    std::vector<int> playing;
};

namespace Audio {
/// The backend in use (the null backend until OpenDevice succeeds or another is set).
AudioBackend& Backend();
/// The null backend's log, or nullptr when another backend plays.
NullAudioBackend* Recorder();
/// Opens the sound device through SDL2_mixer, falling back to SDL's dummy driver when there is
/// no device; returns false (and keeps the null backend) when even that fails.
bool OpenDevice();
/// Back to a fresh null backend (tests, shutdown). Channels opened before keep their numbers
/// but play on nothing.
void UseNullBackend();
void CloseDevice();
} // namespace Audio

/// The global listener volume (0..1) over every channel.
namespace AudioListener {
float volume();
void setVolume(float v);
} // namespace AudioListener

void RegisterAudioTypes(ClassDB& db);

} // namespace vq
