// Bad lines in a runner script: the runner names the line and what is wrong with it, in one line
// on stderr and one error event in the trace, stops with status 2 without crashing, and the
// settings file it was given keeps what it held.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "hosts/sim/script.h"
#include "hosts/sim/simulator.h"
#include "robustness/damaged_tree.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct BadLine {
  const char* name;
  const char* line;
  const char* says; // part of the message
};

void PrintTo(const BadLine& b, std::ostream* out) {
  *out << b.name;
}

class BadScriptLine : public ::testing::TestWithParam<BadLine> {
protected:
  BadScriptLine() {
    std::string pattern = test_support::tempPattern("airport-robust-script");
    dir = ::mkdtemp(pattern.data());
  }
  ~BadScriptLine() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string dir;
};

// Launch, the menu, the music switched off (stored), the map, then the bad line on line 7.
const char* const kBefore = "# a session\n"
                            "wait 10\n"
                            "tap-picture gfx/ButtonAudioOn.png\n"
                            "tap-picture gfx/ButtonMap1.png\n"
                            "wait 1\n"
                            "\n";

TEST_P(BadScriptLine, IsNamedOnceAndTheRunStopsCleanly) {
  const BadLine b = GetParam();
  const std::string script = dir + "/script.txt";
  const std::string settings = dir + "/settings";
  robust::writeFile(script, std::string(kBefore) + b.line + "\nwait 1\n");
  const std::string command = std::string(AIRPORT_BIN_DIR) + "/airport-sim --settings " + settings + " --trace " + dir +
                              "/trace --seconds 1 " + script + " 2>" + dir + "/stderr";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "the runner did not crash";
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string err = robust::readFile(dir + "/stderr");
  EXPECT_EQ(err.rfind("airport-sim: line 7: ", 0), 0U) << err;
  EXPECT_NE(err.find(b.says), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  const std::string trace = robust::readFile(dir + "/trace");
  EXPECT_NE(trace.find("\"event\":\"error\",\"line\":7"), std::string::npos) << trace;
  EXPECT_NE(trace.find("\"to\":\"SceneMap\""), std::string::npos) << "the lines before it ran";
  EXPECT_NE(robust::readFile(settings).find("MUSIC=false"), std::string::npos) << "the stored setting stays";
}

INSTANTIATE_TEST_SUITE_P(
    Script, BadScriptLine,
    ::testing::Values(
        BadLine{"UnknownCommand", "jump 3 4", "unknown command 'jump'"},
        BadLine{"TooFewArguments", "touch 10", "expected: touch X Y"},
        BadLine{"TooManyArguments", "wait 1 2", "expected: wait S"},
        BadLine{"ArgumentsToABareCommand", "back now", "back takes no arguments"},
        BadLine{"NotANumber", "tap ten 20", "not a number: 'ten'"},
        BadLine{"NumberWithJunk", "wait 1s", "not a number: '1s'"}, BadLine{"NaN", "wait nan", "not a number: 'nan'"},
        BadLine{"Infinity", "wait inf", "not a number: 'inf'"},
        BadLine{"InfiniteDrag", "drag 1 2 3 4 -inf", "not a number: '-inf'"},
        BadLine{"NegativeWait", "wait -1", "negative"}, BadLine{"NegativeDrag", "drag 1 2 3 4 -0.5", "negative"},
        BadLine{"HugeWait", "wait 1e12", "longer than a day"},
        BadLine{"HugeDrag", "drag 1 2 3 4 1e300", "longer than a day"},
        BadLine{"FarAwayPoint", "touch 1e300 5", "within a million points"},
        BadLine{"FarAwayDrag", "drag 1 2 -1e39 4 0.1", "within a million points"},
        BadLine{"UnknownPicture", "tap-picture gfx/NoSuchPicture.png", "showing gfx/NoSuchPicture.png"},
        BadLine{"PictureNotShown", "tap-picture gfx/ButtonPlay1.png 3", "no visible node number 3"},
        // The map is three screens wide: its lost-and-found button is two screens to the right.
        BadLine{"PictureOffTheScreen", "tap-picture gfx/ButtonLost1.png",
                "showing gfx/ButtonLost1.png is off the screen"},
        BadLine{"PictureIndexZero", "tap-picture gfx/ButtonHome1.png 0", "K must be a whole number"},
        BadLine{"PictureIndexFraction", "tap-picture gfx/ButtonHome1.png 1.5", "K must be a whole number"},
        BadLine{"PictureWithoutName", "tap-picture", "expected: tap-picture NAME [K]"},
        BadLine{"FingerTen", "finger 10 touch 1 2", "K must be a whole number from 0 to 9: '10'"},
        BadLine{"NegativeFinger", "finger -1 move 1 2", "K must be a whole number from 0 to 9"},
        BadLine{"FingerFraction", "finger 0.5 release 1 2", "K must be a whole number from 0 to 9"},
        BadLine{"FingerNotANumber", "finger one touch 1 2", "K must be a whole number from 0 to 9: 'one'"},
        BadLine{"FingerTaps", "finger 1 tap 1 2", "a finger can touch, move or release: 'tap'"},
        BadLine{"FingerWithoutCommand", "finger 1", "expected: finger K touch|move|release X Y"},
        BadLine{"FingerTooFewArguments", "finger 1 touch 5", "finger 1: expected: touch X Y"},
        BadLine{"FingerFarAway", "finger 2 move 1e300 5", "within a million points"}),
    [](const ::testing::TestParamInfo<BadLine>& p) { return std::string(p.param.name); });

// In process, a bad line leaves the game exactly where it was: nothing of it runs.
TEST(BadScriptLineInProcess, ChangesNothing) {
  sim::Simulator sim;
  sim.launch();
  sim.wait(10);
  const double before = sim.time();
  const auto events = sim.trace().events().size();
  for (const char* line : {"wait nan", "tap 1e300 0", "wait 1e9", "drag 0 0 1 1 -1", "fly", "tap-picture x 1e7"}) {
    const auto error = sim::runLine(sim, line, 3);
    ASSERT_TRUE(error) << line;
    EXPECT_EQ(error->line, 3);
  }
  EXPECT_EQ(sim.time(), before);
  EXPECT_EQ(sim.trace().events().size(), events);
  EXPECT_EQ(sim.sceneName(), "SceneMenu");
  EXPECT_FALSE(sim::runLine(sim, "tap-picture gfx/ButtonMap1.png", 4));
}

// A finger slid off the screen is still felt at its edge, never beyond it: a script's points
// outside the screen play as the nearest points on it, in the runner as in the desktop player.
TEST(OffScreenPoints, AreFeltAtTheNearestEdge) {
  const auto mapAfter = [](const std::string& lines) {
    sim::Simulator sim;
    sim.launch();
    std::istringstream script("wait 10\ntap-picture gfx/ButtonMap1.png\nwait 3\n" + lines + "wait 1\n");
    const auto error = sim::runScript(sim, script);
    EXPECT_FALSE(error) << error->message;
    EXPECT_EQ(sim.sceneName(), "SceneMap");
    return sim.dumpNodes();
  };
  const std::string still = mapAfter("");
  // Dragged from the middle to far past the left edge, and released far below the screen.
  const std::string overshoot = mapAfter("touch 500 400\nmove -3000 400\nrelease -3000 -900\n");
  EXPECT_NE(overshoot, still) << "the map scrolled";
  EXPECT_EQ(overshoot, mapAfter("touch 500 400\nmove 0 400\nrelease 0 0\n"));
  EXPECT_EQ(mapAfter("drag 500 400 1e5 900 0.5\n"), mapAfter("drag 500 400 1024 768 0.5\n"))
      << "every step of a drag off the screen";
  // A node off the screen cannot be tapped by its picture either.
  sim::Simulator sim;
  sim.launch();
  sim.wait(10);
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonMap1.png"));
  sim.wait(3);
  ASSERT_NE(sim.findPicture("gfx/ButtonLost1.png"), nullptr) << "shown, two screens to the right";
  EXPECT_FALSE(sim.tapPicture("gfx/ButtonLost1.png"));
  EXPECT_EQ(sim.sceneName(), "SceneMap");
}

} // namespace
