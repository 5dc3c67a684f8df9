#include "engine/store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

#include "engine/log.h"

namespace engine {

namespace {
constexpr const char* kHeader = "# airport-trip settings 1";

bool validKey(const std::string& key) {
  if (key.empty() || key.size() > 128) {
    return false;
  }
  for (const char c : key) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) {
      return false;
    }
  }
  return true;
}

bool readWhole(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    return false;
  }
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    out.append(buffer, n);
    if (out.size() > (1U << 20)) {
      break; // a settings file is tiny; anything larger is not ours
    }
  }
  std::fclose(f);
  return true;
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

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { reload(); }

void KeyValueStore::reload() {
  values_.clear();
  damaged_ = false;
  if (path_.empty()) {
    return;
  }
  std::string content;
  if (!readWhole(path_, content) || content.empty()) {
    return;
  }
  std::map<std::string, bool> parsed;
  std::istringstream lines(content);
  std::string line;
  bool ok = true;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty() || line.front() == '#') {
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      ok = false;
      break;
    }
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    if (!validKey(key) || (value != "true" && value != "false")) {
      ok = false;
      break;
    }
    parsed[key] = value == "true";
  }
  if (!ok) {
    damaged_ = true;
    log::error("settings file " + path_ + " is damaged; using the defaults");
    return;
  }
  values_ = std::move(parsed);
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
  if (damaged_) {
    // Keep what was there for whoever wants to look at it, rather than overwrite it silently.
    const std::string aside = path_ + ".damaged";
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
      log::error("kept the damaged settings file as " + aside);
    }
    damaged_ = false;
  }
  std::string data = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values_) {
    data += key + "=" + (value ? "true" : "false") + "\n";
  }
  std::string temp = path_ + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    log::error("cannot write settings beside " + path_ + ": " + std::strerror(errno));
    return false;
  }
  const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || std::rename(temp.c_str(), path_.c_str()) != 0) {
    log::error("cannot write settings file " + path_ + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

} // namespace engine
