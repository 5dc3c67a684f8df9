#include "engine/image.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <png.h>

#ifdef AIRPORT_WITH_LIBDEFLATE
#include <libdeflate.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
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
