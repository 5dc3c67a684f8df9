// The check-in desks, second station of the trip. Four desks in a row, red, yellow, green and blue,
// each with its stamp. The six passengers come down the escalator one after another; the one at the
// front shows in a speech balloon which desk they need. The child drags the passenger to that desk,
// the passport rises with the passenger's photo and name, and the child drags the stamp of the same
// colour onto the passport's mark, which stamps it with a burst of stars. The passenger leaves
// happily and the next one steps forward. After six the result panel; Continue leads on to the
// luggage scanner.
#pragma once

#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"

class SceneBermain2 : public SceneOf<SceneBermain2, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneBermain2";

  static constexpr engine::Vec2 kWaitingSpot{858, 514};
  static constexpr engine::Vec2 kFrontSpot{482, 465};
  static constexpr engine::Vec2 kOffScreen{1324, 574};
  static constexpr engine::Vec2 kDeskSpots[4] = {{137, 55}, {388, 55}, {639, 55}, {890, 55}};
  static constexpr engine::Vec2 kStampSpots[4] = {{137, 99}, {387, 102}, {638, 98}, {888, 98}};
  static constexpr engine::Vec2 kTargetSpots[4] = {{151, 181}, {396, 181}, {641, 181}, {886, 181}};
  static constexpr engine::Vec2 kPassportSpots[4] = {{181, 241}, {376, 241}, {626, 241}, {851, 241}};
  static constexpr engine::Vec2 kMarkSpots[4] = {{266, 247}, {461, 247}, {711, 247}, {936, 247}};
  // A dragged passenger never goes lower than this.
  static constexpr float kFloorY = 250;

  // kResult: the panel is up and the desks take no more passengers or stamps.
  enum GameState { kCreated = -1, kToDesk = 1, kStamp = 2, kResult = 3 };

  SceneBermain2();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // Calls the next passenger to the front and the one after it to the top of the escalator.
  void mulai();
  // The current passenger asks for a desk (never the colour asked just before).
  void generateSoal();
  // The passport rises at the chosen desk with the passenger's photo and name.
  void animPassportMuncul();
  // The empty mark becomes the stamped one, with a burst of stars.
  void animGantiCap();
  // The passport sinks and the passenger leaves happily.
  void animPassportMundur();
  // The current passenger back into idle.
  void animEdle();
  void animIdle() override { animEdle(); }
  // The stamp just used goes back under the others.
  void gantiZOrderStempel();

  [[nodiscard]] int gameState() const { return state; }
  [[nodiscard]] int currentRequest() const { return request; }
  [[nodiscard]] int arrivalsSoFar() const { return arrivals; }
  [[nodiscard]] int servedSoFar() const { return served; }

protected:
  void haltForResult() override;

private:
  // Passenger sprite arrivals - 1 is the one at the front.
  [[nodiscard]] engine::Sprite* currentPassenger() const;
  [[nodiscard]] int currentIndex() const { return arrivals - 1; }
  void stamp();
  // The passenger sulks and goes back where it was picked up by `way` (nullptr: straight back).
  void angryReturn(engine::FiniteTimeAction* way);

  engine::Sprite* balloons[kit::kCharacterCount] = {};
  engine::Sprite* requests[kit::kCharacterCount] = {};
  engine::Sprite* desks[4] = {};
  engine::Sprite* stamps[4] = {};
  engine::Sprite* targets[4] = {};
  engine::Sprite* passport = nullptr;
  engine::Sprite* photo = nullptr;
  engine::Label* nameLabel = nullptr;
  engine::Label* originLabel = nullptr;
  engine::Sprite* stampMark = nullptr;

  int request = -1;
  int previousRequest = -1;
  int arrivals = 0;
  int served = 0;
  int state = kCreated;
  bool firstArrival = true;
  bool stamped = false;
  bool wrongDesk = false;
  // The passenger at the front to a desk: on the floor, above the queue; a miss walks back angry
  // and goes back into idle.
  kit::Drag passengerDrag{
      *this, {.floorY = kFloorY, .zWhileDragged = 1, .flyBackSound = nullptr}, [this] { animEdle(); }};
  // A stamp onto the passport: a miss shakes and goes home (0.3 s).
  kit::Drag stampDrag{*this, {.zWhileDragged = 2, .flyBackSeconds = 0.3f}};
};
