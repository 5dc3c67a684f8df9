// The car's drive (kit/Car.h) on a small scene of its own whose touch ends can go unheard, as a lift
// can when the scene does not listen at that moment: a drive is its finger's, and no new touch of
// that finger drives on an old drive.
#include "core/SceneRegistry.h"
#include "scenes/kit/Car.h"
#include "support/game_test.h"

namespace {

class SceneCarLiftProbe : public SceneOf<SceneCarLiftProbe> {
public:
  static constexpr const char* kClassName = "SceneCarLiftProbe";

  bool init() override {
    street = addSprite("gfx/BG1Bermain5.png", {512, 384});
    body = addSprite("gfx/MobilBodi.png", {512, 150}, 1);
    wheels[0] = addSprite("gfx/MobilRoda.png", {420, 100}, 1);
    wheels[1] = addSprite("gfx/MobilRoda.png", {600, 100}, 1);
    drive.setWorld({street});
    drive.setCar(body, nullptr, {wheels[0], wheels[1]});
    return true;
  }
  void playOpening() override {}

  void touchesBegan(const engine::TouchSet& touches) override {
    if (!freeze) {
      drive.begin(touches);
    }
  }
  void touchesMoved(const engine::TouchSet& touches) override {
    if (!freeze) {
      drive.step(touches);
    }
  }
  void touchesEnded(const engine::TouchSet& touches) override {
    if (!deaf) {
      drive.end();
    }
  }

  // The scene does not hear touch ends.
  bool deaf = false;
  engine::Sprite* street = nullptr;
  engine::Sprite* body = nullptr;
  engine::Sprite* wheels[2] = {};
  kit::Drive drive{*this, {.area = kit::WheelArea::Body}};
};
REGISTER_SCENE(SceneCarLiftProbe);

class CarLiftTest : public GameTest {
protected:
  void SetUp() override { start("SceneCarLiftProbe"); }
  SceneCarLiftProbe* probe() const { return dynamic_cast<SceneCarLiftProbe*>(sim.layer()); }
  float street() const { return probe()->street->positionX(); }
  bool humming() { return !sim.sound().loopingEffects().empty(); }
};

// The finger drives a step and lifts unheard; the same finger comes down in the sky and moves: the
// old drive is over (the street stands, the car falls silent) and the new touch drives nothing.
TEST_F(CarLiftTest, ANewTouchOfTheWheelsFingerNeverDrivesOnAnOldDrive) {
  sim.touch({512, 150});
  sim.move({542, 150});
  ASSERT_TRUE(humming());
  probe()->deaf = true;
  sim.release({542, 150});
  probe()->deaf = false;
  ASSERT_TRUE(probe()->drive.isDriving()) << "the lift went unheard: the car rolls on";
  // Down again at once, in the sky: the scene is still frozen by the step, so the touch begins
  // unseen, and only its moves come.
  sim.touch({900, 700});
  ASSERT_TRUE(probe()->isFrozen());
  sim.wait(0.25);
  sim.move({880, 700});
  const float x = street();
  EXPECT_FALSE(probe()->drive.isDriving());
  EXPECT_FALSE(humming());
  sim.move({860, 700});
  sim.wait(0.5);
  EXPECT_EQ(street(), x) << "the street stands";
  sim.release({860, 700});
}

// Down again on the car itself, the finger starts a drive of its own from where it now is.
TEST_F(CarLiftTest, TheWheelsFingerDownAgainOnTheCarStartsAFreshDrive) {
  sim.touch({512, 150});
  sim.move({542, 150});
  probe()->deaf = true;
  sim.release({542, 150});
  probe()->deaf = false;
  sim.wait(0.3);
  const float before = street();
  sim.touch({560, 150});
  EXPECT_FALSE(humming()) << "the old drive ended";
  sim.wait(0.3);
  EXPECT_EQ(street(), before) << "and stopped the street";
  sim.move({570, 150});
  EXPECT_FLOAT_EQ(probe()->drive.lastStep(), -10) << "measured from the new touch, not the old one";
  sim.release({570, 150});
}

} // namespace
