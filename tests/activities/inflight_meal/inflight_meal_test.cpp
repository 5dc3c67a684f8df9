// The in-flight meal played as a child plays it: passengers dragged to their seats, the belts tapped
// shut, foods dragged to the passengers who wish for them, the buttons and the back key; checked by
// what the child sees and hears.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/Entries.h"
#include "scenes/activities/inflight_meal/SceneBermain7.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "support/trace.h"
#include "testkit/activities/inflight_meal/play.h"
#include "testkit/hint.h"

namespace {

using engine::Vec2;
using inflight_meal::kFoodPictures;

// The character index 0-5 whose standing, seated or chewing sheet a passenger shows.
int characterShown(const engine::Node* passenger) {
  // Exact names are compared, three sheets for each of the six characters, so one index comes out
  // whether the passenger stands, sits or chews.
  const std::string p = passenger->pictureName();
  for (int c = 0; c < 6; ++c) {
    // sheetPicture takes the index from 0 while the seated and chewing pictures count from 1, so
    // character 0 sits as gfx/Chara1DudukIdle.png.
    const int n = c + 1;
    if (p == kit::sheetPicture(kit::Sheet::Idle, c) || p == play::numbered("gfx/Chara%dDudukIdle.png", n) ||
        p == play::numbered("gfx/Chara%dDudukNgunyah.png", n)) {
      return c;
    }
  }
  // Reached when the node shows none of the eighteen pictures tried. seatedPicture then asks for
  // number 0, which is outside the 1-6 tried here.
  return -1;
}

// True only for the resting seated picture. A chewing passenger still gives its character index,
// but its picture differs, so it counts as not seated here; the same goes for a standing one.
bool seatedPicture(const engine::Node* passenger) {
  return passenger->pictureName() == play::numbered("gfx/Chara%dDudukIdle.png", characterShown(passenger) + 1);
}

// The index of the seat nearest to a point.
int nearestSeat(Vec2 at) {
  // Only x is compared, so the height of the point does not matter. The strict comparison keeps
  // the lower index on a tie, and some seat is returned however far away the point is.
  int best = 0;
  for (int k = 1; k < SceneBermain7::kSeats; ++k) {
    if (std::abs(SceneBermain7::kSeatSpots[k].x - at.x) < std::abs(SceneBermain7::kSeatSpots[best].x - at.x)) {
      best = k;
    }
  }
  return best;
}

class InflightMealTest : public GameTest {
protected:
  // Each test gets its own freshly started scene, so the tests begin during the opening with
  // nobody seated.
  void SetUp() override { start("SceneBermain7"); }

  // The cast gives null when the layer on screen belongs to another scene, so this is for use
  // while the meal is still running.
  SceneBermain7* scene() const { return dynamic_cast<SceneBermain7*>(sim.layer()); }

  // The seat number shown by the entering passenger, once it stands in the aisle.
  const engine::Node* waitForSeatNumber() {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After 5 s
    // without a number the result is null, so callers check it before going to its parent.
    EXPECT_TRUE(play::waitUntil(
        sim, [&] { return inflight_meal::seatNumberShown(sim) != nullptr; }, 5));
    return inflight_meal::seatNumberShown(sim);
  }
  // The seat (0-3) the entering passenger wants.
  int wantedSeat() {
    // The number in the balloon is looked up among the seats, and the place of the seat bearing it
    // is turned into an index by nearestSeat. This lets time run until the number shows; -1 means
    // that it never did.
    const engine::Node* number = waitForSeatNumber();
    return number != nullptr ? nearestSeat(inflight_meal::seatWithNumber(sim, inflight_meal::numberOf(number))) : -1;
  }
  // Returns void because ASSERT needs it. A failed ASSERT leaves only this helper, and the calling
  // test goes on.
  void seatEveryone() {
    for (int p = 0; p < 4; ++p) {
      ASSERT_TRUE(inflight_meal::seatOnePassenger(sim, p));
    }
    sim.wait(0.3);
  }
  std::vector<engine::Node*> belts() const {
    std::vector<engine::Node*> b = sim.nodesShowing(inflight_meal::kBelt);
    // Sorted from left to right so that belts()[seat] is the belt of the seat with that index. The
    // tests rely on this order, whatever order nodesShowing gives.
    std::sort(b.begin(), b.end(),
              [](const engine::Node* x, const engine::Node* y) { return x->positionX() < y->positionX(); });
    return b;
  }
  // One tap for each belt makes the four taps that start the meal. The list is taken once, before
  // the first tap, so the change of picture part on shutting does not disturb the loop.
  void shutEveryBelt() {
    for (const engine::Node* b : belts()) {
      sim.tap(play::centre(b));
    }
  }
  // Seats everyone and shuts the belts; returns once the first wish has fully grown.
  const engine::Node* toTheMeal() {
    seatEveryone();
    shutEveryBelt();
    EXPECT_TRUE(play::waitUntil(
        sim, [&] { return inflight_meal::wishShown(sim) != nullptr; }, 2));
    return inflight_meal::wishShown(sim);
  }
  // A wish in a balloon that is still growing (not yet at full size, not shrinking).
  const engine::Node* wishGrowing() const {
    for (const char* food : kFoodPictures) {
      for (engine::Node* n : sim.nodesShowing(food)) {
        // The same food picture is used on the tray and in a balloon, so the parent balloon is
        // what marks a wish. A balloon at scale 0 or already at 1 is not growing.
        if (inflight_meal::inBalloon(n) && n->scale() > 0 && n->scale() < 1 && n->numberOfRunningActions() > 0) {
          return n;
        }
      }
    }
    return nullptr;
  }
  // Every food that can be seen (on the tray or on its way).
  std::vector<engine::Node*> foodsInSight() const {
    std::vector<engine::Node*> out;
    for (const char* food : kFoodPictures) {
      for (engine::Node* n : sim.nodesShowing(food)) {
        // Wishes are left out because they show the same pictures. A food also counts as out of
        // sight when it has shrunk to 0 or waits beyond the edge of the screen.
        if (!inflight_meal::inBalloon(n) && n->scale() > 0 && play::onScreen(n)) {
          out.push_back(n);
        }
      }
    }
    return out;
  }
};

TEST_F(InflightMealTest, AWholeGameSeatsBeltsAndFeedsThenContinueGoesOnTowardsTheArrival) {
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(inflight_meal::playSceneBermain7(sim));
  EXPECT_TRUE(sim.layer()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  // button1 sounds at each pick-up of a passenger and click_sabuk at each belt tap, so with four
  // passengers and four belts a fifth would mean a repeated pick-up or tap.
  for (const char* sound : {"sfx/run05.ogg", "sfx/run1.ogg", "sfx/button1.ogg", "sfx/click_sabuk.ogg"}) {
    EXPECT_EQ(timesPlayed(sound), 4) << sound;
  }
  EXPECT_EQ(timesPlayed("sfx/makan.ogg"), 10);
  // This is the sound of a food sliding back to the tray, so none may be heard in a game without a
  // wrong drop.
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  // The counts below are taken from the trace, so it is emptied to leave only what the tap on
  // Continue causes.
  sim.trace().clear();
  sim.tap(play::centre(play::continueButton(sim)));
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  // Both outcomes are covered, so the test holds before the next scene exists and switches to the
  // stricter check by itself once it does.
  if (play::notBuiltYet("SceneBermain8")) {
    EXPECT_TRUE(scenesRequested().empty()) << "the arrival is not built yet: Continue only clicks";
    EXPECT_EQ(sim.sceneName(), "SceneBermain7");
  } else {
    EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain8"});
  }
}

// Back-to-map and the back key, during the game and on the panel.
struct Leave {
  // Becomes the last part of the test's name, so it must be unique within the suite and made of
  // letters and digits.
  const char* name;
  int mealsFirst; // -1: while the first passenger is seated; 10: the panel is up
  bool button;    // the Back-to-map button instead of the back key
  const char* to; // nullptr: Continue to the arrival
};

// googletest finds this through the argument's namespace, so it must stay beside Leave. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const Leave& leave, std::ostream* out) {
  *out << leave.name;
}

class InflightMealLeaveTest : public InflightMealTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(InflightMealLeaveTest, LeadsWhereItShould) {
  const Leave& l = GetParam();
  // Tested before the next branch, which 10 would also satisfy: that one would serve ten meals but
  // not wait for the panel.
  if (l.mealsFirst == 10) {
    ASSERT_TRUE(inflight_meal::playSceneBermain7(sim));
  } else if (l.mealsFirst >= 0) {
    // The meals can be served only once everyone is seated and the belts are shut, which toTheMeal
    // sees to.
    toTheMeal();
    for (int m = 0; m < l.mealsFirst; ++m) {
      ASSERT_TRUE(inflight_meal::serveOneMeal(sim, m));
    }
  } else {
    waitForSeatNumber();
  }
  sim.trace().clear();
  if (l.button) {
    sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  } else {
    sim.back();
  }
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  // On the panel the back key goes forward like Continue, while the Back-to-map button still leads
  // to the map. BackKeyOnThePanel therefore has a null target and expects SceneBermain8.
  const char* target = l.to != nullptr ? l.to : "SceneBermain8";
  if (play::notBuiltYet(target)) {
    EXPECT_TRUE(scenesRequested().empty()) << target << " is not built yet: only a click";
    EXPECT_EQ(sim.sceneName(), "SceneBermain7");
    return;
  }
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{target});
  if (std::string(target) == "SceneMap") {
    // The theme already plays on the panel, yet it too must be stopped once and started afresh, so
    // the same two checks serve leaving during the game and leaving from the panel.
    EXPECT_EQ(sim.events("music", "action", "stop").size(), 1U) << "the gameplay music or the panel's theme stops";
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sfx/theme.ogg"});
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, InflightMealLeaveTest,
                         ::testing::Values(Leave{"BackKeyWhileSeating", -1, false, "SceneMap"},
                                           Leave{"BackKeyWhileEating", 3, false, "SceneMap"},
                                           Leave{"BackKeyOnThePanel", 10, false, nullptr},
                                           Leave{"ButtonWhileSeating", -1, true, "SceneMap"},
                                           Leave{"ButtonWhileEating", 5, true, "SceneMap"},
                                           Leave{"ButtonOnThePanel", 10, true, "SceneMap"}),
                         [](const ::testing::TestParamInfo<Leave>& leave) { return std::string(leave.param.name); });

// Each passenger hops in from behind the cabin's front to the aisle; until it stands there, with
// its seat number showing, it cannot be picked up. The first comes in during the opening, which
// must not thaw the scene before it arrives.
TEST_F(InflightMealTest, NobodyCanBePickedUpWhileComingIn) {
  // Two rounds cover both ways in: the first passenger arrives during the opening, the second
  // after somebody has been seated.
  for (int p = 0; p < 2; ++p) {
    sim.wait(0.5);
    // The one coming in is the passenger furthest to the right that does not sit yet.
    engine::Node* entering = nullptr;
    // Which character comes is not known beforehand, so all six standing sheets are searched.
    // Seated passengers show another picture and drop out by themselves.
    for (int c = 0; c < 6; ++c) {
      for (engine::Node* n : sim.nodesShowing(kit::sheetPicture(kit::Sheet::Idle, c))) {
        if (entering == nullptr || n->positionX() > entering->positionX()) {
          entering = n;
        }
      }
    }
    ASSERT_NE(entering, nullptr);
    // Guards the test itself: had the passenger already arrived, the drag below would be a proper
    // pick-up and would prove nothing.
    ASSERT_GT(entering->positionX(), SceneBermain7::kEntryPoint.x) << "passenger " << p << " is on its way";
    EXPECT_TRUE(sim.layer()->isFrozen());
    sim.drag(play::centre(entering), {900, 650}, 0.3);
    // Every earlier passenger was picked up once by seatOnePassenger, so the count stays at 0 in
    // the first round and at 1 in the second.
    EXPECT_EQ(timesPlayed("sfx/button1.ogg"), p) << "passenger " << p << " was picked up";
    // The drag ends at x 900, so a passenger that had followed the finger would be well beyond
    // 700.
    EXPECT_LT(entering->positionX(), 700) << "it did not follow the finger";
    const engine::Node* number = waitForSeatNumber();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->parent(), entering);
    EXPECT_EQ(entering->position(), SceneBermain7::kAislePoint);
    EXPECT_FALSE(sim.layer()->isFrozen());
    // Seating this one brings the next passenger in for the following round.
    ASSERT_TRUE(inflight_meal::seatOnePassenger(sim, p));
  }
}

TEST_F(InflightMealTest, FourPassengersWantFourDifferentSeatsAndSitWithTheirBeltsOverThem) {
  std::set<int> wanted;
  for (int p = 0; p < 4; ++p) {
    const engine::Node* number = waitForSeatNumber();
    ASSERT_NE(number, nullptr);
    engine::Node* passenger = number->parent();
    // The number already shows, so this second wait ends at once. It must be read before the
    // passenger is seated, because the balloon goes away then.
    const int seat = wantedSeat();
    wanted.insert(seat);
    const int c = characterShown(passenger);
    EXPECT_EQ(c, scene()->characterOf(p));
    EXPECT_EQ(passenger->zOrder(), 3) << "in front of the cabin's front and the seats";
    ASSERT_TRUE(inflight_meal::seatOnePassenger(sim, p));
    EXPECT_EQ(passenger->pictureName(), play::numbered("gfx/Chara%dDudukIdle.png", c + 1));
    // The seat gives the point and the character its own offset, so the expected place depends on
    // both.
    EXPECT_EQ(passenger->position(), SceneBermain7::kSeatPoints[seat] + SceneBermain7::seated(c).seatOffset);
    EXPECT_EQ(passenger->zOrder(), 2);
    EXPECT_EQ(belts()[static_cast<std::size_t>(seat)]->zOrder(), 3) << "the belt is drawn over the passenger";
  }
  // A set keeps equal seats once, so a size of 4 proves that no two passengers wanted the same
  // one.
  EXPECT_EQ(wanted.size(), 4U);
}

// Where the entering passenger is dropped, relative to the seat it wants.
enum class Where { OwnSeat, OtherSeat, Nowhere, OwnSeatAndItsNeighbour, TwoOtherSeats };

struct SeatDrop {
  const char* name;
  Where where;
  bool seated;
};

void PrintTo(const SeatDrop& drop, std::ostream* out) {
  *out << drop.name;
}

class InflightMealSeatDropTest : public InflightMealTest, public ::testing::WithParamInterface<SeatDrop> {};

TEST_P(InflightMealSeatDropTest, OnlyItsOwnSeatTakesIt) {
  const SeatDrop& d = GetParam();
  const engine::Node* number = waitForSeatNumber();
  ASSERT_NE(number, nullptr);
  engine::Node* passenger = number->parent();
  const int own = wantedSeat();
  const auto middle = [](int k) { return SceneBermain7::kSeatSpots[k]; };
  // Seats 0 and 1 stand close together, and so do 2 and 3: a passenger between them meets both.
  const int pair = own < 2 ? 0 : 2;
  // pair is 0 or 2, so this gives the other one. For own seat 3, pair is 2 and otherPair is 0, and
  // the drop for TwoOtherSeats lies halfway between seats 0 and 1.
  const int otherPair = 2 - pair;
  Vec2 at;
  switch (d.where) {
  case Where::OwnSeat:
    at = middle(own);
    break;
  case Where::OtherSeat:
    // Two further on lands in the other pair, for example seat 3 for own seat 1, so the passenger
    // cannot touch its own seat as well.
    at = middle((own + 2) % 4);
    break;
  case Where::Nowhere:
    at = {517, 620};
    break;
  case Where::OwnSeatAndItsNeighbour:
    // Whichever of the two is its own, the point is the same, so the passenger must be taken by
    // its own seat even though it meets the neighbour too.
    at = (middle(pair) + middle(pair + 1)) * 0.5f;
    break;
  case Where::TwoOtherSeats:
    at = (middle(otherPair) + middle(otherPair + 1)) * 0.5f;
    break;
  }
  // Dropped the moment its seat number has grown.
  sim.touch(play::centre(passenger));
  sim.move(at);
  // Taken after the pick-up, so that the pick-up's button1 is not mistaken for a sound of the
  // drop.
  const int before = play::traceSize(sim);
  sim.release(at);
  EXPECT_TRUE(play::effectsSince(sim, before).empty()) << "no sound at the drop";
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), 1);
  if (d.seated) {
    EXPECT_TRUE(seatedPicture(passenger));
    // Checked before any time passes: the passenger is on its seat at the moment of release.
    EXPECT_EQ(passenger->position(),
              SceneBermain7::kSeatPoints[own] + SceneBermain7::seated(characterShown(passenger)).seatOffset);
    sim.wait(0.3);
    EXPECT_FLOAT_EQ(number->scale(), 0) << "its balloon is gone for good";
    // The next passenger comes in.
    EXPECT_NE(waitForSeatNumber(), nullptr);
    return;
  }
  EXPECT_FALSE(seatedPicture(passenger));
  EXPECT_TRUE(sim.layer()->isFrozen()) << "walking back";
  // The second attempt falls in the middle of the walk back, and the checks after the next wait
  // expect the passenger to stand in the aisle again.
  sim.wait(0.2);
  sim.drag(play::centre(passenger), middle(own), 0.1);
  EXPECT_EQ(timesPlayed("sfx/button1.ogg"), 1) << "it cannot be picked up on its way back";
  sim.wait(0.2);
  EXPECT_EQ(passenger->position(), SceneBermain7::kAislePoint);
  EXPECT_FALSE(sim.layer()->isFrozen());
  EXPECT_FLOAT_EQ(number->scale(), 1) << "it still shows its seat number";
  // Still passenger 0, as nobody has been seated yet. A refused drop must leave it able to take
  // its own seat.
  ASSERT_TRUE(inflight_meal::seatOnePassenger(sim, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Seats, InflightMealSeatDropTest,
    ::testing::Values(SeatDrop{"OnItsOwnSeat", Where::OwnSeat, true},
                      SeatDrop{"OnAnotherSeat", Where::OtherSeat, false}, SeatDrop{"OnNoSeat", Where::Nowhere, false},
                      SeatDrop{"OverItsOwnSeatAndItsNeighbour", Where::OwnSeatAndItsNeighbour, true},
                      SeatDrop{"OverTwoOtherSeats", Where::TwoOtherSeats, false}),
    [](const ::testing::TestParamInfo<SeatDrop>& drop) { return std::string(drop.param.name); });

TEST_F(InflightMealTest, ThePointerBlinksUntilABeltIsTappedAndFourTapsOnOneBeltStartTheMeal) {
  seatEveryone();
  // Found blinking or not.
  const auto& all = sim.layer()->children();
  const auto found = std::find_if(all.begin(), all.end(),
                                  [](const engine::Node* n) { return n->pictureName() == "gfx/TanganPointer.png"; });
  ASSERT_NE(found, all.end());
  const engine::Node* hand = *found;
  int toggles = 0;
  bool shown = hand->isVisible();
  for (int f = 0; f < 60; ++f) {
    sim.frames(1);
    // Each change from one frame to the next counts as one, so a blink, off and on again, makes
    // two. Sixty frames are one second, hence 4 for two blinks.
    toggles += hand->isVisible() != shown ? 1 : 0;
    shown = hand->isVisible();
  }
  EXPECT_EQ(toggles, 4) << "two blinks a second";
  engine::Node* belt = belts()[1];
  // The belt keeps the same picture and changes only the part of it that is drawn: the part
  // starting at y 0 is open, the one at 31 is shut.
  EXPECT_EQ(static_cast<engine::Sprite*>(belt)->textureRect().origin.y, 0) << "open";
  sim.trace().clear();
  // A belt that is already shut still clicks and still counts, but stays shut, so the game counts
  // taps and not shut belts.
  for (int tap = 1; tap <= 3; ++tap) {
    sim.tap(play::centre(belt));
    EXPECT_EQ(timesPlayed("sfx/click_sabuk.ogg"), tap);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(static_cast<engine::Sprite*>(belt)->textureRect().origin.y, 31) << "shut";
  }
  // Longer than the 1 s within which the foods are up after the fourth tap, so an empty tray here
  // really means that three taps do not start the meal.
  sim.wait(1.5);
  EXPECT_TRUE(foodsInSight().empty()) << "three taps are not enough";
  EXPECT_EQ(static_cast<engine::Sprite*>(belts()[0])->textureRect().origin.y, 0) << "the others are still open";
  sim.tap(play::centre(belt));
  sim.wait(1.0);
  EXPECT_EQ(foodsInSight().size(), 4U) << "the foods slide up onto the tray";
  // kFoodPictures and kFoodHomes share their index, so changing the order of one means changing
  // the other.
  for (int k = 0; k < SceneBermain7::kFoods; ++k) {
    EXPECT_EQ(sim.findPicture(kFoodPictures[k])->position(), SceneBermain7::kFoodHomes[k]);
  }
  EXPECT_TRUE(play::waitUntil(
      sim, [&] { return inflight_meal::wishShown(sim) != nullptr; }, 0.5));
}

TEST_F(InflightMealTest, EveryPassengerWishesOnceInEachRoundOfFourAndTheEleventhWishNeverComes) {
  toTheMeal();
  std::vector<const engine::Node*> wishers;
  for (int m = 0; m < 10; ++m) {
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return inflight_meal::wishShown(sim) != nullptr; }, 3));
    // Taken down before the meal is served, because the wish shrinks away afterwards. Its parent
    // is the passenger, which serves as identity.
    wishers.push_back(inflight_meal::wishShown(sim)->parent());
    ASSERT_TRUE(inflight_meal::serveOneMeal(sim, m));
  }
  for (std::size_t round = 0; round < 3; ++round) {
    const auto from = wishers.begin() + static_cast<std::ptrdiff_t>(4 * round);
    // Ten wishes make rounds of 4, 4 and 2. The last one ends at the end of the list, since four
    // more would run past it.
    const auto to = round < 2 ? from + 4 : wishers.end();
    EXPECT_EQ(std::set<const engine::Node*>(from, to).size(), static_cast<std::size_t>(to - from)) << "round " << round;
  }
  // The foods leave the tray; the panel follows a second after the tenth meal.
  sim.wait(0.6);
  EXPECT_EQ(foodsInSight().size(), 0U);
  ASSERT_TRUE(play::waitForPanel(sim, 2));
  // As long as the loop above allows for a wish to appear, so an eleventh would have shown by now.
  sim.wait(3);
  EXPECT_EQ(inflight_meal::wishShown(sim), nullptr);
  EXPECT_EQ(timesPlayed("sfx/makan.ogg"), 10);
}

TEST_F(InflightMealTest, AWishedFoodTouchingItsPassengerIsTakenAtOnceAndChewed) {
  const engine::Node* wish = toTheMeal();
  ASSERT_NE(wish, nullptr);
  auto* passenger = wish->parent();
  const int c = characterShown(passenger);
  // The wish and the food on the tray share a picture name, which is how the right food is found.
  engine::Node* food = inflight_meal::foodOnTray(sim, wish->pictureName());
  ASSERT_NE(food, nullptr);
  sim.trace().clear();
  sim.touch(play::centre(food));
  EXPECT_TRUE(effectsPlayed().empty()) << "a food is picked up silently";
  sim.move(play::centre(passenger));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/makan.ogg"}) << "taken without lifting the finger";
  // The place is measured from the passenger with its character's own offset, not from where the
  // finger is.
  EXPECT_EQ(food->position(), passenger->position() + SceneBermain7::seated(c).foodOffset);
  EXPECT_EQ(passenger->pictureName(), play::numbered("gfx/Chara%dDudukNgunyah.png", c + 1));
  // Moving on and lifting the finger change nothing more.
  sim.move({500, 600});
  sim.release({500, 600});
  // The whole list is compared, so a second bite or the sound of sliding back would fail as well.
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/makan.ogg"});
  sim.wait(0.25);
  EXPECT_FLOAT_EQ(wish->scale(), 0);
  EXPECT_FLOAT_EQ(food->scale(), 1) << "back on the tray";
  sim.wait(0.6);
  // The position of the name in kFoodPictures is also the index of the food's home.
  EXPECT_EQ(
      food->position(),
      SceneBermain7::kFoodHomes[std::find(std::begin(kFoodPictures), std::end(kFoodPictures), food->pictureName()) -
                                std::begin(kFoodPictures)]);
  // With the two waits before, 0.25 + 0.6 + 1.2 = 2.05 s have passed since the bite, just over the
  // 2 s of chewing.
  sim.wait(1.2);
  EXPECT_EQ(passenger->pictureName(), play::numbered("gfx/Chara%dDudukIdle.png", c + 1)) << "done chewing after 2 s";
}

TEST_F(InflightMealTest, WhileTheWishStillGrowsTheRightFoodIsNotYetTaken) {
  seatEveryone();
  shutEveryBelt();
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return wishGrowing() != nullptr; }, 2));
  const engine::Node* wish = wishGrowing();
  engine::Node* food = inflight_meal::foodOnTray(sim, wish->pictureName());
  ASSERT_NE(food, nullptr);
  sim.trace().clear();
  sim.touch(play::centre(food));
  const Vec2 over = play::centre(wish->parent());
  int moves = 0;
  // The food is held over the passenger move by move until it is eaten. The limit of 30 ends the
  // loop should that never happen.
  while (timesPlayed("sfx/makan.ogg") == 0 && moves < 30) {
    // Read before the move, since the scale at that moment decides whether the food is taken. The
    // exact comparison needs the growth to end at precisely 1.
    const bool grown = wish->scale() == 1.0f;
    // The finger shifts between two places one point apart, so each step is a real move while the
    // food stays over the passenger.
    sim.move(over + Vec2{static_cast<float>(moves % 2), 0});
    ++moves;
    EXPECT_EQ(timesPlayed("sfx/makan.ogg"), grown ? 1 : 0) << "scale " << wish->scale();
  }
  // If the first move had already fed the passenger, the balloon would not have been tested while
  // growing.
  EXPECT_GT(moves, 1) << "held over the passenger while the balloon grew";
  EXPECT_EQ(timesPlayed("sfx/makan.ogg"), 1);
  sim.release(over);
}

// A food dropped anywhere but on the passenger wishing for it slides back to where it was picked up.
enum class FoodDrop { WrongFoodOnTheWisher, RightFoodOnAnotherPassenger, RightFoodOnNobody };

class InflightMealFoodDropTest : public InflightMealTest, public ::testing::WithParamInterface<FoodDrop> {};

TEST_P(InflightMealFoodDropTest, SlidesBackToTheTray) {
  const engine::Node* wish = toTheMeal();
  ASSERT_NE(wish, nullptr);
  const engine::Node* wisher = wish->parent();
  std::string picture = wish->pictureName();
  Vec2 at = play::centre(wisher);
  switch (GetParam()) {
  case FoodDrop::WrongFoodOnTheWisher:
    // Gives the first food of the list, or the second when the first is the one wished for.
    picture =
        *std::find_if(std::begin(kFoodPictures), std::end(kFoodPictures), [&](const char* f) { return picture != f; });
    break;
  case FoodDrop::RightFoodOnAnotherPassenger: {
    // The passenger sitting furthest from the one wishing.
    float furthest = 0;
    for (const Vec2& seat : SceneBermain7::kSeatPoints) {
      // Starting from 0, any seat away from the wisher replaces the place set above, and the
      // largest distance along x wins.
      if (std::abs(seat.x - wisher->positionX()) > furthest) {
        furthest = std::abs(seat.x - wisher->positionX());
        at = seat;
      }
    }
    break;
  }
  case FoodDrop::RightFoodOnNobody:
    at = {960, 110};
    break;
  }
  engine::Node* food = inflight_meal::foodOnTray(sim, picture);
  ASSERT_NE(food, nullptr);
  // Noted before the touch, because the food follows the finger from then on.
  const Vec2 home = food->position();
  sim.trace().clear();
  // Along the tray, below everybody, then up to the place.
  sim.touch(play::centre(food));
  // A wished food is eaten as soon as it touches its passenger, so a straight path could feed the
  // wisher on the way. Going down, sideways and only then up keeps it clear until the last step.
  for (const Vec2& step : {Vec2{play::centre(food).x, 110}, Vec2{at.x, 110}, at}) {
    sim.move(step);
  }
  sim.release(at);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/bendabalik.ogg"});
  EXPECT_TRUE(sim.layer()->isFrozen());
  sim.wait(0.5);
  EXPECT_EQ(food->position(), home);
  EXPECT_FALSE(sim.layer()->isFrozen());
  EXPECT_FLOAT_EQ(wish->scale(), 1) << "the wish still shows";
  // The meal still has number 0, as the failed drop served nobody, and the same wish can be
  // fulfilled afterwards.
  ASSERT_TRUE(inflight_meal::serveOneMeal(sim, 0));
}

INSTANTIATE_TEST_SUITE_P(Foods, InflightMealFoodDropTest,
                         ::testing::Values(FoodDrop::WrongFoodOnTheWisher, FoodDrop::RightFoodOnAnotherPassenger,
                                           FoodDrop::RightFoodOnNobody),
                         [](const ::testing::TestParamInfo<FoodDrop>& drop) {
                           // A new kind of drop needs its own case here, because googletest wants
                           // a distinct, non-empty name for each parameter.
                           switch (drop.param) {
                           case FoodDrop::WrongFoodOnTheWisher:
                             return std::string("WrongFoodOnTheWisher");
                           case FoodDrop::RightFoodOnAnotherPassenger:
                             return std::string("RightFoodOnAnotherPassenger");
                           case FoodDrop::RightFoodOnNobody:
                             return std::string("RightFoodOnNobody");
                           }
                           return std::string();
                         });

// A food taken while it still slides up onto the tray and let go of goes back to its place on the
// tray, not to where it was taken (below the screen, where the wished food would be missing for
// good).
TEST_F(InflightMealTest, AFoodTakenOnItsWayOntoTheTrayGoesBackToItsPlaceOnTheTray) {
  seatEveryone();
  shutEveryBelt();
  // The foods slide up for a second; most of the way up, the tops of them show.
  sim.wait(0.75);
  engine::Node* food = nullptr;
  for (engine::Node* f : foodsInSight()) {
    if (f->numberOfRunningActions() > 0) {
      food = f;
    }
  }
  ASSERT_NE(food, nullptr) << "a food on its way up";
  const engine::Rect box = food->worldBoundingBox();
  const Vec2 grip{box.midX(), std::max(box.minY(), 0.0f) + 5};
  const int k = static_cast<int>(std::find(std::begin(kFoodPictures), std::end(kFoodPictures), food->pictureName()) -
                                 std::begin(kFoodPictures));
  ASSERT_LT(k, SceneBermain7::kFoods);
  sim.touch(grip);
  sim.move({512, 500});
  sim.move({520, 520});
  EXPECT_EQ(food->position(), Vec2(520, 520)) << "in the hand, no longer sliding";
  sim.release({520, 520});
  sim.wait(0.6);
  EXPECT_EQ(food->position(), SceneBermain7::kFoodHomes[k]) << "on the tray";
  EXPECT_TRUE(play::onScreen(food));
  ASSERT_TRUE(inflight_meal::serveOneMeal(sim, 0)) << "the game goes on";
}

// Nothing shows how a food is given: a child who has not fed anybody yet and does not touch for a
// few seconds sees the hand drag the wished food to its passenger; the first touch hides it, and
// after the first meal it never comes again.
TEST_F(InflightMealTest, UntilTheFirstMealAHandShowsTheDragAfterAFewSecondsWithoutATouch) {
  const engine::Node* wish = toTheMeal();
  ASSERT_NE(wish, nullptr);
  const engine::Node* food = inflight_meal::foodOnTray(sim, wish->pictureName());
  ASSERT_NE(food, nullptr);
  const Vec2 from = food->position();
  const Vec2 to = wish->parent()->position();
  sim.wait(kit::IdleHint::kWaitSeconds - 0.5);
  EXPECT_EQ(play::hintHand(sim), nullptr) << "not while the child may still be about to play";
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return play::hintHand(sim) != nullptr; }, 1));
  const engine::Node* hand = play::hintHand(sim);
  EXPECT_LT((play::fingertip(hand) - from).length(), 1) << "at the wished food";
  sim.wait(1.25);
  EXPECT_LT((play::fingertip(hand) - to).length(), 20) << "dragged to the passenger wishing it";
  sim.touch({960, 700});
  EXPECT_EQ(play::hintHand(sim), nullptr) << "hidden at the first touch";
  sim.release({960, 700});
  sim.wait(kit::IdleHint::kWaitSeconds + 0.3);
  EXPECT_NE(play::hintHand(sim), nullptr) << "again after the same wait";
  ASSERT_TRUE(inflight_meal::serveOneMeal(sim, 0));
  EXPECT_EQ(play::hintHand(sim), nullptr);
  sim.wait(3 * kit::IdleHint::kWaitSeconds);
  EXPECT_EQ(play::hintHand(sim), nullptr) << "the child knows now";
}

// From the tenth meal until the panel the scene is frozen, so a finger cannot pick up a food then;
// should the panel come while one is held, the food is let go: it leaves with the others, and
// lifting the finger plays nothing over the applause and serves nobody.
TEST_F(InflightMealTest, AFoodStillInTheHandWhenThePanelComesIsLetGo) {
  const engine::Node* wish = toTheMeal();
  ASSERT_NE(wish, nullptr);
  engine::Node* food = inflight_meal::foodOnTray(sim, wish->pictureName());
  ASSERT_NE(food, nullptr);
  sim.touch(play::centre(food));
  // Lifts the food off the tray without bringing it to a passenger, so it is held but not eaten
  // when the panel is called up.
  sim.move({512, 560});
  // Called directly, because the frozen scene keeps ordinary play from reaching this state.
  scene()->result();
  ASSERT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  const int before = play::traceSize(sim);
  // The right food over its wisher would normally be eaten at once, which makes this the strictest
  // check that the hand is empty.
  sim.move(play::centre(wish->parent()));
  sim.release(play::centre(wish->parent()));
  EXPECT_TRUE(play::effectsSince(sim, before).empty()) << "nothing over the applause";
  ASSERT_TRUE(play::waitForPanel(sim, 2));
  EXPECT_FALSE(play::onScreen(food)) << "it left the tray";
  // A served wish shrinks to 0, so full size shows that the food had no effect.
  EXPECT_FLOAT_EQ(wish->scale(), 1) << "nobody was served";
  EXPECT_TRUE(play::effectsSince(sim, before).empty());
}

} // namespace
