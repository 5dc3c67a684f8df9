// Where tests make their scratch files: under TMPDIR when it is set (./test gives the whole run a
// folder of its own there and removes it afterwards), else under /tmp.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

// "<temporary folder>/<name>-XXXXXX", a pattern for mkdtemp or mkstemp.
inline std::string tempPattern(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  return ((ec ? std::filesystem::path("/tmp") : folder) / (name + "-XXXXXX")).string();
}

} // namespace test_support
