/*
 * Reads 16-bit PCM WAV files into shared clips and plays them through whichever backend sits in
 * BackendSlot: a null one that records calls as events, or one built on SDL2_mixer. The null
 * backend is there from the start, OpenDevice replaces it once a device opens, and CloseDevice
 * puts a null one back. Callers hold engine channel numbers, which the mixer backend spreads over
 * a fixed pool of mixer channels. Clips keep their file's own format; the mixer backend converts
 * them when it first plays them.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Console.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

namespace vq {

// Samples are interleaved, so 44100 of them in 2 channels at 22050 Hz last 1 second. An override
// of zero or more wins over the samples.
double AudioClip::length() const {
    if (lengthOverride >= 0) return lengthOverride;
    if (sampleRate <= 0 || channels <= 0) return 0;
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

// ---- clips ----------------------------------------------------------------------------------

namespace {

std::filesystem::path& ClipFolder() {
    // The environment is read once, at first use, and an empty VELQUOR_CLIPS counts as unset.
    static std::filesystem::path folder = [] {
        if (const char* env = std::getenv("VELQUOR_CLIPS"); env && *env) return std::filesystem::path(env);
        return std::filesystem::path(VELQUOR_DEFAULT_CLIP_DIR);
    }();
    return folder;
}

std::map<std::string, ClipPtr>& ClipCache() {
    static std::map<std::string, ClipPtr> cache;
    return cache;
}

// Little-endian: the bytes 22 56 00 00 (hex) give 0x5622, or 22050. The top byte is made unsigned
// before its shift because 128 or more would not fit a signed int there.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

void AudioClips::SetFolder(const std::filesystem::path& folder) {
    ClipFolder() = folder;
    // The cache is keyed by name alone, so clips from the old folder would otherwise answer for
    // the new one.
    ClipCache().clear();
}

std::filesystem::path AudioClips::Folder() { return ClipFolder(); }

void AudioClips::ClearCache() { ClipCache().clear(); }

// Walks the chunks after the 12-byte header and returns at the first "data" chunk. On failure the
// result is nullptr, with the reason in `error` when the caller passed one.
ClipPtr AudioClips::ReadWav(const std::filesystem::path& file, std::string name, std::string* error) {
    auto fail = [&](const std::string& why) -> ClipPtr {
        if (error) *error = why;
        return nullptr;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open " + file.string());
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(file.string() + " is not a WAV file");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Le32(&bytes[at + 4]);
        const size_t body = at + 8;
        // espeak-ng streams its output and leaves the data size at its largest value.
        const size_t available = std::min<size_t>(size, bytes.size() - body);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
            // The 16 bytes checked above cover these reads, the last of which ends at body + 16.
            if (Le16(&bytes[body]) != 1 || Le16(&bytes[body + 14]) != 16)
                return fail(file.string() + " is not 16-bit PCM");
            clip->channels = Le16(&bytes[body + 2]);
            clip->sampleRate = static_cast<int>(Le32(&bytes[body + 4]));
            haveFormat = clip->channels > 0 && clip->sampleRate > 0;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            if (!haveFormat) return fail(file.string() + " has its samples before its format");
            // An odd last byte is dropped: 7 bytes make 3 samples.
            clip->samples.resize(available / 2);
            for (size_t i = 0; i < clip->samples.size(); ++i)
                clip->samples[i] = static_cast<int16_t>(Le16(&bytes[body + 2 * i]));
            return clip;
        }
        // Chunks are padded to an even length, and the size leaves the pad byte out: a body at 44
        // with size 5 puts the next chunk at 50.
        at = body + available + (available & 1);
    }
    return fail(file.string() + " has no samples");
}

ClipPtr AudioClips::Load(const std::string& name) {
    auto& cache = ClipCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string error;
    ClipPtr clip = ReadWav(ClipFolder() / (name + ".wav"), name, &error);
    if (!clip) Debug::LogWarning("sound clip \"" + name + "\" is missing: " + error);
    // A failure is cached as nullptr too, so a missing clip is read and warned about once until
    // the cache is cleared.
    cache[name] = clip;
    return clip;
}

// The clip has a length but no samples, so the mixer backend starts nothing for it.
ClipPtr AudioClips::Silent(const std::string& name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthOverride = seconds;
    return clip;
}

// ---- null backend -----------------------------------------------------------------------------

void NullAudioBackend::Play(int channel, const ClipPtr& clip, bool loop) {
    events.push_back({AudioEvent::Kind::Play, channel, clip ? clip->name : "", 0, loop});
    // A channel is listed once however often it plays, and the clip's length is not consulted, so
    // it stays listed until it is removed, as Stop does.
    if (std::find(playing.begin(), playing.end(), channel) == playing.end()) playing.push_back(channel);
}

void NullAudioBackend::PlayOneShot(int channel, const ClipPtr& clip) {
    // One-shots are recorded but not added to `playing`, so IsPlaying does not see them here.
    events.push_back({AudioEvent::Kind::PlayOneShot, channel, clip ? clip->name : "", 0, false});
}

void NullAudioBackend::Stop(int channel) {
    events.push_back({AudioEvent::Kind::Stop, channel, {}, 0, false});
    playing.erase(std::remove(playing.begin(), playing.end(), channel), playing.end());
}

void NullAudioBackend::SetVolume(int channel, float volume) {
    events.push_back({AudioEvent::Kind::Volume, channel, {}, volume, false});
}

void NullAudioBackend::SetListenerVolume(float volume) {
    events.push_back({AudioEvent::Kind::ListenerVolume, -1, {}, volume, false});
}

bool NullAudioBackend::IsPlaying(int channel) const {
    return std::find(playing.begin(), playing.end(), channel) != playing.end();
}

// ---- SDL2_mixer backend ---------------------------------------------------------------------

namespace {

// Adding 0.5 rounds to the nearest step; the clamp keeps out-of-range volumes within the mixer's
// scale.
int ToMixVolume(float v) { return std::clamp(static_cast<int>(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }

// One engine channel can sound on several mixer channels at once, since one-shots overlap. `owner`
// ties each mixer channel to the engine channel that last used it, and `groups` keeps volume and
// pause per engine channel.
class MixerBackend final : public AudioBackend {
public:
    MixerBackend() {
        Mix_AllocateChannels(mixChannels);
        owner.assign(mixChannels, -1);
    }
    ~MixerBackend() override {
        // Playback must end before the chunks go, because the mixer reads straight from their
        // buffers.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        chunks.clear();
    }
    const char* name() const override { return "SDL2_mixer"; }
    int OpenChannel() override { return Audio::NewChannelNumber(); }
    void CloseChannel(int channel) override {
        Stop(channel);
        groups.erase(channel);
    }
    void Play(int channel, const ClipPtr& clip, bool loop) override {
        Stop(channel);
        Start(channel, clip, loop ? -1 : 0);
    }
    void PlayOneShot(int channel, const ClipPtr& clip) override { Start(channel, clip, 0); }
    void Stop(int channel) override {
        for (int i = 0; i < mixChannels; ++i)
            if (owner[static_cast<size_t>(i)] == channel) {
                Mix_HaltChannel(i);
                owner[static_cast<size_t>(i)] = -1;
            }
    }
    void Pause(int channel) override {
        // Remembered as well as applied, so a sound started while the channel is paused starts
        // paused.
        groups[channel].paused = true;
        ForOwned(channel, [](int i) { Mix_Pause(i); });
    }
    void Resume(int channel) override {
        groups[channel].paused = false;
        ForOwned(channel, [](int i) { Mix_Resume(i); });
    }
    void SetVolume(int channel, float volume) override {
        groups[channel].volume = volume;
        ForOwned(channel, [&](int i) { Mix_Volume(i, ToMixVolume(volume)); });
    }
    void SetListenerVolume(float volume) override { Mix_MasterVolume(ToMixVolume(volume)); }
    bool IsPlaying(int channel) const override {
        // `owner` is not reset when a sound ends by itself, so Mix_Playing has to confirm it. A
        // paused sound still counts as playing.
        for (int i = 0; i < mixChannels; ++i)
            if (owner[static_cast<size_t>(i)] == channel && Mix_Playing(i)) return true;
        return false;
    }

private:
    struct Group {
        float volume = 1;
        bool paused = false;
    };
    template <class Fn> void ForOwned(int channel, Fn&& fn) {
        for (int i = 0; i < mixChannels; ++i)
            if (owner[static_cast<size_t>(i)] == channel && Mix_Playing(i)) fn(i);
    }
    // Returns the clip's converted chunk, made on first use and then reused. A failed conversion
    // is not stored, so the next play tries again.
    Mix_Chunk* ChunkOf(const ClipPtr& clip) {
        auto it = chunks.find(clip.get());
        if (it != chunks.end()) return it->second.chunk.get();
        if (clip->samples.empty()) return nullptr;
        // The mixer was opened at the clips' own rate; convert anything else once.
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, deviceFormat,
                              static_cast<Uint8>(deviceChannels), deviceRate) < 0)
            return nullptr;
        Entry e;
        e.clip = clip;
        const size_t bytes = clip->samples.size() * 2;
        // SDL converts in place, so the buffer needs room for the largest intermediate size:
        // len_mult times the input.
        e.buffer.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(e.buffer.data(), clip->samples.data(), bytes);
        cvt.len = static_cast<int>(bytes);
        cvt.buf = e.buffer.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
        const Uint32 outBytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
        e.chunk.reset(Mix_QuickLoad_RAW(e.buffer.data(), outBytes));
        Mix_Chunk* chunk = e.chunk.get();
        // Moving the entry keeps the vector's storage where it is, so the chunk's pointer into it
        // stays valid.
        chunks.emplace(clip.get(), std::move(e));
        return chunk;
    }
    void Start(int channel, const ClipPtr& clip, int loops) {
        if (!clip) return;
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return;
        const int i = Mix_PlayChannel(-1, chunk, loops);
        if (i < 0) return; // every mixer channel busy: the sound is dropped
        // Takes the mixer channel over from whichever engine channel used it before, so a later
        // Stop there cannot cut this sound off.
        owner[static_cast<size_t>(i)] = channel;
        const Group& g = groups[channel];
        // Mixer channels keep the volume of their previous sound, so it is set on each start.
        Mix_Volume(i, ToMixVolume(g.volume));
        if (g.paused) Mix_Pause(i);
    }

    struct ChunkFree {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    // Holding the clip keeps its address, the map key, from being reused by another clip. `chunk`
    // is declared after `buffer` so that it is destroyed first, as it points into it.
    struct Entry {
        ClipPtr clip;
        std::vector<Uint8> buffer;
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };

public:
    int deviceRate = 22050;
    Uint16 deviceFormat = AUDIO_S16SYS;
    int deviceChannels = 2;

private:
    static constexpr int mixChannels = 32;
    std::vector<int> owner;
    std::map<int, Group> groups;
    std::map<const AudioClip*, Entry> chunks;
};

// Holds a null backend from first use, so Backend() has something to return before a device is
// opened.
std::unique_ptr<AudioBackend>& BackendSlot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

float listenerVolume = 1;
bool sdlAudioUp = false;

} // namespace

int Audio::NewChannelNumber() {
    // Numbers are not reused, even across backends, and start at 0, which leaves -1 free to mean
    // no owner.
    static int next = 0;
    return next++;
}

AudioBackend& Audio::Backend() { return *BackendSlot(); }

// Gives nullptr while the mixer backend is in use. The pointer dies when the backend is replaced.
NullAudioBackend* Audio::Recorder() { return dynamic_cast<NullAudioBackend*>(BackendSlot().get()); }

void Audio::UseNullBackend() {
    BackendSlot() = std::make_unique<NullAudioBackend>();
    listenerVolume = 1;
}

bool Audio::OpenDevice() {
    // Undoes the SDL start when the mixer fails to open, so the second attempt initialises audio
    // afresh and picks up the driver hint.
    auto open = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    if (!open()) {
        Debug::LogWarning(std::string("no sound device (") + Mix_GetError() + "); playing on the dummy driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!open()) {
            Debug::LogWarning(std::string("sound is off: ") + Mix_GetError());
            return false;
        }
    }
    sdlAudioUp = true;
    auto backend = std::make_unique<MixerBackend>();
    int channels = 2;
    // The device may not have opened with the values asked for, and ChunkOf converts to what it
    // really uses.
    Mix_QuerySpec(&backend->deviceRate, &backend->deviceFormat, &channels);
    backend->deviceChannels = channels;
    Debug::Log(std::string("sound through ") + SDL_GetCurrentAudioDriver());
    BackendSlot() = std::move(backend);
    // Passes on a volume set before the device was opened.
    BackendSlot()->SetListenerVolume(listenerVolume);
    return true;
}

void Audio::CloseDevice() {
    // Destroys the mixer backend first, because its destructor closes the mixer, which needs SDL
    // audio still running.
    UseNullBackend();
    if (sdlAudioUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioUp = false;
    }
}

float AudioListener::volume() { return listenerVolume; }

void AudioListener::setVolume(float v) {
    listenerVolume = std::clamp(v, 0.0f, 1.0f);
    Audio::Backend().SetListenerVolume(listenerVolume);
}

void RegisterAudioTypes(ClassDB& db) { db.RegisterComponent<AudioSource>("AudioSource"); }

} // namespace vq
