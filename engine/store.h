// The persistent key-value store (booleans by key), kept in one small text file. Every write
// replaces the file atomically and is on the disk (the file and its folder) when it returns, so
// neither a crash mid-write nor a power loss after it loses the stored settings; what a killed
// write left beside the file is removed when the next store opens it, and never a write still
// under way in another copy of the game. A missing or empty file reads as "no keys". A damaged
// file gives the keys its good lines hold, and one that cannot be read none; either is kept aside
// (under a second name) before a new file is written. A symbolic link at the path is followed: its
// file is read and replaced in its own folder, and the link stays. A folder, a device, a pipe or a
// socket at the path (or at the end of its link), a link that leads nowhere, or too little memory
// to read the file leave everything as it is, and the settings last for the run. A write that fails
// keeps the values, and the next change tries again. Each problem is reported once.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class KeyValueStore {
public:
  // An empty path keeps the values in memory only. `header` says whose settings the file holds
  // ("app settings 1"); it is written as the file's first line, a comment ("# app settings 1").
  // Empty writes none.
  explicit KeyValueStore(std::string path, std::string header = {});

  [[nodiscard]] bool getBool(const std::string& key, bool defaultValue) const;
  void setBool(const std::string& key, bool value);
  [[nodiscard]] bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  [[nodiscard]] const std::string& path() const { return path_; }
  // Reads the file again.
  void reload();

  // Called after every write (the runner's trace).
  std::function<void(const std::string& key, bool value)> onWrite;

private:
  void read();
  bool save();
  // Something that is not a regular file stands at the path: said once, and nothing is written.
  void neverWritten(const std::string& why);
  std::string path_;
  std::string header_;
  std::map<std::string, bool> values_;
  bool damaged_ = false;
  // Something that is not a regular file stands at the path: nothing is written there.
  bool unwritable_ = false;
  // The last write failed (and said so): the next one that succeeds says so too.
  bool writeFailed_ = false;
};

} // namespace engine
