// The whole trip (testkit/trip.h) in the desktop player, on the virtual display. The trip is
// played headless once, its inputs written as the runner's script lines as they go (the
// simulator's recordScript): the runner replays that script to the trip's own trace. The player
// plays the same script to the same trace, line for line, and records what reached the game with
// --record; that recording, replayed in airport-sim, gives the player's trace line for line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/sim/simulator.h"
#include "support/virtual_display.h"
#include "testkit/trip.h"
#include "tests/support/temp_folder.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    out.push_back(line);
  }
  return out;
}

// The screens the trace's analytics events report, in order.
std::vector<std::string> screens(const std::vector<std::string>& trace) {
  static const std::regex screen(R"re("method":"logEvent","arg":"([^"]*)")re");
  std::vector<std::string> out;
  for (const std::string& line : trace) {
    if (std::smatch m; std::regex_search(line, m, screen)) {
      out.push_back(m[1]);
    }
  }
  return out;
}

class DesktopTripTest : public ::testing::Test {
protected:
  // The trip played headless once for the whole program: its script and its trace.
  static void SetUpTestSuite() {
    std::string pattern = test_support::tempPattern("airport-desktop-trip");
    dir = ::mkdtemp(pattern.data());
    std::ofstream script(path("trip.txt"));
    std::ofstream trace(path("trip-trace.txt"));
    sim::Simulator sim({AIRPORT_DEFAULT_ASSET_DIR, path("trip-settings"), &trace});
    sim.recordScript(&script);
    const auto played = chain::playTrip(sim);
    sim.recordScript(nullptr);
    tripPlayed = played ? "" : played.message();
    tripSeconds = sim.time();
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  static std::string path(const std::string& name) { return dir + "/" + name; }

  // Runs a program of the build; its status and what it said on stderr. Mesa's software GL draws
  // with as many threads as CTest counts for this test (its PROCESSORS), so that the tests beside
  // it keep their share of the machine.
  static std::pair<int, std::string> run(const std::string& program, const std::string& arguments) {
    const std::string command = "env SDL_AUDIODRIVER=dummy LP_NUM_THREADS=4 " + std::string(AIRPORT_BIN_DIR) + "/" +
                                program + " " + arguments + " >" + path("stdout.txt") + " 2>" + path("stderr.txt");
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(path("stderr.txt"))};
  }

  static std::string dir;
  static std::string tripPlayed; // why the headless trip failed, empty when it was played
  static double tripSeconds;
};

std::string DesktopTripTest::dir;
std::string DesktopTripTest::tripPlayed;
double DesktopTripTest::tripSeconds = 0;

TEST_F(DesktopTripTest, TheRunnerReplaysTheTripsScriptToTheTripsOwnTrace) {
  ASSERT_EQ(tripPlayed, "");
  const auto [status, err] = run("airport-sim", "--settings " + path("runner-settings") + " --trace " +
                                                    path("runner-trace.txt") + " " + path("trip.txt"));
  ASSERT_EQ(status, 0) << err;
  const auto trip = linesOf(readFile(path("trip-trace.txt")));
  EXPECT_GT(trip.size(), 500U);
  EXPECT_EQ(linesOf(readFile(path("runner-trace.txt"))), trip);
}

TEST_F(DesktopTripTest, ThePlayerPlaysTheWholeTripAndItsRecordingReplaysToTheSameTrace) {
  REQUIRE_DISPLAY();
  ASSERT_EQ(tripPlayed, "");
  std::ostringstream options;
  options << "--fast --exit-after " << tripSeconds + 0.5 << " --settings " << path("player-settings") << " --script "
          << path("trip.txt") << " --record " << path("recording.txt") << " --trace " << path("player-trace.txt");
  const auto [status, err] = run("airport-trip", options.str());
  ASSERT_EQ(status, 0) << err;

  // The script's touches reach the game at the points the headless trip gave it, between the
  // window's pixels too: the same events at the same frames.
  const auto player = linesOf(readFile(path("player-trace.txt")));
  const auto trip = linesOf(readFile(path("trip-trace.txt")));
  ASSERT_EQ(screens(player), screens(trip)) << "the player went another way";
  EXPECT_EQ(player, trip);

  const std::string recording = readFile(path("recording.txt"));
  for (const char* line : {"\ntouch ", "\nmove ", "\nrelease ", "\ntilt "}) {
    EXPECT_NE(recording.find(line), std::string::npos) << line;
  }
  const auto [replayed, replayErr] = run("airport-sim", "--settings " + path("replay-settings") + " --trace " +
                                                            path("replay-trace.txt") + " " + path("recording.txt"));
  ASSERT_EQ(replayed, 0) << replayErr;
  EXPECT_EQ(linesOf(readFile(path("replay-trace.txt"))), player);
}

} // namespace
