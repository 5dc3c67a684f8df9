// The title screen: a sky of drifting clouds, planes and helicopters, the game's title that drops,
// wobbles and speaks when touched, the Map and Play buttons, the parents' button, the music switch
// and the rotating icon of the maker's other apps. The back key asks whether to leave the app.
#pragma once

#include "core/SceneBase.h"

class SceneMenu : public SceneOf<SceneMenu> {
public:
  static constexpr const char* kClassName = "SceneMenu";

  // Where each selector leads.
  static constexpr int kToParentalGate = 1;
  static constexpr int kToMap = 2;
  static constexpr int kToFirstActivity = 3;
  static constexpr int kToExit = 4;
  static constexpr int kToMoreApps = 5;

  bool init() override;
  void playOpening() override;
  void afterOpening() override;

  void touchesBegan(const engine::TouchSet& touches) override;
  void keyBackClicked() override;

  virtual void ButtonMapCallback(engine::Node* sender);
  virtual void ButtonPlayCallback(engine::Node* sender);
  virtual void ButtonForParentsCallback(engine::Node* sender);
  virtual void ButtonAudioMutCallback(engine::Node* sender);

  // The title grows, bounces back and speaks; only when the previous sequence is over.
  void playAnimTitle();
  // The second title sound, the start of the theme, and the wait before the title is ready again.
  void sTitleSub();
  void bTitleFinish();
  // Shows the next app's icon (every second).
  void gantiIcon(float dt);
  // Puts a cloud that drifted off the right edge back on the left.
  void cek(int index);

  [[nodiscard]] bool isTitleReady() const { return titleReady; }
  [[nodiscard]] int shownIcon() const { return iconIndex; }

  // By the selectors above; 0 leads nowhere.
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

protected:
  void onClosing() override;

private:
  static constexpr int kClouds = 7;

  bool titleReady = true;
  int iconIndex = 0;

  engine::Sprite* clouds[kClouds] = {};
  engine::Sprite* heli1 = nullptr;
  engine::Sprite* heli2 = nullptr;
  engine::Sprite* title = nullptr;
  engine::Sprite* smallPlane = nullptr;
  engine::Sprite* greenPlane = nullptr;
  engine::Sprite* moreAppsIcon = nullptr;
  engine::Sprite* moreAppsFrame = nullptr;
  engine::ImageButton* buttonMap = nullptr;
  engine::ImageButton* buttonPlay = nullptr;
  engine::ImageButton* buttonForParents = nullptr;
  engine::ToggleButton* buttonAudio = nullptr;
};
