// The gate shuttle played as a child plays it: drives along the terminal, passengers dragged into
// doorways, the driver's head, the back key; checked by what the child sees and hears.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "scenes/activities/gate_shuttle/SceneBermain5.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "support/trace.h"
#include "testkit/activities/gate_shuttle/play.h"
#include "testkit/hint.h"
#include "testkit/play.h"

namespace {

using engine::Vec2;
using S = SceneBermain5;

class GateShuttleTest : public GameTest {
protected:
  void SetUp() override {
    start("SceneBermain5");
    sim.wait(0.3);
  }
  SceneBermain5* scene() const { return dynamic_cast<SceneBermain5*>(sim.layer()); }

  // Where the street stands: the x of the first gate's road.
  float street() const { return sim.findPicture("gfx/BG1Bermain5.png")->positionX(); }

  // The passenger sitting at a seat (nullptr: nobody there).
  engine::Node* passengerAt(Vec2 seat) const {
    for (const auto& r : gate_shuttle::riders(sim)) {
      if (r.passenger->position() == seat) {
        return r.passenger;
      }
    }
    return nullptr;
  }
  static int characterShown(const engine::Node* p) {
    for (int i = 0; i < kit::kCharacterCount; ++i) {
      for (const kit::Sheet sheet : {kit::Sheet::Idle, kit::Sheet::Happy, kit::Sheet::Angry}) {
        if (p->pictureName() == kit::sheetPicture(sheet, i)) {
          return i;
        }
      }
    }
    return -1;
  }
  std::vector<const engine::Node*> wheels() const {
    const auto all = sim.nodesShowing("gfx/MobilRoda.png");
    return {all.begin(), all.end()};
  }
  int timesPlayedSince(int from, const std::string& effect) {
    const auto all = play::effectsSince(sim, from);
    return static_cast<int>(std::count(all.begin(), all.end(), effect));
  }
  // Continue on the panel: the boarding when it is built, else only a click.
  void expectContinueLeadsToBoarding() {
    if (play::notBuiltYet("SceneBermain6")) {
      const int clicks = timesPlayed("sfx/touch.ogg");
      sim.wait(0.5);
      EXPECT_TRUE(scenesRequested().empty());
      EXPECT_EQ(sim.sceneName(), "SceneBermain5");
      EXPECT_EQ(timesPlayed("sfx/touch.ogg"), clicks);
      EXPECT_GE(clicks, 1);
    } else {
      EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain6"});
      sim.wait(0.5);
      EXPECT_EQ(sim.sceneName(), "SceneBermain6");
      EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
    }
  }
};

TEST_F(GateShuttleTest, AWholeGameEndsInThePanelThenContinueLeadsOnToBoarding) {
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(gate_shuttle::playSceneBermain5(sim));
  EXPECT_TRUE(sim.layer()->isResultShown());
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(scene()->deliveredSoFar(), 4);
  EXPECT_EQ(timesPlayed("sfx/gerbang.ogg"), 8) << "each gate opens and shuts";
  EXPECT_EQ(timesPlayed("sfx/run2.ogg"), 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(timesPlayed(play::numbered("sfx/senang%d.ogg", kit::characterNumber(scene()->characterOf(k)))), 1);
  }
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", n)), 0) << "nobody at a wrong gate";
  }
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
  sim.trace().clear();
  sim.tap(play::centre(play::continueButton(sim)));
  expectContinueLeadsToBoarding();
}

TEST_F(GateShuttleTest, BackToMapAfterTheWholeGameGoesToTheMapWithTheTheme) {
  ASSERT_TRUE(gate_shuttle::playSceneBermain5(sim));
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  sim.wait(0.5);
  EXPECT_EQ(sim.sceneName(), "SceneMap");
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
}

TEST_F(GateShuttleTest, TheBackKeyIsBackToMapDuringTheGameAndContinueOnThePanel) {
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");

  start("SceneBermain5");
  ASSERT_TRUE(gate_shuttle::playSceneBermain5(sim));
  sim.trace().clear();
  sim.back();
  expectContinueLeadsToBoarding();
}

TEST_F(GateShuttleTest, FourPassengersAskForFourGatesOfNineAlongTheTerminal) {
  std::set<int> gates;
  for (int k = 0; k < 4; ++k) {
    const engine::Node* p = passengerAt(S::kSeats[k]);
    ASSERT_NE(p, nullptr) << "seat " << k;
    EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Idle, scene()->characterOf(k)));
    EXPECT_EQ(p->scale(), 0.8f);
    EXPECT_EQ(p->zOrder(), 2);
    const engine::Node* balloon = gate_shuttle::childShowing(p, "gfx/BalonKata.png");
    ASSERT_NE(balloon, nullptr);
    EXPECT_NEAR(balloon->scale(), 0.8f, 1e-4) << "popped up in 0.2 s";
    // Laid out from the seat, whatever the character's size.
    const engine::Rect shown = balloon->worldBoundingBox();
    EXPECT_NEAR(shown.midX(), S::kSeats[k].x + S::kBalloonFromSeat[k].x, 0.5f);
    EXPECT_NEAR(shown.midY(), S::kSeats[k].y + S::kBalloonFromSeat[k].y, 0.5f);
  }
  for (const auto& r : gate_shuttle::riders(sim)) {
    gates.insert(r.gate);
  }
  EXPECT_EQ(gates.size(), 4U) << "four different gates";
  // Nine gates in a row, 1 on screen, each a screen wide.
  for (int g = 1; g <= S::kGates; ++g) {
    const engine::Node* front = gate_shuttle::gateFront(sim, g);
    ASSERT_NE(front, nullptr) << "gate " << g;
    EXPECT_EQ(front->position(), Vec2(S::kLeftEnd + S::kSegmentWidth * static_cast<float>(g - 1), S::kFrontY));
    EXPECT_EQ(gate_shuttle::childShowing(front, "gfx/PintuKanan.png")->position(), S::kRightDoorSpot);
    EXPECT_EQ(gate_shuttle::childShowing(front, "gfx/PintuKiri.png")->position(), S::kLeftDoorSpot);
  }
  EXPECT_TRUE(gate_shuttle::doorwayInReach(sim, 1));
  EXPECT_EQ(street(), S::kLeftEnd);
}

TEST_F(GateShuttleTest, TheBackToMapButtonPopsHalfASecondIn) {
  start("SceneBermain5");
  const engine::Node* button = sim.findPicture("gfx/ButtonBackMap1.png");
  sim.wait(0.45);
  EXPECT_EQ(button->scale(), 0.0f);
  sim.wait(0.6);
  EXPECT_NEAR(button->scale(), 1.0f, 0.02);
}

TEST_F(GateShuttleTest, TheDriverBlinksOnceInTwoSecondsAndHonksWhenTouched) {
  const auto* head = dynamic_cast<const engine::Sprite*>(sim.findPicture("gfx/OmTigoKepala.png"));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->position(), S::kHeadSpot);
  // B five times, A, B five times, 0.2 s each; the opening's first frame shows the first B.
  std::vector<float> frames;
  start("SceneBermain5");
  head = dynamic_cast<const engine::Sprite*>(sim.findPicture("gfx/OmTigoKepala.png"));
  for (int i = 0; i < 11; ++i) {
    frames.push_back(head->textureRect().minX());
    sim.wait(0.2);
  }
  const std::vector<float> expected{166, 166, 166, 166, 166, 0, 166, 166, 166, 166, 166};
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(head->textureRect().size, engine::Size(166, 166));

  sim.trace().clear();
  const Vec2 top = {head->positionX(), head->worldBoundingBox().maxY() - 10};
  sim.tap(top);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/sopir.ogg"});
  sim.wait(0.48);
  EXPECT_NEAR(head->positionY(), S::kHeadSpot.y - 10, 0.5) << "down in 0.5 s";
  sim.tap(top);
  EXPECT_EQ(timesPlayed("sfx/sopir.ogg"), 1) << "not again within the second";
  sim.wait(0.5);
  EXPECT_EQ(head->position(), S::kHeadSpot) << "and up again";
  sim.tap(top);
  EXPECT_EQ(timesPlayed("sfx/sopir.ogg"), 2);
}

TEST_F(GateShuttleTest, DrivingScrollsTheTerminalFasterWithEverySampleUntilTheFingerLifts) {
  const auto w = wheels();
  ASSERT_EQ(w.size(), 2U);
  sim.trace().clear();
  // The finger goes 40 to the right: the car drives right, the street moves 40 to the left every
  // 0.5 s.
  const Vec2 at = gate_shuttle::startDrive(sim, 40);
  EXPECT_EQ(timesPlayed("sfx/mobil.ogg"), 1);
  EXPECT_EQ(sim.sound().loopingEffects().size(), 1U);
  const float s0 = street();
  sim.wait(0.5);
  EXPECT_NEAR(street() - s0, -40, 1.5);
  EXPECT_GT(w[0]->rotation(), 300) << "the wheels turn forward";
  // Each further sample (the drag is sampled every 0.2 s) adds to the speed.
  sim.move(at + Vec2{40, 0});
  const float s1 = street();
  sim.wait(0.5);
  EXPECT_NEAR(street() - s1, -80, 3);
  // Everything of the street goes along: the gates, their doorways.
  EXPECT_NEAR(gate_shuttle::doorway(sim, 1).x, 353 + (street() - S::kLeftEnd), 0.01);
  sim.release(at + Vec2{40, 0});
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "the car's sound stops with the finger";
  const float stopped = street();
  const float turned = w[0]->rotation();
  sim.wait(0.5);
  EXPECT_EQ(street(), stopped);
  EXPECT_EQ(w[0]->rotation(), turned);
  // Back to the left: the wheels turn backwards.
  gate_shuttle::drive(sim, -40, 0.5);
  EXPECT_NEAR(street() - stopped, 40, 1.5);
  EXPECT_LT(w[0]->rotation(), turned);
}

// Mended: the car's sound kept the id of the first drive's sound after it was stopped, so later
// drives found "a sound playing" and stayed silent.
TEST_F(GateShuttleTest, EveryDriveHasItsCarSound) {
  sim.trace().clear();
  for (int drive = 1; drive <= 3; ++drive) {
    const Vec2 at = gate_shuttle::startDrive(sim, 30);
    EXPECT_EQ(timesPlayed("sfx/mobil.ogg"), drive) << "drive " << drive;
    EXPECT_EQ(sim.sound().loopingEffects().size(), 1U) << "drive " << drive;
    sim.wait(0.3);
    sim.release(at);
    EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "drive " << drive;
  }
}

// The street goes no further than gate 1 on the left and gate 9 on the right.
TEST_F(GateShuttleTest, TheCarStopsAtGateOneAndAtGateNine) {
  // At gate 1 driving left does nothing but stop the car's sound at once.
  sim.trace().clear();
  const Vec2 at = gate_shuttle::startDrive(sim, -60);
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
  sim.wait(0.5);
  EXPECT_EQ(street(), S::kLeftEnd);
  sim.release(at);

  // A fast drive right overshoots gate 9 and is put back at once, with the finger still down.
  const Vec2 fast = gate_shuttle::startDrive(sim, 400);
  float least = street();
  ASSERT_TRUE(play::waitUntil(
      sim,
      [&] {
        least = std::min(least, street());
        return street() == S::kRightEnd;
      },
      15));
  EXPECT_GE(least, S::kRightEnd) << "never seen beyond the end";
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "the car's sound stopped at the end";
  sim.wait(0.5);
  EXPECT_EQ(street(), S::kRightEnd) << "stays there";
  EXPECT_TRUE(gate_shuttle::doorwayInReach(sim, 9));
  EXPECT_NEAR(gate_shuttle::doorway(sim, 9).x, 353, 0.01);
  sim.release(fast);

  // And back to the left end the same way.
  const Vec2 back = gate_shuttle::startDrive(sim, -400);
  ASSERT_TRUE(play::waitUntil(
      sim, [&] { return street() == S::kLeftEnd; }, 15));
  sim.wait(0.3);
  EXPECT_EQ(street(), S::kLeftEnd);
  EXPECT_NEAR(gate_shuttle::doorway(sim, 1).x, 353, 0.01);
  sim.release(back);
}

// What the child does with a passenger out of the car, and what becomes of it.
enum class Into { ItsGate, AnotherGate, NoDoorway };
struct PassengerDrop {
  const char* name;
  Into into;
};

class GateShuttleDropTest : public GateShuttleTest, public ::testing::WithParamInterface<PassengerDrop> {};

TEST_P(GateShuttleDropTest, EndsWhereTheChildPutsIt) {
  const PassengerDrop& d = GetParam();
  // Gate 1 is on screen; the passenger is one bound for it or for another gate.
  std::vector<gate_shuttle::Rider> all = gate_shuttle::riders(sim);
  const auto pick = std::find_if(all.begin(), all.end(), [&](const gate_shuttle::Rider& r) {
    return d.into == Into::AnotherGate ? r.gate != 1 : true;
  });
  ASSERT_NE(pick, all.end());
  const gate_shuttle::Rider rider = *pick;
  engine::Node* p = rider.passenger;
  const Vec2 seat = p->position();
  const int character = characterShown(p);
  if (d.into == Into::ItsGate) {
    ASSERT_TRUE(gate_shuttle::driveTo(sim, rider.gate));
  }
  const int gate = d.into == Into::ItsGate ? rider.gate : 1;
  const engine::Node* front = gate_shuttle::gateFront(sim, gate);
  const Vec2 to = d.into == Into::NoDoorway ? Vec2{700, 300} : gate_shuttle::doorway(sim, gate);
  const auto from = gate_shuttle::grip(sim, p);
  ASSERT_TRUE(from.has_value());
  sim.trace().clear();
  sim.touch(*from);
  sim.move(to);
  EXPECT_EQ(p->position(), Vec2(to.x, std::min(to.y, S::kHighestY))) << "on the finger, never above the doorway";
  EXPECT_EQ(p->zOrder(), 4);
  sim.release(to);

  switch (d.into) {
  case Into::ItsGate: {
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(scene()->deliveredSoFar(), 1);
    EXPECT_EQ(gate_shuttle::childShowing(p, "gfx/BalonKata.png")->scale(), 0.0f);
    EXPECT_EQ(timesPlayed(play::numbered("sfx/senang%d.ogg", kit::characterNumber(character))), 1);
    EXPECT_EQ(timesPlayed("sfx/gerbang.ogg"), 1) << "the doors open";
    // A greeter cheers before the doors, then the passenger walks in behind them.
    const engine::Node* greeter = nullptr;
    const engine::Node* walker = nullptr;
    for (const engine::Node* c : front->children()) {
      if (c->tag() == S::kGreeterTag) {
        greeter = c;
      } else if (c->tag() == S::kWalkerTag) {
        walker = c;
      }
    }
    ASSERT_NE(greeter, nullptr);
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(greeter->isVisible());
    EXPECT_FALSE(walker->isVisible());
    EXPECT_EQ(greeter->position(), S::kWalkerSpot + Vec2(0, -50));
    EXPECT_EQ(greeter->pictureName(), kit::sheetPicture(kit::Sheet::Happy, character));
    const auto* right = gate_shuttle::childShowing(front, "gfx/PintuKanan.png");
    const auto* left = gate_shuttle::childShowing(front, "gfx/PintuKiri.png");
    sim.wait(1.7);
    EXPECT_EQ(right->position(), S::kRightDoorSpot + Vec2(100, 0));
    EXPECT_EQ(left->position(), S::kLeftDoorSpot + Vec2(-100, 0));
    EXPECT_FALSE(greeter->isVisible());
    EXPECT_TRUE(walker->isVisible());
    EXPECT_EQ(walker->pictureName(), kit::sheetPicture(kit::Sheet::Happy, character));
    EXPECT_EQ(timesPlayed("sfx/run2.ogg"), 1);
    sim.wait(2);
    EXPECT_NEAR(walker->scale(), 0.5f, 1e-3) << "walked in, away from the street";
    EXPECT_EQ(walker->position(), S::kWalkerSpot);
    EXPECT_EQ(timesPlayed("sfx/gerbang.ogg"), 2) << "the doors close";
    sim.wait(1.7);
    EXPECT_EQ(right->position(), S::kRightDoorSpot);
    EXPECT_EQ(left->position(), S::kLeftDoorSpot);
    break;
  }
  case Into::AnotherGate: {
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Angry, character));
    EXPECT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", kit::characterNumber(character))), 1);
    // Frozen for a second: the car does not drive.
    const float s0 = street();
    gate_shuttle::drive(sim, 60, 0.4);
    EXPECT_EQ(street(), s0);
    sim.wait(0.6);
    EXPECT_EQ(p->position(), seat) << "back in its seat after a second";
    EXPECT_EQ(p->pictureName(), kit::sheetPicture(kit::Sheet::Idle, character));
    EXPECT_EQ(scene()->deliveredSoFar(), 0);
    EXPECT_EQ(timesPlayed("sfx/gerbang.ogg"), 0);
    gate_shuttle::drive(sim, 60, 0.4);
    EXPECT_LT(street(), s0) << "drives again";
    break;
  }
  case Into::NoDoorway:
    EXPECT_TRUE(effectsPlayed().empty());
    sim.wait(1);
    EXPECT_EQ(p->position(), to) << "stays where it was let go";
    EXPECT_EQ(scene()->deliveredSoFar(), 0);
    // The next drive puts it back in its seat.
    gate_shuttle::drive(sim, 30, 0.3);
    EXPECT_EQ(p->position(), seat);
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Drops, GateShuttleDropTest,
                         ::testing::Values(PassengerDrop{"IntoItsGate", Into::ItsGate},
                                           PassengerDrop{"IntoAnotherGate", Into::AnotherGate},
                                           PassengerDrop{"OutsideEveryDoorway", Into::NoDoorway}),
                         [](const ::testing::TestParamInfo<PassengerDrop>& p) { return std::string(p.param.name); });

TEST_F(GateShuttleTest, ATouchOnTheCarBodyDrivesEvenWhereAPassengerSits) {
  const engine::Node* front = passengerAt(S::kSeats[0]);
  ASSERT_NE(front, nullptr);
  const engine::Rect body = gate_shuttle::carBody(sim);
  // Low on the passenger, where the car body covers it.
  const Vec2 on{front->positionX(), body.maxY() - 5};
  ASSERT_TRUE(front->worldBoundingBox().containsPoint(on));
  sim.touch(on);
  sim.move(on + Vec2{30, 0});
  EXPECT_EQ(front->position(), S::kSeats[0]) << "not taken out";
  EXPECT_EQ(timesPlayed("sfx/mobil.ogg"), 1) << "a drive";
  sim.release(on + Vec2{30, 0});
}

TEST_F(GateShuttleTest, APassengerTakenFromAFrontSeatLeavesItToThePassengerBehind) {
  for (const int k : {0, 2}) {
    engine::Node* p = passengerAt(S::kSeats[k]);
    engine::Node* behind = passengerAt(S::kSeats[k + 1]);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(behind, nullptr);
    const auto from = gate_shuttle::grip(sim, p);
    ASSERT_TRUE(from.has_value());
    sim.touch(*from);
    for (const float y : {600.0f, 20.0f, 300.0f}) {
      sim.move({700, y});
      EXPECT_EQ(p->position(), Vec2(700, std::clamp(y, S::kLowestY, S::kHighestY)));
    }
    EXPECT_EQ(behind->position(), S::kSeats[k]) << "moved up a seat";
    sim.release({700, 300});
    // The next drive puts both back.
    gate_shuttle::drive(sim, 30, 0.3);
    EXPECT_EQ(p->position(), S::kSeats[k]);
    EXPECT_EQ(behind->position(), S::kSeats[k + 1]);
  }
}

// After a wrong gate the scene stands still for a second, whatever finger lifts meanwhile: the angry
// passenger goes back to its own seat and idles again, the one behind it that moved up while it was
// carried goes back to its seat, and nobody can be taken in that second. Any finger lifted used to
// end the second: another passenger could be taken, the angry one's return to idle landed on it,
// and two passengers sat in seat 0.
TEST_F(GateShuttleTest, AfterAWrongGateNoOtherFingerEndsTheSecondAndNoTwoShareASeat) {
  engine::Node* front = passengerAt(S::kSeats[0]);
  engine::Node* behind = passengerAt(S::kSeats[1]);
  engine::Node* other = passengerAt(S::kSeats[2]);
  ASSERT_TRUE(front != nullptr && behind != nullptr && other != nullptr);
  int gate = 0;
  for (const auto& r : gate_shuttle::riders(sim)) {
    gate = r.passenger == front ? r.gate : gate;
  }
  // A gate not its own on screen.
  const int wrong = gate == 1 ? 2 : 1;
  ASSERT_TRUE(gate_shuttle::driveTo(sim, wrong));
  sim.wait(0.3);
  const int character = characterShown(front);
  const auto from = gate_shuttle::grip(sim, front);
  ASSERT_TRUE(from.has_value());
  sim.drag(*from, gate_shuttle::doorway(sim, wrong), 0.3);
  ASSERT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", kit::characterNumber(character))), 1);
  // A second finger taps, then the first takes another passenger, all within the second.
  sim.touch({900, 700}, 1);
  sim.release({900, 700}, 1);
  sim.tap({950, 600});
  const auto grip = gate_shuttle::grip(sim, other);
  ASSERT_TRUE(grip.has_value());
  const Vec2 otherSeat = other->position();
  sim.touch(*grip);
  sim.move(*grip + Vec2{0, 60});
  EXPECT_EQ(other->position(), otherSeat) << "nobody is taken in the second after a wrong gate";
  sim.release(*grip + Vec2{0, 60});
  sim.wait(1.5);
  EXPECT_EQ(front->position(), S::kSeats[0]);
  EXPECT_EQ(front->pictureName(), kit::sheetPicture(kit::Sheet::Idle, character)) << "idle again, not angry";
  EXPECT_EQ(behind->position(), S::kSeats[1]) << "back in its own seat";
  const auto all = gate_shuttle::riders(sim);
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_NE(all[i].passenger->position(), all[j].passenger->position()) << "two passengers in one seat";
    }
  }
  // The game goes on.
  const auto again = gate_shuttle::grip(sim, other);
  ASSERT_TRUE(again.has_value());
  sim.touch(*again);
  sim.move(*again + Vec2{0, 60});
  EXPECT_EQ(other->position(), *again + Vec2(0, 60)) << "taken once the second is over";
  sim.release(*again + Vec2{0, 60});
}

// Every gate number shows whole: no passenger drawn above another covers its number with its body
// or its balloon, and a finger on a number takes the passenger who asks for that gate.
TEST_F(GateShuttleTest, EveryGateNumberShowsAndATouchOnItTakesItsPassenger) {
  const auto all = gate_shuttle::riders(sim);
  ASSERT_EQ(all.size(), 4U);
  for (const auto& r : all) {
    const engine::Node* number = nullptr;
    for (const engine::Node* c : r.passenger->children()) {
      number = gate_shuttle::numberShown(c) == r.gate ? c : number;
    }
    ASSERT_NE(number, nullptr);
    const engine::Rect shown = number->worldBoundingBox();
    for (const auto& o : all) {
      if (o.passenger == r.passenger || !gate_shuttle::drawnAbove(o.passenger, r.passenger)) {
        continue;
      }
      EXPECT_FALSE(o.passenger->worldBoundingBox().intersectsRect(shown))
          << "gate " << r.gate << " under the passenger for gate " << o.gate;
      EXPECT_FALSE(
          gate_shuttle::childShowing(o.passenger, "gfx/BalonKata.png")->worldBoundingBox().intersectsRect(shown))
          << "gate " << r.gate << " under the balloon for gate " << o.gate;
    }
  }
  for (const auto& r : all) {
    const engine::Node* number = nullptr;
    for (const engine::Node* c : r.passenger->children()) {
      number = gate_shuttle::numberShown(c) == r.gate ? c : number;
    }
    const Vec2 at = play::centre(number);
    const Vec2 home = r.passenger->position();
    sim.touch(at);
    sim.move({700, 300});
    EXPECT_EQ(r.passenger->position(), Vec2(700, 300)) << "the passenger for gate " << r.gate;
    sim.release({700, 300});
    // Dropped outside every doorway it stays; the next drive seats it again.
    gate_shuttle::drive(sim, 5, 0.05);
    ASSERT_EQ(r.passenger->position(), home);
  }
}

// Nothing showed that the car is to be dragged: a child who does not touch for a few seconds sees
// the hand drag the car towards the nearest gate asked for, or, with that gate's doorway on screen,
// drag its passenger in; a touch hides it; after the fourth passenger it never comes again.
TEST_F(GateShuttleTest, AfterAFewSecondsWithoutATouchAHandShowsTheWayToTheNextGate) {
  const auto expectHand = [&](const char* where) {
    ASSERT_TRUE(play::waitUntil(
        sim, [&] { return play::hintHand(sim) != nullptr; }, kit::IdleHint::kWaitSeconds + 0.5))
        << where;
    const Vec2 from = play::fingertip(play::hintHand(sim));
    const Vec2 car = gate_shuttle::carBody(sim).center();
    // The gate asked for nearest the car, and whether its doorway is in reach.
    const gate_shuttle::Rider* next = nullptr;
    const auto all = gate_shuttle::riders(sim);
    for (const auto& r : all) {
      const bool inReach = std::abs(gate_shuttle::doorway(sim, r.gate).x - 512) < 312;
      if (inReach || next == nullptr ||
          std::abs(gate_shuttle::doorway(sim, r.gate).x - car.x) <
              std::abs(gate_shuttle::doorway(sim, next->gate).x - car.x)) {
        next = &r;
        if (inReach) {
          break;
        }
      }
    }
    ASSERT_NE(next, nullptr);
    const Vec2 door = gate_shuttle::doorway(sim, next->gate);
    sim.wait(1.25);
    const Vec2 to = play::fingertip(play::hintHand(sim));
    if (std::abs(door.x - 512) < 312) {
      EXPECT_LT((from - next->passenger->worldBoundingBox().center()).length(), 1) << where << ": from the passenger";
      EXPECT_LT(std::abs(to.x - door.x), 1) << where << ": into gate " << next->gate;
    } else {
      EXPECT_LT((from - car).length(), 1) << where << ": from the car";
      EXPECT_GT((to.x - from.x) * (door.x - car.x), 0) << where << ": towards gate " << next->gate;
    }
    sim.touch({1000, 740});
    EXPECT_EQ(play::hintHand(sim), nullptr) << where << ": hidden at the first touch";
    sim.release({1000, 740});
  };
  EXPECT_EQ(play::hintHand(sim), nullptr);
  expectHand("at the start");
  ASSERT_TRUE(gate_shuttle::driveTo(sim, 9));
  expectHand("at gate 9");
  ASSERT_TRUE(gate_shuttle::playSceneBermain5(sim));
  sim.wait(3 * kit::IdleHint::kWaitSeconds);
  EXPECT_EQ(play::hintHand(sim), nullptr) << "every passenger is at their gate";
}

TEST_F(GateShuttleTest, OnceAllFourAreInTheCarNoLongerDrives) {
  ASSERT_TRUE(gate_shuttle::playSceneBermain5(sim));
  const float s0 = street();
  sim.trace().clear();
  gate_shuttle::drive(sim, -200, 0.5);
  EXPECT_EQ(street(), s0);
  EXPECT_EQ(timesPlayed("sfx/mobil.ogg"), 0);
}

// Leaving while the car drives: its sound and the street stop with the scene.
TEST_F(GateShuttleTest, LeavingDuringADriveStopsTheCarAndItsSound) {
  const Vec2 at = gate_shuttle::startDrive(sim, 100);
  sim.wait(0.3);
  sim.trace().clear();
  sim.back();
  ASSERT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  sim.release(at);
}

} // namespace
