// The grown-ups' page behind the parental gate: links to rate the app, write a mail, see the
// maker's other apps and pages, and the game's sticker set, each explained beside them, the music
// switch and the game's version; Home (and the back key) return to the main menu. Each link is
// handed to the platform and the page stays open. The links work only for the visit the gate let
// in: leaving the page locks them again.
#pragma once

#include "core/SceneBase.h"

class SceneSetting : public SceneOf<SceneSetting> {
public:
  static constexpr const char* kClassName = "SceneSetting";

  static constexpr int kToMenu = 0;
  // The web link of the game's sticker set.
  static constexpr const char* kStickerUrl = "https://www.quillora.com/stickers/airport-trip";
  // The grown-ups' column right of the sticker advert (drawn in the panel's picture): the music
  // switch on its line, and the game's version under it.
  static constexpr engine::Vec2 kMusicSwitchSpot{860, 149};
  static constexpr engine::Vec2 kVersionSpot{698, 62};

  bool init() override;
  void playOpening() override;
  void keyBackClicked() override;
  void onExit() override;

  virtual void ButtonHomeCallback(engine::Node* sender);
  virtual void ButtonRateCallback(engine::Node* sender);
  virtual void ButtonMailCallback(engine::Node* sender);
  virtual void ButtonMoreCallback(engine::Node* sender);
  virtual void ButtonFBCallback(engine::Node* sender);
  virtual void ButtonTwitterCallback(engine::Node* sender);
  virtual void ButtonWebCallback(engine::Node* sender);
  virtual void ButtonGetStickerCallback(engine::Node* sender);
  virtual void ButtonMusicCallback(engine::Node* sender);

  // Home: the menu.
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

protected:
  void onClosing() override;

private:
  static constexpr int kLinks = 6;

  engine::Sprite* buttonStrip = nullptr;
  engine::Sprite* stickerText = nullptr;
  engine::ImageButton* buttonHome = nullptr;
  engine::ImageButton* buttonLinks[kLinks] = {};
  engine::ImageButton* buttonSticker = nullptr;
  engine::ToggleButton* musicSwitch = nullptr;
};
