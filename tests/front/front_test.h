// Shared helpers of the front-end tests: waiting for a moment of game time, reading what the trace
// says about scene changes and sounds, and what a way into another scene must look like.
#pragma once

#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "engine/engine.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "support/trace.h"

namespace front {

constexpr double kFrame = sim::Simulator::kFrame;

// Runs frames until the game clock reaches `t` (seconds since launch).
inline void runUntil(sim::Simulator& s, double t) {
  while (s.time() + 1e-9 < t) {
    s.frames(1);
  }
}

using play::effectsSince;
using play::eventsSince;
using play::indexOf;
using play::traceSize;

// What a scene's opening does to the music, by the navigation table: the menu-side scenes and the
// cleaning chooser keep the main theme going, the telephone stops the music, every other activity
// and side game restarts the gameplay music.
enum class Entry { Main, Game, Silent };

inline Entry musicOnEntry(const std::string& className) {
  static const char* const kMain[] = {"SceneMenu",        "SceneMap",     "SceneExit",          "SceneMore",
                                      "ScenePersetujuan", "SceneSetting", "SceneDialogCleaning"};
  for (const char* name : kMain) {
    if (className == name) {
      return Entry::Main;
    }
  }
  return className == "SceneMiniGame2" ? Entry::Silent : Entry::Game;
}

// Where the next scene was made since trace position `from`: its screen report (-1 when none). What
// happens to the music before it is the leaving scene's doing, after it the new scene's.
inline int madeAt(sim::Simulator& s, const std::string& className, int from) {
  return indexOf(s, "bridge", "arg", className, from);
}

// Checks that the scene left since trace position `from` for `target` the way every button leaves:
// the effects stopped, then the click (heard during the fade), a 0.2 s fade to the target, and the
// music the target's opening chooses. `leaverMusic` is what the leaving scene itself may do to the
// music first ("stop" or nothing).
inline void expectEntered(sim::Simulator& s, int from, const std::string& target, bool clicked,
                          const std::string& leaverMusic = {}) {
  const auto changes = eventsSince(s, from, "scene");
  ASSERT_EQ(changes.size(), 1U) << target;
  EXPECT_EQ(changes[0].text("to"), target);
  EXPECT_EQ(changes[0].text("action"), "replace");
  EXPECT_NEAR(changes[0].number("fade"), 0.2, 1e-6);
  const int stopAll = indexOf(s, "effect", "action", "stop-all", from);
  ASSERT_GE(stopAll, 0) << "leaving stops the effects";
  if (clicked) {
    EXPECT_GT(indexOf(s, "effect", "name", "sfx/touch.ogg", from), stopAll) << "the click sounds during the fade";
  }
  const int made = madeAt(s, target, from);
  ASSERT_GE(made, 0) << target << " reports itself";
  std::vector<std::string> leaver;
  const auto& all = s.trace().events();
  for (int i = from; i < made; ++i) {
    if (all[static_cast<std::size_t>(i)].kind == "music") {
      leaver.push_back(all[static_cast<std::size_t>(i)].text("action"));
    }
  }
  EXPECT_EQ(leaver, leaverMusic.empty() ? std::vector<std::string>{} : std::vector<std::string>{leaverMusic})
      << "what the leaving scene did to the music";
  switch (musicOnEntry(target)) {
  case Entry::Main:
    EXPECT_EQ(indexOf(s, "music", "action", "stop", made), -1) << target << " keeps the theme going";
    if (leaverMusic.empty()) {
      EXPECT_EQ(s.sound().music(), "sfx/theme.ogg") << target;
    }
    break;
  case Entry::Game: {
    EXPECT_GT(indexOf(s, "music", "name", "sfx/gameplay.ogg", made), made) << target << " restarts the gameplay music";
    EXPECT_EQ(s.sound().music(), "sfx/gameplay.ogg") << target;
    break;
  }
  case Entry::Silent:
    EXPECT_TRUE(s.sound().music().empty()) << target << " stops the music";
    break;
  }
}

// The sprite's frame rectangle (its origin says which frame of a sheet it shows).
inline engine::Rect frameOf(engine::Node* node) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  return sprite != nullptr ? sprite->textureRect() : engine::Rect{};
}

} // namespace front
