/*
 * Plays the scene "SceneMap" in a simulator and compares the positions, sounds and scene changes
 * it yields with worked numbers. MapTest starts the scene afresh for each test and sets t0, the
 * zero from which at() counts seconds. Tests that need the world at rest call finishOpening()
 * first and then move it with scrollBy() or single drags. To judge what one gesture caused, a test
 * notes the trace size before it and reads the entries added since. Two fixtures derived from
 * MapTest repeat one test over a table: the ways to leave for the menu, and the station buttons.
 */
#include <algorithm>
#include <string>

#include "front_test.h"

using engine::Vec2;
using front::runUntil;

namespace {
constexpr const char* kHome = "gfx/ButtonHome1.png";
constexpr const char* kTicket = "gfx/ButtonATicket1.png";
constexpr const char* kFlight = "gfx/ButtonFlight1.png";
constexpr float kSkyY = 620; // above every station button and below Home

class MapTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneMap");
    // The zero lies one frame before the moment at which start() returned, so at(0.95) means 0.95
    // s of the scene's own time, whatever the simulator's clock reads.
    t0 = sim.time() - front::kFrame;
  }
  void at(double t) { runUntil(sim, t0 + t); }
  float screenX(const char* picture) { return centreOf(picture).x; }
  // Drags across empty sky, in pieces that fit on the screen.
  void scrollBy(float dx) {
    // A drag of -3000 becomes four of -700 and one of -200. Starting at 900 for leftward and at
    // 150 for rightward steps keeps the finger between 200 and 850. The last step equals what is
    // left, so dx reaches exactly 0 and the loop ends; a distance of 0 makes no drag.
    while (dx != 0) {
      const float step = std::clamp(dx, -700.0f, 700.0f);
      const float from = step < 0 ? 900.0f : 150.0f;
      sim.drag({from, kSkyY}, {from + step, kSkyY}, 0.2);
      dx -= step;
    }
  }
  // The slide waits 0.2 s and takes 1.5 s, so it is over at 1.7; the extra 0.05 s puts the test
  // just past it.
  void finishOpening() { at(1.75); }
  double t0 = 0;
};
} // namespace

TEST_F(MapTest, TheWorldSlidesInFromTheLeftWhileTheStationsWaitAndHomePopsIn) {
  // The whole world starts 1025 points left of its place, so the station, a background and the
  // lamp each show the same shift: 178 - 1025 = -847 for the station.
  EXPECT_NEAR(screenX(kTicket), 178 - 1025, 1e-3);
  EXPECT_NEAR(sim.findPicture("gfx/BG1Map.png")->worldBoundingBox().center().x, 512 - 1025, 1e-3);
  EXPECT_NEAR(sim.findPicture("gfx/LampuDepanButton.png")->worldBoundingBox().center().x, 1536 - 1025, 1e-3);
  EXPECT_EQ(sim.findPicture(kHome)->scale(), 0.0f);
  at(0.95);
  // At 0.95 the slide has run for 0.75 of its 1.5 s, half the way: -847 + 512.5 = -334.5. An eased
  // motion or a different delay would miss this by more than the tolerance.
  EXPECT_NEAR(screenX(kTicket), 178 - 1025 + 1025 * 0.75f / 1.5f, 0.5) << "linear, after 0.2 s";
  EXPECT_NEAR(sim.findPicture(kHome)->scale(), 1.0f, 1e-4);
  at(1.71);
  EXPECT_NEAR(screenX(kTicket), 178, 1e-3);
  EXPECT_NEAR(sim.findPicture("gfx/BG1Map.png")->worldBoundingBox().center().x, 512, 1e-3);
  // The trace size is taken before the tap so that sounds from the opening do not count as its
  // effect.
  const int before = front::traceSize(sim);
  sim.tap(centreOf(kTicket));
  EXPECT_EQ(front::effectsSince(sim, before), std::vector<std::string>{"sfx/touch.ogg"}) << "usable once in place";
}

TEST_F(MapTest, ATapDuringTheSlideCompletesItAtOnceAndNeverPressesAStation) {
  at(0.6);
  const int before = front::traceSize(sim);
  const Vec2 ticketNow = centreOf(kTicket);
  sim.tap(ticketNow);
  EXPECT_TRUE(front::effectsSince(sim, before).empty()) << "the station was not pressed";
  EXPECT_TRUE(front::eventsSince(sim, before, "scene").empty());
  // The sky is timed from the skip, not from t0, because the tap at 0.6 brings its start forward.
  const double skipped = sim.time() - 2 * front::kFrame;

  struct Place {
    const char* picture;
    float x;
  };
  // These are the resting places from the layout. Stations, backgrounds and the lamp are mixed to
  // show that the skip moves the world as one piece.
  const Place places[] = {{kTicket, 178},          {"gfx/ButtonBCheck1.png", 520}, {kFlight, 2998},
                          {"gfx/BG1Map.png", 512}, {"gfx/BG3Map.png", 2560},       {"gfx/LampuDepanButton.png", 1536}};
  for (const Place& p : places) {
    EXPECT_NEAR(screenX(p.picture), p.x, 1e-3) << p.picture;
  }
  // Usable at once: a finger on the station presses it (and sliding off lets it go unfired).
  sim.touch(centreOf(kTicket));
  EXPECT_NE(sim.findPicture("gfx/ButtonATicket2.png"), nullptr) << "shows its pressed picture";
  // The finger leaves the station before it lifts, so the press ends without a click and the map
  // stays open for the timing below.
  sim.move({600, kSkyY});
  sim.release({600, kSkyY});
  EXPECT_TRUE(front::effectsSince(sim, before).empty());
  // The sky moves at its normal pace from the skip on, and keeps it after the slide's old end.
  for (double t : {1.0, 2.0, 4.0}) {
    runUntil(sim, skipped + t);
    // The helicopter covers 3100 points in 12.5 s, 248 a second, so after 4 s it is due at -124 +
    // 992 = 868. The slide would have ended 1.1 s after the skip, so the samples at 2 and 4 s
    // would show a second start of the sky or a jump.
    EXPECT_NEAR(sim.findPicture("gfx/HeliMabul.png")->positionX(), -124 + 3100 / 12.5 * t, 1.0) << t;
    EXPECT_NEAR(sim.findPicture("gfx/PesawatMabul.png")->positionX(), -124 + 3100 / 9.5 * t, 1.0) << t;
    EXPECT_NEAR(sim.findPicture("gfx/Awan.png")->positionX(), 234 + 100 / 4.5 * t, 0.5) << t;
  }
}

TEST_F(MapTest, AFingerThatSkipsTheSlideDoesNotDragTheWorld) {
  // The slide is still running at 0.5, so the touch that begins the drag is spent on the skip and
  // its 600 points must not move the world.
  at(0.5);
  sim.drag({900, kSkyY}, {300, kSkyY}, 0.3);
  EXPECT_NEAR(screenX(kTicket), 178, 1e-3) << "the world stands at its left end";
  // The next finger drags as usual.
  sim.drag({900, kSkyY}, {300, kSkyY}, 0.3);
  EXPECT_NEAR(screenX(kTicket), 178 - 600, 1e-3);
}

// Home (and the back key) leave for the menu at any time, with the main theme.
struct HomeCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  bool backKey;
  // Seconds on the scene's clock, as at() takes them; the slide ends at 1.7.
  double when;
};

class MapHomeTest : public MapTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(MapHomeTest, LeadsToTheMenuWithTheMainTheme) {
  const HomeCase& c = GetParam();
  ASSERT_EQ(sim.sound().music(), "sfx/theme.ogg") << "the map starts the theme";
  at(c.when);
  const int before = front::traceSize(sim);
  if (c.backKey) {
    sim.back();
  } else {
    sim.tap(centreOf(kHome));
  }
  const auto changes = front::eventsSince(sim, before, "scene");
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0].text("to"), "SceneMenu");
  EXPECT_NEAR(changes[0].number("fade"), 0.2, 1e-6);
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  // An index of -1 means no such entry since the mark. The music's name alone would not show a
  // stop followed by a restart.
  EXPECT_EQ(front::indexOf(sim, "music", "action", "stop", before), -1) << "the theme plays on";
  EXPECT_EQ(front::effectsSince(sim, before).back(), "sfx/touch.ogg");
}

INSTANTIATE_TEST_SUITE_P(Map, MapHomeTest,
                         ::testing::Values(HomeCase{"HomeDuringTheSlide", false, 0.8},
                                           HomeCase{"HomeAfterTheSlide", false, 2.0},
                                           HomeCase{"BackKeyDuringTheSlide", true, 0.3},
                                           HomeCase{"BackKeyAfterTheSlide", true, 2.0}),
                         [](const ::testing::TestParamInfo<HomeCase>& param) { return std::string(param.param.name); });

TEST_F(MapTest, DraggingScrollsTheWorldWithinItsThreeScreens) {
  finishOpening();
  struct Step {
    float drag;
    float offset; // where the world stands afterwards
  };
  // The steps build on each other, so their order matters. The third leftward drag would reach
  // -2100 and is held at -2050; on the way back, -450 + 700 would be 250 and is held at 0.
  const Step steps[] = {{300, 0},     {-700, -700}, {-700, -1400}, {-700, -2050}, {-300, -2050},
                        {200, -1850}, {700, -1150}, {700, -450},   {700, 0},      {-100, -100}};
  for (const Step& s : steps) {
    scrollBy(s.drag);
    EXPECT_NEAR(screenX(kTicket), 178 + s.offset, 1e-3) << "after a drag of " << s.drag;
    EXPECT_NEAR(sim.findPicture("gfx/BG2Map.png")->worldBoundingBox().center().x, 1536 + s.offset, 1e-3);
    EXPECT_NEAR(sim.findPicture("gfx/LampuDepanButton.png")->worldBoundingBox().center().x, 1536 + s.offset, 1e-3);
  }
  // The world stands at -100 here, so -3000 runs into the right end at -2050, and 2998 - 2050 =
  // 948.
  scrollBy(-3000);
  EXPECT_NEAR(screenX(kFlight), 948, 1e-3) << "at the right end the flight button stands at 948";

  // Up and down movement is ignored.
  sim.drag({600, kSkyY}, {600, 300}, 0.2);
  EXPECT_NEAR(screenX(kFlight), 948, 1e-3);
  EXPECT_NEAR(centreOf(kFlight).y, 192, 1e-3);
  EXPECT_NEAR(sim.findPicture("gfx/BG3Map.png")->worldBoundingBox().center().y, 384, 1e-3);
}

// Wherever the drag leaves the world, its three pictures cover the whole screen, the 2 points that
// the drag goes past the world's end included.
TEST_F(MapTest, TheMapPicturesCoverTheScreenWhereverTheWorldStands) {
  finishOpening();
  // The drags add up: the world stands at 0, -1025, -2025 and finally -2050, where the limit cuts
  // the last one short.
  for (const float drag : {0.0f, -1025.0f, -1000.0f, -3000.0f}) {
    scrollBy(drag);
    // The span starts inside out, left at 1024 and right at 0, so the first piece on screen sets
    // both ends and later ones can only widen it.
    float left = 1024;
    float right = 0;
    for (const char* piece : {"gfx/BG1Map.png", "gfx/BG2Map.png", "gfx/BG3Map.png"}) {
      const engine::Rect box = sim.findPicture(piece)->worldBoundingBox();
      // A piece wholly beside the screen must not stretch the span, or it would hide an uncovered
      // edge.
      if (box.maxX() > 0 && box.minX() < 1024) {
        left = std::min(left, box.minX());
        right = std::max(right, box.maxX());
      }
      EXPECT_LE(box.minY(), 0) << piece;
      EXPECT_GE(box.maxY(), 768) << piece;
    }
    EXPECT_LE(left, 0) << "after a drag of " << drag;
    EXPECT_GE(right, 1024) << "after a drag of " << drag;
  }
}

TEST_F(MapTest, ADragThatEndsOverAStationScrollsWithoutPressingIt) {
  finishOpening();
  const int before = front::traceSize(sim);
  // The button rides along with the finger, so the finger ends on it.
  sim.drag({520, kSkyY}, {420, 444}, 0.3);
  EXPECT_NEAR(screenX("gfx/ButtonBCheck1.png"), 420, 1e-3);
  EXPECT_TRUE(centreOf("gfx/ButtonBCheck1.png").x - 75 <= 420);
  EXPECT_TRUE(front::effectsSince(sim, before).empty());
  EXPECT_TRUE(front::eventsSince(sim, before, "scene").empty());
}

TEST_F(MapTest, RipplesPlayTheirFramesAndPause) {
  // Frames 1, 2, 3, 4, 3, 2, 1 for 0.2 s each, then the ripple's pause (none for ripple 0, 0.5 s for
  // ripple 1), showing the last frame meanwhile.
  const Vec2 f1{0, 0}, f2{86, 0}, f3{0, 34}, f4{86, 34};
  struct Sample {
    double t = 0;
    Vec2 ripple0;
    Vec2 ripple1;
  };
  // Ripple 0 repeats every 7 * 0.2 = 1.4 s and ripple 1 every 1.9 s. At 1.7, ripple 0 is 0.3 s
  // into its second round and shows frame 2, while ripple 1 still rests on frame 1; at 2.2 ripple
  // 1 is 0.3 s into its own second round.
  const Sample samples[] = {{0.1, f1, f1}, {0.3, f2, f2}, {0.5, f3, f3}, {0.7, f4, f4},  {0.9, f3, f3}, {1.1, f2, f2},
                            {1.3, f1, f1}, {1.5, f1, f1}, {1.7, f2, f1}, {1.85, f3, f1}, {2.0, f4, f1}, {2.2, f3, f2}};
  for (const Sample& s : samples) {
    at(s.t);
    const auto ripples = sim.nodesShowing("gfx/AirRiak.png");
    ASSERT_EQ(ripples.size(), 10U);
    EXPECT_EQ(front::frameOf(ripples[0]).origin, s.ripple0) << "ripple 0 at " << s.t;
    EXPECT_EQ(front::frameOf(ripples[1]).origin, s.ripple1) << "ripple 1 at " << s.t;
    EXPECT_EQ(front::frameOf(ripples[0]).size, engine::Size(86, 34));
  }
}

TEST_F(MapTest, AircraftAndCloudsWrapAround) {
  finishOpening();
  // The sky's clock starts when the slide ends at 1.7, not when finishOpening() returns at 1.75.
  const double opened = t0 + 1.7;
  // The plane ends its first pass at 2976, not beyond 3100, so it makes a second pass before it
  // comes back at -124: every 19 s; the helicopter every 25 s. Cloud 9 passes 3100 after 9 s.
  struct Sample {
    const char* picture;
    // Counts from 1 among the nodes showing the picture, so 10 picks cloud 9.
    int k;
    double t;
    float x;
  };
  // One run passes through the samples, so they must stay in order of time. At 8.95 s the cloud is
  // already beyond 3100, at about 3133, and comes back only at 9 s, when its second 4.5 s step
  // ends. The plane likewise runs on to 6076 before it returns to -124.
  const Sample samples[] = {
      {"gfx/Awan.png", 10, 8.95, 3134 - 100 / 4.5 * 0.05},
      {"gfx/Awan.png", 10, 9.0, -100},
      {"gfx/PesawatMabul.png", 1, 9.5, 2976},
      {"gfx/HeliMabul.png", 1, 12.5, 2976},
      {"gfx/PesawatMabul.png", 1, 18.9, 6076 - 3100 / 9.5 * 0.1},
      {"gfx/PesawatMabul.png", 1, 19.0, -124},
      {"gfx/HeliMabul.png", 1, 25.0, -124},
      {"gfx/PesawatMabul.png", 1, 28.5, 2976},
  };
  for (const Sample& s : samples) {
    runUntil(sim, opened + s.t);
    EXPECT_NEAR(sim.findPicture(s.picture, s.k)->positionX(), s.x, 1.0) << s.picture << " at " << s.t;
  }
}

// Every station button, once on screen, leads to its scene when that scene is built, and only
// clicks while it is not.
struct Station {
  const char* picture;
  // Where the button stands while the world is at its left end.
  float x;
  const char* target;
};

class MapStationTest : public MapTest, public ::testing::WithParamInterface<Station> {};

TEST_P(MapStationTest, LeadsToItsScene) {
  const Station& s = GetParam();
  finishOpening();
  // Brings the button to mid-screen where the world's ends allow it. Station 1536 needs -1024 and
  // lands on 512; 178 would need +334 and stays put; 2894 would need -2382, gets -2050 and lands
  // on 844.
  const float offset = std::clamp(512 - s.x, -2050.0f, 0.0f);
  scrollBy(offset);
  ASSERT_NEAR(screenX(s.picture), s.x + offset, 0.01);
  const int before = front::traceSize(sim);
  sim.tap(centreOf(s.picture));
  // The expectation follows the build state, so a station's entry in the table stays the same when
  // its scene is added.
  if (!play::notBuiltYet(s.target)) {
    // The map leaves the music to the station's own opening.
    front::expectEntered(sim, before, s.target, true);
  } else {
    EXPECT_EQ(front::effectsSince(sim, before), std::vector<std::string>{"sfx/touch.ogg"}) << "it only clicks";
    EXPECT_TRUE(front::eventsSince(sim, before, "scene").empty());
    EXPECT_EQ(sim.sceneName(), "SceneMap");
    EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
    // Undoes the scroll above; with an offset of 0 it makes no drag and the button must simply
    // still be in place.
    scrollBy(-offset);
    EXPECT_NEAR(screenX(s.picture), s.x, 0.01) << "the map still scrolls";
  }
}

INSTANTIATE_TEST_SUITE_P(Map, MapStationTest,
                         ::testing::Values(Station{"gfx/ButtonATicket1.png", 178, "SceneBermain1"},
                                           Station{"gfx/ButtonBCheck1.png", 520, "SceneBermain2"},
                                           Station{"gfx/ButtonCSecurity1.png", 857, "SceneBermain3a"},
                                           Station{"gfx/ButtonDDrop1.png", 1197, "SceneBermain4"},
                                           Station{"gfx/ButtonEBoarding1.png", 1536, "SceneBermain5"},
                                           Station{"gfx/ButtonFBoardingGate1.png", 1875, "SceneBermain6"},
                                           Station{"gfx/ButtonGPleasant1.png", 2216, "SceneBermain7"},
                                           Station{"gfx/ButtonHLanding1.png", 2558, "SceneBermain8"},
                                           Station{"gfx/ButtonIClaim1.png", 2894, "SceneBermain9"},
                                           Station{"gfx/ButtonSampah1.png", 521, "SceneDialogCleaning"},
                                           Station{"gfx/ButtonTelepon1.png", 77, "SceneMiniGame2"},
                                           Station{"gfx/ButtonLost1.png", 2498, "SceneMiniGame3"},
                                           Station{"gfx/ButtonFlight1.png", 2998, "SceneMiniGame4"}),
                         [](const ::testing::TestParamInfo<Station>& param) {
                           // The target serves as the test's name, so no two stations may share
                           // one.
                           return std::string(param.param.target);
                         });

// The world follows the finger that took it: another finger on the sky moves nothing, and its lift
// does not stop the first's drag.
TEST_F(MapTest, ASecondFingerNeitherJerksNorStopsTheWorldTheFirstDrags) {
  finishOpening();
  const auto worldX = [&] { return sim.findPicture("gfx/BG1Map.png")->worldBoundingBox().center().x; };
  const float start = worldX();
  sim.touch({900, kSkyY});
  sim.move({800, kSkyY});
  sim.touch({300, kSkyY}, 1);
  sim.move({340, kSkyY}, 1);
  sim.move({700, kSkyY});
  // The second finger lifts while the first is still down. Had its 40 points counted, the world
  // would end at -260; had its lift ended the drag, the last 100 points would be lost.
  sim.release({340, kSkyY}, 1);
  sim.move({600, kSkyY});
  sim.release({600, kSkyY});
  EXPECT_NEAR(worldX(), start - 300, 1e-3) << "the first finger's 300 points, and only those";
}
