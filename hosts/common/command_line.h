// The command lines of the runner, the desktop player (and the web page's copy of it) and the soak,
// read one way (with CLI11). Options are taken in the order given: the first that is wrong is the
// one said, an argument that is no option of the program's counts as wrong where it stands, and
// --help (or -h) before either gives the help. The help text is the program's own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hosts {

class CommandLine {
public:
  // Why a value is refused (the whole message, "--width takes ..."), or nothing once it is kept.
  using Take = std::function<std::optional<std::string>(const std::string& value)>;

  CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;
  ~CommandLine();

  // "--name", which sets `set`.
  void flag(const std::string& name, bool& set);
  // "--name VALUE": the next argument, whatever it is, is the value (a missing one: "--name needs a
  // value").
  void option(const std::string& name, Take take);
  // "--name TEXT", any text.
  void option(const std::string& name, std::string& text);
  // The one argument that is no option (an airport-sim SCRIPT; "-" is one too).
  void argument(const std::string& name, std::string& text);
  // What is said of an argument that is no option when none, or no more, is taken: by default
  // "unknown option X"; an argument starting with "-" (but "-") is always an unknown option.
  void whenStray(std::function<std::string(const std::string& argument)> why);

  struct Outcome {
    bool help = false;
    std::string error; // non-empty: the command line is wrong
  };
  Outcome parse(int argc, const char* const* argv);
  // What a program does with an outcome: the help on standard output (status 0), or
  // "PROGRAM: error" and the help on standard error (status 2); nothing when the line is good.
  static std::optional<int> exitFor(const Outcome& outcome, const std::string& program, const std::string& usage);

  // Values as the programs take them.
  // Seconds from 0 to a day: "NAME takes a number of seconds from 0 to 86400".
  static Take seconds(const std::string& name, std::function<void(double)> keep);
  // A whole number from `least` to `most`, or `why` it is refused.
  static Take wholeNumber(long long least, long long most, std::function<void(long long)> keep,
                          std::function<std::string(const std::string& value)> why);
  // Any text but the empty one: "NAME needs a non-empty value".
  static Take nonEmpty(const std::string& name, std::string& text);

private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

} // namespace hosts
