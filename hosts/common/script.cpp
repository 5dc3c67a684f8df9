/*
 * Reads script lines into commands, writes commands back as lines, and works out the frames and
 * points that playing them needs. Both directions share one table of words, so a word is spelt the
 * same when read and when written. A line is split at blanks, its first word picks the verb, and
 * each verb checks its own arguments before any value is narrowed to a smaller type. Refusals
 * travel up as optional messages, where an empty optional means success.
 */
#include "hosts/common/script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/director.h"
#include "engine/trace.h"
#include "hosts/common/numbers.h"

namespace hosts::script {

namespace {

// Each verb needs its entry here: without one wordFor gives an empty word and verbFor cannot read
// the command. "finger" is left out because it is a prefix to a verb, handled by readFinger.
constexpr std::array<std::pair<Verb, const char*>, 14> kWords = {{
    {Verb::Wait, "wait"},
    {Verb::Touch, "touch"},
    {Verb::Move, "move"},
    {Verb::Release, "release"},
    {Verb::Tap, "tap"},
    {Verb::Drag, "drag"},
    {Verb::TapPicture, "tap-picture"},
    {Verb::Back, "back"},
    {Verb::Tilt, "tilt"},
    {Verb::Background, "background"},
    {Verb::Foreground, "foreground"},
    {Verb::Surface, "surface"},
    {Verb::Dump, "dump"},
    {Verb::GateSeed, "gate-seed"},
}};

const char* wordFor(Verb verb) {
  for (const auto& [v, word] : kWords) {
    if (v == verb) {
      return word;
    }
  }
  return "";
}

std::optional<Verb> verbFor(const std::string& word) {
  for (const auto& [v, w] : kWords) {
    if (word == w) {
      return v;
    }
  }
  return std::nullopt;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  // Extraction splits at any whitespace, so tabs, repeated blanks and the carriage return of a
  // Windows line ending never become part of a word.
  while (in >> w) {
    out.push_back(w);
  }
  return out;
}

// The words after the command as `count` numbers, or why not.
std::optional<std::string> numbers(const std::vector<std::string>& w, std::size_t count, const std::string& usage,
                                   std::vector<double>& out) {
  // The command word itself is w[0], hence one more than `count`; extra words are refused just as
  // missing ones are.
  if (w.size() != count + 1) {
    return "expected: " + usage;
  }
  for (std::size_t i = 1; i < w.size(); ++i) {
    const auto v = parseNumber(w[i]);
    if (!v) {
      return "not a number: '" + w[i] + "' (expected: " + usage + ")";
    }
    out.push_back(*v);
  }
  return std::nullopt;
}

std::optional<std::string> badTime(double s) {
  if (s < 0) {
    return std::string("a time cannot be negative");
  }
  if (s > kLongestTime) {
    return std::string("a time longer than a day is not accepted");
  }
  return std::nullopt;
}

std::optional<std::string> badPoints(const std::vector<double>& v, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Runs on the doubles, before point() narrows them to float. The bound applies to either sign
    // and is itself accepted.
    if (std::fabs(v[i]) > kFarthestPoint) {
      return std::string("a coordinate must lie within a million points of the screen");
    }
  }
  return std::nullopt;
}

engine::Vec2 point(const std::vector<double>& v, std::size_t at) {
  return {static_cast<float>(v[at]), static_cast<float>(v[at + 1])};
}

// The command the words make, or why they make none.
std::optional<std::string> read(const std::vector<std::string>& w, Command& c) {
  // Needs at least one word: parseLine drops empty lines first, and readFinger passes on only what
  // follows K. On a refusal `c` may be partly filled, so callers must discard it.
  const std::string& word = w.front();
  const auto verb = verbFor(word);
  if (!verb) {
    return "unknown command '" + word + "'";
  }
  c.verb = *verb;
  std::vector<double> v;
  switch (c.verb) {
  case Verb::Wait:
    if (auto bad = numbers(w, 1, "wait S", v)) {
      return bad;
    }
    c.seconds = v[0];
    return badTime(c.seconds);
  case Verb::Touch:
  case Verb::Move:
  case Verb::Release:
  case Verb::Tap:
    if (auto bad = numbers(w, 2, word + " X Y", v)) {
      return bad;
    }
    if (auto bad = badPoints(v, 2)) {
      return bad;
    }
    c.at = point(v, 0);
    return std::nullopt;
  case Verb::Drag:
    if (auto bad = numbers(w, 5, "drag X1 Y1 X2 Y2 S", v)) {
      return bad;
    }
    if (auto bad = badPoints(v, 4)) {
      return bad;
    }
    c.at = point(v, 0);
    c.to = point(v, 2);
    c.seconds = v[4];
    return badTime(c.seconds);
  case Verb::TapPicture: {
    if (w.size() != 2 && w.size() != 3) {
      return std::string("expected: tap-picture NAME [K]");
    }
    c.picture = w[1];
    if (w.size() == 3) {
      const auto k = parseNumber(w[2]);
      // The upper bound keeps the cast to int in range. A whole number written as "2.0" is
      // accepted as 2.
      if (!k || *k < 1 || *k != std::floor(*k) || *k > 1e6) {
        return "K must be a whole number from 1: '" + w[2] + "'";
      }
      c.k = static_cast<int>(*k);
    }
    return std::nullopt;
  }
  case Verb::Tilt:
    if (auto bad = numbers(w, 1, "tilt AX", v)) {
      return bad;
    }
    c.tilt = v[0];
    return std::nullopt;
  case Verb::GateSeed: {
    if (auto bad = numbers(w, 1, "gate-seed N", v)) {
      return bad;
    }
    // Checked before the cast, since converting a double outside the range of uint32_t is
    // undefined. A double holds every whole number in this range exactly.
    if (v[0] < 0 || v[0] > 4294967295.0 || v[0] != std::floor(v[0])) {
      return "a gate seed is a whole number from 0 to 4294967295: '" + w[1] + "'";
    }
    c.seed = static_cast<std::uint32_t>(v[0]);
    return std::nullopt;
  }
  case Verb::Back:
  case Verb::Background:
  case Verb::Foreground:
  case Verb::Surface:
  case Verb::Dump:
    if (w.size() != 1) {
      return word + " takes no arguments";
    }
    return std::nullopt;
  }
  // The switch has no default, so a compiler can warn about a verb without a case; such a verb
  // would end up here.
  return "unknown command '" + word + "'";
}

std::string pointText(engine::Vec2 p) {
  // Each float widens to double without loss, so reading the text and narrowing it again gives the
  // same float: 0.1f is written as 0.10000000149011612.
  return formatNumber(p.x) + " " + formatNumber(p.y);
}

std::string timeText(double seconds) {
  // Rounding to a microsecond shifts a time by at most 0.00003 of a frame, so framesFor still
  // finds the same count: one frame is written as 0.016667, which is 1.00002 frames and rounds to
  // 1.
  return engine::Trace::fixed(seconds, 6);
}

constexpr const char* kFingerWord = "finger";

// "finger K touch|move|release X Y": that finger's command, or why not.
std::optional<std::string> readFinger(const std::vector<std::string>& w, Command& c) {
  const std::string usage = "finger K touch|move|release X Y";
  if (w.size() < 3) {
    return "expected: " + usage;
  }
  const auto k = parseNumber(w[1]);
  if (!k || *k < 0 || *k >= kFingers || *k != std::floor(*k)) {
    return "K must be a whole number from 0 to " + std::to_string(kFingers - 1) + ": '" + w[1] + "'";
  }
  // Without "finger K" the rest is an ordinary touch line, so read() checks it by the same rules;
  // its message then gets the finger put in front.
  const std::vector<std::string> rest(w.begin() + 2, w.end());
  const auto verb = verbFor(rest.front());
  if (!verb || (*verb != Verb::Touch && *verb != Verb::Move && *verb != Verb::Release)) {
    return "a finger can touch, move or release: '" + rest.front() + "' (expected: " + usage + ")";
  }
  if (auto bad = read(rest, c)) {
    return "finger " + w[1] + ": " + *bad;
  }
  c.finger = static_cast<int>(*k);
  return std::nullopt;
}

} // namespace

Line parseLine(const std::string& text) {
  const auto w = words(text);
  // The words are never empty, so looking at the first character is valid; "#note" is skipped just
  // as "# note" is.
  if (w.empty() || w.front().front() == '#') {
    return {};
  }
  Command c;
  if (auto bad = w.front() == kFingerWord ? readFinger(w, c) : read(w, c)) {
    return {std::nullopt, std::move(bad)};
  }
  return {std::move(c), std::nullopt};
}

Script parseScript(std::istream& in) {
  Script script;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    Line line = parseLine(text);
    if (line.error) {
      // One refused line voids the whole script, so a host never plays the part before it. Blank
      // and comment lines are counted too, which keeps the number equal to the line's place in the
      // text.
      script.commands.clear();
      script.error = Error{number, std::move(*line.error)};
      return script;
    }
    if (line.command) {
      line.command->line = number;
      script.commands.push_back(std::move(*line.command));
    }
  }
  return script;
}

std::string lineFor(const Command& c) {
  std::string word = wordFor(c.verb);
  switch (c.verb) {
  case Verb::Wait:
    return word + " " + timeText(c.seconds);
  case Verb::Touch:
  case Verb::Move:
  case Verb::Release:
    // Finger 0 is written without the prefix, which reads back as finger 0 because that is the
    // default in Command.
    return (c.finger != 0 ? std::string(kFingerWord) + " " + std::to_string(c.finger) + " " : std::string()) + word +
           " " + pointText(c.at);
  case Verb::Tap:
    return word + " " + pointText(c.at);
  case Verb::Drag:
    return word + " " + pointText(c.at) + " " + pointText(c.to) + " " + timeText(c.seconds);
  case Verb::TapPicture:
    // K is left out when it is 1, the value a missing K reads as.
    return word + " " + c.picture + (c.k == 1 ? std::string() : " " + std::to_string(c.k));
  case Verb::Tilt:
    return word + " " + formatNumber(c.tilt);
  case Verb::GateSeed:
    return word + " " + std::to_string(c.seed);
  case Verb::Back:
  case Verb::Background:
  case Verb::Foreground:
  case Verb::Surface:
  case Verb::Dump:
    break;
  }
  return word;
}

std::string lineFor(Verb verb, engine::Vec2 at, double tilt) {
  Command c;
  // The remaining fields keep their defaults, so a wait or drag made this way would have a time of
  // 0.
  c.verb = verb;
  c.at = at;
  c.tilt = tilt;
  return lineFor(c);
}

std::string touchLine(engine::TouchPhase phase, engine::Vec2 at, int finger) {
  Command c;
  c.verb = phase == engine::TouchPhase::Began   ? Verb::Touch
           : phase == engine::TouchPhase::Moved ? Verb::Move
                                                : Verb::Release;
  c.at = at;
  c.finger = finger;
  return lineFor(c);
}

std::string gateSeedLine(std::uint32_t seed) {
  Command c;
  c.verb = Verb::GateSeed;
  c.seed = seed;
  return lineFor(c);
}

long long framesFor(double seconds) {
  // Rounds to the nearest frame rather than cutting off: 0.04 s is 2.4 frames and gives 2, while
  // 0.016667 s gives 1.
  return std::llround(seconds / kFrameSeconds);
}

std::vector<engine::Vec2> dragPath(engine::Vec2 from, engine::Vec2 to, double seconds) {
  // A drag of 0 s still needs one step to reach its end. A drag of 0.05 s has three, at 1/3, 2/3
  // and all of the way; the starting point is not in the path.
  const long long steps = std::max(1LL, framesFor(seconds));
  std::vector<engine::Vec2> path;
  path.reserve(static_cast<std::size_t>(steps));
  for (long long i = 1; i <= steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(steps);
    path.push_back(from + (to - from) * k);
  }
  return path;
}

engine::Vec2 onScreen(engine::Vec2 p, engine::Size screen) {
  // std::clamp needs a screen whose sizes are not negative. On a 1024 x 768 screen, (1030, -5)
  // becomes (1024, 0).
  return {std::clamp(p.x, 0.0f, screen.width), std::clamp(p.y, 0.0f, screen.height)};
}

engine::Vec2 surfacePixel(engine::Vec2 p, engine::Size screen) {
  const engine::Vec2 felt = onScreen(p, screen);
  // Clamped first, so the pixel lies within the surface, edges included: (512, 300) on a 768 high
  // screen becomes (512, 468).
  return {felt.x, screen.height - felt.y};
}

engine::Vec2 feltPoint(engine::Vec2 p, engine::Size screen) {
  // The float subtraction in surfacePixel can round y, so the result need not equal `p` to the
  // last bit; compare against this point, not the script's, when hosts must agree.
  return engine::Director::pixelToDesign(surfacePixel(p, screen), screen, screen);
}

PictureTap pictureTap(const std::string& picture, int k, const std::vector<engine::Vec2>& centres,
                      engine::Size screen) {
  // Testing k < 1 first keeps a negative k from turning into a huge index in the cast. With no
  // centres every k is refused.
  if (k < 1 || static_cast<std::size_t>(k) > centres.size()) {
    return {{},
            "no visible node number " + std::to_string(k) + " showing " + picture + " (" +
                std::to_string(centres.size()) + " shown)"};
  }
  const engine::Vec2 at = centres[static_cast<std::size_t>(k - 1)];
  // Clamping leaves a point unchanged only when it is on the screen, so a centre exactly on an
  // edge can be tapped.
  if (onScreen(at, screen) != at) {
    return {at, "node number " + std::to_string(k) + " showing " + picture + " is off the screen (its centre is at " +
                    formatNumber(at.x) + " " + formatNumber(at.y) + ")"};
  }
  return {at, std::nullopt};
}

} // namespace hosts::script
