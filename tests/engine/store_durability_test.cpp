// The settings file across kills and power losses: a write killed half-way leaves nothing behind
// once the game starts again (and never touches anyone else's file), and a finished write is on
// the disk, its folder too, before the store goes on. This program's own fsync and rename stand in
// front of the C library's, so that the order of the calls a write makes can be looked at.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool recording = false;
std::vector<std::string>& calls() {
  static std::vector<std::string> list;
  return list;
}

// A file by what it is (its device and inode) rather than by a name: a write's file may have had no
// name yet when it was opened.
std::string identity(const struct stat& info) {
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

std::string identityOf(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? identity(info) : "fd " + std::to_string(fd);
}

std::string identityOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? identity(info) : "no " + path;
}

template <class F> F real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
  static const auto next = real<int (*)(int)>("fsync");
  if (recording) {
    calls().push_back("fsync " + identityOf(fd));
  }
  return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto next = real<int (*)(const char*, const char*)>("rename");
  if (recording) {
    calls().push_back("rename " + identityOf(from) + " " + from + " " + to);
  }
  return next(from, to);
}

namespace {
// Another copy of the game starting on the same settings at the worst moment: while a write has made
// its file and not yet locked it (the copy's start removes what killed writes left).
std::string copyStartsOn;
int copiesStarted = 0;
// The file system cannot make a file without a name (O_TMPFILE), as some cannot.
bool noNamelessFiles = false;
int namelessFiles = 0;
} // namespace

extern "C" int flock(int fd, int operation) {
  static const auto next = real<int (*)(int, int)>("flock");
  // A write's own lock waits; the starting copy only tries (LOCK_NB), so it does not come here.
  if (operation == LOCK_EX && !copyStartsOn.empty()) {
    const std::string settings = std::exchange(copyStartsOn, {});
    const engine::KeyValueStore copy(settings);
    ++copiesStarted;
  }
  return next(fd, operation);
}

extern "C" int open(const char* path, int flags, ...) {
  static const auto next = real<int (*)(const char*, int, ...)>("open");
  va_list rest;
  va_start(rest, flags);
  const auto mode = static_cast<mode_t>(va_arg(rest, int));
  va_end(rest);
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    if (noNamelessFiles) {
      errno = EOPNOTSUPP;
      return -1;
    }
    const int fd = next(path, flags, mode);
    namelessFiles += fd >= 0 ? 1 : 0;
    return fd;
  }
  return next(path, flags, mode);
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
  const std::string written = calls()[0].substr(std::string("fsync ").size());
  std::istringstream renamed(calls()[1]);
  std::string verb;
  std::string what;
  std::string from;
  std::string to;
  renamed >> verb >> what >> from >> to;
  EXPECT_EQ(verb, "rename");
  EXPECT_EQ(what, written) << "the new content is on the disk first, then takes the file's place: "
                           << ::testing::PrintToString(calls());
  EXPECT_EQ(from.rfind(path + ".writing-", 0), 0U) << from;
  EXPECT_EQ(to, path);
  EXPECT_EQ(calls()[2], "fsync " + identityOf(dir)) << "and the folder's record of that is on the disk too";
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

// 43 writes in 6,000 were lost while other copies started: a copy starting between a write's
// making of its file and its lock took it for a killed write and removed it, and the write then
// said the settings were kept for this run only. Every write lands, and nothing is said. Where the
// file system cannot make a file without a name, a write whose file was taken makes another.
class StoreRace : public StoreDurability, public ::testing::WithParamInterface<bool> {
protected:
  ~StoreRace() override {
    copyStartsOn.clear();
    noNamelessFiles = false;
    engine::log::setSink(nullptr);
  }
  static void keep(const std::string& line) { said().push_back(line); }
  static std::vector<std::string>& said() {
    static std::vector<std::string> lines;
    return lines;
  }
};

TEST_P(StoreRace, ACopyStartingWhileAWriteMakesItsFileTakesNothingFromIt) {
  noNamelessFiles = !GetParam();
  said().clear();
  engine::log::resetOnce();
  engine::log::setSink(&StoreRace::keep);
  engine::KeyValueStore store(path);
  namelessFiles = 0;
  copiesStarted = 0;
  for (int i = 0; i < 20; ++i) {
    const bool on = i % 2 == 0;
    copyStartsOn = path;
    store.setBool("MUSIC", on);
    ASSERT_EQ(copiesStarted, i + 1) << "a copy started during write " << i;
    ASSERT_EQ(engine::KeyValueStore(path).getBool("MUSIC", !on), on) << "write " << i << " is on the disk";
  }
  if (GetParam() && namelessFiles == 0) {
    GTEST_SKIP() << "this file system makes no file without a name; the other case covers it";
  }
  EXPECT_TRUE(said().empty()) << said().front();
  EXPECT_EQ(names(), std::vector<std::string>{"settings"}) << "and no temporary is left";
}

INSTANTIATE_TEST_SUITE_P(Store, StoreRace, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& p) {
  return p.param ? "FilesMadeWithoutAName" : "FilesMadeWithAName";
});
