// The script language of the headless runner, which the desktop player also plays (--script) and
// writes (--record): one command a line; blank lines and lines whose first word starts with # are
// skipped; times in seconds, points in design space (1024 x 768, origin lower left). A finger is
// always on the screen: every host takes a point beyond its edges at the nearest point on it, as a
// finger slid off the glass is still felt at its edge, and tap-picture refuses a node whose centre
// is off the screen.
//
//   wait S | touch X Y | move X Y | release X Y | tap X Y | drag X1 Y1 X2 Y2 S
//   tap-picture NAME [K] | back | tilt AX | background | foreground | surface | dump
//   finger K touch X Y | finger K move X Y | finger K release X Y | gate-seed N
//
// The plain touches are finger 0; `finger K` (K from 0 to kFingers - 1) puts another finger on the
// screen, so that several can be down at once. Each touch, move and release is one finger's, in a
// frame of its own.
//
// gate-seed N (a whole number from 0 to 4294967295) seeds the parental gate's questions from here
// on: a host that seeded them afresh at launch writes it first in a recording, so that the gate
// asks the same questions when the recording is replayed. Without one the runner's seed is 0.
//
// A line either reads as a command or is refused with one message, here, for every host alike.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"

namespace hosts::script {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
// A very long wait would only hang the run; a day of game time is far beyond any session.
inline constexpr double kLongestTime = 86400;
// Points are handed on as floats: a coordinate beyond this bound is no place on or near the screen,
// and one beyond a float's range would not even convert.
inline constexpr double kFarthestPoint = 1e6;
// Where a finger can be, in design space (edges included).
inline constexpr engine::Size kScreen{1024, 768};
// Fingers a script can put on the screen at once, numbered from 0.
inline constexpr int kFingers = 10;

enum class Verb {
  Wait,
  Touch,
  Move,
  Release,
  Tap,
  Drag,
  TapPicture,
  Back,
  Tilt,
  Background,
  Foreground,
  Surface,
  Dump,
  GateSeed,
};

struct Command {
  Verb verb = Verb::Wait;
  engine::Vec2 at;        // touch, move, release, tap; where a drag starts
  engine::Vec2 to;        // where a drag ends
  double seconds = 0;     // wait, drag
  double tilt = 0;        // tilt
  std::string picture;    // tap-picture: the picture's name, without blanks
  int k = 1;              // tap-picture: which of the visible nodes showing it, from 1 in drawing order
  int finger = 0;         // touch, move, release: whose (0 to kFingers - 1)
  std::uint32_t seed = 0; // gate-seed
  int line = 0;           // where the command stands in its script, from 1 (0: not read from one)
};

struct Line {
  std::optional<Command> command;   // nothing for a blank or comment line, or a refused one
  std::optional<std::string> error; // why the line is refused
};
[[nodiscard]] Line parseLine(const std::string& text);

struct Error {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<Command> commands; // numbered with their lines
  std::optional<Error> error;    // the first line refused; no command is given then
};
[[nodiscard]] Script parseScript(std::istream& in);

// The line for a command; parseLine reads it back as the same command. Points and tilts are
// written exactly, times to the microsecond, which keeps any whole number of frames exact.
[[nodiscard]] std::string lineFor(const Command& command);
// The line for a command of that verb, at `at` (touches) or of `tilt` (tilt).
[[nodiscard]] std::string lineFor(Verb verb, engine::Vec2 at = {}, double tilt = 0);
// The line for finger `finger`'s touch, move or release (a cancel is a release) at `at`.
[[nodiscard]] std::string touchLine(engine::TouchPhase phase, engine::Vec2 at, int finger);
// The gate-seed line for the seed.
[[nodiscard]] std::string gateSeedLine(std::uint32_t seed);

// Frames of game time a time in seconds takes: a wait takes that many, a drag moves that many
// times (at least once).
[[nodiscard]] long long framesFor(double seconds);
// Where the finger is at each frame of a drag, after it went down at `from`: the last is `to`.
[[nodiscard]] std::vector<engine::Vec2> dragPath(engine::Vec2 from, engine::Vec2 to, double seconds);

// Where a touch at `p` is felt: `p` itself on the screen, else the nearest point of its edges.
[[nodiscard]] engine::Vec2 onScreen(engine::Vec2 p, engine::Size screen = kScreen);
// The runner's surface pixel for a touch at `p`, felt on the screen: that surface is the screen's
// own size, a pixel a point, y counted from the top.
[[nodiscard]] engine::Vec2 surfacePixel(engine::Vec2 p, engine::Size screen = kScreen);
// The design point the game is given for a script's touch at `p`, on every host: the engine's
// reading of the runner's surface pixel for it.
[[nodiscard]] engine::Vec2 feltPoint(engine::Vec2 p, engine::Size screen = kScreen);

// Where tap-picture taps, given the centres of the visible nodes that show the picture (in drawing
// order, design space): the k-th centre, or why it cannot (no k-th node, or one off the screen).
struct PictureTap {
  engine::Vec2 at;
  std::optional<std::string> error;
};
[[nodiscard]] PictureTap pictureTap(const std::string& picture, int k, const std::vector<engine::Vec2>& centres,
                                    engine::Size screen = kScreen);

} // namespace hosts::script
