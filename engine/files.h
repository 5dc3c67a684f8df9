// The asset root and reading files below it. The code names assets by relative paths such as
// "gfx/BG.png"; an absolute path is used as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileSystem {
public:
  explicit FileSystem(std::string root);
  [[nodiscard]] const std::string& root() const { return root_; }
  [[nodiscard]] std::string fullPath(const std::string& name) const;
  [[nodiscard]] bool exists(const std::string& name) const;
  // The file's bytes, or nothing when it cannot be read (the reason in *error when given).
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(const std::string& name,
                                                              std::string* error = nullptr) const;

private:
  std::string root_;
};

} // namespace engine
