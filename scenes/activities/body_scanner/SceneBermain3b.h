// The body scanner, second half of the security check. The passenger who set off the alarm in the
// luggage scanner stands in a body scanner. The child presses Scan: an X-ray view of the passenger
// shows four to six forbidden items hidden in their clothes while a light sweeps down the scanner.
// The child drags every item into the tray; after the last one the result panel, whose Continue
// leads to the baggage sorting. Until the panel shows, the back key goes back to the luggage
// scanner.
#pragma once

#include "scenes/kit/ActivityScene.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/LoopSound.h"

class SceneBermain3b : public SceneOf<SceneBermain3b, kit::ActivityScene> {
public:
  static constexpr const char* kClassName = "SceneBermain3b";

  static constexpr int kItems = 8;
  // Items 0-4 are small and hide at this scale; items 5-7 show at full size.
  static constexpr int kSmallItems = 5;
  static constexpr float kSmallItemScale = 0.6f;
  static constexpr engine::Vec2 kTrayZoneSpot{156, 98};
  static constexpr engine::Vec2 kScanLightSpot{505, 467};
  static constexpr engine::Vec2 kScanButtonSpot{867, 144};
  static constexpr engine::Vec2 kPointerSpot{867, 304};
  // Tag of an item that can still be picked up; 0 once it lies in the tray.
  static constexpr int kPickable = 1;
  static constexpr int kInTray = 0;

  SceneBermain3b();

  bool init() override;
  void playOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;
  // Before the panel: back to the luggage scanner; once it shows: Continue.
  void keyBackClicked() override;

  // Works once: the X-ray view, the sweeping light, the scanner's hum and the hidden items.
  virtual void ButtonScanCallback(engine::Node* sender);

  // The item being dragged back to its place under the others.
  void gantiZOrder();

  // Where items may be dropped: the tray zone's position and unscaled picture size only.
  [[nodiscard]] engine::Rect dropZone() const;

  [[nodiscard]] int itemCount() const { return count; }
  [[nodiscard]] int removedSoFar() const { return removed; }
  [[nodiscard]] bool isScanned() const { return scanned; }
  // The character shown (after the index rule).
  [[nodiscard]] int character() const { return who; }

  // 0: the map; 1: the baggage sorting; 2: back to the luggage scanner (the back key before the
  // panel).
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

protected:
  void stopSceneSounds() override;

private:
  void putIntoTray(int item);
  void flyBack(int item);

  engine::Sprite* passenger = nullptr;
  engine::Sprite* xray = nullptr;
  engine::Sprite* items[kItems] = {};
  engine::Sprite* scanLight = nullptr;
  engine::Sprite* trayZone = nullptr;
  engine::Sprite* pointerHand = nullptr;
  engine::ImageButton* scanButton = nullptr;

  int who = 0;
  int count = 0;
  int removed = 0;
  bool scanned = false;
  // An item at full size above the passenger while dragged; a miss flies back and goes under the
  // others again.
  kit::Drag itemDrag{*this, {.zWhileDragged = 2, .scaleWhileDragged = 1}, [this] { gantiZOrder(); }};
  // The scanner's hum while it scans.
  kit::LoopSound scannerSound{"sfx/scanner"};
};
