#include "Icons.h"

#include "Art.h"
#include "Draw.h"
#include "Manifest.h"
#include "Pictures.h"
#include "Png.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace assetgen {

namespace {

// Every drawing here is made in a box of this many units a side and scaled to the file's size,
// so that the outlines keep the game's weight at every size.
constexpr double kBox = 256;

const Rgba kOutline = {0.16, 0.24, 0.42, 1};

// The sky with its sun, a cloud and a white plane climbing across, in a rounded tile (full bleed:
// the whole square, for launchers that cut their own shape out of it).
void appIcon(cairo_t* cr, bool fullBleed) {
  const double inset = fullBleed ? 0 : 10;
  const double side = kBox - 2 * inset;
  if (fullBleed) {
    cairo_rectangle(cr, 0, 0, kBox, kBox);
  } else {
    roundRect(cr, inset, inset, side, side, side * 0.22);
  }
  cairo_save(cr);
  cairo_clip_preserve(cr);
  verticalGradient(cr, inset, inset + side, colour("sky"), lighter(colour("sky"), 0.55));
  cairo_fill(cr);
  // A launcher's mask keeps at least the middle 80 %: what matters stays inside it.
  if (fullBleed) {
    cairo_translate(cr, kBox / 2, kBox / 2);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -kBox / 2, -kBox / 2);
  }
  circle(cr, 188, 70, 34);
  fillStroke(cr, colour("yellow"), colour("gold"), 5);
  drawCloud(cr, 20, 150, 150, 74, colour("white"), colour("#6f8fb0"));
  cairo_save(cr);
  cairo_translate(cr, 128, 124);
  cairo_rotate(cr, -14 * kPi / 180);
  drawPlaneSide(cr, -104, -42, 208, 84, colour("white"), colour("red"), 1, true, false);
  cairo_restore(cr);
  cairo_restore(cr);
  if (!fullBleed) {
    roundRect(cr, inset, inset, side, side, side * 0.22);
    strokeOnly(cr, kOutline, 6);
  }
}

// A phone held upright (faint), the same phone turned on its side with the game's plane on its
// screen, and the arrow of the turn: no words, for a child or a parent in any language.
void turnDevice(cairo_t* cr) {
  auto phone = [cr](double cx, double cy, double w, double h, double alpha) {
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, std::min(w, h) * 0.16);
    fillStroke(cr, withAlpha(colour("#30343f"), alpha), withAlpha(kOutline, alpha), 4);
    const double margin = std::min(w, h) * 0.1;
    roundRect(cr, cx - w / 2 + margin, cy - h / 2 + margin, w - 2 * margin, h - 2 * margin, margin * 0.6);
    fillOnly(cr, withAlpha(colour("#9fdcff"), alpha));
  };
  phone(80, 120, 76, 140, 0.35);
  phone(150, 160, 160, 88, 1);
  drawPlaneSide(cr, 104, 140, 92, 40, colour("white"), colour("red"), 1, true, false);
  // The turn: a quarter circle from the upright phone's top to the turned one's side.
  cairo_new_path(cr);
  cairo_arc(cr, 96, 120, 86, -kPi * 0.62, -kPi * 0.12);
  strokeOnly(cr, colour("orange"), 12);
  const double end = -kPi * 0.12;
  const double ex = 96 + 86 * std::cos(end);
  const double ey = 120 + 86 * std::sin(end);
  cairo_save(cr);
  cairo_translate(cr, ex, ey);
  cairo_rotate(cr, end + kPi / 2);
  polygon(cr, {-18, -6, 18, -6, 0, 20});
  fillStroke(cr, colour("orange"), darker(colour("orange"), 0.3), 3);
  cairo_restore(cr);
}

using Drawing = std::function<void(cairo_t*)>;

void writeSquare(const std::filesystem::path& file, int size, const Drawing& draw) {
  OwnedSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  OwnedContext cr(cairo_create(surface.get()));
  cairo_scale(cr.get(), size / kBox, size / kBox);
  draw(cr.get());
  cairo_surface_flush(surface.get());
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot draw " + file.string() + ": " + cairo_status_to_string(cairo_status(cr.get())));
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  writePng(surface.get(), file.string());
}

struct Entry {
  IconFile file;
  std::function<void(cairo_t*, const Fonts&)> draw;
};

std::vector<Entry> entries() {
  std::vector<Entry> list;
  const auto tile = [](cairo_t* cr, const Fonts&) { appIcon(cr, false); };
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    std::string path = "hicolor/";
    path += std::to_string(size) + "x" + std::to_string(size);
    path += "/apps/airport-trip.png";
    list.push_back({{path, size}, tile});
  }
  list.push_back({{"web/icon-192.png", 192}, tile});
  list.push_back({{"web/icon-512.png", 512}, tile});
  list.push_back({{"web/icon-maskable-512.png", 512}, [](cairo_t* cr, const Fonts&) { appIcon(cr, true); }});
  list.push_back({{"web/apple-touch-icon.png", 180}, [](cairo_t* cr, const Fonts&) { appIcon(cr, true); }});
  list.push_back({{"web/favicon.png", 32}, tile});
  list.push_back({{"web/turn-device.png", 256}, [](cairo_t* cr, const Fonts&) { turnDevice(cr); }});
  // The start button is the game's own round play button, drawn by the button style.
  list.push_back({{"web/start.png", 256}, [](cairo_t* cr, const Fonts& fonts) {
                    const std::vector<PictureRow> rows =
                        parsePictures("gfx/Start.png 200x200 1x1 button icon=play colour=orange state=normal\n",
                                      "the start button", styleRules());
                    const Catalogue catalogue(rows);
                    OwnedSurface button(renderPicture(rows.front(), fonts, catalogue));
                    cairo_translate(cr, 28, 28);
                    cairo_set_source_surface(cr, button.get(), 0, 0);
                    cairo_paint(cr);
                  }});
  // The launcher's densities: 48 dp at 1, 1.5, 2, 3 and 4 pixels to the dp.
  for (const auto& [density, size] : std::vector<std::pair<std::string, int>>{
           {"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192}}) {
    list.push_back({{"android/mipmap-" + density + "/ic_launcher.png", size}, tile});
  }
  return list;
}

} // namespace

std::vector<IconFile> iconFiles() {
  std::vector<IconFile> files;
  for (const Entry& e : entries()) {
    files.push_back(e.file);
  }
  return files;
}

void writeIcons(const std::string& out, const Fonts& fonts) {
  for (const Entry& e : entries()) {
    writeSquare(std::filesystem::path(out) / e.file.path, e.file.size, [&](cairo_t* cr) { e.draw(cr, fonts); });
  }
}

} // namespace assetgen
