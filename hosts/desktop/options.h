// The player's command line.
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct Options {
  int width = 1024;
  int height = 768;
  bool fullscreen = false;
  bool mute = false;
  std::string assets;                 // empty: the build's generated tree
  std::string settings;               // empty: the per-user settings file
  std::string record;                 // an airport-sim script of what the player did
  std::string trace;                  // the trace, as airport-sim writes it
  std::string script;                 // an airport-sim script played as the player's input
  std::optional<double> exitAfter;    // seconds of frames, then quit
  std::string screenshot;             // a PNG of the window
  std::optional<double> screenshotAt; // when (seconds of frames); default: the last frame
  bool fast = false;                  // frames back to back rather than 60 a second
  bool stats = false;                 // frame figures on stderr at the end
};

struct ParsedOptions {
  Options options;
  bool help = false;
  std::string error; // non-empty: the command line is wrong
};

ParsedOptions parseOptions(int argc, const char* const* argv);
const char* usage();

// Where settings live for this user: $XDG_DATA_HOME/airport-trip/settings when XDG_DATA_HOME is an
// absolute path, else ~/.local/share/airport-trip/settings; empty when there is no home.
std::string defaultSettingsPath(const char* xdgDataHome, const char* home);

} // namespace desktop
