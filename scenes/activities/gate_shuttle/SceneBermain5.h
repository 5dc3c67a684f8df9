// The gate shuttle. A car with its driver stays in the middle of the screen while the terminal
// front, nine gates numbered 1 to 9, scrolls past as the child drags the car left or right. Each of
// the four passengers in the car shows the number of their gate in a speech balloon. With the right
// gate on screen the child drags the passenger into its doorway: the doors slide open, a greeter
// cheers and the passenger walks in. A wrong gate makes the passenger angry and sends them back to
// their seat. After the fourth passenger the result panel; Continue leads on to boarding.
#pragma once

#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Car.h"
#include "scenes/kit/Drag.h"

class SceneBermain5 : public SceneOf<SceneBermain5, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneBermain5";

  static constexpr int kGates = 9;
  static constexpr int kPassengers = 4;
  // Segment k's back stands at kSegmentWidth * k + the scroll position.
  static constexpr float kSegmentWidth = 1024;
  // The scroll position (the x of segment 0's back): gate 1 on screen at the left end, gate 9 at
  // the right end.
  static constexpr float kLeftEnd = 512;
  static constexpr float kRightEnd = -7680;
  // A scroll position past an end goes back to the left end from here up, else to the right end.
  static constexpr float kBackToLeftEndFrom = 112;
  static constexpr float kBackY = 384;
  static constexpr float kFrontY = 560;
  // The doorway zone of segment k: lower-left corner at (kZoneX + 1024 k, kZoneY) at the left end.
  static constexpr float kZoneX = 232;
  static constexpr float kZoneY = 380;
  static constexpr engine::Size kZoneSize{242, 206};
  // In the front's own space.
  static constexpr engine::Vec2 kRightDoorSpot{412, 130};
  static constexpr engine::Vec2 kLeftDoorSpot{294, 130};
  static constexpr engine::Vec2 kGateNumberSpot{354, 264};
  static constexpr engine::Vec2 kWalkerSpot{354, 130};
  static constexpr engine::Vec2 kSeats[kPassengers] = {{273, 179}, {293, 219}, {153, 179}, {173, 219}};
  static constexpr engine::Vec2 kBalloonSpot{60, 330};
  // Where each passenger's balloon stands, from its seat: the front row's low, the back row's above
  // them, each leaning the other way, so that every gate number shows whole. At the design's one
  // spot in each passenger (kBalloonSpot) the four piled up over the back seats.
  static constexpr engine::Vec2 kBalloonFromSeat[kPassengers] = {{-38, 196}, {7, 266}, {-58, 191}, {-33, 261}};
  static constexpr engine::Vec2 kBodySpot{328, 109};
  static constexpr engine::Vec2 kHeadSpot{407, 240};
  static constexpr engine::Vec2 kWheelSpots[2] = {{523, 58}, {173, 58}};
  // A dragged passenger stays between these heights.
  static constexpr float kLowestY = 50;
  static constexpr float kHighestY = 470;
  // A passenger's tag once delivered; in the car it carries its gate (0-8).
  static constexpr int kDelivered = 100;
  static constexpr int kWalkerTag = 50;
  static constexpr int kGreeterTag = 100;

  SceneBermain5();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;
  void update(float dt) override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // Four different gates for the four passengers, shown in their balloons.
  void generateAngkaSoal();
  // The selected passenger walks into the last gate.
  void animasiBenar();
  // The selected passenger is angry and goes back to its seat.
  void animasiSalah();
  // The selected passenger back into idle.
  void animIdle() override;
  // Passenger k back into idle: each return to idle is the passenger's own, whoever is taken since.
  void idle(int k);
  // All four passengers back to their z.
  void balikinZOder();
  void bisaMoveMobil() { carMovable = true; }
  void bsopirFinish() { omTigo.finish(); }

  // The x of segment 0's back.
  [[nodiscard]] float scrollPosition() const;
  [[nodiscard]] int deliveredSoFar() const { return delivered; }
  [[nodiscard]] bool isCarMovable() const { return carMovable; }
  [[nodiscard]] int characterOf(int passenger) const { return charaArray[passenger]; }

protected:
  void haltForResult() override;
  void stopSceneSounds() override;

private:
  // The rest of a car drag's step once sampled: nothing beyond gate 1; the street and the wheels
  // take the step; the passengers back in their seats.
  void driveOn();
  // Where the hand drags: from a passenger to its doorway on screen, else the car towards the
  // nearest gate asked for.
  [[nodiscard]] kit::IdleHint::Leg hintLeg() const;
  // Doors not in the middle of a delivery back in their frames.
  void closeIdleDoors();
  void seatPassengers();

  engine::Sprite* backs[kGates] = {};
  engine::Sprite* fronts[kGates] = {};
  engine::Sprite* rightDoors[kGates] = {};
  engine::Sprite* leftDoors[kGates] = {};
  engine::Sprite* gateNumbers[kGates] = {};
  engine::Sprite* walkers[kGates] = {};
  engine::Sprite* greeters[kGates] = {};
  engine::ColorLayer* zones[kGates] = {};
  engine::Sprite* balloons[kPassengers] = {};
  engine::Sprite* balloonNumbers[kPassengers] = {};
  engine::Sprite* body = nullptr;
  engine::Sprite* wheels[2] = {};

  bool carMovable = true;
  bool passengersPickable = true;
  engine::Vec2 seats[kPassengers] = {};
  int selected = -1;
  int lastGate = -1;
  int delivered = 0;
  // A passenger out of the car, above it, between the lowest and highest heights (silent).
  // Taken by the body or the balloon.
  kit::Drag passengerDrag{*this,
                          {.zWhileDragged = 4, .pickUpSound = nullptr, .flyBackSound = nullptr, .childrenTouch = true}};
  // The car drag (on the body alone; a step forward leaves the wheels' earlier turns running) and
  // the driver (a round of eleven frames, one bob a tap).
  kit::Drive drive{*this, {.area = kit::WheelArea::Body, .leaveTurnsOnForward = true}};
  kit::Driver omTigo{*this, {.blinkRoundFrames = 11, .nods = 1}};
  // Nothing shows that the car is to be dragged: after a few seconds without a touch the hand drags
  // it towards the nearest gate still asked for, or, that gate's doorway on screen, drags its
  // passenger in.
  kit::DriveHint driveHint{drive};
};
