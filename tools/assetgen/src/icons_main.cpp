// assetgen-icons: the game's icon in every size the hosts ask for, and the web page's two pictures
// (see Icons.h). Two runs give the same bytes.
#include "Draw.h"
#include "Icons.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  std::string font;
  std::string out;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--font" && i + 1 < argc) {
      font = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--list") {
      list = true;
    } else {
      out.clear();
      break;
    }
  }
  if (list) {
    for (const assetgen::IconFile& f : assetgen::iconFiles()) {
      std::printf("%s %d\n", f.path.c_str(), f.size);
    }
    return 0;
  }
  if (font.empty() || out.empty()) {
    std::fputs("usage: assetgen-icons --font TTF --out DIR\n       assetgen-icons --list\n", stderr);
    return 2;
  }
  try {
    const assetgen::Fonts fonts(font);
    assetgen::writeIcons(out, fonts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen-icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
