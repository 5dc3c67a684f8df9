#include "engine/store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {
bool validKey(const std::string& key) {
  if (key.empty() || key.size() > 128) {
    return false;
  }
  for (const char c : key) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) {
      return false;
    }
  }
  return true;
}

enum class ReadResult { Read, Missing, Folder, Unreadable };

// A settings file is tiny; anything larger is not ours, and only its start is looked at.
constexpr std::size_t kLargestRead = (1U << 20) + 4096;

// The file's bytes. A path that names nothing (no file, or a folder on the way missing) is
// Missing; a folder is Folder; anything else that cannot be read (no permission, not a plain file,
// a read error, too little memory) is Unreadable, with the reason in `why`.
ReadResult readWhole(const std::string& path, std::string& out, std::string& why) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      return ReadResult::Missing;
    }
    why = std::strerror(errno);
    return ReadResult::Unreadable;
  }
  if (S_ISDIR(info.st_mode)) {
    return ReadResult::Folder;
  }
  // Refuses anything but a plain file again as it opens it, without waiting on a pipe put there
  // since.
  const auto bytes = readPlainFile(path, &why, kLargestRead);
  if (!bytes) {
    return ReadResult::Unreadable;
  }
  out.assign(bytes->begin(), bytes->end());
  return ReadResult::Read;
}

// A write goes to "<name>.writing-XXXXXX" beside the file, then takes the file's place. One that
// is still there was cut off (the game was killed mid-write): nobody holds its lock any longer.
constexpr const char* kWritingMark = ".writing-";
constexpr std::size_t kRandomPart = 6;

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkstemp's own letters after our mark, and nothing else: no file of anyone else's is touched.
bool isUnfinishedWrite(const std::string& entry, const std::string& name) {
  const std::string prefix = name + kWritingMark;
  if (entry.size() != prefix.size() + kRandomPart || entry.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// Plain files only, and only those no running write holds (another copy of the game may be
// writing the same settings right now).
void removeUnfinishedWrites(const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string name = nameOf(path);
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    return;
  }
  const int folderFd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (!isUnfinishedWrite(entry->d_name, name)) {
      continue;
    }
    const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(listing);
}

// The rename is only in the folder's own record until that is written out too: without this, a
// power loss soon after could bring back the old value.
void syncFolder(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}
} // namespace

KeyValueStore::KeyValueStore(std::string path, std::string header)
    : path_(std::move(path)), header_(std::move(header)) {
  if (!path_.empty()) {
    removeUnfinishedWrites(path_);
  }
  reload();
}

void KeyValueStore::reload() {
  values_.clear();
  damaged_ = false;
  unwritable_ = false;
  if (path_.empty()) {
    return;
  }
  try {
    read();
  } catch (const std::bad_alloc&) {
    // The file may well be sound: it is left as it is, and not written over from what is known now.
    values_.clear();
    damaged_ = false;
    unwritable_ = true;
    log::error("settings file " + path_ + " cannot be read (not enough memory); settings are kept for this run only");
  }
}

void KeyValueStore::read() {
  std::string content;
  std::string why;
  switch (readWhole(path_, content, why)) {
  case ReadResult::Missing:
    return;
  case ReadResult::Folder:
    // Never moved or replaced: the settings last for this run only.
    unwritable_ = true;
    log::error("settings file " + path_ + " is a folder; settings are kept for this run only");
    return;
  case ReadResult::Unreadable:
    // Whatever is in it may still be wanted: it is kept aside before a new file is written.
    damaged_ = true;
    log::error("settings file " + path_ + " cannot be read (" + why + "); using the defaults");
    return;
  case ReadResult::Read:
    break;
  }
  std::istringstream lines(content);
  std::string line;
  int number = 0;
  int firstBad = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty() || line.front() == '#') {
      continue;
    }
    const auto eq = line.find('=');
    const std::string key = eq == std::string::npos ? std::string() : line.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    if (!validKey(key) || (value != "true" && value != "false")) {
      // One bad line does not cost the good ones around it.
      firstBad = firstBad == 0 ? number : firstBad;
      continue;
    }
    values_[key] = value == "true";
  }
  if (firstBad != 0) {
    damaged_ = true;
    log::error("settings file " + path_ + " is damaged at line " + std::to_string(firstBad) +
               "; keeping the settings that can still be read");
  }
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
  if (!validKey(key)) {
    log::error("setting key '" + key + "' is not a plain name; not stored");
    return;
  }
  values_[key] = value;
  save();
  if (onWrite) {
    onWrite(key, value);
  }
}

bool KeyValueStore::save() {
  if (path_.empty()) {
    return true;
  }
  if (unwritable_) {
    return false;
  }
  if (damaged_) {
    // Keep what was there for whoever wants to look at it, rather than overwrite it: under a name
    // of its own, so an older damaged copy is not replaced either.
    std::string aside = path_ + ".damaged";
    for (int n = 2; n <= 100 && ::access(aside.c_str(), F_OK) == 0; ++n) {
      aside = path_ + ".damaged-" + std::to_string(n);
    }
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
      log::warnOnce("settings-aside:" + path_, "cannot keep the damaged settings file " + path_ + " aside (" +
                                                   std::strerror(errno) + "); settings are kept for this run only");
      return false;
    }
    log::error("kept the damaged settings file as " + aside);
    damaged_ = false;
  }
  std::string data = header_.empty() ? std::string() : "# " + header_ + "\n";
  for (const auto& [key, value] : values_) {
    data += key + "=" + (value ? "true" : "false") + "\n";
  }
  std::string temp = path_ + kWritingMark + std::string(kRandomPart, 'X');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    // Once per file: a game that writes on every toggle would otherwise repeat it each time.
    log::warnOnce("settings-write:" + path_, "cannot write settings beside " + path_ + " (" + std::strerror(errno) +
                                                 "); settings are kept for this run only");
    return false;
  }
  // Held until the file is closed, so that a game starting meanwhile leaves this write alone.
  ::flock(fd, LOCK_EX);
  const bool written = writeAll(fd, data) && ::fsync(fd) == 0 && std::rename(temp.c_str(), path_.c_str()) == 0;
  const int why = errno;
  ::close(fd);
  if (!written) {
    log::warnOnce("settings-write:" + path_, "cannot write settings file " + path_ + " (" + std::strerror(why) +
                                                 "); settings are kept for this run only");
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(path_);
  return true;
}

} // namespace engine
