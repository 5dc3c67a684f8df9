#include "hosts/desktop/script_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongestWait = 86400;

long long framesFor(double seconds) {
  return std::llround(seconds / kFrame);
}

bool number(const std::string& text, double& out) {
  if (text.empty()) {
    return false;
  }
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0' && std::isfinite(out);
}

// The runner's argument counts and checks, so that a script either plays in both or in neither.
std::optional<std::string> check(ScriptPlayer::Command& c, const std::vector<std::string>& w) {
  const auto numbers = [&](std::size_t count, const std::string& use) -> std::optional<std::string> {
    if (w.size() != count + 1) {
      return "expected: " + use;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
      double v = 0;
      if (!number(w[i], v)) {
        return "not a number: '" + w[i] + "' (expected: " + use + ")";
      }
      c.numbers.push_back(v);
    }
    return std::nullopt;
  };
  const auto seconds = [](double s) -> std::optional<std::string> {
    if (s < 0) {
      return std::string("a time cannot be negative");
    }
    if (s > kLongestWait) {
      return std::string("a time longer than a day is not accepted");
    }
    return std::nullopt;
  };
  const std::string& name = c.name;
  if (name == "wait") {
    if (auto bad = numbers(1, "wait S")) {
      return bad;
    }
    return seconds(c.numbers[0]);
  }
  if (name == "touch" || name == "move" || name == "release" || name == "tap") {
    return numbers(2, name + " X Y");
  }
  if (name == "drag") {
    if (auto bad = numbers(5, "drag X1 Y1 X2 Y2 S")) {
      return bad;
    }
    return seconds(c.numbers[4]);
  }
  if (name == "tilt") {
    return numbers(1, "tilt AX");
  }
  if (name == "tap-picture") {
    if (w.size() != 2 && w.size() != 3) {
      return std::string("expected: tap-picture NAME [K]");
    }
    c.text = w[1];
    double k = 1;
    if (w.size() == 3 && (!number(w[2], k) || k < 1 || k != std::floor(k) || k > 1e6)) {
      return "K must be a whole number from 1: '" + w[2] + "'";
    }
    c.numbers.push_back(k);
    return std::nullopt;
  }
  if (name == "back" || name == "background" || name == "foreground" || name == "surface") {
    if (w.size() != 1) {
      return name + " takes no arguments";
    }
    return std::nullopt;
  }
  if (name == "dump") {
    return std::string("dump is the runner's alone (the player draws the scene instead)");
  }
  return "unknown command '" + name + "'";
}
} // namespace

std::optional<ScriptPlayer> ScriptPlayer::parse(std::istream& in, std::string* error) {
  ScriptPlayer player;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    std::istringstream words(text);
    std::vector<std::string> w;
    std::string word;
    while (words >> word) {
      w.push_back(word);
    }
    if (w.empty() || w.front().front() == '#') {
      continue;
    }
    Command c;
    c.line = line;
    c.name = w.front();
    if (auto bad = check(c, w)) {
      *error = "line " + std::to_string(line) + ": " + *bad;
      return std::nullopt;
    }
    player.commands_.push_back(std::move(c));
  }
  return player;
}

std::optional<std::string> ScriptPlayer::expand(const Command& c, ScriptSink& sink) {
  const auto finger = [this](engine::TouchPhase phase, engine::Vec2 at) {
    pending_.push_back({Action::Kind::Finger, phase, at, 0});
  };
  const auto point = [&c](std::size_t at) {
    return engine::Vec2{static_cast<float>(c.numbers[at]), static_cast<float>(c.numbers[at + 1])};
  };
  const std::string& n = c.name;
  if (n == "wait") {
    waitFrames_ = framesFor(c.numbers[0]);
  } else if (n == "touch") {
    finger(engine::TouchPhase::Began, point(0));
  } else if (n == "move") {
    finger(engine::TouchPhase::Moved, point(0));
  } else if (n == "release") {
    finger(engine::TouchPhase::Ended, point(0));
  } else if (n == "tap") {
    finger(engine::TouchPhase::Began, point(0));
    finger(engine::TouchPhase::Ended, point(0));
  } else if (n == "drag") {
    const engine::Vec2 from = point(0);
    const engine::Vec2 to = point(2);
    finger(engine::TouchPhase::Began, from);
    const long long steps = std::max(1LL, framesFor(c.numbers[4]));
    for (long long i = 1; i <= steps; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      finger(engine::TouchPhase::Moved, from + (to - from) * k);
    }
    finger(engine::TouchPhase::Ended, to);
  } else if (n == "tap-picture") {
    const int k = static_cast<int>(c.numbers[0]);
    const auto centre = sink.pictureCentre(c.text, k);
    if (!centre) {
      return "line " + std::to_string(c.line) + ": no visible node number " + std::to_string(k) + " showing " + c.text;
    }
    finger(engine::TouchPhase::Began, *centre);
    finger(engine::TouchPhase::Ended, *centre);
  } else if (n == "tilt") {
    pending_.push_back({Action::Kind::Tilt, engine::TouchPhase::Began, {}, c.numbers[0]});
  } else if (n == "back") {
    pending_.push_back({Action::Kind::Back, engine::TouchPhase::Began, {}, 0});
  } else if (n == "background") {
    pending_.push_back({Action::Kind::Background, engine::TouchPhase::Began, {}, 0});
  } else if (n == "foreground") {
    pending_.push_back({Action::Kind::Foreground, engine::TouchPhase::Began, {}, 0});
  } else if (n == "surface") {
    pending_.push_back({Action::Kind::Surface, engine::TouchPhase::Began, {}, 0});
  }
  return std::nullopt;
}

std::optional<std::string> ScriptPlayer::step(ScriptSink& sink) {
  while (true) {
    if (waitFrames_ > 0) {
      --waitFrames_;
      return std::nullopt;
    }
    if (!pending_.empty()) {
      const Action a = pending_.front();
      pending_.pop_front();
      switch (a.kind) {
      case Action::Kind::Background:
        sink.background();
        continue;
      case Action::Kind::Foreground:
        sink.foreground();
        continue;
      case Action::Kind::Surface:
        sink.surface();
        continue;
      case Action::Kind::Finger:
        sink.finger(a.phase, a.at);
        return std::nullopt;
      case Action::Kind::Back:
        sink.back();
        return std::nullopt;
      case Action::Kind::Tilt:
        sink.tilt(a.value);
        return std::nullopt;
      }
    }
    if (next_ >= commands_.size()) {
      return std::nullopt;
    }
    if (auto error = expand(commands_[next_++], sink)) {
      return error;
    }
  }
}

} // namespace desktop
