// The player program itself, run as a person runs it (on the virtual display): its options, the
// splash it shows, a click reaching a button, a recorded session replaying in airport-sim to the
// same trace, a lost graphics context, and a machine without sound.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GateQuestions.h"
#include "engine/image.h"
#include "hosts/desktop/options.h"
#include "support/virtual_display.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What a finished child process left behind. The status stays -1 unless the child exited normally.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads the file byte for byte, so it serves for PNG pictures as well as text. A file that cannot
// be opened gives an empty string and no error, which is why some tests first check that there is
// something to compare.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = test_support::tempPattern("airport-player-test");
    dir = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // The result goes into shell commands without quotes, so a name must hold no spaces or other
  // characters the shell treats specially.
  std::string path(const std::string& name) const { return dir + "/" + name; }

  // An existing file is replaced, so a loop can use one name again and again. The stream closes at
  // the end of the statement, before a program reads the file.
  void writeScript(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }

  // Runs a program of the build with the arguments (already quoted where need be) and an
  // environment prefix such as "SDL_AUDIODRIVER=dummy".
  Outcome run(const std::string& program, const std::string& arguments, const std::string& environment = "") const {
    // Every run in a test writes to these same two files. Their text is copied into the Outcome
    // before returning, so an earlier result stays valid after a later run.
    const std::string out = path("stdout.txt");
    const std::string err = path("stderr.txt");
    // "env" sets the variables for the child alone. An environment passed in replaces the default
    // and is not added to it, so a caller that gives one must name the audio driver itself if it
    // matters.
    const std::string command = "env " + (environment.empty() ? std::string("SDL_AUDIODRIVER=dummy") : environment) +
                                " " + std::string(AIRPORT_BIN_DIR) + "/" + program + " " + arguments + " >" + out +
                                " 2>" + err;
    Outcome r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
  }

  // The player for S seconds of frames, as fast as it can draw them, on a settings file of its own.
  Outcome play(const std::string& arguments, double seconds, const std::string& environment = "") const {
    std::ostringstream a;
    // All calls in one test share this settings file. A test that needs two runs to start alike
    // has to remove it in between.
    a << "--fast --exit-after " << seconds << " --settings " << path("settings") << " " << arguments;
    return run("airport-trip", a.str(), environment);
  }

  std::string dir;
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // A newline at the end adds no empty entry: "a\nb\n" gives two lines.
  for (std::string line; std::getline(in, line);) {
    out.push_back(line);
  }
  return out;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The message a program gave for a script line: what follows "line N: " on its stderr.
std::string messageFor(const std::string& err, int line) {
  const std::string mark = "line " + std::to_string(line) + ": ";
  const auto at = err.find(mark);
  if (at == std::string::npos) {
    // The text says what was missing and quotes the whole stderr, so a failed comparison shows
    // what the program wrote instead.
    return "(no message for line " + std::to_string(line) + " in: " + err + ")";
  }
  const auto from = at + mark.size();
  // If the message ends without a newline, find returns npos; the length is then larger than what
  // is left, and substr stops at the end of the text.
  return err.substr(from, err.find('\n', from) - from);
}

// The trace's lines of one event ("dump").
std::vector<std::string> eventLines(const std::string& trace, const std::string& event) {
  std::vector<std::string> out;
  for (const std::string& line : lines(trace)) {
    // The closing quote is part of the search, so an event whose name merely begins with the one
    // asked for is not counted.
    if (contains(line, "\"event\":\"" + event + "\"")) {
      out.push_back(line);
    }
  }
  return out;
}

// The gate's question numbers in the runner's last dump of `trace`, left to right.
std::vector<int> gateQuestions(const std::string& trace) {
  const std::vector<std::string> dumps = eventLines(trace, "dump");
  std::vector<int> questions;
  if (dumps.empty()) {
    return questions;
  }
  const std::regex question(R"(gfx/Quest([1-5])\.png)");
  for (std::sregex_iterator it(dumps.back().begin(), dumps.back().end(), question), end; it != end; ++it) {
    questions.push_back(std::stoi((*it)[1]));
  }
  return questions;
}

// From launch to the gate by the menu's For-parents button, its questions on screen.
constexpr const char* kToTheGate = "wait 7\ntap-picture gfx/ButtonForParents1.png\nwait 2.5\n";

} // namespace

TEST_F(PlayerTest, HelpListsTheOptions) {
  const Outcome r = run("airport-trip", "--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--width", "--height", "--fullscreen", "--mute", "--record", "--assets", "--settings",
                             "--trace", "--script", "--exit-after", "--screenshot", "--help"}) {
    EXPECT_TRUE(contains(r.out, option)) << option;
  }
  // usage() is linked into the test, so the program must print exactly this text on stdout and
  // nothing besides.
  EXPECT_EQ(r.out, desktop::usage());
}

TEST(PlayerOptions, WrongCommandLinesAreRefusedWithTheReason) {
  struct Case {
    std::vector<const char*> args;
    const char* error; // empty: accepted
  };
  const std::vector<Case> cases = {
      {{"--width", "800", "--height", "600", "--mute", "--fullscreen", "--record", "r.txt"}, ""},
      {{"--width"}, "--width needs a value"},
      {{"--width", "0"}, "--width takes a whole number"},
      {{"--height", "12.5"}, "--height takes a whole number"},
      {{"--width", "wide"}, "--width takes a whole number"},
      {{"--record", ""}, "--record needs a non-empty value"},
      {{"--exit-after", "-1"}, "--exit-after takes a number of seconds"},
      {{"--screenshot-at", "2"}, "--screenshot-at needs --screenshot FILE"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
  };
  for (const Case& c : cases) {
    // The parser gets the words as main would, with the program's name first.
    std::vector<const char*> argv = {"airport-trip"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const desktop::ParsedOptions parsed = desktop::parseOptions(static_cast<int>(argv.size()), argv.data());
    // An accepted line needs a branch of its own, because contains() holds for any text when the
    // part looked for is empty.
    if (std::string(c.error).empty()) {
      EXPECT_EQ(parsed.error, "");
    } else {
      EXPECT_TRUE(contains(parsed.error, c.error)) << parsed.error;
    }
  }
  const char* sized[] = {"airport-trip", "--width", "800", "--height", "600", "--mute", "--record", "r.txt"};
  // 8 is the number of entries in the array, the program's name included; it has to change along
  // with them.
  const desktop::ParsedOptions parsed = desktop::parseOptions(8, sized);
  EXPECT_EQ(parsed.options.width, 800);
  EXPECT_EQ(parsed.options.height, 600);
  EXPECT_TRUE(parsed.options.mute);
  EXPECT_EQ(parsed.options.record, "r.txt");
}

TEST_F(PlayerTest, ABadCommandLineOrScriptStopsWithStatusTwoAndSaysWhy) {
  const Outcome bad = run("airport-trip", "--width nine");
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(contains(bad.err, "--width takes a whole number")) << bad.err;
  EXPECT_TRUE(contains(bad.err, "usage:"));

  writeScript("bad.txt", "wait 1\n# fine so far\ntap 10\n");
  const Outcome script = run("airport-trip", "--script " + path("bad.txt"));
  EXPECT_EQ(script.status, 2);
  EXPECT_TRUE(contains(script.err, "line 3")) << script.err;
  const Outcome missing = run("airport-trip", "--script " + path("none.txt"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(contains(missing.err, "cannot read the script")) << missing.err;
}

TEST_F(PlayerTest, TheWindowShowsTheSplashPictures) {
  REQUIRE_DISPLAY();
  const Outcome r = play("--screenshot " + path("splash.png") + " --trace " + path("trace.txt"), 2);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = readFile(path("splash.png"));
  std::string error;
  const auto image = engine::decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &error);
  ASSERT_TRUE(image) << error;
  // No size was asked for, so the picture has the window's default size.
  EXPECT_EQ(image->width, 1024);
  EXPECT_EQ(image->height, 768);
  std::set<std::uint32_t> colours;
  std::size_t dark = 0;
  // Four bytes make a pixel. The test on i + 3 keeps the reads inside the data even if its length
  // were not a multiple of four.
  for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
    const auto r8 = image->rgba[i];
    const auto g8 = image->rgba[i + 1];
    const auto b8 = image->rgba[i + 2];
    // Packs the colour into one number so that the set counts distinct ones: 255, 128, 0 becomes
    // 0xFF8000. Alpha is left out.
    colours.insert(static_cast<std::uint32_t>(r8) << 16 | static_cast<std::uint32_t>(g8) << 8 | b8);
    // The bytes are added as ints, so bright pixels do not wrap round to a small sum.
    dark += (r8 + g8 + b8 < 30) ? 1 : 0;
  }
  EXPECT_GT(colours.size(), 100u) << "pictures, not one flat colour";
  // size / 4 is the number of pixels and half of that the limit: of 1024 * 768 = 786432 pixels,
  // fewer than 393216 may be dark.
  EXPECT_LT(dark, image->rgba.size() / 4 / 2) << "most of the window is not black";
  const std::string trace = readFile(path("trace.txt"));
  EXPECT_TRUE(contains(trace, R"("method":"logEvent","arg":"SceneSplash")")) << trace;
  EXPECT_TRUE(contains(trace, R"("event":"effect","action":"play","name":"sfx/splashtovirilo.ogg")"));
}

TEST_F(PlayerTest, AClickOnAButtonReachesItAndTheSessionReplaysInTheRunnerToTheSameTrace) {
  REQUIRE_DISPLAY();
  // Played as mouse and key events of a window that is neither the design's size nor its shape.
  writeScript("session.txt", "wait 8\n"
                             "tap-picture gfx/ButtonPlay1.png\n"
                             "wait 2\n"
                             "drag 300 300 700 350 0.5\n"
                             "dump\n"
                             "tilt -0.5\n"
                             "background\n"
                             "wait 0.5\n"
                             "foreground\n"
                             "back\n"
                             "wait 1\n"
                             "dump\n");
  // The waits and the drag add up to 12 seconds. The 14 leave room for the frames that the single
  // steps take, so the script reaches its last dump.
  const Outcome r = play("--width 700 --height 900 --script " + path("session.txt") + " --record " + path("rec.txt") +
                             " --trace " + path("player-trace.txt"),
                         14);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string trace = readFile(path("player-trace.txt"));
  EXPECT_TRUE(contains(trace, R"("event":"scene","action":"replace","to":"SceneBermain1")")) << trace;
  EXPECT_TRUE(contains(trace, R"("event":"scene","action":"replace","to":"SceneMap")")) << "the back key";

  const std::string recording = readFile(path("rec.txt"));
  // The newline in front ties each text to the start of a line. The button press and the drag must
  // appear as touch, move and release.
  for (const char* line : {"\ntouch ", "\nmove ", "\nrelease ", "\ntilt -0.5\n", "\nbackground\n", "\nforeground\n",
                           "\nback\n", "\nwait 8\n", "\ndump\n"}) {
    EXPECT_TRUE(contains(recording, line)) << line << " in\n" << recording;
  }
  // The replay has its own settings file, so nothing the player stored during the session can
  // change how the runner starts.
  const Outcome replay = run("airport-sim", "--settings " + path("replay-settings") + " --trace " +
                                                path("sim-trace.txt") + " " + path("rec.txt"));
  ASSERT_EQ(replay.status, 0) << replay.err;
  const std::string simTrace = readFile(path("sim-trace.txt"));
  // The whole traces are compared, line by line and in order, not just the dumps.
  EXPECT_EQ(lines(simTrace), lines(trace));
  // Two empty traces would also be equal; this makes sure there was something to compare.
  EXPECT_GT(lines(trace).size(), 10u);
  EXPECT_EQ(eventLines(trace, "dump").size(), 2u) << "the script's dumps, in the player's trace too";
}

// Three fingers on the map: the first drags the world, a second and a third come down beside it,
// move (between the window's pixels too) and lift. The player gives each its own finger at the
// runner's very point, as the runner does: the runner's trace line for line; the recording names
// them as the script did and replays in the runner to the same trace.
TEST_F(PlayerTest, FingerLinesArePlayedAsFingersOfTheirOwnAndRecordedSo) {
  REQUIRE_DISPLAY();
  const std::string script = "wait 8\n"
                             "tap-picture gfx/ButtonMap1.png\n"
                             "wait 3\n"
                             "touch 900 620\n"
                             "move 800 620\n"
                             "finger 1 touch 300 620\n"
                             "finger 1 move 340.4375 620.5625\n"
                             "move 700 620\n"
                             "finger 2 touch 512 600\n"
                             "finger 1 release 340.4375 620.5625\n"
                             "finger 2 move 500.375 499.625\n"
                             "move 600 620\n"
                             "finger 2 release 500.375 499.625\n"
                             "release 600 620\n"
                             "wait 0.5\n"
                             "dump\n";
  writeScript("fingers.txt", script);
  const Outcome r =
      play("--script " + path("fingers.txt") + " --record " + path("rec.txt") + " --trace " + path("player-trace.txt"),
           13.5);
  ASSERT_EQ(r.status, 0) << r.err;
  const Outcome runner = run("airport-sim", "--settings " + path("sim-settings") + " --trace " + path("sim-trace.txt") +
                                                " " + path("fingers.txt"));
  ASSERT_EQ(runner.status, 0) << runner.err;
  const std::string trace = readFile(path("player-trace.txt"));
  EXPECT_EQ(lines(trace), lines(readFile(path("sim-trace.txt"))));

  const std::string recording = readFile(path("rec.txt"));
  for (const char* line :
       {"\nfinger 1 touch 300 620\n", "\nfinger 1 move 340.4375 620.5625\n", "\nfinger 2 touch 512 600\n",
        "\nfinger 1 release 340.4375 620.5625\n", "\nfinger 2 move 500.375 499.625\n",
        "\nfinger 2 release 500.375 499.625\n", "\nrelease 600 620\n"}) {
    EXPECT_TRUE(contains(recording, line)) << line << " in\n" << recording;
  }
  std::filesystem::remove(path("sim-settings"));
  const Outcome replay = run("airport-sim", "--settings " + path("sim-settings") + " --trace " +
                                                path("replay-trace.txt") + " " + path("rec.txt"));
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(lines(readFile(path("replay-trace.txt"))), lines(trace));
}

// The gate's questions were the same after every start (the game's generator, seeded with 0 at
// launch): a child who watched a grown-up once could repeat the taps. Every start of the player
// seeds the gate afresh, and its recording begins with that seed: replayed, each start's seed
// shows its own questions. The runner, given no seed, asks the same every time.
TEST_F(PlayerTest, EveryStartOfThePlayerAsksOtherQuestionsAtTheGate) {
  REQUIRE_DISPLAY();
  std::vector<std::string> seeds;
  std::set<std::vector<int>> asked;
  for (int start = 0; start < 5; ++start) {
    const std::string recording = path("start-" + std::to_string(start) + ".txt");
    const Outcome r = play("--mute --record " + recording, 0.2);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string first;
    for (const std::string& line : lines(readFile(recording))) {
      if (!line.empty() && line.front() != '#') {
        first = line;
        break;
      }
    }
    ASSERT_EQ(first.rfind("gate-seed ", 0), 0U) << "the recording starts with the gate's seed: " << first;
    seeds.push_back(first);
    writeScript("visit.txt", first + "\n" + kToTheGate + "dump\n");
    const Outcome visit = run("airport-sim", "--trace " + path("visit-trace.txt") + " " + path("visit.txt"));
    ASSERT_EQ(visit.status, 0) << visit.err;
    const std::vector<int> questions = gateQuestions(readFile(path("visit-trace.txt")));
    ASSERT_EQ(questions.size(), 3U);
    asked.insert(questions);
  }
  EXPECT_GT(std::set<std::string>(seeds.begin(), seeds.end()).size(), 1U) << ::testing::PrintToString(seeds);
  EXPECT_GT(asked.size(), 1U) << "five starts, one set of questions";

  writeScript("fixed.txt", std::string(kToTheGate) + "dump\n");
  std::set<std::vector<int>> fixed;
  for (int run = 0; run < 2; ++run) {
    const Outcome r = this->run("airport-sim", "--trace " + path("fixed-trace.txt") + " " + path("fixed.txt"));
    ASSERT_EQ(r.status, 0) << r.err;
    fixed.insert(gateQuestions(readFile(path("fixed-trace.txt"))));
  }
  EXPECT_EQ(fixed.size(), 1U) << "the runner's own seed is fixed";
}

// A grown-up through the gate into the parents' settings, recorded: the recording carries the
// gate's seed and replays in the runner to the player's very trace, and without that line the
// same taps answer other questions and lead nowhere.
TEST_F(PlayerTest, AVisitThroughTheGateRecordedReplaysToTheSameTrace) {
  REQUIRE_DISPLAY();
  const std::string seed = "gate-seed 3141592653\n";
  writeScript("look.txt", seed + kToTheGate + "dump\n");
  const Outcome look = run("airport-sim", "--trace " + path("look-trace.txt") + " " + path("look.txt"));
  ASSERT_EQ(look.status, 0) << look.err;
  std::string answers;
  for (const int q : gateQuestions(readFile(path("look-trace.txt")))) {
    answers +=
        std::string("tap-picture gfx/ButtonChoose") + static_cast<char>('A' + gate::expectedLetter(q) - 1) + "1.png\n";
  }
  writeScript("session.txt", seed + kToTheGate + answers +
                                 "tap-picture gfx/ButtonOpen2.png\nwait 2\n"
                                 "tap-picture gfx/Settings/ButtonRate1.png\nwait 0.5\n");
  const Outcome r = play(
      "--script " + path("session.txt") + " --record " + path("rec.txt") + " --trace " + path("player-trace.txt"), 19);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string trace = readFile(path("player-trace.txt"));
  EXPECT_TRUE(contains(trace, R"("to":"SceneSetting")")) << "the right answers open the settings";
  EXPECT_TRUE(contains(trace, R"("event":"bridge","method":"showRate")")) << trace;
  const std::string recording = readFile(path("rec.txt"));
  EXPECT_TRUE(contains(recording, "\ngate-seed 3141592653\n")) << recording;

  const Outcome replay = run("airport-sim", "--trace " + path("sim-trace.txt") + " " + path("rec.txt"));
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(lines(readFile(path("sim-trace.txt"))), lines(trace));

  std::string withoutSeed;
  for (const std::string& line : lines(recording)) {
    if (line.rfind("gate-seed ", 0) != 0) {
      withoutSeed += line + "\n";
    }
  }
  writeScript("unseeded.txt", withoutSeed);
  const Outcome unseeded = run("airport-sim", "--trace " + path("unseeded-trace.txt") + " " + path("unseeded.txt"));
  ASSERT_EQ(unseeded.status, 0) << unseeded.err;
  EXPECT_FALSE(contains(readFile(path("unseeded-trace.txt")), R"("method":"showRate")"))
      << "the seed is what makes the same taps the right answers";
}

TEST_F(PlayerTest, ALostGraphicsContextComesBackWithEveryPicture) {
  REQUIRE_DISPLAY();
  writeScript("plain.txt", "wait 7\n");
  // 6 + 1 seconds is as long as the plain script's 7, so both pictures are taken at the same game
  // time, one of them a second after the context was lost.
  writeScript("lost.txt", "wait 6\nsurface\nwait 1\n");
  const Outcome plain = play("--script " + path("plain.txt") + " --screenshot " + path("plain.png") + " --trace " +
                                 path("plain-trace.txt"),
                             7);
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Both runs use the same settings file; the second has to start without what the first may have
  // stored.
  std::filesystem::remove(path("settings"));
  const Outcome lost = play("--script " + path("lost.txt") + " --screenshot " + path("lost.png") + " --trace " +
                                path("lost-trace.txt") + " --record " + path("lost-rec.txt"),
                            7);
  ASSERT_EQ(lost.status, 0) << lost.err;
  EXPECT_FALSE(contains(lost.err, "cannot reload")) << lost.err;
  const std::string plainShot = readFile(path("plain.png"));
  // Two missing pictures would both read as empty and pass the comparison below.
  ASSERT_FALSE(plainShot.empty());
  // Compared inside EXPECT_TRUE, so that a failure does not print the bytes of two PNG files.
  EXPECT_TRUE(plainShot == readFile(path("lost.png"))) << "the menu is drawn exactly as without the loss";
  // The game itself must not notice the loss: its trace is the same with and without it.
  EXPECT_EQ(lines(readFile(path("plain-trace.txt"))), lines(readFile(path("lost-trace.txt"))));
  EXPECT_TRUE(contains(readFile(path("lost-rec.txt")), "\nsurface\n"));
}

TEST_F(PlayerTest, WithoutASoundDeviceTheGameRunsSilent) {
  REQUIRE_DISPLAY();
  // SDL knows no driver of this name, so opening the sound device fails. That must cost a message
  // and not the run.
  const Outcome r = play("--trace " + path("trace.txt"), 9, "SDL_AUDIODRIVER=no-such-device");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.err, "the game runs silent")) << r.err;
  const std::string trace = readFile(path("trace.txt"));
  // The trace records what the game asked for, so the theme is in it even though nothing can be
  // heard.
  EXPECT_TRUE(contains(trace, R"("event":"music","action":"play","name":"sfx/theme.ogg")")) << trace;
  EXPECT_TRUE(contains(trace, R"("to":"SceneMenu")"));
}

TEST_F(PlayerTest, MuteRunsWithoutOpeningTheSoundDevice) {
  REQUIRE_DISPLAY();
  // The same unusable driver as in the test above. If --mute still tried to open it, stderr would
  // complain.
  const Outcome r = play("--mute --trace " + path("trace.txt"), 1, "SDL_AUDIODRIVER=no-such-device");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(contains(r.err, "no sound device")) << r.err;
  EXPECT_TRUE(contains(readFile(path("trace.txt")), "sfx/splashtovirilo.ogg"));
}

// A trace or a recording that cannot be written (here a full disk: /dev/full takes no byte) is an
// error in both programs, as a bad script line is: a message naming the file and status 2, rather
// than a run that looks fine and left nothing.
TEST_F(PlayerTest, ATraceOrRecordingThatCannotBeWrittenIsAnError) {
  REQUIRE_DISPLAY();
  if (!fs::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full here";
  }
  writeScript("script.txt", "wait 1\ntap 512 384\n");
  struct Case {
    const char* program;
    std::string arguments;
    const char* says;
  };
  const Case cases[] = {
      {"airport-sim", "--trace /dev/full " + path("script.txt"), "cannot write the trace /dev/full (No space left"},
      {"airport-trip", "--trace /dev/full", "cannot write the trace /dev/full (No space left"},
      {"airport-trip", "--record /dev/full", "cannot write the recording /dev/full (No space left"},
      {"airport-trip", "--script " + path("script.txt") + " --record /dev/full",
       "cannot write the recording /dev/full (No space left"},
  };
  for (const Case& c : cases) {
    const Outcome r = std::string(c.program) == "airport-sim" ? run(c.program, c.arguments) : play(c.arguments, 2);
    EXPECT_EQ(r.status, 2) << c.program << " " << c.arguments << ": " << r.err;
    EXPECT_TRUE(contains(r.err, c.says)) << c.program << " " << c.arguments << ": " << r.err;
  }
}

// Both programs read a script with the same grammar: a line one of them refuses, the other refuses
// too, with the same message for the same line, before anything runs in the player.
TEST_F(PlayerTest, TheRunnerAndThePlayerRefuseTheSameLinesWithTheSameMessage) {
  struct Case {
    const char* line;
    const char* says; // part of the message
  };
  const Case cases[] = {
      {"tap 1e300 1e300", "within a million points of the screen"},
      {"touch 1000000.5 0", "within a million points of the screen"},
      {"move 1 -3e38", "within a million points of the screen"},
      {"drag 0 0 1 -1e7 0.5", "within a million points of the screen"},
      {"release 5", "expected: release X Y"},
      {"tap 1 2 3", "expected: tap X Y"},
      {"wait 86400.5", "longer than a day"},
      {"wait -0.1", "cannot be negative"},
      {"drag 1 2 3 4 1e5", "longer than a day"},
      {"drag 1 2 3 4", "expected: drag X1 Y1 X2 Y2 S"},
      {"wait 1s", "not a number: '1s'"},
      {"wait 0x", "not a number: '0x'"},
      {"wait 1e999", "not a number: '1e999'"},
      {"tilt nan", "not a number: 'nan'"},
      {"tilt", "expected: tilt AX"},
      {"tap-picture", "expected: tap-picture NAME [K]"},
      {"tap-picture gfx/A.png 1 2", "expected: tap-picture NAME [K]"},
      {"tap-picture gfx/A.png 0", "K must be a whole number from 1: '0'"},
      {"tap-picture gfx/A.png 2.5", "K must be a whole number from 1"},
      {"tap-picture gfx/A.png 1e7", "K must be a whole number from 1"},
      {"surface now", "surface takes no arguments"},
      {"dump all", "dump takes no arguments"},
      {"WAIT 1", "unknown command 'WAIT'"},
      {"wait 1 # a comment after a command", "expected: wait S"},
      {"finger 10 touch 1 2", "K must be a whole number from 0 to 9: '10'"},
      {"finger 1 drag 1 2 3 4 1", "a finger can touch, move or release: 'drag'"},
      {"finger 2 release 5", "finger 2: expected: release X Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    writeScript("bad.txt", std::string("wait 0.1\n# line 3 is the bad one\n") + c.line + "\nwait 1\n");
    const Outcome runner = run("airport-sim", "--settings " + path("settings") + " " + path("bad.txt"));
    const Outcome player = run("airport-trip", "--settings " + path("settings") + " --script " + path("bad.txt"));
    EXPECT_EQ(runner.status, 2) << runner.err;
    EXPECT_EQ(player.status, 2) << player.err;
    EXPECT_TRUE(contains(runner.err, "airport-sim: line 3: ")) << runner.err;
    EXPECT_TRUE(contains(player.err, "airport-trip: script " + path("bad.txt") + ": line 3: ")) << player.err;
    EXPECT_TRUE(contains(messageFor(runner.err, 3), c.says)) << runner.err;
    EXPECT_EQ(messageFor(player.err, 3), messageFor(runner.err, 3));
  }
}

// What one program plays, the other plays too; a dump is the same in both traces, and a picture
// that is not on screen stops both at the same line with the same message.
TEST_F(PlayerTest, TheRunnerAndThePlayerPlayTheSameLines) {
  REQUIRE_DISPLAY();
  const char* const good[] = {
      "tap 1000000 -1000000",
      "touch 512 384",
      "move 0.125 767.875",
      "release 512 384",
      "finger 1 touch 512 384",
      "finger 9 move 0.125 767.875",
      "finger 2 release 1000000 -1000000",
      "drag 0 0 1024 768 0.2",
      "wait 0",
      "wait 0x1p-4",
      "tilt -0.5",
      "back",
      "background",
      "foreground",
      "surface",
      "dump",
      "tap-picture gfx/SceneSplash/BGSplash.png",
      "tap-picture gfx/SceneSplash/BGSplash.png 1",
      "   # a comment after blanks",
      "#",
      "",
  };
  for (const char* line : good) {
    SCOPED_TRACE(line);
    writeScript("good.txt", std::string("wait 0.1\n") + line + "\ndump\nwait 0.1\n");
    const Outcome runner = run("airport-sim", "--settings " + path("sim-settings") + " --trace " +
                                                  path("sim-trace.txt") + " " + path("good.txt"));
    const Outcome player = play("--script " + path("good.txt") + " --trace " + path("player-trace.txt"), 0.5);
    std::filesystem::remove(path("settings"));
    std::filesystem::remove(path("sim-settings"));
    EXPECT_EQ(runner.status, 0) << runner.err;
    EXPECT_EQ(player.status, 0) << player.err;
    EXPECT_FALSE(contains(player.err, "script")) << player.err;
    const auto dumps = eventLines(readFile(path("sim-trace.txt")), "dump");
    EXPECT_FALSE(dumps.empty());
    EXPECT_EQ(eventLines(readFile(path("player-trace.txt")), "dump"), dumps);
  }

  writeScript("missing.txt", "wait 0.1\ntap-picture gfx/SceneSplash/BGSplash.png 2\n");
  const Outcome runner = run("airport-sim", "--settings " + path("sim-settings") + " " + path("missing.txt"));
  const Outcome player = play("--script " + path("missing.txt"), 0.5);
  EXPECT_EQ(runner.status, 2) << runner.err;
  EXPECT_EQ(player.status, 2) << player.err;
  EXPECT_EQ(messageFor(runner.err, 2), "no visible node number 2 showing gfx/SceneSplash/BGSplash.png (1 shown)");
  EXPECT_EQ(messageFor(player.err, 2), messageFor(runner.err, 2));
}

// A sound that is not there is named once, as the engine guide says, and not again by the mixer
// that then has nothing to play: an effect of the splash and the menu's music, on SDL's silent
// device (which mixes as a real one would).
TEST_F(PlayerTest, AMissingSoundIsNamedOnceWithASoundDevice) {
  REQUIRE_DISPLAY();
  const std::string assets = path("assets");
  // The sounds are deleted from a copy, since the real asset directory is shared with the other
  // tests.
  fs::copy(AIRPORT_ASSET_DIR, assets, fs::copy_options::recursive);
  const std::vector<std::string> missing = {"sfx/splashtovirilo.ogg", "sfx/theme.ogg"};
  for (const auto& name : missing) {
    fs::remove(fs::path(assets) / name);
  }
  // 12 seconds take the game through the splash, which plays the effect, and into the menu, which
  // starts the theme.
  const Outcome r = play("--assets " + assets + " --trace " + path("trace.txt"), 12);
  ASSERT_EQ(r.status, 0) << r.err;
  // Only with an open device does the mixer take part, and only then could it name the missing
  // sound a second time.
  EXPECT_FALSE(contains(r.err, "no sound device")) << "the silent device opened: " << r.err;
  const std::string trace = readFile(path("trace.txt"));
  for (const auto& name : missing) {
    EXPECT_TRUE(contains(trace, "\"name\":\"" + name + "\"")) << name << " was asked for";
    std::vector<std::string> about;
    for (const std::string& line : lines(r.err)) {
      if (contains(line, name)) {
        about.push_back(line);
      }
    }
    // Exactly one line may name the file. ASSERT, because front() below must not be called on an
    // empty vector.
    ASSERT_EQ(about.size(), 1U) << r.err;
    EXPECT_TRUE(contains(about.front(), "cannot find sound " + name)) << about.front();
  }
}

// Off the screen, both programs play a script alike: a point beyond an edge is felt at the edge
// (the map dragged far past it scrolls as if to the edge), and a node whose centre is off the
// screen stops both at its tap-picture line with the same message.
TEST_F(PlayerTest, TheRunnerAndThePlayerFeelPointsOffTheScreenAtItsEdge) {
  REQUIRE_DISPLAY();
  const std::string toMap = "wait 10\ntap-picture gfx/ButtonMap1.png\nwait 3\n";
  std::vector<std::string> runnerDumps;
  // The points are far outside the screen but within the million the grammar allows. One drag goes
  // far left and ends below the screen, the other goes far right and above it.
  for (const char* drag : {"touch 500 400\nmove -3000 400\nrelease -3000 -900\n", "drag 500 400 1e5 900 0.5\n"}) {
    SCOPED_TRACE(drag);
    writeScript("off.txt", toMap + drag + "wait 1\ndump\n");
    const Outcome runner = run("airport-sim", "--settings " + path("sim-settings") + " --trace " +
                                                  path("sim-trace.txt") + " " + path("off.txt"));
    // The longer script takes 10 + 3 + 0.5 + 1 = 14.5 seconds, so the player needs more than that
    // to reach the dump.
    const Outcome player = play("--script " + path("off.txt") + " --trace " + path("player-trace.txt"), 16);
    std::filesystem::remove(path("settings"));
    std::filesystem::remove(path("sim-settings"));
    ASSERT_EQ(runner.status, 0) << runner.err;
    ASSERT_EQ(player.status, 0) << player.err;
    const auto dumps = eventLines(readFile(path("sim-trace.txt")), "dump");
    ASSERT_EQ(dumps.size(), 1U);
    EXPECT_TRUE(contains(dumps.front(), "SceneMap"));
    EXPECT_EQ(eventLines(readFile(path("player-trace.txt")), "dump"), dumps);
    runnerDumps.push_back(dumps.front());
  }
  // Both entries exist here: a failed ASSERT in the loop leaves the whole test. Equal dumps would
  // mean that the drags did not move the map, and the comparisons above would show nothing.
  EXPECT_NE(runnerDumps[0], runnerDumps[1]) << "the two drags leave the map in different places";

  writeScript("lost.txt", toMap + "tap-picture gfx/ButtonLost1.png\n");
  const Outcome runner = run("airport-sim", "--settings " + path("sim-settings") + " " + path("lost.txt"));
  const Outcome player = play("--script " + path("lost.txt"), 16);
  EXPECT_EQ(runner.status, 2) << runner.err;
  EXPECT_EQ(player.status, 2) << player.err;
  EXPECT_TRUE(contains(messageFor(runner.err, 4), "showing gfx/ButtonLost1.png is off the screen")) << runner.err;
  EXPECT_EQ(messageFor(player.err, 4), messageFor(runner.err, 4));
}
