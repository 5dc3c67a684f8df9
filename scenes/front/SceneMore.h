// The maker's other apps as a vertically scrolling grid of panels (icon, two-line title, a "get"
// picture). Tapping a panel asks for the parental gate, which is pushed over the list and pops back
// to it; Close returns to the main menu.
#pragma once

#include "core/MoreAppsVar.h"
#include "core/SceneBase.h"
#include "scenes/kit/Drag.h"

class SceneMore : public SceneOf<SceneMore> {
public:
  static constexpr const char* kClassName = "SceneMore";

  static constexpr int kToMenu = 0;
  static constexpr int kToParentalGate = 1;
  // A touch that stays closer than this to where it began, on both axes, is a tap.
  static constexpr float kTapSlop = 20;
  // Where the first and the last row come to rest after a drag.
  static constexpr float kFirstRowY = 570;
  static constexpr float kLastRowY = 187;

  bool init() override;
  void playOpening() override;
  void afterClosing() override;
  void onEnter() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;
  // A touch the system took away is no tap: the list only comes to rest.
  void touchesCancelled(const engine::TouchSet& touches) override;
  void keyBackClicked() override;

  virtual void ButtonCloseCallback(engine::Node* sender);

  [[nodiscard]] engine::Sprite* panel(int app) const { return panels[app]; }

  // The menu, and the parental gate (pushed over the list rather than replacing it).
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

private:
  [[nodiscard]] bool inHeaderOrFooter(engine::Vec2 at) const;
  // Brings the list back so that neither end stands off its resting row.
  void snap();
  void openGateFor(int app);

  bool drag = false;
  // The panels follow one finger at a time.
  kit::Finger dragFinger;
  engine::Vec2 touchStart;
  engine::Vec2 lastTouch;
  // A panel's squeeze is under way: the gate is about to open for that app.
  bool gateAsked = false;

  engine::Sprite* panels[MoreAppsVar::totalMoreApps] = {};
  engine::Sprite* header = nullptr;
  engine::Sprite* footer = nullptr;
  engine::ImageButton* buttonClose = nullptr;
};
