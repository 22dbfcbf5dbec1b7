/*
 * Drives the sound manager inside a launched game, over a null audio backend that records what the
 * channels are asked to do. The fixture writes a save with chosen switches and volumes, launches
 * the game on it and hands back the live manager, so starting volumes arrive by way of the save.
 * The tests then read the volumes of the music and sound sources or the recorded events, and run
 * frames where a change waits on game time. Launching can leave events of its own, so tests that
 * read the list clear it first.
 */
#include "engine/audio/Audio.h"
#include "game/core/DataBase.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolsManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // The backend is shared by the whole process, so it is set anew around each test. SetUp runs
    // before the test body calls Launch, so the backend is in place when the game starts.
    void SetUp() override { Audio::UseNullBackend(); }
    void TearDown() override { Audio::UseNullBackend(); }

    // Call it once at most in a test, and before using the manager: it writes the save and then
    // launches the fixture's single harness. The frame it runs lets start-up finish before the
    // manager is handed out.
    SoundManager& Launch(bool gameMusic = true, float musicVolume = 0.4f, bool gameSound = true,
                         float soundVolume = 1) {
        AllData saved;
        saved.gameMusic = gameMusic;
        saved.musicVolume = musicVolume;
        saved.gameSound = gameSound;
        saved.soundVolume = soundVolume;
        game.WriteSave(saved);
        game.Launch();
        game.RunFrames(1);
        SoundManager* sm = ToolsManager::SoundManager();
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns a reference.
        EXPECT_NE(sm, nullptr);
        return *sm;
    }

    GameHarness game;
};

TEST_F(SoundManagerTest, ChannelsStartAtTheirSavedVolumesUnlessSwitchedOff) {
    struct Case {
        bool gameMusic, gameSound;
        float music, sound;
    };
    // The saved volumes are 0.4 and 0.7 in all three cases, so an expected 0 can come only from
    // the switch being off.
    for (const Case& c : {Case{true, true, 0.4f, 0.7f}, Case{false, true, 0, 0.7f}, Case{true, false, 0.4f, 0}}) {
        SCOPED_TRACE(std::string("music ") + (c.gameMusic ? "on" : "off") + ", sound " + (c.gameSound ? "on" : "off"));
        // A harness for each case, since each needs its own save and launch; the fixture's own
        // stays unlaunched here.
        GameHarness run;
        AllData saved;
        saved.gameMusic = c.gameMusic;
        saved.musicVolume = 0.4f;
        saved.gameSound = c.gameSound;
        saved.soundVolume = 0.7f;
        run.WriteSave(saved);
        run.Launch();
        run.RunFrames(1);
        SoundManager* sm = ToolsManager::SoundManager();
        ASSERT_NE(sm, nullptr);
        EXPECT_FLOAT_EQ(sm->musicSource->volume(), c.music);
        EXPECT_FLOAT_EQ(sm->soundSource->volume(), c.sound);
        // Ducking while accelerating never brings back music the player switched off.
        sm->HudAccelHandingStatus(true);
        sm->HudAccelHandingStatus(false);
        EXPECT_FLOAT_EQ(sm->musicSource->volume(), c.music);
    }
}

TEST_F(SoundManagerTest, SwitchesSetTheConfiguredDefaultsAndStoreTheirState) {
    // The saved 0.4 and 0.7 differ from the 1.0 and 0.8 expected after switching on, so going back
    // to a saved volume would be noticed.
    SoundManager& sm = Launch(/*gameMusic=*/false, 0.4f, /*gameSound=*/false, 0.7f);

    sm.Set_MusicStatus(false);
    EXPECT_FLOAT_EQ(sm.musicSource->volume(), 0.0f);
    EXPECT_FALSE(ToolsManager::DB()->allData.gameMusic);
    // On again: the configured default, not the saved slider volume.
    sm.Set_MusicStatus(true);
    EXPECT_FLOAT_EQ(sm.musicSource->volume(), 1.0f);
    EXPECT_TRUE(ToolsManager::DB()->allData.gameMusic);
    sm.defaultSoundSourceVolume = 0.8f;
    sm.Set_SoundStatus(true);
    EXPECT_FLOAT_EQ(sm.soundSource->volume(), 0.8f);
    EXPECT_TRUE(ToolsManager::DB()->allData.gameSound);
}

TEST_F(SoundManagerTest, EveryClipMemberHasARealClip) {
    SoundManager& sm = Launch();
    for (const std::string& name : SoundManager::ClipMemberNames()) {
        const ClipPtr clip = *sm.ClipMember(name);
        ASSERT_NE(clip, nullptr) << name;
        // Turns away a clip that is present but has next to no length.
        EXPECT_GT(clip->length(), 0.05) << name;
    }
    // The sizes are checked before the loops, which would pass without testing anything on empty
    // lists.
    ASSERT_EQ(sm.AppSounds.size(), 3u);
    ASSERT_EQ(sm.startAnimationSound.size(), 5u);
    for (const ClipPtr& clip : sm.AppSounds) EXPECT_NE(clip, nullptr);
    for (const ClipPtr& clip : sm.startAnimationSound) EXPECT_NE(clip, nullptr);
    EXPECT_NE(sm.RandomAppSound(), nullptr);
}

TEST_F(SoundManagerTest, SoundWithVolumeRestoresAfterTheClipInGameTimeAndWaitsWhilePaused) {
    SoundManager& sm = Launch(true, 0.4f, true, 0.9f);
    NullAudioBackend* heard = Audio::Recorder();
    ASSERT_NE(heard, nullptr);
    heard->events.clear();

    sm.PlaySoundWithVolume(AudioClips::Silent("twoSeconds", 2.0), 0.3f);
    EXPECT_FLOAT_EQ(sm.soundSource->volume(), 0.3f);
    ASSERT_GE(heard->events.size(), 2u);
    // The one-shot has to be the last event: the volume is lowered first, so the clip does not
    // begin at the old 0.9.
    EXPECT_EQ(heard->events.back().kind, AudioEvent::Kind::PlayOneShot);
    EXPECT_EQ(heard->events.back().clip, "twoSeconds");

    game.RunFrames(60); // 1 s
    EXPECT_FLOAT_EQ(sm.soundSource->volume(), 0.3f);
    game.world.time.timeScale = 0;
    // If the wait ran on real time, 4 s would have gone by here and the volume would already be
    // back at 0.9.
    game.RunFrames(180); // 3 s of real time, none of game time
    EXPECT_FLOAT_EQ(sm.soundSource->volume(), 0.3f);
    game.world.time.timeScale = 1;
    // 60 frames before the pause and 62 after it make about 2.03 s of game time, just past the 2 s
    // clip.
    game.RunFrames(62);
    EXPECT_FLOAT_EQ(sm.soundSource->volume(), 0.9f);
    // The restored volume must also reach the backend, not just the source's own value.
    EXPECT_EQ(heard->events.back().kind, AudioEvent::Kind::Volume);
}

// Each call goes back to the volume it found. The first finds 0.9 and sets 0.5; the second finds
// 0.5 and sets 0.2. The first restores 0.9 after 1 s and the second 0.5 after 2 s, so 0.5 is what
// remains at 2.5 s.
TEST_F(SoundManagerTest, OverlappingSoundWithVolumeEndsAtTheFirstSequencesVolume) {
    SoundManager& sm = Launch(true, 0.4f, true, 0.9f);
    sm.PlaySoundWithVolume(AudioClips::Silent("long", 1.0), 0.5f);
    sm.PlaySoundWithVolume(AudioClips::Silent("longer", 2.0), 0.2f);
    game.RunFrames(150);
    EXPECT_FLOAT_EQ(sm.soundSource->volume(), 0.5f);
}

TEST_F(SoundManagerTest, DuckingTwiceLowersTwiceAndOneReleaseRestoresTheSavedVolume) {
    SoundManager& sm = Launch(true, 0.7f);
    sm.HudAccelHandingStatus(true);
    sm.HudAccelHandingStatus(true);
    // Two presses take 0.7 down to 0.3, compared with a tolerance because the value comes from
    // float arithmetic. The release sets the saved volume outright instead of undoing one step.
    EXPECT_NEAR(sm.musicSource->volume(), 0.3f, 1e-5);
    sm.HudAccelHandingStatus(false);
    EXPECT_FLOAT_EQ(sm.musicSource->volume(), 0.7f);
}

TEST_F(SoundManagerTest, ChannelsPlayStopAndPauseAsAsked) {
    SoundManager& sm = Launch();
    NullAudioBackend* heard = Audio::Recorder();
    heard->events.clear();

    sm.PlayMusic_Menu();
    sm.PlayMusic_Menu(); // starts again from the beginning
    sm.PlaySound(sm.buttonPress);
    sm.PlaySound(sm.CheckPoint); // overlaps the click
    sm.PlaySoundAfterStop(sm.tryAgainVocal);
    sm.Pause();
    sm.UnPause();

    using K = AudioEvent::Kind;
    // The first event comes from PlayMusic_Menu, so its channel identifies the music channel for
    // the checks below.
    const int music = static_cast<int>(heard->events[0].channel);
    std::vector<std::pair<K, std::string>> seen;
    for (const AudioEvent& e : heard->events) seen.emplace_back(e.kind, e.clip);
    // PlaySoundAfterStop accounts for a Stop followed by a one-shot, while Pause and UnPause give
    // two events each, one for either channel.
    const std::vector<std::pair<K, std::string>> expected{{K::Play, "menuBG"},
                                                          {K::Play, "menuBG"},
                                                          {K::PlayOneShot, "buttonPress"},
                                                          {K::PlayOneShot, "CheckPoint"},
                                                          {K::Stop, ""},
                                                          {K::PlayOneShot, "tryAgainVocal"},
                                                          {K::Pause, ""},
                                                          {K::Pause, ""},
                                                          {K::Resume, ""},
                                                          {K::Resume, ""}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(heard->events[0].loop);
    EXPECT_NE(heard->events[2].channel, music);
    EXPECT_TRUE(sm.musicSource->isPlaying());
    sm.Stop_PlayingSound();
    EXPECT_EQ(heard->events.back().kind, K::Stop);
    // The stop must land on the channel that played the button click, leaving the music channel
    // alone.
    EXPECT_EQ(heard->events.back().channel, heard->events[2].channel);
}

} // namespace
} // namespace vq::test
