// Arrival and unloading played as a child plays it: the plane rolling in, the stairs and the
// passengers coming down, the loader and the bags, loading the car in any order, the drive to the
// terminal and the panel; checked by what the child sees and hears.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "scenes/activities/arrival/SceneBermain8.h"
#include "scenes/kit/Drag.h"
#include "support/game_test.h"
#include "testkit/activities/apron/play.h"
#include "testkit/activities/arrival/play.h"
#include "testkit/hint.h"

namespace {

using engine::Vec2;

constexpr const char* kWheel = "gfx/MobilBan.png";
constexpr const char* kPlane = "gfx/PesawatBermain8.png";

// One placement: a passenger (into the car) or a bag (onto the cart), by its index.
struct Item {
  bool bag;
  int k;
};

class ArrivalTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneBermain8");
    t0 = sim.time();
  }

  // Null as soon as another scene is up, such as the map, and the helpers below use it unchecked;
  // they are for the time the apron is on.
  SceneBermain8* scene() const { return dynamic_cast<SceneBermain8*>(sim.layer()); }
  engine::Node* body() const { return scene()->carBody(); }
  // The drive moves the background, so this x measures it: it grows as the car goes left to the
  // terminal and shrinks as it backs away.
  float worldX() const { return sim.findPicture(arrival::kFirstPiece)->positionX(); }
  double since() const { return sim.time() - t0; }
  // Waits only for what is left until t, so time used up by earlier steps does not add up; t has
  // to lie ahead.
  void at(double t) { sim.wait(t - since()); }
  bool looping(const char* effect) { return apron_play::looping(sim, effect); }

  void toTheStairs() { ASSERT_TRUE(apron_play::waitUntilThawed(sim, 7)); }
  void dockTheStairs() {
    apron_play::push(sim, scene()->stairs(), sim.findPicture(apron_play::kCabinDoor)->position() + Vec2{0, -200});
  }
  void toTheLoader() {
    toTheStairs();
    dockTheStairs();
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return scene()->gameState() == SceneBermain8::kLoader; }, 14));
  }
  void dockTheLoader() {
    apron_play::push(sim, scene()->loader(), sim.findPicture(apron_play::kCargoDoor)->position() + Vec2{0, -60});
  }
  void toTheLoading() {
    toTheLoader();
    dockTheLoader();
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return scene()->gameState() == SceneBermain8::kLoading; }, 10));
  }
  engine::Sprite* node(Item i) const { return i.bag ? scene()->bag(i.k) : scene()->passenger(i.k); }
  // The point of the node's box nearest its middle that lies on the screen and outside `avoid`.
  static std::optional<Vec2> pointOn(const engine::Node* n, const std::vector<engine::Rect>& avoid) {
    const engine::Rect box = n->boundingBox();
    std::optional<Vec2> best;
    const auto far = [&](Vec2 q) {
      const Vec2 d = q - box.center();
      return d.x * d.x + d.y * d.y;
    };
    for (int i = 1; i < 20; ++i) {
      for (int j = 1; j < 20; ++j) {
        const Vec2 p{box.minX() + box.size.width * static_cast<float>(i) / 20,
                     box.minY() + box.size.height * static_cast<float>(j) / 20};
        bool clear = p.y > 0 && p.y < 768;
        for (const engine::Rect& r : avoid) {
          clear = clear && !r.containsPoint(p);
        }
        if (clear && (!best || far(p) < far(*best))) {
          best = p;
        }
      }
    }
    return best;
  }
  // The boxes of the passengers and bags still waiting that are drawn above `item` (a finger takes
  // the one on top), or all of them.
  std::vector<engine::Rect> waitingBoxes(std::optional<Item> above = std::nullopt) const {
    std::vector<engine::Rect> boxes;
    for (int k = 0; k < 4; ++k) {
      for (const bool bag : {false, true}) {
        const engine::Sprite* n = node({bag, k});
        if (above && (n == node(*above) || !kit::drawnAbove(n, node(*above)))) {
          continue;
        }
        if (n->tag() == SceneBermain8::kWaiting) {
          boxes.push_back(n->boundingBox());
        }
      }
    }
    return boxes;
  }
  // A point a touch takes the item by.
  std::optional<Vec2> grabPoint(Item item) const { return pointOn(node(item), waitingBoxes(item)); }
  Vec2 placeFor(Item item) const {
    return item.bag ? scene()->carCart()->position() + Vec2{-60, 0} : body()->position() + Vec2{-100, 0};
  }
  void place(Item item) {
    const std::optional<Vec2> from = grabPoint(item);
    ASSERT_TRUE(from.has_value()) << (item.bag ? "bag " : "passenger ") << item.k << " cannot be reached";
    sim.drag(*from, placeFor(item), 0.3);
  }
  void loadEverything() {
    for (const Item i : {Item{false, 0}, Item{true, 0}, Item{false, 1}, Item{true, 1}, Item{false, 2}, Item{true, 2},
                         Item{false, 3}, Item{true, 3}}) {
      place(i);
    }
    ASSERT_EQ(scene()->gameState(), SceneBermain8::kToTerminal);
    ASSERT_TRUE(apron_play::waitUntilThawed(sim, 2));
  }
  void startDriving(float dx, int frames) {
    const Vec2 from = play::centre(body());
    sim.touch(from);
    for (int i = 1; i <= frames; ++i) {
      sim.move(from + Vec2{dx * static_cast<float>(i) / static_cast<float>(frames), 0});
    }
  }

  double t0 = 0;
};

// --- the opening ---------------------------------------------------------------------------------

TEST_F(ArrivalTest, ThePlaneRollsInTheCarDrivesOffAndTheStairsComeUp) {
  sim.trace().clear();
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  EXPECT_TRUE(scene()->isFrozen());
  engine::Node* plane = sim.findPicture(kPlane);
  std::set<std::string> bags;
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(scene()->passenger(k)->scale(), 0) << "nobody out yet";
    EXPECT_FLOAT_EQ(scene()->bag(k)->scale(), 0);
    bags.insert(scene()->bag(k)->pictureName());
  }
  EXPECT_EQ(bags.size(), 4U) << "four different bags";
  // The pairs 0.95 and 1.05, 2.95 and 3.05 enclose the plane's start at about 1 s and its stop at
  // about 3 s, without depending on the exact frame.
  at(0.95);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(plane->position(), Vec2(1318, 457));
  at(1.05);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/pesawat.ogg"});
  at(2.95);
  EXPECT_EQ(body()->position(), Vec2(485, 110)) << "the car waits";
  at(3.05);
  EXPECT_EQ(plane->position(), Vec2(1318 - 750, 457));
  at(5.02);
  EXPECT_EQ(body()->position(), Vec2(485 + 700, 110));
  EXPECT_EQ(worldX(), -3585 + 700);
  EXPECT_EQ(scene()->gameState(), SceneBermain8::kStairs);
  EXPECT_TRUE(scene()->isFrozen()) << "the stairs are coming up";
  // The arrow blinks, so it may be hidden at this very moment; at() below makes up for the time
  // spent here.
  EXPECT_TRUE(apron_play::waitForArrow(sim, apron_play::kUpArrow, 0.2));
  at(6.02);
  EXPECT_EQ(scene()->stairs()->position(), Vec2(498, -58));
  EXPECT_FALSE(scene()->isFrozen());
}

// --- the stairs ----------------------------------------------------------------------------------

TEST_F(ArrivalTest, StairsLetGoAwayFromTheDoorFlyBack) {
  toTheStairs();
  engine::Sprite* stairs = scene()->stairs();
  const Vec2 home = stairs->position();
  sim.trace().clear();
  // The stairs stand at y -58, so the touch aims at the part of them that shows.
  sim.touch(apron_play::touchPoint(stairs));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/button1.ogg"});
  sim.frames(12);
  EXPECT_EQ(sim.findPicture(apron_play::kUpArrow), nullptr);
  sim.move({800, 150});
  EXPECT_EQ(stairs->position(), Vec2(800, 150));
  sim.release({800, 150});
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/button1.ogg", "sfx/bendabalik.ogg"}));
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(0.5);
  EXPECT_EQ(stairs->position(), home);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(scene()->gameState(), SceneBermain8::kStairs);
}

TEST_F(ArrivalTest, StairsAtTheCabinDoorLetThePassengersDownAndTheLoaderComes) {
  toTheStairs();
  // door is the stairs here, and cabin the door they go to.
  engine::Sprite* door = scene()->stairs();
  engine::Node* cabin = sim.findPicture(apron_play::kCabinDoor);
  // Kept now, because the door slides by 50 in x when it opens, and the later checks count from
  // the closed door.
  const Vec2 doorAt = cabin->position();
  sim.trace().clear();
  sim.touch(apron_play::touchPoint(door));
  // The move alone docks the stairs, before the finger lifts: the checks up to the release see
  // them already in place.
  sim.move(doorAt + Vec2{0, -200});
  const double docked = sim.time();
  auto after = [&](double s) { sim.wait(s - (sim.time() - docked)); };
  EXPECT_EQ(scene()->stairs()->position(), doorAt + Vec2(0, -240));
  EXPECT_EQ(cabin->zOrder(), 5);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/button1.ogg", "sfx/pintu.ogg"}));
  EXPECT_TRUE(scene()->isFrozen());
  sim.release(doorAt);
  after(0.52);
  EXPECT_EQ(cabin->position(), doorAt + Vec2(50, 0)) << "open";
  // The first passenger steps out small, the others wait inside.
  engine::Sprite* first = scene()->passenger(0);
  // Character 4 comes out at 0.2 instead of 0.25, so the expected scale depends on who passenger 0
  // is.
  EXPECT_NEAR(first->scale(), scene()->characterOf(0) == 4 ? 0.2f : 0.25f, 1e-4f);
  EXPECT_EQ(first->zOrder(), 1);
  EXPECT_FLOAT_EQ(scene()->passenger(1)->scale(), 0);
  EXPECT_FALSE(looping("sfx/run.ogg"));
  after(1.25);
  EXPECT_TRUE(looping("sfx/run.ogg")) << "the passengers walk down";
  after(10.25);
  EXPECT_EQ(timesPlayed("sfx/pintu.ogg"), 2) << "the cabin door closes";
  after(10.45);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(scene()->passenger(k)->position(), SceneBermain8::kWaitingPoints[k]) << "passenger " << k;
    EXPECT_NEAR(scene()->passenger(k)->scale(), 0.8f, 1e-4f);
  }
  after(10.75);
  EXPECT_FALSE(looping("sfx/run.ogg"));
  EXPECT_TRUE(scene()->isFrozen());
  after(11.25);
  EXPECT_EQ(scene()->stairs()->position(), SceneBermain8::kStairsParking);
  EXPECT_EQ(cabin->position(), doorAt);
  EXPECT_FALSE(scene()->isFrozen());
  // Between about 11.25 s and 12.25 s touches are taken again though the stage has not changed;
  // TheStairsOnceDockedCannotBeTakenAgain uses this second.
  EXPECT_EQ(scene()->gameState(), SceneBermain8::kStairs) << "the loader is still coming";
  after(12.25);
  EXPECT_EQ(scene()->gameState(), SceneBermain8::kLoader);
  EXPECT_EQ(scene()->loader()->position(), Vec2(-277 + 500, 279));
  EXPECT_TRUE(apron_play::waitForArrow(sim, arrival::kRightArrow, 0.2));
}

// --- the loader ----------------------------------------------------------------------------------

TEST_F(ArrivalTest, TheLoaderAtTheCargoDoorBringsTheBagsDownThenTheCarComes) {
  toTheLoader();
  engine::Sprite* loader = scene()->loader();
  engine::Node* hold = sim.findPicture(apron_play::kCargoDoor);
  const Vec2 doorAt = hold->position();
  // Let go away from the door first (passing below it): back it flies.
  sim.drag(apron_play::touchPoint(loader), {700, 100}, 0.3);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 1);
  sim.wait(0.5);
  EXPECT_EQ(loader->position(), Vec2(223, 279));
  sim.trace().clear();
  sim.touch(play::centre(loader));
  sim.move(doorAt + Vec2{0, -60});
  const double docked = sim.time();
  auto after = [&](double s) { sim.wait(s - (sim.time() - docked)); };
  EXPECT_EQ(loader->position(), doorAt + Vec2(0, -100));
  EXPECT_EQ(hold->zOrder(), 5);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/button1.ogg", "sfx/pintu.ogg"}));
  sim.release(doorAt);
  std::set<float> frames;
  for (int i = 0; i < 30; ++i) {
    sim.frames(1);
    // The two pictures of the belt start at x 0 and x 150 of the sheet. Collected over 30 frames,
    // the set shows that both turn up and no third.
    frames.insert(loader->displayFrame()->rect().origin.x);
  }
  EXPECT_EQ(frames, (std::set<float>{0, 150})) << "the belt runs";
  EXPECT_TRUE(looping("sfx/conveyor.ogg"));
  // The last bag comes first.
  after(0.52);
  EXPECT_NEAR(scene()->bag(3)->scale(), 0.25f, 1e-4f);
  // The z is the bag's index here: 3 for the first one out, 0 for the last, which has come by 3.65
  // s and lies behind the others.
  EXPECT_EQ(scene()->bag(3)->zOrder(), 3);
  EXPECT_FLOAT_EQ(scene()->bag(0)->scale(), 0);
  after(3.65);
  EXPECT_NEAR(scene()->bag(0)->scale(), 0.25f, 1e-4f);
  EXPECT_EQ(scene()->bag(0)->zOrder(), 0);
  after(5.45);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(scene()->bag(k)->position(), SceneBermain8::kGroundPoints[k]) << "bag " << k;
    EXPECT_NEAR(scene()->bag(k)->scale(), 0.8f, 1e-4f);
  }
  EXPECT_TRUE(looping("sfx/conveyor.ogg"));
  after(5.55);
  EXPECT_FALSE(looping("sfx/conveyor.ogg"));
  EXPECT_EQ(timesPlayed("sfx/pintu.ogg"), 2) << "the cargo door closes";
  after(6.05);
  EXPECT_FALSE(scene()->isFrozen());
  after(7.05);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(scene()->bag(k)->position(), SceneBermain8::kGroundPoints[k] + Vec2(100, 100));
  }
  // The car comes in from the right, its wheels turning.
  engine::Node* wheel = sim.findPicture(kWheel);
  // Read while the car is coming in, in the second before 8.05 s; once it has arrived there is no
  // turning to measure.
  const float r = wheel->rotation();
  sim.frames(3);
  EXPECT_LT(wheel->rotation(), r - 10) << "counter-clockwise: the car drives to the left";
  after(8.05);
  EXPECT_FALSE(loader->isVisible());
  // 300 short of x 485, where the car stands to drive; the eighth placement rolls it there.
  EXPECT_EQ(body()->position(), Vec2(185, 110));
  EXPECT_EQ(body()->zOrder(), SceneBermain8::kCarZ);
  EXPECT_EQ(scene()->gameState(), SceneBermain8::kLoading);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(scene()->passenger(k)->zOrder(), 0);
  }
}

// Once at the door the loader stays there. Taken again while it leaves (the scene is not frozen
// then) it would bring the bags down a second time and drive the car off the screen.
TEST_F(ArrivalTest, TheLoaderOnceDockedCannotBeTakenAgain) {
  toTheLoader();
  engine::Node* hold = sim.findPicture(apron_play::kCargoDoor);
  const Vec2 doorAt = hold->position();
  dockTheLoader();
  const double docked = sim.time();
  // The scene thaws at about 6 s while the loader is still leaving; this is the moment when a
  // touch could reach it.
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return !scene()->isFrozen(); }, 7));
  EXPECT_EQ(scene()->gameState(), SceneBermain8::kLoader);
  // Rules out that the wait ended on a moment before the docking froze the scene.
  EXPECT_GT(sim.time() - docked, 5.5) << "the cargo door has closed";
  sim.trace().clear();
  engine::Sprite* loader = scene()->loader();
  sim.touch(play::centre(loader));
  sim.move(doorAt + Vec2{0, -60});
  sim.release(doorAt);
  EXPECT_TRUE(effectsPlayed().empty()) << "not taken";
  EXPECT_NE(loader->position(), doorAt + Vec2(0, -100));
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return scene()->gameState() == SceneBermain8::kLoading; }, 3));
  // Time for a second round to show: it would have moved the car on from x 185 and the bags past
  // their 100.
  sim.wait(1);
  EXPECT_EQ(body()->position(), Vec2(185, 110)) << "the car came once, and stays on screen";
  EXPECT_FALSE(looping("sfx/conveyor.ogg"));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(scene()->bag(k)->position(), SceneBermain8::kGroundPoints[k] + Vec2(100, 100));
  }
}

// The stairs park below the screen's edge, so only a touch beyond it (the runner allows one) could
// reach them; they stay parked all the same.
TEST_F(ArrivalTest, TheStairsOnceDockedCannotBeTakenAgain) {
  toTheStairs();
  dockTheStairs();
  // Not frozen while the loader comes (the stairs are parked then).
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return !scene()->isFrozen(); }, 12));
  ASSERT_EQ(scene()->gameState(), SceneBermain8::kStairs);
  sim.trace().clear();
  engine::Sprite* stairs = scene()->stairs();
  // Aimed 160 above the position of the parked stairs, with a move well up the screen, so stairs
  // that were taken would visibly leave their parking place.
  sim.touch(stairs->position() + Vec2{0, 160});
  sim.move({500, 300});
  sim.release({500, 300});
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(stairs->position(), SceneBermain8::kStairsParking);
}

// --- loading the car -----------------------------------------------------------------------------

TEST_F(ArrivalTest, APassengerDroppedAwayFromTheCarSulksAndGoesBack) {
  toTheLoading();
  engine::Sprite* p = scene()->passenger(3);
  const int who = scene()->characterOf(3);
  // Passenger 3 is tried after six others, so its middle may belong to one of them.
  const std::optional<Vec2> from = grabPoint({false, 3});
  ASSERT_TRUE(from.has_value());
  const Vec2 home = p->position();
  sim.trace().clear();
  sim.touch(*from);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/button1.ogg"});
  sim.move({700, 100});
  // x follows the finger, y stops at the floor: a finger at y 100 does not pull the passenger
  // lower.
  EXPECT_EQ(p->position(), Vec2(700, SceneBermain8::kPassengerFloorY)) << "never below the car's seats";
  EXPECT_EQ(p->zOrder(), 4);
  sim.move({700, 500});
  sim.release({700, 500});
  // Characters count from 0 and the angry voices from 1, hence who + 1.
  EXPECT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", who + 1)), 1);
  EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Angry, who));
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(1);
  EXPECT_EQ(p->position(), home);
  EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Idle, who));
  EXPECT_EQ(p->zOrder(), 3) << "back among the others by its index";
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(scene()->passengersInCar(), 0);
}

// Where two waiting passengers or bags overlap, a finger takes the one drawn in front; it took the
// one behind (the scene tried them in the order of their indices).
TEST_F(ArrivalTest, WhereTwoOverlapATouchTakesTheOneInFront) {
  toTheLoading();
  std::vector<Item> all;
  for (int k = 0; k < 4; ++k) {
    all.push_back({false, k});
    all.push_back({true, k});
  }
  int tried = 0;
  for (const Item front : all) {
    for (const Item back : all) {
      engine::Sprite* a = node(front);
      engine::Sprite* b = node(back);
      if (a == b || a->tag() != SceneBermain8::kWaiting || b->tag() != SceneBermain8::kWaiting ||
          !kit::drawnAbove(a, b) || !a->boundingBox().intersectsRect(b->boundingBox())) {
        continue;
      }
      // A point of both, on no other waiting one drawn above the front one.
      std::vector<engine::Rect> avoid = waitingBoxes(front);
      const engine::Rect bb = b->boundingBox();
      const engine::Rect ab = a->boundingBox();
      const float minX = std::max(ab.minX(), bb.minX());
      const float minY = std::max(ab.minY(), bb.minY());
      const engine::Rect both{minX, minY, std::min(ab.maxX(), bb.maxX()) - minX, std::min(ab.maxY(), bb.maxY()) - minY};
      std::optional<Vec2> at;
      for (int i = 1; i < 10 && !at; ++i) {
        for (int j = 1; j < 10 && !at; ++j) {
          const Vec2 p{both.minX() + both.size.width * static_cast<float>(i) / 10,
                       both.minY() + both.size.height * static_cast<float>(j) / 10};
          if (std::none_of(avoid.begin(), avoid.end(), [&](const engine::Rect& r) { return r.containsPoint(p); })) {
            at = p;
          }
        }
      }
      if (!at) {
        continue;
      }
      const Vec2 was = b->position();
      sim.touch(*at);
      sim.move(*at + Vec2{0, 30});
      // The touch comes through the screen's pixels: on the finger within a small rounding.
      EXPECT_LT((a->position() - (*at + Vec2{0, 30})).length(), 0.01f) << "the one in front is taken";
      EXPECT_EQ(b->position(), was) << "the one behind stays";
      // Dropped away from the car, it goes home angry or flies back.
      sim.release(*at + Vec2{0, 30});
      ASSERT_TRUE(apron_play::waitUntilThawed(sim, 2));
      sim.wait(0.6);
      ++tried;
    }
  }
  EXPECT_GT(tried, 0) << "some waiting ones overlap";
}

TEST_F(ArrivalTest, ABagDroppedAwayFromTheCartFliesBack) {
  toTheLoading();
  engine::Sprite* b = scene()->bag(2);
  const std::optional<Vec2> from = grabPoint({true, 2});
  ASSERT_TRUE(from.has_value());
  const Vec2 home = b->position();
  sim.trace().clear();
  sim.touch(*from);
  sim.move({300, 20});
  EXPECT_EQ(b->position(), Vec2(300, SceneBermain8::kBagFloorY)) << "never below the cart";
  EXPECT_EQ(b->zOrder(), 4);
  sim.move({700, 600});
  sim.release({700, 600});
  // A bag makes the fly-back sound where a passenger sulks, and it is home within half a second
  // instead of one.
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/button1.ogg", "sfx/bendabalik.ogg"}));
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(0.5);
  EXPECT_EQ(b->position(), home);
  EXPECT_EQ(b->zOrder(), 2);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(scene()->bagsOnCart(), 0);
}

struct Order {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  // Each of the eight items once; a missing one would leave the car waiting for its eighth.
  std::vector<Item> items;
};

class ArrivalOrderTest : public ArrivalTest, public ::testing::WithParamInterface<Order> {};

// Passengers into the car and bags onto the cart, in any order: each takes the next place of its
// kind, the first placed at the back of the drawing; the eighth, of either kind, gets the car
// ready to drive.
TEST_P(ArrivalOrderTest, AnyOrderFillsTheCarAndTheEighthGetsItReady) {
  toTheLoading();
  int passengers = 0;
  int bags = 0;
  const std::vector<Item>& order = GetParam().items;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Item item = order[i];
    EXPECT_EQ(scene()->gameState(), SceneBermain8::kLoading) << "before placement " << i + 1;
    place(item);
    engine::Sprite* n = node(item);
    const int placed = item.bag ? ++bags : ++passengers;
    EXPECT_EQ(scene()->passengersInCar(), passengers);
    EXPECT_EQ(scene()->bagsOnCart(), bags);
    // placed counts the item's own kind: 4 - 1 = 3 for the first passenger or bag, 4 - 4 = 0 for
    // the fourth.
    EXPECT_EQ(n->zOrder(), 4 - placed);
    // After the eighth placement the car is already rolling and carries its load along, so the
    // exact places are checked for the first seven only.
    if (i + 1 < order.size()) {
      EXPECT_EQ(n->position(),
                item.bag ? SceneBermain8::kCartPlaces[placed - 1] : SceneBermain8::kCarPlaces[placed - 1])
          << (item.bag ? "bag " : "passenger ") << item.k;
      EXPECT_FALSE(scene()->isFrozen());
      // Placed, it stays: a touch on it (clear of those still waiting) takes nothing.
      const std::optional<Vec2> on = pointOn(n, waitingBoxes());
      ASSERT_TRUE(on.has_value());
      // Compared with the count before, since the placements themselves have played this sound.
      const int before = timesPlayed("sfx/button1.ogg");
      sim.drag(*on, *on + Vec2{0, 200}, 0.1);
      EXPECT_EQ(timesPlayed("sfx/button1.ogg"), before);
      EXPECT_NE(n->position(), *on + Vec2(0, 200));
    }
  }
  EXPECT_EQ(scene()->gameState(), SceneBermain8::kToTerminal);
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(1.05);
  EXPECT_EQ(body()->position(), Vec2(485, 110)) << "the car rolled forward by 300";
  for (int k = 0; k < 4; ++k) {
    EXPECT_LT(scene()->passenger(k)->positionY(), 240) << "in the car";
    EXPECT_LT(scene()->bag(k)->positionY(), 150) << "on the cart";
  }
  EXPECT_FALSE(scene()->isFrozen());
}

const Item P0{false, 0}, P1{false, 1}, P2{false, 2}, P3{false, 3};
const Item B0{true, 0}, B1{true, 1}, B2{true, 2}, B3{true, 3};

// Three orders end with a bag and three with a passenger, so the eighth is tried with both kinds.
// BackToFront reverses the order in which the scene tries the items: up to seven waiting ones may
// cover the next, which puts pointOn to work.
INSTANTIATE_TEST_SUITE_P(Arrival, ArrivalOrderTest,
                         ::testing::Values(Order{"PassengersFirst", {P0, P1, P2, P3, B0, B1, B2, B3}},
                                           Order{"BagsFirst", {B0, B1, B2, B3, P0, P1, P2, P3}},
                                           Order{"InTurn", {P0, B0, P1, B1, P2, B2, P3, B3}},
                                           Order{"BackToFront", {B3, P3, B2, P2, B1, P1, B0, P0}},
                                           Order{"ABagLast", {P3, P2, B1, P0, B3, P1, B0, B2}},
                                           Order{"APassengerLast", {B2, P1, B0, P3, B3, P0, B1, P2}}),
                         [](const ::testing::TestParamInfo<Order>& param) { return std::string(param.param.name); });

// --- driving to the terminal ---------------------------------------------------------------------

TEST_F(ArrivalTest, DrivenToTheTerminalTheLastOneInWalksInWithTheirBag) {
  toTheLoading();
  loadEverything();
  // Passenger 3 went in last (loadEverything ends with passenger 3 and bag 3).
  engine::Sprite* last = scene()->passenger(3);
  ASSERT_EQ(last->zOrder(), 0);
  sim.trace().clear();
  startDriving(-300, 30);
  EXPECT_TRUE(looping("sfx/mobil.ogg"));
  engine::Node* wheel = sim.findPicture(kWheel);
  const float r = wheel->rotation();
  sim.frames(3);
  EXPECT_LT(wheel->rotation(), r - 1) << "counter-clockwise";
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return scene()->gameState() == SceneBermain8::kAtTerminal; }, 15));
  // Lifted only after the arrival: the car has stopped by itself with the finger still down.
  sim.release({100, 100});
  EXPECT_FALSE(looping("sfx/mobil.ogg"));
  EXPECT_EQ(worldX(), 512);
  EXPECT_EQ(sim.findPicture("gfx/GedungDalam.png")->positionX(), 262);
  EXPECT_EQ(sim.findPicture("gfx/GedungDepan.png")->positionX(), 80);
  // Taken once the car stands still, so what changes afterwards is the walk alone.
  const Vec2 lastAt = last->position();
  const Vec2 others = scene()->passenger(0)->position();
  EXPECT_EQ(timesPlayed("sfx/run1.ogg"), 1);
  sim.wait(1.55);
  EXPECT_EQ(timesPlayed("sfx/run2.ogg"), 1);
  sim.wait(2);
  EXPECT_NEAR(last->positionX(), scene()->bag(3)->positionX(), 1) << "into the terminal, the bag alongside";
  EXPECT_LT(last->positionX(), lastAt.x - 500);
  EXPECT_EQ(scene()->passenger(0)->position(), others) << "the others stay in the car";
  EXPECT_TRUE(scene()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
}

// A drive ends when its finger lifts, whenever that is: lifted within the 0.2 s after a step the car
// rolled on for good with its sound looping, and the next touch anywhere, even in the sky, drove on
// from the old touch's x and threw the car back hundreds of points. Mended: it stops, and a new
// touch off the car drives nothing.
struct Lift {
  const char* name;
  double after; // seconds from the step to the lift
};

class ArrivalLiftTest : public ArrivalTest, public ::testing::WithParamInterface<Lift> {};

TEST_P(ArrivalLiftTest, ADriveEndsWhenItsFingerLiftsAndANewTouchDrivesNothing) {
  toTheLoading();
  loadEverything();
  startDriving(-30, 1);
  ASSERT_TRUE(looping("sfx/mobil.ogg"));
  sim.wait(GetParam().after);
  sim.release(play::centre(body()) + Vec2{-30, 0});
  const float x = worldX();
  EXPECT_FALSE(looping("sfx/mobil.ogg"));
  EXPECT_EQ(sim.findPicture(kWheel)->numberOfRunningActions(), 0) << "the wheels stand";
  sim.wait(0.5);
  EXPECT_EQ(worldX(), x) << "the world stands";
  // A touch in the sky, far from the car, and a move.
  sim.touch({900, 700});
  sim.move({880, 700});
  sim.wait(0.3);
  sim.move({860, 700});
  sim.wait(0.5);
  EXPECT_EQ(worldX(), x) << "a new touch off the car drives nothing";
  EXPECT_FALSE(looping("sfx/mobil.ogg"));
  sim.release({860, 700});
  // The car still drives when taken again.
  startDriving(-30, 1);
  sim.wait(0.5);
  EXPECT_GT(worldX(), x + 20);
  sim.release(play::centre(body()) + Vec2{-30, 0});
}

INSTANTIATE_TEST_SUITE_P(Lifts, ArrivalLiftTest,
                         ::testing::Values(Lift{"AtOnceAfterTheStep", 0}, Lift{"WithinTheSample", 0.1},
                                           Lift{"AfterTheSample", 0.4}),
                         [](const ::testing::TestParamInfo<Lift>& p) { return std::string(p.param.name); });

// Nothing showed that the car is to be dragged, nor that it goes to the left (boarding's goes right):
// an arrow beside its front points left and a hand drags it there after a few seconds without a
// touch; once at the terminal neither comes again.
TEST_F(ArrivalTest, TheDriveShowsItsWayToTheLeftByAnArrowAndAfterAWhileAHand) {
  toTheLoading();
  loadEverything();
  ASSERT_TRUE(apron_play::driveCueShows(sim, "gfx/PanahGeserKiri.png", -1, scene()->driving().carArea()));
  ASSERT_TRUE(apron_play::driveUntilStopped(sim, play::centre(body()), -300, sim.findPicture(arrival::kFirstPiece)));
  ASSERT_EQ(scene()->gameState(), SceneBermain8::kAtTerminal);
  sim.wait(3 * kit::IdleHint::kWaitSeconds);
  EXPECT_EQ(play::hintHand(sim), nullptr);
  EXPECT_EQ(sim.findPicture("gfx/PanahGeserKiri.png"), nullptr);
}

// Driven backwards to the far end of the apron the world stops, is pushed back a little, and the
// car falls silent with it; the finger still on the car drives again.
TEST_F(ArrivalTest, DrivenBackToTheFarEndTheCarStopsAndFallsSilent) {
  toTheLoading();
  loadEverything();
  startDriving(300, 30);
  ASSERT_TRUE(apron_play::waitUntilStill(sim, sim.findPicture(arrival::kFirstPiece), 10));
  const float x = worldX();
  // Driving right lowers the x of the world to kFarEndX, and the push back adds 50 at most, so the
  // result lies above the end but no more than 50 from it.
  EXPECT_GT(x, SceneBermain8::kFarEndX);
  EXPECT_LE(x, SceneBermain8::kFarEndX + 50) << "pushed back by 50 from the far end";
  // waitUntilStill returns after a single frame without movement; this longer wait shows that the
  // world has really come to rest.
  sim.wait(0.3);
  EXPECT_EQ(worldX(), x) << "stopped";
  EXPECT_FALSE(looping("sfx/mobil.ogg")) << "and silent, the finger still down";
  EXPECT_EQ(sim.findPicture(kWheel)->numberOfRunningActions(), 0);
  // From 300 to 200 right of the middle is a step to the left, away from the far end, without
  // lifting the finger.
  sim.move(play::centre(body()) + Vec2{200, 0});
  EXPECT_TRUE(looping("sfx/mobil.ogg"));
  sim.move(play::centre(body()) + Vec2{-200, 0});
  sim.release(play::centre(body()) + Vec2{-200, 0});
}

struct AreaCase {
  const char* name;
  Vec2 at;
  bool drives;
};

class ArrivalCarAreaTest : public ArrivalTest, public ::testing::WithParamInterface<AreaCase> {};

// The car's area ends at the body's right edge: the cart beyond it takes no drive, a strip of the
// cart's width in front of the body (to its left) does.
TEST_P(ArrivalCarAreaTest, OnlyATouchInTheCarsAreaDrives) {
  toTheLoading();
  loadEverything();
  const AreaCase& c = GetParam();
  const float x0 = worldX();
  sim.touch(c.at);
  sim.move(c.at + Vec2{-30, 0});
  sim.frames(10);
  EXPECT_EQ(worldX() != x0, c.drives);
  sim.tap({900, 700});
}

// The car stands at x 485 after loading. Its right edge is near x 704, so x 760 is already on the
// cart; y 370 lies above the area, y 100 within it.
INSTANTIATE_TEST_SUITE_P(Arrival, ArrivalCarAreaTest,
                         ::testing::Values(AreaCase{"TheBody", {485, 100}, true},
                                           AreaCase{"InFrontOfTheBody", {30, 100}, true},
                                           AreaCase{"TheBodysRightEdge", {704, 100}, true},
                                           AreaCase{"TheCartBeyondTheBody", {760, 60}, false},
                                           AreaCase{"AboveTheArea", {485, 370}, false}),
                         [](const ::testing::TestParamInfo<AreaCase>& param) { return std::string(param.param.name); });

// Leaving while the passengers walk down or the belt runs silences them.
TEST_F(ArrivalTest, LeavingStopsTheWalkingAndTheBelt) {
  toTheStairs();
  dockTheStairs();
  // The walk down lasts from about 1.25 s to past 10 s after docking, so 3 s falls well inside it.
  sim.wait(3);
  ASSERT_TRUE(looping("sfx/run.ogg"));
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_TRUE(sim.sound().loopingEffects().empty());

  // A second scene in the same test: scene() finds the new one by itself, but t0 still belongs to
  // the first, so at() would count from the wrong start here.
  start("SceneBermain8");
  toTheLoader();
  dockTheLoader();
  sim.wait(1);
  ASSERT_TRUE(looping("sfx/conveyor.ogg"));
  sim.back();
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
}

} // namespace
