// The airport map: a picture of the airport three screens wide that the child drags left and right,
// with the thirteen station buttons standing on it, the Home button, aircraft and clouds drifting
// across the sky and the water rippling in front of the terminal.
#pragma once

#include "core/SceneBase.h"
#include "scenes/kit/Drag.h"

class SceneMap : public SceneOf<SceneMap> {
public:
  static constexpr const char* kClassName = "SceneMap";

  static constexpr int kStations = 13;
  static constexpr int kClouds = 10;
  static constexpr int kRipples = 10;
  // How far the world can be dragged: from its left end (0) to its right end.
  static constexpr float kScrollMin = -2050;
  static constexpr float kSlideIn = 1025;

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;
  void keyBackClicked() override;

  virtual void ButtonBermain1Callback(engine::Node* sender);
  virtual void ButtonBermain2Callback(engine::Node* sender);
  virtual void ButtonBermain3Callback(engine::Node* sender);
  virtual void ButtonBermain4Callback(engine::Node* sender);
  virtual void ButtonBermain5Callback(engine::Node* sender);
  virtual void ButtonBermain6Callback(engine::Node* sender);
  virtual void ButtonBermain7Callback(engine::Node* sender);
  virtual void ButtonBermain8Callback(engine::Node* sender);
  virtual void ButtonBermain9Callback(engine::Node* sender);
  virtual void ButtonMini1Callback(engine::Node* sender);
  virtual void ButtonMini2Callback(engine::Node* sender);
  virtual void ButtonMini3Callback(engine::Node* sender);
  virtual void ButtonMini4Callback(engine::Node* sender);
  virtual void ButtonHomeCallback(engine::Node* sender);

  // Puts an aircraft that flew past the right end back at the left.
  void cekPos(engine::Node* node);
  // Puts a cloud that drifted past the right end back at the left.
  void cek(int index);

  [[nodiscard]] bool isOpening() const { return opening; }
  [[nodiscard]] float scrollOffset() const { return scroll; }
  // The button whose selector is `mapStation` (1-13), nullptr for any other.
  [[nodiscard]] const engine::ImageButton* stationButton(int mapStation) const;

  // 0: Home, the menu with the main theme; 1-13: the stations, by the station table.
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

private:
  // A station's button: leave with its row's selector.
  void pressStation(int row);
  // Ends the slide-in at once: everything where it belongs, the game started.
  void skipOpening();
  // Moves the world, the front layer and the station buttons together.
  void shiftWorld(float dx);

  bool opening = true;
  bool drag = false;
  // The world follows one finger at a time.
  kit::Finger dragFinger;
  engine::Vec2 lastTouch;
  float scroll = 0;

  engine::Layer* world = nullptr;
  engine::Layer* front = nullptr;
  engine::Sprite* heli = nullptr;
  engine::Sprite* plane = nullptr;
  engine::Sprite* clouds[kClouds] = {};
  engine::ImageButton* stations[kStations] = {};
  engine::ImageButton* buttonHome = nullptr;
};
