/*
 * Turns colour names into RGBA, builds cairo paths, paints them, sets lettering and reworks
 * finished pixels. Path functions only add to the context's current path; the fill and stroke
 * functions then paint that path and use it up, so a shape is built first and painted second.
 * Colours, dashes and line settings stay on the context until changed or restored. The pixel
 * functions bypass cairo and write to the surface memory, so they run after the drawing they are
 * to affect.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace assetgen {

namespace {

Rgba rgb(int r, int g, int b) {
  return {r / 255.0, g / 255.0, b / 255.0, 1.0};
}

// Built once on first use; C++ makes that initialisation thread-safe, and the map is only read
// afterwards.
const std::map<std::string, Rgba>& palette() {
  static const std::map<std::string, Rgba> names = {
      {"red", rgb(230, 57, 70)},      {"yellow", rgb(255, 202, 40)}, {"green", rgb(76, 175, 80)},
      {"blue", rgb(33, 118, 210)},    {"orange", rgb(255, 140, 26)}, {"purple", rgb(142, 84, 200)},
      {"pink", rgb(255, 128, 171)},   {"sky", rgb(100, 190, 255)},   {"navy", rgb(26, 45, 92)},
      {"brown", rgb(141, 94, 58)},    {"white", rgb(255, 255, 255)}, {"black", rgb(25, 25, 35)},
      {"grey", rgb(150, 155, 165)},   {"cream", rgb(255, 243, 214)}, {"teal", rgb(0, 150, 160)},
      {"lime", rgb(170, 220, 60)},    {"gold", rgb(240, 180, 20)},   {"silver", rgb(200, 205, 215)},
      {"skin", rgb(255, 213, 170)},   {"tan", rgb(222, 170, 120)},   {"darkskin", rgb(150, 100, 70)},
      {"wood", rgb(190, 130, 75)},    {"steel", rgb(120, 135, 150)}, {"ink", rgb(40, 40, 60)},
      {"magenta", rgb(220, 60, 160)}, {"mint", rgb(150, 230, 190)},  {"sand", rgb(235, 215, 170)},
  };
  return names;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

} // namespace

// Reads two hex digits a step, so "#ff8000" gives 255, 128, 0 and keeps the preset alpha of 255;
// nine characters fill alpha too. A '#' text of another length falls through to the palette lookup
// and throws there.
Rgba colour(const std::string& colourText) {
  if (!colourText.empty() && colourText[0] == '#' && (colourText.size() == 7 || colourText.size() == 9)) {
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < colourText.size(); i += 2) {
      const int hi = hexDigit(colourText[i + 1]);
      const int lo = hexDigit(colourText[i + 2]);
      if (hi < 0 || lo < 0) {
        throw std::invalid_argument("bad colour '" + colourText + "'");
      }
      v[i / 2] = hi * 16 + lo;
    }
    return {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
  }
  auto it = palette().find(colourText);
  if (it == palette().end()) {
    throw std::invalid_argument("unknown colour '" + colourText + "'");
  }
  return it->second;
}

// Linear in each channel, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped, so
// values outside 0 to 1 overshoot.
Rgba mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target is a slightly blue black that takes over c's alpha, so the mix leaves transparency as
// it was.
Rgba darker(Rgba c, double amount) {
  return mix(c, {0, 0, 0.05, c.a}, amount);
}
Rgba lighter(Rgba c, double amount) {
  return mix(c, {1, 1, 1, c.a}, amount);
}
Rgba withAlpha(Rgba c, double a) {
  return {c.r, c.g, c.b, a};
}

// Any n other than 1 to 3 counts as blue, matching the star that codeShapePath falls back to.
Rgba codeColour(int n) {
  switch (n) {
  case 1:
    return colour("red");
  case 2:
    return colour("yellow");
  case 3:
    return colour("green");
  default:
    return colour("blue");
  }
}

// Adds the path without painting it. Each shape scales r by its own factors: with r = 20 the
// square is 34 wide with corners of 3, and the star reaches out 22.
void codeShapePath(cairo_t* cr, int n, double cx, double cy, double r) {
  switch (n) {
  case 1:
    circle(cr, cx, cy, r);
    break;
  case 2:
    polygon(cr, {cx, cy - r * 1.1, cx + r * 1.05, cy + r * 0.75, cx - r * 1.05, cy + r * 0.75});
    break;
  case 3:
    roundRect(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.15);
    break;
  default:
    starPath(cr, cx, cy, r * 1.1, r * 0.5, 5);
    break;
  }
}

void codeShape(cairo_t* cr, int n, double cx, double cy, double r, double outline) {
  codeShapePath(cr, n, cx, cy, r);
  fillStroke(cr, codeColour(n), darker(codeColour(n), 0.55), outline);
}

void setColour(cairo_t* cr, Rgba c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The radius is held between 0 and half the shorter side: a 100 x 20 box asked for r = 30 gets 10
// and becomes a pill. Cairo joins the four arcs with straight lines, which form the sides.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A zero radius would make the scale matrix impossible to invert and put the context in an error
// state, hence the early return. The path survives cairo_restore, so a later stroke has an even
// width instead of a stretched one.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) {
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// The new sub-path stops cairo from drawing a line from the current point to the start of the arc.
void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// Alternates outer and inner corners, starting straight up when turn is 0. Five points make ten
// corners, 36 degrees apart; turn is in radians.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = -kPi / 2 + turn + i * kPi / points;
    const double x = cx + r * std::cos(a);
    const double y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

// Takes x, y pairs; a leftover single number at the end is ignored.
void polygon(cairo_t* cr, std::initializer_list<double> xy) {
  cairo_new_sub_path(cr);
  const double* v = xy.begin();
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (i == 0) {
      cairo_move_to(cr, v[i], v[i + 1]);
    } else {
      cairo_line_to(cr, v[i], v[i + 1]);
    }
  }
  cairo_close_path(cr);
}

// Starts at the lower tip, curves up the left side to the notch at cy - 0.35 s, then mirrors that
// curve back down on the right.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35);
  cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

// The fill keeps the path so that the stroke can use it. The stroke is centred on the path, so a
// width of 10 covers 5 of the fill and adds 5 outside.
void fillStroke(cairo_t* cr, Rgba fill, Rgba lineColour, double width) {
  setColour(cr, fill);
  if (width > 0) {
    cairo_fill_preserve(cr);
    setColour(cr, lineColour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

void fillOnly(cairo_t* cr, Rgba fill) {
  setColour(cr, fill);
  cairo_fill(cr);
}

void strokeOnly(cairo_t* cr, Rgba lineColour, double width) {
  setColour(cr, lineColour);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Strokes the whole current path, so anything left unpainted on the context is drawn along with
// the line.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgba c, double width) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokeOnly(cr, c, width);
}

// The dash stays on the context for later strokes until noDash or a cairo_restore.
void setDash(cairo_t* cr, double on, double off) {
  const double pattern[2] = {on, off};
  cairo_set_dash(cr, pattern, 2, 0);
}

void noDash(cairo_t* cr) {
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The context keeps its own reference to the pattern, so destroying ours here leaves the source
// valid. Beyond y0 and y1 the end colours carry on.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgba c0, Rgba c1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
  cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void radialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Flattens a circle of radius rx into the ellipse, gradient included: rx = 50 and ry = 10 scale
  // y by 0.2. Both radii must be non-zero.
  cairo_scale(cr, 1, ry / rx);
  radialGradient(cr, 0, 0, rx, {0, 0, 0.1, alpha}, {0, 0, 0.1, 0});
  cairo_arc(cr, 0, 0, rx, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

namespace {

// Cairo identifies user data by the address of its key, so the contents don't matter.
const cairo_user_data_key_t kFaceKey{};

// The face goes before its library, because FT_Done_FreeType also frees the faces still open in
// it.
void doneFace(void* data) {
  auto* pair = static_cast<std::pair<FT_Library, FT_Face>*>(data);
  FT_Done_Face(pair->second);
  FT_Done_FreeType(pair->first);
  delete pair;
}

// With hinting off, widths grow in step with the size, which text() relies on when it shrinks a
// line to fit. The font stays set on the context, so callers wrap this in save and restore.
void setTextFont(cairo_t* cr, const Fonts& fonts, double size) {
  cairo_set_font_face(cr, fonts.face());
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

} // namespace

Fonts::Fonts(const std::string& ttfPath) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    throw std::runtime_error("cannot start FreeType");
  }
  FT_Face face = nullptr;
  if (FT_New_Face(lib, ttfPath.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(lib);
    throw std::runtime_error("cannot load the font " + ttfPath + " (is fonts-dosis installed?)");
  }
  face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
  // Cairo doesn't own the FreeType face, so the library and face are tied to the cairo font face
  // and freed by doneFace when its last reference goes. That can be later than ~Fonts if a context
  // still holds it. The destructor doesn't run when the constructor throws, so each failure path
  // cleans up by itself.
  auto* owned = new std::pair<FT_Library, FT_Face>(lib, face);
  if (cairo_font_face_set_user_data(face_, &kFaceKey, owned, doneFace) != CAIRO_STATUS_SUCCESS) {
    doneFace(owned);
    cairo_font_face_destroy(face_);
    face_ = nullptr;
    throw std::runtime_error("cannot attach the font " + ttfPath);
  }
}

Fonts::~Fonts() {
  if (face_) {
    cairo_font_face_destroy(face_);
  }
}

// Measures the ink, not the advance, so spaces at the ends don't count.
double textWidth(cairo_t* cr, const Fonts& fonts, const std::string& s, double size) {
  cairo_save(cr);
  setTextFont(cr, fonts, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  cairo_restore(cr);
  return ext.width;
}

void text(cairo_t* cr, const Fonts& fonts, const std::string& s, double cx, double cy, const TextStyle& style) {
  if (s.empty()) {
    return;
  }
  double size = style.size;
  if (style.maxWidth > 0) {
    const double w = textWidth(cr, fonts, s, size);
    if (w > style.maxWidth) {
      // A text 200 wide at size 32 with maxWidth 150 is drawn at size 24.
      size *= style.maxWidth / w;
    }
  }
  cairo_save(cr);
  setTextFont(cr, fonts, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  // The bearings lead from the origin to the ink's top left corner. With cx = 100, width 40 and
  // x_bearing 2, x is 78 and the ink runs from 80 to 120. y_bearing is usually negative, which
  // puts the baseline below cy.
  const double x = cx - ext.width / 2 - ext.x_bearing;
  double y = cy - ext.height / 2 - ext.y_bearing;
  if (style.baselineOf != nullptr) {
    cairo_text_extents_t reference;
    cairo_text_extents(cr, style.baselineOf, &reference);
    y = cy - reference.height / 2 - reference.y_bearing;
  }
  // Drops any path the caller left, which would otherwise be stroked and filled with the letters.
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  if (style.outlineWidth > 0) {
    setColour(cr, style.outline);
    // The fill drawn afterwards covers the inner half of the stroke, so doubling the width leaves
    // outlineWidth showing outside the letters.
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColour(cr, style.fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Works on surface pixels, not user coordinates, and cuts the region to the surface. Pixels are
// read as 32-bit words with alpha on top. The flush finishes pending drawing before the memory is
// touched; mark_dirty at the end tells cairo it changed.
void desaturate(cairo_surface_t* surface, int x0, int y0, int w, int h, double amount, double lift) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int sw = cairo_image_surface_get_width(surface);
  const int sh = cairo_image_surface_get_height(surface);
  for (int y = std::max(0, y0); y < std::min(sh, y0 + h); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = std::max(0, x0); x < std::min(sw, x0 + w); ++x) {
      const uint32_t p = row[x];
      const double a = (p >> 24) & 0xff;
      double r = (p >> 16) & 0xff;
      double g = (p >> 8) & 0xff;
      double b = p & 0xff;
      // An opaque 200, 100, 50 has a luminance of 124.5. Amount 1 sets each channel to that, and
      // lift 0.5 then moves it halfway to 255, giving 190 after rounding.
      const double l = 0.3 * r + 0.59 * g + 0.11 * b;
      r += (l - r) * amount;
      g += (l - g) * amount;
      b += (l - b) * amount;
      // Premultiplied: lifting towards white must stay within alpha.
      r += (a - r) * lift;
      g += (a - g) * lift;
      b += (a - b) * lift;
      auto c = [](double v, double top) { return static_cast<uint32_t>(std::floor(std::clamp(v, 0.0, top) + 0.5)); };
      row[x] = (static_cast<uint32_t>(a) << 24) | (c(r, a) << 16) | (c(g, a) << 8) | c(b, a);
    }
  }
  cairo_surface_mark_dirty(surface);
}

// Keeps only the shape: each pixel's alpha is scaled by c.a and its colour replaced by c. The
// channels are multiplied by the new alpha, as the format is premultiplied: alpha 128 with c.a =
// 0.5 gives 64, and a full red channel is then 64 too.
void silhouette(cairo_surface_t* surface, Rgba c) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int sw = cairo_image_surface_get_width(surface);
  const int sh = cairo_image_surface_get_height(surface);
  for (int y = 0; y < sh; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < sw; ++x) {
      const double a = ((row[x] >> 24) & 0xff) * c.a;
      auto ch = [&](double v) { return static_cast<uint32_t>(std::floor(v * a + 0.5)); };
      row[x] = (static_cast<uint32_t>(std::floor(a + 0.5)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
    }
  }
  cairo_surface_mark_dirty(surface);
}

// Mixes in each byte by XOR and a multiplication that wraps at 64 bits, so the order of letters
// matters. The salt gives one name several independent seeds, and unsigned char keeps the result
// the same whether or not char is signed.
Rng Rng::forName(const std::string& name, uint64_t salt) {
  uint64_t h = 1469598103934665603ull ^ salt;
  for (unsigned char c : name) {
    h = (h ^ c) * 1099511628211ull;
  }
  return Rng(h);
}

// An xorshift step, which would stay at zero forever from a zero state; the constructor replaces a
// zero seed. The top 53 bits, as many as a double holds exactly, are divided by 2^53, so the
// result stays below 1.
double Rng::uniform() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t v = state_ * 2685821657736338717ull;
  return static_cast<double>(v >> 11) / 9007199254740992.0;
}

double Rng::range(double lo, double hi) {
  return lo + (hi - lo) * uniform();
}

// Both ends can come up, and hi must not be below lo. pick(1, 9) with a draw of 0.5 gives 1 + 4 =
// 5; the min keeps the result from passing hi.
int Rng::pick(int lo, int hi) {
  const int n = hi - lo + 1;
  return lo + std::min(n - 1, static_cast<int>(uniform() * n));
}

} // namespace assetgen
