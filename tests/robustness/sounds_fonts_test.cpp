// Sounds and the labels' font missing or spoilt: the game plays on, silent or without text where it
// must be, and says so once per file. The desktop mixer is given the same damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/SceneRegistry.h"
#include "engine/label.h"
#include "engine/log.h"
#include "hosts/sim/simulator.h"
#include "robustness/damaged_tree.h"
#include "testkit/activities/ticket_counter/play.h"

#ifdef AIRPORT_WITH_MIXER
#include "engine/backends/sdl/sdl_sound.h"
#endif

namespace {

using robust::Damage;

const std::vector<Damage> kFileDamage{Damage::Missing, Damage::Truncated, Damage::Empty, Damage::WrongMagic,
                                      Damage::NotAPng};

std::string nameOf(const ::testing::TestParamInfo<Damage>& p) {
  return robust::damageName(p.param);
}

// Launch, the menu, the first activity played, then every built scene for a moment.
void playAround(sim::Simulator& sim) {
  ASSERT_TRUE(play::launchToMenu(sim));
  ASSERT_TRUE(play::playFromMenu(sim));
  EXPECT_TRUE(ticket_counter::playSceneBermain1(sim));
  for (const auto& name : SceneRegistry::names()) {
    ASSERT_TRUE(sim.startScene(name)) << name;
    sim.wait(2);
    sim.tap(512, 384);
    sim.back();
    sim.wait(0.5);
  }
}

class DamagedSounds : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSounds, TheGamePlaysOnAndAMissingSoundIsNamedOnce) {
  robust::AssetCopy copy;
  const auto damaged = copy.damage("sfx", ".ogg", GetParam());
  robust::MessageCapture messages;
  sim::Options options;
  options.assets = copy.root();
  {
    sim::Simulator sim(options);
    playAround(sim);
    EXPECT_GT(sim.events("effect", "action", "play").size(), 10U) << "the game still asks for its sounds";
  }
  EXPECT_TRUE(messages.repeated().empty()) << messages.repeated().front();
  if (GetParam() == Damage::Missing) {
    const auto about = messages.containing("cannot find sound sfx/");
    EXPECT_GT(about.size(), 3U);
    EXPECT_EQ(about.size(), messages.lines().size());
  } else {
    // The recording backend does not decode; the mixer case below covers what a player hears.
    EXPECT_TRUE(messages.lines().empty()) << messages.lines().front();
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, DamagedSounds, ::testing::ValuesIn(kFileDamage), nameOf);

class DamagedFont : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFont, LabelsShowNothingTheGamePlaysOnAndTheFontIsNamedOnce) {
  robust::AssetCopy copy;
  copy.damageFile("fonts/Dimbo.ttf", GetParam());
  robust::MessageCapture messages;
  sim::Options options;
  options.assets = copy.root();
  {
    sim::Simulator sim(options);
    playAround(sim);
    engine::TextStyle style;
    style.fontFile = "fonts/Dimbo.ttf";
    style.fontSize = 40;
    EXPECT_FALSE(engine::fonts().measure("Hello", style)) << "a font that cannot load measures nothing";
  }
  EXPECT_TRUE(messages.repeated().empty()) << messages.repeated().front();
  const auto about = messages.containing("fonts/Dimbo.ttf");
  EXPECT_EQ(about.size(), 1U);
  EXPECT_EQ(messages.lines().size(), about.size());
}

INSTANTIATE_TEST_SUITE_P(Font, DamagedFont, ::testing::ValuesIn(kFileDamage), nameOf);

#ifdef AIRPORT_WITH_MIXER
class DamagedSoundsInTheMixer : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSoundsInTheMixer, PlaySilentlyOnceReportedAndTheGoodOnesStillPlay) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  robust::AssetCopy copy;
  const std::string spoilt = "sfx/touch.ogg";
  const std::string music = "sfx/theme.ogg";
  copy.damageFile(spoilt, GetParam());
  copy.damageFile(music, GetParam());
  robust::MessageCapture messages;
  engine::log::resetOnce(); // no runtime here to start the count afresh
  engine::sdl::MixerSound mixer;
  if (!mixer.open()) {
    GTEST_SKIP() << "no sound device, not even SDL's dummy one";
  }
  const std::string root = copy.root() + "/";
  // A file cut in half still holds the first half of its sound, and plays that.
  const bool nothingToPlay = GetParam() != Damage::Truncated;
  for (int i = 0; i < 5; ++i) {
    const unsigned id = mixer.playEffect(spoilt, root + spoilt, false);
    EXPECT_NE(id, 0U) << "the game is answered as with sound";
    mixer.playMusic(music, root + music, true);
    if (nothingToPlay) {
      EXPECT_FALSE(mixer.isEffectAudible(id));
      EXPECT_FALSE(mixer.isMusicAudible());
    }
  }
  EXPECT_TRUE(messages.repeated().empty()) << messages.repeated().front();
  for (const auto& file : {spoilt, music}) {
    EXPECT_LE(messages.containing(file).size(), 1U) << file;
    if (nothingToPlay) {
      EXPECT_EQ(messages.containing(file).size(), 1U) << file;
    }
  }
  const std::string good = "sfx/applause.ogg";
  EXPECT_TRUE(mixer.isEffectAudible(mixer.playEffect(good, root + good, true)));
  mixer.playMusic("sfx/gameplay.ogg", root + "sfx/gameplay.ogg", true);
  EXPECT_TRUE(mixer.isMusicAudible());
  mixer.close();
}

INSTANTIATE_TEST_SUITE_P(Mixer, DamagedSoundsInTheMixer, ::testing::ValuesIn(kFileDamage), nameOf);

// The Ogg file up to its first page that holds sound: its headers are whole, so it loads, and it
// decodes to nothing, which the mixer refuses to play ("bad frame").
std::string headersOnly(const std::string& ogg) {
  for (std::size_t page = ogg.find("OggS"); page != std::string::npos; page = ogg.find("OggS", page + 4)) {
    // A page's granule position (bytes 6 to 13) counts the samples up to its end: 0 on header pages.
    if (page + 14 <= ogg.size() && ogg.substr(page + 6, 8) != std::string(8, '\0')) {
      return ogg.substr(0, page);
    }
  }
  return {};
}

// A sound cut off after its headers, and one of no bytes: each is named once, with its reason,
// however often it is asked for, and the mixer's channels are not blamed (nor added) for it; a real
// shortage of channels, later, is still said.
TEST(SoundsInTheMixer, ASoundThatCannotPlayIsNamedOnceAndAShortageOfChannelsIsStillSaid) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  robust::AssetCopy copy;
  const std::string root = copy.root() + "/";
  const std::string cut = "sfx/touch.ogg";
  const std::string empty = "sfx/run1.ogg";
  const std::string headers = headersOnly(robust::readFile(root + cut));
  ASSERT_FALSE(headers.empty()) << "no page of sound in " << cut;
  robust::writeFile(root + cut, headers);
  robust::writeFile(root + empty, std::string());
  robust::MessageCapture messages;
  engine::log::resetOnce();
  engine::sdl::MixerSound mixer;
  if (!mixer.open()) {
    GTEST_SKIP() << "no sound device, not even SDL's dummy one";
  }
  for (int i = 0; i < 40; ++i) {
    EXPECT_FALSE(mixer.isEffectAudible(mixer.playEffect(cut, root + cut, false)));
    EXPECT_FALSE(mixer.isEffectAudible(mixer.playEffect(empty, root + empty, false)));
  }
  EXPECT_TRUE(messages.repeated().empty()) << messages.repeated().front();
  ASSERT_EQ(messages.lines().size(), 2U) << ::testing::PrintToString(messages.lines());
  EXPECT_EQ(messages.containing("cannot play sound " + cut + " (it decodes to no sound at all)").size(), 1U)
      << messages.lines().front();
  EXPECT_EQ(messages.containing("cannot play sound " + empty + " (the file is empty)").size(), 1U)
      << messages.lines().back();

  // Looping sounds hold their channels: more than the mixer can ever have make a real shortage.
  const std::string good = "sfx/applause.ogg";
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(mixer.isEffectAudible(mixer.playEffect(good, root + good, true))) << "loop " << i;
  }
  EXPECT_TRUE(messages.containing("too many sounds").empty()) << "more channels are taken as they are needed";
  for (int i = 0; i < 200; ++i) {
    mixer.playEffect(good, root + good, true);
  }
  EXPECT_EQ(messages.containing("too many sounds at once; some are left out").size(), 1U);
  mixer.close();
}
#endif

} // namespace
