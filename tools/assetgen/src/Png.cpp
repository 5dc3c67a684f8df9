/*
 * Converts a cairo image surface to tightly packed RGBA in memory, then streams it to the file
 * through libpng. The pixels and row pointers are complete before the file is opened, and opening
 * truncates a file already at that path. Failures to open or write it are thrown as exceptions.
 */
#include "Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// unique_ptr skips its deleter for null, so a failed fopen does not reach fclose.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

} // namespace

void writePng(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  // Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by the stride, in bytes, because cairo may pad them; the output rows have
    // no padding.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    unsigned char* out = pixels.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const unsigned a = (p >> 24) & 0xff;
      unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // Undoes the premultiplication, rounding to nearest: a = 128 and r = 64 give (16320 + 64) /
      // 128 = 128. Opaque pixels need no change, and zero alpha must stay out of the division.
      if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      } else if (a == 0) {
        r = g = b = 0;
      }
      // A channel larger than its alpha would pass 255: r = 101 with a = 100 gives 258, which the
      // cast alone would wrap to 2.
      out[x * 4 + 0] = static_cast<unsigned char>(r > 255 ? 255 : r);
      out[x * 4 + 1] = static_cast<unsigned char>(g > 255 ? 255 : g);
      out[x * 4 + 2] = static_cast<unsigned char>(b > 255 ? 255 : b);
      out[x * 4 + 3] = static_cast<unsigned char>(a);
    }
  }

  // Everything that may throw is made before libpng's state, which only the calls below free.
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * w * 4;
  }
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    throw std::runtime_error("cannot write " + path);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot start PNG output for " + path);
  }
  // libpng reports errors by longjmp; nothing with a destructor lives between here and the calls.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG output failed for " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_set_filter(png, 0, PNG_FILTER_SUB | PNG_FILTER_UP | PNG_FILTER_PAETH);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail to reach the file only now, and FileCloser ignores what fclose
  // returns, so this flush is what reports a late write error.
  if (std::fflush(file.get()) != 0) {
    throw std::runtime_error("cannot write " + path);
  }
}

} // namespace assetgen
