#include "tools/soak/session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <optional>
#include <sstream>

#include "core/SceneBase.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "hosts/sim/script.h"
#include "hosts/sim/simulator.h"
#include "scenes/kit/Drag.h"
#include "testkit/play.h"
#include "testkit/scene_games.h"
#include "tools/soak/player.h"
#include "tools/soak/watch.h"

namespace soak {

namespace {

using hosts::script::Command;
using hosts::script::Verb;

// How long a scene may take to leave once asked, and how often the asking is repeated.
constexpr double kLeaveWithin = 8;
constexpr double kAskEvery = 0.5;
// A step plays at most ten seconds of game time, a small part of a second of work even under the
// sanitizers: one still running after this has hung.
constexpr unsigned kStepAlarmSeconds = 60;

// How the copy of the game that tries to leave ends.
enum CopyStatus : int {
  kLeft = 0,
  kStayed = 10,
  kCopyFault = 11,
  // Stayed, with a click, in a scene one of whose ways leads to a scene not built yet: as it should.
  kLeadsToSceneToCome = 12,
};

void writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

std::uint64_t mix(std::uint64_t seed, int session) {
  // splitmix64's finaliser: nearby seeds and sessions give unrelated streams.
  std::uint64_t z = seed * 1000003U + static_cast<std::uint64_t>(session) + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The session's script as the simulator tells it (Simulator::setRecorder), each line written as
// its input begins, so that the line a crash happened in is in the file. Waits that follow each
// other are joined into one line where the file can be rewritten; the copies' pipes cannot.
class ScriptWriter {
public:
  ScriptWriter(int fd, bool joinWaits) : fd_(fd), joinWaits_(joinWaits) {}

  void comment(const std::string& text) {
    lastWait_ = -1;
    writeAll(fd_, "# " + text + "\n");
  }
  void command(const Command& c) {
    if (c.verb == Verb::Wait && lastWait_ >= 0) {
      waitFrames_ += hosts::script::framesFor(c.seconds);
      if (::ftruncate(fd_, lastWait_) == 0 && ::lseek(fd_, lastWait_, SEEK_SET) == lastWait_) {
        Command joined;
        joined.seconds = static_cast<double>(waitFrames_) * hosts::script::kFrameSeconds;
        writeAll(fd_, hosts::script::lineFor(joined) + "\n");
        return;
      }
    }
    ++lines_;
    lastWait_ = -1;
    if (c.verb == Verb::Wait && joinWaits_) {
      lastWait_ = ::lseek(fd_, 0, SEEK_CUR);
      waitFrames_ = hosts::script::framesFor(c.seconds);
    }
    writeAll(fd_, hosts::script::lineFor(c) + "\n");
  }
  // Lines of commands written: the session's events.
  [[nodiscard]] long long lines() const { return lines_; }

private:
  int fd_;
  bool joinWaits_;
  off_t lastWait_ = -1;
  long long waitFrames_ = 0;
  long long lines_ = 0;
};

// One of the scene's ways leads to a scene that is not built yet, where a press only clicks.
bool leadsToSceneToCome(const sim::Simulator& sim) {
  const SceneBase* layer = sim.layer();
  if (layer == nullptr) {
    return false;
  }
  for (const SceneRoute& way : layer->routes()) {
    if (way.scene != nullptr && !SceneRegistry::has(way.scene)) {
      return true;
    }
  }
  return false;
}

enum class Way { BackKey, Button };

std::string describe(Way way) {
  return way == Way::BackKey ? "the back key" : "its way-out button";
}

// In the copy of the game: asks to leave until the scene is left, writing each line it plays.
[[noreturn]] void leaveInCopy(sim::Simulator& sim, Watch& watch, const Player& child, Way way, int out) {
  ::alarm(kStepAlarmSeconds);
  ScriptWriter script(out, false);
  sim.setRecorder([&script](const Command& c) { script.command(c); });
  const std::int64_t before = watch.departures();
  const auto play = [&](const std::string& line) {
    if (auto error = sim::runLine(sim, line, 0)) {
      writeAll(out, std::string(kFaultLine) + "the runner refused \"" + line + "\": " + error->message + "\n");
      ::_exit(kCopyFault);
    }
    if (watch.fault()) {
      writeAll(out, std::string(kFaultLine) + *watch.fault() + "\n");
      ::_exit(kCopyFault);
    }
    if (watch.departures() != before || sim.ended()) {
      ::_exit(kLeft);
    }
  };
  const int clicks = watch.clicks();
  // The child comes back to the game and lets go of the screen first.
  if (child.backgrounded()) {
    play("foreground");
  }
  for (const auto& [finger, at] : child.fingers()) {
    Command release;
    release.verb = Verb::Release;
    release.finger = finger;
    release.at = at;
    play(hosts::script::lineFor(release));
  }
  const auto asks = std::lround(kLeaveWithin / kAskEvery);
  for (long i = 0; i < asks; ++i) {
    double used = 0;
    if (way == Way::BackKey) {
      play("back");
      used = hosts::script::kFrameSeconds;
    } else if (const auto at = wayOutButton(sim)) {
      Command tap;
      tap.verb = Verb::Tap;
      tap.at = *at;
      play(hosts::script::lineFor(tap));
      used = 2 * hosts::script::kFrameSeconds;
    }
    Command wait;
    wait.seconds = kAskEvery - used;
    play(hosts::script::lineFor(wait));
  }
  ::_exit(watch.clicks() > clicks && leadsToSceneToCome(sim) ? kLeadsToSceneToCome : kStayed);
}

struct Leaving {
  bool left = false;
  // Stayed because the way leads to a scene not built yet.
  bool toSceneToCome = false;
  std::vector<std::string> lines;
  std::string why;
};

Leaving tryToLeave(sim::Simulator& sim, Watch& watch, const Player& child, Way way) {
  Leaving result;
  int fds[2];
  if (::pipe(fds) != 0) {
    result.why = "no pipe for the copy of the game";
    return result;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    result.why = "no copy of the game could be made (fork failed)";
    return result;
  }
  if (pid == 0) {
    ::close(fds[0]);
    leaveInCopy(sim, watch, child, way, fds[1]);
  }
  ::close(fds[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::istringstream lines(text);
  std::string fault;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kFaultLine, 0) == 0) {
      fault = line.substr(std::string(kFaultLine).size());
    } else {
      result.lines.push_back(line);
    }
  }
  const std::string scene = watch.sceneName();
  if (WIFEXITED(status) && WEXITSTATUS(status) == kLeft) {
    result.left = true;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kLeadsToSceneToCome) {
    result.left = true;
    result.toSceneToCome = true;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kStayed) {
    result.why = scene + " cannot be left: " + describe(way) + ", asked every " + engine::Trace::fixed(kAskEvery, 1) +
                 " s, brought no change of scene within " + engine::Trace::fixed(kLeaveWithin, 0) + " s";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kCopyFault) {
    result.why = "while " + scene + " was left by " + describe(way) + ": " + fault;
  } else if (WIFSIGNALED(status)) {
    result.why = WTERMSIG(status) == SIGALRM ? "the game hung while " + scene + " was left by " + describe(way)
                                             : "the game crashed (signal " + std::to_string(WTERMSIG(status)) +
                                                   ") while " + scene + " was left by " + describe(way);
  } else {
    result.why = "the game ended with status " + std::to_string(WEXITSTATUS(status)) + " while " + scene +
                 " was left by " + describe(way) + " (a sanitizer's report is in the session's log)";
  }
  return result;
}

} // namespace

Plan planSession(std::uint64_t seed, int session, const std::vector<std::string>& scenes) {
  Random random(mix(seed, session) ^ 0x51AB5EEDULL);
  Plan plan;
  plan.seed = seed;
  plan.session = session;
  plan.events = 100 + static_cast<int>(random.below(700));
  // Every other session starts a scene at once, each scene in turn, so that the scenes far from the
  // menu are played as often as the near ones.
  if (!scenes.empty() && session % 2 == 1) {
    plan.scene = scenes[(seed * 7 + static_cast<std::uint64_t>(session / 2)) % scenes.size()];
  }
  return plan;
}

int playSession(const Plan& plan, int scriptFd) {
  sim::Options options;
  if (!plan.assets.empty()) {
    options.assets = plan.assets;
  }
  sim::Simulator sim(options);
  sim.trace().setKeepEvents(false);
  Watch watch(sim);
  Player player(mix(plan.seed, plan.session));
  Random handOver(mix(plan.seed, plan.session) ^ 0x6A4D5ULL);
  ScriptWriter script(scriptFd, true);
  const auto fault = [&](const std::string& message) {
    ::alarm(0);
    writeAll(scriptFd, std::string(kFaultLine) + message + "\n");
    return kFault;
  };

  script.comment("the soak's seed " + std::to_string(plan.seed) + ", session " + std::to_string(plan.session));
  writeAll(scriptFd, std::string(kStartLine) + (plan.scene.empty() ? " launch" : " --scene " + plan.scene) + "\n");
  if (plan.scene.empty()) {
    sim.launch();
  } else if (!sim.startScene(plan.scene)) {
    return fault("no scene " + plan.scene + " is built");
  }
  if (watch.fault()) {
    return fault(*watch.fault());
  }
  sim.setRecorder([&script](const Command& c) { script.command(c); });

  int tries = 0;
  int toScenesToCome = 0;
  int panels = 0;
  int games = 0;
  int gamesUnfinished = 0;
  int panelVisit = -1;
  int lastChecked = -1;
  int lastPlayed = -1;
  int sinceChecked = 0;
  while (script.lines() < plan.events && !sim.ended()) {
    const play::SceneGame game = play::sceneGame(watch.sceneName());
    const bool opened = watch.visit() != lastPlayed;
    lastPlayed = watch.visit();
    if (opened && game != nullptr && !player.backgrounded() && player.handFree() && handOver.chance(0.35)) {
      // A scene just opened: its own game this time.
      script.comment(watch.sceneName() + " played by its game");
      ::alarm(kStepAlarmSeconds * 10);
      // As the tests start a scene's game: once its fade is over and touches reach it.
      ::testing::AssertionResult played = play::waitForScene(sim, watch.sceneName(), 2);
      if (played) {
        played = game(sim);
      }
      ++(played ? games : gamesUnfinished);
      if (!played) {
        script.comment("which did not finish: " + std::string(played.message()));
      }
    } else {
      const std::string line = hosts::script::lineFor(player.next(sim, watch));
      ::alarm(kStepAlarmSeconds);
      if (auto error = sim::runLine(sim, line, 0)) {
        return fault("the runner refused \"" + line + "\": " + error->message);
      }
    }
    watch.checkLoops();
    if (watch.fault()) {
      return fault(*watch.fault());
    }
    if (const SceneBase* layer = sim.layer()) {
      if (const auto stranded = kit::Drag::strandedIn(*layer); !stranded.empty()) {
        return fault("in " + watch.sceneName() + ", " + stranded.front());
      }
    }
    if (panelVisit != watch.visit() && sim.findPicture("gfx/ButtonContinue.png") != nullptr) {
      panelVisit = watch.visit();
      ++panels;
    }
    ++sinceChecked;
    if (sim.ended() || (watch.visit() == lastChecked && sinceChecked < plan.checkEvery)) {
      continue;
    }
    lastChecked = watch.visit();
    sinceChecked = 0;
    for (const Way way : {Way::BackKey, Way::Button}) {
      if (way == Way::Button && !hasWayOutButton(sim)) {
        continue;
      }
      const Leaving leaving = tryToLeave(sim, watch, player, way);
      ++tries;
      toScenesToCome += leaving.toSceneToCome ? 1 : 0;
      if (!leaving.left) {
        script.comment("what a copy of the game did from here:");
        for (const std::string& l : leaving.lines) {
          writeAll(scriptFd, l + "\n");
        }
        return fault(leaving.why);
      }
    }
  }
  ::alarm(0);
  sim.setRecorder(nullptr);
  std::string summary;
  for (const auto& [scene, visits] : watch.visitsByScene()) {
    summary += std::string(kVisitsLine) + " " + scene + " " + std::to_string(visits) + "\n";
  }
  summary += std::string(kMetLine) + " " + std::to_string(tries) + " tries at leaving, " +
             std::to_string(toScenesToCome) + " stays before scenes to come, " +
             std::to_string(watch.outsideCallsLetThrough()) + " outside calls let through, " +
             std::to_string(watch.loopsStarted()) + " looping effects, " + std::to_string(panels) + " result panels, " +
             std::to_string(games) + " scene games played through, " + std::to_string(gamesUnfinished) +
             " unfinished, " + std::to_string(player.severalFingerSteps()) + " steps with several fingers down, " +
             std::to_string(player.palms()) + " palms\n";
  writeAll(scriptFd, summary);
  writeAll(scriptFd, std::string(kPlayedLine) + " " + std::to_string(script.lines()) + " steps in " +
                         engine::Trace::fixed(sim.time(), 3) + " s of game time\n");
  return kClean;
}

} // namespace soak
