/*
 * Turns the command line into options and works out the default places for settings and assets.
 * Parsing writes through pointers straight into the result, while the path helpers take the
 * environment's values and the candidate folders as arguments. The helpers report "nowhere" as an
 * empty string instead of throwing for a missing folder.
 */
#include "hosts/desktop/options.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "hosts/common/command_line.h"

namespace desktop {

namespace {
constexpr int kLargestWindow = 16384;
} // namespace

const char* usage() {
  return "usage: airport-trip [OPTIONS]\n"
         "Plays Airport Trip in a window: the left mouse button is a finger, Escape or Backspace the\n"
         "back key, the left and right arrows tilt the device, F11 toggles full screen.\n"
         "  --width N          window width in pixels (default 1024)\n"
         "  --height N         window height in pixels (default 768)\n"
         "  --fullscreen       start in full screen\n"
         "  --mute             no sound\n"
         "  --assets DIR       asset root holding gfx/, sfx/ and fonts/ (default: the tree installed\n"
         "                     beside the program, else the one its build generated)\n"
         "  --settings FILE    the settings file (default: $XDG_DATA_HOME/airport-trip/settings,\n"
         "                     else ~/.local/share/airport-trip/settings)\n"
         "  --record FILE      write what the player does as an airport-sim script\n"
         "  --trace FILE       write the trace (JSON lines, as airport-sim writes it)\n"
         "  --script FILE      play an airport-sim script as the player's input\n"
         "  --exit-after S     quit after S seconds of frames (S x 60 frames)\n"
         "  --screenshot FILE  write a PNG of the window (at the last frame, or see --screenshot-at)\n"
         "  --screenshot-at S  take the screenshot after S seconds of frames\n"
         "  --fast             run frames back to back instead of 60 a second\n"
         "  --stats            print frame figures (draw calls, milliseconds per frame) at the end\n"
         "  --help             this text\n";
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
  using hosts::CommandLine;
  ParsedOptions parsed;
  // The handlers registered below keep pointers into this struct, so it has to stay in place until
  // parse has run.
  Options& o = parsed.options;
  CommandLine line;
  for (auto [name, set] : {std::pair{"--fullscreen", &o.fullscreen}, std::pair{"--mute", &o.mute},
                           std::pair{"--fast", &o.fast}, std::pair{"--stats", &o.stats}}) {
    line.flag(name, *set);
  }
  for (auto [name, size] : {std::pair{"--width", &o.width}, std::pair{"--height", &o.height}}) {
    // The handlers run later, inside parse, when the loop's variables are gone; each therefore
    // captures its own copy of the pointer and the name.
    line.option(name, CommandLine::wholeNumber(
                          1, kLargestWindow, [kept = size](long long v) { *kept = static_cast<int>(v); },
                          [said = name](const std::string&) {
                            return std::string(said) + " takes a whole number of pixels from 1 to " +
                                   std::to_string(kLargestWindow);
                          }));
  }
  // The targets are optionals, so an option that was not given stays distinct from one given as a
  // number.
  for (auto [name, when] : {std::pair{"--exit-after", &o.exitAfter}, std::pair{"--screenshot-at", &o.screenshotAt}}) {
    line.option(name, CommandLine::seconds(name, [kept = when](double v) { *kept = v; }));
  }
  for (auto [name, text] :
       {std::pair{"--assets", &o.assets}, std::pair{"--settings", &o.settings}, std::pair{"--record", &o.record},
        std::pair{"--trace", &o.trace}, std::pair{"--script", &o.script}, std::pair{"--screenshot", &o.screenshot}}) {
    line.option(name, CommandLine::nonEmpty(name, *text));
  }
  const CommandLine::Outcome outcome = line.parse(argc, argv);
  parsed.help = outcome.help;
  parsed.error = outcome.error;
  // This can only be judged after the whole line is read, since the two options may come in either
  // order. An earlier error or a request for help takes precedence.
  if (parsed.error.empty() && !parsed.help && o.screenshotAt && o.screenshot.empty()) {
    parsed.error = "--screenshot-at needs --screenshot FILE";
  }
  return parsed;
}

std::string defaultSettingsPath(const char* xdgDataHome, const char* home) {
  std::string base;
  // A relative or empty XDG_DATA_HOME is ignored and the home folder is tried instead.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    base = xdgDataHome;
  } else if (home != nullptr && home[0] != '\0') {
    base = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  // Trailing slashes go so that the join below adds exactly one: "/data//" gives
  // "/data/airport-trip/settings", and "/" gives "/airport-trip/settings".
  while (!base.empty() && base.back() == '/') {
    base.pop_back();
  }
  return base + "/airport-trip/settings";
}

std::string defaultAssetRoot(const std::string& executableDir, const std::vector<std::string>& relativeCandidates) {
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  for (const std::string& relative : relativeCandidates) {
    if (!relative.empty()) {
      // Normalising works on the text alone and needs no existing folder: "/opt/game/bin" with
      // "../assets" becomes "/opt/game/assets". With an empty executableDir the candidate stays
      // relative to the working directory.
      candidates.push_back((fs::path(executableDir) / relative).lexically_normal().string());
    }
  }
  for (const std::string& candidate : candidates) {
    std::error_code ec;
    // With an error code passed in, a folder that is missing or cannot be examined counts as a no
    // and the search goes on.
    if (fs::is_directory(fs::path(candidate) / "gfx", ec)) {
      return candidate;
    }
  }
  return candidates.empty() ? std::string() : candidates.front();
}

std::string executableDir(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // A name without a slash was found through PATH and says nothing about the folder; ec then stays
  // set and the result is empty.
  if (ec && argv0 != nullptr && std::string(argv0).find('/') != std::string::npos) {
    // Reuses ec, so success here clears the failure of the link above.
    self = fs::absolute(argv0, ec);
  }
  if (ec || self.empty()) {
    return {};
  }
  return self.parent_path().string();
}

} // namespace desktop
