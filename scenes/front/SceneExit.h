// Asks whether to leave the app: Yes ends it, No (and the back key) returns to the main menu.
#pragma once

#include "core/SceneBase.h"

class SceneExit : public SceneOf<SceneExit> {
public:
  static constexpr const char* kClassName = "SceneExit";

  bool init() override;
  void playOpening() override;
  void keyBackClicked() override;

  virtual void ButtonNoCallback(engine::Node* sender);
  virtual void ButtonYesCallback(engine::Node* sender);

  // 0: back to the menu, stopping the theme.
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

private:
  engine::Sprite* title = nullptr;
  engine::Sprite* question = nullptr;
  engine::ImageButton* buttonNo = nullptr;
  engine::ImageButton* buttonYes = nullptr;
};
