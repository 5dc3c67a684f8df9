/*
 * Loads whole files into memory, finding relative names below an asset root. FileSystem turns a
 * name into a path and passes it to readPlainFile, which opens it first and then examines the open
 * descriptor, so the file checked is the very one read. A failure comes back as an empty optional,
 * with its reason written through say() when the caller wants one.
 */
#include "engine/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
void say(std::string* error, const std::string& why) {
  if (error != nullptr) {
    *error = why;
  }
}

// Closes the file on every way out of readPlainFile. Copying is deleted because two owners would
// close the same number twice.
struct Descriptor {
  explicit Descriptor(int opened) : fd(opened) {}
  int fd;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
};
} // namespace

std::optional<std::vector<std::uint8_t>> readPlainFile(const std::string& path, std::string* error, std::size_t limit) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    say(error, std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    say(error, std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    say(error, S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a plain file");
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  try {
    // The reported size only saves reallocations: the loop reads to the end or the limit, even if
    // the file has grown or shrunk since.
    bytes.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), limit));
    std::uint8_t buffer[65536];
    while (bytes.size() < limit) {
      // With a limit of 100000, the first call asks for 65536 bytes and, if it gets them all, the
      // second for 34464.
      const ssize_t n = ::read(file.fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
      // A signal interrupted the call before any byte came, so it is simply repeated.
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n < 0) {
        say(error, std::string("read error (") + std::strerror(errno) + ")");
        return std::nullopt;
      }
      if (n == 0) {
        break;
      }
      bytes.insert(bytes.end(), buffer, buffer + n);
    }
  } catch (const std::bad_alloc&) {
    say(error, "not enough memory to read its " + std::to_string(info.st_size) + " bytes");
    return std::nullopt;
  }
  return bytes;
}

FileSystem::FileSystem(std::string root) : root_(std::move(root)) {
  // "assets//" becomes "assets", while a lone "/" is kept.
  while (root_.size() > 1 && root_.back() == '/') {
    root_.pop_back();
  }
}

std::string FileSystem::fullPath(const std::string& name) const {
  if (name.empty() || name.front() == '/' || root_.empty()) {
    return name;
  }
  return root_ + "/" + name;
}

bool FileSystem::exists(const std::string& name) const {
  struct stat info {};
  return !name.empty() && ::stat(fullPath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> FileSystem::read(const std::string& name, std::string* error) const {
  if (name.empty()) {
    say(error, "empty file name");
    return std::nullopt;
  }
  return readPlainFile(fullPath(name), error);
}

} // namespace engine
