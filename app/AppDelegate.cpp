/*
 * Prepares the view, the random generators and the shared variables before making the first scene,
 * then pairs each pause of frames, effects and music with its resume.
 */
#include "app/AppDelegate.h"

#include <string>

#include "app/Entries.h"
#include "core/CustomVar.h"
#include "core/GateGuard.h"
#include "core/GlobalVar.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"

bool AppDelegate::finishedLaunching() {
  musicPaused_ = false;
  engine::Director& director = engine::director();
  director.setView(&engine::Runtime::current().view());
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60.0);
  director.setDesignResolution({1024, 768});
  GlobalVar::seedRandom(0);
  // Taking the seed also forgets it, so a second call in the same launch would get 0.
  GateGuard::seedQuestions(app::takeGateSeed());
  CustomVar::reset();

  engine::Scene* first = SceneRegistry::make(kFirstScene);
  if (first == nullptr) {
    engine::log::error(std::string("the first scene, ") + kFirstScene +
                       ", is not built into this game: nothing to show");
    return false;
  }
  director.runWithScene(first);
  return true;
}

void AppDelegate::enteredBackground() {
  engine::director().stopAnimation();
  engine::audio().pauseAllEffects();
  // Never clears the flag here: a second call before the foreground returns still leaves the music
  // due to resume.
  if (engine::audio().isBackgroundMusicPlaying()) {
    musicPaused_ = true;
    engine::audio().pauseBackgroundMusic();
  }
}

void AppDelegate::willEnterForeground() {
  engine::director().startAnimation();
  engine::audio().resumeAllEffects();
  if (musicPaused_) {
    // Cleared so that a repeated call resumes nothing.
    musicPaused_ = false;
    engine::audio().resumeBackgroundMusic();
  }
}
