#include "engine/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <png.h>

#ifdef AIRPORT_WITH_LIBDEFLATE
#include <libdeflate.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#else
#include <zlib.h>
#endif

namespace engine {

namespace {
struct ReadCursor {
  const std::vector<std::uint8_t>* bytes;
  std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
  if (cursor->offset + count > cursor->bytes->size()) {
    png_error(png, "file is truncated");
  }
  std::memcpy(out, cursor->bytes->data() + cursor->offset, count);
  cursor->offset += count;
}

void onPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error != nullptr) {
    *error = message;
  }
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void writeToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void flushNothing(png_structp) {}

std::uint32_t bigEndian(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

std::uint32_t checksum(const std::uint8_t* data, std::size_t length) {
#ifdef AIRPORT_WITH_LIBDEFLATE
  return libdeflate_crc32(0, data, length);
#else
  return static_cast<std::uint32_t>(crc32(0, data, static_cast<uInt>(length)));
#endif
}

// The chunks of a PNG file walked to its end chunk, each whole and its checksum right: what
// decoding would first find wrong with a file cut short or spoilt.
bool chunksAreWhole(const std::vector<std::uint8_t>& bytes, std::string* error) {
  const auto fail = [error](const char* reason) {
    if (error != nullptr) {
      *error = reason;
    }
    return false;
  };
  for (std::size_t at = 8;;) {
    if (bytes.size() - at < 12) {
      return fail("file is truncated");
    }
    const std::uint32_t length = bigEndian(bytes.data() + at);
    if (length > bytes.size() - at - 12) {
      return fail("file is truncated");
    }
    const std::uint8_t* type = bytes.data() + at + 4;
    if (checksum(type, std::size_t{length} + 4) != bigEndian(type + 4 + length)) {
      return fail("a chunk's checksum does not match its bytes");
    }
    if (std::memcmp(type, "IEND", 4) == 0) {
      return true;
    }
    at += 12 + std::size_t{length};
  }
}

#ifdef AIRPORT_WITH_LIBDEFLATE

// The Paeth predictor without branches: the neighbour nearest to left + up - corner.
inline unsigned paeth(unsigned a, unsigned b, unsigned c) {
  const int pa = std::abs(static_cast<int>(b) - static_cast<int>(c));
  const int pb = std::abs(static_cast<int>(a) - static_cast<int>(c));
  const int pc = std::abs(static_cast<int>(a) + static_cast<int>(b) - 2 * static_cast<int>(c));
  const unsigned bc = pb <= pc ? b : c;
  return pa <= pb && pa <= pc ? a : bc;
}

#ifdef __SSE2__
// Four-byte pixels (RGBA) one at a time in 16-bit lanes, as libpng's own SSE2 code does: each pixel
// depends on the one to its left, so the lanes are the pixel's four bytes.
__m128i loadPixel(const std::uint8_t* p) {
  std::int32_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}
void storePixel(std::uint8_t* p, __m128i lanes) {
  const std::int32_t v = _mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes));
  std::memcpy(p, &v, sizeof v);
}
__m128i absolute(__m128i x) {
  const __m128i negative = _mm_cmplt_epi16(x, _mm_setzero_si128());
  return _mm_add_epi16(_mm_xor_si128(x, negative), _mm_srli_epi16(negative, 15));
}
__m128i choose(__m128i condition, __m128i then, __m128i otherwise) {
  return _mm_or_si128(_mm_and_si128(condition, then), _mm_andnot_si128(condition, otherwise));
}
// Bytes wrap as the filters' sums do: a lane holds 0-255 and its sum is taken modulo 256.
__m128i wrappingAdd(__m128i a, __m128i b) {
  return _mm_and_si128(_mm_add_epi16(a, b), _mm_set1_epi16(0xFF));
}

bool unfilterRgbaRow(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* prior, std::uint8_t* out,
                     std::size_t length) {
  __m128i left = _mm_setzero_si128();
  __m128i corner = _mm_setzero_si128();
  switch (filter) {
  case 1:
    for (std::size_t i = 0; i < length; i += 4) {
      left = wrappingAdd(loadPixel(in + i), left);
      storePixel(out + i, left);
    }
    return true;
  case 3:
    for (std::size_t i = 0; i < length; i += 4) {
      const __m128i up = prior != nullptr ? loadPixel(prior + i) : _mm_setzero_si128();
      left = wrappingAdd(loadPixel(in + i), _mm_srli_epi16(_mm_add_epi16(left, up), 1));
      storePixel(out + i, left);
    }
    return true;
  case 4:
    for (std::size_t i = 0; i < length; i += 4) {
      const __m128i up = loadPixel(prior + i);
      __m128i pa = _mm_sub_epi16(up, corner);
      __m128i pb = _mm_sub_epi16(left, corner);
      __m128i pc = absolute(_mm_add_epi16(pa, pb));
      pa = absolute(pa);
      pb = absolute(pb);
      const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
      const __m128i nearest =
          choose(_mm_cmpeq_epi16(smallest, pa), left, choose(_mm_cmpeq_epi16(smallest, pb), up, corner));
      left = wrappingAdd(loadPixel(in + i), nearest);
      storePixel(out + i, left);
      corner = up;
    }
    return true;
  default:
    return false;
  }
}
#endif

// The Up filter: each byte plus the one above it, which needs nothing of its own row, so sixteen at
// a time. Each sixteen are read before they are written, as the in-place rows below need.
bool unfilterUp(const std::uint8_t* in, const std::uint8_t* prior, std::uint8_t* out, std::size_t length) {
  std::size_t i = 0;
#ifdef __SSE2__
  for (; i + 16 <= length; i += 16) {
    const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
  }
#endif
  for (; i < length; ++i) {
    out[i] = static_cast<std::uint8_t>(in[i] + prior[i]);
  }
  return true;
}

// Undoes one row's filter for pixels of Bpp bytes: `in` is the filtered row, `prior` the row above
// already undone (nullptr for the first), `out` receives the row. `out` may start at or before `in`
// in the same buffer: each pixel is read before anything is written over it.
template <std::size_t Bpp>
bool unfilterRow(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* prior, std::uint8_t* out,
                 std::size_t length) {
#ifdef __SSE2__
  if (Bpp == 4 && (filter == 1 || filter == 3 || (filter == 4 && prior != nullptr))) {
    return unfilterRgbaRow(filter, in, prior, out, length);
  }
#endif
  switch (filter) {
  case 0:
    std::memmove(out, in, length);
    return true;
  case 1:
    std::memmove(out, in, Bpp);
    for (std::size_t i = Bpp; i < length; ++i) {
      out[i] = static_cast<std::uint8_t>(in[i] + out[i - Bpp]);
    }
    return true;
  case 2:
    if (prior == nullptr) {
      std::memmove(out, in, length);
      return true;
    }
    return unfilterUp(in, prior, out, length);
  case 3:
    if (prior == nullptr) {
      std::memmove(out, in, Bpp);
      for (std::size_t i = Bpp; i < length; ++i) {
        out[i] = static_cast<std::uint8_t>(in[i] + (out[i - Bpp] >> 1));
      }
      return true;
    }
    for (std::size_t i = 0; i < Bpp; ++i) {
      out[i] = static_cast<std::uint8_t>(in[i] + (prior[i] >> 1));
    }
    for (std::size_t i = Bpp; i < length; ++i) {
      out[i] = static_cast<std::uint8_t>(in[i] + ((out[i - Bpp] + prior[i]) >> 1));
    }
    return true;
  case 4:
    if (prior == nullptr) {
      // With no row above, Paeth is the left neighbour: as Sub.
      std::memmove(out, in, Bpp);
      for (std::size_t i = Bpp; i < length; ++i) {
        out[i] = static_cast<std::uint8_t>(in[i] + out[i - Bpp]);
      }
      return true;
    }
    for (std::size_t i = 0; i < Bpp; ++i) {
      out[i] = static_cast<std::uint8_t>(in[i] + prior[i]);
    }
    for (std::size_t i = Bpp; i < length; ++i) {
      out[i] = static_cast<std::uint8_t>(in[i] + paeth(out[i - Bpp], prior[i], prior[i - Bpp]));
    }
    return true;
  default:
    return false;
  }
}

struct Inflaters {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  Inflaters() = default;
  Inflaters(const Inflaters&) = delete;
  Inflaters& operator=(const Inflaters&) = delete;
  ~Inflaters() {
    if (d != nullptr) {
      libdeflate_free_decompressor(d);
    }
  }
};

// The pixels of an 8-bit RGB or RGBA picture that is not interlaced, or nothing when the file is
// anything else or not whole (libpng then reads it and says why). Every chunk's checksum is checked,
// as libpng does.
std::optional<Image> decodeWithLibdeflate(const std::vector<std::uint8_t>& bytes, std::uint32_t width,
                                          std::uint32_t height) try {
  if (bytes.size() < 33 || bytes[24] != 8 || (bytes[25] != 6 && bytes[25] != 2) || bytes[28] != 0) {
    return std::nullopt;
  }
  const std::size_t channels = bytes[25] == 6 ? 4 : 3;
  std::vector<std::uint8_t> packed;
  packed.reserve(bytes.size());
  bool ended = false;
  for (std::size_t at = 8; !ended;) {
    if (bytes.size() - at < 12) {
      return std::nullopt;
    }
    const std::uint32_t length = bigEndian(bytes.data() + at);
    if (length > bytes.size() - at - 12) {
      return std::nullopt;
    }
    const std::uint8_t* type = bytes.data() + at + 4;
    const std::uint8_t* data = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != bigEndian(data + length)) {
      return std::nullopt;
    }
    if (std::memcmp(type, "IDAT", 4) == 0) {
      packed.insert(packed.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    } else if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0) {
      return std::nullopt; // a transparent colour changes the pixels: libpng knows how
    }
    at += 12 + std::size_t{length};
  }
  const std::size_t stride = std::size_t{width} * channels;
  const std::size_t rawSize = (stride + 1) * height;
  const std::size_t outStride = std::size_t{width} * 4;
  std::vector<std::uint8_t> raw(rawSize);
  static thread_local Inflaters inflaters;
  if (inflaters.d == nullptr) {
    return std::nullopt;
  }
  std::size_t actual = 0;
  if (libdeflate_zlib_decompress(inflaters.d, packed.data(), packed.size(), raw.data(), rawSize, &actual) !=
          LIBDEFLATE_SUCCESS ||
      actual != rawSize) {
    return std::nullopt;
  }
  packed = {};
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  if (channels == 4) {
    // Undone in place: row y's pixels land y + 1 bytes before its filtered bytes, so a picture
    // being decoded takes one buffer of its size rather than two.
    for (std::size_t y = 0; y < height; ++y) {
      const std::uint8_t* in = raw.data() + y * (stride + 1);
      std::uint8_t* out = raw.data() + y * outStride;
      if (!unfilterRow<4>(in[0], in + 1, y > 0 ? out - outStride : nullptr, out, stride)) {
        return std::nullopt;
      }
    }
    raw.resize(outStride * height);
    image.rgba = std::move(raw);
    return image;
  }
  image.rgba.resize(outStride * height);
  std::vector<std::uint8_t> row(stride);
  std::vector<std::uint8_t> prior(stride);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* in = raw.data() + y * (stride + 1);
    if (!unfilterRow<3>(in[0], in + 1, y > 0 ? prior.data() : nullptr, row.data(), stride)) {
      return std::nullopt;
    }
    std::uint8_t* out = image.rgba.data() + y * outStride;
    for (std::size_t x = 0; x < width; ++x) {
      out[4 * x] = row[3 * x];
      out[4 * x + 1] = row[3 * x + 1];
      out[4 * x + 2] = row[3 * x + 2];
      out[4 * x + 3] = 0xFF;
    }
    row.swap(prior);
  }
  return image;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}
#endif

// The decoder's state, freed however decoding ends.
struct ReadStructs {
  explicit ReadStructs(png_structp created) : png(created) {}
  png_structp png;
  png_infop info = nullptr;
  ReadStructs(const ReadStructs&) = delete;
  ReadStructs& operator=(const ReadStructs&) = delete;
  ~ReadStructs() { png_destroy_read_struct(&png, &info, nullptr); }
};
} // namespace

namespace {
enum class Read : std::uint8_t { Size, Libpng, Fastest };

// The header's checks, then as much as `read` asks for: the size alone (no pixels), or the pixels.
std::optional<Image> readPng(const std::vector<std::uint8_t>& bytes, std::string* error, Read read) {
  std::string reason = "not a PNG file";
  const auto fail = [&reason, error]() -> std::optional<Image> {
    if (error != nullptr) {
      *error = reason;
    }
    return std::nullopt;
  };
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    return fail();
  }
  ReadStructs png{png_create_read_struct(PNG_LIBPNG_VER_STRING, &reason, onPngError, onPngWarning)};
  png.info = png.png != nullptr ? png_create_info_struct(png.png) : nullptr;
  if (png.png == nullptr || png.info == nullptr) {
    reason = "out of memory";
    return fail();
  }
  ReadCursor cursor{&bytes, 0};
  // Declared before setjmp so that nothing with a destructor is skipped by the long jump.
  Image image;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png.png)) != 0) {
    return fail();
  }
  png_set_read_fn(png.png, &cursor, readFromMemory);
  png_read_info(png.png, png.info);
  const png_uint_32 width = png_get_image_width(png.png, png.info);
  const png_uint_32 height = png_get_image_height(png.png, png.info);
  if (width == 0 || height == 0 || width > kLongestPictureSide || height > kLongestPictureSide) {
    reason = "unsupported picture size";
    png_error(png.png, reason.c_str());
  }
  // Nothing with a destructor may outlive a statement from here on: png_error jumps back.
  const auto size = [width, height] { return std::to_string(width) + " x " + std::to_string(height); };
  // Deflate packs at most about 1032 bytes into one, so a file far too short for the rows its
  // header declares is cut off or forged: refuse it before allocating room for the whole picture.
  const std::uint64_t bitsPerPixel =
      static_cast<std::uint64_t>(png_get_channels(png.png, png.info)) * png_get_bit_depth(png.png, png.info);
  const std::uint64_t rowBytes = 1 + (static_cast<std::uint64_t>(width) * bitsPerPixel + 7) / 8;
  if (rowBytes * height > static_cast<std::uint64_t>(bytes.size()) * 1100) {
    reason = "file too short for its " + size() + " picture";
    png_error(png.png, reason.c_str());
  }
  // A file packed at one bit a pixel passes the check above at a 32nd of the size it decodes to.
  if (static_cast<std::uint64_t>(width) * height > kMostPicturePixels) {
    reason = "picture too large: " + size() + " pixels, more than " + std::to_string(kMostPicturePixels) + " in all";
    png_error(png.png, reason.c_str());
  }
  if (read == Read::Size) {
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    return image;
  }
#ifdef AIRPORT_WITH_LIBDEFLATE
  if (read == Read::Fastest) {
    if (auto fast = decodeWithLibdeflate(bytes, width, height)) {
      return fast;
    }
  }
#endif
  png_set_expand(png.png);
  png_set_strip_16(png.png);
  png_set_gray_to_rgb(png.png);
  png_set_add_alpha(png.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png.png);
  png_read_update_info(png.png, png.info);
  // What the decoder writes into each row must be what is allocated for it.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  if (png_get_rowbytes(png.png, png.info) != stride) {
    reason = "unexpected pixel layout";
    png_error(png.png, reason.c_str());
  }
  try {
    image.rgba.resize(stride * height);
    rows.resize(height);
  } catch (const std::bad_alloc&) {
    reason = "not enough memory for its " + size() + " pixels";
    return fail();
  }
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = image.rgba.data() + static_cast<std::size_t>(y) * stride;
  }
  png_read_image(png.png, rows.data());
  png_read_end(png.png, nullptr);
  return image;
}

} // namespace

// --- packing for the screen ---------------------------------------------------------------------

namespace {

// A 16-bit layout: bits and position of red, green, blue and alpha (0 bits: always opaque).
struct Layout {
  PixelFormat format;
  std::array<unsigned, 4> bits;
  std::array<unsigned, 4> shift;
};
constexpr Layout k565{PixelFormat::Rgb565, {5, 6, 5, 0}, {11, 5, 0, 0}};
constexpr Layout k4444{PixelFormat::Rgba4444, {4, 4, 4, 4}, {12, 8, 4, 0}};
constexpr Layout k5551{PixelFormat::Rgba5551, {5, 5, 5, 1}, {11, 6, 1, 0}};

const Layout& layoutOf(PixelFormat format) {
  return format == PixelFormat::Rgb565 ? k565 : format == PixelFormat::Rgba4444 ? k4444 : k5551;
}

// The ordered (Bayer) dither's thresholds over a 4 x 4 tile.
constexpr std::array<std::array<unsigned, 4>, 4> kBayer{{{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};

// What does not show, in 8-bit levels, for a layout whose coarsest colour channel steps `step`
// levels: a block's colour moved by up to half a step (a flat colour rounded to its nearest), a
// pixel by up to one (dithered); and bands, where a band steps, between no more than this share of
// neighbouring blocks.
double mostBlockShift(double step) {
  return step / 2 + 0.5;
}
double mostPixelShift(double step) {
  return step + 0.5;
}
constexpr double kMostFalseSteps = 0.001;
// Neighbouring blocks of the picture that differ by less than this are smooth there...
constexpr double kSmoothStep = 4;
// ...and a packing that steps this much more between them shows a band.
constexpr double kBandStep = 2.5;

unsigned quantise(unsigned value, unsigned levels, bool dither, unsigned threshold) {
  if (!dither) {
    return (value * levels + 127) / 255;
  }
  // floor(value * levels / 255 + (2 threshold + 1) / 32): a mean of the rounding over the tile.
  return std::min(levels, (32 * value * levels + 255 * (2 * threshold + 1)) / (32 * 255));
}

unsigned expand(unsigned q, unsigned levels) {
  return (q * 255 + levels / 2) / levels;
}

unsigned levelsOf(const Layout& layout, std::size_t channel) {
  return (1U << layout.bits[channel]) - 1;
}

// One packed pixel back in 8 bits a channel.
std::array<unsigned, 4> expandTexel(std::uint16_t texel, const Layout& layout) {
  std::array<unsigned, 4> out{255, 255, 255, 255};
  for (std::size_t c = 0; c < 4; ++c) {
    if (layout.bits[c] != 0) {
      const unsigned levels = levelsOf(layout, c);
      out[c] = expand((texel >> layout.shift[c]) & levels, levels);
    }
  }
  return out;
}

// A picture packed and, as it goes, compared with the picture as it is seen: its colours, and over
// black and over white where it is not opaque. In 4 x 4 blocks, a row of blocks at a time; it gives
// up at the first thing that shows.
class Packing {
public:
  Packing(const Image& image, const Layout& layout, bool opaque, bool dither, bool measure)
      : image_(image), layout_(layout), views_(opaque ? 3 : 6), opaque_(opaque), dither_(dither), measure_(measure),
        width_(static_cast<std::size_t>(image.width)), height_(static_cast<std::size_t>(image.height)),
        blocks_((width_ + 3) / 4) {
    report.format = layout.format;
    report.dithered = dither;
    for (std::size_t c = 0; c < 4; ++c) {
      if (layout.bits[c] == 0) {
        continue;
      }
      const unsigned levels = levelsOf(layout, c);
      for (unsigned q = 0; q <= levels; ++q) {
        expanded_[c][q] = static_cast<std::uint8_t>(expand(q, levels));
      }
      for (unsigned t = 0; t < 16; ++t) {
        // Alpha is rounded: dithered it would fray the edges.
        const bool dithered = dither && c < 3;
        for (unsigned v = 0; v < 256; ++v) {
          quantised_[c][t][v] = static_cast<std::uint8_t>(quantise(v, levels, dithered, t));
        }
      }
    }
    const std::size_t rowsOfBlocks = (height_ + 3) / 4;
    mostSteps_ = static_cast<std::size_t>(
        kMostFalseSteps * static_cast<double>((blocks_ - 1) * rowsOfBlocks + blocks_ * (rowsOfBlocks - 1)));
  }

  // The packed pixels, or nothing when the difference shows (the report says where it stopped).
  std::optional<std::vector<std::uint16_t>> run() {
    std::vector<std::uint16_t> out(width_ * height_);
    std::vector<Sums> above;
    std::vector<Sums> row(blocks_);
    for (std::size_t y0 = 0; y0 < height_; y0 += 4) {
      std::fill(row.begin(), row.end(), Sums{});
      const std::size_t rows = std::min<std::size_t>(4, height_ - y0);
      for (std::size_t y = y0; y < y0 + rows; ++y) {
        if (!packRow(y, out.data() + y * width_, row)) {
          return std::nullopt;
        }
      }
      if (measure_ && !compareBlocks(row, above)) {
        return std::nullopt;
      }
      above.swap(row);
      row.resize(blocks_);
    }
    report.falseSteps = pairs_ > 0 ? static_cast<double>(steps_) / static_cast<double>(pairs_) : 0;
    if (report.falseSteps > kMostFalseSteps) {
      return std::nullopt;
    }
    return out;
  }

  PackingReport report;

private:
  // A block's sums of what is seen, in 255ths of a level, the picture's and the packing's.
  struct Sums {
    std::array<std::int32_t, 6> original{};
    std::array<std::int32_t, 6> packed{};
    // The picture's darkest and lightest in the block: an edge passes through a block whose range
    // is wide.
    std::array<std::int32_t, 6> lowest{};
    std::array<std::int32_t, 6> highest{};
    std::int32_t pixels = 0;
  };

  template <bool Opaque> static void seen(const std::array<unsigned, 4>& rgba, std::array<std::int32_t, 6>& out) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (Opaque) {
        out[c] = static_cast<std::int32_t>(rgba[c] * 255);
      } else {
        const auto covered = static_cast<std::int32_t>(rgba[c] * rgba[3]);
        out[c] = covered;
        out[c + 3] = covered + static_cast<std::int32_t>(255 * (255 - rgba[3]));
      }
    }
  }

  bool packRow(std::size_t y, std::uint16_t* out, std::vector<Sums>& blocks) {
    if (!measure_) {
      packOnly(y, out);
      return true;
    }
    return opaque_ ? packRowOf<true>(y, out, blocks) : packRowOf<false>(y, out, blocks);
  }

  void packOnly(std::size_t y, std::uint16_t* out) const {
    if (layout_.format == PixelFormat::Rgb565) {
      packOnlyIn<k565>(y, out);
    } else if (layout_.format == PixelFormat::Rgba5551) {
      packOnlyIn<k5551>(y, out);
    } else {
      packOnlyIn<k4444>(y, out);
    }
  }

  template <const Layout& L> void packOnlyIn(std::size_t y, std::uint16_t* out) const {
    constexpr std::size_t kChannels = L.bits[3] != 0 ? 4 : 3;
    const std::uint8_t* in = image_.rgba.data() + y * width_ * 4;
    const std::array<unsigned, 4>& bayer = kBayer[y & 3];
    for (std::size_t x = 0; x < width_; ++x) {
      const unsigned threshold = bayer[x & 3];
      unsigned texel = 0;
      for (std::size_t c = 0; c < kChannels; ++c) {
        texel |= static_cast<unsigned>(quantised_[c][threshold][in[4 * x + c]]) << L.shift[c];
      }
      out[x] = static_cast<std::uint16_t>(texel);
    }
  }

  template <bool Opaque> bool packRowOf(std::size_t y, std::uint16_t* out, std::vector<Sums>& blocks) {
    constexpr std::size_t kViews = Opaque ? 3 : 6;
    const auto mostPixel = static_cast<std::int32_t>(mostPixelShift(step_) * 255);
    const std::uint8_t* in = image_.rgba.data() + y * width_ * 4;
    const std::size_t channels = layout_.bits[3] != 0 ? 4 : 3;
    const std::array<unsigned, 4>& bayer = kBayer[y & 3];
    std::int32_t worst = 0;
    for (std::size_t x = 0; x < width_; ++x) {
      const unsigned threshold = bayer[x & 3];
      const std::array<unsigned, 4> original{in[4 * x], in[4 * x + 1], in[4 * x + 2], in[4 * x + 3]};
      std::array<unsigned, 4> packed{255, 255, 255, 255};
      unsigned texel = 0;
      for (std::size_t c = 0; c < channels; ++c) {
        const unsigned q = quantised_[c][threshold][original[c]];
        texel |= q << layout_.shift[c];
        packed[c] = expanded_[c][q];
      }
      out[x] = static_cast<std::uint16_t>(texel);
      std::array<std::int32_t, 6> so{};
      std::array<std::int32_t, 6> sp{};
      seen<Opaque>(original, so);
      seen<Opaque>(packed, sp);
      Sums& block = blocks[x / 4];
      if (block.pixels++ == 0) {
        block.lowest = so;
        block.highest = so;
      }
      for (std::size_t v = 0; v < kViews; ++v) {
        block.lowest[v] = std::min(block.lowest[v], so[v]);
        block.highest[v] = std::max(block.highest[v], so[v]);
        block.original[v] += so[v];
        block.packed[v] += sp[v];
        worst = std::max(worst, std::abs(sp[v] - so[v]));
      }
    }
    report.pixelShift = std::max(report.pixelShift, worst / 255.0);
    return worst <= mostPixel;
  }

  // The row's blocks moved no more than half a step, and no band steps between them and to the
  // blocks beside and above them.
  bool compareBlocks(const std::vector<Sums>& row, const std::vector<Sums>& above) {
    const auto edge = static_cast<std::int32_t>(2 * step_ * 255);
    for (std::size_t b = 0; b < row.size(); ++b) {
      const Sums& block = row[b];
      for (std::size_t v = 0; v < views_; ++v) {
        const double shift = std::abs(block.packed[v] - block.original[v]) / (255.0 * block.pixels);
        double& worst = block.highest[v] - block.lowest[v] > edge ? report.edgeShift : report.blockShift;
        worst = std::max(worst, shift);
      }
      if ((b > 0 && !neighbours(row[b - 1], block)) || (!above.empty() && !neighbours(above[b], block))) {
        report.falseSteps = kMostFalseSteps * 2;
        return false;
      }
    }
    // An edge hides a shift of its colours better than a flat colour does: up to a whole step.
    return report.blockShift <= mostBlockShift(step_) && report.edgeShift <= mostPixelShift(step_);
  }

  bool neighbours(const Sums& a, const Sums& b) {
    ++pairs_;
    for (std::size_t v = 0; v < views_; ++v) {
      const double stepOriginal = std::abs(mean(b.original[v], b) - mean(a.original[v], a));
      const double stepPacked = std::abs(mean(b.packed[v], b) - mean(a.packed[v], a));
      if (stepOriginal < kSmoothStep && stepPacked - stepOriginal > kBandStep) {
        return ++steps_ <= mostSteps_;
      }
    }
    return true;
  }

  static double mean(std::int32_t sum, const Sums& block) { return sum / (255.0 * block.pixels); }

  const Image& image_;
  const Layout& layout_;
  std::size_t views_;
  bool opaque_;
  bool dither_;
  bool measure_;
  std::size_t width_;
  std::size_t height_;
  std::size_t blocks_;
  std::size_t pairs_ = 0;
  std::size_t steps_ = 0;
  std::size_t mostSteps_ = 0;
  // The coarsest colour channel's step, in 8-bit levels.
  double step_ = 255.0 / static_cast<double>(levelsOf(layout_, 0) < levelsOf(layout_, 1) ? levelsOf(layout_, 0)
                                                                                         : levelsOf(layout_, 1));
  // Each channel's levels for each dither threshold and 8-bit value, and its 8-bit value for each level.
  std::array<std::array<std::array<std::uint8_t, 256>, 16>, 4> quantised_{};
  std::array<std::array<std::uint8_t, 64>, 4> expanded_{};
};

} // namespace

Image packForScreen(Image image, PackingReport* report) {
  if (image.format != PixelFormat::Rgba8888 || image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    return image;
  }
  bool opaque = true;
  bool binary = true;
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
    opaque = opaque && image.rgba[i] == 255;
    binary = binary && (image.rgba[i] == 255 || image.rgba[i] == 0);
  }
  image.opaque = opaque;
  const Layout& layout = opaque ? k565 : binary ? k5551 : k4444;
  // Dithered, four bits a channel would show their steps as grain: only five bits are dithered.
  const bool mayDither = layout.bits[0] == 5;
  PackingReport last;
  for (const bool dither : {false, true}) {
    if (dither && !mayDither) {
      break;
    }
    // Dithered, five bits a channel keep every block's mean within a quarter of a step and every
    // pixel within a step, by the dither's making: that packing is taken without measuring it.
    Packing packing(image, layout, opaque, dither, !dither);
    std::optional<std::vector<std::uint16_t>> packed = packing.run();
    last = packing.report;
    if (packed) {
      if (report != nullptr) {
        *report = last;
      }
      image.format = layout.format;
      image.packed = std::move(*packed);
      image.rgba = {};
      return image;
    }
  }
  if (report != nullptr) {
    *report = last;
    report->format = PixelFormat::Rgba8888;
  }
  return image;
}

Image unpack(const Image& image) {
  if (image.format == PixelFormat::Rgba8888) {
    return image;
  }
  Image out;
  out.width = image.width;
  out.height = image.height;
  out.opaque = image.opaque;
  const Layout& layout = layoutOf(image.format);
  out.rgba.resize(image.packed.size() * 4);
  for (std::size_t i = 0; i < image.packed.size(); ++i) {
    const std::array<unsigned, 4> rgba = expandTexel(image.packed[i], layout);
    for (std::size_t c = 0; c < 4; ++c) {
      out.rgba[4 * i + c] = static_cast<std::uint8_t>(rgba[c]);
    }
  }
  return out;
}

bool hasFastInflater() {
#ifdef AIRPORT_WITH_LIBDEFLATE
  return true;
#else
  return false;
#endif
}

std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string* error, Inflater inflater) {
  return readPng(bytes, error, inflater == Inflater::Fastest ? Read::Fastest : Read::Libpng);
}

std::optional<PictureSize> readPngSize(const std::vector<std::uint8_t>& bytes, std::string* error) {
  auto header = readPng(bytes, error, Read::Size);
  if (!header) {
    return std::nullopt;
  }
  return PictureSize{header->width, header->height};
}

std::optional<PictureSize> checkPng(const std::vector<std::uint8_t>& bytes, std::string* error) {
  auto size = readPngSize(bytes, error);
  if (!size || !chunksAreWhole(bytes, error)) {
    return std::nullopt;
  }
  return size;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, writeToVector, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  for (int y = 0; y < image.height; ++y) {
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
        image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4);
  }
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

} // namespace engine
