/*
 * Checks the game's shared services inside the test process: the music switch, which theme may
 * replace which, sound names, number padding in labels, and the random generator with the shuffle
 * built on it. The service tests call GlobalVar on a launched game and read the effect back from
 * the simulator's trace and sound state, clearing the trace first where earlier events would mix
 * in. The generator tests need no launched game: they seed the game's generator and the C
 * library's with the same number and compare what comes out.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "core/SceneBase.h"
#include "engine/engine.h"
#include "support/game_test.h"

namespace {
class ServicesTest : public GameTest {
protected:
  ServicesTest() { sim.launch(); }
};
} // namespace

TEST_F(ServicesTest, AFreshInstallAllowsMusic) {
  EXPECT_TRUE(GlobalVar::isMusicEnabled());
  GlobalVar::setMusicEnabled(false);
  EXPECT_FALSE(GlobalVar::isMusicEnabled());
  const auto writes = sim.events("setting");
  ASSERT_FALSE(writes.empty());
  // The comparison starts at "key", so whatever the line holds before it, such as its time, does
  // not matter.
  EXPECT_EQ(writes.back().json().substr(writes.back().json().find("\"key\"")), R"("key":"MUSIC","value":false})");
}

TEST_F(ServicesTest, TheMainThemeNeverInterruptsWhatPlays) {
  engine::audio().stopBackgroundMusic();
  GlobalVar::playGameTheme();
  GlobalVar::playMainTheme();
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  engine::audio().stopBackgroundMusic();
  GlobalVar::playMainTheme();
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
}

TEST_F(ServicesTest, TheGameThemeRestartsFromItsBeginning) {
  GlobalVar::playGameTheme();
  sim.trace().clear();
  GlobalVar::playGameTheme();
  std::vector<std::string> actions;
  for (const auto& e : sim.events("music")) {
    actions.push_back(e.text("action") + " " + e.text("name"));
  }
  // Each entry is action, space, name. The stop event gives no name, which leaves "stop " with its
  // trailing space.
  EXPECT_EQ(actions, (std::vector<std::string>{"stop ", "play sfx/gameplay.ogg"}));
}

TEST_F(ServicesTest, WithMusicOffNoThemeStartsButEffectsPlay) {
  engine::audio().stopBackgroundMusic();
  GlobalVar::setMusicEnabled(false);
  sim.trace().clear();
  GlobalVar::playMainTheme();
  GlobalVar::playGameTheme();
  EXPECT_TRUE(musicPlayed().empty());
  EXPECT_EQ(sim.sound().music(), "");
  EXPECT_NE(GlobalVar::playEffect("sfx/touch"), 0U);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
}

TEST_F(ServicesTest, SoundNamesGetTheExtensionAndTooLongOnesPlayNothing) {
  sim.trace().clear();
  const std::string longest(1019, 'a'); // with ".ogg": 1023 bytes, the most the buffer holds
  EXPECT_NE(GlobalVar::playEffect(longest), 0U);
  // One more letter makes 1020 + 4 = 1024 bytes with the extension, past the limit, and the call
  // returns 0, the id that means nothing was played.
  EXPECT_EQ(GlobalVar::playEffect(longest + "b"), 0U);
  EXPECT_EQ(GlobalVar::playEffectLoop(std::string(5000, 'x')), 0U);
  GlobalVar::playBackgroundMusic(std::string(2000, 'y'), true);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{longest + ".ogg"});
  EXPECT_TRUE(musicPlayed().empty());
  const unsigned loop = GlobalVar::playEffectLoop("sfx/scan");
  EXPECT_EQ(sim.sound().loopingEffects().at(loop), "sfx/scan.ogg");
}

TEST_F(ServicesTest, SetLabelWithValuePadsByType) {
  engine::Label* label = engine::Label::create("x", "fonts/Dimbo.ttf", 20);
  struct Case {
    int value, type;
    const char* text;
  };
  // Types 1 to 4 are the least number of digits: 42 with type 4 gives "0042", while 12345 keeps
  // all five digits, since padding never cuts.
  const Case cases[] = {{7, 4, "0007"},  {42, 4, "0042"}, {512, 4, "0512"},    {2048, 4, "2048"},
                        {7, 2, "07"},    {42, 2, "42"},   {5, 3, "005"},       {50, 3, "050"},
                        {500, 3, "500"}, {7, 1, "7"},     {12345, 4, "12345"}, {0, 4, "0000"}};
  for (const Case& c : cases) {
    GlobalVar::setLabelWithValue(label, c.value, c.type);
    EXPECT_EQ(label->string(), c.text) << c.value << " type " << c.type;
  }
  // The expected "0000" is what the last case above, {0, 4}, left in the label; a case added after
  // it changes this expectation.
  GlobalVar::setLabelWithValue(label, 9, 5);
  EXPECT_EQ(label->string(), "0000") << "another type leaves the label as it was";
  GlobalVar::setLabelWithValue(nullptr, 1, 1);
}

TEST(Random, MatchesThePosixGenerator) {
  GlobalVar::seedRandom(0);
  ::srand48(0);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(GlobalVar::random().next(), ::lrand48()) << "draw " << i;
  }
  GlobalVar::seedRandom(123456789);
  ::srand48(123456789);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(GlobalVar::random().next(), ::lrand48());
  }
}

TEST(Random, GetRandomStaysInItsRangeAndFollowsTheGenerator) {
  GlobalVar::seedRandom(0);
  ::srand48(0);
  for (int i = 0; i < 500; ++i) {
    const int v = GlobalVar::getRandom(3, 8);
    // Both bounds are included, so 3 to 8 is six values: a draw of 13 gives 3 + 13 % 6 = 4. Each
    // call must use exactly one draw, or the two generators fall out of step.
    EXPECT_EQ(v, 3 + ::lrand48() % 6);
  }
  EXPECT_EQ(GlobalVar::getRandom(0, 0), 0);
  EXPECT_EQ(GlobalVar::getRandom(-5, -5), -5);
  const int extreme = GlobalVar::getRandom(-2147483647 - 1, 2147483647);
  (void)extreme; // the whole int range must not overflow
}

TEST(Shuffle, IsFisherYatesOverTheGameGenerator) {
  for (int n : {2, 3, 6, 9}) {
    GlobalVar::seedRandom(0);
    std::vector<int> a(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      a[static_cast<std::size_t>(i)] = i;
    }
    SceneBase::shuffle(a.data(), n);

    ::srand48(0);
    std::vector<int> b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      b[static_cast<std::size_t>(i)] = i;
    }
    for (int i = 0; i < n - 1; ++i) {
      const auto r = static_cast<unsigned>(::lrand48());
      // Maps a 31-bit draw to an index from i to n - 1. With n = 3 and i = 0 the divisor is
      // 715827882 + 1, and the largest draw, 2147483647, gives 2. Without the + 1 that draw would
      // give 3, one past the end.
      const unsigned j = static_cast<unsigned>(i) + r / (2147483647U / static_cast<unsigned>(n - i) + 1U);
      std::swap(b[static_cast<std::size_t>(i)], b[j]);
    }
    EXPECT_EQ(a, b) << "n=" << n;
    // shuffledRange(n) is that shuffle of 0 ... n - 1.
    GlobalVar::seedRandom(0);
    EXPECT_EQ(SceneBase::shuffledRange(n), b) << "n=" << n;
  }
  EXPECT_TRUE(SceneBase::shuffledRange(0).empty());
}

TEST(Shuffle, OneElementStaysAndTwoSwapAboutHalfTheTime) {
  GlobalVar::seedRandom(0);
  int one[1] = {42};
  SceneBase::shuffle(one, 1);
  EXPECT_EQ(one[0], 42);
  EXPECT_EQ(GlobalVar::random().next(), (engine::Rand48(0).next())) << "n = 1 draws nothing";
  int swapped = 0;
  for (int i = 0; i < 2000; ++i) {
    int two[2] = {0, 1};
    SceneBase::shuffle(two, 2);
    swapped += two[0] == 1 ? 1 : 0;
  }
  // For 2000 fair swaps the standard deviation is about 22, so 100 is more than four of them. The
  // seed is fixed, so the count is the same on every run.
  EXPECT_NEAR(swapped, 1000, 100);
}
