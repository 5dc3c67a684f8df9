// The brand splash: the maker's logo assembles itself with a jingle, sparkles, popping circles and
// letters that drop and flip, hops three times and gives way to the main menu. It takes no input.
#pragma once

#include "core/SceneBase.h"

class SceneSplash : public SceneOf<SceneSplash> {
public:
  static constexpr const char* kClassName = "SceneSplash";

  bool init() override;
  void playOpening() override;

  // Four sparkle bursts at the centre of the screen.
  void Partikel();
  // The logo's animation, from the circles to the last hop (which leaves for the menu).
  void Animasi();

  // 0: the menu, through a slower fade.
  [[nodiscard]] std::vector<SceneRoute> routes() const override;

private:
  void setInitialStates();

  engine::Layer* logo = nullptr;
  engine::Sprite* bigCircles[2] = {};
  engine::Sprite* smallCircles[2] = {};
  engine::Sprite* centreCircle = nullptr;
  engine::Sprite* firstWordContour = nullptr;
  engine::Sprite* firstWordLetters[4] = {};
  engine::Sprite* secondWordLetters[4] = {};
};
