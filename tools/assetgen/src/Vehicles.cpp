// Aircraft, clouds and the airport cars.
#include "Art.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace assetgen {

namespace {

const Rgba kLine{0.14, 0.12, 0.2, 1};

// The cockpit window follows the nose: cut to the fuselage (which `fuselage` traces) and drawn
// before its outline is stroked, so that it neither covers the outline nor shows beyond it.
void cockpitWindow(cairo_t* cr, const std::function<void()>& fuselage, std::initializer_list<double> corners) {
  cairo_save(cr);
  fuselage();
  cairo_clip(cr);
  polygon(cr, corners);
  fillOnly(cr, colour("#5ab4f0"));
  cairo_restore(cr);
}

} // namespace

void drawCloud(cairo_t* cr, double x, double y, double w, double h, Rgba fill, Rgba lineColour, bool full) {
  auto puffs = [&] {
    cairo_new_path(cr);
    ellipse(cr, x + w * 0.5, y + h * 0.62, w * 0.46, h * 0.34);
    circle(cr, x + w * 0.32, y + h * 0.5, h * 0.32);
    circle(cr, x + w * 0.55, y + h * 0.38, h * 0.36);
    circle(cr, x + w * 0.74, y + h * 0.52, h * 0.28);
    if (full) {
      circle(cr, x + w * 0.15, y + h * 0.52, h * 0.3);
      circle(cr, x + w * 0.88, y + h * 0.56, h * 0.26);
    }
  };
  // A see-through cloud is drawn opaque into a group and then faded as a whole, so that the
  // outlines of the puffs inside it do not show through.
  const double alpha = fill.a;
  cairo_push_group(cr);
  puffs();
  cairo_set_line_width(cr, std::max(2.0, h * 0.06));
  setColour(cr, lineColour);
  cairo_stroke(cr);
  puffs();
  fillOnly(cr, withAlpha(fill, 1));
  ellipse(cr, x + w * 0.45, y + h * 0.36, w * 0.12, h * 0.08);
  fillOnly(cr, withAlpha({1, 1, 1, 1}, 0.8));
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

void drawPlaneSide(cairo_t* cr, double x, double y, double w, double h, Rgba body, Rgba stripe, int facing, bool jet,
                   bool wheels) {
  cairo_save(cr);
  if (facing < 0) {
    cairo_translate(cr, x + w, y);
    cairo_scale(cr, -1, 1);
  } else {
    cairo_translate(cr, x, y);
  }
  const double l = std::max(2.0, h * 0.05);
  // Tail fin.
  polygon(cr, {w * 0.04, h * 0.08, w * 0.18, h * 0.08, w * 0.3, h * 0.45, w * 0.1, h * 0.45});
  fillStroke(cr, stripe, kLine, l);
  if (wheels) {
    for (double fx : {0.35, 0.7}) {
      line(cr, w * fx, h * 0.7, w * fx, h * 0.86, kLine, l);
      circle(cr, w * fx, h * 0.88, h * 0.08);
      fillStroke(cr, colour("#333333"), kLine, l * 0.6);
    }
  }
  // Fuselage with a round nose.
  const auto fuselage = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.06, h * 0.42);
    cairo_line_to(cr, w * 0.78, h * 0.4);
    cairo_curve_to(cr, w * 0.98, h * 0.42, w * 0.98, h * 0.72, w * 0.8, h * 0.74);
    cairo_line_to(cr, w * 0.2, h * 0.74);
    cairo_curve_to(cr, w * 0.1, h * 0.72, w * 0.04, h * 0.55, w * 0.06, h * 0.42);
    cairo_close_path(cr);
  };
  fuselage();
  fillOnly(cr, body);
  cockpitWindow(cr, fuselage, {w * 0.83, h * 0.45, w * 0.9, h * 0.47, w * 0.91, h * 0.55, w * 0.83, h * 0.55});
  fuselage();
  strokeOnly(cr, kLine, l);
  cairo_rectangle(cr, w * 0.14, h * 0.6, w * 0.68, h * 0.05);
  fillOnly(cr, stripe);
  // Windows.
  for (int i = 0; i < 6; ++i) {
    circle(cr, w * (0.3 + i * 0.075), h * 0.51, h * 0.04);
    fillOnly(cr, colour("#5ab4f0"));
  }
  // Wing.
  polygon(cr, {w * 0.42, h * 0.6, w * 0.62, h * 0.6, w * 0.5, h * 0.96, w * 0.4, h * 0.96});
  fillStroke(cr, darker(body, 0.12), kLine, l);
  if (jet) {
    roundRect(cr, w * 0.44, h * 0.72, w * 0.14, h * 0.13, h * 0.06);
    fillStroke(cr, colour("silver"), kLine, l * 0.8);
  } else {
    circle(cr, w * 0.97, h * 0.58, h * 0.05);
    fillOnly(cr, kLine);
    line(cr, w * 0.97, h * 0.32, w * 0.97, h * 0.84, withAlpha(kLine, 0.6), l);
  }
  cairo_restore(cr);
}

void drawHelicopter(cairo_t* cr, double x, double y, double w, double h, Rgba body, int facing) {
  cairo_save(cr);
  if (facing < 0) {
    cairo_translate(cr, x + w, y);
    cairo_scale(cr, -1, 1);
  } else {
    cairo_translate(cr, x, y);
  }
  const double l = std::max(2.0, h * 0.04);
  line(cr, w * 0.06, h * 0.12, w * 0.94, h * 0.12, kLine, l * 1.6);
  line(cr, w * 0.58, h * 0.12, w * 0.58, h * 0.3, kLine, l * 1.6);
  roundRect(cr, w * 0.04, h * 0.42, w * 0.4, h * 0.12, h * 0.06);
  fillStroke(cr, body, kLine, l);
  polygon(cr, {w * 0.02, h * 0.3, w * 0.1, h * 0.3, w * 0.12, h * 0.5, w * 0.04, h * 0.5});
  fillStroke(cr, darker(body, 0.2), kLine, l);
  ellipse(cr, w * 0.62, h * 0.52, w * 0.3, h * 0.24);
  fillStroke(cr, body, kLine, l);
  cairo_new_path(cr);
  cairo_arc(cr, w * 0.72, h * 0.5, h * 0.15, -kPi / 2, kPi / 2);
  cairo_close_path(cr);
  fillOnly(cr, colour("#9fdcff"));
  for (double fx : {0.45, 0.8}) {
    line(cr, w * fx, h * 0.74, w * fx, h * 0.86, kLine, l);
  }
  line(cr, w * 0.38, h * 0.88, w * 0.9, h * 0.88, kLine, l * 1.4);
  cairo_restore(cr);
}

namespace {

// A thundercloud to keep away from: dark, frowning under cross brows, a bolt and rain below it;
// nothing like the friendly white clouds the sky is full of.
void stormCloud(DrawContext& c) {
  cairo_t* cr = c.cr;
  const double ch = c.h * 0.68;
  drawCloud(cr, 4, 4, c.w - 8, ch, colour("#5b6474"), colour("#2b303a"));
  for (int i = 0; i < 4; ++i) {
    const double x = c.w * (0.24 + 0.17 * i);
    line(cr, x, ch + 2, x - 6, ch + c.h * 0.14, colour("#4fa3e0"), 3);
  }
  polygon(cr, {c.w * 0.5, ch - 4, c.w * 0.42, c.h * 0.86, c.w * 0.5, c.h * 0.84, c.w * 0.44, c.h - 3, c.w * 0.6,
               c.h * 0.78, c.w * 0.52, c.h * 0.8, c.w * 0.58, ch - 4});
  fillStroke(cr, colour("yellow"), kLine, 2);
  const double r = ch * 0.09;
  for (int s : {-1, 1}) {
    const double ex = c.w / 2 + s * c.w * 0.12, ey = ch * 0.56;
    circle(cr, ex, ey, r);
    fillOnly(cr, colour("white"));
    circle(cr, ex - s * r * 0.3, ey + r * 0.2, r * 0.45);
    fillOnly(cr, kLine);
    // Cross brows: low by the nose, high outside.
    line(cr, ex - s * r * 1.3, ey - r * 1.2, ex + s * r * 1.4, ey - r * 2.3, colour("white"), 3.5);
  }
  cairo_new_path(cr);
  cairo_arc(cr, c.w / 2, ch * 0.86, ch * 0.1, kPi * 1.15, kPi * 1.85);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  strokeOnly(cr, colour("white"), 3);
}

void cloud(DrawContext& c) {
  if (c.flag("storm")) {
    stormCloud(c);
    return;
  }
  drawCloud(c.cr, 4, 4, c.w - 8, c.h - 8, c.colourOpt("colour", "white"), c.colourOpt("line", "#7fb2e0"));
  if (c.flag("face")) {
    // A friendly face: round eyes with a shine, rosy cheeks and a wide smile.
    cairo_t* cr = c.cr;
    const double r = c.h * 0.065;
    for (int s : {-1, 1}) {
      const double ex = c.w / 2 + s * c.w * 0.11, ey = c.h * 0.52;
      circle(cr, ex, ey, r);
      fillOnly(cr, kLine);
      circle(cr, ex + r * 0.35, ey - r * 0.35, r * 0.35);
      fillOnly(cr, colour("white"));
      ellipse(cr, c.w / 2 + s * c.w * 0.2, c.h * 0.66, c.w * 0.045, c.h * 0.045);
      fillOnly(cr, withAlpha(colour("#ff8a9a"), 0.7));
    }
    cairo_new_path(cr);
    cairo_arc(cr, c.w / 2, c.h * 0.6, c.h * 0.12, kPi * 0.15, kPi * 0.85);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeOnly(cr, kLine, 3);
  }
}

void heli(DrawContext& c) {
  drawHelicopter(c.cr, 2, 2, c.w - 4, c.h - 4, c.colourOpt("colour", "orange"), c.str("facing") == "left" ? -1 : 1);
}

// Planes: side views (with door openings for the parked planes of the boarding and arrival
// scenes), and top views for the flight game.
void plane(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string kind = c.str("kind", "side");
  const Rgba body = c.colourOpt("colour", "white");
  const Rgba stripe = c.colourOpt("stripe", "red");
  const int facing = c.str("facing") == "left" ? -1 : 1;
  if (kind == "side") {
    cairo_save(cr);
    if (c.num("climb") != 0) {
      cairo_translate(cr, c.w / 2, c.h / 2);
      cairo_rotate(cr, facing * -c.num("climb") * kPi / 180);
      cairo_translate(cr, -c.w / 2, -c.h / 2);
    }
    drawPlaneSide(cr, 4, 4, c.w - 8, c.h - 8, body, stripe, facing, c.flag("jet"), c.flag("wheels"));
    cairo_restore(cr);
    return;
  }
  if (kind == "top") {
    // Nose towards the top of the picture (up) or the bottom (down).
    cairo_save(cr);
    if (c.str("facing") == "down") {
      cairo_translate(cr, c.w, c.h);
      cairo_rotate(cr, kPi);
    }
    const double w = c.w, h = c.h;
    polygon(cr, {w * 0.5, h * 0.3, w * 0.98, h * 0.55, w * 0.98, h * 0.64, w * 0.5, h * 0.56, w * 0.02, h * 0.64,
                 w * 0.02, h * 0.55});
    fillStroke(cr, darker(body, 0.1), kLine, 4);
    polygon(cr, {w * 0.5, h * 0.8, w * 0.75, h * 0.93, w * 0.75, h * 0.98, w * 0.25, h * 0.98, w * 0.25, h * 0.93});
    fillStroke(cr, stripe, kLine, 4);
    ellipse(cr, w * 0.5, h * 0.5, w * 0.11, h * 0.46);
    fillStroke(cr, body, kLine, 4);
    ellipse(cr, w * 0.5, h * 0.18, w * 0.06, h * 0.07);
    fillOnly(cr, colour("#5ab4f0"));
    line(cr, w * 0.5, h * 0.3, w * 0.5, h * 0.85, stripe, 5);
    cairo_restore(cr);
    return;
  }
  // Big parked plane: the doors (separate sprites) slide aside and show dark openings here.
  cairo_save(cr);
  if (facing < 0) {
    cairo_translate(cr, c.w, 0);
    cairo_scale(cr, -1, 1);
  }
  const double w = c.w, h = c.h;
  polygon(cr, {w * 0.02, h * 0.05, w * 0.14, h * 0.05, w * 0.24, h * 0.42, w * 0.04, h * 0.42});
  fillStroke(cr, stripe, kLine, 5);
  const auto fuselage = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.03, h * 0.36);
    cairo_line_to(cr, w * 0.84, h * 0.3);
    cairo_curve_to(cr, w * 1.0, h * 0.32, w * 1.0, h * 0.74, w * 0.85, h * 0.78);
    cairo_line_to(cr, w * 0.16, h * 0.8);
    cairo_curve_to(cr, w * 0.06, h * 0.76, w * 0.02, h * 0.5, w * 0.03, h * 0.36);
    cairo_close_path(cr);
  };
  fuselage();
  verticalGradient(cr, h * 0.3, h * 0.8, body, darker(body, 0.12));
  cairo_fill(cr);
  cockpitWindow(cr, fuselage, {w * 0.9, h * 0.4, w * 0.95, h * 0.42, w * 0.96, h * 0.5, w * 0.9, h * 0.5});
  fuselage();
  strokeOnly(cr, kLine, 5);
  cairo_rectangle(cr, w * 0.1, h * 0.62, w * 0.8, h * 0.04);
  fillOnly(cr, stripe);
  for (int i = 0; i < 14; ++i) {
    const double fx = 0.22 + i * 0.038;
    if (std::abs(fx - 0.57) < 0.04) {
      continue;
    }
    roundRect(cr, w * fx, h * 0.44, w * 0.018, h * 0.07, 4);
    fillOnly(cr, colour("#5ab4f0"));
  }
  // Door openings: cabin door centred 70 points right of the centre, cargo door 161 right and
  // 82 below (mirrored with the picture for a plane facing left).
  roundRect(cr, w / 2 + 70 - 52, h / 2 - 4 - 72, 104, 144, 14);
  fillOnly(cr, colour("#262a36"));
  roundRect(cr, w / 2 + 161 - 42, h / 2 + 82 - 37, 84, 74, 10);
  fillOnly(cr, colour("#262a36"));
  polygon(cr, {w * 0.4, h * 0.62, w * 0.62, h * 0.62, w * 0.5, h * 0.98, w * 0.38, h * 0.98});
  fillStroke(cr, darker(body, 0.15), kLine, 5);
  roundRect(cr, w * 0.4, h * 0.76, w * 0.1, h * 0.12, h * 0.05);
  fillStroke(cr, colour("silver"), kLine, 4);
  cairo_restore(cr);
}

void planeDoor(DrawContext& c) {
  cairo_t* cr = c.cr;
  if (c.str("kind") == "glass") {
    // A sliding glass door of the terminal; its handle is on the edge where the two doors meet.
    const bool right = c.str("side") == "right";
    roundRect(cr, 3, 3, c.w - 6, c.h - 6, 6);
    fillStroke(cr, colour("silver"), kLine, 4);
    roundRect(cr, 12, 12, c.w - 24, c.h - 24, 4);
    fillOnly(cr, withAlpha(colour("#9fdcff"), 0.75));
    line(cr, c.w * 0.3, c.h * 0.15, c.w * 0.6, c.h * 0.4, withAlpha(colour("white"), 0.8), 6);
    line(cr, c.w * 0.3, c.h * 0.3, c.w * 0.45, c.h * 0.45, withAlpha(colour("white"), 0.6), 4);
    const double hx = right ? 22 : c.w - 22;
    roundRect(cr, hx - 5, c.h * 0.38, 10, c.h * 0.24, 5);
    fillStroke(cr, colour("steel"), kLine, 2.5);
    return;
  }
  roundRect(cr, 3, 3, c.w - 6, c.h - 6, 14);
  verticalGradient(cr, 0, c.h, colour("#f2f5fa"), colour("#c9d1de"));
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 4);
  if (c.str("kind") == "cabin") {
    roundRect(cr, c.w * 0.3, c.h * 0.14, c.w * 0.4, c.h * 0.22, 10);
    fillStroke(cr, colour("#5ab4f0"), kLine, 3);
  }
  roundRect(cr, c.w * 0.68, c.h * 0.5, c.w * 0.16, c.h * 0.08, 3);
  fillStroke(cr, colour("steel"), kLine, 2.5);
}

// Car pieces. The body faces right (or left when mirrored); the cart and wheels are simple.
void car(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string part = c.str("part");
  const Rgba col = c.colourOpt("colour", "orange");
  const int facing = c.str("facing") == "left" ? -1 : 1;
  if (part == "wheel") {
    circle(cr, c.w / 2, c.h / 2, c.w / 2 - 3);
    fillStroke(cr, colour("#2b2b33"), kLine, 4);
    circle(cr, c.w / 2, c.h / 2, c.w * 0.22);
    fillStroke(cr, colour("silver"), kLine, 3);
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * kPi / 5;
      line(cr, c.w / 2, c.h / 2, c.w / 2 + std::cos(a) * c.w * 0.2, c.h / 2 + std::sin(a) * c.w * 0.2, kLine, 3);
    }
    return;
  }
  cairo_save(cr);
  if (facing < 0) {
    cairo_translate(cr, c.w, 0);
    cairo_scale(cr, -1, 1);
  }
  const double w = c.w, h = c.h;
  if (part == "cart") {
    // deck=high: the platform at the picture's top, on posts over the wheels, for a cart whose
    // bags stand on the picture's top edge.
    const double top = c.str("deck") == "high" ? h * 0.03 : h * 0.25;
    if (top < h * 0.25) {
      for (double fx : {0.2, 0.8}) {
        line(cr, w * fx, top + h * 0.4, w * fx, h * 0.8, colour("#5a6375"), 8);
      }
    }
    roundRect(cr, 6, top, w - 12, h * 0.5, 10);
    fillStroke(cr, colour("#7a8599"), kLine, 4);
    for (int i = 0; i < 4; ++i) {
      line(cr, 20 + i * (w - 40) / 3, top + h * 0.05, 20 + i * (w - 40) / 3, top + h * 0.45, colour("#5a6375"), 3);
    }
    roundRect(cr, w - 24, top + h * 0.15, 22, 12, 4);
    fillStroke(cr, colour("#444444"), kLine, 3);
    for (double fx : {0.2, 0.8}) {
      circle(cr, w * fx, h * 0.8, h * 0.17);
      fillStroke(cr, colour("#2b2b33"), kLine, 3);
    }
  } else if (part == "small") {
    roundRect(cr, 6, h * 0.35, w - 12, h * 0.45, 14);
    fillStroke(cr, col, kLine, 4);
    roundRect(cr, w * 0.3, h * 0.1, w * 0.42, h * 0.32, 12);
    fillStroke(cr, col, kLine, 4);
    roundRect(cr, w * 0.36, h * 0.15, w * 0.3, h * 0.2, 6);
    fillOnly(cr, colour("#9fdcff"));
    for (double fx : {0.22, 0.78}) {
      circle(cr, w * fx, h * 0.82, h * 0.16);
      fillStroke(cr, colour("#2b2b33"), kLine, 3);
    }
  } else {
    // The shuttle car's body: seats area open at the top (the passengers sit behind it), the
    // bonnet and the driver's place on the front side.
    roundRect(cr, 6, h * 0.3, w - 12, h * 0.62, 26);
    verticalGradient(cr, h * 0.3, h, lighter(col, 0.15), darker(col, 0.15));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 5);
    polygon(cr, {w * 0.68, h * 0.32, w * 0.8, h * 0.02, w * 0.84, h * 0.02, w * 0.76, h * 0.32});
    fillStroke(cr, colour("#9fdcff"), kLine, 4);
    roundRect(cr, w * 0.02, h * 0.55, w * 0.96, h * 0.08, 4);
    fillOnly(cr, colour("white"));
    for (double fx : {0.2, 0.48}) {
      roundRect(cr, w * fx, h * 0.4, w * 0.2, h * 0.1, 5);
      fillOnly(cr, darker(col, 0.3));
    }
    circle(cr, w * 0.95, h * 0.46, h * 0.06);
    fillStroke(cr, colour("yellow"), kLine, 3);
  }
  cairo_restore(cr);
}

} // namespace

void addVehicleStyles(StyleTable& t) {
  t["cloud"] = {{}, cloud};
  t["heli"] = {{{"facing"}}, heli};
  t["plane"] = {{}, plane};
  t["planedoor"] = {{{"kind"}}, planeDoor};
  t["car"] = {{{"part"}}, car};
}

} // namespace assetgen
