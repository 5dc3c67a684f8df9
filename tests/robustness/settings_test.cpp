// The settings file spoilt, unreadable, read-only or in a folder that does not exist, or something
// else at its path (a folder, a pipe, a device, a symbolic link): the game says so once, plays on
// with its music switch working, the stored "MUSIC" setting is never lost, and nothing that is not
// a regular file is ever moved or replaced (a link's own file is written in its folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

#include "engine/store.h"
#include "hosts/sim/simulator.h"
#include "robustness/damaged_tree.h"
#include "testkit/activities/ticket_counter/play.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each value is one state of the settings path before the game starts. The damaged files and the
// good ones hold a readable "MUSIC=false", while the folder, the pipe, the device, the missing
// folder and the links to a pipe or to nothing leave no setting to read.
enum class Spoilt {
  GarbageLine,
  BinaryBytes,
  Folder,
  ReadOnly,
  NoSuchFolder,
  TruncatedLine,
  Pipe,
  Device,
  LinkToFile,
  LinkToDamagedFile,
  LinkToPipe,
  LinkToNothing,
};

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
  // mkdtemp writes the folder's final name into the buffer it is given, so the pattern has to be a
  // string of its own that can be changed. Nothing is made at path here: each case puts its own
  // kind of entry there.
  SpoiltSettings() {
    std::string pattern = test_support::tempPattern("airport-robust-settings");
    dir = ::mkdtemp(pattern.data());
    path = dir + "/settings";
  }
  // The permissions come back first, because a case may have taken the right to write. Path may
  // also be missing or a link to nothing, so errors go into a code instead of being thrown from a
  // destructor.
  ~SpoiltSettings() override {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
  }
  std::string dir;
  std::string path;
};

// The stored value is false while the checks below read it with a default of true, so a false
// answer can come only from the file and not from the default.
const std::string kGood = "# airport-trip settings 1\nMUSIC=false\n";

// A folder is walked in no fixed order, so the names are sorted before they are compared with a
// list. A link counts under its own name, and what is inside subfolders is not listed.
std::vector<std::string> listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The button's picture changes with the state of the music, so it is looked for under both names.
// Null when neither is found.
engine::Node* audioButton(const sim::Simulator& sim) {
  if (engine::Node* on = sim.findPicture("gfx/ButtonAudioOn.png")) {
    return on;
  }
  return sim.findPicture("gfx/ButtonAudioMute.png");
}

// Runs in three steps: the path is prepared for the case, the game is played over it and closed,
// then the messages and what is left on the disk are checked.
TEST_P(SpoiltSettings, TheGameSaysSoOncePlaysOnAndKeepsWhatWasStored) {
  const SettingsCase c = GetParam();
  std::string original;
  switch (c.how) {
  case Spoilt::GarbageLine:
    original = kGood + "\x01\x02 not a setting\n";
    break;
  case Spoilt::BinaryBytes:
    // The length is given because the bytes hold zeros, at which a plain C string would end: 8
    // bytes up to the second \n, 4 up to the last \r and 4 letters make 16.
    original = kGood + std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    break;
  case Spoilt::TruncatedLine:
    // Cut off inside a key: the last line has neither an equals sign nor a line end.
    original = kGood + "GATE_SEE";
    break;
  case Spoilt::ReadOnly:
  case Spoilt::LinkToFile:
    original = kGood;
    break;
  case Spoilt::LinkToDamagedFile:
    original = kGood + "not a setting\n";
    break;
  case Spoilt::Folder:
  case Spoilt::NoSuchFolder:
  case Spoilt::Pipe:
  case Spoilt::Device:
  case Spoilt::LinkToPipe:
  case Spoilt::LinkToNothing:
    // Original stays empty for these, so no settings file is written for them below.
    break;
  }
  // A link's file is in a folder of its own, so that what is written beside which can be told.
  const bool linked = c.how == Spoilt::LinkToFile || c.how == Spoilt::LinkToDamagedFile ||
                      c.how == Spoilt::LinkToPipe || c.how == Spoilt::LinkToNothing;
  const std::string linkFolder = dir + "/elsewhere";
  const std::string linkTarget = linkFolder + "/settings.txt";
  if (linked) {
    fs::create_directory(linkFolder);
    // A link can be made before the thing it leads to, and for LinkToNothing nothing is ever put
    // there.
    fs::create_symlink(linkTarget, path);
  }
  if (!original.empty()) {
    robust::writeFile(linked ? linkTarget : path, original);
  }
  if (c.how == Spoilt::LinkToPipe) {
    ASSERT_EQ(::mkfifo(linkTarget.c_str(), 0600), 0);
  }
  if (c.how == Spoilt::Device && ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0) {
    // The null device's numbers, in the test's own folder (never the machine's /dev).
    GTEST_SKIP() << "a device cannot be made here (it needs root)";
  }
  // Has to come after the content is written, since the file then loses its write permission.
  if (c.how == Spoilt::ReadOnly) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  if (c.how == Spoilt::Folder) {
    fs::create_directories(path + "/inside");
    // A file inside shows afterwards whether the folder was emptied or replaced.
    robust::writeFile(path + "/inside/keep", "mine");
  }
  if (c.how == Spoilt::Pipe) {
    // Opened for reading, a pipe would wait for a writer for good.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  }
  // Two levels are missing here, "not" and "there", so the file cannot be made without making its
  // folders first.
  const std::string given = c.how == Spoilt::NoSuchFolder ? dir + "/not/there/settings" : path;

  // Declared before the simulator and outside its block, so that it is there from the simulator's
  // construction until after its destruction.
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
      // The button is found anew for each tap, as its picture has changed since the last one.
      sim.tap(play::centre(audioButton(sim)));
      sim.wait(0.2);
    }
    EXPECT_EQ(sim.events("setting", "key", "MUSIC").size(), 4U);
    // Four switches are an even number: muted goes on, off, on, off, and so ends as it began. The
    // stored value is therefore false again for the checks on the disk.
    EXPECT_EQ(audioButton(sim)->pictureName(), c.startsMuted ? "gfx/ButtonAudioMute.png" : "gfx/ButtonAudioOn.png");
    // And the game goes on into the trip.
    ASSERT_TRUE(play::playFromMenu(sim));
    EXPECT_TRUE(ticket_counter::playSceneBermain1(sim));
  }
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(messages.repeated().empty()) << messages.repeated().front();
  EXPECT_LE(messages.lines().size(), 2U) << "one line for the problem, one for what was done about it";
  if (c.reported) {
    // An ASSERT, because the next line takes front() as part of its check. For a link, the name
    // looked for is the link's own path, not its target's.
    ASSERT_FALSE(messages.lines().empty());
    EXPECT_NE(messages.lines().front().find(given), std::string::npos) << messages.lines().front();
  }

  switch (c.how) {
  case Spoilt::GarbageLine:
  case Spoilt::BinaryBytes:
  case Spoilt::TruncatedLine:
    EXPECT_EQ(robust::readFile(path + ".damaged"), original) << "the damaged file is kept whole";
    // A new store reads the file afresh, so this tells what is on the disk and not what the game
    // held in memory.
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
    // Checks the upper of the two missing folders, which covers the lower one as well.
    EXPECT_FALSE(fs::exists(dir + "/not"));
    break;
  case Spoilt::Pipe:
    EXPECT_TRUE(fs::is_fifo(path)) << "a pipe is never moved or replaced";
    EXPECT_EQ(listing(dir), std::vector<std::string>{"settings"}) << "nor is anything written beside it";
    break;
  case Spoilt::Device:
    EXPECT_TRUE(fs::is_character_file(path)) << "a device is never moved or replaced";
    EXPECT_EQ(listing(dir), std::vector<std::string>{"settings"}) << "nor is anything written beside it";
    break;
  case Spoilt::LinkToFile:
  case Spoilt::LinkToDamagedFile:
  case Spoilt::LinkToPipe:
  case Spoilt::LinkToNothing:
    // Has to stop the test on failure, because read_symlink throws when the path is not a link.
    ASSERT_TRUE(fs::is_symlink(path)) << "the link stays";
    EXPECT_EQ(fs::read_symlink(path), linkTarget) << "and leads where it led";
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"elsewhere", "settings"})) << "nothing is written beside it";
    break;
  }
  // The second look is at the folder the link leads to, which the other cases do not have.
  switch (c.how) {
  case Spoilt::LinkToFile:
    EXPECT_EQ(robust::readFile(linkTarget), kGood) << "its file holds the settings";
    EXPECT_EQ(listing(linkFolder), std::vector<std::string>{"settings.txt"});
    break;
  case Spoilt::LinkToDamagedFile:
    // The whole file is compared, so the bad line must be gone and the heading and "MUSIC=false"
    // must be all that remains.
    EXPECT_EQ(robust::readFile(linkTarget), kGood) << "its file holds the settings";
    EXPECT_EQ(robust::readFile(linkTarget + ".damaged"), original) << "the damaged file is kept beside it, whole";
    EXPECT_EQ(listing(linkFolder), (std::vector<std::string>{"settings.txt", "settings.txt.damaged"}));
    break;
  case Spoilt::LinkToPipe:
    EXPECT_TRUE(fs::is_fifo(linkTarget)) << "the pipe it leads to is left as it is";
    EXPECT_EQ(listing(linkFolder), std::vector<std::string>{"settings.txt"});
    break;
  case Spoilt::LinkToNothing:
    EXPECT_TRUE(listing(linkFolder).empty()) << "nothing is made where it leads";
    break;
  default:
    break;
  }
}

// The first flag is true exactly for the cases that were given some content, as all of it starts
// with kGood. Where the second is false no message is demanded, though the limit of two lines
// still holds.
INSTANTIATE_TEST_SUITE_P(Settings, SpoiltSettings,
                         ::testing::Values(SettingsCase{"GarbageLine", Spoilt::GarbageLine, true, true},
                                           SettingsCase{"BinaryBytes", Spoilt::BinaryBytes, true, true},
                                           SettingsCase{"TruncatedLine", Spoilt::TruncatedLine, true, true},
                                           SettingsCase{"ReadOnly", Spoilt::ReadOnly, true, false},
                                           SettingsCase{"Folder", Spoilt::Folder, false, true},
                                           SettingsCase{"NoSuchFolder", Spoilt::NoSuchFolder, false, true},
                                           SettingsCase{"Pipe", Spoilt::Pipe, false, true},
                                           SettingsCase{"Device", Spoilt::Device, false, true},
                                           SettingsCase{"LinkToFile", Spoilt::LinkToFile, true, false},
                                           SettingsCase{"LinkToDamagedFile", Spoilt::LinkToDamagedFile, true, true},
                                           SettingsCase{"LinkToPipe", Spoilt::LinkToPipe, false, true},
                                           SettingsCase{"LinkToNothing", Spoilt::LinkToNothing, false, true}),
                         [](const ::testing::TestParamInfo<SettingsCase>& p) { return std::string(p.param.name); });

// Damaged twice over the years: the first copy kept aside is not replaced by the second.
TEST(SpoiltSettingsAgain, AnEarlierDamagedCopyIsKeptToo) {
  std::string pattern = test_support::tempPattern("airport-robust-settings");
  const std::string dir = ::mkdtemp(pattern.data());
  const std::string path = dir + "/settings";
  robust::MessageCapture messages;
  // Each round spoils the same path anew, with a different bad line so that the two copies can be
  // told apart. The store is gone before the next round writes the file.
  for (const char* spoilt : {"MUSIC=false\nfirst?\n", "MUSIC=false\nsecond?\n"}) {
    robust::writeFile(path, spoilt);
    engine::KeyValueStore store(path);
    EXPECT_FALSE(store.getBool("MUSIC", true));
    store.setBool("MUSIC", false);
  }
  EXPECT_EQ(robust::readFile(path + ".damaged"), "MUSIC=false\nfirst?\n");
  // The first copy has the plain ending, so the second takes a number, "-2".
  EXPECT_EQ(robust::readFile(path + ".damaged-2"), "MUSIC=false\nsecond?\n");
  EXPECT_FALSE(engine::KeyValueStore(path).getBool("MUSIC", true));
  std::error_code ignored;
  // This test has no fixture to clean up after it. The checks above are all EXPECTs, so the folder
  // is removed even when one of them fails.
  fs::remove_all(dir, ignored);
}

} // namespace
