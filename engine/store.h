// The persistent key-value store (booleans by key), kept in one small text file. Every write
// replaces the file atomically and is on the disk (the file and its folder) when it returns, so
// neither a crash mid-write nor a power loss after it loses the stored settings; what a killed
// write left beside the file is removed when the next store opens it. A missing or empty file reads
// as "no keys". A damaged file gives the keys its good lines hold, and one that cannot be read none;
// either is kept aside (renamed) before a new file is written. A folder at the path, or too little
// memory to read the file, leaves it alone and the settings last for the run. Each problem is
// reported once.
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
  std::string path_;
  std::string header_;
  std::map<std::string, bool> values_;
  bool damaged_ = false;
  // Something that is not a file stands at the path: nothing is written there.
  bool unwritable_ = false;
};

} // namespace engine
