// Boarding and loading played as a child plays it: the car filling, driving along the apron, the
// stairs, the passengers, the loader and the bags, the take-off and the panel; checked by what the
// child sees and hears.
#include <set>
#include <string>
#include <vector>

#include "scenes/activities/boarding/SceneBermain6.h"
#include "support/game_test.h"
#include "testkit/activities/apron/play.h"
#include "testkit/activities/boarding/play.h"
#include "testkit/hint.h"

namespace {

using engine::Vec2;

constexpr const char* kWheel = "gfx/MobilRoda.png";

class BoardingTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneBermain6");
    t0 = sim.time();
  }

  SceneBermain6* scene() const { return dynamic_cast<SceneBermain6*>(sim.layer()); }
  engine::Node* body() const { return sim.findPicture(boarding::kCarBody); }
  engine::Node* firstPiece() const { return sim.findPicture(boarding::kFirstPiece); }
  float worldX() const { return firstPiece()->positionX(); }
  // Seconds since the scene opened.
  double since() const { return sim.time() - t0; }
  void at(double t) { sim.wait(t - since()); }

  void fillTheCar() { ASSERT_TRUE(apron_play::waitUntilThawed(sim, 7)); }
  void toTheStairs() {
    fillTheCar();
    ASSERT_TRUE(boarding::driveOn(sim));
    ASSERT_EQ(scene()->gameState(), SceneBermain6::kStairs);
  }
  void toTheOpenDoor() {
    toTheStairs();
    ASSERT_TRUE(boarding::pushTo(sim, apron_play::kStairs, apron_play::kCabinDoor, {0, -240}));
    ASSERT_TRUE(apron_play::waitUntilThawed(sim, 1));
    ASSERT_EQ(scene()->gameState(), SceneBermain6::kBoarding);
  }
  // Drags the first passenger the screen shows onto the stairs.
  void boardOne() {
    const std::vector<engine::Node*> waiting = boarding::waitingPassengers(sim);
    ASSERT_FALSE(waiting.empty());
    sim.drag(play::centre(waiting.front()), play::centre(scene()->stairs()), 0.3);
  }
  void boardEverybody() {
    for (int p = 0; p < 4; ++p) {
      ASSERT_TRUE(apron_play::waitUntilThawed(sim, 2));
      boardOne();
    }
  }
  void toTheCargoDoor() {
    toTheOpenDoor();
    boardEverybody();
    ASSERT_TRUE(apron_play::waitUntilThawed(sim, 4));
    ASSERT_TRUE(boarding::driveOn(sim));
    ASSERT_EQ(scene()->gameState(), SceneBermain6::kLoader);
  }
  void toTheOpenHold() {
    toTheCargoDoor();
    ASSERT_TRUE(boarding::pushTo(sim, apron_play::kLoader, apron_play::kCargoDoor, {0, -100}));
    ASSERT_TRUE(apron_play::waitUntilThawed(sim, 1.5));
    ASSERT_EQ(scene()->gameState(), SceneBermain6::kLoading);
  }
  // The finger down on the car and moved right by `dx` over `frames` frames (one move a frame).
  void startDriving(float dx, int frames) {
    const Vec2 from = play::centre(body());
    sim.touch(from);
    for (int i = 1; i <= frames; ++i) {
      sim.move(from + Vec2{dx * static_cast<float>(i) / static_cast<float>(frames), 0});
    }
  }
  bool carSounds() { return apron_play::looping(sim, "sfx/mobil.ogg"); }
  bool beltSounds() { return apron_play::looping(sim, "sfx/conveyor.ogg"); }

  double t0 = 0;
};

// --- the opening ---------------------------------------------------------------------------------

TEST_F(BoardingTest, FourPassengersAndFourDifferentBagsHopIntoTheCarInFiveAndAHalfSeconds) {
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  EXPECT_TRUE(scene()->isFrozen());
  // The first passenger is on the move at once, the others wait their turn.
  for (int k = 1; k < 4; ++k) {
    EXPECT_EQ(scene()->passenger(k)->position(), SceneBermain6::kPassengerStart);
    EXPECT_EQ(scene()->bag(k)->position(), SceneBermain6::kBagStart);
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(scene()->passenger(k)->scale(), 0.8f);
    EXPECT_FLOAT_EQ(scene()->bag(k)->scale(), 0.8f);
  }
  at(5.4);
  EXPECT_TRUE(scene()->isFrozen()) << "still boarding the car";
  at(5.55);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(scene()->gameState(), SceneBermain6::kToStairs);
  // The last one still jumps into the seat for half a second.
  at(6.05);
  std::set<std::string> characters;
  std::set<std::string> bagPictures;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(scene()->passenger(k)->position(), SceneBermain6::kSeatsAtStart[k]) << "passenger " << k;
    EXPECT_EQ(scene()->bag(k)->position(), SceneBermain6::kBagPointsAtStart[k]) << "bag " << k;
    characters.insert(scene()->passenger(k)->pictureName());
    bagPictures.insert(scene()->bag(k)->pictureName());
  }
  EXPECT_EQ(characters.size(), 4U);
  EXPECT_EQ(bagPictures.size(), 4U) << "four different bags";
  for (const std::string& p : bagPictures) {
    EXPECT_EQ(p.rfind("gfx/Tas", 0), 0U) << p;
  }
  EXPECT_EQ(timesPlayed("sfx/run05.ogg"), 8) << "two hops for each passenger";
  EXPECT_EQ(sim.findPicture(boarding::kCarBody)->position(), Vec2(527, 109));
}

TEST_F(BoardingTest, EachVisitDealsItsOwnBagsOutOfTheNine) {
  std::set<std::set<std::string>> deals;
  for (int visit = 0; visit < 4; ++visit) {
    if (visit > 0) {
      start("SceneBermain6");
    }
    sim.wait(0.1);
    std::set<std::string> deal;
    for (int k = 0; k < 4; ++k) {
      deal.insert(scene()->bag(k)->pictureName());
    }
    ASSERT_EQ(deal.size(), 4U);
    deals.insert(deal);
  }
  EXPECT_GT(deals.size(), 1U);
}

// --- driving -------------------------------------------------------------------------------------

// Nothing showed that the car is to be dragged, nor which way: at each drive an arrow beside its
// front points right and a hand drags it there after a few seconds without a touch; once the car has
// got there neither comes again.
TEST_F(BoardingTest, EachDriveShowsItsWayByAnArrowAndAfterAWhileAHand) {
  fillTheCar();
  ASSERT_EQ(scene()->gameState(), SceneBermain6::kToStairs);
  ASSERT_TRUE(apron_play::driveCueShows(sim, "gfx/PanahGeserKanan.png", 1, scene()->driving().carArea()));
  ASSERT_TRUE(boarding::driveOn(sim));
  ASSERT_EQ(scene()->gameState(), SceneBermain6::kStairs);
  sim.wait(3 * kit::IdleHint::kWaitSeconds);
  EXPECT_EQ(play::hintHand(sim), nullptr) << "the car is at the stairs";
  ASSERT_TRUE(boarding::pushTo(sim, apron_play::kStairs, apron_play::kCabinDoor, {0, -240}));
  ASSERT_TRUE(apron_play::waitUntilThawed(sim, 1));
  boardEverybody();
  ASSERT_TRUE(apron_play::waitUntilThawed(sim, 4));
  ASSERT_EQ(scene()->gameState(), SceneBermain6::kToCargo);
  ASSERT_TRUE(apron_play::driveCueShows(sim, "gfx/PanahGeserKanan.png", 1, scene()->driving().carArea()));
  ASSERT_TRUE(boarding::driveOn(sim));
  sim.wait(3 * kit::IdleHint::kWaitSeconds);
  EXPECT_EQ(play::hintHand(sim), nullptr) << "the car is at the cargo door";
}

TEST_F(BoardingTest, TheWorldScrollsPastTheCarFasterTheLongerTheChildDragsAndStopsWhenTheFingerLifts) {
  fillTheCar();
  const Vec2 carAt = body()->position();
  const float x0 = worldX();
  sim.trace().clear();
  startDriving(5, 1);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/mobil.ogg"});
  EXPECT_TRUE(carSounds());
  EXPECT_FLOAT_EQ(scene()->driving().lastStep(), -5);
  // One step: the world goes left by 5 points every half second.
  sim.frames(6);
  const float afterOneStep = worldX();
  EXPECT_NEAR(x0 - afterOneStep, 5.0f * 7 / 30, 0.01f);
  // 0.2 s after a step the next move is taken, with its whole way since the last one taken.
  const Vec2 finger = play::centre(body()) + Vec2{5, 0};
  sim.wait(0.2);
  sim.move(finger + Vec2{60, 0});
  EXPECT_FLOAT_EQ(scene()->driving().lastStep(), -60);
  // Moves within 0.2 s of it are not taken.
  sim.move(finger + Vec2{100, 0});
  EXPECT_FLOAT_EQ(scene()->driving().lastStep(), -60);
  const float before = worldX();
  sim.frames(3);
  EXPECT_NEAR((before - worldX()) / 3, (5.0f + 60.0f) / 30, 0.001f) << "both steps add up: 65 points per 0.5 s";
  EXPECT_EQ(body()->position(), carAt) << "the car keeps its place on the screen";
  // The wheels turn clockwise (forward).
  engine::Node* wheel = sim.findPicture(kWheel);
  const float r = wheel->rotation();
  sim.frames(2);
  EXPECT_GT(wheel->rotation(), r + 1);
  // Lifted anywhere, the car stops at once.
  sim.release({900, 700});
  const float stopped = worldX();
  const float turned = wheel->rotation();
  sim.frames(10);
  EXPECT_EQ(worldX(), stopped);
  EXPECT_EQ(wheel->rotation(), turned);
  EXPECT_FALSE(carSounds());
  EXPECT_FALSE(scene()->isFrozen());
}

TEST_F(BoardingTest, TheWheelsTurnWhileTheCarDrivesBackwardsToo) {
  fillTheCar();
  engine::Node* wheel = sim.findPicture(kWheel);
  // Forward a good way first, so that the way back stays on the apron.
  startDriving(200, 12);
  sim.wait(1);
  sim.release({600, 100});
  sim.frames(2);
  startDriving(-5, 1);
  const float r = wheel->rotation();
  sim.frames(3);
  EXPECT_LT(wheel->rotation(), r - 1) << "counter-clockwise";
  sim.release({100, 100});
}

struct AreaCase {
  const char* name;
  Vec2 at;
  bool drives;
};

class BoardingCarAreaTest : public BoardingTest, public ::testing::WithParamInterface<AreaCase> {};

// The car's area: from the body's left edge a cart's width further left, up to twice the body's
// height above its bottom, to its right edge.
TEST_P(BoardingCarAreaTest, OnlyATouchInTheCarsAreaDrives) {
  fillTheCar();
  const AreaCase& c = GetParam();
  const float x0 = worldX();
  sim.touch(c.at);
  sim.move(c.at + Vec2{30, 0});
  sim.frames(10);
  EXPECT_EQ(worldX() != x0, c.drives);
  sim.release(c.at);
}

INSTANTIATE_TEST_SUITE_P(Boarding, BoardingCarAreaTest,
                         ::testing::Values(AreaCase{"TheBody", {527, 109}, true}, AreaCase{"TheCart", {100, 60}, true},
                                           AreaCase{"TheAreasLeftEdge", {8, 30}, true},
                                           AreaCase{"LeftOfTheArea", {5, 30}, false},
                                           AreaCase{"AboveTheBodyWithinTheArea", {700, 360}, true},
                                           AreaCase{"AboveTheArea", {700, 368}, false},
                                           AreaCase{"RightOfTheBody", {750, 109}, false},
                                           AreaCase{"BelowTheBody", {527, 20}, false}),
                         [](const ::testing::TestParamInfo<AreaCase>& param) { return std::string(param.param.name); });

TEST_F(BoardingTest, DrivingBackPastTheStartPutsTheWholeWorldBackAndTheFingerDrivesOn) {
  fillTheCar();
  std::vector<Vec2> starts;
  for (engine::Node* n : scene()->driving().world()) {
    starts.push_back(n->position());
  }
  sim.trace().clear();
  startDriving(-40, 1);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/mobil.ogg"});
  sim.frames(20);
  // The first step already took the world past its start: it is back there, and silent.
  for (std::size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(scene()->driving().world()[i]->position(), starts[i]) << "world node " << i;
  }
  EXPECT_FALSE(carSounds());
  EXPECT_EQ(sim.findPicture(kWheel)->numberOfRunningActions(), 0);
  // The finger still holds the car: dragging it right now drives forward.
  sim.move(play::centre(body()) + Vec2{60, 0});
  sim.frames(6);
  EXPECT_LT(worldX(), starts[0].x);
  EXPECT_TRUE(carSounds());
  sim.release({600, 100});
}

TEST_F(BoardingTest, AtTheStairsTheCarBacksUpBesideThemAndTheArrowAsksForThem) {
  fillTheCar();
  const std::vector<engine::Node*> world = scene()->driving().world();
  startDriving(300, 30);
  // Held: the car drives on until it meets the stairs.
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return scene()->gameState() == SceneBermain6::kStairs; }, 20));
  EXPECT_FALSE(carSounds());
  EXPECT_FALSE(scene()->driving().isDriving());
  EXPECT_EQ(body()->position(), Vec2(427, 109)) << "the car backs up by 100";
  EXPECT_EQ(sim.findPicture("gfx/MobilKereta.png")->position(), Vec2(59, 50));
  EXPECT_EQ(scene()->driver().head()->position(), Vec2(504, 241));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(scene()->passenger(k)->position(), SceneBermain6::kSeatsAtStairs[k]);
    EXPECT_EQ(scene()->bag(k)->position(), SceneBermain6::kBagPointsAtStart[k] + Vec2(-100, 0));
  }
  // The world came on by 150 beyond where the car met the stairs: the stairs overlap the car.
  const engine::Rect stairs = scene()->stairs()->boundingBox();
  EXPECT_LT(stairs.minX(), 747 - 150 + 1);
  EXPECT_GT(stairs.minX(), 747 - 150 - 20);
  // The up arrow blinks over the stairs.
  EXPECT_TRUE(apron_play::waitForArrow(sim, apron_play::kUpArrow, 0.2));
  EXPECT_TRUE(play::waitUntil(
      sim, [&] { return sim.findPicture(apron_play::kUpArrow) == nullptr; }, 0.2));
  // More moves of the same finger drive no more.
  const float x = worldX();
  sim.move({700, 200});
  sim.frames(5);
  EXPECT_EQ(worldX(), x);
  sim.release({700, 200});
  EXPECT_EQ(world.front()->positionX(), x);
}

// --- the stairs ----------------------------------------------------------------------------------

TEST_F(BoardingTest, TheStairsFollowTheFingerUpToTheCabinDoorWhichOpens) {
  toTheStairs();
  engine::Sprite* stairs = scene()->stairs();
  engine::Sprite* door = scene()->cabinDoor();
  const Vec2 doorAt = door->position();
  sim.trace().clear();
  sim.touch(apron_play::touchPoint(stairs));
  sim.frames(12);
  EXPECT_EQ(sim.findPicture(apron_play::kUpArrow), nullptr) << "the arrow went";
  sim.move({600, 60});
  EXPECT_EQ(stairs->position(), Vec2(600, 60));
  EXPECT_EQ(stairs->zOrder(), 5);
  sim.move(doorAt + Vec2{0, -200});
  EXPECT_EQ(stairs->position(), doorAt + Vec2(0, -240));
  EXPECT_EQ(stairs->zOrder(), 0);
  EXPECT_EQ(scene()->gameState(), SceneBermain6::kBoarding);
  EXPECT_TRUE(scene()->isFrozen());
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/pintu.ogg"});
  sim.move({300, 300});
  EXPECT_EQ(stairs->position(), doorAt + Vec2(0, -240)) << "docked, the stairs stay";
  sim.release({300, 300});
  sim.wait(0.5);
  EXPECT_EQ(door->position(), doorAt + Vec2(-50, 0));
  EXPECT_FALSE(scene()->isFrozen());
}

// Let go away from the door the stairs stay; the next touch that is not on them moves nothing.
TEST_F(BoardingTest, StairsLetGoAwayFromTheDoorStayAndTheNextTouchElsewhereLeavesThem) {
  toTheStairs();
  engine::Sprite* stairs = scene()->stairs();
  sim.drag(apron_play::touchPoint(stairs), {850, 80}, 0.3);
  EXPECT_EQ(stairs->position(), Vec2(850, 80));
  sim.touch({300, 600});
  sim.move({320, 620});
  sim.move({340, 640});
  EXPECT_EQ(stairs->position(), Vec2(850, 80)) << "the drag ended when the finger lifted";
  sim.release({340, 640});
  EXPECT_EQ(scene()->gameState(), SceneBermain6::kStairs);
  // Taken again, they reach the door.
  ASSERT_TRUE(boarding::pushTo(sim, apron_play::kStairs, apron_play::kCabinDoor, {0, -240}));
  EXPECT_EQ(scene()->gameState(), SceneBermain6::kBoarding);
}

// --- the passengers ------------------------------------------------------------------------------

TEST_F(BoardingTest, APassengerOnTheStairsClimbsHappilyIntoThePlane) {
  toTheOpenDoor();
  engine::Sprite* p = scene()->passenger(0);
  const int who = scene()->characterOf(0);
  const Vec2 stairsAt = scene()->stairs()->position();
  const Vec2 door = scene()->cabinDoor()->position();
  sim.trace().clear();
  sim.touch(play::centre(p));
  sim.move({600, 300});
  EXPECT_EQ(p->zOrder(), 3) << "above the car while dragged";
  sim.move({600, 20});
  EXPECT_EQ(p->position(), Vec2(600, 50)) << "never below the floor";
  sim.move(stairsAt);
  sim.release(stairsAt);
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(scene()->progress(), 1);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{play::numbered("sfx/senang%d.ogg", who + 1), "sfx/run2.ogg"}));
  // The one climbing is a happy copy, shrinking on its way to the door.
  const std::string happy = kit::sheetPicture(kit::Sheet::Happy, who);
  engine::Node* climber = sim.findPicture(happy);
  ASSERT_NE(climber, nullptr);
  EXPECT_NEAR(climber->scale(), 0.8f, 0.01f);
  sim.wait(1);
  EXPECT_NEAR(climber->scale(), 0.5f, 0.02f);
  sim.wait(1);
  EXPECT_NEAR(climber->scale(), 0.2f, 0.01f);
  EXPECT_NEAR(climber->positionX(), door.x + 50, 3) << "at the door";
  EXPECT_EQ(scene()->cabinDoor()->zOrder(), 5) << "the door comes in front of the one going in";
  sim.wait(0.25);
  EXPECT_FALSE(climber->isVisible());
  EXPECT_EQ(climber->zOrder(), -1);
  EXPECT_FALSE(scene()->isFrozen());
}

TEST_F(BoardingTest, APassengerDroppedOffTheStairsSulksAndGoesBackToItsSeat) {
  toTheOpenDoor();
  engine::Sprite* front = scene()->passenger(0);
  engine::Sprite* behind = scene()->passenger(2);
  const int who = scene()->characterOf(0);
  sim.trace().clear();
  sim.drag(play::centre(front), {250, 500}, 0.3);
  EXPECT_EQ(behind->positionY(), 179) << "the one behind moved into the front row";
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{play::numbered("sfx/marah%d.ogg", who + 1)});
  EXPECT_EQ(front->pictureName(), kit::sheetPicture(kit::Sheet::Angry, who));
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(1);
  EXPECT_EQ(front->position(), SceneBermain6::kSeatsAtStairs[0]);
  EXPECT_EQ(front->pictureName(), kit::sheetPicture(kit::Sheet::Idle, who));
  EXPECT_EQ(front->zOrder(), 0);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(scene()->progress(), 0);
  EXPECT_EQ(behind->positionY(), 179) << "and stays there";
  // A touch and release on the passenger without a drag: the same.
  sim.tap(play::centre(front));
  EXPECT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", who + 1)), 2);
}

// A touch that hits nobody takes nobody: nothing follows the finger, nobody is counted twice.
TEST_F(BoardingTest, ATouchOnNobodyTakesNobodyNotEvenTheOneWhoBoardedLast) {
  toTheOpenDoor();
  const Vec2 stairsAt = scene()->stairs()->position();
  // Nobody has been taken yet.
  sim.drag({950, 650}, stairsAt, 0.3);
  EXPECT_EQ(scene()->progress(), 0);
  EXPECT_FALSE(scene()->isFrozen());
  boardOne();
  ASSERT_EQ(scene()->progress(), 1);
  sim.wait(0.3);
  sim.trace().clear();
  sim.drag({950, 650}, stairsAt, 0.3);
  sim.wait(0.3);
  EXPECT_EQ(scene()->progress(), 1);
  EXPECT_TRUE(effectsPlayed().empty());
  // Those who boarded stay hidden at the stairs; a touch there takes none of them.
  sim.drag(stairsAt, stairsAt + Vec2{5, 5}, 0.2);
  EXPECT_EQ(scene()->progress(), 1);
  EXPECT_EQ(boarding::waitingPassengers(sim).size(), 3U);
}

TEST_F(BoardingTest, FourPassengersUpTheDoorClosesTheStairsGoAndTheCarDrivesOnByItself) {
  toTheOpenDoor();
  const Vec2 doorOpen = scene()->cabinDoor()->position();
  const Vec2 stairsAt = scene()->stairs()->position();
  boardEverybody();
  EXPECT_EQ(scene()->progress(), 4);
  EXPECT_TRUE(scene()->isFrozen());
  const double fourth = sim.time();
  sim.trace().clear();
  sim.wait(2.45);
  EXPECT_EQ(scene()->gameState(), SceneBermain6::kBoarding);
  sim.wait(0.1);
  EXPECT_EQ(scene()->gameState(), SceneBermain6::kToCargo);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/pintu.ogg"});
  engine::Node* front = sim.findPicture(kWheel);
  const float turnedAt = front->rotation();
  play::waitUntil(
      sim, [&] { return sim.time() - fourth > 3.5 + 0.05; }, 2);
  EXPECT_EQ(scene()->cabinDoor()->position(), doorOpen + Vec2(50, 0)) << "closed";
  EXPECT_FALSE(scene()->stairs()->isVisible());
  EXPECT_EQ(scene()->stairs()->position(), stairsAt + Vec2(600, 0));
  EXPECT_EQ(body()->position(), Vec2(727, 109)) << "300 further right";
  EXPECT_EQ(scene()->driver().head()->position(), Vec2(804, 241));
  EXPECT_EQ(front->position() - body()->position(), Vec2(723 - 527, 60 - 109)) << "the wheel stays with the car";
  EXPECT_NEAR(front->rotation() - turnedAt, 720, 0.01f) << "two whole turns";
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(scene()->bag(k)->position(), SceneBermain6::kBagPointsAtStart[k] + Vec2(200, 0));
  }
  EXPECT_FALSE(scene()->isFrozen());
}

// A finger lifted while the car drives on by itself (the scene is frozen, yet a touch end still
// reaches it) leaves the door, the stairs and the wheels to finish.
TEST_F(BoardingTest, ATapWhileTheCarDrivesOnLeavesTheDriveOnWhole) {
  toTheOpenDoor();
  boardEverybody();
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return scene()->gameState() == SceneBermain6::kToCargo; }, 3));
  sim.wait(0.6);
  sim.tap({900, 600});
  EXPECT_TRUE(scene()->isFrozen()) << "a touch end does not thaw the drive-on";
  sim.wait(1);
  EXPECT_FALSE(scene()->stairs()->isVisible());
  EXPECT_EQ(body()->position(), Vec2(727, 109));
  for (engine::Node* wheel : sim.nodesShowing(kWheel)) {
    EXPECT_NEAR(wheel->positionX() - body()->positionX(), wheel->positionX() < 600 ? 371 - 527 : 723 - 527, 0.01f);
  }
}

// --- driving on ----------------------------------------------------------------------------------

TEST_F(BoardingTest, DrivingOnTheCarStopsAtTheCargoDoorAndTheArrowAsksForTheLoader) {
  toTheOpenDoor();
  boardEverybody();
  ASSERT_TRUE(apron_play::waitUntilThawed(sim, 4));
  startDriving(300, 30);
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return scene()->gameState() == SceneBermain6::kLoader; }, 10));
  // Stopped past -3087 and brought back by 100.
  EXPECT_LT(worldX(), SceneBermain6::kCargoDoorX + 100);
  EXPECT_GT(worldX(), SceneBermain6::kCargoDoorX + 100 - 20);
  EXPECT_FALSE(carSounds());
  EXPECT_TRUE(apron_play::waitForArrow(sim, boarding::kLeftArrow, 0.2));
  sim.release({900, 100});
  const engine::Rect loader = scene()->loader()->worldBoundingBox();
  EXPECT_GT(loader.minX(), 0);
  EXPECT_LT(loader.maxX(), 1024) << "the loader is on screen";
}

TEST_F(BoardingTest, DrivingBackPastTheStartOnTheWayToTheCargoDoorPutsTheWorldWhereItBegan) {
  toTheOpenDoor();
  boardEverybody();
  ASSERT_TRUE(apron_play::waitUntilThawed(sim, 4));
  const std::vector<engine::Node*> world = scene()->driving().world();
  // All the way back, in long drags.
  for (int drag = 0; drag < 12 && worldX() < SceneBermain6::kApronStartX - 1; ++drag) {
    startDriving(-300, 30);
    play::waitUntil(
        sim, [&] { return worldX() >= SceneBermain6::kApronStartX - 1; }, 3);
    sim.release({100, 100});
  }
  EXPECT_EQ(worldX(), SceneBermain6::kApronStartX);
  EXPECT_EQ(world[5]->position(), Vec2(3783, 456)) << "the plane";
  EXPECT_EQ(scene()->stairs()->position(), Vec2(3851, -56));
  EXPECT_EQ(scene()->gameState(), SceneBermain6::kToCargo);
  EXPECT_FALSE(carSounds());
  // And on again to the cargo door.
  ASSERT_TRUE(boarding::driveOn(sim));
  EXPECT_EQ(scene()->gameState(), SceneBermain6::kLoader);
}

// --- the loader and the bags ---------------------------------------------------------------------

TEST_F(BoardingTest, TheLoaderDocksAtTheCargoDoorWhichOpensAndTheBeltRuns) {
  toTheCargoDoor();
  engine::Sprite* loader = scene()->loader();
  const Vec2 door = scene()->cargoDoor()->position();
  sim.trace().clear();
  // Let go away from the door first: it stays, and the drag is over.
  sim.drag(apron_play::touchPoint(loader), {800, 500}, 0.3);
  EXPECT_EQ(loader->position(), Vec2(800, 500));
  EXPECT_EQ(sim.findPicture(boarding::kLeftArrow), nullptr);
  sim.touch({200, 650});
  sim.move({220, 660});
  EXPECT_EQ(loader->position(), Vec2(800, 500));
  sim.release({220, 660});
  sim.touch(play::centre(loader));
  sim.move(door + Vec2{0, -60});
  EXPECT_EQ(loader->position(), door + Vec2(0, -100));
  EXPECT_EQ(loader->zOrder(), 0);
  EXPECT_EQ(scene()->gameState(), SceneBermain6::kLoading);
  EXPECT_EQ(scene()->cabinDoor()->zOrder(), 0);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/pintu.ogg"});
  sim.release(door);
  sim.wait(0.55);
  EXPECT_EQ(scene()->cargoDoor()->position(), door + Vec2(-60, 0));
  EXPECT_TRUE(scene()->isFrozen());
  EXPECT_FALSE(beltSounds());
  sim.wait(0.5);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_TRUE(beltSounds());
  // The belt runs: its two frames in turn.
  std::set<float> frames;
  for (int i = 0; i < 30; ++i) {
    sim.frames(1);
    frames.insert(loader->displayFrame()->rect().origin.x);
  }
  EXPECT_EQ(frames, (std::set<float>{0, 150}));
}

TEST_F(BoardingTest, ABagOnTheLoaderRidesUpIntoTheHoldShowingItsOwnPicture) {
  toTheOpenHold();
  engine::Sprite* b = scene()->bag(0);
  const std::string picture = b->pictureName();
  const Vec2 loaderAt = scene()->loader()->position();
  const Vec2 door = scene()->cargoDoor()->position();
  sim.trace().clear();
  sim.touch(play::centre(b));
  sim.move({300, 10});
  EXPECT_EQ(b->position(), Vec2(300, 50)) << "never below the floor";
  EXPECT_EQ(b->zOrder(), 3);
  sim.move(loaderAt);
  sim.release(loaderAt);
  EXPECT_FALSE(b->isVisible());
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/naruh.ogg"});
  EXPECT_EQ(scene()->cargoDoor()->zOrder(), 1);
  EXPECT_FALSE(scene()->isFrozen());
  engine::Node* riding = sim.findPicture(picture);
  ASSERT_NE(riding, nullptr);
  EXPECT_NEAR(riding->positionX(), loaderAt.x, 1);
  EXPECT_NEAR(riding->positionY(), loaderAt.y, 1);
  sim.wait(2);
  EXPECT_NEAR(riding->scale(), 0.2f, 0.01f);
  EXPECT_NEAR(riding->positionX(), door.x + 50, 3) << "at the door";
  sim.wait(0.25);
  EXPECT_FALSE(riding->isVisible());
  // A touch where no bag is takes none; the loaded one is not taken again.
  sim.drag({950, 650}, loaderAt, 0.3);
  sim.drag(loaderAt, loaderAt + Vec2{3, 3}, 0.2);
  EXPECT_EQ(scene()->progress(), 1);
}

TEST_F(BoardingTest, ABagDroppedOffTheLoaderFliesBackToWhereItWasTaken) {
  toTheOpenHold();
  engine::Sprite* b = scene()->bag(1);
  // Bag 1 lies partly under others: take it where only it lies.
  const Vec2 from = b->position() + Vec2{-30, 0};
  const Vec2 home = b->position();
  sim.trace().clear();
  sim.drag(from, {700, 600}, 0.3);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/bendabalik.ogg"});
  EXPECT_TRUE(scene()->isFrozen());
  sim.wait(0.5);
  EXPECT_EQ(b->position(), home);
  EXPECT_EQ(b->zOrder(), 0);
  EXPECT_FALSE(scene()->isFrozen());
  EXPECT_EQ(scene()->progress(), 0);
}

TEST_F(BoardingTest, AfterTheFourthBagTheLoaderGoesThePlaneTaxisAwayAndThePanelDropsIn) {
  toTheOpenHold();
  const Vec2 loaderAt = scene()->loader()->position();
  const Vec2 planeAt = sim.findPicture("gfx/PesawatBermain6.png")->position();
  const Vec2 carAt = body()->position();
  for (int b = 0; b < 4; ++b) {
    ASSERT_TRUE(apron_play::waitUntilThawed(sim, 1));
    const std::vector<engine::Node*> bags = boarding::bagsOnCart(sim);
    ASSERT_FALSE(bags.empty());
    sim.drag(play::centre(bags.front()), loaderAt, 0.3);
  }
  EXPECT_EQ(scene()->progress(), 4);
  EXPECT_FALSE(scene()->isFrozen()) << "nothing left to drag, nothing frozen";
  sim.trace().clear();
  const double fourth = sim.time();
  auto after = [&](double s) { sim.wait(s - (sim.time() - fourth)); };
  after(2.55);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/pintu.ogg"}) << "selesai";
  EXPECT_FALSE(beltSounds());
  EXPECT_TRUE(scene()->isFrozen());
  after(3.6);
  EXPECT_FALSE(scene()->loader()->isVisible());
  EXPECT_EQ(scene()->loader()->position(), loaderAt + Vec2(-500, 0));
  after(4.05);
  EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/pintu.ogg", "sfx/pesawat.ogg"})) << "landas";
  after(6.1);
  EXPECT_EQ(body()->position(), carAt + Vec2(-550, 0));
  after(8.05);
  EXPECT_EQ(sim.findPicture("gfx/PesawatBermain6.png")->position(), planeAt + Vec2(1200, 0));
  EXPECT_TRUE(scene()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_TRUE(play::waitForPanel(sim, 1.6));
}

// Leaving while the car drives or the belt runs silences them: nothing of the scene sounds in the
// map.
TEST_F(BoardingTest, LeavingStopsTheCarAndTheBelt) {
  fillTheCar();
  startDriving(100, 10);
  ASSERT_TRUE(carSounds());
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_TRUE(sim.sound().loopingEffects().empty());

  start("SceneBermain6");
  toTheOpenHold();
  ASSERT_TRUE(beltSounds());
  sim.back();
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
}

// --- the driver ----------------------------------------------------------------------------------

TEST_F(BoardingTest, TheDriverLooksAheadAndBlinksNowAndThen) {
  engine::Sprite* head = scene()->driver().head();
  std::vector<float> frames;
  for (int i = 0; i < 16; ++i) {
    frames.push_back(head->displayFrame()->rect().origin.x);
    sim.wait(0.2);
  }
  // b, b, b, b, b, a, b, b over and over (a at x 0, b at x 166), sampled once a frame.
  const std::vector<float> strip{166, 166, 166, 166, 166, 0, 166, 166};
  int matches = 0;
  for (int shift = 0; shift < 8; ++shift) {
    bool all = true;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      all = all && frames[i] == strip[(i + static_cast<std::size_t>(shift)) % 8];
    }
    matches += all ? 1 : 0;
  }
  EXPECT_EQ(matches, 1) << "the blinking strip";
}

TEST_F(BoardingTest, TheDriverNodsAtMostOnceASecondAlsoWhileFrozenAndUnderThePanel) {
  engine::Sprite* head = scene()->driver().head();
  const Vec2 rest = head->position();
  ASSERT_TRUE(scene()->isFrozen()) << "the car is filling";
  sim.trace().clear();
  sim.tap(play::centre(head));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/sopir.ogg"});
  sim.wait(0.45);
  EXPECT_LT(head->positionY(), rest.y - 8) << "nodding";
  sim.tap(play::centre(head));
  EXPECT_EQ(timesPlayed("sfx/sopir.ogg"), 1) << "not again within the second";
  sim.wait(0.55);
  sim.tap(play::centre(head));
  EXPECT_EQ(timesPlayed("sfx/sopir.ogg"), 2);
  sim.wait(2.1);
  EXPECT_EQ(head->position(), rest) << "two nods, and back in place";

  ASSERT_TRUE(boarding::playSceneBermain6(sim));
  sim.trace().clear();
  ASSERT_TRUE(play::onScreen(head));
  sim.tap(play::centre(head));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/sopir.ogg"}) << "under the panel too";
  sim.tap(play::centre(head));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/sopir.ogg"});
}

// The car drives on while the driver nods: his head moves with the car and does not stay lower.
TEST_F(BoardingTest, TheDriverCaughtNoddingWhenTheCarDrivesOnKeepsHisHeadUp) {
  toTheOpenDoor();
  boardEverybody();
  engine::Sprite* head = scene()->driver().head();
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return scene()->driver().isReady(); }, 1));
  // The car drives on 2.5 s after the fourth passenger; a tap 0.3 s before catches the nod at its
  // lowest.
  sim.wait(1.8);
  ASSERT_EQ(scene()->gameState(), SceneBermain6::kBoarding);
  sim.tap(play::centre(head));
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return scene()->gameState() == SceneBermain6::kToCargo; }, 1));
  sim.wait(1.2);
  EXPECT_EQ(head->position(), Vec2(804, 241));
}

} // namespace
