// The luggage scanner, first half of the security check. An X-ray scanner with a conveyor belt, a
// walk-through metal detector with a green and a red lamp, and a security officer. The six
// passengers walk in from the left one by one and put down their bag; the child drags it onto the
// conveyor. The bag rides through the scanner while the passenger walks through the detector. The
// first five pass (green lamp), pick up their bag and walk off to the right; the sixth sets off the
// alarm (red lamp, an annoyed officer) and the scene goes on by itself to the body scanner, which
// examines that passenger. No result panel: the only button, and the back key, lead to the map.
#pragma once

#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"

class SceneBermain3a : public SceneOf<SceneBermain3a, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneBermain3a";

  static constexpr int kBagPictures = 9;
  static constexpr engine::Vec2 kOfficerSpot{303, 492};
  static constexpr engine::Vec2 kConveyorSpot{479, 300};
  static constexpr engine::Vec2 kEntrySpot{-200, 213};
  static constexpr engine::Vec2 kScannerSpot{300, 213};
  static constexpr engine::Vec2 kDetectorSpot{671, 213};
  static constexpr engine::Vec2 kPickUpSpot{871, 213};
  static constexpr engine::Vec2 kExitSpot{1200, 213};
  static constexpr engine::Vec2 kBagDownSpot{300, 133};
  static constexpr engine::Vec2 kBeltStart{242, 386};
  static constexpr engine::Vec2 kBagCollectSpot{871, 113};
  static constexpr engine::Vec2 kGreenLampSpot{686, 503};
  static constexpr engine::Vec2 kRedLampSpot{644, 544};
  static constexpr float kOfficerRest = 2.0f;
  // The scanner's screen (on its casing), where the bag inside shows as the X-ray sees it.
  static constexpr engine::Vec2 kScreenSpot{548, 462};
  // The red lamp grows to this on the alarm, to be seen across the hall.
  static constexpr float kAlarmLampScale = 2.5f;

  enum BagState { kNoBag = -1, kScanning = 1, kScanned = 2 };

  SceneBermain3a();

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  // Six different bags out of nine, one for each passenger.
  void generateRandomTas();
  // The next passenger walks in and puts the bag down.
  void mulai();
  // The detector answers: green for the first five, the alarm for the sixth.
  void animLampu();
  // After the scan: the passenger takes the bag and leaves, or (the sixth) on to the body scanner.
  void animSelesaiScan();
  // The bag on the belt goes under the scanner's cover.
  void gantiZOrderTas();
  // 0: the officer's idle strip; 1: the annoyed strip.
  engine::Animate* getAnimasiOmPabu(int kind);
  // The officer may answer a tap again (not after the alarm).
  void bOmFinish();

  // The scale that fits a bag picture onto the belt.
  [[nodiscard]] static float bagScale(engine::Size picture);

  [[nodiscard]] int currentPassenger() const { return current; }
  [[nodiscard]] int bagState() const { return bag; }
  [[nodiscard]] bool isOfficerReady() const { return officerReady; }
  [[nodiscard]] int characterOf(int passenger) const { return charaArray[passenger]; }

private:
  engine::Sprite* passengerBags[kit::kCharacterCount] = {};
  int bagNumbers[kit::kCharacterCount] = {};
  engine::Sprite* looseBag = nullptr;
  engine::Sprite* officer = nullptr;
  engine::Sprite* conveyor = nullptr;
  engine::Sprite* greenLamp = nullptr;
  engine::Sprite* redLamp = nullptr;
  engine::Sprite* xray = nullptr;

  int current = -1;
  int bag = kNoBag;
  bool officerReady = true;
  bool alarmed = false;
  // The bag from the floor onto the conveyor, drawn above everything while dragged.
  kit::Drag bagDrag{*this, {.zWhileDragged = 5}};
};
