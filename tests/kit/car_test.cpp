// The kit's car (Car.h) on a small scene of its own, in the styles of the apron car and of the gate
// shuttle: where a finger takes the wheel, how the world and the wheels take each step of the
// drag, the car's sound, the other fingers, and the driver's blink and nod.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/SceneRegistry.h"
#include "scenes/kit/Car.h"
#include "support/game_test.h"

namespace {

using engine::Vec2;

class SceneCarProbe : public SceneOf<SceneCarProbe> {
public:
  static constexpr const char* kClassName = "SceneCarProbe";
  // The style the next probe is made with.
  inline static kit::DriveStyle nextDrive{};
  inline static kit::DriverStyle nextDriver{};

  static constexpr Vec2 kBodyAt{600, 200}; // "gfx/MobilBodi.png", 440 x 170
  static constexpr Vec2 kCartAt{230, 150}; // "gfx/MobilKereta.png", 300 x 100
  static constexpr Vec2 kHeadAt{650, 330}; // 166 x 166
  static constexpr Vec2 kWheelSpots[2] = {{700, 110}, {480, 110}};

  SceneCarProbe() : drive(*this, nextDrive), driver(*this, nextDriver) {}

  bool init() override {
    for (int k = 0; k < 3; ++k) {
      world[k] = addSprite("gfx/BG1Bermain6.png", {512 + 1024.0f * static_cast<float>(k), 384});
    }
    body = addSprite("gfx/MobilBodi.png", kBodyAt, 2);
    cart = addSprite("gfx/MobilKereta.png", kCartAt, 2);
    for (int w = 0; w < 2; ++w) {
      wheels[w] = addSprite("gfx/MobilRoda.png", kWheelSpots[w], 3);
    }
    driver.addHead(this, kHeadAt, 3);
    driver.animate();
    drive.setWorld({world[0], world[1], world[2]});
    drive.setCar(body, cart, {wheels[0], wheels[1]});
    return true;
  }
  void playOpening() override {}

  void touchesBegan(const engine::TouchSet& touches) override {
    if (!drive.ignores(touches)) {
      driver.tap(touchLocation(touches));
    }
    if (!freeze) {
      drive.begin(touches);
    }
  }
  // Moves are taken through the freeze flag, as the scenes take them: one a sample time.
  void touchesMoved(const engine::TouchSet& touches) override {
    if (!freeze) {
      drive.step(touches);
    }
  }
  void touchesEnded(const engine::TouchSet& touches) override {
    if (!drive.ignores(touches)) {
      drive.end();
      freeze = false;
    }
  }

  engine::Sprite* world[3] = {};
  engine::Sprite* body = nullptr;
  engine::Sprite* cart = nullptr;
  engine::Sprite* wheels[2] = {};
  kit::Drive drive;
  kit::Driver driver;
};
REGISTER_SCENE(SceneCarProbe);

constexpr kit::DriveStyle kApronCar{};
constexpr kit::DriveStyle kShuttle{.area = kit::WheelArea::Body, .leaveTurnsOnForward = true};
constexpr Vec2 kOnTheBody = SceneCarProbe::kBodyAt;
// A quarter turn's time: half a turn.
constexpr int kQuarterSecond = 15;

class CarTest : public GameTest {
protected:
  void startWith(kit::DriveStyle drive, kit::DriverStyle driver = {}) {
    SceneCarProbe::nextDrive = drive;
    SceneCarProbe::nextDriver = driver;
    start("SceneCarProbe");
  }
  SceneCarProbe* probe() const { return dynamic_cast<SceneCarProbe*>(sim.layer()); }
  float wheel() const { return probe()->wheels[0]->rotation(); }
  float worldX() const { return probe()->world[0]->positionX(); }
  bool carSounds() {
    for (const auto& [id, name] : sim.sound().loopingEffects()) {
      if (name == "sfx/mobil.ogg") {
        return true;
      }
    }
    return false;
  }
  // The finger on the car at `from`, one step to `to`.
  void stepTo(Vec2 from, Vec2 to) {
    sim.touch(from);
    sim.move(to);
  }
};

// --- the wheels' way round -------------------------------------------------------------------

struct WheelCase {
  const char* name;
  float step; // last touch x - touch x
  float degrees;
};

void PrintTo(const WheelCase& c, std::ostream* out) {
  *out << c.name;
}

const WheelCase kWheelCases[] = {
    {"FingerRightTurnsForward", -30, 360},         {"FingerStillTurnsForward", 0, 360},
    {"FingerLeftTurnsBackward", 30, -360},         {"TheLeastStepLeftTurnsBackward", 0.5f, -360},
    {"TheLeastStepRightTurnsForward", -0.5f, 360},
};

class WheelTest : public CarTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, TheWheelsTurnTheWayOfTheStep) {
  EXPECT_FLOAT_EQ(kit::wheelDegrees(GetParam().step), GetParam().degrees);
  startWith(kApronCar);
  const float before = wheel();
  stepTo(kOnTheBody, kOnTheBody - Vec2{GetParam().step, 0});
  ASSERT_FLOAT_EQ(probe()->drive.lastStep(), GetParam().step);
  sim.frames(kQuarterSecond - 1);
  // Half a turn in a quarter of a second, this way round.
  EXPECT_NEAR(wheel() - before, GetParam().degrees / 2, 1);
}

INSTANTIATE_TEST_SUITE_P(Kit, WheelTest, ::testing::ValuesIn(kWheelCases),
                         [](const ::testing::TestParamInfo<WheelCase>& param) {
                           return std::string(param.param.name);
                         });

// The apron car's wheels stop their turns at every step; the shuttle's leave them running at a
// step forward, beside the new one, and stop them at a step backward. Either way they turn once
// every half second: the newest turn sets the angle.
struct TurnsCase {
  const char* name;
  kit::DriveStyle style;
  float secondStep;
  float degreesInAQuarterSecond;
  int turnsRunning;
};

void PrintTo(const TurnsCase& c, std::ostream* out) {
  *out << c.name;
}

class TurnsTest : public CarTest, public ::testing::WithParamInterface<TurnsCase> {};

TEST_P(TurnsTest, TheSecondStepsTurns) {
  startWith(GetParam().style);
  stepTo(kOnTheBody, kOnTheBody + Vec2{20, 0});
  sim.wait(kit::Drive::kSampleSeconds);
  sim.move(kOnTheBody + Vec2{20 - GetParam().secondStep, 0});
  ASSERT_FLOAT_EQ(probe()->drive.lastStep(), GetParam().secondStep) << "the second step was taken";
  EXPECT_EQ(probe()->wheels[0]->numberOfRunningActions(), GetParam().turnsRunning);
  const float after = wheel();
  sim.frames(kQuarterSecond);
  EXPECT_NEAR(wheel() - after, GetParam().degreesInAQuarterSecond, 2);
}

INSTANTIATE_TEST_SUITE_P(Kit, TurnsTest,
                         ::testing::Values(TurnsCase{"ApronForwardAgain", kApronCar, -20, 180, 1},
                                           TurnsCase{"ShuttleForwardAgainLeavesTheFirstTurnOn", kShuttle, -20, 180, 2},
                                           TurnsCase{"ApronBackward", kApronCar, 20, -180, 1},
                                           TurnsCase{"ShuttleBackwardStopsTheFirstTurn", kShuttle, 20, -180, 1}),
                         [](const ::testing::TestParamInfo<TurnsCase>& param) {
                           return std::string(param.param.name);
                         });

// --- the wheel's area ---------------------------------------------------------------------------

struct AreaCase {
  const char* name;
  Vec2 at;
  bool apronCarDrives;
  bool shuttleDrives;
};

void PrintTo(const AreaCase& c, std::ostream* out) {
  *out << c.name;
}

class AreaTest : public CarTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaTest, AFingerTakesTheWheelOnlyInTheStylesArea) {
  for (const bool shuttle : {false, true}) {
    startWith(shuttle ? kShuttle : kApronCar);
    sim.touch(GetParam().at);
    EXPECT_EQ(probe()->drive.isDriving(), shuttle ? GetParam().shuttleDrives : GetParam().apronCarDrives)
        << (shuttle ? "the shuttle" : "the apron car");
    sim.release(GetParam().at);
  }
}

// The body's box is x 380-820, y 115-285; the apron car's area takes in 300 more to the left (the
// cart's width) and twice the body's height.
INSTANTIATE_TEST_SUITE_P(Kit, AreaTest,
                         ::testing::Values(AreaCase{"OnTheBody", kOnTheBody, true, true},
                                           AreaCase{"OnTheCartBeforeTheBody", {200, 150}, true, false},
                                           AreaCase{"AboveTheBodyWithinTwiceItsHeight", {600, 400}, true, false},
                                           AreaCase{"BeyondTheAreaToTheLeft", {60, 150}, false, false},
                                           AreaCase{"BehindTheBody", {900, 200}, false, false},
                                           AreaCase{"AboveTwiceTheBodysHeight", {600, 470}, false, false}),
                         [](const ::testing::TestParamInfo<AreaCase>& param) { return std::string(param.param.name); });

// --- the drive ------------------------------------------------------------------------------------

TEST_F(CarTest, EveryStepAddsToTheWorldsSpeedAndMovesInASampleAreNotTaken) {
  startWith(kApronCar);
  const float start = worldX();
  stepTo(kOnTheBody, kOnTheBody + Vec2{20, 0});
  // Taken in the sample time: nothing.
  sim.move(kOnTheBody + Vec2{80, 0});
  EXPECT_FLOAT_EQ(probe()->drive.lastStep(), -20);
  sim.wait(kit::Drive::kSampleSeconds);
  sim.move(kOnTheBody + Vec2{100, 0});
  EXPECT_FLOAT_EQ(probe()->drive.lastStep(), -80) << "from the last point taken";
  sim.frames(29);
  // The first step for 0.75 s at 20 per 0.5 s, the second for 0.5 s at 80.
  EXPECT_NEAR(worldX() - start, -20 * 0.75f / 0.5f - 80, 1.5);
}

TEST_F(CarTest, TheCarSoundsFromTheFirstStepUntilItsFingerLifts) {
  startWith(kApronCar);
  sim.touch(kOnTheBody);
  EXPECT_FALSE(carSounds()) << "not before the first step";
  sim.move(kOnTheBody + Vec2{20, 0});
  EXPECT_TRUE(carSounds());
  // Another finger's touch and lift change nothing.
  sim.touch({900, 700}, 1);
  sim.release({900, 700}, 1);
  EXPECT_TRUE(probe()->drive.isDriving());
  EXPECT_TRUE(carSounds());
  const float moving = worldX();
  sim.frames(5);
  EXPECT_NE(worldX(), moving) << "the world drives on";
  sim.release(kOnTheBody + Vec2{20, 0});
  EXPECT_FALSE(probe()->drive.isDriving());
  EXPECT_FALSE(carSounds());
  const float stopped = worldX();
  const float wheelStopped = wheel();
  sim.frames(10);
  EXPECT_EQ(worldX(), stopped);
  EXPECT_EQ(wheel(), wheelStopped);
}

TEST_F(CarTest, AHaltStopsTheWorldTheWheelsAndTheSoundAndTheFingerDrivesOn) {
  startWith(kApronCar);
  stepTo(kOnTheBody, kOnTheBody + Vec2{20, 0});
  sim.frames(5);
  probe()->drive.halt();
  EXPECT_FALSE(carSounds());
  const float stopped = worldX();
  sim.frames(10);
  EXPECT_EQ(worldX(), stopped);
  EXPECT_TRUE(probe()->drive.isDriving()) << "the finger is still on the car";
  sim.move(kOnTheBody + Vec2{40, 0});
  EXPECT_TRUE(carSounds());
  sim.frames(5);
  EXPECT_LT(worldX(), stopped);
}

TEST_F(CarTest, TheWorldGoesBackToItsStartAndShiftsAllTogether) {
  startWith(kApronCar);
  stepTo(kOnTheBody, kOnTheBody + Vec2{50, 0});
  sim.frames(20);
  probe()->drive.halt();
  probe()->drive.resetWorld();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(probe()->world[k]->position(), Vec2(512 + 1024.0f * static_cast<float>(k), 384));
  }
  probe()->drive.shiftWorld(-150);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(probe()->world[k]->position(), Vec2(362 + 1024.0f * static_cast<float>(k), 384));
  }
  EXPECT_FLOAT_EQ(probe()->drive.worldX(), 362);
}

// --- the driver -------------------------------------------------------------------------------------

struct DriverCase {
  const char* name;
  kit::DriverStyle style;
  // Seconds of a round of looking ahead and blinking; the head's y at 1.5 s after a tap.
  double round;
  float sunkAtOneAndAHalf;
};

void PrintTo(const DriverCase& c, std::ostream* out) {
  *out << c.name;
}

class DriverTest : public CarTest, public ::testing::WithParamInterface<DriverCase> {
protected:
  [[nodiscard]] bool blinking() const { return probe()->driver.head()->textureRect().origin.x == 0; }
};

TEST_P(DriverTest, HeBlinksOnceARoundAfterASecondAhead) {
  startWith(kApronCar, GetParam().style);
  std::vector<int> blinks;
  const int frames = static_cast<int>(std::lround(GetParam().round * 2 * 60));
  bool was = blinking();
  for (int f = 0; f < frames; ++f) {
    sim.frames(1);
    if (blinking() && !was) {
      blinks.push_back(f + 1);
    }
    was = blinking();
  }
  // The start frame (a) first; the first blink a second in, the next a round later.
  ASSERT_EQ(blinks.size(), 2U);
  EXPECT_NEAR(blinks[0], 60, 1);
  EXPECT_NEAR(blinks[1] - blinks[0], GetParam().round * 60, 1);
}

TEST_P(DriverTest, ATapOnTheHeadNodsWithAWordAndIsAnsweredAgainASecondLater) {
  startWith(kApronCar, GetParam().style);
  engine::Sprite* head = probe()->driver.head();
  const float rest = head->positionY();
  const Vec2 onTheHead = SceneCarProbe::kHeadAt + Vec2{0, 50};
  sim.tap(onTheHead);
  EXPECT_EQ(timesPlayed("sfx/sopir.ogg"), 1);
  sim.wait(0.4);
  sim.tap(onTheHead);
  EXPECT_EQ(timesPlayed("sfx/sopir.ogg"), 1) << "not again within the second";
  EXPECT_LT(head->positionY(), rest);
  sim.wait(0.55);
  EXPECT_NEAR(head->positionY(), rest, 0.5) << "up again after the first nod";
  sim.wait(0.5);
  EXPECT_NEAR(head->positionY(), GetParam().sunkAtOneAndAHalf, 0.5);
  sim.wait(0.6);
  EXPECT_NEAR(head->positionY(), rest, 0.5);
  sim.tap(onTheHead);
  EXPECT_EQ(timesPlayed("sfx/sopir.ogg"), 2) << "ready again";
}

TEST_P(DriverTest, StoppedHalfwayThroughANodHisHeadIsBackAtRest) {
  startWith(kApronCar, GetParam().style);
  engine::Sprite* head = probe()->driver.head();
  const float rest = head->positionY();
  sim.tap(SceneCarProbe::kHeadAt + Vec2{0, 50});
  sim.wait(0.25);
  probe()->driver.stop();
  EXPECT_EQ(head->positionY(), rest);
  sim.wait(1);
  EXPECT_EQ(head->positionY(), rest);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, DriverTest,
    ::testing::Values(DriverCase{"TheApronDriver", {}, 1.6, SceneCarProbe::kHeadAt.y - kit::Driver::kNodDepth},
                      DriverCase{
                          "TheShuttleDriver", {.blinkRoundFrames = 11, .nods = 1}, 2.2, SceneCarProbe::kHeadAt.y}),
    [](const ::testing::TestParamInfo<DriverCase>& param) { return std::string(param.param.name); });

} // namespace
