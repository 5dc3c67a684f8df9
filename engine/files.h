// The asset root and reading files below it. The code names assets by relative paths such as
// "gfx/BG.png"; an absolute path is used as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The bytes of the plain file at `path` (at most `limit` of them), or nothing, with the reason in
// *error when given. Anything else in its place (a folder, a named pipe, a device) is refused
// without waiting on it, and so is a file too large for the memory there is.
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
readPlainFile(const std::string& path, std::string* error = nullptr,
              std::size_t limit = std::numeric_limits<std::size_t>::max());

class FileSystem {
public:
  explicit FileSystem(std::string root);
  [[nodiscard]] const std::string& root() const { return root_; }
  [[nodiscard]] std::string fullPath(const std::string& name) const;
  // A plain file is there (not a folder, pipe or device).
  [[nodiscard]] bool exists(const std::string& name) const;
  // The file's bytes, or nothing when it cannot be read (the reason in *error when given).
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(const std::string& name,
                                                              std::string* error = nullptr) const;

private:
  std::string root_;
};

} // namespace engine
