// The player's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
  int width = 1024;
  int height = 768;
  bool fullscreen = false;
  bool mute = false;
  std::string assets;                 // empty: the tree beside the executable (defaultAssetRoot)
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

// Where the pictures, sounds and font are when --assets does not say: the first of the folders
// given relative to the executable's own folder that holds gfx/ (an installed tree first, then the
// build's), else the first of them, which the player then reports missing. Relative, so that a
// copied or installed player finds its own tree wherever it is and never the build tree it came from.
std::string defaultAssetRoot(const std::string& executableDir, const std::vector<std::string>& relativeCandidates);

// The folder holding the running program, from the kernel (Linux), else from argv[0]; empty when
// neither tells.
std::string executableDir(const char* argv0);

} // namespace desktop
