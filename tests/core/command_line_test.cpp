// The hosts' one way of reading a command line (hosts/common/command_line.h), on a program with
// each kind of option: what is taken, and what is said of a wrong line.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/common/command_line.h"

namespace {

// Runs the command-line parser on short lists of words and compares what it reports and stores
// with what is expected. Each run goes through read(), which sets up a new parser, parses once,
// and returns the outcome together with the values the options wrote. The table of cases checks
// the error text and the help flag; the last test also checks the stored values.
struct Read {
  bool mute = false;
  long long width = 0;
  // Optional, so that an option never given can be told from a given 0, which lies within the
  // accepted range.
  std::optional<double> seconds;
  std::string name;
  std::string label;
  std::string script;
  hosts::CommandLine::Outcome outcome;
};

// The options write into the local r by reference, so all of them are registered before the parse,
// and the parse is over before r is returned.
Read read(std::vector<const char*> args, bool withArgument) {
  using hosts::CommandLine;
  Read r;
  CommandLine line;
  line.flag("--mute", r.mute);
  line.option("--width",
              CommandLine::wholeNumber(
                  1, 10, [&r](long long v) { r.width = v; },
                  [](const std::string& v) { return "--width takes a whole number from 1 to 10, not " + v; }));
  line.option("--seconds", CommandLine::seconds("--seconds", [&r](double s) { r.seconds = s; }));
  line.option("--name", r.name);
  line.option("--label", CommandLine::nonEmpty("--label", r.label));
  if (withArgument) {
    line.argument("SCRIPT", r.script);
    // Supplies the error for a word beyond the one argument: with "a" and "b", "a" fills the
    // script and "b" gets this message.
    line.whenStray([](const std::string&) { return std::string("only one script may be given"); });
  }
  // The parser expects the layout main() gets, with the program's name first: {"--mute"} is passed
  // as two words.
  args.insert(args.begin(), "program");
  r.outcome = line.parse(static_cast<int>(args.size()), args.data());
  return r;
}

struct Case {
  std::vector<const char*> args;
  bool withArgument;
  const char* error; // empty: taken
  bool help;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// The quotes keep an empty argument visible as ''.
void PrintTo(const Case& c, std::ostream* out) {
  for (const char* a : c.args) {
    *out << "'" << a << "' ";
  }
}

class CommandLines : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(CommandLines, SayTheFirstThingWrong) {
  const Case& c = GetParam();
  const Read r = read(c.args, c.withArgument);
  EXPECT_EQ(r.outcome.error, c.error);
  EXPECT_EQ(r.outcome.help, c.help);
}

// Pairs with the same words swapped pin the left-to-right order: "--help" before "--bogus" gives
// help, after it the error. The word after "--width" is its value even when it looks like an
// option, as "--mute" does.
INSTANTIATE_TEST_SUITE_P(
    Hosts, CommandLines,
    ::testing::ValuesIn(std::vector<Case>{
        {{}, false, "", false},
        {{"--mute", "--width", "3", "--seconds", "1.5", "--name", "", "--label", "x"}, false, "", false},
        {{"--help"}, false, "", true},
        {{"-h"}, false, "", true},
        {{"--help", "--bogus"}, false, "", true},
        {{"--width", "3", "--help", "--width", "0"}, false, "", true},
        {{"--bogus", "--help"}, false, "unknown option --bogus", false},
        {{"--width", "0", "--help"}, false, "--width takes a whole number from 1 to 10, not 0", false},
        {{"--bogus"}, false, "unknown option --bogus", false},
        {{"-x"}, false, "unknown option -x", false},
        {{"--bogus", "--width", "0"}, false, "unknown option --bogus", false},
        {{"--width", "0", "--bogus"}, false, "--width takes a whole number from 1 to 10, not 0", false},
        {{"--width"}, false, "--width needs a value", false},
        {{"--mute", "--seconds"}, false, "--seconds needs a value", false},
        {{"--width", "--mute"}, false, "--width takes a whole number from 1 to 10, not --mute", false},
        {{"--width", "2.5"}, false, "--width takes a whole number from 1 to 10, not 2.5", false},
        {{"--width", "11"}, false, "--width takes a whole number from 1 to 10, not 11", false},
        {{"--seconds", "-1"}, false, "--seconds takes a number of seconds from 0 to 86400", false},
        {{"--seconds", "86401"}, false, "--seconds takes a number of seconds from 0 to 86400", false},
        {{"--seconds", "nan"}, false, "--seconds takes a number of seconds from 0 to 86400", false},
        {{"--label", ""}, false, "--label needs a non-empty value", false},
        {{"--mute=1"}, false, "--mute takes no value", false},
        {{"stray"}, false, "unknown option stray", false},
        {{"script.txt"}, true, "", false},
        {{"-"}, true, "", false},
        {{"a", "b"}, true, "only one script may be given", false},
        {{"a", "--bogus"}, true, "unknown option --bogus", false},
        {{"a", "b", "--width", "0"}, true, "only one script may be given", false},
    }));

// "--width" 3 then 4 leaves 4, "0x10" is read as hexadecimal 16, and "--mute" still counts after
// the script "-".
TEST(CommandLine, KeepsWhatItTakesAndTheLastOfAnOptionGivenTwice) {
  const Read r = read({"--width", "3", "--seconds", "0x10", "--name", "n", "--width", "4", "-", "--mute"}, true);
  ASSERT_EQ(r.outcome.error, "");
  EXPECT_TRUE(r.mute);
  EXPECT_EQ(r.width, 4);
  EXPECT_EQ(r.seconds, 16.0);
  EXPECT_EQ(r.name, "n");
  EXPECT_EQ(r.script, "-");
}
