// The cleaning chooser: a dialog over the airport backdrop with three rooms to clean, the waiting
// room, the rest room and the plane cabin, and a close button back to the map. The dialog and the
// buttons fly in from above and the captions and the close button grow; the buttons work from the
// first frame. The menu theme keeps playing while the dialog shows; leaving stops it and the chosen
// game starts its own music.
#pragma once

#include "core/SceneBase.h"

class SceneDialogCleaning : public SceneOf<SceneDialogCleaning> {
public:
  static constexpr const char* kClassName = "SceneDialogCleaning";

  static constexpr engine::Vec2 kDialogPosition{512, 328};
  static constexpr engine::Vec2 kWaitingPosition{265, 320};
  static constexpr engine::Vec2 kToiletPosition{515, 320};
  static constexpr engine::Vec2 kCabinPosition{760, 320};
  static constexpr engine::Vec2 kClosePosition{879, 495};
  // Everything flies in from this far above its place.
  static constexpr float kFlyInHeight = 800;

  bool init() override;
  void playOpening() override;

  // Touches go to the buttons only; the scene's own handlers stay the layer's (they do nothing).
  void keyBackClicked() override;

  virtual void ButtonWaitingCallback(engine::Node* sender);
  virtual void ButtonToiletCallback(engine::Node* sender);
  virtual void ButtonKabinCallback(engine::Node* sender);
  virtual void ButtonCloseCallback(engine::Node* sender);

  // 0: the map, 1-3: the waiting room, the rest room, the cabin.
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

private:
  engine::Menu* menu = nullptr;
  engine::Sprite* background = nullptr;
  engine::Sprite* dialog = nullptr;
  engine::Sprite* cabinLabel = nullptr;
  engine::Sprite* restRoomLabel = nullptr;
  engine::Sprite* waitingRoomLabel = nullptr;
  engine::ImageButton* waitingButton = nullptr;
  engine::ImageButton* toiletButton = nullptr;
  engine::ImageButton* cabinButton = nullptr;
  engine::ImageButton* closeButton = nullptr;
};
