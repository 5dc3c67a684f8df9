// Decoded pictures: 8-bit RGBA, rows from the top.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The largest picture decoded: no side longer than kLongestPictureSide pixels and no more than
// kMostPicturePixels in all (4096 x 4096, 64 MiB as RGBA), whatever its file's packing.
inline constexpr std::uint32_t kLongestPictureSide = 16384;
inline constexpr std::uint64_t kMostPicturePixels = 4096ULL * 4096ULL;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes a PNG file's bytes; nothing (and the reason in *error) when they are not a valid PNG, the
// picture is larger than the limits above, or there is not memory enough for its pixels.
std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string* error);

// Encodes RGBA pixels as PNG (screenshots, tests).
std::vector<std::uint8_t> encodePng(const Image& image);

} // namespace engine
