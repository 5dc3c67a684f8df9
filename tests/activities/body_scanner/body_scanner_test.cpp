// The body scanner played as a child plays it: Scan pressed, items dragged into the tray, the back
// key; checked by what the child sees and hears.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/CustomVar.h"
#include "scenes/activities/body_scanner/SceneBermain3b.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "testkit/activities/body_scanner/play.h"

namespace {

using engine::Vec2;

// The Scan button's picture name, used by scan() to find the button and press it.
constexpr const char* kScan = "gfx/ButtonScan1.png";

// Each test calls enter() first and, if it needs items, scan() next; the other helpers only read
// what the simulator shows or plays at that moment.
class BodyScannerTest : public GameTest {
protected:
  // Enters the body scanner as if the luggage scanner had stopped passenger `index` (-1: as the
  // app starts, before any luggage scan).
  void enter(int index) {
    // The app is launched before the passenger is set and the scene is opened last. With -1
    // nothing is written, so the scene meets whatever value the launch left.
    sim.launch();
    if (index >= 0) {
      CustomVar::indexCharaScan = index;
    }
    start("SceneBermain3b");
    // Sounds and scene requests from the way in are dropped, so a test can expect an empty list
    // until it acts itself.
    sim.trace().clear();
  }
  // ASSERT macros need a function returning void, so callers ask for the items themselves. A
  // failed ASSERT here ends this helper, not the calling test.
  void scan() {
    ASSERT_TRUE(sim.tapPicture(kScan));
    ASSERT_GE(body_scanner::itemsOnThePassenger(sim).size(), 4U);
  }
  // The number 1-8 of the item picture.
  static int itemNumber(const engine::Node* item) {
    for (int k = 1; k <= 8; ++k) {
      if (item->pictureName() == play::numbered("gfx/Haram%d.png", k)) {
        return k;
      }
    }
    // No picture matched. Valid numbers start at 1, so 0 cannot be mistaken for an item.
    return 0;
  }
  // Items 1 to 5 are shrunk while they hide and items 6 to 8 keep full size: Haram5 gives 0.6,
  // Haram6 gives 1.0.
  static float hiddenScale(const engine::Node* item) { return itemNumber(item) <= 5 ? 0.6f : 1.0f; }
  bool scannerHumming() {
    const auto& loops = sim.sound().loopingEffects();
    return std::any_of(loops.begin(), loops.end(), [](const auto& l) { return l.second == "sfx/scanner.ogg"; });
  }
};

// The parameter is the zero-based passenger index handed to enter().
class BodyScannerPassengerTest : public BodyScannerTest, public ::testing::WithParamInterface<int> {};

// Goes through one game in order: before Scan, after Scan, every item into the tray, the panel,
// then Continue. Each stage relies on the one before it having left the scene in the right state.
TEST_P(BodyScannerPassengerTest, AWholeGameShowsThePassengerAndEndsInThePanel) {
  const int index = GetParam();
  enter(index);
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  // The index counts from 0 but the pictures count from 1, so index 5 must show Chara6.png.
  const engine::Node* figure = sim.findPicture(play::numbered("gfx/Chara%d.png", index + 1));
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(sim.findPicture(play::numbered("gfx/CharaScan%d.png", index + 1)), nullptr) << "no X-ray before Scan";
  EXPECT_TRUE(body_scanner::itemsOnThePassenger(sim).empty()) << "nothing shows before Scan";
  EXPECT_NE(sim.findPicture("gfx/TanganPointer.png"), nullptr) << "the hand points at Scan";

  scan();
  EXPECT_EQ(sim.findPicture("gfx/TanganPointer.png"), nullptr);
  EXPECT_NE(sim.findPicture(play::numbered("gfx/CharaScan%d.png", index + 1)), nullptr);
  EXPECT_TRUE(scannerHumming());
  // This list is taken once, before anything moves. Its size stays the expected total after the
  // items have left the passenger.
  const auto hidden = body_scanner::itemsOnThePassenger(sim);
  EXPECT_LE(hidden.size(), 6U);
  const engine::Rect body = figure->worldBoundingBox();
  for (const engine::Node* item : hidden) {
    EXPECT_TRUE(body.containsPoint(play::centre(item))) << item->pictureName() << " hides on the passenger";
    EXPECT_FLOAT_EQ(item->scale(), hiddenScale(item)) << item->pictureName();
  }
  // The light sweeps down the scanner.
  const engine::Node* light = sim.findPicture("gfx/CahayaScanner.png");
  // The height is copied before the wait, because the light node itself moves. Y grows upwards, so
  // sweeping down means a smaller value: more than 200 lower after half a second.
  const float top = light->positionY();
  sim.wait(0.5);
  EXPECT_LT(light->positionY(), top - 200);

  // The count is fixed beforehand but the list is read again each time, because an item in the
  // tray no longer counts as on the passenger; front() is then the next one left. The panel check
  // runs before every drag, the last included.
  for (std::size_t i = 0; i < hidden.size(); ++i) {
    EXPECT_FALSE(sim.layer()->isResultShown()) << "the panel waits for the last item";
    sim.drag(play::centre(body_scanner::itemsOnThePassenger(sim).front()), body_scanner::trayCentre(sim), 0.3);
    sim.wait(0.35);
  }
  EXPECT_EQ(body_scanner::itemsInTheTray(sim).size(), hidden.size());
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), static_cast<int>(hidden.size()));
  EXPECT_FALSE(scannerHumming()) << "the hum stops with the last item";
  EXPECT_EQ(sim.findPicture(play::numbered("gfx/CharaScan%d.png", index + 1)), nullptr);
  EXPECT_EQ(sim.findPicture("gfx/CahayaScanner.png"), nullptr);
  // The test stops here if the panel never comes, since the Continue button pressed below belongs
  // to it.
  ASSERT_TRUE(play::waitForPanel(sim, 2));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);

  // Clears the game's own sounds, so the exact lists below hold only what the press causes.
  sim.trace().clear();
  sim.tap(play::centre(play::continueButton(sim)));
  if (!play::notBuiltYet("SceneBermain4")) {
    EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain4"});
  } else {
    EXPECT_TRUE(scenesRequested().empty()) << "the baggage sorting is not built yet: the press only clicks";
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  }
}

// Range leaves out its end, so the indexes are 0 to 5 and the pictures 1 to 6.
INSTANTIATE_TEST_SUITE_P(Passengers, BodyScannerPassengerTest, ::testing::Range(0, 6));

TEST_F(BodyScannerTest, BeforeAnyLuggageScanItShowsTheFirstCharacter) {
  enter(-1);
  EXPECT_NE(sim.findPicture("gfx/Chara1.png"), nullptr);
  for (int n = 2; n <= 6; ++n) {
    EXPECT_EQ(sim.findPicture(play::numbered("gfx/Chara%d.png", n)), nullptr);
  }
}

// The draw is random, so variety is judged over twelve visits. If the three counts were equally
// likely, twelve equal ones in a row would turn up about once in 177,147 runs (3 to the power 11).
TEST_F(BodyScannerTest, TheNumberOfHiddenItemsIsFourToSixAndDrawnAnewEachVisit) {
  std::vector<int> counts;
  std::vector<std::vector<std::string>> choices;
  enter(0);
  for (int visit = 0; visit < 12; ++visit) {
    // The first visit was opened by enter(). Later ones only reopen the scene without launching
    // again, so the draw has to be made per visit and not once per launch.
    if (visit > 0) {
      start("SceneBermain3b");
    }
    scan();
    std::vector<std::string> shown;
    for (const engine::Node* item : body_scanner::itemsOnThePassenger(sim)) {
      shown.push_back(item->pictureName());
    }
    // Sorting makes the order irrelevant: the same items found in another order count as the same
    // choice.
    std::sort(shown.begin(), shown.end());
    counts.push_back(static_cast<int>(shown.size()));
    choices.push_back(shown);
  }
  for (const int c : counts) {
    EXPECT_GE(c, 4);
    EXPECT_LE(c, 6);
  }
  EXPECT_GT(std::set<int>(counts.begin(), counts.end()).size(), 1U) << "not always the same number";
  EXPECT_GT(std::set<std::vector<std::string>>(choices.begin(), choices.end()).size(), 1U)
      << "not always the same items";
}

// The trace is cleared between the two presses, so any sound found afterwards comes from the
// second. The item count and the single loop show that it neither draws again nor starts another
// hum.
TEST_F(BodyScannerTest, ScanWorksOnce) {
  enter(2);
  scan();
  const std::size_t shown = body_scanner::itemsOnThePassenger(sim).size();
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonScan1.png"));
  sim.wait(0.5);
  EXPECT_TRUE(effectsPlayed().empty()) << "the second press does nothing";
  EXPECT_EQ(body_scanner::itemsOnThePassenger(sim).size(), shown);
  EXPECT_EQ(sim.sound().loopingEffects().size(), 1U) << "one hum";
}

TEST_F(BodyScannerTest, ItemsCannotBeTakenBeforeScanNorTwice) {
  enter(0);
  // Where the items hide, before Scan.
  for (const Vec2 at : {Vec2{502, 178}, Vec2{482, 504}, Vec2{512, 137}}) {
    sim.drag(at, body_scanner::trayCentre(sim), 0.2);
  }
  EXPECT_TRUE(effectsPlayed().empty());
  scan();
  EXPECT_EQ(body_scanner::itemsInTheTray(sim).size(), 0U) << "nothing went into the tray before Scan";

  // The pointer is kept while the item moves, so the same node can be followed into the tray and
  // tried again there.
  engine::Node* item = body_scanner::itemsOnThePassenger(sim).front();
  sim.drag(play::centre(item), body_scanner::trayCentre(sim), 0.3);
  sim.wait(0.4);
  // Read after the wait, once the item has come to rest; a position taken at the drop could still
  // change and spoil the comparison below.
  const Vec2 inTray = item->position();
  sim.trace().clear();
  sim.drag(play::centre(item), {700, 600}, 0.3);
  sim.wait(0.6);
  EXPECT_TRUE(effectsPlayed().empty()) << "an item in the tray stays there";
  EXPECT_EQ(item->position(), inTray);
  sim.drag(play::centre(item), body_scanner::trayCentre(sim), 0.3);
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 0) << "and never counts twice";
  // At least four items were hidden and one is in the tray, so the panel would show only if the
  // repeated drop had been counted again.
  EXPECT_FALSE(sim.layer()->isResultShown());
}

TEST_F(BodyScannerTest, AnItemThatMissesTheTrayFliesBackToItsPlaceAndSize) {
  enter(3);
  scan();
  for (engine::Node* item : body_scanner::itemsOnThePassenger(sim)) {
    const Vec2 from = item->position();
    sim.trace().clear();
    sim.drag(play::centre(item), {700, 650}, 0.3);
    // The whole list is compared, so the order matters too: the pick-up sound first, then the
    // sound of the miss, and nothing else.
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/button1.ogg", "sfx/bendabalik.ogg"}));
    EXPECT_TRUE(sim.layer()->isFrozen());
    // Frozen while it flies: nothing else can be picked up.
    sim.drag(play::centre(body_scanner::itemsOnThePassenger(sim).back()), body_scanner::trayCentre(sim), 0.1);
    EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), 0);
    // With the 0.1 s of the blocked drag, the item has 0.6 s after its drop to get home, regain
    // its size and thaw the scene.
    sim.wait(0.5);
    EXPECT_EQ(item->position(), from) << item->pictureName();
    EXPECT_FLOAT_EQ(item->scale(), hiddenScale(item)) << item->pictureName();
    EXPECT_FALSE(sim.layer()->isFrozen());
  }
  EXPECT_TRUE(body_scanner::itemsInTheTray(sim).empty());
}

// The drop zone is the tray zone's place and picture size (110 x 150 at (156, 98)): from x 101 to
// 211 and from y 98 up to 398, whatever its stretch. An item is 110 x 110 while dragged.
struct Drop {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  Vec2 at;
  bool inTray;
};

class BodyScannerDropTest : public BodyScannerTest, public ::testing::WithParamInterface<Drop> {};

// Exactly one of two sounds must answer a drop: naruh for a hit, bendabalik for a miss. Both are
// checked without a wait, so the verdict has to come with the release.
TEST_P(BodyScannerDropTest, OnlyTheZoneCounts) {
  enter(1);
  scan();
  engine::Node* item = body_scanner::itemsOnThePassenger(sim).front();
  sim.drag(play::centre(item), GetParam().at, 0.3);
  EXPECT_EQ(timesPlayed("sfx/naruh.ogg"), GetParam().inTray ? 1 : 0);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), GetParam().inTray ? 0 : 1);
}

// An item reaches 55 to each side of the drop point. At x 265 its left edge is 210, just inside
// the zone's 211; at x 280 it is 225, a miss. At y 440 its lower edge is 385, under the top at
// 398; at y 460 it is 405, a miss.
INSTANTIATE_TEST_SUITE_P(Zone, BodyScannerDropTest,
                         ::testing::Values(Drop{"OnTheTray", {146, 98}, true},
                                           Drop{"HighAboveTheTray", {156, 440}, true},
                                           Drop{"TouchingItsRightEdge", {265, 250}, true},
                                           Drop{"WhereAStretchedZoneWouldReach", {280, 250}, false},
                                           Drop{"AboveTheZone", {156, 460}, false},
                                           Drop{"OnTheScanner", {509, 277}, false}),
                         [](const ::testing::TestParamInfo<Drop>& drop) { return std::string(drop.param.name); });

// The back key goes back to the luggage scanner until the panel shows, then acts as Continue; the
// Back-to-map button always leads to the map.
struct Leave {
  const char* name;
  int itemsFirst; // items put into the tray before (-1: before Scan; 99: all, the panel is up)
  bool button;    // the Back-to-map button instead of the back key
  const char* to; // nullptr: Continue to the baggage sorting
  // The music expected after leaving; it is compared only if the target scene is built.
  const char* music;
};

class BodyScannerLeaveTest : public BodyScannerTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(BodyScannerLeaveTest, LeadsWhereItShould) {
  const Leave& l = GetParam();
  enter(4);
  if (l.itemsFirst >= 0) {
    scan();
    const auto hidden = body_scanner::itemsOnThePassenger(sim);
    // Caps the request at what is hidden: 99 with five items gives 5, while 2 stays 2. The cast
    // needs the check for a negative value above, as -1 would turn into a huge number.
    const std::size_t n = std::min(hidden.size(), static_cast<std::size_t>(l.itemsFirst));
    for (std::size_t i = 0; i < n; ++i) {
      sim.drag(play::centre(hidden[i]), body_scanner::trayCentre(sim), 0.3);
      sim.wait(0.35);
    }
    // True only for the 99 rows, because at least four items hide and the other rows move two at
    // most. The panel must be up before leaving, since it changes what the back key does.
    if (n == hidden.size()) {
      ASSERT_TRUE(play::waitForPanel(sim, 2));
    }
  }
  // The button pops in from nothing 0.2 s after the scene opens: a finger on it before is on no
  // button.
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return sim.findPicture("gfx/ButtonBackMap1.png")->scale() == 1; }, 1));
  // Cleared only after the drags and waits, so the single click counted at the end belongs to the
  // leaving itself.
  sim.trace().clear();
  if (l.button) {
    sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  } else {
    sim.back();
  }
  const char* target = l.to != nullptr ? l.to : "SceneBermain4";
  if (!play::notBuiltYet(target)) {
    EXPECT_EQ(scenesRequested(), std::vector<std::string>{target});
    EXPECT_EQ(sim.sound().music(), l.music);
    EXPECT_FALSE(scannerHumming()) << "leaving stops the hum";
  } else {
    EXPECT_TRUE(scenesRequested().empty()) << target << " is not built yet: only a click";
    EXPECT_EQ(sim.sceneName(), "SceneBermain3b");
  }
  // Holds in both branches: the back key clicks once just as the button does, even when no scene
  // follows.
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
}

// Pairs the two ways out with three moments: before Scan, during the game and on the panel. Only
// the back key's target changes with the moment.
INSTANTIATE_TEST_SUITE_P(Ways, BodyScannerLeaveTest,
                         ::testing::Values(Leave{"BackKeyBeforeScan", -1, false, "SceneBermain3a", "sfx/gameplay.ogg"},
                                           Leave{"BackKeyWhileScanning", 2, false, "SceneBermain3a",
                                                 "sfx/gameplay.ogg"},
                                           Leave{"BackKeyOnThePanel", 99, false, nullptr, "sfx/gameplay.ogg"},
                                           Leave{"ButtonBeforeScan", -1, true, "SceneMap", "sfx/theme.ogg"},
                                           Leave{"ButtonWhileScanning", 1, true, "SceneMap", "sfx/theme.ogg"},
                                           Leave{"ButtonOnThePanel", 99, true, "SceneMap", "sfx/theme.ogg"}),
                         [](const ::testing::TestParamInfo<Leave>& leave) { return std::string(leave.param.name); });

} // namespace
