// Arrival and unloading, eighth station of the trip: boarding and loading the other way round. The
// plane rolls in; the child pushes the passenger stairs to the cabin door and the four passengers
// come down, pushes the belt loader to the cargo door and the four bags come down the belt; the
// airport car drives up, the child drags the passengers into it and the bags onto its cart in any
// order, and drives it to the left across the apron to the terminal. The result panel follows;
// Continue leads to the baggage claim.
#pragma once

#include <array>

#include "scenes/activities/apron/ApronScene.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/LoopSound.h"

class SceneBermain8 : public SceneOf<SceneBermain8, apron::ApronScene> {
public:
  static constexpr const char* kClassName = "SceneBermain8";

  static constexpr std::array<engine::Vec2, kPassengers> kWaitingPoints{
      {{818, 319}, {738, 319}, {698, 259}, {898, 259}}};
  // By order of placing, first to fourth.
  static constexpr std::array<engine::Vec2, kPassengers> kCarPlaces{{{213, 179}, {353, 179}, {243, 209}, {373, 209}}};
  static constexpr std::array<engine::Vec2, apron::kBags> kGroundPoints{
      {{438, 219}, {388, 219}, {388, 189}, {438, 159}}};
  static constexpr std::array<engine::Vec2, apron::kBags> kCartPlaces{{{570, 107}, {520, 107}, {630, 107}, {650, 107}}};
  static constexpr engine::Vec2 kStairsParking{498, -308};
  // A dragged passenger or bag never goes lower than these.
  static constexpr float kPassengerFloorY = 179;
  static constexpr float kBagFloorY = 79;
  // The first background piece's x: driven back to the far end, and arrived at the terminal.
  static constexpr float kFarEndX = -3345;
  static constexpr float kTerminalX = 282;
  static constexpr float kPushBack = 50;
  // Tag of a passenger or bag not yet in the car.
  static constexpr int kWaiting = 1;
  static constexpr int kCarZ = 7;

  // 1 the stairs, 2 the loader, 3 into the car, 4 drive to the terminal, 5 into the terminal.
  enum GameState { kCreated = -1, kStairs = 1, kLoader = 2, kLoading = 3, kToTerminal = 4, kAtTerminal = 5 };

  SceneBermain8();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;
  void update(float dt) override;

  // STATE1 to STATE5 begin the phases of GameState, one each:
  // 1: the stairs come up and the arrow asks for them to be pushed to the cabin door.
  void STATE1();
  // 2: the arrow asks for the belt loader to be pushed to the cargo door.
  void STATE2();
  // 3: the car has come up: the passengers and bags out on the apron may be put into it.
  void STATE3();
  // 4: all in: the apron moves on a little and the car may be driven to the terminal.
  void STATE4();
  // 5: at the terminal, the passengers walk in with their bags; the panel follows.
  void STATE5();
  // What follows a success: the passengers come down (phase 1), the bags come down (phase 2), the
  // car is full (phase 3).
  void animBenar();
  // The vehicles arrive: the loader (phase 1), the car (phase 2).
  void animJalan();
  // The loader leaves.
  void animTanggaBalik();
  // "Change the z order": the next passenger (phase 1) or bag (phase 2) to come out is drawn in
  // front; in phase 3 each one still waiting back to its own z.
  void gantiZOrder();
  void sRunLoop();
  void stopSRun();
  void playEffectConviyor();
  void stopEffectConviyor();

  [[nodiscard]] int gameState() const { return state; }
  [[nodiscard]] int passengersInCar() const { return passengersPlaced; }
  [[nodiscard]] int bagsOnCart() const { return bagsPlaced; }

protected:
  void passengerBack() override { gantiZOrder(); }
  void stopSceneSounds() override;

private:
  // The stairs or the loader docked at their door (pushToDoor): it opens, and what it lets out
  // comes out.
  void dock();
  void placePassenger(int k);
  void placeBag(int k);

  engine::Sprite* terminalInside = nullptr;
  engine::Sprite* terminalFront = nullptr;

  int state = kCreated;
  int passengersOut = -1;
  int bagsOut = apron::kBags;
  int passengersPlaced = 0;
  int bagsPlaced = 0;
  bool onTarget = false;
  // Docked, the stairs and the loader stay at their doors: taken again they would let everybody
  // out a second time.
  bool stairsDocked = false;
  bool loaderDocked = false;

  // Bags onto the cart as the passengers into the car: each sounds when picked up.
  kit::Drag bagDrag{*this, {.floorY = kBagFloorY, .zWhileDragged = 4}, [this] { gantiZOrder(); }};
  kit::LoopSound runSound{"sfx/run"};
};
