// Where the player looks for its assets when --assets does not say: beside itself, an installed
// tree first, then the build's; never a path of the machine it was built on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "hosts/desktop/options.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A scratch root with a usr/bin/ and the given asset trees (each relative to the root, with gfx/).
struct Scratch {
  explicit Scratch(std::initializer_list<const char*> trees) {
    std::string pattern = test_support::tempPattern("airport-asset-root");
    root = ::mkdtemp(pattern.data());
    fs::create_directories(root + "/usr/bin");
    for (const char* tree : trees) {
      fs::create_directories(root + "/" + tree + "/gfx");
    }
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::string found() const {
    return desktop::defaultAssetRoot(root + "/usr/bin", {"../share/airport-trip", "../assets"});
  }
  std::string root;
};

TEST(AssetRoot, TheInstalledTreeComesFirstThenTheBuiltOneThenTheInstalledPlaceIsNamed) {
  {
    const Scratch s({"usr/share/airport-trip", "usr/assets"});
    EXPECT_EQ(s.found(), s.root + "/usr/share/airport-trip");
  }
  {
    const Scratch s({"usr/assets"});
    EXPECT_EQ(s.found(), s.root + "/usr/assets");
  }
  {
    // Nothing beside it: the place an installed tree belongs, which the player then reports missing.
    const Scratch s({});
    EXPECT_EQ(s.found(), s.root + "/usr/share/airport-trip");
  }
  {
    // A folder without gfx/ is not an asset tree.
    const Scratch s({"usr/share/airport-trip/sfx", "usr/assets"});
    EXPECT_EQ(s.found(), s.root + "/usr/assets");
  }
}

TEST(ExecutableDir, IsTheFolderOfTheRunningProgram) {
  const std::string dir = desktop::executableDir(nullptr);
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(fs::is_regular_file(dir + "/test-desktop")) << dir;
}

} // namespace
