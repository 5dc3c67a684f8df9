// PNG output with alpha. No time stamp or text chunks are written, so the bytes depend on the
// pixels alone.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Writes an ARGB32 cairo surface as 8-bit RGBA. Throws std::runtime_error on failure.
void writePng(cairo_surface_t* surface, const std::string& path);

} // namespace assetgen
