// The ticket counter, first station of the trip. Queue phase: the child drags the four passengers
// standing around the hall into the queue before the counter. Flag phase: the passenger at the front
// shows the flag of their destination in a speech balloon and the child taps the same flag on the
// counter; the boarding ticket slides up with the passenger's name and destination and the queue
// moves up. After four tickets the result panel; Continue leads to the check-in desks.
#pragma once

#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"

class SceneBermain1 : public SceneOf<SceneBermain1, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneBermain1";

  static constexpr int kCountries = 8;
  static constexpr const char* kCountryNames[kCountries] = {"Australia", "Indonesia", "Japan",  "Korea",
                                                            "UK",        "USA",       "France", "Brazil"};
  // The front place at the counter, then each farther back higher up (less so the farther, as the
  // floor goes away; the last still stands on it) and to the other side of the one in front, so
  // that every face shows beside the head before it. The first layout had them in
  // one column ((424, 420), (414, 520), (404, 620) behind the front), each head resting on the body
  // in front, like a totem pole.
  static constexpr engine::Vec2 kQueueSpots[4] = {{444, 320}, {384, 425}, {474, 500}, {374, 570}};
  static constexpr engine::Vec2 kStartSpots[4] = {{834, 432}, {624, 534}, {134, 532}, {134, 332}};
  // The queue seen in depth: the farther back a place, the smaller the passenger standing in it.
  static constexpr float kQueueScales[4] = {1.0f, 0.84f, 0.71f, 0.6f};
  // How far the ticket and its print rise from under the screen: over the hall floor beside the
  // queue, above the counter, so that it hides none of the flags the child answers with.
  static constexpr float kTicketRise = 650;
  // A dragged passenger never goes lower than this.
  static constexpr float kFloorY = 250;
  // Tag of a passenger not in the queue yet; queued passengers carry their queue position.
  static constexpr int kNotQueued = 100;

  enum GameState { kCreated = -1, kQueue = 1, kFlags = 2, kResult = 3 };

  SceneBermain1();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // Queue phase begins: the pointer hand shows the way to the queue.
  void STATE1();
  // Flag phase begins (the fourth passenger has joined the queue).
  void STATE2();
  // The next turn: a destination for the passenger at the front, four flags on the counter.
  void generateSoalBendera();
  // Right flag: the ticket is printed, the passenger leaves happily, the queue moves up.
  void animBenar();
  // Wrong flag: the passenger at the front is angry for a moment.
  void animSalah();
  // Queue phase: the dragged passenger back into idle; flag phase: the passenger at the front.
  void animIdle() override;
  // The dragged passenger back to its own z.
  void balikinZOrder();

  [[nodiscard]] int gameState() const { return state; }
  [[nodiscard]] int currentTurn() const { return turn; }
  [[nodiscard]] int currentDestination() const { return destination; }
  [[nodiscard]] int characterOf(int passenger) const { return charaArray[passenger]; }

protected:
  void haltForResult() override;

private:
  engine::Label* addTicketLabel(const char* text, engine::Vec2 at, float width);
  // The passenger sprite standing at the front of the queue in this turn (tag = turn).
  [[nodiscard]] int frontPassenger() const;

  engine::Sprite* balloons[4] = {};
  engine::Sprite* balloonFlags[4] = {};
  engine::Sprite* deskFlags[4] = {};
  engine::Sprite* tickets[4] = {};
  engine::Sprite* sparkles[4] = {};
  engine::Sprite* plane = nullptr;
  engine::Sprite* helicopter = nullptr;
  engine::Sprite* originFlag = nullptr;
  engine::Sprite* destinationFlag = nullptr;
  engine::Label* nameLabel = nullptr;
  engine::Label* originLabel = nullptr;
  engine::Label* destinationLabel = nullptr;
  engine::Sprite* dropZone = nullptr;
  engine::Sprite* pointerHand = nullptr;

  // Queue phase: a passenger from the hall to the queue, back where it stood unless it is dropped
  // in the lane; it walks back angry and goes back into idle.
  kit::Drag passengerDrag{
      *this, {.floorY = kFloorY, .zWhileDragged = 5, .flyBackSound = nullptr}, [this] { animIdle(); }};
  int state = kCreated;
  int turn = -1;
  int destination = -1;
  int previousDestination = -1;
};
