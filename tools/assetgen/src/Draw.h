// Drawing toolkit shared by every style: colours, paths, outlined shapes, lettering, the
// colour-and-shape code of the four desk colours, and a small deterministic random source.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace assetgen {

// Owners of cairo surfaces and contexts, so that a style that throws leaves nothing behind.
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using OwnedSurface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using OwnedContext = std::unique_ptr<cairo_t, ContextRelease>;

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// Named colours of the game's palette ("red", "sky", ...) or "#rrggbb" / "#rrggbbaa".
// Throws std::invalid_argument for anything else, so a typo in the manifest is reported.
Rgba colour(const std::string& colourText);
Rgba mix(Rgba a, Rgba b, double t);
Rgba darker(Rgba c, double amount = 0.35);
Rgba lighter(Rgba c, double amount = 0.35);
Rgba withAlpha(Rgba c, double a);

// The four colours of desks, stamps, requests, labels and baskets: 1 red, 2 yellow, 3 green,
// 4 blue. Each also has a shape (circle, triangle, square, star) so that a child who cannot
// tell the colours apart can still match them.
Rgba codeColour(int n);
void codeShapePath(cairo_t* cr, int n, double cx, double cy, double r);
void codeShape(cairo_t* cr, int n, double cx, double cy, double r, double outline = 3.0);

void setColour(cairo_t* cr, Rgba c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void polygon(cairo_t* cr, std::initializer_list<double> xy);
void heartPath(cairo_t* cr, double cx, double cy, double size);

// Fills the current path and strokes its outline (outline width 0: no outline).
void fillStroke(cairo_t* cr, Rgba fill, Rgba line, double width);
void fillOnly(cairo_t* cr, Rgba fill);
void strokeOnly(cairo_t* cr, Rgba line, double width);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgba c, double width);
void setDash(cairo_t* cr, double on, double off);
void noDash(cairo_t* cr);

// Vertical gradient between y0 (c0) and y1 (c1) as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgba c0, Rgba c1);
void radialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);

// A soft ellipse shadow under things that stand on the floor.
void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);

// Lettering. One font per worker thread (FreeType faces are not shared between threads).
class Fonts {
public:
  explicit Fonts(const std::string& ttfPath);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  cairo_font_face_t* face() const { return face_; }

private:
  cairo_font_face_t* face_ = nullptr;
};

struct TextStyle {
  double size = 32;
  Rgba fill{1, 1, 1, 1};
  Rgba outline{0.1, 0.1, 0.2, 1};
  double outlineWidth = 0; // 0: no outline
  double maxWidth = 0;     // shrink the text to fit when wider (0: no limit)
  // Stand on the baseline of this text centred on cy instead of centring the text's own ink
  // (letters drawn one by one then share a baseline; a Q's tail hangs below it).
  const char* baselineOf = nullptr;
};
// Centres the text on (cx, cy) (the middle of its ink box, or see TextStyle::baselineOf).
void text(cairo_t* cr, const Fonts& fonts, const std::string& s, double cx, double cy, const TextStyle& style);
double textWidth(cairo_t* cr, const Fonts& fonts, const std::string& s, double size);

// Post-processing of a finished region of the surface.
void desaturate(cairo_surface_t* surface, int x, int y, int w, int h, double amount, double lift);
void silhouette(cairo_surface_t* surface, Rgba c);

// A tiny deterministic generator for scattered decoration (clouds, speckles), seeded from
// the picture's path so that every run draws the same picture.
class Rng {
public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  static Rng forName(const std::string& name, uint64_t salt = 0);
  double uniform();                   // [0, 1)
  double range(double lo, double hi); // [lo, hi)
  int pick(int lo, int hi);           // [lo, hi]

private:
  uint64_t state_;
};

constexpr double kPi = 3.14159265358979323846;

} // namespace assetgen
