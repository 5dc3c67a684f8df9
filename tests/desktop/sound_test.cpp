// The SDL2_mixer sound backend on SDL's silent device (it mixes as a real one would), and with no
// device at all. Looping sounds only, so that nothing ends while a test looks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/sdl/sdl_sound.h"

using engine::sdl::MixerSound;

namespace {

std::string asset(const std::string& name) {
  return std::string(AIRPORT_ASSET_DIR) + "/" + name;
}

// Gives each test a freshly opened mixer. The driver variable is set before open() because SDL
// reads it when audio starts. If opening fails, the ASSERT in SetUp keeps the test body from
// running.
class MixerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(mixer.open()) << "the silent device opens like a real one";
  }
  void TearDown() override { mixer.close(); }

  // The short name identifies the sound and the full path locates its file; the last argument
  // makes it loop.
  unsigned loop(const char* name) { return mixer.playEffect(name, asset(name), true); }

  MixerSound mixer;
};

} // namespace

TEST_F(MixerTest, EffectsPlayUnderTheirIdsAndStopPauseAndResumeAsAsked) {
  const unsigned touch = loop("sfx/touch.ogg");
  const unsigned run = loop("sfx/run1.ogg");
  EXPECT_NE(touch, run);
  EXPECT_TRUE(mixer.isEffectAudible(touch));
  EXPECT_TRUE(mixer.isEffectAudible(run));
  EXPECT_EQ(mixer.channelsPlaying(), 2);

  // Paused sounds fall silent but keep their ids: the same two are heard again after the resume.
  mixer.pauseAllEffects();
  EXPECT_FALSE(mixer.isEffectAudible(touch));
  EXPECT_FALSE(mixer.isEffectAudible(run));
  mixer.resumeAllEffects();
  EXPECT_TRUE(mixer.isEffectAudible(touch));
  EXPECT_TRUE(mixer.isEffectAudible(run));

  mixer.stopEffect(run);
  EXPECT_FALSE(mixer.isEffectAudible(run));
  EXPECT_TRUE(mixer.isEffectAudible(touch)) << "only the sound of that id stops";
  mixer.stopAllEffects();
  EXPECT_FALSE(mixer.isEffectAudible(touch));
  EXPECT_EQ(mixer.channelsPlaying(), 0);
  // Still two after everything has stopped, so the decoded data outlives the sounds that played
  // it.
  EXPECT_EQ(mixer.decodedEffects(), 2u) << "each file is decoded once";
}

// Stopping the first sound frees its channel, which the second may then take. The stale id must no
// longer reach that channel, or a late stop would cut off the wrong sound.
TEST_F(MixerTest, AStoppedSoundsIdNeverStopsALaterSoundOnTheSameChannel) {
  const unsigned first = loop("sfx/touch.ogg");
  mixer.stopEffect(first);
  const unsigned second = loop("sfx/touch.ogg");
  mixer.stopEffect(first);
  EXPECT_TRUE(mixer.isEffectAudible(second));
}

TEST_F(MixerTest, ManySoundsAtOnceAllPlay) {
  std::vector<unsigned> ids;
  // Well beyond the 8 channels SDL_mixer starts with, so the backend has to provide more; none of
  // the earlier sounds may be cut off to make room.
  for (int i = 0; i < 40; ++i) {
    ids.push_back(loop("sfx/touch.ogg"));
  }
  for (unsigned id : ids) {
    EXPECT_TRUE(mixer.isEffectAudible(id)) << id;
  }
  EXPECT_EQ(mixer.channelsPlaying(), 40);
}

TEST_F(MixerTest, MusicPlaysPausesResumesAndStops) {
  EXPECT_FALSE(mixer.isMusicPlaying());
  mixer.playMusic("sfx/theme.ogg", asset("sfx/theme.ogg"), true);
  EXPECT_TRUE(mixer.isMusicPlaying());
  EXPECT_TRUE(mixer.isMusicAudible());
  // Both answers turn false on a pause. They differ only when music was asked for but cannot be
  // heard, as in the tests without a device.
  mixer.pauseMusic();
  EXPECT_FALSE(mixer.isMusicPlaying());
  EXPECT_FALSE(mixer.isMusicAudible());
  mixer.resumeMusic();
  EXPECT_TRUE(mixer.isMusicPlaying());
  EXPECT_TRUE(mixer.isMusicAudible());
  // Started without stopping the first track, so the switch itself has to replace it.
  mixer.playMusic("sfx/gameplay.ogg", asset("sfx/gameplay.ogg"), true);
  EXPECT_EQ(mixer.music(), "sfx/gameplay.ogg") << "a new track takes the old one's place";
  EXPECT_TRUE(mixer.isMusicAudible());
  mixer.stopMusic();
  EXPECT_FALSE(mixer.isMusicPlaying());
  EXPECT_FALSE(mixer.isMusicAudible());
}

TEST_F(MixerTest, AFileThatIsNoSoundPlaysSilentlyAndTheRestGoesOn) {
  // A font: the file exists but cannot be decoded as sound.
  const char* notSound = "fonts/Dimbo.ttf";
  const unsigned bad = mixer.playEffect(notSound, asset(notSound), true);
  // The caller still gets a usable id, and stopping it below does no harm to the sounds that
  // follow.
  EXPECT_NE(bad, 0u);
  EXPECT_FALSE(mixer.isEffectAudible(bad));
  mixer.stopEffect(bad);
  mixer.playMusic(notSound, asset(notSound), true);
  EXPECT_FALSE(mixer.isMusicAudible());
  const unsigned good = loop("sfx/touch.ogg");
  EXPECT_TRUE(mixer.isEffectAudible(good));
}

TEST_F(MixerTest, AfterShutdownNothingPlays) {
  loop("sfx/touch.ogg");
  // Calls made afterwards are still accepted, they just make no sound. TearDown then calls close()
  // on a mixer already shut down, so that order has to work as well.
  mixer.shutdown();
  EXPECT_FALSE(mixer.hasDevice());
  const unsigned later = loop("sfx/touch.ogg");
  EXPECT_FALSE(mixer.isEffectAudible(later));
  mixer.playMusic("sfx/theme.ogg", asset("sfx/theme.ogg"), true);
  EXPECT_FALSE(mixer.isMusicAudible());
  EXPECT_EQ(mixer.channelsPlaying(), 0);
}

// Uses its own mixer because the fixture insists on a successful open. The environment belongs to
// the whole process, so the dummy driver is put back at the end for the tests that follow.
TEST(MixerWithoutDevice, TheGameRunsSilentAndIsAnsweredAsWithSound) {
  ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  MixerSound mixer;
  EXPECT_FALSE(mixer.open());
  EXPECT_FALSE(mixer.hasDevice());
  const unsigned a = mixer.playEffect("sfx/touch.ogg", asset("sfx/touch.ogg"), true);
  const unsigned b = mixer.playEffect("sfx/touch.ogg", asset("sfx/touch.ogg"), false);
  EXPECT_NE(a, 0u);
  // Ids stay distinct and non-zero without a device, so the game's bookkeeping needs no special
  // case.
  EXPECT_NE(a, b);
  EXPECT_FALSE(mixer.isEffectAudible(a));
  mixer.pauseAllEffects();
  mixer.resumeAllEffects();
  mixer.stopEffect(a);
  mixer.stopAllEffects();
  mixer.playMusic("sfx/theme.ogg", asset("sfx/theme.ogg"), true);
  // isMusicPlaying() answers from what the game asked for, not from what is heard; pause, resume
  // and stop below change it just as they do with a device.
  EXPECT_TRUE(mixer.isMusicPlaying()) << "started and neither stopped nor paused";
  mixer.pauseMusic();
  EXPECT_FALSE(mixer.isMusicPlaying());
  mixer.resumeMusic();
  EXPECT_TRUE(mixer.isMusicPlaying());
  mixer.stopMusic();
  EXPECT_FALSE(mixer.isMusicPlaying());
  EXPECT_EQ(mixer.channelsPlaying(), 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(MixerOpenedInTheBackground, WhatTheGameStartedMeanwhileBeginsWhenTheDeviceIsThere) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerSound mixer;
  // The calls up to finishOpening() are made without waiting for the device, and must have the
  // same effect whether it is ready by then or not.
  mixer.openInBackground();
  const unsigned looping = mixer.playEffect("sfx/touch.ogg", asset("sfx/touch.ogg"), true);
  const unsigned stopped = mixer.playEffect("sfx/run1.ogg", asset("sfx/run1.ogg"), true);
  mixer.stopEffect(stopped);
  mixer.playMusic("sfx/theme.ogg", asset("sfx/theme.ogg"), true);
  // Ends the opening before anything is checked; without it the results would depend on timing.
  mixer.finishOpening();
  ASSERT_TRUE(mixer.hasDevice());
  EXPECT_FALSE(mixer.isOpening());
  EXPECT_TRUE(mixer.isEffectAudible(looping)) << "started while the device was opening";
  EXPECT_FALSE(mixer.isEffectAudible(stopped)) << "stopped before the device came";
  // Only the looping effect counts: the stopped one never takes a channel, and SDL_mixer plays
  // music outside the effect channels.
  EXPECT_EQ(mixer.channelsPlaying(), 1);
  EXPECT_TRUE(mixer.isMusicAudible());
  EXPECT_GT(mixer.openingMilliseconds(), 0);
  mixer.close();
}

TEST(MixerOpenedInTheBackground, AMissingDeviceLeavesTheGameSilentAsBefore) {
  ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  MixerSound mixer;
  mixer.openInBackground();
  const unsigned a = mixer.playEffect("sfx/touch.ogg", asset("sfx/touch.ogg"), true);
  mixer.playMusic("sfx/theme.ogg", asset("sfx/theme.ogg"), true);
  // poll() has to turn true when opening fails as well as when it succeeds, or this loop would
  // never end. Yielding leaves the processor to the opening in the meantime.
  while (!mixer.poll()) {
    std::this_thread::yield();
  }
  EXPECT_FALSE(mixer.hasDevice());
  EXPECT_FALSE(mixer.isEffectAudible(a));
  EXPECT_TRUE(mixer.isMusicPlaying()) << "the game is answered as with sound";
  mixer.close();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}
