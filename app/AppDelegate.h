// The application object: configures the display, seeds the game's generator and the parental
// gate's, runs the splash and handles the app going to the background and coming back.
#pragma once

#include "engine/application.h"

class AppDelegate final : public engine::Application {
public:
  AppDelegate() = default;

  bool finishedLaunching() override;
  void enteredBackground() override;
  void willEnterForeground() override;

  [[nodiscard]] bool musicPaused() const { return musicPaused_; }

  static constexpr const char* kFirstScene = "SceneSplash";

private:
  // Set when the app went to the background while music played, so that only music that really
  // played is resumed.
  bool musicPaused_ = false;
};
