// Boarding and loading, sixth station of the trip. Four passengers and four bags hop into the
// airport car; the child drives it along the apron (the world scrolls past the car) to the parked
// plane, pushes the passenger stairs up to the cabin door, sends the four passengers up the
// stairs, drives on to the cargo door, pushes the belt loader to it and sends the four bags up the
// belt. The plane taxis away and the result panel follows; Continue leads to the in-flight meal.
#pragma once

#include <array>

#include "scenes/activities/apron/ApronScene.h"
#include "scenes/kit/Drag.h"

class SceneBermain6 : public SceneOf<SceneBermain6, apron::ApronScene> {
public:
  static constexpr const char* kClassName = "SceneBermain6";

  static constexpr engine::Vec2 kPassengerStart{-200, 250};
  static constexpr engine::Vec2 kBagStart{-200, 150};
  static constexpr std::array<engine::Vec2, kPassengers> kSeatsAtStart{
      {{473, 179}, {353, 179}, {493, 209}, {373, 209}}};
  static constexpr std::array<engine::Vec2, kPassengers> kSeatsAtStairs{
      {{373, 179}, {253, 179}, {393, 209}, {273, 209}}};
  static constexpr std::array<engine::Vec2, apron::kBags> kBagPointsAtStart{
      {{120, 107}, {70, 107}, {180, 107}, {200, 107}}};
  // A dragged passenger or bag never goes lower than this.
  static constexpr float kFloorY = 50;
  // The first background piece's x: the start of the apron, and the cargo door (phase 4).
  static constexpr float kApronStartX = 512;
  static constexpr float kCargoDoorX = -3087;
  // Tag of a passenger still in the car.
  static constexpr int kInCar = 1;

  // 1 drive to the stairs, 2 the stairs, 3 the passengers, 4 drive on, 5 the loader, 6 the bags.
  enum GameState { kCreated = -1, kToStairs = 1, kStairs = 2, kBoarding = 3, kToCargo = 4, kLoader = 5, kLoading = 6 };

  SceneBermain6();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;
  void update(float dt) override;

  // The passengers and bags hop into the car (5.5 s, frozen).
  void mulai();
  // STATE1 to STATE6 begin the phases of GameState, one each:
  // 1: the car may be driven to the stairs.
  void STATE1();
  // 2: at the stairs the car backs up beside them; the arrow asks for them to be pushed up.
  void STATE2();
  // 3: the stairs at the cabin door, which opens: the passengers may go up.
  void STATE3();
  // 4: all aboard: the door closes, the stairs leave and the car drives on towards the cargo door.
  void STATE4();
  // 5: the car may be driven on to the cargo door, where the arrow asks for the loader.
  void STATE5();
  // 6: the loader at the cargo door, which opens; the belt runs and the bags may go up.
  void STATE6();
  // The node moves 300 points to the right in 0.5 s (the car driving on).
  void animasiMove(engine::Node* node);
  void bOmFinish();
  // Everybody still to board (phase 3) or every bag (phase 6) back to z 0.
  void balikinZOrder();
  // Behind the plane.
  void prosesGantiZOrder(engine::Node* node);
  // The door a copy goes in by comes to the front.
  void gantiZOrderPintu();
  // The belt starts.
  void sTangga();
  // Loading done: the loader leaves and the cargo door closes.
  void selesai();
  // The plane taxis away.
  void landas();

  [[nodiscard]] int gameState() const { return state; }
  [[nodiscard]] int progress() const { return progressCounter; }

protected:
  // The panel's halt: the per-frame check ends.
  void haltForResult() override;
  void passengerBack() override { balikinZOrder(); }

private:
  void board(int k);
  void load(int k);
  // Phases 1 and 4, every frame while the car is driven.
  void checkDrive();

  int state = kCreated;
  int progressCounter = -1;
  std::array<bool, kPassengers> passengerAvailable{};
  std::array<bool, apron::kBags> bagAvailable{};
  std::array<engine::Vec2, kPassengers> seatPoints = kSeatsAtStart;
  std::array<engine::Vec2, apron::kBags> bagPoints = kBagPointsAtStart;

  // Bags (phase 6) onto the loader, above the car while dragged, as the passengers (phase 3) onto
  // the stairs: silent when picked up.
  kit::Drag bagDrag{
      *this, {.floorY = kFloorY, .zWhileDragged = 3, .pickUpSound = nullptr}, [this] { balikinZOrder(); }};
};
