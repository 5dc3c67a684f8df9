#include "hosts/sim/script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "hosts/sim/simulator.h"

namespace sim {

namespace {
// A very long wait would only hang the run; a day of game time is far beyond any session.
constexpr double kLongestWait = 86400;

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) {
    out.push_back(w);
  }
  return out;
}

bool number(const std::string& text, double& out) {
  if (text.empty()) {
    return false;
  }
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0' && std::isfinite(out);
}

struct Parsed {
  std::vector<double> values;
  std::optional<std::string> error;
};

Parsed numbers(const std::vector<std::string>& w, std::size_t from, std::size_t count, const char* usage) {
  Parsed p;
  if (w.size() != from + count) {
    p.error = std::string("expected: ") + usage;
    return p;
  }
  for (std::size_t i = from; i < w.size(); ++i) {
    double v = 0;
    if (!number(w[i], v)) {
      p.error = "not a number: '" + w[i] + "' (expected: " + usage + ")";
      return p;
    }
    p.values.push_back(v);
  }
  return p;
}

std::optional<std::string> seconds(double s) {
  if (s < 0) {
    return std::string("a time cannot be negative");
  }
  if (s > kLongestWait) {
    return std::string("a time longer than a day is not accepted");
  }
  return std::nullopt;
}

// Points are handed on as floats: a coordinate beyond this bound is no place on or near the screen,
// and one beyond a float's range would not even convert.
constexpr double kFarthestPoint = 1e6;

std::optional<std::string> points(const std::vector<double>& v, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (std::fabs(v[i]) > kFarthestPoint) {
      return std::string("a coordinate must lie within a million points of the screen");
    }
  }
  return std::nullopt;
}

engine::Vec2 point(const std::vector<double>& v, std::size_t at) {
  return {static_cast<float>(v[at]), static_cast<float>(v[at + 1])};
}

std::optional<std::string> run(Simulator& sim, const std::vector<std::string>& w) {
  const std::string& command = w.front();
  if (command == "wait") {
    auto p = numbers(w, 1, 1, "wait S");
    if (p.error) {
      return p.error;
    }
    if (auto bad = seconds(p.values[0])) {
      return bad;
    }
    sim.wait(p.values[0]);
    return std::nullopt;
  }
  if (command == "touch" || command == "move" || command == "release" || command == "tap") {
    const std::string usage = command + " X Y";
    auto p = numbers(w, 1, 2, usage.c_str());
    if (p.error) {
      return p.error;
    }
    if (auto bad = points(p.values, 2)) {
      return bad;
    }
    const engine::Vec2 at = point(p.values, 0);
    if (command == "touch") {
      sim.touch(at);
    } else if (command == "move") {
      sim.move(at);
    } else if (command == "release") {
      sim.release(at);
    } else {
      sim.tap(at);
    }
    return std::nullopt;
  }
  if (command == "drag") {
    auto p = numbers(w, 1, 5, "drag X1 Y1 X2 Y2 S");
    if (p.error) {
      return p.error;
    }
    if (auto bad = points(p.values, 4)) {
      return bad;
    }
    if (auto bad = seconds(p.values[4])) {
      return bad;
    }
    sim.drag(point(p.values, 0), point(p.values, 2), p.values[4]);
    return std::nullopt;
  }
  if (command == "tap-picture") {
    if (w.size() != 2 && w.size() != 3) {
      return std::string("expected: tap-picture NAME [K]");
    }
    int k = 1;
    if (w.size() == 3) {
      double v = 0;
      if (!number(w[2], v) || v < 1 || v != std::floor(v) || v > 1e6) {
        return "K must be a whole number from 1: '" + w[2] + "'";
      }
      k = static_cast<int>(v);
    }
    if (!sim.tapPicture(w[1], k)) {
      const auto shown = sim.nodesShowing(w[1]).size();
      return "no visible node number " + std::to_string(k) + " showing " + w[1] + " (" + std::to_string(shown) +
             " shown)";
    }
    return std::nullopt;
  }
  if (command == "tilt") {
    auto p = numbers(w, 1, 1, "tilt AX");
    if (p.error) {
      return p.error;
    }
    sim.tilt(p.values[0]);
    return std::nullopt;
  }
  if (command == "back" || command == "background" || command == "foreground" || command == "surface" ||
      command == "dump") {
    if (w.size() != 1) {
      return command + " takes no arguments";
    }
    if (command == "back") {
      sim.back();
    } else if (command == "background") {
      sim.background();
    } else if (command == "foreground") {
      sim.foreground();
    } else if (command == "surface") {
      sim.surface();
    } else {
      sim.dump();
    }
    return std::nullopt;
  }
  return "unknown command '" + command + "'";
}
} // namespace

std::optional<ScriptError> runLine(Simulator& simulator, const std::string& line, int number) {
  const auto w = words(line);
  if (w.empty() || w.front().front() == '#') {
    return std::nullopt;
  }
  if (auto message = run(simulator, w)) {
    return ScriptError{number, *message};
  }
  return std::nullopt;
}

std::optional<ScriptError> runScript(Simulator& simulator, std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (auto error = runLine(simulator, line, number)) {
      return error;
    }
  }
  return std::nullopt;
}

} // namespace sim
