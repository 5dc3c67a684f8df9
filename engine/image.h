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

struct PictureSize {
  int width = 0;
  int height = 0;
};

// How the compressed pixels are inflated. Pictures of 8-bit RGB or RGBA rows, not interlaced (every
// picture the generator draws), are inflated by libdeflate where the engine is built with it, and
// their rows unfiltered here: several times faster than libpng's zlib. Anything else, and any file
// that this path does not take whole, is read by libpng, which also gives the reasons for refusals.
enum class Inflater : std::uint8_t { Fastest, Libpng };
[[nodiscard]] bool hasFastInflater();

// Decodes a PNG file's bytes; nothing (and the reason in *error) when they are not a valid PNG, the
// picture is larger than the limits above, or there is not memory enough for its pixels.
std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string* error,
                               Inflater inflater = Inflater::Fastest);

// The size a PNG file's header declares, after the same checks of the header and the limits as
// decodePng makes before it decodes anything: a damaged picture whose header is sound passes.
std::optional<PictureSize> readPngSize(const std::vector<std::uint8_t>& bytes, std::string* error);

// The same size after readPngSize's checks and a walk of the file's chunks, each whole and its
// checksum right, to its end chunk: a picture cut short or spoilt is refused as decodePng refuses
// it, without a pixel decoded (a file whose checksums were made to match spoilt pixels passes, and
// is refused only when it is decoded).
std::optional<PictureSize> checkPng(const std::vector<std::uint8_t>& bytes, std::string* error);

// Encodes RGBA pixels as PNG (screenshots, tests).
std::vector<std::uint8_t> encodePng(const Image& image);

} // namespace engine
