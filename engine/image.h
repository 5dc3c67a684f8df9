// Decoded pictures: 8-bit RGBA, rows from the top; and the same packed 16 bits a pixel for the GPU
// where that does not show.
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

// How an image's pixels are laid out: 8 bits a channel in `rgba`, or 16 bits a pixel in `packed`
// (the channels from the high bits down, as OpenGL ES takes them).
enum class PixelFormat : std::uint8_t { Rgba8888, Rgb565, Rgba4444, Rgba5551 };

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  PixelFormat format = PixelFormat::Rgba8888;
  std::vector<std::uint16_t> packed;
  // Every pixel fully opaque (known once packForScreen has looked; false until then).
  bool opaque = false;

  [[nodiscard]] std::size_t byteSize() const { return rgba.size() + packed.size() * sizeof(std::uint16_t); }
};

// What packing chose for a picture and how far what it shows differs from the 8-bit picture.
struct PackingReport {
  PixelFormat format = PixelFormat::Rgba8888;
  bool dithered = false;
  // Of the picture as seen (over black and over white where it is not opaque), in 8-bit levels:
  // the largest change of the mean of a 4 x 4 block of smooth colour and of one an edge crosses,
  // the largest change of one pixel, and the share of neighbouring blocks where a step appears that
  // the picture does not have (bands).
  double blockShift = 0;
  double edgeShift = 0;
  double pixelShift = 0;
  double falseSteps = 0;
};

// The picture in the smallest format whose difference from it does not show: opaque pictures in
// RGB565, those whose pixels are either transparent or opaque in RGBA5551, others in RGBA4444; each
// rounded, or (five bits a channel) ordered-dithered where rounding would show bands, and kept in 8
// bits a channel when neither passes: the colour of a smooth block moved more than half a step of
// the format, of a block an edge crosses or of a pixel more than one step, or bands. `image` is
// given in Rgba8888.
Image packForScreen(Image image, PackingReport* report = nullptr);
// The 16-bit pixels back in 8 bits a channel, as the GPU expands them (screenshots, tests).
Image unpack(const Image& image);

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
