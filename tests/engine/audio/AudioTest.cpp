/*
 * Exercises clip loading, the refusal of malformed wave files and the control of audio sources.
 * The fixture selects the null backend before each test and closes the device afterwards, so the
 * tests start with no sound card in use. Most of the playback checks read the recorder's event
 * list, where both the order and the number of entries matter. The last test opens a real device
 * over the null backend and checks only what the source reports about itself.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/GameHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace vq {
namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { Audio::UseNullBackend(); }
    void TearDown() override { Audio::CloseDevice(); }
};

TEST_F(AudioTest, GeneratedClipsLoadWithTheirLengths) {
    const ClipPtr music = AudioClips::Load("menuBG");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->length(), 5.0) << "a music loop of several bars";
    const ClipPtr voice = AudioClips::Load("goodJobVocal");
    ASSERT_NE(voice, nullptr);
    EXPECT_GT(voice->length(), 0.3);
    EXPECT_LT(voice->length(), 3.0);
    // The comparison is of pointers, so a second load that built an equal clip would still fail
    // here.
    EXPECT_EQ(AudioClips::Load("menuBG"), music) << "loaded once and shared";
    EXPECT_EQ(AudioClips::Load("noSuchClip"), nullptr);
}

TEST_F(AudioTest, BrokenWaveFilesAreRefusedWithAReason) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The explicit lengths, 20 here and 16 in the cases below, keep the embedded zero bytes.
    // Without them the string would end at the first one, and both binary cases would be cut
    // short.
    const std::string header = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20);
    const std::vector<Case> cases = {
        {"empty", "", "not a WAV"},
        {"text", "hello there, not a sound", "not a WAV"},
        {"float", header + std::string("\x03\0\x01\0\x22\x56\0\0\x88\x58\x01\0\x04\0\x20\0", 16), "16-bit PCM"},
        {"nosamples", header + std::string("\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 16), "no samples"},
    };
    for (const Case& c : cases) {
        dir.Write(std::string(c.name) + ".wav", c.bytes);
        std::string error;
        EXPECT_EQ(AudioClips::ReadWav(dir / (std::string(c.name) + ".wav"), c.name, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(AudioTest, TheNullBackendRecordsWhatEachChannelWasAskedToDo) {
    World world;
    GameObject* go = world.CreateGameObject("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    auto* other = go->AddComponent<AudioSource>();
    NullAudioBackend* heard = Audio::Recorder();
    ASSERT_NE(heard, nullptr);
    // The checks below index events from 0, so anything recorded while the components were added
    // has to go first.
    heard->events.clear();

    const ClipPtr click = AudioClips::Silent("click", 0.1);
    source->setVolume(1.5f); // clamped
    source->PlayOneShot(click);
    source->PlayOneShot(click);
    other->clip = AudioClips::Silent("loop", 4);
    other->loop = true;
    other->Play();
    other->Pause();
    EXPECT_FALSE(other->isPlaying());
    other->UnPause();
    EXPECT_TRUE(other->isPlaying());
    AudioListener::setVolume(0.25f);
    go->SetActive(false); // a disabled channel falls silent

    using K = AudioEvent::Kind;
    // One volume change, two one-shots, play, pause, resume and the listener volume make seven.
    // Deactivating the object then adds one stop for each of its two sources, giving nine.
    ASSERT_EQ(heard->events.size(), 9u);
    EXPECT_EQ(heard->events[0].kind, K::Volume);
    EXPECT_FLOAT_EQ(heard->events[0].value, 1.0f);
    EXPECT_EQ(heard->events[1].kind, K::PlayOneShot);
    EXPECT_EQ(heard->events[2].kind, K::PlayOneShot);
    EXPECT_EQ(heard->events[3].kind, K::Play);
    EXPECT_TRUE(heard->events[3].loop);
    EXPECT_NE(heard->events[3].channel, heard->events[1].channel);
    EXPECT_EQ(heard->events[4].kind, K::Pause);
    EXPECT_EQ(heard->events[5].kind, K::Resume);
    EXPECT_EQ(heard->events[6].kind, K::ListenerVolume);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_EQ(heard->events[7].kind, K::Stop);
    EXPECT_EQ(heard->events[8].kind, K::Stop);
    EXPECT_FALSE(other->isPlaying());
    // The listener volume is static and outlives this world, so it is put back for the tests that
    // follow.
    AudioListener::setVolume(1);
}

TEST_F(AudioTest, TheMixerPlaysOverlappingOneShotsAndStopsThemTogether) {
    // SDL's dummy driver mixes without a sound card.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // SDL chooses its driver when audio is initialised, so the hint has to be set before this
    // call.
    ASSERT_TRUE(Audio::OpenDevice());
    EXPECT_EQ(std::string(Audio::Backend().name()), "SDL2_mixer");
    World world;
    auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    const ClipPtr clip = AudioClips::Load("coinEffect");
    ASSERT_NE(clip, nullptr);
    source->PlayOneShot(clip);
    source->PlayOneShot(clip);
    // The state belongs to the source, not to one clip: with two one-shots running, a single
    // Pause, UnPause or Stop has to change the answer for both.
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
} // namespace vq
