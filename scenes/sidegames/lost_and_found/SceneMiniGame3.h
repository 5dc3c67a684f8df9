// The lost-and-found office. Thirty-seven objects lie on shelves, in a basin, in a basket and on a
// table and a chair. Five passengers come to the counter one after another, each showing in a
// speech balloon the object they lost; the child drags that object onto them, or simply taps it.
// The right object makes the passenger happy and leaves with them; a wrong one makes them angry, the
// right object pulses as a hint and the wrong one goes home. After the fifth passenger the result
// panel; Continue leads on to the flight game.
#pragma once

#include <array>
#include <vector>

#include "engine/engine.h"
#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/IdleHint.h"

class SceneMiniGame3 : public SceneOf<SceneMiniGame3, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneMiniGame3";

  static constexpr int kObjectCount = 37;
  // Tag of an object given away (the others carry their index).
  static constexpr int kTagGiven = 100;
  // Character indices 1-5 come in turn.
  static constexpr int kLastPassenger = 5;

  static constexpr engine::Vec2 kPassengerAtCreation{712, 384};
  static constexpr engine::Vec2 kPassengerEntry{712, 424};
  static constexpr engine::Vec2 kCounterSpot{412, 424};
  static constexpr engine::Vec2 kPassengerExit{0, 424};
  static constexpr engine::Vec2 kObjectExit{0, 334};
  static constexpr engine::Vec2 kBalloonSpot{312, 534};
  static constexpr float kBalloonScale = 0.6f;
  // Where the given object goes: below the passenger's centre.
  static constexpr engine::Vec2 kHandOver{0, -80};
  // A drop this close to where the object was picked up (in both directions) counts as a tap.
  static constexpr float kTapReach = 100;
  // The largest side the balloon shows of an object that fits itself in.
  static constexpr float kBalloonFit = 120;

  SceneMiniGame3();

  bool init() override;
  void playOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // The next passenger comes in and asks.
  void animCharaMasuk();
  // Picks the wanted object among those still there and shows it in the balloon.
  void generateSoal();
  // The passenger leaves with the object.
  void animCharaKeluar();
  // Every object back at the z it had at creation.
  void balikinZOrder();
  // "sfx/star" and a burst of stars at the point.
  void Particle(engine::Vec2 point);
  // The current passenger back into idle, without stopping what it runs.
  void animIdle() override;
  // The happy strip is always the current passenger's.
  engine::Animate* getAnimasiCharaSenang(int index);

  // The balloon's scale of the wanted picture for object k (its picture's size given).
  [[nodiscard]] static float balloonScale(int k, engine::Size picture);
  // The scale object k takes when it is handed over.
  [[nodiscard]] static float givenScale(int k);
  [[nodiscard]] static engine::Vec2 homeOf(int k);
  [[nodiscard]] static const char* pictureOf(int k);

  [[nodiscard]] int passengerIndex() const { return chara_; }
  [[nodiscard]] int wantedIndex() const { return wanted; }
  [[nodiscard]] int selectedIndex() const { return selected; }
  [[nodiscard]] engine::Vec2 dragDistance() const { return distance; }

private:
  // The object indices in the order a finger meets them: the one drawn on top first.
  [[nodiscard]] std::vector<int> drawnTopFirst() const;
  void handOver(engine::Sprite* object);
  void refuse();
  void nextOrResult();

  engine::Sprite* backWall = nullptr;
  engine::Sprite* passenger = nullptr;
  engine::Sprite* frontWall = nullptr;
  engine::Sprite* balloon = nullptr;
  engine::Sprite* wantedPicture = nullptr;
  std::array<engine::Sprite*, kObjectCount> objects{};
  std::array<int, kObjectCount> zOrders{};

  // A wrong object goes home in 0.3 s; the scene thaws once it is there.
  kit::Drag objectDrag{
      *this, {.zWhileDragged = 5, .pickUpSound = nullptr, .flyBackSound = nullptr}, [this] { balikinZOrder(); }};
  // Nothing shows how an object is given: until the first try, a hand drags the wanted one to the
  // passenger after a few seconds without a touch.
  kit::IdleHint firstTryHint;
  int chara_ = 0;
  int wanted = -1;
  int selected = -1;
  engine::Vec2 distance;
};
