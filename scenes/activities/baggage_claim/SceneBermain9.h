// The baggage claim, the last station of the trip. Big bags ride along a curved belt, a new one
// every second and never the same one twice in a row. Passengers come in two groups of three and
// stand behind the belt, each showing in a speech balloon the bag they wait for (never the same bag
// at two spots). The child picks the right bag off the belt and drops it on its owner, who walks
// off happily with it in a burst of stars; a wrong bag falls away. After six the result panel;
// Continue leads to the cleaning chooser with the main theme.
#pragma once

#include <vector>

#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/LoopSound.h"

class SceneBermain9 : public SceneOf<SceneBermain9, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneBermain9";

  static constexpr int kBags = 9;
  static constexpr int kGroupSize = 3;
  static constexpr int kServedToWin = 6;
  // Spots behind the belt: the right one belongs to wish slot 1, the middle to 2, the left to 3.
  static constexpr engine::Vec2 kLeftSpot{308, 411};
  static constexpr engine::Vec2 kMiddleSpot{508, 411};
  static constexpr engine::Vec2 kRightSpot{708, 411};
  static constexpr engine::Vec2 kOffStage{1500, 384};
  static constexpr engine::Vec2 kBeltStart{1100, 100};
  static constexpr engine::BezierPath kBeltPath{{661, 232}, {347, 234}, {-200, 100}};
  static constexpr float kBeltSeconds = 4;
  // A passenger's tag once served.
  static constexpr int kServed = 100;
  // A wrong bag dropped higher than this falls behind the belt.
  static constexpr float kBehindBeltY = 438;
  // The wishes of slots 1, 2 and 3 as the opening starts, before anybody has come: the belt brings
  // these bags, which nobody takes, until the first passengers wish for their own.
  static constexpr int kOpeningWishes[4] = {0, 4, 3, 2};
  // The bag counted as put on the belt last as the opening starts, so never the first one.
  static constexpr int kOpeningLastBag = 5;

  SceneBermain9();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // The next group of three walks in from the right.
  void mulai();
  // One more passenger of the group has reached its spot.
  void keGenerate();
  // The passenger at the spot of wish slot 1, 2 or 3 wishes for a bag nobody else there wants.
  void generateSoal(int slot);
  // Every second: a new bag on the belt.
  void generateTas(float dt);
  // Every second: every hidden bag leaves the scene and the list (one a second fell behind).
  void bersihkanTas(float dt);
  // A burst of stars at the point.
  void Particle(engine::Vec2 at);
  // The group's footsteps, once, cut after 6 s.
  void sRunLoop();
  void stopSRun();

  [[nodiscard]] int servedSoFar() const { return served; }
  [[nodiscard]] int groupNow() const { return group; }
  [[nodiscard]] std::size_t bagsInList() const { return bagList.size(); }
  [[nodiscard]] int wishAt(int slot) const { return wishSlots[slot]; }

protected:
  void haltForResult() override;
  void stopSceneSounds() override;

private:
  // The passenger standing at the spot of wish slot 1-3 in the current group.
  [[nodiscard]] int passengerAt(int slot) const;
  void deliver(int passenger, engine::Sprite* bag);

  engine::Sprite* balloons[kit::kCharacterCount] = {};
  engine::Sprite* balloonBags[kit::kCharacterCount] = {};
  engine::Sprite* plane = nullptr;
  engine::Sprite* belt = nullptr;
  // Index 1-3; 0 unused, so that slots keep their numbers.
  int wishSlots[4] = {};
  int group = 0;
  int arrivals = 0;
  int served = 0;
  int lastBag = kOpeningLastBag;
  std::vector<engine::Sprite*> bagList;
  bool bagsPickable = true;
  unsigned runHandle = kit::LoopSound::kSilent;
  kit::LoopSound beltSound{"sfx/conveyor"};
  // A bag off the belt, smaller and above everything while held; a miss falls off the screen.
  kit::Drag bagDrag{*this, {.zWhileDragged = 5, .scaleWhileDragged = 0.7f, .pickUpSound = "sfx/touch"}};
};
