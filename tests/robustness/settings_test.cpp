// The settings file spoilt, unreadable, read-only or in a folder that does not exist: the game says
// so once, plays on with its music switch working, and the stored "MUSIC" setting is never lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "activities/ticket_counter/play.h"
#include "engine/store.h"
#include "hosts/sim/simulator.h"
#include "robustness/damaged_tree.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

enum class Spoilt { GarbageLine, BinaryBytes, Folder, ReadOnly, NoSuchFolder, TruncatedLine, Pipe };

struct SettingsCase {
  const char* name;
  Spoilt how;
  // The music is off when the menu opens (the file's good "MUSIC=false" was read).
  bool startsMuted;
  // The message names the settings path (every case but a plain read-only file).
  bool reported;
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
  *out << c.name;
}

class SpoiltSettings : public ::testing::TestWithParam<SettingsCase> {
protected:
  SpoiltSettings() {
    std::string pattern = test_support::tempPattern("airport-robust-settings");
    dir = ::mkdtemp(pattern.data());
    path = dir + "/settings";
  }
  ~SpoiltSettings() override {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
  }
  std::string dir;
  std::string path;
};

const std::string kGood = "# airport-trip settings 1\nMUSIC=false\n";

engine::Node* audioButton(const sim::Simulator& sim) {
  if (engine::Node* on = sim.findPicture("gfx/ButtonAudioOn.png")) {
    return on;
  }
  return sim.findPicture("gfx/ButtonAudioMute.png");
}

TEST_P(SpoiltSettings, TheGameSaysSoOncePlaysOnAndKeepsWhatWasStored) {
  const SettingsCase c = GetParam();
  std::string original;
  switch (c.how) {
  case Spoilt::GarbageLine:
    original = kGood + "\x01\x02 not a setting\n";
    break;
  case Spoilt::BinaryBytes:
    original = kGood + std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    break;
  case Spoilt::TruncatedLine:
    original = kGood + "GATE_SEE";
    break;
  case Spoilt::ReadOnly:
    original = kGood;
    break;
  case Spoilt::Folder:
  case Spoilt::NoSuchFolder:
  case Spoilt::Pipe:
    break;
  }
  if (!original.empty()) {
    robust::writeFile(path, original);
  }
  if (c.how == Spoilt::ReadOnly) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  if (c.how == Spoilt::Folder) {
    fs::create_directories(path + "/inside");
    robust::writeFile(path + "/inside/keep", "mine");
  }
  if (c.how == Spoilt::Pipe) {
    // Opened for reading, a pipe would wait for a writer for good.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  }
  const std::string given = c.how == Spoilt::NoSuchFolder ? dir + "/not/there/settings" : path;

  robust::MessageCapture messages;
  {
    sim::Options options;
    options.settings = given;
    sim::Simulator sim(options);
    ASSERT_TRUE(play::launchToMenu(sim));
    ASSERT_NE(audioButton(sim), nullptr);
    EXPECT_EQ(audioButton(sim)->pictureName(), c.startsMuted ? "gfx/ButtonAudioMute.png" : "gfx/ButtonAudioOn.png");
    // The switch works both ways, several times over.
    for (int i = 0; i < 4; ++i) {
      sim.tap(play::centre(audioButton(sim)));
      sim.wait(0.2);
    }
    EXPECT_EQ(sim.events("setting", "key", "MUSIC").size(), 4U);
    EXPECT_EQ(audioButton(sim)->pictureName(), c.startsMuted ? "gfx/ButtonAudioMute.png" : "gfx/ButtonAudioOn.png");
    // And the game goes on into the trip.
    ASSERT_TRUE(play::playFromMenu(sim));
    EXPECT_TRUE(ticket_counter::playSceneBermain1(sim));
  }
  EXPECT_TRUE(messages.repeated().empty()) << messages.repeated().front();
  EXPECT_LE(messages.lines().size(), 2U) << "one line for the problem, one for what was done about it";
  if (c.reported) {
    ASSERT_FALSE(messages.lines().empty());
    EXPECT_NE(messages.lines().front().find(given), std::string::npos) << messages.lines().front();
  }

  switch (c.how) {
  case Spoilt::GarbageLine:
  case Spoilt::BinaryBytes:
  case Spoilt::TruncatedLine:
    EXPECT_EQ(robust::readFile(path + ".damaged"), original) << "the damaged file is kept whole";
    EXPECT_FALSE(engine::KeyValueStore(path).getBool("MUSIC", true)) << "and its good setting lives on";
    break;
  case Spoilt::ReadOnly:
    EXPECT_FALSE(engine::KeyValueStore(path).getBool("MUSIC", true));
    break;
  case Spoilt::Folder:
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(robust::readFile(path + "/inside/keep"), "mine") << "a folder in the way is left alone";
    break;
  case Spoilt::NoSuchFolder:
    EXPECT_FALSE(fs::exists(dir + "/not"));
    break;
  case Spoilt::Pipe:
    EXPECT_TRUE(fs::is_fifo(path + ".damaged")) << "what stood there is kept aside, as it was";
    EXPECT_TRUE(engine::KeyValueStore(path).hasKey("MUSIC")) << "and the settings are written anew";
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, SpoiltSettings,
                         ::testing::Values(SettingsCase{"GarbageLine", Spoilt::GarbageLine, true, true},
                                           SettingsCase{"BinaryBytes", Spoilt::BinaryBytes, true, true},
                                           SettingsCase{"TruncatedLine", Spoilt::TruncatedLine, true, true},
                                           SettingsCase{"ReadOnly", Spoilt::ReadOnly, true, false},
                                           SettingsCase{"Folder", Spoilt::Folder, false, true},
                                           SettingsCase{"NoSuchFolder", Spoilt::NoSuchFolder, false, true},
                                           SettingsCase{"Pipe", Spoilt::Pipe, false, true}),
                         [](const ::testing::TestParamInfo<SettingsCase>& p) { return std::string(p.param.name); });

// Damaged twice over the years: the first copy kept aside is not replaced by the second.
TEST(SpoiltSettingsAgain, AnEarlierDamagedCopyIsKeptToo) {
  std::string pattern = test_support::tempPattern("airport-robust-settings");
  const std::string dir = ::mkdtemp(pattern.data());
  const std::string path = dir + "/settings";
  robust::MessageCapture messages;
  for (const char* spoilt : {"MUSIC=false\nfirst?\n", "MUSIC=false\nsecond?\n"}) {
    robust::writeFile(path, spoilt);
    engine::KeyValueStore store(path);
    EXPECT_FALSE(store.getBool("MUSIC", true));
    store.setBool("MUSIC", false);
  }
  EXPECT_EQ(robust::readFile(path + ".damaged"), "MUSIC=false\nfirst?\n");
  EXPECT_EQ(robust::readFile(path + ".damaged-2"), "MUSIC=false\nsecond?\n");
  EXPECT_FALSE(engine::KeyValueStore(path).getBool("MUSIC", true));
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

} // namespace
