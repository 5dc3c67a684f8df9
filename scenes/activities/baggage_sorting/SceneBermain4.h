// The baggage room. Four conveyor belts run from left to right, one above the other, each ending in
// a basket of its own colour. Every 3 s a bag with a coloured label comes in at the left end of a
// random belt and rides towards its basket; a bag falling into a basket of its label's colour counts,
// any other basket shows a red cross. The child sorts the bags by dragging them onto the right belt
// or straight into the right basket; a bag dropped anywhere else spins away with a cross. After 21
// bags sorted right the result panel; Continue leads on to the gate shuttle.
#pragma once

#include <vector>

#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/LoopSound.h"

class SceneBermain4 : public SceneOf<SceneBermain4, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneBermain4";

  // Rows 0-3 from the top; the basket at the end of row r has colour r + 1.
  static constexpr int kRows = 4;
  static constexpr engine::Vec2 kBeltSpots[kRows] = {{392, 436}, {392, 331}, {392, 226}, {392, 121}};
  static constexpr float kBagHeights[kRows] = {555, 452, 356, 219};
  static constexpr engine::Vec2 kBasketInsideSpots[kRows] = {{848, 502}, {848, 377}, {847, 240}, {847, 104}};
  static constexpr engine::Vec2 kBasketFrontSpots[kRows] = {{848, 465}, {848, 330}, {847, 193}, {848, 58}};
  // One belt frame of "gfx/Conveyor.png"; the picture holds two, one above the other.
  static constexpr engine::Size kBeltFrame{785, 246};
  // New bags come in here and ride 850 to the right in 8 s.
  static constexpr float kStartX = -100;
  static constexpr float kRideLength = 850;
  static constexpr float kRideSeconds = 8;
  static constexpr float kBagInterval = 3;
  static constexpr float kBeltSoundInterval = 5;
  // Bags are at most this tall; smaller ones get a box of 129 x 114.
  static constexpr float kBagHeight = 114;
  static constexpr engine::Size kSmallBagBox{129, 114};
  static constexpr engine::Vec2 kLabelSpot{-40, 40};
  // Counting goes on until more than this many bags are sorted.
  static constexpr int kLastSorted = 20;
  // Tag of a bag that is in a basket or has failed; a bag in play carries its label's colour.
  static constexpr int kFinished = 100;
  // The ride along a belt, stopped alone when the bag is picked up or lands.
  static constexpr int kRideTag = 1;
  // A bag in the hand is drawn above everything and tilted by a degree.
  static constexpr int kHeldZ = 10;
  static constexpr float kHeldRotation = 1;

  SceneBermain4();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // A new bag at the left end of a random belt (none once the game is won).
  void randomAnimConveyor();
  // Every bag in play that sits in a basket falls in: counted when the colours match.
  void cekKena();
  // Once a second: every bag finished and hidden, and not in the hand, leaves the scene. All of them:
  // one a second fell behind for good behind a bag that stayed.
  void bersihkanBendera(float dt);
  // Once a second: the panel once the game is won and no basket is swallowing.
  void selesai(float dt);
  // The belt sound starts again (every 5 s).
  void suaraLoop();
  // "The actions are over again": a swallowed bag has spun away, the baskets may take the next.
  void lagiActionsFinish();

  [[nodiscard]] int sortedSoFar() const { return sorted; }
  [[nodiscard]] const std::vector<engine::Sprite*>& bagsInPlay() const { return bags; }
  // The bag the child holds (nullptr when none).
  [[nodiscard]] engine::Sprite* heldBag() const;

protected:
  void haltForResult() override;
  void onClosing() override;
  void stopSceneSounds() override;

private:
  // The basket a bag let go of with its foot (lower-left fifth) and the finger there falls into: the
  // one under the finger, else the one under the most of the bag once its foot or half of it is over
  // a basket; -1 for none. The foot alone sent a bag dropped on the lower part of its basket, where
  // its symbol is, into the basket below.
  [[nodiscard]] int basketFor(const engine::Sprite* bag, const engine::Rect& foot, engine::Vec2 finger) const;
  // What the child sees of basket r: its inside and its front.
  [[nodiscard]] engine::Rect basketArea(int row) const;
  // The bag falls into basket r and spins away.
  void swallow(engine::Sprite* bag, int row);
  // The red cross flashing with the buzzer.
  void showCross(engine::Vec2 at);
  // The bag is held inside the screen by its unscaled size.
  static void keepOnScreen(engine::Node* bag);
  void rideTo(engine::Sprite* bag, float length, float seconds);

  engine::Sprite* soundTimer = nullptr;
  engine::Sprite* belts[kRows] = {};
  engine::Sprite* basketInsides[kRows] = {};
  engine::Sprite* basketFronts[kRows] = {};
  // Every bag on screen, oldest first. The bag in the hand is known by the drag itself, never by a
  // place in this list, which shrinks as finished bags leave.
  std::vector<engine::Sprite*> bags;

  int sorted = 0;
  int previousRow = -1;
  int previousBag = -1;
  int previousColour = -1;
  int currentColour = -1;
  bool swallowing = false;
  // Taken by the bag or its colour tag.
  kit::Drag bagDrag{*this, {.zWhileDragged = kHeldZ, .flyBackSound = nullptr, .childrenTouch = true}};
  kit::LoopSound beltSound{"sfx/conveyor"};
};
