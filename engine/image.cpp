#include "engine/image.h"

#include <csetjmp>
#include <cstring>
#include <new>
#include <png.h>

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

std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string* error) {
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
