// A named pipe in place of a picture, the font or a sound: opening one for reading waits for a
// writer that never comes, so a game that opened it would stand still for good. Nothing waits on
// it: each is reported once as not a plain file, and the game plays on. Each case runs in a child
// process that is ended if it stands still.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "engine/log.h"
#include "hosts/sim/simulator.h"
#include "robustness/damaged_tree.h"
#include "testkit/play.h"

#ifdef AIRPORT_WITH_MIXER
#include "engine/backends/sdl/sdl_sound.h"
#endif

namespace {

enum Outcome { Fine = 0, NoPipe = 1, Stopped = 2, NotReported = 3, Repeated = 4, NoSound = 5 };

constexpr unsigned kSecondsToStandStill = 20;

bool pipeInPlace(const std::string& path) {
  std::remove(path.c_str());
  return ::mkfifo(path.c_str(), 0600) == 0;
}

struct PipeCase {
  const char* name;
  const char* file;
  const char* says; // the start of its message
};

void PrintTo(const PipeCase& c, std::ostream* out) {
  *out << c.name;
}

class PipeInPlace : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipeInPlace, IsNotWaitedOnAndIsNamedOnce) {
  const PipeCase c = GetParam();
  robust::AssetCopy copy;
  if (!pipeInPlace(copy.root() + "/" + c.file)) {
    GTEST_SKIP() << "no named pipes here";
  }
  const int status = robust::inChild({0, kSecondsToStandStill}, [&] {
    robust::MessageCapture messages;
    sim::Options options;
    options.assets = copy.root();
    sim::Simulator sim(options);
    if (!play::launchToMenu(sim) || !play::playFromMenu(sim)) {
      return Stopped;
    }
    sim.wait(2);
    if (messages.containing(std::string(c.says) + c.file + " (not a plain file)").size() != 1) {
      return NotReported;
    }
    return messages.repeated().empty() ? Fine : Repeated;
  });
  EXPECT_EQ(status, Fine) << "142: the game stood still at the pipe";
}

INSTANTIATE_TEST_SUITE_P(Assets, PipeInPlace,
                         ::testing::Values(PipeCase{"Picture", "gfx/SceneSplash/BGSplash.png", "cannot load picture "},
                                           PipeCase{"Font", "fonts/Dimbo.ttf", "cannot load font "}),
                         [](const ::testing::TestParamInfo<PipeCase>& p) { return std::string(p.param.name); });

#ifdef AIRPORT_WITH_MIXER
TEST(PipeInPlaceOfASound, TheMixerDoesNotWaitOnItAndTheOthersStillPlay) {
  robust::AssetCopy copy;
  const std::string root = copy.root() + "/";
  const std::string effect = "sfx/touch.ogg";
  const std::string music = "sfx/theme.ogg";
  if (!pipeInPlace(root + effect) || !pipeInPlace(root + music)) {
    GTEST_SKIP() << "no named pipes here";
  }
  const int status = robust::inChild({0, kSecondsToStandStill}, [&] {
    return robust::withSilentMixer([&](engine::sdl::MixerSound& mixer, const robust::MessageCapture& messages) {
      for (int i = 0; i < 3; ++i) {
        mixer.playEffect(effect, root + effect, true);
        mixer.playMusic(music, root + music, true);
      }
      if (!mixer.isEffectAudible(mixer.playEffect("sfx/applause.ogg", root + "sfx/applause.ogg", true))) {
        return NoSound;
      }
      if (messages.containing("cannot play sound " + effect + " (not a plain file)").size() != 1 ||
          messages.containing("cannot play music " + music + " (not a plain file)").size() != 1) {
        return NotReported;
      }
      return messages.repeated().empty() ? Fine : Repeated;
    });
  });
  EXPECT_EQ(status, Fine) << "142: the mixer stood still at the pipe";
}
#endif

} // namespace
