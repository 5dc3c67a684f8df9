// Decoded pictures: 8-bit RGBA, rows from the top.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes a PNG file's bytes; nothing (and the reason in *error) when they are not a valid PNG.
std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string* error);

// Encodes RGBA pixels as PNG (screenshots, tests).
std::vector<std::uint8_t> encodePng(const Image& image);

} // namespace engine
