/*
 * Plays the scene "SceneMore", a scrolling list of app panels, and follows a chosen app through
 * the gate scene and back. MoreTest starts the list for each test; at() counts from its start,
 * settle() lets the snap after a release finish, and gateAskedSince() tells a tap that counted
 * from one that did not. MoreTapTest repeats one touch with different slides to find the limit of
 * a tap. The chosen app is kept in CustomVar::selectedApp, outside the scene, so tests compare it
 * with what it was or with the panel they touched.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "app/Entries.h"
#include "core/CustomVar.h"
#include "core/GateQuestions.h"
#include "core/MoreAppsVar.h"
#include "front_test.h"

using engine::Vec2;
using front::runUntil;

namespace {
constexpr const char* kPanel = "gfx/MoreApps/PanelApp.png";
constexpr const char* kGate = "ScenePersetujuan";
constexpr int kApps = MoreAppsVar::totalMoreApps;

class MoreTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneMore");
    t0 = sim.time() - front::kFrame;
  }
  void at(double t) { runUntil(sim, t0 + t); }
  // Apps count from 0 but findPicture() counts matches from 1, hence the + 1.
  engine::Node* panel(int app) { return sim.findPicture(kPanel, app + 1); }
  float firstRowY() { return panel(0)->positionY(); }
  // Waits until no panel moves any more.
  void settle() {
    // It looks before it advances, so a list already at rest costs no frame. After 120 frames it
    // gives up; FAIL leaves only this helper, and the calling test goes on with a failure
    // recorded.
    for (int i = 0; i < 120; ++i) {
      bool moving = false;
      for (int app = 0; app < kApps; ++app) {
        moving = moving || panel(app)->numberOfRunningActions() > 0;
      }
      if (!moving) {
        return;
      }
      sim.frames(1);
    }
    FAIL() << "the panels never came to rest";
  }
  // Whether the list asked for the gate since trace position `from`: the panel's click, and the
  // push once the squeeze is over when the gate is built.
  bool gateAskedSince(int from) {
    // The click alone decides, so the answer is there right after the tap, before the push. The
    // Close button makes the same sound, so the range examined must not include a tap on it.
    for (const auto& e : front::effectsSince(sim, from)) {
      if (e == "sfx/touch.ogg") {
        return true;
      }
    }
    return false;
  }
  double t0 = 0;
};

} // namespace

TEST_F(MoreTest, ThePanelsRiseIntoAGridOfIconsAndTitles) {
  EXPECT_EQ(CustomVar::fromMenu, false);
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  // The tolerance of 10 allows for the first moments of the rise, which has begun by the time
  // start() returns.
  EXPECT_NEAR(panel(0)->positionY(), 570 - 548, 10) << "the panels start 548 lower";
  at(1.01);
  for (int app = 0; app < kApps; ++app) {
    engine::Node* p = panel(app);
    ASSERT_NE(p, nullptr) << app;
    const float x[3] = {176, 512, 848};
    EXPECT_NEAR(p->positionX(), x[app % 3], 1e-3) << app;
    // Three panels to a row, filled from the left: app 7 is in column 1, row 2, so at x 512 and y
    // 570 - 374 = 196.
    const int row = app / 3;
    EXPECT_NEAR(p->positionY(), 570 - 187 * row, 1e-3) << app;
    std::vector<std::string> texts;
    bool icon = false;
    bool get = false;
    for (engine::Node* child : p->children()) {
      if (const std::string* t = child->text()) {
        texts.push_back(*t);
      }
      icon = icon || child->pictureName() == std::string("gfx/MoreApps/") + MoreAppsVar::androidPackage[app] + ".png";
      get = get || child->pictureName() == "gfx/MoreApps/ButtonGet.png";
    }
    EXPECT_TRUE(icon) << app;
    EXPECT_TRUE(get) << app;
    // Comparing whole vectors also fixes the order of the two titles and rules out further text on
    // the panel.
    EXPECT_EQ(texts, (std::vector<std::string>{MoreAppsVar::title1[app], MoreAppsVar::title2[app]})) << app;
  }
  EXPECT_NEAR(sim.findPicture("gfx/ButtonClose1.png")->scale(), 1.0f, 1e-4);
}

TEST_F(MoreTest, ATapWhileThePanelsRiseAsksForNothingAndTheListComesToRest) {
  for (double when : {0.1, 0.5, 0.9}) {
    start("SceneMore");
    // Each round starts a new scene, so the zero for at() has to move with it.
    t0 = sim.time() - front::kFrame;
    // The choice outlives the scene, so it is compared with its value before the tap rather than
    // with a fixed number.
    const int chosen = CustomVar::selectedApp;
    at(when);
    const int before = front::traceSize(sim);
    sim.tap(panel(4)->worldBoundingBox().center());
    EXPECT_FALSE(gateAskedSince(before)) << when;
    EXPECT_EQ(CustomVar::selectedApp, chosen) << when;
    settle();
    EXPECT_NEAR(firstRowY(), 570, 1e-3) << "the rows rest in place after a tap at " << when;
    EXPECT_NEAR(panel(kApps - 1)->positionY(), 196, 1e-3) << when;
  }
}

TEST_F(MoreTest, QuickReleasesNeverCarryTheRowsPastTheirRestingPlace) {
  at(1.1);
  sim.drag({512, 476}, {512, 376}, 0.1);
  // There is no settle() between the releases, so these taps can arrive while the snap from the
  // drag is still running. The point is the gap between the rows, 476, carried 100 down by the
  // drag.
  sim.tap({512, 476 - 100});
  sim.tap({512, 476 - 100});
  settle();
  EXPECT_NEAR(firstRowY(), 570, 1e-3);
}

TEST_F(MoreTest, ReleasesSnapTheListBackToItsRestingRows) {
  at(1.1);
  // With nine apps the rows span 570 to 196: a release at rest brings the last row to 187 (9 down),
  // the next brings the first row back to 570.
  struct Step {
    float drag; // 0: a tap in the gap between rows
    float firstRow;
  };
  // Each step starts where the last one rested. A release with the first row below 570 brings it
  // up to 570; at 570 or above, the last row goes to 187 and the first to 561. So 570 + 300 = 870
  // falls back to 561, and 561 - 40 = 521 rises to 570.
  const Step steps[] = {{0, 561}, {0, 570}, {-100, 570}, {300, 561}, {50, 561}, {-40, 570}, {0, 561}};
  const Vec2 gap{512, 476};
  for (const Step& s : steps) {
    if (s.drag == 0) {
      sim.tap(gap);
    } else {
      // The drag starts in the gap too, so only the distance differs from the tap.
      sim.drag(gap, gap + Vec2{0, s.drag}, 0.2);
    }
    settle();
    EXPECT_NEAR(firstRowY(), s.firstRow, 1e-3) << "after a drag of " << s.drag;
    EXPECT_NEAR(panel(kApps - 1)->positionY() - firstRowY(), -374, 1e-3) << "the rows keep their spacing";
    EXPECT_NEAR(panel(4)->positionX(), 512, 1e-3) << "only up and down";
  }
}

TEST_F(MoreTest, TouchesInTheHeaderOrFooterNeverScrollAndLeavingThemSnaps) {
  at(1.1);
  sim.drag({512, 740}, {512, 400}, 0.2);
  EXPECT_NEAR(firstRowY(), 570, 1e-3) << "a touch that began in the header does nothing";
  sim.drag({512, 30}, {512, 400}, 0.2);
  EXPECT_NEAR(firstRowY(), 570, 1e-3) << "nor one that began in the footer";

  // A drag down into the footer stops following the finger and snaps back.
  sim.touch({512, 476});
  sim.move({512, 300});
  EXPECT_NEAR(firstRowY(), 570 - 176, 1e-3);
  sim.move({512, 60});
  // Entering the footer ends the drag with the finger still down. The first row is far below 570
  // by then, so the snap takes it up to 570.
  sim.move({512, 20});
  settle();
  EXPECT_NEAR(firstRowY(), 570, 1e-3);
  // A release that counted would find the rows at rest on 570 and send them to 561, which is how
  // the next line would notice it.
  sim.release({512, 20});
  EXPECT_NEAR(firstRowY(), 570, 1e-3) << "the release no longer counts";
}

// Only a touch that stays within 20 points of where it began, on both axes, is a tap.
struct Slide {
  const char* name;
  Vec2 by;
  // Whether the touch should count as a tap and ask for the gate.
  bool asks;
};

class MoreTapTest : public MoreTest, public ::testing::WithParamInterface<Slide> {};

TEST_P(MoreTapTest, AsksForTheGateOnlyWhenItStaysClose) {
  const Slide& s = GetParam();
  at(1.1);
  const int before = front::traceSize(sim);
  const Vec2 from = panel(4)->worldBoundingBox().center();
  sim.touch(from);
  // The halfway stop gives the list a move to follow before the final one, as a real finger would.
  sim.move(from + s.by * 0.5f);
  sim.move(from + s.by);
  sim.release(from + s.by);
  EXPECT_EQ(gateAskedSince(before), s.asks);
  if (s.asks) {
    EXPECT_EQ(CustomVar::selectedApp, 4);
    // The push comes about 0.325 s after the tap, so at 0.2 s the list is still on screen in
    // mid-squeeze.
    sim.wait(0.2);
    EXPECT_LT(panel(4)->scale(), 0.9f) << "the panel squeezes";
  }
}

// The limit itself is already too far: 20 fails where 19.5 passes. Both19 is almost 27 points long
// on the diagonal and still a tap, because each axis is judged by itself.
INSTANTIATE_TEST_SUITE_P(More, MoreTapTest,
                         ::testing::Values(Slide{"Still", {0, 0}, true}, Slide{"Across19", {19, 0}, true},
                                           Slide{"Up19", {0, 19.5f}, true}, Slide{"Both19", {-19, -19}, true},
                                           Slide{"Across20", {20, 0}, false}, Slide{"Down20", {0, -20}, false},
                                           Slide{"Across25Up5", {-25, 5}, false}, Slide{"FarAndBack", {120, 0}, false}),
                         [](const ::testing::TestParamInfo<Slide>& param) { return std::string(param.param.name); });

TEST_F(MoreTest, ADragAcrossThePanelsOnlyScrolls) {
  at(1.1);
  const int before = front::traceSize(sim);
  for (const Vec2 by : {Vec2{0, 100}, Vec2{0, -150}, Vec2{200, 0}}) {
    // Read anew in each round, since the rows may rest 9 points lower after the last snap.
    const Vec2 from = panel(4)->worldBoundingBox().center();
    sim.drag(from, from + by, 0.3);
    settle();
  }
  // Longer than the 0.325 s from tap to push, so a gate that had been asked for would be on screen
  // by now.
  sim.wait(0.5);
  EXPECT_FALSE(gateAskedSince(before));
  EXPECT_EQ(sim.sceneName(), "SceneMore");
}

// The list follows the finger that took it: another finger's moves move nothing, its lift neither
// snaps the list nor counts as a tap.
TEST_F(MoreTest, ASecondFingerNeitherJerksNorSnapsTheListTheFirstDrags) {
  at(1.1);
  const int before = front::traceSize(sim);
  const float rest = firstRowY();
  const Vec2 from = panel(4)->worldBoundingBox().center();
  sim.touch(from);
  sim.move(from + Vec2{0, 30});
  // Taken after the first finger's 30 points, so it is where panel 2 stands now.
  const Vec2 other = panel(2)->worldBoundingBox().center();
  sim.touch(other, 1);
  sim.move(other + Vec2{0, -200}, 1);
  sim.move(from + Vec2{0, 60});
  sim.release(other + Vec2{0, -200}, 1);
  // The second finger went 200 down and lifted; had either counted, the rows would have left rest
  // + 60 or a snap would be running.
  EXPECT_NEAR(firstRowY(), rest + 60, 1e-3) << "where the first finger has it";
  EXPECT_EQ(panel(0)->numberOfRunningActions(), 0) << "no snap yet";
  sim.release(from + Vec2{0, 60});
  settle();
  EXPECT_FALSE(gateAskedSince(before));
  EXPECT_NEAR(firstRowY(), 561, 1e-3) << "the first finger's release snaps the rows into place";
}

TEST_F(MoreTest, ATouchThatBeginsOnOnePanelAndEndsOnAnotherOnlySnaps) {
  at(1.1);
  const engine::Rect first = panel(0)->worldBoundingBox();
  const engine::Rect second = panel(1)->worldBoundingBox();
  ASSERT_LT(second.minX() - first.maxX(), 20.0f) << "the panels stand close enough";
  const int before = front::traceSize(sim);
  // The finger lands 1 point inside panel 0 and lifts 1 point inside panel 1, so it crosses little
  // more than the gap between them.
  const Vec2 from{first.maxX() - 1, first.midY()};
  const Vec2 to{second.minX() + 1, first.midY()};
  sim.touch(from);
  sim.release(to);
  EXPECT_FALSE(gateAskedSince(before));
  // A choice of panel 1 would leave 1 here; panel 0 is covered by the missing click, as its index
  // is 0 as well.
  EXPECT_EQ(CustomVar::selectedApp, 0);
  settle();
  EXPECT_NEAR(firstRowY(), 561, 1e-3) << "the release still snaps";
}

// The system takes a touch away (a call comes in, a gesture of its own): that is no tap, wherever
// the finger was; the list stays, comes to rest, and takes the next tap as before.
TEST_F(MoreTest, ATouchCancelledByTheSystemIsNoTap) {
  at(1.1);
  const Vec2 on = panel(4)->worldBoundingBox().center();
  const int before = front::traceSize(sim);
  sim.touch(on);
  // The runner's surface is the design size: a pixel is a point, counted from the top.
  app::touches(engine::TouchPhase::Cancelled, {{0, on.x, static_cast<float>(sim::Simulator::kSurfaceHeight) - on.y}});
  // Outlasts the delay before a push, so a cancel taken for a tap would have changed the scene.
  sim.wait(0.5);
  EXPECT_FALSE(gateAskedSince(before));
  EXPECT_TRUE(front::eventsSince(sim, before, "scene").empty());
  EXPECT_EQ(sim.sceneName(), "SceneMore");
  settle();
  EXPECT_NEAR(firstRowY(), 561, 1e-3) << "the cancel still snaps";
  // The snap has lowered panel 4 by 9 points, and the old centre still lies on it. No click had
  // been traced up to here, so the one found next belongs to this tap.
  sim.tap(on);
  EXPECT_TRUE(gateAskedSince(before));
}

TEST_F(MoreTest, CloseAndTheBackKeyReturnToTheMenu) {
  for (bool backKey : {false, true}) {
    // The first round leaves for the menu, so the second needs a list of its own.
    start("SceneMore");
    sim.wait(0.6);
    const int before = front::traceSize(sim);
    if (backKey) {
      sim.back();
    } else {
      sim.tap(centreOf("gfx/ButtonClose1.png"));
    }
    const auto changes = front::eventsSince(sim, before, "scene");
    ASSERT_EQ(changes.size(), 1U) << backKey;
    EXPECT_EQ(changes[0].text("to"), "SceneMenu");
    EXPECT_EQ(changes[0].text("action"), "replace");
    EXPECT_NEAR(changes[0].number("fade"), 0.2, 1e-6);
    EXPECT_EQ(front::effectsSince(sim, before).back(), "sfx/touch.ogg");
    // Lets the 0.2 s fade finish before the next round starts a scene.
    sim.wait(0.3);
  }
}

// How a grown-up leaves the gate that the list pushed: its Close button, the back key, or the right
// answers and Open, which asks the platform to open the chosen app.
enum class GateExit { Close, BackKey, Open };

struct GateVisit {
  int app;
  GateExit exit;
};

TEST_F(MoreTest, AChosenAppSqueezesItsPanelAndPushesTheGateWhichReturnsToTheListAsItWas) {
  at(1.1);
  // Both ways of cancelling come first. The rounds share one list, so each also shows that the
  // visit before left it usable.
  const GateVisit visits[] = {{7, GateExit::Close}, {3, GateExit::BackKey}, {0, GateExit::Open}, {8, GateExit::Open}};
  for (const GateVisit& v : visits) {
    SCOPED_TRACE(v.app);
    const int before = front::traceSize(sim);
    sim.tap(panel(v.app)->worldBoundingBox().center());
    // The squeeze is timed from the tap itself, taken as two frames before the call returned.
    const double tapped = sim.time() - 2 * front::kFrame;
    ASSERT_TRUE(gateAskedSince(before));
    // A second panel tapped during the squeeze does not retarget the gate.
    sim.tap(panel((v.app + 1) % kApps)->worldBoundingBox().center());
    // Just before the push at 0.325 s, the last chance to note where the rows stand for the
    // comparison after the return.
    runUntil(sim, tapped + 0.3);
    const float restY = firstRowY();
    runUntil(sim, tapped + 0.4);
    const auto changes = front::eventsSince(sim, before, "scene");
    // A single change also shows that the second panel's tap did not queue another push.
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].text("action"), "push");
    EXPECT_EQ(changes[0].text("to"), kGate);
    EXPECT_NEAR(changes[0].t - tapped, 0.325, 2 * front::kFrame);
    EXPECT_EQ(CustomVar::selectedApp, v.app) << "the gate opens the app that was tapped";
    ASSERT_EQ(sim.sceneName(), kGate);
    EXPECT_EQ(front::indexOf(sim, "effect", "action", "stop-all", before), -1) << "the list leaves its sounds be";
    EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");

    sim.wait(2.2); // the gate's opening
    const int inGate = front::traceSize(sim);
    switch (v.exit) {
    case GateExit::Close:
      ASSERT_TRUE(sim.tapPicture("gfx/ButtonClose1.png"));
      break;
    case GateExit::BackKey:
      sim.back();
      break;
    case GateExit::Open: {
      std::vector<std::pair<float, int>> questions; // by x, left to right
      // The gate shows three of its questions, so each possible picture is looked for and the
      // matches are sorted by x to answer them from left to right.
      for (int n = 1; n <= gate::kQuestionCount; ++n) {
        for (engine::Node* q : sim.nodesShowing("gfx/Quest" + std::to_string(n) + ".png")) {
          questions.emplace_back(q->worldBoundingBox().center().x, n);
        }
      }
      std::sort(questions.begin(), questions.end());
      ASSERT_EQ(questions.size(), 3U);
      for (const auto& [x, n] : questions) {
        // Letters count from 1: an expected letter of 2 gives 'A' + 1, the picture of button B.
        ASSERT_TRUE(sim.tapPicture(std::string("gfx/ButtonChoose") +
                                   static_cast<char>('A' + gate::expectedLetter(n) - 1) + "1.png"));
      }
      ASSERT_TRUE(sim.tapPicture("gfx/ButtonOpen2.png")) << "Open is enabled by the right answers";
      break;
    }
    }
    sim.frames(1);
    const auto back = front::eventsSince(sim, inGate, "scene");
    ASSERT_EQ(back.size(), 1U);
    EXPECT_EQ(back[0].text("action"), "pop");
    ASSERT_EQ(sim.sceneName(), "SceneMore");
    // This covers the whole run, so on the fourth visit it also holds the third's call. The last
    // entry is the one to compare, and its time shows that it belongs to this visit.
    const auto opened = sim.events("bridge", "method", "openOtherApps");
    if (v.exit == GateExit::Open) {
      ASSERT_FALSE(opened.empty());
      EXPECT_EQ(opened.back().text("arg"), MoreAppsVar::androidPackage[v.app]);
      EXPECT_GT(opened.back().t, sim.time() - 0.1);
    }
    EXPECT_NEAR(firstRowY(), restY, 1e-3) << "the list is as it was left";
    EXPECT_NEAR(panel(v.app)->scale(), 1.0f, 1e-4);

    // And usable again: it scrolls and snaps back.
    sim.drag({512, 476}, {512, 400}, 0.2);
    settle();
    EXPECT_NEAR(firstRowY(), 570, 1e-3);
  }
  EXPECT_EQ(sim.events("bridge", "method", "openOtherApps").size(), 2U) << "only Open reaches the platform";
  // After four visits to the gate, Close must still replace the list with the menu instead of
  // popping back to something older.
  const int closing = front::traceSize(sim);
  sim.tap(centreOf("gfx/ButtonClose1.png"));
  const auto more = front::eventsSince(sim, closing, "scene");
  ASSERT_EQ(more.size(), 1U);
  EXPECT_EQ(more[0].text("to"), "SceneMenu");
  EXPECT_EQ(more[0].text("action"), "replace");
}
