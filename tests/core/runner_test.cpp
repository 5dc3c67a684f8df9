#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "tests/support/temp_folder.h"
#include <gtest/gtest.h>

#include "hosts/common/numbers.h"
#include "hosts/common/script.h"

namespace {
struct RunResult {
  // -1 marks a child that did not exit normally; a real exit code lies in 0 to 255 and cannot
  // equal it.
  int status = -1;
  std::string out;
  std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
  RunnerTest() {
    std::string pattern = test_support::tempPattern("airport-runner-test");
    dir = ::mkdtemp(pattern.data());
  }
  ~RunnerTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  RunResult run(const std::string& script, const std::string& args = "") const {
    const std::string scriptPath = dir + "/script.txt";
    std::ofstream(scriptPath) << script;
    const std::string outPath = dir + "/out.txt";
    const std::string errPath = dir + "/err.txt";
    const std::string command =
        std::string(AIRPORT_BIN_DIR) + "/airport-sim " + args + " " + scriptPath + " >" + outPath + " 2>" + errPath;
    RunResult r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
  }
  static std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir;
};
} // namespace

TEST_F(RunnerTest, AGoodScriptRunsToItsEnd) {
  const RunResult r = run("# a comment\n\nwait 1\ntap 512 384\ndrag 100 100 300 300 0.5\nback\ntilt 0.5\ndump\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"event\":\"dump\""), std::string::npos);
  EXPECT_NE(r.out.find("\"event\":\"bridge\",\"method\":\"logEvent\""), std::string::npos);
  EXPECT_EQ(r.out.find("\"event\":\"error\""), std::string::npos);
}

TEST_F(RunnerTest, ScriptErrorsNameTheLineAndExitWithTwo) {
  struct Case {
    const char* script;
    int line;
    const char* words;
  };
  const Case cases[] = {
      {"wait 1\nfly 3 4\n", 2, "unknown command 'fly'"},
      {"tap 10\n", 1, "expected: tap X Y"},
      {"wait soon\n", 1, "not a number: 'soon'"},
      {"wait -1\n", 1, "cannot be negative"},
      {"wait 1\n\n# c\ndrag 1 2 3 4\n", 4, "expected: drag X1 Y1 X2 Y2 S"},
      {"tap-picture gfx/NoSuchThing.png\n", 1, "no visible node number 1 showing gfx/NoSuchThing.png"},
      {"tap-picture gfx/X.png 0\n", 1, "K must be a whole number"},
      {"back now\n", 1, "back takes no arguments"},
      {"touch 1 nan\n", 1, "not a number"},
  };
  for (const Case& c : cases) {
    const RunResult r = run(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    const std::string expected = "\"event\":\"error\",\"line\":" + std::to_string(c.line);
    EXPECT_NE(r.out.find(expected), std::string::npos) << c.script << "\n" << r.out;
    EXPECT_NE(r.out.find(c.words), std::string::npos) << c.script;
    EXPECT_NE(r.err.find("line " + std::to_string(c.line) + ": "), std::string::npos) << r.err;
  }
}

TEST_F(RunnerTest, UsageErrorsExitWithTwoAndHelpWithZero) {
  EXPECT_EQ(run("", "--bogus").status, 2);
  // run() puts the script path right after the arguments, so here the path stands where the number
  // of seconds belongs.
  EXPECT_EQ(run("", "--seconds").status, 2);
  EXPECT_EQ(run("", "--seconds -3").status, 2);
  const RunResult help = run("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: airport-sim"), std::string::npos);
  const std::string missing = std::string(AIRPORT_BIN_DIR) + "/airport-sim /no/such/script >/dev/null 2>&1";
  const int raw = std::system(missing.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);
}

TEST_F(RunnerTest, TheTraceCanGoToAFileAndTimesAreGameSeconds) {
  const std::string trace = dir + "/trace.jsonl";
  const RunResult r = run("wait 2\ndump\n", "--trace " + trace + " --seconds 1");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.empty());
  const std::string lines = slurp(trace);
  EXPECT_NE(lines.find("{\"t\":2.000,\"event\":\"dump\""), std::string::npos) << lines.substr(0, 400);
}

// The engine knows no app: the runner gives it the name its messages start with and the first
// line of the settings file.
TEST_F(RunnerTest, TheEngineSpeaksAndStoresUnderTheAppsName) {
  const std::string settings = dir + "/settings";
  const RunResult stored = run("wait 10\ntap-picture gfx/ButtonAudioOn.png\n", "--settings " + settings);
  ASSERT_EQ(stored.status, 0) << stored.err;
  EXPECT_EQ(slurp(settings), "# airport-trip settings 1\nMUSIC=false\n");

  const RunResult bare = run("wait 0.5\n", "--assets " + dir + "/no-assets");
  EXPECT_EQ(bare.status, 0) << bare.err;
  // rfind with position 0 can match only at the start, so this asks that stderr begins with the
  // app's name.
  EXPECT_EQ(bare.err.rfind("airport: cannot load picture gfx/", 0), 0U) << bare.err;
}

// Without --settings the runner keeps the settings in memory: a runner killed mid-run (as random
// play and tests kill thousands) leaves nothing behind, in /tmp or in TMPDIR. Played in a private
// mount namespace over an empty /tmp of its own, where one can be had (root).
TEST_F(RunnerTest, WithoutSettingsNothingIsWrittenAnywhereEvenWhenKilled) {
  if (std::system("unshare -m --propagation private true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no private mount namespace here (it needs root)";
  }
  const std::string listing = dir + "/listing.txt";
  // A build tree under /tmp (a clean clone there) would vanish under the empty /tmp: it is bound
  // back at its own path from a view of the old /tmp kept on /mnt, and is no part of the listing.
  const std::string build = std::filesystem::path(AIRPORT_BIN_DIR).parent_path().string();
  const std::string command =
      "unshare -m --propagation private sh -c '"
      "b=" +
      build +
      "; "
      "case $b in /tmp/*) mount --bind /tmp /mnt || exit 77;; esac; "
      "mount -t tmpfs none /tmp || exit 77; mkdir /tmp/own /tmp/out; "
      "case $b in /tmp/*) mkdir -p $b && mount --bind /mnt${b#/tmp} $b || exit 77;; esac; "
      "printf \"wait 10\\ntap-picture gfx/ButtonAudioOn.png\\n\" | TMPDIR=/tmp/own " +
      std::string(AIRPORT_BIN_DIR) +
      "/airport-sim --seconds 86400 - >/tmp/out/trace 2>/tmp/out/err & pid=$!; "
      "n=0; until grep -qs MUSIC /tmp/out/trace || [ $n -ge 600 ]; do sleep 0.05; n=$((n+1)); done; "
      "grep -c MUSIC /tmp/out/trace; { kill -9 $pid; wait $pid; } 2>/dev/null; "
      "find /tmp -mindepth 1 ! -path \"/tmp/out*\" ! -path /tmp/own ! -path \"$b*\" "
      "| while read -r f; do case $b in $f/*) ;; *) echo $f;; esac; done' >" +
      listing + " 2>&1";
  const int raw = std::system(command.c_str());
  if (WIFEXITED(raw) && WEXITSTATUS(raw) == 77) {
    GTEST_SKIP() << "no /tmp of its own here: " << slurp(listing);
  }
  EXPECT_EQ(slurp(listing), "1\n") << "the setting was written in the trace, and nothing in /tmp or TMPDIR";
}

// The trace on standard output, which cannot be written: the runner says so and stops with status
// 2 (the player's test covers --trace and --record on a full disk in both programs).
TEST_F(RunnerTest, ATraceThatCannotBeWrittenStopsTheRunWithTwo) {
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full here";
  }
  const std::string err = dir + "/err.txt";
  const std::string command = std::string(AIRPORT_BIN_DIR) + "/airport-sim --seconds 86400 >/dev/full 2>" + err;
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  EXPECT_EQ(slurp(err), "airport-sim: cannot write the trace to standard output (No space left on device)\n");
}

// A finger line is one finger's touch, move or release; the plain lines are finger 0, and each
// command is written back as the line that reads as it.
TEST(ScriptGrammar, FingerLinesReadAsTheirFingersAndAreWrittenBackAlike) {
  using hosts::script::Verb;
  struct Case {
    const char* line;
    Verb verb;
    int finger;
    const char* written;
  };
  const Case cases[] = {
      {"finger 1 touch 10 20", Verb::Touch, 1, "finger 1 touch 10 20"},
      {"finger 9 move 0.125 767.875", Verb::Move, 9, "finger 9 move 0.125 767.875"},
      {"  finger   2 release -5 800  ", Verb::Release, 2, "finger 2 release -5 800"},
      {"finger 0 touch 1 2", Verb::Touch, 0, "touch 1 2"},
      {"finger 3e0 touch 1 2", Verb::Touch, 3, "finger 3 touch 1 2"},
      {"touch 1 2", Verb::Touch, 0, "touch 1 2"},
      {"release 1 2", Verb::Release, 0, "release 1 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const hosts::script::Line read = hosts::script::parseLine(c.line);
    ASSERT_TRUE(read.command) << *read.error;
    EXPECT_EQ(read.command->verb, c.verb);
    EXPECT_EQ(read.command->finger, c.finger);
    EXPECT_EQ(hosts::script::lineFor(*read.command), c.written);
    EXPECT_EQ(hosts::script::parseLine(c.written).command->finger, c.finger);
  }
}

// As scripts already written hold them: the fewest decimals that read back, up to nine, and no more
// than 63 characters; else 17 significant digits.
TEST(ScriptNumbers, AreWrittenInTheirShortestPlainForm) {
  struct Case {
    double value;
    const char* written;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {512.375, "512.375"},
      {-0.5, "-0.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.33333333333333331"},
      {static_cast<double>(1.0f / 60.0f), "0.01666666753590107"},
      {767.875, "767.875"},
      {86400, "86400"},
      {1e-9, "0.000000001"},
      {1.5e-9, "1.5e-09"},
      {-2.25e-5, "-0.0000225"},
      {123456.789, "123456.789"},
      {1e-12, "9.9999999999999998e-13"},
      {1e20, "100000000000000000000"},
      {1e23, "99999999999999991611392"},
      {9007199254740993.0, "9007199254740992"},
      {1e62, "100000000000000003502199685943161173046080317798311825604870144"},
      {1e64, "1e+64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(hosts::formatNumber(c.value), c.written);
    EXPECT_EQ(hosts::parseNumber(c.written), c.value);
  }
  EXPECT_EQ(hosts::formatNumber(std::numeric_limits<double>::infinity()), "0");
}
