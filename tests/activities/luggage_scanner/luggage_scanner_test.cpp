// The luggage scanner played as a child plays it: bags dragged onto the conveyor, taps on the
// officer, the back key; checked by what the child sees and hears.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "scenes/activities/luggage_scanner/SceneBermain3a.h"
#include "support/game_test.h"
#include "testkit/activities/luggage_scanner/play.h"

namespace {

using engine::Vec2;

// The spot does double duty: a missed bag must come back to exactly this point, and it is also
// where a finger presses before any bag has appeared there.
constexpr Vec2 kFloorSpot = SceneBermain3a::kBagDownSpot;

class LuggageScannerTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneBermain3a");
    // Putting the scene on screen is itself a scene request. Its count is kept here so that
    // scenesLeftFor can skip it.
    startRequests = scenesRequested().size();
  }

  // The scene changes the luggage scanner asked for (not the one that put it on screen).
  std::vector<std::string> scenesLeftFor() const {
    const auto all = scenesRequested();
    // The min keeps the start iterator inside the list: clearing the trace empties the list of
    // requests, which can then be shorter than the count taken in SetUp. The skip is right only
    // while the trace is uncleared, so tests that clear it read scenesRequested directly.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(startRequests, all.size())), all.end()};
  }

  // The officer changes picture when the alarm goes off, so both pictures are tried, the calm one
  // first. Callers use the result without a null check and so need him on screen.
  engine::Node* officer() const {
    engine::Node* n = sim.findPicture("gfx/OmPabu.png");
    return n != nullptr ? n : sim.findPicture("gfx/OmPabuSebel.png");
  }
  // Taps the officer; true when he answered ("Check, check!").
  bool tapOfficer() {
    // Comparing the count before and after the tap lets this work without clearing the trace, so a
    // test can tap him repeatedly and still check its earlier sounds.
    const int before = timesPlayed("sfx/bapakcek.ogg");
    sim.tap(play::centre(officer()));
    return timesPlayed("sfx/bapakcek.ogg") == before + 1;
  }
  // The first `n` passengers through, up to the moment passenger n's bag is down.
  void passFirst(int n) {
    // ASSERT_TRUE in a helper ends only the helper, not the test that called it. With n = 0
    // nothing happens and the scene stays as it was.
    for (int p = 0; p < n; ++p) {
      ASSERT_TRUE(luggage_scanner::putBagOnTheBelt(sim, p));
    }
  }
  std::size_t startRequests = 0;

  // A lamp's frame: false dark, true lit.
  bool lampLit(const char* picture) const {
    // dynamic_cast turns a null node into a null lamp, so a lamp that is not found reads as dark.
    // A false result alone therefore does not prove that the lamp is there.
    const auto* lamp = dynamic_cast<const engine::Sprite*>(sim.findPicture(picture));
    // The dark frame starts at x = 0 of the lamp's sheet and the lit one further right, so the
    // left edge of the texture rectangle tells them apart.
    return lamp != nullptr && lamp->textureRect().origin.x > 0;
  }
  bool redLampLit() const { return lampLit("gfx/DetectorLampuMerah.png"); }
  bool greenLampLit() const { return lampLit("gfx/DetectorLampuHijau.png"); }
};

TEST_F(LuggageScannerTest, SixPassengersWithSixDifferentBagsFivePassAndTheSixthGoesOnToTheBodyScanner) {
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  luggage_scanner::LuggageGame seen;
  ASSERT_TRUE(luggage_scanner::playSceneBermain3a(sim, &seen));
  ASSERT_EQ(seen.bags.size(), 6U);
  // A set drops duplicates, so six entries left from six bags means none came twice. The
  // characters are compared as a set too, because their order is free.
  EXPECT_EQ(std::set<std::string>(seen.bags.begin(), seen.bags.end()).size(), 6U) << "six different bags";
  EXPECT_EQ(std::set<int>(seen.characters.begin(), seen.characters.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(timesPlayed("sfx/lolos.ogg"), 5);
  EXPECT_EQ(timesPlayed("sfx/sirine.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/om_sebel.ogg"), 1);
  // Onto the belt six times, into the passenger's hands five times.
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 11);
  EXPECT_EQ(scenesLeftFor(), std::vector<std::string>{"SceneBermain3b"});
  EXPECT_EQ(musicPlayed(), (std::vector<std::string>{"sfx/gameplay.ogg", "sfx/gameplay.ogg"}))
      << "the body scanner restarts the gameplay music; nothing else touches it";
  // The body scanner examines the sixth passenger.
  EXPECT_EQ(CustomVar::indexCharaScan, seen.characters.back() - 1);
  EXPECT_NE(sim.findPicture(play::numbered("gfx/Chara%d.png", seen.characters.back())), nullptr);
}

TEST_F(LuggageScannerTest, APassengerWalksInPutsTheBagDownAfterASecondAndAGreenOneLeavesWithIt) {
  auto* scene = dynamic_cast<SceneBermain3a*>(sim.layer());
  ASSERT_NE(scene, nullptr);
  sim.wait(0.5);
  EXPECT_EQ(luggage_scanner::bagOnTheFloor(sim), nullptr) << "still carried while walking in";
  ASSERT_TRUE(luggage_scanner::waitForBag(sim, 1));
  engine::Node* walker = luggage_scanner::passengerAtTheScanner(sim);
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->pictureName(), kit::sheetPicture(kit::Sheet::Idle, scene->characterOf(0)));
  // The passenger carries a bag as the child with tag 1, a separate node from the one on the
  // floor. The two take turns being visible: carried while walking in, floor while it can be
  // dragged, carried again once picked up.
  engine::Node* carried = walker->getChildByTag(1);
  ASSERT_NE(carried, nullptr);
  EXPECT_FALSE(carried->isVisible()) << "the bag in the hand is the one put down";
  engine::Node* bag = luggage_scanner::bagOnTheFloor(sim);
  EXPECT_EQ(bag->pictureName(), carried->pictureName());
  EXPECT_FLOAT_EQ(bag->scale(), 0.75f);

  sim.drag(play::centre(bag), luggage_scanner::conveyorCentre(sim), 0.3);
  // Later checkpoints are counted from this moment, each wait being only the time still missing.
  // The first 0.3 s are spent before the 1.0 s mark, so that wait lasts 0.7 s, and time used by
  // earlier checks does not add up.
  const double dropped = sim.time();
  EXPECT_TRUE(sim.layer()->isFrozen());
  sim.wait(0.3);
  EXPECT_GT(bag->positionX(), 242) << "riding the belt into the scanner";
  EXPECT_LT(bag->zOrder(), 2) << "under the scanner's cover";
  sim.wait(dropped + 1.0 - sim.time());
  EXPECT_NEAR(walker->positionX(), 671, 1) << "in the detector";
  EXPECT_EQ(timesPlayed("sfx/lolos.ogg"), 1);
  // The set ends with two entries only if the lamp was seen both lit and dark during the sampled
  // frames. The same method serves for the red lamp.
  std::set<bool> green;
  for (int f = 0; f < 60; ++f) {
    green.insert(greenLampLit());
    sim.frames(1);
  }
  EXPECT_EQ(green.size(), 2U) << "the green lamp blinks";
  sim.wait(dropped + 2.4 - sim.time());
  EXPECT_FALSE(greenLampLit()) << "and goes dark after its four blinks";
  sim.wait(dropped + 2.8 - sim.time());
  EXPECT_NEAR(walker->positionX(), 871, 1) << "picking up the bag";
  EXPECT_TRUE(carried->isVisible());
  EXPECT_FALSE(bag->isVisible());
  sim.wait(dropped + 4.4 - sim.time());
  EXPECT_GT(walker->worldBoundingBox().minX(), 1024) << "gone to the right";
  ASSERT_TRUE(luggage_scanner::waitForBag(sim, 1.1));
  EXPECT_NE(luggage_scanner::passengerAtTheScanner(sim), walker) << "the next one";
  EXPECT_FALSE(sim.layer()->isFrozen());
}

// The place name also becomes the test's name once its spaces are removed, so two places must
// differ in more than spaces.
struct Miss {
  const char* where;
  Vec2 to;
};

class LuggageScannerMissTest : public LuggageScannerTest, public ::testing::WithParamInterface<Miss> {};

TEST_P(LuggageScannerMissTest, ABagDroppedAnywhereButTheConveyorFliesBack) {
  ASSERT_TRUE(luggage_scanner::waitForBag(sim, 2));
  engine::Node* bag = luggage_scanner::bagOnTheFloor(sim);
  sim.trace().clear();
  sim.drag(play::centre(bag), GetParam().to, 0.3);
  // The whole list is compared, so any further sound fails the test: one for picking up, one for
  // flying back. That holds even for the drop where the bag already lay, which counts as a miss
  // too.
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/button1.ogg", "sfx/bendabalik.ogg"}));
  EXPECT_TRUE(sim.layer()->isFrozen());
  sim.wait(0.5);
  EXPECT_EQ(bag->position(), kFloorSpot);
  EXPECT_FALSE(sim.layer()->isFrozen());
  EXPECT_NE(luggage_scanner::passengerAtTheScanner(sim), nullptr) << "the passenger still waits";
  // And it can be tried again.
  ASSERT_TRUE(luggage_scanner::putBagOnTheBelt(sim, 0));
}

INSTANTIATE_TEST_SUITE_P(Drops, LuggageScannerMissTest,
                         ::testing::Values(Miss{"sky", {600, 680}}, Miss{"bin", {136, 543}},
                                           Miss{"beyond the detector", {900, 200}}, Miss{"where it lay", kFloorSpot},
                                           Miss{"just below the belt", {479, 150}}),
                         [](const ::testing::TestParamInfo<Miss>& drop) {
                           // GoogleTest allows only letters, digits and underscores in parameter
                           // names, so "beyond the detector" becomes "beyondthedetector".
                           std::string name;
                           for (const char* c = drop.param.where; *c != 0; ++c) {
                             if (*c != ' ') {
                               name += *c;
                             }
                           }
                           return name;
                         });

TEST_F(LuggageScannerTest, TheBagCannotBeTakenBeforeItShowsNorWhileTheSceneIsFrozen) {
  // Before it is put down: the passenger is still walking in.
  sim.wait(0.5);
  sim.trace().clear();
  // The press comes at 0.5 s, before the bag shows, and the drag ends at 1.1 s, when it does. A
  // finger already down must not catch a bag that appears under way.
  sim.drag(kFloorSpot, luggage_scanner::conveyorCentre(sim), 0.6);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_NE(luggage_scanner::bagOnTheFloor(sim), nullptr) << "it lies where it was put down";

  // While it flies back from a miss.
  engine::Node* bag = luggage_scanner::bagOnTheFloor(sim);
  sim.drag(play::centre(bag), {600, 680}, 0.2);
  sim.wait(0.1);
  sim.trace().clear();
  // This drag starts 0.1 s into the flight back and lasts 0.2 s; with the 0.3 s that follow, 0.6 s
  // have passed, enough for the bag to be home.
  sim.drag(play::centre(bag), luggage_scanner::conveyorCentre(sim), 0.2);
  EXPECT_TRUE(effectsPlayed().empty());
  sim.wait(0.3);
  EXPECT_EQ(bag->position(), kFloorSpot);

  // While it rides the belt.
  ASSERT_TRUE(luggage_scanner::putBagOnTheBelt(sim, 0));
  sim.wait(0.2);
  sim.trace().clear();
  sim.drag(play::centre(bag), {600, 680}, 0.2);
  // Only the pick-up and fly-back sounds are counted here, since the scan under way may play
  // sounds of its own.
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), 0);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
}

TEST_F(LuggageScannerTest, TheOfficerAnswersAtAnyTimeButNotAgainWithinTwoSeconds) {
  sim.wait(0.1);
  const Vec2 home = officer()->position();
  EXPECT_TRUE(tapOfficer()) << "even while the first passenger walks in";
  sim.wait(0.45);
  EXPECT_LT(officer()->positionY(), home.y - 4) << "he bobs";
  EXPECT_FALSE(tapOfficer());
  sim.wait(1.0);
  EXPECT_FALSE(tapOfficer()) << "1.5 s after";
  sim.wait(0.6);
  EXPECT_NEAR(officer()->positionY(), home.y, 1e-3) << "back in his place";
  EXPECT_TRUE(tapOfficer()) << "2 s after";
  // The pause from the last answered tap must run out first, or the tap in the frozen scene would
  // be refused for the wrong reason.
  sim.wait(2.05);
  ASSERT_TRUE(luggage_scanner::putBagOnTheBelt(sim, 0));
  ASSERT_TRUE(sim.layer()->isFrozen());
  EXPECT_TRUE(tapOfficer()) << "while the scene is frozen";
}

// While a bag rides through the scanner its X-ray is on the scanner's screen (the bag's own
// picture, as the X-ray sees it); before and after, the screen is dark.
TEST_F(LuggageScannerTest, TheScreenShowsTheXRayOfTheBagInside) {
  // Returns the first visible X-ray picture, or null when there is none, which is how a dark
  // screen is recognised.
  auto xray = [&]() -> engine::Node* {
    for (engine::Node* n : play::showingAny(sim, "gfx/TasXray%d.png", 1, SceneBermain3a::kBagPictures)) {
      return n;
    }
    return nullptr;
  };
  for (int p = 0; p < 2; ++p) {
    // The limit is generous because the second bag appears only after the first passenger has been
    // scanned, collected the bag and walked off.
    ASSERT_TRUE(luggage_scanner::waitForBag(sim, 6));
    const std::string bag = luggage_scanner::bagOnTheFloor(sim)->pictureName();
    EXPECT_EQ(xray(), nullptr) << "nothing in the scanner yet";
    ASSERT_TRUE(luggage_scanner::putBagOnTheBelt(sim, p));
    sim.wait(0.8);
    const engine::Node* screen = xray();
    ASSERT_NE(screen, nullptr) << "bag " << bag << " is inside";
    // The part after "gfx/Tas" is carried over, so a bag "gfx/Tas3.png" must show
    // "gfx/TasXray3.png".
    EXPECT_EQ(screen->pictureName(), "gfx/TasXray" + bag.substr(std::string("gfx/Tas").size()));
    EXPECT_EQ(screen->position(), SceneBermain3a::kScreenSpot);
    sim.wait(0.8);
    EXPECT_EQ(xray(), nullptr) << "the bag " << bag << " has come out";
  }
}

TEST_F(LuggageScannerTest, TheSixthPassengerSetsOffTheAlarmAndTheOfficerStopsAnswering) {
  passFirst(5);
  ASSERT_TRUE(luggage_scanner::putBagOnTheBelt(sim, 5));
  const double dropped = sim.time();
  sim.wait(0.5);
  // Tapped just before the alarm: his two seconds end after it.
  EXPECT_TRUE(tapOfficer());
  sim.wait(dropped + 0.8 - sim.time());
  EXPECT_EQ(timesPlayed("sfx/sirine.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/om_sebel.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/lolos.ogg"), 5);
  EXPECT_NE(sim.findPicture("gfx/OmPabuSebel.png"), nullptr) << "the officer frowns";
  EXPECT_EQ(officer()->position(), SceneBermain3a::kOfficerSpot);
  std::set<bool> lamp;
  for (int f = 0; f < 30; ++f) {
    lamp.insert(redLampLit());
    sim.frames(1);
  }
  EXPECT_EQ(lamp.size(), 2U) << "the red lamp blinks";
  EXPECT_FLOAT_EQ(sim.findPicture("gfx/DetectorLampuMerah.png")->scale(), SceneBermain3a::kAlarmLampScale)
      << "and it is big, to be seen across the hall";
  EXPECT_FALSE(greenLampLit()) << "alone";
  // This refusal could still come from the pause begun by the tap at 0.5 s, which ends at 2.5 s.
  // The tap at 2.75 s is the one that shows the alarm itself has silenced him.
  EXPECT_FALSE(tapOfficer());
  sim.wait(dropped + 2.75 - sim.time());
  EXPECT_FALSE(tapOfficer()) << "never after the alarm";
  // The change of scene is bracketed: not yet asked for at 2.75 s after the drop, asked for by 3.0
  // s.
  EXPECT_EQ(sim.sceneName(), "SceneBermain3a");
  EXPECT_TRUE(scenesLeftFor().empty());
  sim.wait(dropped + 3.0 - sim.time());
  EXPECT_EQ(scenesLeftFor(), std::vector<std::string>{"SceneBermain3b"});
}

// The back key and the Back-to-map button always lead to the map, whatever the game is doing.
struct Moment {
  const char* name;
  int passed;   // passengers through before
  double after; // seconds after that (or after the sixth bag went onto the belt)
  bool sixthOnBelt;
  bool button; // the Back-to-map button instead of the back key
};

class LuggageScannerBackTest : public LuggageScannerTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(LuggageScannerBackTest, LeadsToTheMap) {
  const Moment& m = GetParam();
  // This wait comes on top of the moment's own delay: "WhileABagWaits" leaves at 0.8 + 0.5 = 1.3
  // s, when the first bag is down.
  sim.wait(0.8);
  passFirst(m.passed);
  if (m.sixthOnBelt) {
    ASSERT_TRUE(luggage_scanner::putBagOnTheBelt(sim, 5));
  }
  sim.wait(m.after);
  sim.trace().clear();
  if (m.button) {
    sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  } else {
    sim.back();
  }
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"}) << "the click after the effects stop";
  // Long enough to catch a change still pending from the game. The sixth passenger's move to the
  // body scanner is due 3 s after the drop, so leaving at 1.5 s would let it fire in the middle of
  // this wait.
  sim.wait(3);
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"}) << "nothing else follows";
  EXPECT_EQ(sim.sceneName(), "SceneMap");
}

// The two moments after the alarm, 1.5 s and 2.0 s, lie between the siren, heard by 0.8 s, and the
// scene change at 3.0 s.
INSTANTIATE_TEST_SUITE_P(Moments, LuggageScannerBackTest,
                         ::testing::Values(Moment{"WhileTheFirstWalksIn", 0, 0, false, false},
                                           Moment{"WhileABagWaits", 0, 0.5, false, false},
                                           Moment{"DuringAScan", 2, 0.5, false, false},
                                           Moment{"AfterTheAlarm", 5, 1.5, true, false},
                                           Moment{"ButtonDuringAScan", 1, 0.3, false, true},
                                           Moment{"ButtonAfterTheAlarm", 5, 2.0, true, true}),
                         [](const ::testing::TestParamInfo<Moment>& moment) { return std::string(moment.param.name); });

// The cases fit one rule: each side gives 0.75 if it is within its limit (118 wide, 98 high),
// otherwise limit divided by size, and the larger value wins. So a bag may end up larger than
// three quarters: 150 x 196 gives 118 / 150 = 0.787 against 98 / 196 = 0.5.
TEST(LuggageBagRule, ABagIsScaledToFitTheBelt) {
  struct Case {
    engine::Size picture;
    float scale = 0;
  };
  const Case cases[] = {
      {{110, 92}, 0.75f},         // small bags show at three quarters
      {{118, 98}, 0.75f},         // the limits themselves are still small
      {{236, 98}, 0.75f},         // too wide (0.5) but low: the larger scale wins
      {{150, 196}, 118.0f / 150}, // both too big: the larger of 0.787 and 0.5
      {{100, 140}, 0.75f},        // too high only: 0.7 against 0.75
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SceneBermain3a::bagScale(c.picture), c.scale) << c.picture.width << " x " << c.picture.height;
  }
}

} // namespace
