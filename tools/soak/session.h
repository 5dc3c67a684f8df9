// One session of the soak: a game launched (or one scene started at once), then a number of random
// steps, each written to the session's script before it runs and checked after it. The soak plays
// every session in a process of its own, forked from one that never ran the game, so a session
// starts as airport-sim starts and its script replays in airport-sim to the same game; a crash or a
// sanitizer's report ends only that process, and the script written so far is the reproduction.
//
// Whether the scene can still be left is tried in a copy of the whole game: the session's process
// forks, and the copy presses the back key every half second (and, in a second copy, taps the
// scene's way-out button, Back-to-map, Home, Close or No, when one shows) until a change of scene is
// asked for or eight seconds have passed; the session itself plays on undisturbed. This is tried
// whenever a new scene runs and then every `checkEvery` steps in it. A scene that stays is right
// only where the press clicked and one of the scene's ways leads to a scene not built yet (such a
// press only clicks); that stay is counted apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

struct Plan {
  std::uint64_t seed = 1;
  int session = 0;
  // Lines of script to play (fewer when the game ends: the exit dialog's Yes).
  int events = 0;
  // The scene started at once; empty: the game is launched.
  std::string scene;
  int checkEvery = 50;
  std::string assets;
};

// The plan of session `session` of `seed`: its length, its start, its player's seed.
[[nodiscard]] Plan planSession(std::uint64_t seed, int session, const std::vector<std::string>& scenes);

// The exit status of a session's process.
enum Status : int {
  kClean = 0,
  // A check failed: the script ends with the failing steps and a "#! " line saying what failed.
  kFault = 3,
};

// Plays the session, writing its script to the file descriptor as it goes; returns kClean or
// kFault. The script's last comment line tells the steps played and the game time.
int playSession(const Plan& plan, int scriptFd);

// The comment line that says how a session starts, and how airport-sim is started for it.
inline constexpr const char* kStartLine = "# start:";
// The line that says what failed.
inline constexpr const char* kFaultLine = "#! ";
// The last lines of a clean session: "# visits SceneX N" for each scene made, "# met N tries at
// leaving, N stays before scenes to come, N outside calls let through, N looping effects, N result panels, N scene
// games played through, N unfinished, N steps with several fingers down, N palms", then "# played N steps in T s of
// game time" (a step: a line of the script, waits that follow each other joined).
inline constexpr const char* kVisitsLine = "# visits";
inline constexpr const char* kMetLine = "# met";
inline constexpr const char* kPlayedLine = "# played";

} // namespace soak
