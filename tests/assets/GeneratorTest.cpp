// The generator run on small manifests: a bad row stops it with the row's line and the reason,
// and a good one draws its pictures (with their frames) and sounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, named after the process and the test, for its manifests,
// the generated tree and the captured messages. Tests running side by side therefore do not
// overwrite each other's files.
class Generator : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("assetgen-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces a file of the same name, so a test can call run() again with another manifest. The
  // stream is a temporary, closed at the end of its statement, so the text is on disk before the
  // generator starts.
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }

  // Runs the generator; returns its exit status and keeps what it printed on stderr.
  int run(const std::string& pictures, const std::string& sounds = "") {
    std::string cmd = std::string("\"") + ASSETGEN_EXE + "\" --quiet --jobs 1 --pictures \"" +
                      write("pictures.txt", pictures).string() + "\" --font \"" + ASSETGEN_FONT + "\" --out \"" +
                      (dir_ / "out").string() + "\"";
    // Without sounds the option is left out altogether, so a sounds.txt from an earlier run in the
    // same test is not read.
    if (!sounds.empty()) {
      cmd += " --sounds \"" + write("sounds.txt", sounds).string() + "\"";
    }
    cmd += " 2> \"" + (dir_ / "stderr.txt").string() + "\"";
    // On POSIX this is the wait status, not the plain exit code, so callers compare it with zero
    // and nothing else. The shell empties stderr.txt on each run, so err_ holds the messages of
    // this run alone.
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir_ / "stderr.txt");
    std::ostringstream s;
    s << in.rdbuf();
    err_ = s.str();
    return status;
  }

  fs::path dir_;
  std::string err_;
};

} // namespace

TEST_F(Generator, ABadRowStopsItWithItsLineAndTheReason) {
  struct Case {
    const char* what;
    const char* pictures;
    const char* sounds;
    // Includes the manifest's name, which shows whether the pictures or the sounds were blamed.
    const char* where;  // "file:line" as it must appear
    const char* reason; // part of the message
  };
  const Case cases[] = {
      {"size too small for its frames", "# ripples\ngfx/A.png 100x60 2x2 ripple frame=86x34\n", "",
       "pictures.txt:2:", "too small for a 2x2 grid of 86x34 frames"},
      {"grid that does not divide the size", "gfx/A.png 101x60 2x2 ripple\n", "", "pictures.txt:1:", "does not divide"},
      {"duplicate path", "gfx/A.png 10x10 1x1 star\n\ngfx/A.png 20x20 1x1 star\n", "",
       "pictures.txt:3:", "duplicate path 'gfx/A.png' (first on line 1)"},
      {"unknown style", "gfx/A.png 10x10 1x1 star\ngfx/B.png 10x10 1x1 sparkly\n", "",
       "pictures.txt:2:", "unknown style 'sparkly'"},
      {"missing field", "gfx/A.png 10x10 star\n", "", "pictures.txt:1:", "missing field"},
      {"missing option of a style", "gfx/Flag.png 120x80 1x1 flag\n", "",
       "pictures.txt:1:", "needs the field 'country'"},
      {"size that is not a size", "gfx/A.png tenbyten 1x1 star\n", "", "pictures.txt:1:", "must be WIDTHxHEIGHT"},
      {"path outside the picture folder", "gfx/../../etc/A.png 10x10 1x1 star\n", "",
       "pictures.txt:1:", "plain path under gfx/"},
      {"unknown sound kind", "gfx/A.png 10x10 1x1 star\n", "sfx/a click dur=0.1\nsfx/b kazoo dur=1\n",
       "sounds.txt:2:", "unknown sound kind 'kazoo'"},
      {"duplicate sound", "gfx/A.png 10x10 1x1 star\n", "sfx/a click dur=0.1\nsfx/a click dur=0.2\n",
       "sounds.txt:2:", "duplicate sound 'sfx/a'"},
      {"sound without its field", "gfx/A.png 10x10 1x1 star\n", "sfx/t tune tempo=100\n",
       "sounds.txt:1:", "needs the field 'melody'"},
      {"value the style cannot draw", "gfx/Flag.png 120x80 1x1 flag country=atlantis\n", "",
       "pictures.txt:1:", "unknown country 'atlantis'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // EXPECT lets the remaining cases run after a failure; the trace names the case that failed.
    EXPECT_NE(run(c.pictures, c.sounds), 0);
    EXPECT_NE(err_.find(c.where), std::string::npos) << err_;
    EXPECT_NE(err_.find(c.reason), std::string::npos) << err_;
  }
}

TEST_F(Generator, AGoodManifestGivesPicturesAndSounds) {
  // The size is exactly two frames of 86x34 each way. ASSERT, because the files are not worth
  // looking for after a failed run.
  ASSERT_EQ(run("gfx/Sub/Ripple.png 172x68 2x2 ripple frame=86x34\n"
                "gfx/NoExtension 40x20 1x1 star\n",
                "sfx/beep chime notes=\"C5:1 E5:1\"\n"),
            0)
      << err_;
  // Pictures keep the name of their row, with or without an extension, while the sound gains
  // ".ogg". The font is expected in the tree although no row names it.
  for (const char* f : {"out/gfx/Sub/Ripple.png", "out/gfx/NoExtension", "out/sfx/beep.ogg", "out/fonts/Dimbo.ttf"}) {
    EXPECT_TRUE(fs::is_regular_file(dir_ / f)) << f;
  }
}

TEST_F(Generator, AMissingFontIsNamed) {
  // Builds its own command because run() passes a font that exists.
  const std::string cmd = std::string("\"") + ASSETGEN_EXE + "\" --pictures \"" +
                          write("p.txt", "gfx/A.png 10x10 1x1 star\n").string() +
                          "\" --font /nonexistent/Font.ttf --out \"" + (dir_ / "out").string() + "\" 2> \"" +
                          (dir_ / "e.txt").string() + "\"";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  std::ifstream in(dir_ / "e.txt");
  std::string line;
  // Only the first line is read, so the path and the "fonts-dosis" hint must both stand there, not
  // further down.
  std::getline(in, line);
  EXPECT_NE(line.find("/nonexistent/Font.ttf"), std::string::npos) << line;
  EXPECT_NE(line.find("fonts-dosis"), std::string::npos) << line;
}
