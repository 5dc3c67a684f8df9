#include "engine/store.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// A settings file is tiny; anything larger is not ours, and only its start is looked at.
constexpr std::size_t kLargestRead = (1U << 20) + 4096;

// What stands at the settings path.
enum class Kind {
  Missing,    // nothing (a write makes a new file there)
  Regular,    // a plain file, or a symbolic link leading to one
  Folder,     // a folder, or a link leading to one
  NotAFile,   // a device, a pipe or a socket, or a link leading to one
  BrokenLink, // a symbolic link that leads nowhere (or round in circles)
  Unknown,    // it cannot even be looked at (no permission to the folder)
};

struct Place {
  Kind kind = Kind::Missing;
  // The file the settings are read from and written to: the path itself or, for a symbolic link,
  // the file it leads to, which a write replaces in its own folder so that the link stays.
  std::string file;
  // For a link, what it leads to; for Unknown and BrokenLink, the reason.
  std::string linkTarget;
  std::string why;
};

Place locate(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      return {Kind::Missing, path, {}, {}};
    }
    return {Kind::Unknown, path, {}, std::strerror(errno)};
  }
  Place place{Kind::Regular, path, {}, {}};
  if (S_ISLNK(info.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
      return {Kind::BrokenLink, path, {}, std::strerror(errno)};
    }
    place.file = resolved;
    place.linkTarget = resolved;
    std::free(resolved);
    if (::stat(place.file.c_str(), &info) != 0) {
      return {Kind::BrokenLink, path, {}, std::strerror(errno)};
    }
  }
  if (S_ISDIR(info.st_mode)) {
    place.kind = Kind::Folder;
  } else if (!S_ISREG(info.st_mode)) {
    place.kind = Kind::NotAFile;
  }
  return place;
}

// Why nothing is ever written at the path, for the kinds where nothing is; empty for the rest.
std::string whyNeverWritten(const Place& place) {
  const std::string through = place.linkTarget.empty() ? "" : " (a link to " + place.linkTarget + ")";
  switch (place.kind) {
  case Kind::Folder:
    return "is a folder" + through;
  case Kind::NotAFile:
    return "is not a regular file but a device, pipe or socket" + through;
  case Kind::BrokenLink:
    return "is a symbolic link that leads to no file (" + place.why + ")";
  case Kind::Missing:
  case Kind::Regular:
  case Kind::Unknown:
    break;
  }
  return {};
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
// writing the same settings right now): a write's temporary file has a name only while its
// writer holds the lock on it, so one that is named and not locked was abandoned.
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
    struct stat named {};
    // Once locked, the name must still be the file that was opened: a write that finished meanwhile
    // has renamed it away, and the name may belong to a new write by now.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == info.st_dev &&
        named.st_ino == info.st_ino) {
      ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(listing);
}

// Six of mkstemp's letters, from this process's number and a count of its calls: seldom the same
// twice, and a name that is taken is simply made again.
std::string randomPart() {
  static std::uint64_t calls = 0;
  std::uint64_t x = (static_cast<std::uint64_t>(::getpid()) << 24) + ++calls;
  // A bijective mix, so that names of one process do not follow each other letter by letter.
  x ^= x >> 31;
  x *= 0x7FB5D329728EA185ULL;
  x ^= x >> 27;
  x *= 0x81DADEF4BC2DD44DULL;
  x ^= x >> 33;
  constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string part;
  for (std::size_t i = 0; i < kRandomPart; ++i) {
    part += kLetters[x % 62];
    x /= 62;
  }
  return part;
}

bool sameFile(int fd, const std::string& name) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// A new temporary file beside `file`, open for writing and locked before anyone else can see it;
// -1 (errno set) when none can be made. Where the system can make a file without a name
// (O_TMPFILE), it is locked and only then named "<name>.writing-XXXXXX", so that a store opening
// the same settings meanwhile never takes it for a killed write. Elsewhere it is made with its
// name and locked at once; if a starting store removed it in between, that is seen and a new one
// made.
int createLockedTemporary(const std::string& file, std::string& temp) {
#ifdef O_TMPFILE
  const int unnamed = ::open(folderOf(file).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (unnamed >= 0) {
    ::flock(unnamed, LOCK_EX);
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    for (int attempt = 0; attempt < 16; ++attempt) {
      temp = file + kWritingMark + randomPart();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return unnamed;
      }
      if (errno != EEXIST) {
        break;
      }
    }
    // No /proc to name it through: the named way below.
    ::close(unnamed);
  }
#endif
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp = file + kWritingMark + std::string(kRandomPart, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
      return -1;
    }
    ::flock(fd, LOCK_EX);
    if (sameFile(fd, temp)) {
      return fd;
    }
    ::close(fd);
  }
  errno = EBUSY;
  return -1;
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

// The damaged file is kept for whoever wants to look at it, under a name of its own (an older
// damaged copy is not replaced either): as a second name of the same file where the file system
// allows, so that the file stays where it is (and a symbolic link to it keeps leading somewhere)
// until the new one takes its place; else moved aside. The name kept, or empty (errno set).
std::string keepAside(const std::string& file) {
  for (int n = 1; n <= 100; ++n) {
    std::string aside = file + (n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n));
    if (::link(file.c_str(), aside.c_str()) == 0) {
      return aside;
    }
    if (errno == EEXIST) {
      continue;
    }
    if (::access(aside.c_str(), F_OK) != 0 && std::rename(file.c_str(), aside.c_str()) == 0) {
      return aside;
    }
    return {};
  }
  errno = EEXIST;
  return {};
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
    const Place place = locate(path_);
    if (place.kind == Kind::Regular || place.kind == Kind::Missing) {
      removeUnfinishedWrites(place.file);
    }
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

void KeyValueStore::neverWritten(const std::string& why) {
  // Nothing there is moved or replaced: the settings last for this run only.
  unwritable_ = true;
  log::warnOnce("settings-place:" + path_,
                "settings file " + path_ + " " + why + "; settings are kept for this run only");
}

void KeyValueStore::read() {
  const Place place = locate(path_);
  if (const std::string why = whyNeverWritten(place); !why.empty()) {
    neverWritten(why);
    return;
  }
  if (place.kind == Kind::Missing) {
    return;
  }
  std::string why = place.why;
  // Refuses anything but a plain file again as it opens it, without waiting on a pipe put there
  // since.
  const auto bytes = place.kind == Kind::Regular ? readPlainFile(place.file, &why, kLargestRead) : std::nullopt;
  if (!bytes) {
    // Whatever is in it may still be wanted: it is kept aside before a new file is written.
    damaged_ = true;
    log::error("settings file " + path_ + " cannot be read (" + why + "); using the defaults");
    return;
  }
  const std::string content(bytes->begin(), bytes->end());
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
  // Looked at again: what was put in the file's place since it was read is never written over
  // either.
  const Place place = locate(path_);
  if (const std::string why = whyNeverWritten(place); !why.empty()) {
    neverWritten(why);
    return false;
  }
  // A failed write loses nothing but this change's place on the disk: the values stay, and the next
  // change writes them all.
  const auto failed = [this](const std::string& why) {
    writeFailed_ = true;
    log::warnOnce("settings-write:" + path_, "cannot store the settings in " + path_ + " (" + why +
                                                 "); they are kept and tried again at the next change");
    return false;
  };
  if (place.kind == Kind::Unknown) {
    return failed(place.why);
  }
  if (damaged_ && place.kind == Kind::Regular) {
    const std::string aside = keepAside(place.file);
    if (aside.empty()) {
      log::warnOnce("settings-aside:" + path_, "cannot keep the damaged settings file " + path_ + " aside (" +
                                                   std::strerror(errno) +
                                                   "); it is not written over, and the settings are not stored");
      return false;
    }
    log::error("kept the damaged settings file as " + aside);
  }
  damaged_ = false;
  std::string data = header_.empty() ? std::string() : "# " + header_ + "\n";
  for (const auto& [key, value] : values_) {
    data += key + "=" + (value ? "true" : "false") + "\n";
  }
  // Locked until it is closed, so that a game starting meanwhile leaves this write alone.
  std::string temp;
  const int fd = createLockedTemporary(place.file, temp);
  if (fd < 0) {
    return failed(std::strerror(errno));
  }
  const bool written = writeAll(fd, data) && ::fsync(fd) == 0 && std::rename(temp.c_str(), place.file.c_str()) == 0;
  const int why = errno;
  if (!written) {
    ::unlink(temp.c_str());
  }
  ::close(fd);
  if (!written) {
    return failed(std::strerror(why));
  }
  syncFolder(place.file);
  if (std::exchange(writeFailed_, false)) {
    log::error("the settings are stored in " + path_ + " again");
  }
  return true;
}

} // namespace engine
