// The settings file across kills and power losses: a write killed half-way leaves nothing behind
// once the game starts again (and never touches anyone else's file), and a finished write is on
// the disk, its folder too, before the store goes on. This program's own fsync and rename stand in
// front of the C library's, so that the order of the calls a write makes can be looked at.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool recording = false;
std::vector<std::string>& calls() {
  static std::vector<std::string> list;
  return list;
}

std::string pathOf(int fd) {
  char target[PATH_MAX] = {};
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "fd " + std::to_string(fd);
}

template <class F> F real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
  static const auto next = real<int (*)(int)>("fsync");
  if (recording) {
    calls().push_back("fsync " + pathOf(fd));
  }
  return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto next = real<int (*)(const char*, const char*)>("rename");
  if (recording) {
    calls().push_back(std::string("rename ") + from + " " + to);
  }
  return next(from, to);
}

namespace {

class StoreDurability : public ::testing::Test {
protected:
  StoreDurability() {
    std::string pattern = test_support::tempPattern("airport-store-durability");
    dir = fs::canonical(::mkdtemp(pattern.data())).string();
    path = dir + "/settings";
  }
  ~StoreDurability() override {
    recording = false;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  void make(const std::string& name, const std::string& content = "MUSIC=tr") const {
    std::ofstream(dir + "/" + name, std::ios::binary) << content;
  }
  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
      out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string dir;
  std::string path;
};

} // namespace

TEST_F(StoreDurability, AWriteIsOnTheDiskAndSoIsItsFolderAfterTheRename) {
  engine::KeyValueStore store(path);
  calls().clear();
  recording = true;
  store.setBool("MUSIC", false);
  recording = false;
  ASSERT_EQ(calls().size(), 3U) << ::testing::PrintToString(calls());
  const std::string temp = calls()[0].substr(std::string("fsync ").size());
  EXPECT_EQ(temp.rfind(path + ".writing-", 0), 0U) << "the new content is on the disk first: " << calls()[0];
  EXPECT_EQ(calls()[1], "rename " + temp + " " + path) << "then takes the file's place";
  EXPECT_EQ(calls()[2], "fsync " + dir) << "and the folder's record of that is on the disk too";
  EXPECT_FALSE(engine::KeyValueStore(path).getBool("MUSIC", true));
}

TEST_F(StoreDurability, WhatAKilledWriteLeftIsRemovedOnStartAndNothingElse) {
  make("settings", "MUSIC=false\n");
  make("settings.writing-Ab12Cd");     // ours, cut off
  make("settings.writing-000000", ""); // ours, killed before it wrote a byte
  const std::vector<std::string> others = {
      "settings.a1b2c3",          // not our mark
      "settings.backup",          // anyone's
      "settings.damaged",         // kept aside on purpose
      "settings.writing-Ab12C",   // one letter short
      "settings.writing-Ab12Cd7", // one letter long
      "settings.writing-Ab-2Cd",  // not a letter mkstemp gives
      "notes.writing-Ab12Cd",     // another file's
  };
  for (const auto& name : others) {
    make(name);
  }
  fs::create_directory(dir + "/settings.writing-Folder");
  fs::create_symlink(dir + "/settings.backup", dir + "/settings.writing-Linked");
  // A write of another copy of the game, still running, holds its lock: it is left alone.
  make("settings.writing-Inuse1");
  const int held = ::open((dir + "/settings.writing-Inuse1").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  engine::KeyValueStore store(path);
  ::close(held);
  EXPECT_FALSE(store.getBool("MUSIC", true));
  std::vector<std::string> expected = others;
  expected.insert(expected.end(),
                  {"settings", "settings.writing-Folder", "settings.writing-Inuse1", "settings.writing-Linked"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
  EXPECT_TRUE(fs::exists(dir + "/settings.backup")) << "a link's target is never followed";
}

// Killed at every stage of a write, over and over: the file always reads, holds one of the values
// written, and once the game has started again nothing of the writes is left beside it.
TEST_F(StoreDurability, KilledDuringWritesTheSettingsStayWholeAndNoTemporaryStays) {
  for (int round = 0; round < 40; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      engine::KeyValueStore store(path);
      const char go = 1;
      if (::write(ready[1], &go, 1) != 1) {
        ::_exit(1);
      }
      for (bool on = true;; on = !on) {
        store.setBool("MUSIC", on);
      }
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(200 + 97 * round));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const engine::KeyValueStore after(path);
    ASSERT_TRUE(after.hasKey("MUSIC") || !fs::exists(path)) << "round " << round;
    for (const auto& name : names()) {
      ASSERT_EQ(name.rfind("settings.writing-", 0), std::string::npos) << "round " << round << ": " << name;
    }
  }
}
