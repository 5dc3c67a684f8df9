/*
 * Reads a program's arguments through CLI11 and gives the result as an Outcome, which exitFor()
 * turns into output and an exit code. Each registered option has a call-back that runs while the
 * line is being read: it first looks for an unknown argument further left, then stores the value.
 * A problem found there is thrown as Stop and ends the parse, so the leftmost mistake is the one
 * reported. Register everything before parse(), and keep the variables given by reference alive
 * until it returns.
 */
#include "hosts/common/command_line.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <set>
#include <utility>
#include <vector>

#include "hosts/common/numbers.h"
#include "hosts/common/script.h"

namespace hosts {

namespace {
// Thrown from an option's call-back, which CLI11 runs as the option is read, to stop at once.
struct Stop {
  // When this is true, error stays empty; parse() copies both into its Outcome.
  bool help = false;
  std::string error;
};
} // namespace

struct CommandLine::Parts {
  CLI::App app;
  // Both sets serve only to word parse()'s errors. Names are compared whole, so an option
  // registered as "-a,--all" would not be found under either spelling.
  std::set<std::string> valued; // the names of the options that take a value
  std::set<std::string> flags;
  std::function<std::string(const std::string&)> stray = [](const std::string& a) { return "unknown option " + a; };

  // "-x" is an unknown option, while "notes.txt" and a lone "-" go to the program's own wording in
  // stray.
  [[nodiscard]] std::string strayMessage(const std::string& argument) const {
    return argument.size() > 1 && argument.front() == '-' ? "unknown option " + argument : stray(argument);
  }
  // Before an option is taken: an argument before it that the program does not know is what is
  // wrong first.
  void nothingStrayBefore() {
    // During the parse this holds the unknown arguments met so far. In "junk --time abc" the
    // complaint is therefore about junk, not about abc.
    if (app.remaining_size() > 0) {
      throw Stop{false, strayMessage(app.remaining().front())};
    }
  }
};

CommandLine::CommandLine() : parts_(std::make_unique<Parts>()) {
  CLI::App& app = parts_->app;
  // What CLI11 does not know is told where it stands (nothingStrayBefore) or at the end.
  app.allow_extras();
  // Without a name this removes CLI11's built-in help flag, which would clash with the one added
  // next.
  app.set_help_flag();
  // As the call-back runs when the flag is read, "--help junk" shows the help, but "junk --help"
  // reports junk.
  app.add_flag_callback("-h,--help",
                        [this] {
                          parts_->nothingStrayBefore();
                          throw Stop{true, {}};
                        })
      ->trigger_on_parse();
}

CommandLine::~CommandLine() = default;

// The variable is written only when the flag is given, so its earlier value is the default.
// Turning the override off makes "--flag=VALUE" an error, which parse() words.
void CommandLine::flag(const std::string& name, bool& set) {
  parts_->flags.insert(name);
  parts_->app
      .add_flag_callback(name,
                         [this, &set] {
                           parts_->nothingStrayBefore();
                           set = true;
                         })
      ->disable_flag_override()
      ->trigger_on_parse();
}

// A Take returns nothing when it accepts the value, or else the message to show.
void CommandLine::option(const std::string& name, Take take) {
  parts_->valued.insert(name);
  parts_->app
      .add_option_function<std::string>(name,
                                        [this, take = std::move(take)](const std::string& value) {
                                          parts_->nothingStrayBefore();
                                          if (auto why = take(value)) {
                                            throw Stop{false, *why};
                                          }
                                        })
      ->trigger_on_parse();
}

// Accepts any text, the empty one included; nonEmpty() is the stricter choice.
void CommandLine::option(const std::string& name, std::string& text) {
  option(name, [&text](const std::string& value) -> std::optional<std::string> {
    text = value;
    return std::nullopt;
  });
}

// A name without a leading dash makes this positional for CLI11. It is left out of valued, as the
// name itself is not typed on the command line.
void CommandLine::argument(const std::string& name, std::string& text) {
  parts_->app
      .add_option_function<std::string>(name,
                                        [this, &text](const std::string& value) {
                                          parts_->nothingStrayBefore();
                                          text = value;
                                        })
      ->trigger_on_parse();
}

// Changes the wording for plain arguments only; those starting with a dash stay unknown options.
void CommandLine::whenStray(std::function<std::string(const std::string& argument)> why) {
  parts_->stray = std::move(why);
}

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // CLI11 takes a vector of arguments from its back, so they go in reversed and without the
  // program's name: "prog a b" becomes {"b", "a"}.
  for (int i = argc - 1; i >= 1; --i) {
    args.emplace_back(argv[i]);
  }
  const std::string last = argc > 1 ? argv[argc - 1] : "";
  // "--flag=VALUE"
  const auto flagGivenAValue = [&]() -> std::optional<std::string> {
    // Looks through the arguments as typed for a known flag before the first "=": "--quiet=1"
    // gives "--quiet takes no value".
    for (int i = 1; i < argc; ++i) {
      const std::string given = argv[i];
      if (const auto equals = given.find('=');
          equals != std::string::npos && parts_->flags.contains(given.substr(0, equals))) {
        return given.substr(0, equals) + " takes no value";
      }
    }
    return std::nullopt;
  };
  try {
    parts_->app.parse(args);
  } catch (const Stop& stop) {
    return {stop.help, stop.error};
  } catch (const CLI::ArgumentMismatch& e) {
    // An option that takes a value takes the next argument whatever it is: only the last can lack one.
    if (parts_->valued.contains(last)) {
      return {false, last + " needs a value"};
    }
    return {false, flagGivenAValue().value_or(e.what())};
  } catch (const CLI::ParseError& e) {
    // ArgumentMismatch is a kind of ParseError, so this handler has to come after it.
    return {false, e.what()};
  }
  // Catches what stands after the last option, where no call-back was left to notice it.
  if (parts_->app.remaining_size() > 0) {
    return {false, parts_->strayMessage(parts_->app.remaining().front())};
  }
  return {};
}

// No value means the program should go on. Help goes to standard output with code 0, an error to
// standard error with code 2.
std::optional<int> CommandLine::exitFor(const Outcome& outcome, const std::string& program, const std::string& usage) {
  if (outcome.help) {
    std::cout << usage << std::flush;
    return 0;
  }
  if (!outcome.error.empty()) {
    std::cerr << program << ": " << outcome.error << "\n" << usage << std::flush;
    return 2;
  }
  return std::nullopt;
}

CommandLine::Take CommandLine::seconds(const std::string& name, std::function<void(double)> keep) {
  return [name, keep = std::move(keep)](const std::string& value) -> std::optional<std::string> {
    const auto seconds = parseNumber(value);
    // Both ends of the range are accepted; keep is not called for a refused value.
    if (!seconds || *seconds < 0 || *seconds > script::kLongestTime) {
      return name + " takes a number of seconds from 0 to " + formatNumber(script::kLongestTime);
    }
    keep(*seconds);
    return std::nullopt;
  };
}

CommandLine::Take CommandLine::wholeNumber(long long least, long long most, std::function<void(long long)> keep,
                                           std::function<std::string(const std::string& value)> why) {
  return [least, most, keep = std::move(keep),
          why = std::move(why)](const std::string& value) -> std::optional<std::string> {
    const auto number = parseNumber(value);
    // 2.5 is refused because its floor is 2. The range is checked before the cast below, as
    // converting a double that long long cannot hold is undefined. Bounds beyond 2^53 may be
    // rounded in this comparison.
    if (!number || *number != std::floor(*number) || *number < static_cast<double>(least) ||
        *number > static_cast<double>(most)) {
      return why(value);
    }
    keep(static_cast<long long>(*number));
    return std::nullopt;
  };
}

// On an empty value the text keeps what it held.
CommandLine::Take CommandLine::nonEmpty(const std::string& name, std::string& text) {
  return [name, &text](const std::string& value) -> std::optional<std::string> {
    if (value.empty()) {
      return name + " needs a non-empty value";
    }
    text = value;
    return std::nullopt;
  };
}

} // namespace hosts
