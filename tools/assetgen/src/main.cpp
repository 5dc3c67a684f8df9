// assetgen: draws every picture and synthesises every sound the game names, from the manifests
// under assets/, into the asset root (gfx/, sfx/, fonts/). Two runs give the same bytes.
#include "ContactSheet.h"
#include "Manifest.h"
#include "Pictures.h"
#include "Png.h"
#include "Sounds.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Strings left empty mean the option was not given. parseArgs insists on pictures and out alone;
// main checks the font once it knows that it is not making contact sheets.
struct Args {
  std::string pictures, sounds, font, fontLicence, out, contactSheets;
  // 0 means one thread for each that the hardware reports. Either way main allows at most 16.
  unsigned jobs = 0;
  bool quiet = false;
};

void usage() {
  std::cerr << "usage: assetgen --pictures FILE --sounds FILE --font TTF --font-licence FILE --out DIR\n"
               "                [--jobs N] [--quiet]\n"
               "       assetgen --pictures FILE --out DIR --contact-sheets DIR\n";
}

// Fills `a` from the command line, where the last of a repeated option wins. An unknown option
// gives false, and so does a line without --pictures or --out, which both modes need.
bool parseArgs(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    // Moves i on to the value, so that the loop goes on with the option after it. The next word is
    // taken whatever it looks like: "--font --quiet" sets the font to "--quiet".
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        return false;
      }
      v = argv[++i];
      return true;
    };
    bool ok = true;
    if (k == "--pictures") {
      ok = value(a.pictures);
    } else if (k == "--sounds") {
      ok = value(a.sounds);
    } else if (k == "--font") {
      ok = value(a.font);
    } else if (k == "--font-licence") {
      ok = value(a.fontLicence);
    } else if (k == "--out") {
      ok = value(a.out);
    } else if (k == "--contact-sheets") {
      ok = value(a.contactSheets);
    } else if (k == "--jobs") {
      std::string v;
      ok = value(v);
      a.jobs = static_cast<unsigned>(std::stoul(v));
    } else if (k == "--quiet") {
      a.quiet = true;
    } else {
      ok = false;
    }
    if (!ok) {
      return false;
    }
  }
  return !a.pictures.empty() && !a.out.empty();
}

// Runs fn(i) for i in [0, n) on a few threads; the first failure is kept and reported.
template <typename Fn> std::string runParallel(size_t n, unsigned jobs, Fn fn) {
  // Each worker takes its next index from this one counter, so every i goes to exactly one thread
  // and a free thread always gets the next job. An index of n or more tells the worker to stop.
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::string firstError;
  // The id runs from 0 to jobs - 1 and stays with one thread, so fn can use it to pick things that
  // belong to that thread.
  auto worker = [&](unsigned id) {
    for (;;) {
      const size_t i = next++;
      if (i >= n) {
        return;
      }
      try {
        fn(i, id);
      } catch (const std::exception& e) {
        // Several workers can fail at once, hence the lock. The loop goes on after a failure, so
        // the other jobs still run, and the error kept is the first in time, not the one with the
        // lowest index.
        std::lock_guard<std::mutex> lock(mutex);
        if (firstError.empty()) {
          firstError = e.what();
        }
      }
    }
  };
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread is worker 0; with jobs = 1 no thread is started.
  for (unsigned t = 1; t < jobs; ++t) {
    threads.emplace_back(worker, t);
  }
  worker(0);
  // The workers use this function's locals by reference, so all must have ended before it returns.
  // After the joins firstError can be read without the lock.
  for (auto& t : threads) {
    t.join();
  }
  return firstError;
}

// Replaces the file's contents. A stream that failed to open stays failed through the write, so
// the one test below covers both cases.
void writeBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

} // namespace

// Exit status: 0 when all went well, 1 for a failure in the work, 2 for a wrong command line. Both
// manifests are parsed before main creates a folder or starts a thread.
int main(int argc, char** argv) {
  Args args;
  if (!parseArgs(argc, argv, args)) {
    usage();
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<PictureRow> pictures;
  std::vector<SoundRow> sounds;
  try {
    pictures = parsePictures(readFile(args.pictures), args.pictures, styleRules());
    if (!args.sounds.empty()) {
      sounds = parseSounds(readFile(args.sounds), args.sounds, soundKinds());
    }
  } catch (const std::exception& e) {
    std::cerr << "assetgen: " << e.what() << "\n";
    return 1;
  }

  // This mode draws no pictures of the manifest anew and ends here, before the font check, so the
  // font may be empty.
  if (!args.contactSheets.empty()) {
    try {
      writeContactSheets(pictures, args.out, args.contactSheets, args.font);
    } catch (const std::exception& e) {
      std::cerr << "assetgen: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }

  if (args.font.empty() || !fs::is_regular_file(args.font)) {
    std::cerr << "assetgen: the font '" << args.font
              << "' is missing; install Debian's fonts-dosis (deps/assets.txt lists it)\n";
    return 1;
  }
  unsigned jobs = args.jobs ? args.jobs : std::max(1u, std::thread::hardware_concurrency());
  // On 32 hardware threads this gives 16, and --jobs 40 gives 16 too. The max above covers
  // hardware_concurrency() returning 0, which it may do when the number is unknown.
  jobs = std::min(jobs, 16u);

  const fs::path out(args.out);
  // Folders are made before the threads start. An error here is not reported at once: for a sound,
  // writeBytes then throws and the message names the row.
  std::error_code ec;
  for (const auto& row : pictures) {
    fs::create_directories((out / row.path).parent_path(), ec);
  }
  for (const auto& row : sounds) {
    fs::create_directories((out / row.name).parent_path(), ec);
  }
  fs::create_directories(out / "fonts", ec);

  // Fonts are per thread: FreeType faces must not be shared between threads.
  std::vector<std::unique_ptr<Fonts>> fonts;
  try {
    // One for each worker id, so that fonts[id] below is used by a single thread.
    for (unsigned i = 0; i < jobs; ++i) {
      fonts.push_back(std::make_unique<Fonts>(args.font));
    }
  } catch (const std::exception& e) {
    std::cerr << "assetgen: " << e.what() << "\n";
    return 1;
  }
  const Catalogue catalogue(pictures);

  // Big pictures first, so that the last jobs to run are short ones.
  std::vector<size_t> order(pictures.size());
  for (size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  // Sorts indices by area, so the rows stay where the catalogue was built from them: 800 x 600
  // comes before 100 x 50. Rows of equal area keep their manifest order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return static_cast<long>(pictures[a].size.w) * pictures[a].size.h >
           static_cast<long>(pictures[b].size.w) * pictures[b].size.h;
  });
  // Sounds go first: the tunes and spoken words take longest.
  const size_t total = sounds.size() + pictures.size();
  std::string error = runParallel(total, jobs, [&](size_t i, unsigned id) {
    // One range of indices covers both lists. With 3 sounds, i = 0 to 2 are the sounds and i = 3
    // is order[0], the biggest picture.
    if (i < sounds.size()) {
      const auto& row = sounds[i];
      try {
        writeBytes(out / (row.name + ".ogg"), renderSound(row));
      } catch (const std::exception& e) {
        // Puts manifest, line and name before the message, since runParallel passes on nothing but
        // the text.
        throw std::runtime_error(args.sounds + ":" + std::to_string(row.line) + ": " + row.name + ": " + e.what());
      }
      return;
    }
    const auto& row = pictures[order[i - sounds.size()]];
    try {
      const OwnedSurface surface(renderPicture(row, *fonts[id], catalogue));
      writePng(surface.get(), (out / row.path).string());
    } catch (const std::exception& e) {
      throw std::runtime_error(args.pictures + ":" + std::to_string(row.line) + ": " + row.path + ": " + e.what());
    }
  });
  if (error.empty()) {
    try {
      // The font is copied after all the drawing has succeeded. Without overwrite_existing a
      // second run into the same folder would fail here.
      fs::copy_file(args.font, out / "fonts" / "Dimbo.ttf", fs::copy_options::overwrite_existing);
      std::ofstream licence(out / "fonts" / "LICENSE-Dimbo.txt", std::ios::trunc);
      licence << "fonts/Dimbo.ttf is the font Dosis Bold, unmodified (an OpenType file under the name the game\n"
                 "reads), as Debian's package fonts-dosis ships it. Its copyright and licence (SIL Open Font\n"
                 "License 1.1):\n\n";
      if (!args.fontLicence.empty()) {
        licence << readFile(args.fontLicence);
      }
      if (!licence) {
        throw std::runtime_error("cannot write the font licence");
      }
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (!error.empty()) {
    std::cerr << "assetgen: " << error << "\n";
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!args.quiet) {
    std::printf("assetgen: %zu pictures, %zu sounds and the font in %.1f s on %u threads\n", pictures.size(),
                sounds.size(), seconds, jobs);
  }
  return 0;
}
