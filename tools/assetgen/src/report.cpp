// sound-report: measures every sound of the manifest as the game decodes it and prints one row
// per sound: its length (and the manifest's, for loops), its A-weighted level, peak, where its
// energy lies, and for a loop the deepest dip and the longest gap across its seam, for any other
// sound how it ends. The asset tests check the same figures.
#include "Manifest.h"
#include "SoundMeasure.h"
#include "Sounds.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace assetgen;

int main(int argc, char** argv) {
  std::string manifest, dir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i];
    if (k == "--sounds") {
      manifest = argv[i + 1];
    } else if (k == "--dir") {
      dir = argv[i + 1];
    }
  }
  if (manifest.empty() || dir.empty()) {
    std::cerr << "usage: sound-report --sounds assets/sounds.txt --dir ASSET_ROOT\n";
    return 2;
  }
  std::vector<SoundRow> rows;
  try {
    rows = parseSounds(readFile(manifest), manifest, soundKinds());
  } catch (const std::exception& e) {
    std::cerr << "sound-report: " << e.what() << "\n";
    return 1;
  }
  std::printf("%-28s %-8s %6s %6s %7s %6s %6s %6s %6s  %s\n", "sound", "kind", "dur", "file", "level A", "peak",
              ">3kHz", "0.3-3k", "centre", "loop: dip dB / gap s;  else: end dB / fade s");
  std::vector<double> effects;
  int failed = 0;
  for (const SoundRow& row : rows) {
    std::ifstream in(fs::path(dir) / (row.name + ".ogg"), std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto samples = decodeOgg(bytes);
    if (!samples || samples->empty()) {
      std::printf("%-28s does not decode\n", row.name.c_str());
      ++failed;
      continue;
    }
    const bool loop = row.options.flag("loop");
    const SoundFigures f = measureSound(*samples, loop);
    char dur[16] = "-";
    if (row.options.has("dur")) {
      std::snprintf(dur, sizeof dur, "%.2f", row.options.num("dur"));
    }
    char tail[64];
    if (loop) {
      std::snprintf(tail, sizeof tail, "loop %6.1f / %.2f", f.deepestDip, f.longestGap);
    } else {
      std::snprintf(tail, sizeof tail, "     %6.1f / %.3f", f.endLevel, f.fadeOut);
    }
    std::printf("%-28s %-8s %6s %6.2f %7.1f %6.1f %5.0f%% %5.0f%% %6.0f  %s\n", row.name.c_str(), row.kind.c_str(), dur,
                f.seconds, f.levelA, f.peak, 100 * f.above3k, 100 * f.speakerBand, f.centre, tail);
    if (row.kind != "tune") {
      effects.push_back(f.levelA);
    }
  }
  if (!effects.empty()) {
    std::sort(effects.begin(), effects.end());
    std::printf("effects and voices: level A from %.1f to %.1f dB, median %.1f dB\n", effects.front(), effects.back(),
                effects[effects.size() / 2]);
  }
  return failed == 0 ? 0 : 1;
}
