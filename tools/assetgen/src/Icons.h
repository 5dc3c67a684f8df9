// The game's own icon and the few pictures the hosts show around the game (the web page's start
// button and its "turn the device" picture), drawn with the pictures' shared drawings so that they
// look like the game, at every size a desktop, a browser or a launcher asks for.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class Fonts;

struct IconFile {
  std::string path; // relative to the output folder
  int size = 0;     // pixels, square
};

// Every file writeIcons makes, in the order it makes them.
std::vector<IconFile> iconFiles();

// Writes every icon file under out: hicolor/NxN/apps/airport-trip.png (the desktop's theme sizes),
// web/ (the web app's icons, a maskable one, the favicon, the start button and the picture asking
// to turn a phone) and android/mipmap-*/ic_launcher.png. Throws std::runtime_error on failure.
void writeIcons(const std::string& out, const Fonts& fonts);

} // namespace assetgen
