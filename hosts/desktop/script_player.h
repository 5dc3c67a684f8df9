// Plays a script (hosts/common/script.h) as the player's input, frame by frame, with the runner's
// timing: each touch, move, release, back and tilt takes a frame of its own, a wait takes
// lround(S * 60) frames, background, foreground, surface, dump and gate-seed take none. The sink
// makes them input of its host: the desktop player's back key as the window's key events, its
// touches, of every finger, at the script's own points with their finger ids; the Android host's
// JVM test turns them into GameRenderer's calls.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"
#include "hosts/common/game_input.h"
#include "hosts/common/script.h"

namespace desktop {

// The game's input (every touch a scripted one), and what a script asks of its host besides.
class ScriptSink : public hosts::GameInput {
public:
  // Seeds the parental gate's questions (a gate-seed line).
  virtual void gateSeed(std::uint32_t seed) = 0;
  // The centres of the visible nodes showing the picture, in drawing order, in design space.
  virtual std::vector<engine::Vec2> pictureCentres(const std::string& picture) = 0;
};

class ScriptPlayer {
public:
  // Reads the whole script; nothing (and "line N: why" in *error) when a line is refused, as the
  // runner refuses it.
  static std::optional<ScriptPlayer> parse(std::istream& in, std::string* error);

  // This frame's part: commands that take no frame, then at most one that takes it (a wait takes
  // this and later frames). An error message ("line N: why") when a command cannot run.
  std::optional<std::string> step(ScriptSink& sink);
  [[nodiscard]] bool finished() const { return next_ >= commands_.size() && pending_.empty() && waitFrames_ == 0; }

private:
  struct Action {
    enum class Kind { Finger, Back, Tilt, Background, Foreground, Surface, Dump, GateSeed } kind = Kind::Finger;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 at;
    double value = 0;
    int finger = 0;
  };
  std::optional<std::string> expand(const hosts::script::Command& c, ScriptSink& sink);

  std::vector<hosts::script::Command> commands_;
  std::size_t next_ = 0;
  std::deque<Action> pending_;
  long long waitFrames_ = 0;
};

} // namespace desktop
