/*
 * Checks what a key-value store reads back from a settings file in a folder made afresh for each
 * test. A test puts content at the path, or lets one store write it, and then opens another store
 * on the same path, which stands for the next launch. The remaining tests look at the store while
 * it runs: the callback for its writes, and the value kept and the lines logged when a write
 * fails.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/store.h"
#include "tests/support/temp_folder.h"

using engine::KeyValueStore;

namespace {
class StoreTest : public ::testing::Test {
protected:
  StoreTest() {
    // mkdtemp fills in the pattern in place, so it needs a writable string of its own.
    std::string pattern = test_support::tempPattern("airport-store-test");
    dir = ::mkdtemp(pattern.data());
    path = dir + "/settings";
  }
  ~StoreTest() override {
    // With an error code, remove_all reports a failure instead of throwing, and a throw out of a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  // The unnamed stream is closed at the end of the statement, so the content is in the file before
  // a store opens it.
  void write(const std::string& content) const { std::ofstream(path, std::ios::binary) << content; }
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  [[nodiscard]] std::string read(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  [[nodiscard]] std::size_t filesInDir() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
  }
  std::string dir;
  std::string path;
};
} // namespace

TEST_F(StoreTest, AValueSurvivesARestart) {
  {
    KeyValueStore store(path);
    EXPECT_TRUE(store.getBool("MUSIC", true)) << "absent keys take the caller's default";
    store.setBool("MUSIC", false);
  }
  // The first store is gone by now, so the value can only come from the disk.
  KeyValueStore again(path);
  EXPECT_FALSE(again.getBool("MUSIC", true));
  EXPECT_EQ(filesInDir(), 1U) << "no temporary file is left beside it";
}

TEST_F(StoreTest, MissingEmptyOrDamagedFilesReadAsNoKeys) {
  for (const char* content : {"", "MUSIC=maybe\n", "\x89PNG\r\n\x1a\n garbage", "=true\n", "MU SIC=true\n"}) {
    write(content);
    KeyValueStore store(path);
    // Asking with both defaults shows that no value was read: a stored true or false would give
    // the same answer twice and fail one of the two checks.
    EXPECT_TRUE(store.getBool("MUSIC", true)) << content;
    EXPECT_FALSE(store.getBool("MUSIC", false)) << content;
  }
  std::filesystem::remove(path);
  KeyValueStore none(path);
  EXPECT_FALSE(none.hasKey("MUSIC"));
}

TEST_F(StoreTest, ADamagedFileIsKeptAsideWhenANewValueIsWritten) {
  write("MUSIC=perhaps\n");
  KeyValueStore store(path);
  store.setBool("MUSIC", false);
  EXPECT_EQ(read(path + ".damaged"), "MUSIC=perhaps\n");
  KeyValueStore again(path);
  EXPECT_FALSE(again.getBool("MUSIC", true));
}

TEST_F(StoreTest, AnInterruptedWriteLeavesTheOldFileWhole) {
  KeyValueStore store(path);
  store.setBool("MUSIC", false);
  const std::string before = read(path);
  // A crash after the temporary file was written but before it replaced the old one: the old file
  // is untouched and the stray temporary is ignored.
  std::ofstream(path + ".a1b2c3", std::ios::binary) << "MUSIC=tr";
  KeyValueStore again(path);
  EXPECT_FALSE(again.getBool("MUSIC", true));
  // Opening the second store must not rewrite the file either.
  EXPECT_EQ(read(path), before);
}

TEST_F(StoreTest, EveryWriteIsReported) {
  KeyValueStore store(path);
  std::vector<std::pair<std::string, bool>> writes;
  store.onWrite = [&](const std::string& k, bool v) { writes.emplace_back(k, v); };
  store.setBool("MUSIC", false);
  store.setBool("MUSIC", true);
  // Two writes to one key stay two entries, in the order they were made.
  EXPECT_EQ(writes, (std::vector<std::pair<std::string, bool>>{{"MUSIC", false}, {"MUSIC", true}}));
}

TEST_F(StoreTest, AnUnwritableFolderKeepsTheValueForThisRun) {
  // Missing parent folders make the write fail even for a root user, whom permission bits would
  // not stop.
  KeyValueStore store(dir + "/no/such/folder/settings");
  store.setBool("MUSIC", false);
  EXPECT_FALSE(store.getBool("MUSIC", true));
}

// A write that fails says so once and loses only its place on the disk: the next change writes all
// the values, and says that they are stored again; it claims nothing it does not know.
TEST_F(StoreTest, AFailedWriteIsTriedAgainAtTheNextChangeAndSaysSoWhenItLands) {
  // Static, so that the sink can reach it without a capture; it therefore outlives the test and is
  // cleared first.
  static std::vector<std::string> said;
  said.clear();
  engine::log::resetOnce();
  engine::log::setSink([](const std::string& line) { said.push_back(line); });
  const std::string folder = dir + "/later";
  KeyValueStore store(folder + "/settings");
  store.setBool("MUSIC", false);
  store.setBool("SOUND", true);
  ASSERT_EQ(said.size(), 1U) << "said once";
  EXPECT_NE(said[0].find("cannot store the settings in " + folder + "/settings (No such file or directory)"),
            std::string::npos)
      << said[0];
  EXPECT_NE(said[0].find("tried again at the next change"), std::string::npos) << said[0];
  EXPECT_EQ(said[0].find("for this run only"), std::string::npos) << said[0];
  std::filesystem::create_directory(folder);
  // Only SOUND changes here, yet MUSIC must reach the file too, as its own write found no folder.
  store.setBool("SOUND", false);
  engine::log::setSink(nullptr);
  ASSERT_EQ(said.size(), 2U);
  EXPECT_EQ(said[1], "the settings are stored in " + folder + "/settings again");
  const KeyValueStore again(folder + "/settings");
  EXPECT_FALSE(again.getBool("MUSIC", true)) << "the change that failed is written with the next";
  EXPECT_FALSE(again.getBool("SOUND", true));
}
