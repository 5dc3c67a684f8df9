#include "engine/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace engine {

FileSystem::FileSystem(std::string root) : root_(std::move(root)) {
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
    if (error != nullptr) {
      *error = "empty file name";
    }
    return std::nullopt;
  }
  const std::string path = fullPath(name);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    if (error != nullptr) {
      *error = std::strerror(errno);
    }
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    if (error != nullptr) {
      *error = "read error";
    }
    return std::nullopt;
  }
  return bytes;
}

} // namespace engine
