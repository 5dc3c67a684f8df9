// airport-soak: plays the game at random for a long time and checks it after every step (see
// session.h for a session, player.h for the random child, watch.h for what is checked). The first
// failing session is reported with its seed and a script that replays it in airport-sim.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/SceneRegistry.h"
#include "hosts/common/command_line.h"
#include "tools/soak/session.h"

namespace {

const char* const kUsage =
    "usage: airport-soak [--seed N] [--seeds K] [--events N] [--jobs J] [--session S] [--check-every N]\n"
    "                    [--out DIR] [--assets DIR]\n"
    "  --seed N         the first seed (default 1)\n"
    "  --seeds K        how many seeds, from the first on (default 1)\n"
    "  --events N       steps played for each seed, over sessions of 100 to 800 (default 10000)\n"
    "  --jobs J         sessions played side by side (default 1)\n"
    "  --session S      only session S of the first seed, as a failure report names it\n"
    "  --check-every N  steps in one scene between two tries at leaving it (default 50)\n"
    "  --out DIR        where the script of a failing session is written (default: the current folder)\n"
    "  --keep           writes every session's script there, failing or not\n"
    "  --assets DIR     the asset root (default: the tree the build generates)\n";

// A file that cannot be opened reads as empty text.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The last `count` lines of a text that ends with a newline, or the whole text when it has fewer.
std::string lastLines(const std::string& text, int count) {
  if (text.empty()) {
    return text;
  }
  std::size_t at = text.size();
  // The turn n = 0 finds the newline that ends the text, so it takes count + 1 turns to reach the
  // one before the wanted lines. For "a\nb\nc\n" and count = 2 the newlines found are at 5, 3 and
  // 1, and the result starts at 2: "b\nc\n".
  for (int n = 0; n <= count && at > 0; ++n) {
    const std::size_t nl = text.rfind('\n', at - 1);
    if (nl == std::string::npos) {
      return text;
    }
    at = nl;
  }
  return text.substr(at + 1);
}

// The folder of this program, where airport-sim is built too.
std::string ownFolder() {
  // readlink writes no closing zero, so the string is built from the length it returns. The result
  // keeps its last slash, ready for a program's name; on failure it is empty and the report shows
  // the bare names.
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) {
    return {};
  }
  const std::string self(path, static_cast<std::size_t>(n));
  const std::size_t slash = self.rfind('/');
  return slash == std::string::npos ? std::string() : self.substr(0, slash + 1);
}

// A session whose process has been started. `script` and `log` are the paths of its temporary
// files: the child writes them, and main reads the script and removes both after the child has
// ended.
struct Running {
  pid_t pid = -1;
  soak::Plan plan;
  std::string script;
  std::string log;
};

struct Tally {
  long long steps = 0;
  int sessions = 0;
  double gameSeconds = 0;
  std::map<std::string, long long> visits;
  // Tries at leaving, stays before scenes to come, outside calls let through, looping effects, result
  // panels, scene games played through and unfinished, steps with several fingers down, palms.
  long long met[9] = {};
};

// In the folder for temporary files (TMPDIR, else /tmp).
std::string temporaryFile(const char* what) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) {
    folder = "/tmp";
  }
  std::string pattern = (folder / (std::string("airport-soak-") + what + "-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    return {};
  }
  ::close(fd);
  return pattern;
}

// Starts the session in a process of its own.
std::optional<Running> start(const soak::Plan& plan) {
  Running r{-1, plan, temporaryFile("script"), temporaryFile("log")};
  if (r.script.empty() || r.log.empty()) {
    return std::nullopt;
  }
  // fork copies whatever still waits in the output buffers, and the child's exit would then print
  // it a second time.
  std::cout << std::flush;
  std::cerr << std::flush;
  r.pid = ::fork();
  if (r.pid < 0) {
    return std::nullopt;
  }
  // The child. It has its own copy of the plan and paths, and whatever playSession returns becomes
  // the exit status that failure reads in the parent. If a file does not open, it leaves by _exit,
  // which skips the exit handlers and buffers inherited from the parent.
  if (r.pid == 0) {
    const int script = ::open(r.script.c_str(), O_WRONLY | O_TRUNC);
    const int log = ::open(r.log.c_str(), O_WRONLY | O_TRUNC);
    if (script < 0 || log < 0) {
      ::_exit(2);
    }
    // The game's own messages (refused outside calls, scenes not built yet) and any sanitizer's
    // report go to the session's log, shown when the session fails.
    ::dup2(log, 2);
    // A normal exit, so that the leak check of a sanitized build runs at the end of every session.
    std::exit(soak::playSession(plan, script));
  }
  return r;
}

// What went wrong in a session that ended with `status`; nothing when it ran clean.
std::optional<std::string> failure(int status, const std::string& script) {
  // The order of these tests matters: first the two statuses a session returns by itself, then
  // death by a signal, and last any other exit status, where the script tells whether the steps
  // were finished.
  if (WIFEXITED(status) && WEXITSTATUS(status) == soak::kClean) {
    return std::nullopt;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == soak::kFault) {
    // With the newline in the search, the text counts only at the start of a line, and rfind takes
    // the last such line. The reason is then cut from four characters after that newline up to the
    // end of the line.
    const std::size_t at = script.rfind(std::string("\n") + soak::kFaultLine);
    return at == std::string::npos ? std::string("a check failed")
                                   : script.substr(at + 4, script.find('\n', at + 1) - at - 4);
  }
  if (WIFSIGNALED(status)) {
    // SIGALRM is taken as the sign of a step that did not end in time; any other signal counts as
    // a crash.
    return WTERMSIG(status) == SIGALRM
               ? std::string("the game hung in the last step of the script")
               : "the game crashed (signal " + std::to_string(WTERMSIG(status)) + ") in the last step of the script";
  }
  // This line belongs to the summary, so finding it means that the steps were over and the trouble
  // came while the process was closing.
  if (script.find(soak::kPlayedLine) != std::string::npos) {
    return "every step ran clean, but the session ended with status " + std::to_string(WEXITSTATUS(status)) +
           " as it closed (a leak check's report, when there is one, is in the session's log below)";
  }
  return "the session ended with status " + std::to_string(WEXITSTATUS(status)) +
         " in the last step of the script (a sanitizer's report, when there is one, is in the session's log below)";
}

// The part of the script after "# start:" on that line: " launch" or " --scene X".
std::string startOf(const std::string& script) {
  const std::size_t at = script.find(soak::kStartLine);
  if (at == std::string::npos) {
    return {};
  }
  // The rest of the line keeps its leading space, so report can put it straight after the
  // program's name. A launch, like a script without a start line, adds nothing to the command.
  const std::size_t from = at + std::string(soak::kStartLine).size();
  const std::string how = script.substr(from, script.find('\n', from) - from);
  return how == " launch" ? std::string() : how;
}

// Seed and session together make the name, so no two sessions of one run share a file. With no
// folder given the path is relative, which means the current folder.
std::string scriptPath(const Running& r, const std::string& outFolder) {
  const std::string name =
      "soak-seed" + std::to_string(r.plan.seed) + "-session" + std::to_string(r.plan.session) + ".txt";
  return (outFolder.empty() ? std::string() : outFolder + "/") + name;
}

// Saves the script under its lasting name, since main removes the temporary one right after, and
// prints the commands for playing it again. The steps shown are those planned for this session,
// not the run's --events, because the session may have been cut to what its seed had left.
void report(const Running& r, const std::string& why, const std::string& script, const std::string& outFolder) {
  const std::string path = scriptPath(r, outFolder);
  std::ofstream(path) << script;
  std::cout << "airport-soak: seed " << r.plan.seed << ", session " << r.plan.session << " FAILED: " << why << "\n"
            << "  replay: " << ownFolder() << "airport-sim" << startOf(script) << " " << path << "\n"
            << "  again:  " << ownFolder() << "airport-soak --seed " << r.plan.seed << " --session " << r.plan.session
            << " --events " << r.plan.events << "\n"
            << "----- the script (" << path << ") -----\n"
            << script << "----- the session's log, its end -----\n"
            << lastLines(readFile(r.log), 80) << "-----\n";
}

// The summary lines at the end of a clean session's script (session.h).
void count(const std::string& script, Tally& tally) {
  // Adds to the tally and doesn't reset it, so one tally can take many sessions. Lines with none
  // of the three known starts are passed over.
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    // Gives the rest of the line as a stream when the line begins with `start`, otherwise nothing,
    // so that the chain below goes on to the next kind.
    const auto after = [&](const char* start) -> std::optional<std::istringstream> {
      if (line.rfind(start, 0) != 0) {
        return std::nullopt;
      }
      return std::istringstream(line.substr(std::string(start).size()));
    };
    if (auto words = after(soak::kVisitsLine)) {
      std::string scene;
      long long n = 0;
      *words >> scene >> n;
      tally.visits[scene] += n;
    } else if (auto met = after(soak::kMetLine)) {
      // "N tries at leaving, N stays before scenes to come, N outside calls let through, N looping
      // effects, N result panels, N scene games played through, N unfinished, N steps with several
      // fingers down, N palms"
      for (long long& figure : tally.met) {
        // Each turn reads one number and skips words up to the one that ends in a comma. In "12
        // tries at leaving, 3 stays" the first turn takes 12 and stops after "leaving,", and the
        // second takes 3. The last figure has no comma, so there the end of the line stops the
        // loop. A missing figure adds 0.
        long long n = 0;
        std::string word;
        *met >> n;
        while (*met >> word && word.back() != ',') {
        }
        figure += n;
      }
    } else if (auto played = after(soak::kPlayedLine)) {
      // "N steps in T s of game time"
      long long steps = 0;
      // Takes the two words between the figures, "steps" and "in", out of the way.
      std::string word;
      double seconds = 0;
      *played >> steps >> word >> word >> seconds;
      tally.steps += steps;
      tally.gameSeconds += seconds;
      tally.sessions += 1;
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  long long firstSeed = 1;
  long long seeds = 1;
  long long events = 10000;
  long long jobs = 1;
  long long onlySession = -1;
  long long checkEvery = 50;
  std::string outFolder;
  std::string assets;
  bool keep = false;
  hosts::CommandLine line;
  const auto whole = [&line](const std::string& name, long long& out, long long least, long long most) {
    line.option(name, hosts::CommandLine::wholeNumber(
                          least, most, [&out](long long n) { out = n; },
                          [name](const std::string& value) { return name + " takes a whole number, not " + value; }));
  };
  whole("--seed", firstSeed, 0, 1LL << 52);
  whole("--seeds", seeds, 1, 1000000);
  whole("--events", events, 1, 1LL << 40);
  whole("--jobs", jobs, 1, 256);
  whole("--session", onlySession, 0, 1LL << 30);
  whole("--check-every", checkEvery, 1, 1LL << 30);
  line.option("--out", outFolder);
  line.option("--assets", assets);
  line.flag("--keep", keep);
  line.whenStray([](const std::string& argument) { return "unknown argument " + argument; });
  if (const auto status = hosts::CommandLine::exitFor(line.parse(argc, argv), "airport-soak", kUsage)) {
    return *status;
  }

  const std::vector<std::string> scenes = SceneRegistry::names();
  const auto plan = [&](long long seed, int k, long long most) {
    soak::Plan p = soak::planSession(static_cast<std::uint64_t>(seed), k, scenes);
    p.events = static_cast<int>(std::min<long long>(p.events, most));
    p.checkEvery = static_cast<int>(checkEvery);
    p.assets = assets;
    return p;
  };
  // Each seed plays sessions 0, 1, 2, ... until its steps reach `events`: a session counts with its
  // planned steps while it runs and with the steps it played once it ended, so that one the child
  // ended early (the exit dialog's Yes) leaves the rest to the next sessions.
  struct Seed {
    std::uint64_t seed = 0;
    int nextSession = 0;
    long long counted = 0;
  };
  std::vector<Seed> toPlay;
  for (long long s = firstSeed; s < firstSeed + seeds; ++s) {
    toPlay.push_back({static_cast<std::uint64_t>(s)});
  }
  bool onlyOneStarted = false;
  const auto nextPlan = [&]() -> std::optional<soak::Plan> {
    if (onlySession >= 0) {
      if (onlyOneStarted) {
        return std::nullopt;
      }
      onlyOneStarted = true;
      return plan(static_cast<long long>(toPlay.front().seed), static_cast<int>(onlySession), events);
    }
    for (Seed& s : toPlay) {
      if (s.counted < events) {
        const soak::Plan p = plan(static_cast<long long>(s.seed), s.nextSession++, events - s.counted);
        s.counted += p.events;
        return p;
      }
    }
    return std::nullopt;
  };
  const auto played = [&](const soak::Plan& p, long long steps) {
    for (Seed& s : toPlay) {
      if (s.seed == p.seed) {
        s.counted -= p.events - steps;
      }
    }
  };

  const auto began = std::chrono::steady_clock::now();
  std::map<pid_t, Running> running;
  std::map<std::uint64_t, Tally> tallies;
  bool failed = false;
  for (;;) {
    while (!failed && static_cast<long long>(running.size()) < jobs) {
      const auto p = nextPlan();
      if (!p) {
        break;
      }
      const auto r = start(*p);
      if (!r) {
        std::cerr << "airport-soak: cannot start a session (no temporary file or no process)\n";
        failed = true;
        break;
      }
      running[r->pid] = *r;
    }
    if (running.empty()) {
      break;
    }
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    const auto it = running.find(pid);
    if (it == running.end()) {
      continue;
    }
    const Running r = it->second;
    running.erase(it);
    const std::string script = readFile(r.script);
    if (const auto why = failure(status, script); why && !failed) {
      failed = true;
      report(r, *why, script, outFolder);
    } else if (!why) {
      Tally& t = tallies[r.plan.seed];
      const long long before = t.steps;
      count(script, t);
      played(r.plan, t.steps - before);
      if (keep) {
        std::ofstream(scriptPath(r, outFolder)) << script;
      }
    }
    std::remove(r.script.c_str());
    std::remove(r.log.c_str());
  }

  Tally total;
  for (const auto& [seed, t] : tallies) {
    std::cout << "airport-soak: seed " << seed << ": " << t.steps << " steps in " << t.sessions << " sessions, "
              << static_cast<long long>(t.gameSeconds) << " s of game time" << (failed ? "" : ", clean") << "\n";
    total.steps += t.steps;
    total.sessions += t.sessions;
    total.gameSeconds += t.gameSeconds;
    for (const auto& [scene, n] : t.visits) {
      total.visits[scene] += n;
    }
    for (std::size_t i = 0; i < std::size(total.met); ++i) {
      total.met[i] += t.met[i];
    }
  }
  std::cout << "airport-soak: scenes made:";
  for (const std::string& scene : scenes) {
    std::cout << " " << scene << " " << total.visits[scene];
  }
  std::cout << "\nairport-soak: " << total.met[0] << " tries at leaving a scene (" << total.met[1]
            << " stayed, rightly, where the way leads to a scene not built yet), " << total.met[2]
            << " outside calls let through, " << total.met[3] << " looping effects started, " << total.met[4]
            << " result panels shown, " << total.met[5] << " scene games played through (" << total.met[6]
            << " unfinished), " << total.met[7] << " steps with two or three fingers down, " << total.met[8]
            << " palms\n";
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "airport-soak: " << total.steps << " steps " << (failed ? "ran clean before the failure" : "ran clean")
            << " over " << tallies.size() << " seed(s) in " << total.sessions << " sessions ("
            << static_cast<long long>(total.gameSeconds) << " s of game time) in " << static_cast<int>(wall) << " s\n";
  return failed ? 1 : 0;
}
