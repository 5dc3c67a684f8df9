/*
 * Plays the exit dialog in a simulated game and checks how it opens, what each answer does and
 * that an ended game stays still. The tests move the game clock to set moments, tap or press the
 * back key, and then read the pictures, the music and the trace. A trace position noted before the
 * action keeps the events of the opening out of the checks. Yes shuts the sound down and ends the
 * app, while No and the back key fade to the menu.
 */
#include <cmath>
#include <string>

#include "front_test.h"

using engine::Vec2;
using front::runUntil;

namespace {
constexpr const char* kYes = "gfx/ButtonYes1.png";
constexpr const char* kNo = "gfx/ButtonNo1.png";

class ExitTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneExit");
    // Moments given to `at` count from one frame before the clock as `start` leaves it.
    t0 = sim.time() - front::kFrame;
  }
  // The clock only runs forward: a moment already passed runs no frame, so a test must ask for its
  // moments in rising order.
  void at(double t) { runUntil(sim, t0 + t); }
  double t0 = 0;
};
} // namespace

TEST_F(ExitTest, TheDialogDropsItsTitleAndPopsItsQuestionAndButtonsIn) {
  EXPECT_GT(sim.findPicture("gfx/TitleMenu.png")->positionY(), 1000.0f);
  struct Expected {
    const char* picture;
    Vec2 position;
    double settledBy; // 0.2 s wait plus its own time
  };
  // Sorted by settling time, because the loop below only moves forward: it looks at 0.65, 0.71,
  // 0.75, 0.81, 0.95 and 1.01 s.
  const Expected parts[] = {{"gfx/Teks.png", {512, 196}, 0.7}, {kYes, {357, 112}, 0.8}, {kNo, {667, 112}, 1.0}};
  for (const Expected& e : parts) {
    EXPECT_EQ(sim.findPicture(e.picture)->scale(), 0.0f) << e.picture;
  }
  for (const Expected& e : parts) {
    at(e.settledBy - 0.05);
    // The distance from 1 is taken without its sign, so a scale that has overshot its final size
    // counts as unsettled too.
    EXPECT_GT(std::abs(sim.findPicture(e.picture)->scale() - 1.0f), 1e-4) << e.picture << " still growing";
    at(e.settledBy + 0.01);
    EXPECT_NEAR(sim.findPicture(e.picture)->scale(), 1.0f, 1e-4) << e.picture;
    EXPECT_EQ(sim.findPicture(e.picture)->position(), e.position) << e.picture;
  }
  EXPECT_NEAR(sim.findPicture("gfx/TitleMenu.png")->positionY(), 520, 1e-3);
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg") << "the dialog keeps or starts the main theme";
}

TEST_F(ExitTest, YesEndsTheApp) {
  // The last button settles at 1.0 s, so at 1.1 s the whole dialog stands still.
  at(1.1);
  const int before = front::traceSize(sim);
  sim.tap(centreOf(kYes));
  EXPECT_EQ(front::effectsSince(sim, before), std::vector<std::string>{"sfx/touch.ogg"});
  const int shutdown = front::indexOf(sim, "sound", "action", "shutdown", before);
  ASSERT_GE(shutdown, 0) << "the sound engine is shut down";
  ASSERT_EQ(sim.events("exit").size(), 1U);
  EXPECT_GT(front::indexOf(sim, "exit", "", "", before), shutdown) << "then the director ends";
  EXPECT_TRUE(sim.ended());
  EXPECT_TRUE(front::eventsSince(sim, before, "scene").empty()) << "no fade, no next scene";
}

// A host may still tell an ended game of the background, the foreground, a new surface, touches
// and the back key (a window closing, a device switching apps): the game does nothing any more.
TEST_F(ExitTest, AfterYesTheEndedGameAnswersNothing) {
  at(1.1);
  // The place is looked up while the dialog still runs, so the later tap needs nothing from the
  // ended game.
  const Vec2 yes = centreOf(kYes);
  sim.tap(yes);
  ASSERT_TRUE(sim.ended());
  const int before = front::traceSize(sim);
  // Texture reloads are counted apart from the trace, so that one without an event would still
  // show.
  const std::size_t reloads = engine::textureCache().reloadCount();
  sim.background();
  sim.wait(1);
  sim.foreground();
  sim.surface();
  sim.tap(yes);
  sim.back();
  sim.tilt(0.5);
  sim.wait(1);
  EXPECT_EQ(front::traceSize(sim), before) << sim.trace().events().back().json();
  EXPECT_EQ(engine::textureCache().reloadCount(), reloads);
}

// No and the back key return to the menu with the music stopped.
class ExitNoTest : public ExitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExitNoTest, ReturnsToASilentMenuWhoseTitleStartsTheThemeAgain) {
  const bool backKey = GetParam();
  at(1.1);
  // The theme has to be playing first, or the stop checked below would prove little.
  ASSERT_EQ(sim.sound().music(), "sfx/theme.ogg");
  const int before = front::traceSize(sim);
  if (backKey) {
    sim.back();
  } else {
    sim.tap(centreOf(kNo));
  }
  const auto changes = front::eventsSince(sim, before, "scene");
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0].text("to"), "SceneMenu");
  EXPECT_NEAR(changes[0].number("fade"), 0.2, 1e-6);
  const int stop = front::indexOf(sim, "music", "action", "stop", before);
  // Checked before the order, because the -1 of a missing stop would also count as earlier than
  // the menu.
  ASSERT_GE(stop, 0);
  EXPECT_LT(stop, front::indexOf(sim, "scene", "to", "SceneMenu", before)) << "the music stops before the menu";
  EXPECT_EQ(front::effectsSince(sim, before).back(), "sfx/touch.ogg");
  EXPECT_FALSE(sim.ended());

  // The two looks, 2.3 s and 2.5 s after leaving, pin the start of the theme to the 0.2 s between
  // them.
  const double left = sim.time();
  runUntil(sim, left + 2.3);
  EXPECT_TRUE(sim.sound().music().empty()) << "the menu comes back silent";
  runUntil(sim, left + 2.5);
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg") << "the title's second sound starts the theme";
}

INSTANTIATE_TEST_SUITE_P(Exit, ExitNoTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "BackKey" : "No");
                         });

TEST_F(GameTest, TheBackKeyGoesBetweenTheMenuAndTheExitDialogAndOnlyYesCloses) {
  start("SceneMenu");
  // Repeated rounds show that going back and forth leaves nothing behind that changes the next
  // trip.
  for (int round = 0; round < 3; ++round) {
    sim.wait(0.5);
    sim.back();
    // Longer than the 0.2 s fade, so the next scene has taken over when its name is read.
    sim.wait(0.3);
    ASSERT_EQ(sim.sceneName(), "SceneExit") << "round " << round;
    sim.wait(0.5);
    sim.back();
    sim.wait(0.3);
    ASSERT_EQ(sim.sceneName(), "SceneMenu") << "round " << round;
    EXPECT_FALSE(sim.ended());
  }
  sim.back();
  // Leaves room for a 0.2 s fade and the 0.8 s that Yes needs to settle.
  sim.wait(1.2);
  ASSERT_TRUE(sim.tapPicture(kYes));
  EXPECT_TRUE(sim.ended());
  // Counted over the whole run, so none of the earlier back presses may have recorded an exit.
  EXPECT_EQ(sim.events("exit").size(), 1U);
}
