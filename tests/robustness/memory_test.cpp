// Pictures, fonts and sounds that need more memory than there is: a small file that decodes to a
// gigabyte is refused by its size before anything is allocated, and a load that cannot have its
// room is reported once while the game runs on. Under a limit of address space, as on a device with
// little memory, in a child process of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/log.h"
#include "hosts/sim/simulator.h"
#include "robustness/damaged_tree.h"
#include "testkit/pixel_sink.h"
#include "testkit/play.h"

#ifdef AIRPORT_WITH_MIXER
#include "engine/backends/sdl/sdl_sound.h"
#endif

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// What a child reports back: 0 when all went as it should.
enum Outcome { Fine = 0, NoMenu = 1, NoMap = 2, NotReported = 3, Repeated = 4, Silent = 5, NoSound = 6, Reported = 7 };

TEST(PictureSize, APictureIsCappedByThePixelsItDecodesTo) {
  std::string reason;
  // 16384 x 16384 at one bit a pixel: a file of some 33 kB, within the deflate ratio of its
  // packed rows, that would take a gigabyte as RGBA.
  const auto packed = robust::blackOneBitPng(16384, 16384);
  ASSERT_LT(packed.size(), 40000U);
  EXPECT_FALSE(engine::decodePng(packed, &reason));
  EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
  EXPECT_NE(reason.find("16384 x 16384"), std::string::npos) << reason;

  // The cap itself decodes; one column more does not, whichever side it is on.
  const auto atTheCap = engine::decodePng(robust::blackOneBitPng(4096, 4096), &reason);
  ASSERT_TRUE(atTheCap) << reason;
  EXPECT_EQ(atTheCap->rgba.size(), 4096U * 4096U * 4U);
  EXPECT_EQ(atTheCap->rgba[3], 0xFF) << "grey is expanded to opaque RGBA";
  for (const auto& [w, h] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{{4097, 4096}, {16384, 1025}}) {
    EXPECT_FALSE(engine::decodePng(robust::blackOneBitPng(w, h), &reason)) << w << " x " << h;
    EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
  }
  EXPECT_TRUE(engine::decodePng(robust::blackOneBitPng(16384, 1024), &reason)) << "a long strip within the cap";
}

// The map's middle background replaced, then the map opened from the menu with only `headroom`
// bytes of address space to spare.
struct PictureCase {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
  std::size_t headroom;
  const char* says;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.name;
}

class PictureUnderAMemoryLimit : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureUnderAMemoryLimit, IsReportedOnceAndTheGameRunsOn) {
  if (!robust::memoryLimitsApply()) {
    GTEST_SKIP() << "the address sanitizer ends a program that runs out of memory";
  }
  const PictureCase c = GetParam();
  robust::AssetCopy copy;
  const std::string picture = "gfx/BG2Map.png";
  robust::writeFile(copy.root() + "/" + picture, robust::blackOneBitPng(c.width, c.height));
  const int status = robust::inChild({c.headroom}, [&] {
    robust::MessageCapture messages;
    sim::Options options;
    options.assets = copy.root();
    sim::Simulator sim(options);
    if (!play::launchToMenu(sim) || !sim.tapPicture("gfx/ButtonMap1.png")) {
      return NoMenu;
    }
    if (!play::waitForScene(sim, "SceneMap", 3)) {
      return NoMap;
    }
    sim.wait(1);
    if (c.says == nullptr) {
      return messages.containing(picture).empty() ? Fine : Reported;
    }
    const auto about = messages.containing("cannot load picture " + picture + " (" + c.says);
    if (about.size() != 1) {
      std::fprintf(stderr, "%zu lines about %s, of %zu\n", about.size(), picture.c_str(), messages.lines().size());
      return NotReported;
    }
    return messages.repeated().empty() ? Fine : Repeated;
  });
  EXPECT_EQ(status, Fine);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureUnderAMemoryLimit,
                         ::testing::Values(
                             // Would take a gigabyte: refused by its size, so a limit of 512 MiB is never reached.
                             PictureCase{"PackedHuge", 16384, 16384, 512 * kMiB, "picture too large"},
                             // Within the cap, 64 MiB as RGBA, with less than that to spare: the
                             // runner needs its size alone, and decodes nothing (see below for a
                             // screen, which does).
                             PictureCase{"NoRoomForItsPixels", 4096, 4096, 40 * kMiB, nullptr}),
                         [](const ::testing::TestParamInfo<PictureCase>& p) { return std::string(p.param.name); });

// On a screen the same picture is decoded: with no room for its pixels it is reported once and
// shows nothing, and the frames go on.
TEST(PictureUnderAMemoryLimit, OnAScreenWithNoRoomForItsPixelsIsReportedOnceAndTheFramesGoOn) {
  if (!robust::memoryLimitsApply()) {
    GTEST_SKIP() << "the address sanitizer ends a program that runs out of memory";
  }
  robust::AssetCopy copy;
  const std::string picture = "gfx/BG2Map.png";
  robust::writeFile(copy.root() + "/" + picture, robust::blackOneBitPng(4096, 4096));
  const int status = robust::inChild({40 * kMiB}, [&] {
    robust::MessageCapture messages;
    play::PixelSink renderer;
    engine::Runtime runtime(engine::RuntimeConfig{copy.root(), "", &renderer, nullptr, nullptr});
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* big = engine::Sprite::create(picture);
    scene->addChild(big);
    scene->addChild(engine::Sprite::create("gfx/ButtonMap1.png"));
    engine::director().runWithScene(scene);
    for (int i = 0; i < 30; ++i) {
      engine::director().frame();
    }
    if (engine::director().frameCount() != 30 || big->texture() == nullptr || big->texture()->gpuHandle != 0) {
      return NoMap;
    }
    const auto about =
        messages.containing("cannot load picture " + picture + " (not enough memory for its 4096 x 4096 pixels");
    if (about.size() != 1) {
      return NotReported;
    }
    return messages.repeated().empty() ? Fine : Repeated;
  });
  EXPECT_EQ(status, Fine);
}

// A font file larger than the memory there is: its labels show nothing, the game plays on.
TEST(FontUnderAMemoryLimit, IsReportedOnceAndTheGameRunsOn) {
  if (!robust::memoryLimitsApply()) {
    GTEST_SKIP() << "the address sanitizer ends a program that runs out of memory";
  }
  robust::AssetCopy copy;
  robust::writeHoleFile(copy.root() + "/fonts/Dimbo.ttf", 1024 * kMiB);
  const int status = robust::inChild({256 * kMiB}, [&] {
    robust::MessageCapture messages;
    sim::Options options;
    options.assets = copy.root();
    sim::Simulator sim(options);
    if (!play::launchToMenu(sim) || !play::playFromMenu(sim)) {
      return NoMenu;
    }
    const auto about = messages.containing("cannot load font fonts/Dimbo.ttf (not enough memory");
    if (about.size() != 1) {
      return NotReported;
    }
    return messages.repeated().empty() ? Fine : Repeated;
  });
  EXPECT_EQ(status, Fine);
}

#ifdef AIRPORT_WITH_MIXER
// The desktop mixer reads a sound whole before it decodes it: one larger than the memory there is
// plays silently, once reported, and the others still play.
TEST(SoundUnderAMemoryLimit, PlaysSilentlyOnceReportedAndTheOthersStillPlay) {
  if (!robust::memoryLimitsApply()) {
    GTEST_SKIP() << "the address sanitizer ends a program that runs out of memory";
  }
  robust::AssetCopy copy;
  const std::string root = copy.root() + "/";
  const std::string huge = "sfx/touch.ogg";
  robust::writeHoleFile(root + huge, 1024 * kMiB);
  const int status = robust::inChild({256 * kMiB}, [&] {
    return robust::withSilentMixer([&](engine::sdl::MixerSound& mixer, const robust::MessageCapture& messages) {
      for (int i = 0; i < 3; ++i) {
        if (mixer.isEffectAudible(mixer.playEffect(huge, root + huge, true))) {
          return NoSound;
        }
      }
      if (!mixer.isEffectAudible(mixer.playEffect("sfx/applause.ogg", root + "sfx/applause.ogg", true))) {
        return Silent;
      }
      if (messages.containing("cannot play sound " + huge + " (not enough memory").size() != 1) {
        return NotReported;
      }
      return messages.repeated().empty() ? Fine : Repeated;
    });
  });
  EXPECT_EQ(status, Fine);
}
#endif

} // namespace
