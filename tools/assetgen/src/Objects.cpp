// Objects: the lost-and-found things, forbidden items, foods, app icons' motifs, bags and the
// cleaning tools. Each is drawn to fill the box it is given, with a dark outline.
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace assetgen {

namespace {

// Nearly black and fully opaque. Objects, bags and tools share it as their outline, and it also
// fills small dark details such as eyes, so a change here shows on nearly all the drawings below.
const Rgba kLine{0.14, 0.12, 0.2, 1};

// Turns fractions into picture coordinates, so a drawing is written once and fits whatever box it
// gets. For Box{10, 20, 200, 100}, X(0.25) is 10 + 50 = 60, Y(0.14) is 20 + 14 = 34 and s() is
// 100. Nothing checks the range: a fraction below 0 or above 1 lands outside the box.
struct Box {
  // x and y are the top-left corner and y grows downwards. The callers fill the struct by
  // position, as in Box{x, y, w, h}, so the order of these fields must stay.
  double x, y, w, h;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  // The shorter side. Radii measured with it keep a circle round and small enough in a box that
  // isn't square, whereas w and h would give two different sizes.
  double s() const { return std::min(w, h); }
  double X(double f) const { return x + w * f; }
  double Y(double f) const { return y + h * f; }
};

using ObjectFn = std::function<void(cairo_t*, const Box&, Rgba)>;

// Outline width: 3.5 % of the shorter side, but at least 2.5. A side of 100 gives 3.5; a side of
// 60 would give 2.1 and gets 2.5. The floor takes over below about 71. Drawers multiply the result
// for thinner or thicker lines, so a factor of 0.6 can still go down to 1.5.
double lw(const Box& b) {
  return std::max(2.5, b.s() * 0.035);
}

// Built at the first call and kept until the program ends, so the reference stays valid.
// knownObject and drawObject both read this table, so one new entry is enough to add an object.
// Names must differ, because the map silently keeps just one of two equal keys. Within a drawer
// the order of the steps matters: later shapes paint over earlier ones.
const std::map<std::string, ObjectFn>& objects() {
  static const std::map<std::string, ObjectFn> table = {
      {"teddy",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // The ears come first so that the head, painted later, hides their lower parts. In the
         // same way the head overlaps the top of the body, and the feet at the end lie on top of
         // it.
         for (double sx : {0.25, 0.75}) {
           circle(cr, b.X(sx), b.Y(0.14), b.s() * 0.12);
           fillStroke(cr, c, kLine, lw(b));
         }
         ellipse(cr, b.cx(), b.Y(0.7), b.w * 0.34, b.h * 0.28);
         fillStroke(cr, c, kLine, lw(b));
         ellipse(cr, b.cx(), b.Y(0.72), b.w * 0.18, b.h * 0.16);
         fillOnly(cr, lighter(c, 0.4));
         circle(cr, b.cx(), b.Y(0.32), b.s() * 0.26);
         fillStroke(cr, c, kLine, lw(b));
         ellipse(cr, b.cx(), b.Y(0.39), b.s() * 0.11, b.s() * 0.08);
         fillOnly(cr, lighter(c, 0.45));
         // The nose isn't filled here. The loop below adds the two eyes to the same path, and the
         // single fill after it paints all three, so no fill or new path may come in between.
         circle(cr, b.cx(), b.Y(0.36), b.s() * 0.035);
         for (double sx : {-0.1, 0.1}) {
           circle(cr, b.cx() + sx * b.s(), b.Y(0.27), b.s() * 0.03);
         }
         fillOnly(cr, kLine);
         for (double sx : {0.2, 0.8}) {
           circle(cr, b.X(sx), b.Y(0.88), b.s() * 0.1);
           fillStroke(cr, c, kLine, lw(b));
         }
       }},
      {"ball",
       [](cairo_t* cr, const Box& b, Rgba c) {
         const double r = b.s() * 0.46;
         circle(cr, b.cx(), b.cy(), r);
         fillStroke(cr, c, kLine, lw(b));
         // The stripe is a plain rectangle as wide as the box, and the clip cuts its ends to the
         // ball's curve. The clip must be dropped again before the outline, or it would cut away
         // the outer half of that line.
         cairo_save(cr);
         circle(cr, b.cx(), b.cy(), r);
         cairo_clip(cr);
         cairo_rectangle(cr, b.x, b.cy() - r * 0.2, b.w, r * 0.4);
         fillOnly(cr, colour("white"));
         cairo_restore(cr);
         // Strokes the circle a second time, because the stripe has painted over the inner half of
         // the first outline at both sides.
         circle(cr, b.cx(), b.cy(), r);
         strokeOnly(cr, kLine, lw(b));
         circle(cr, b.cx() - r * 0.35, b.cy() - r * 0.45, r * 0.14);
         fillOnly(cr, withAlpha(colour("white"), 0.8));
       }},
      {"beachball",
       [](cairo_t* cr, const Box& b, Rgba) {
         const double r = b.s() * 0.46;
         const char* cols[6] = {"red", "white", "yellow", "white", "blue", "white"};
         // Six wedges of 60 degrees, each from the centre along the arc and back. Angles start at
         // the right and grow clockwise, since y points down: i = 0 is red from 0 to 60 degrees, i
         // = 1 white from 60 to 120. The colour passed in isn't used. The small disc drawn last
         // covers the point where the wedges meet.
         for (int i = 0; i < 6; ++i) {
           cairo_new_path(cr);
           cairo_move_to(cr, b.cx(), b.cy());
           cairo_arc(cr, b.cx(), b.cy(), r, i * kPi / 3, (i + 1) * kPi / 3);
           cairo_close_path(cr);
           fillOnly(cr, colour(cols[i]));
         }
         circle(cr, b.cx(), b.cy(), r);
         strokeOnly(cr, kLine, lw(b));
         circle(cr, b.cx(), b.cy(), r * 0.15);
         fillStroke(cr, colour("white"), kLine, lw(b) * 0.6);
       }},
      {"cap",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // cairo_arc joins its start to the current point with a straight line if there is one, so
         // the path is emptied first. From kPi to 2 * kPi the arc runs over the top, because y
         // points down, and closing it gives the dome its flat lower edge.
         cairo_new_path(cr);
         cairo_arc(cr, b.X(0.42), b.Y(0.62), b.w * 0.36, kPi, 2 * kPi);
         cairo_close_path(cr);
         fillStroke(cr, c, kLine, lw(b));
         ellipse(cr, b.X(0.72), b.Y(0.66), b.w * 0.26, b.h * 0.1);
         fillStroke(cr, darker(c, 0.25), kLine, lw(b));
         circle(cr, b.X(0.42), b.Y(0.27), b.s() * 0.05);
         fillStroke(cr, colour("white"), kLine, lw(b) * 0.6);
       }},
      {"hat",
       [](cairo_t* cr, const Box& b, Rgba c) {
         ellipse(cr, b.cx(), b.Y(0.72), b.w * 0.47, b.h * 0.2);
         fillStroke(cr, c, kLine, lw(b));
         // The crown ends at 0.12 + 0.6 = 0.72 of the height, which is the middle of the brim. It
         // is painted after the brim, so it hides the brim's back edge and seems to stand in it.
         roundRect(cr, b.X(0.26), b.Y(0.12), b.w * 0.48, b.h * 0.6, b.w * 0.12);
         fillStroke(cr, c, kLine, lw(b));
         cairo_rectangle(cr, b.X(0.26), b.Y(0.5), b.w * 0.48, b.h * 0.12);
         fillStroke(cr, colour("red"), kLine, lw(b) * 0.8);
         circle(cr, b.X(0.68), b.Y(0.46), b.s() * 0.09);
         fillStroke(cr, colour("yellow"), kLine, lw(b) * 0.6);
       }},
      {"shoe",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         cairo_move_to(cr, b.X(0.08), b.Y(0.2));
         cairo_line_to(cr, b.X(0.45), b.Y(0.2));
         cairo_curve_to(cr, b.X(0.55), b.Y(0.5), b.X(0.95), b.Y(0.45), b.X(0.95), b.Y(0.75));
         cairo_line_to(cr, b.X(0.06), b.Y(0.75));
         cairo_close_path(cr);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.04), b.Y(0.72), b.w * 0.93, b.h * 0.18, b.h * 0.08);
         fillStroke(cr, colour("white"), kLine, lw(b));
         // Each lace moves 0.08 to the right and 0.05 down from the one before, following the
         // slope of the shoe. The last one, i = 2, runs from 0.46 to 0.61 of the width.
         for (int i = 0; i < 3; ++i) {
           line(cr, b.X(0.3 + i * 0.08), b.Y(0.32 + i * 0.05), b.X(0.45 + i * 0.08), b.Y(0.3 + i * 0.05),
                colour("white"), lw(b));
         }
       }},
      {"boot",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // The list holds x and y in turn, two numbers to a corner, so corners must be added or
         // removed in pairs.
         polygon(cr, {b.X(0.25), b.Y(0.05), b.X(0.6), b.Y(0.05), b.X(0.6), b.Y(0.6), b.X(0.92), b.Y(0.7),
                      b.X(0.92), b.Y(0.92), b.X(0.22), b.Y(0.92)});
         fillStroke(cr, c, kLine, lw(b));
         line(cr, b.X(0.22), b.Y(0.85), b.X(0.92), b.Y(0.85), kLine, lw(b));
         circle(cr, b.X(0.42), b.Y(0.3), b.s() * 0.07);
         fillOnly(cr, colour("white"));
       }},
      {"camera",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // The corner radius of 4 is a fixed length, not a share of the box, so it looks sharper
         // in a large picture than in a small one. Several other drawers use such fixed radii too.
         roundRect(cr, b.X(0.3), b.Y(0.15), b.w * 0.3, b.h * 0.2, 4);
         fillStroke(cr, darker(c, 0.3), kLine, lw(b));
         roundRect(cr, b.X(0.06), b.Y(0.28), b.w * 0.88, b.h * 0.58, b.s() * 0.1);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.cx(), b.Y(0.57), b.s() * 0.22);
         fillStroke(cr, colour("#333a48"), kLine, lw(b));
         circle(cr, b.cx(), b.Y(0.57), b.s() * 0.12);
         fillStroke(cr, colour("#7fc8ff"), kLine, lw(b) * 0.6);
         circle(cr, b.X(0.8), b.Y(0.4), b.s() * 0.05);
         fillOnly(cr, colour("yellow"));
       }},
      {"backpack",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // The carrying loop is an open half circle, only stroked. Its feet end at 0.2 of the
         // height, just below the bag's top edge at 0.18, so the bag painted next covers them.
         cairo_new_path(cr);
         cairo_arc(cr, b.cx(), b.Y(0.2), b.w * 0.16, kPi, 2 * kPi);
         strokeOnly(cr, kLine, lw(b) * 2.4);
         roundRect(cr, b.X(0.15), b.Y(0.18), b.w * 0.7, b.h * 0.78, b.w * 0.22);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.26), b.Y(0.56), b.w * 0.48, b.h * 0.3, b.w * 0.08);
         fillStroke(cr, lighter(c, 0.25), kLine, lw(b));
         line(cr, b.X(0.3), b.Y(0.62), b.X(0.7), b.Y(0.62), kLine, lw(b) * 0.8);
         starPath(cr, b.cx(), b.Y(0.38), b.s() * 0.1, b.s() * 0.045, 5);
         fillStroke(cr, colour("yellow"), kLine, lw(b) * 0.5);
       }},
      {"doll",
       [](cairo_t* cr, const Box& b, Rgba c) {
         polygon(cr, {b.X(0.5), b.Y(0.4), b.X(0.85), b.Y(0.95), b.X(0.15), b.Y(0.95)});
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.cx(), b.Y(0.28), b.s() * 0.2);
         fillStroke(cr, colour("skin"), kLine, lw(b));
         cairo_new_path(cr);
         // The hair is one thick stroke over the top of the head. It stops 0.05 * kPi, or 9
         // degrees, short of a half circle at each end, which keeps it above the level of its
         // centre and clear of the eyes.
         cairo_arc(cr, b.cx(), b.Y(0.26), b.s() * 0.22, kPi * 1.05, kPi * 1.95);
         strokeOnly(cr, colour("yellow"), b.s() * 0.08);
         for (double sx : {-0.07, 0.07}) {
           circle(cr, b.cx() + sx * b.s(), b.Y(0.29), b.s() * 0.025);
         }
         fillOnly(cr, kLine);
       }},
      {"kite",
       [](cairo_t* cr, const Box& b, Rgba c) {
         polygon(cr, {b.X(0.5), b.Y(0.04), b.X(0.9), b.Y(0.38), b.X(0.5), b.Y(0.8), b.X(0.1), b.Y(0.38)});
         fillStroke(cr, c, kLine, lw(b));
         line(cr, b.X(0.5), b.Y(0.04), b.X(0.5), b.Y(0.8), kLine, lw(b) * 0.7);
         line(cr, b.X(0.1), b.Y(0.38), b.X(0.9), b.Y(0.38), kLine, lw(b) * 0.7);
         cairo_new_path(cr);
         cairo_move_to(cr, b.X(0.5), b.Y(0.8));
         cairo_curve_to(cr, b.X(0.6), b.Y(0.88), b.X(0.4), b.Y(0.92), b.X(0.55), b.Y(0.98));
         strokeOnly(cr, kLine, lw(b) * 0.7);
       }},
      {"drum",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.1), b.Y(0.3), b.w * 0.8, b.h * 0.55, 6);
         fillStroke(cr, c, kLine, lw(b));
         ellipse(cr, b.cx(), b.Y(0.3), b.w * 0.4, b.h * 0.12);
         fillStroke(cr, colour("cream"), kLine, lw(b));
         // Top and bottom ends step by different amounts, 0.25 and 0.2, so the cords fan in. The
         // first goes from 0.12 to 0.25 and leans right; the last goes from 0.87 to 0.85 and leans
         // slightly left. Both stay between the drum's sides at 0.1 and 0.9.
         for (int i = 0; i < 4; ++i) {
           line(cr, b.X(0.12 + i * 0.25), b.Y(0.4), b.X(0.25 + i * 0.2), b.Y(0.8), colour("white"), lw(b));
         }
         line(cr, b.X(0.6), b.Y(0.22), b.X(0.95), b.Y(0.02), colour("wood"), lw(b) * 1.5);
       }},
      {"toycar",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.05), b.Y(0.4), b.w * 0.9, b.h * 0.32, b.h * 0.1);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.25), b.Y(0.15), b.w * 0.46, b.h * 0.3, b.h * 0.1);
         fillStroke(cr, c, kLine, lw(b));
         // Both windows go into one path, and the fillStroke after them paints the two together.
         roundRect(cr, b.X(0.31), b.Y(0.2), b.w * 0.16, b.h * 0.2, 3);
         roundRect(cr, b.X(0.5), b.Y(0.2), b.w * 0.16, b.h * 0.2, 3);
         fillStroke(cr, colour("#bfe6ff"), kLine, lw(b) * 0.6);
         for (double sx : {0.25, 0.75}) {
           circle(cr, b.X(sx), b.Y(0.75), b.s() * 0.15);
           fillStroke(cr, colour("#333333"), kLine, lw(b));
         }
       }},
      {"sunglasses",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // The rims, bridge and side arms take the given colour instead of kLine, because here the
         // frame is the part that is coloured. The lenses stay dark whatever the colour.
         for (double sx : {0.27, 0.73}) {
           ellipse(cr, b.X(sx), b.Y(0.55), b.w * 0.21, b.h * 0.27);
           fillStroke(cr, colour("#2b2b3a"), c, lw(b) * 1.5);
           ellipse(cr, b.X(sx) - b.w * 0.06, b.Y(0.45), b.w * 0.06, b.h * 0.06);
           fillOnly(cr, withAlpha(colour("white"), 0.6));
         }
         line(cr, b.X(0.45), b.Y(0.45), b.X(0.55), b.Y(0.45), c, lw(b) * 1.5);
         line(cr, b.X(0.06), b.Y(0.4), b.X(0.01), b.Y(0.25), c, lw(b) * 1.5);
         line(cr, b.X(0.94), b.Y(0.4), b.X(0.99), b.Y(0.25), c, lw(b) * 1.5);
       }},
      {"key",
       [](cairo_t* cr, const Box& b, Rgba c) {
         circle(cr, b.X(0.3), b.Y(0.35), b.s() * 0.24);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.X(0.3), b.Y(0.35), b.s() * 0.09);
         fillStroke(cr, colour("white"), kLine, lw(b));
         // The shank laps over the ring's edge, so the two read as one piece, but it stops before
         // the white hole. The small bit near the far end comes last and covers the shank's lower
         // edge.
         polygon(cr, {b.X(0.45), b.Y(0.45), b.X(0.92), b.Y(0.84), b.X(0.84), b.Y(0.93), b.X(0.38), b.Y(0.55)});
         fillStroke(cr, c, kLine, lw(b));
         polygon(cr, {b.X(0.72), b.Y(0.76), b.X(0.62), b.Y(0.88), b.X(0.7), b.Y(0.95), b.X(0.8), b.Y(0.83)});
         fillStroke(cr, c, kLine, lw(b) * 0.8);
       }},
      {"book",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.12), b.Y(0.1), b.w * 0.76, b.h * 0.8, 6);
         fillStroke(cr, c, kLine, lw(b));
         cairo_rectangle(cr, b.X(0.2), b.Y(0.1), b.w * 0.08, b.h * 0.8);
         fillOnly(cr, darker(c, 0.3));
         starPath(cr, b.X(0.56), b.Y(0.45), b.s() * 0.16, b.s() * 0.07, 5);
         fillStroke(cr, colour("yellow"), kLine, lw(b) * 0.6);
       }},
      {"headphones",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // An outlined curve is made of two strokes on the same arc: a dark one 3.4 line widths
         // thick, then a coloured one 2 thick. That leaves 0.7 of dark on each side. The dark
         // stroke must come first. The mug's handle, the rings of the scissors and the vacuum's
         // hose are made the same way.
         cairo_new_path(cr);
         cairo_arc(cr, b.cx(), b.Y(0.55), b.w * 0.36, kPi, 2 * kPi);
         strokeOnly(cr, kLine, lw(b) * 3.4);
         cairo_new_path(cr);
         cairo_arc(cr, b.cx(), b.Y(0.55), b.w * 0.36, kPi, 2 * kPi);
         strokeOnly(cr, c, lw(b) * 2);
         for (double sx : {0.14, 0.86}) {
           roundRect(cr, b.X(sx) - b.w * 0.1, b.Y(0.45), b.w * 0.2, b.h * 0.42, b.w * 0.08);
           fillStroke(cr, darker(c, 0.2), kLine, lw(b));
         }
       }},
      {"umbrella",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         cairo_move_to(cr, b.X(0.04), b.Y(0.5));
         cairo_curve_to(cr, b.X(0.1), b.Y(0.02), b.X(0.9), b.Y(0.02), b.X(0.96), b.Y(0.5));
         // The canopy's top curve ends at the right, so the scallops are walked back from right to
         // left. Each is 0.23 wide: i = 3 goes from 0.96 to 0.73 and i = 0 ends at 0.04, where the
         // path began. Counting upwards would draw lines across the canopy. The control points at
         // 0.42 lift each scallop above the corners at 0.5.
         for (int i = 3; i >= 0; --i) {
           cairo_curve_to(cr, b.X(0.04 + 0.23 * (i + 0.75)), b.Y(0.42), b.X(0.04 + 0.23 * (i + 0.25)), b.Y(0.42),
                          b.X(0.04 + 0.23 * i), b.Y(0.5));
         }
         cairo_close_path(cr);
         fillStroke(cr, c, kLine, lw(b));
         line(cr, b.X(0.5), b.Y(0.12), b.X(0.5), b.Y(0.85), kLine, lw(b) * 1.3);
         cairo_new_path(cr);
         // The hook starts exactly at the foot of the shaft: centre 0.42 plus radius 0.08 is 0.5
         // of the width. From 0 to kPi the arc passes through the bottom and comes up at 0.34.
         cairo_arc(cr, b.X(0.42), b.Y(0.85), b.w * 0.08, 0, kPi);
         strokeOnly(cr, kLine, lw(b) * 1.3);
         // The two ribs run to 0.27 and 0.73 of the width, which are the corners between the
         // scallops, so they must be moved along if the 0.23 step changes.
         line(cr, b.X(0.5), b.Y(0.12), b.X(0.27), b.Y(0.46), withAlpha(kLine, 0.5), lw(b) * 0.6);
         line(cr, b.X(0.5), b.Y(0.12), b.X(0.73), b.Y(0.46), withAlpha(kLine, 0.5), lw(b) * 0.6);
       }},
      {"mobile",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.24), b.Y(0.05), b.w * 0.52, b.h * 0.9, b.w * 0.1);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.3), b.Y(0.14), b.w * 0.4, b.h * 0.62, 4);
         fillOnly(cr, colour("#7fd0ff"));
         circle(cr, b.cx(), b.Y(0.85), b.s() * 0.05);
         fillOnly(cr, colour("white"));
       }},
      {"ring",
       [](cairo_t* cr, const Box& b, Rgba c) {
         circle(cr, b.cx(), b.Y(0.6), b.s() * 0.3);
         // The band is measured by the box and not by lw: dark 0.14 thick, then gold 0.08, leaving
         // 0.03 of dark on each side. It is gold for any colour passed in; that colour goes to the
         // stone.
         strokeOnly(cr, kLine, b.s() * 0.14);
         circle(cr, b.cx(), b.Y(0.6), b.s() * 0.3);
         strokeOnly(cr, colour("gold"), b.s() * 0.08);
         polygon(cr, {b.X(0.5), b.Y(0.08), b.X(0.68), b.Y(0.2), b.X(0.5), b.Y(0.36), b.X(0.32), b.Y(0.2)});
         fillStroke(cr, c, kLine, lw(b));
       }},
      {"pen",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // Lying down, nearly flat: put on a shelf it rests there.
         cairo_save(cr);
         // With the origin in the middle of the box, the shapes below are given as offsets from
         // the centre, in shares of the shorter side. Using one unit for both directions keeps the
         // proportions when the drawing is turned. The toothbrush, knife, hammer and screwdriver
         // follow the same scheme.
         cairo_translate(cr, b.cx(), b.cy());
         // A negative angle turns anticlockwise on the screen, so the tip at the right goes up,
         // here by about 13 degrees. The longest offset is 0.48, less than half the shorter side,
         // which keeps the tip inside the box.
         cairo_rotate(cr, -kPi / 14);
         roundRect(cr, -b.s() * 0.45, -b.s() * 0.09, b.s() * 0.75, b.s() * 0.18, 4);
         fillStroke(cr, c, kLine, lw(b));
         polygon(cr, {b.s() * 0.3, -b.s() * 0.09, b.s() * 0.48, 0, b.s() * 0.3, b.s() * 0.09});
         fillStroke(cr, colour("cream"), kLine, lw(b));
         cairo_restore(cr);
       }},
      {"comb",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.05), b.Y(0.3), b.w * 0.9, b.h * 0.18, 4);
         fillStroke(cr, c, kLine, lw(b));
         // Eight teeth 0.05 wide at steps of 0.105: the first starts at 0.09 and the last ends at
         // 0.825 + 0.05 = 0.875, within the back's 0.05 to 0.95. They start at 0.46 of the height,
         // a little above the back's lower edge at 0.48, so no gap shows.
         for (int i = 0; i < 8; ++i) {
           cairo_rectangle(cr, b.X(0.09 + i * 0.105), b.Y(0.46), b.w * 0.05, b.h * 0.3);
           fillStroke(cr, c, kLine, lw(b) * 0.6);
         }
       }},
      {"purse",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         cairo_arc(cr, b.cx(), b.Y(0.42), b.w * 0.22, kPi, 2 * kPi);
         strokeOnly(cr, kLine, lw(b) * 1.6);
         roundRect(cr, b.X(0.1), b.Y(0.38), b.w * 0.8, b.h * 0.52, b.w * 0.16);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.cx(), b.Y(0.5), b.s() * 0.07);
         fillStroke(cr, colour("gold"), kLine, lw(b) * 0.6);
       }},
      {"toothbrush",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_save(cr);
         cairo_translate(cr, b.cx(), b.cy());
         cairo_rotate(cr, -kPi / 5);
         roundRect(cr, -b.s() * 0.46, -b.s() * 0.07, b.s() * 0.8, b.s() * 0.14, 5);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.s() * 0.16, -b.s() * 0.26, b.s() * 0.28, b.s() * 0.2, 3);
         fillStroke(cr, colour("white"), kLine, lw(b));
         cairo_restore(cr);
       }},
      {"mug",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // The handle is a whole ring. The mug's body reaches 0.72 of the width and is painted
         // later, so it hides the ring's left part and leaves a handle shape.
         circle(cr, b.X(0.78), b.Y(0.52), b.s() * 0.17);
         strokeOnly(cr, kLine, lw(b) * 3.2);
         circle(cr, b.X(0.78), b.Y(0.52), b.s() * 0.17);
         strokeOnly(cr, c, lw(b) * 1.8);
         roundRect(cr, b.X(0.12), b.Y(0.2), b.w * 0.6, b.h * 0.72, b.w * 0.1);
         fillStroke(cr, c, kLine, lw(b));
         heartPath(cr, b.X(0.42), b.Y(0.55), b.s() * 0.12);
         fillOnly(cr, colour("white"));
       }},
      {"bell",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         // The right half mirrors the left about 0.5, so a control point changed on one side needs
         // the same change on the other: 0.25 pairs with 0.75, 0.2 with 0.8.
         cairo_move_to(cr, b.X(0.12), b.Y(0.8));
         cairo_curve_to(cr, b.X(0.25), b.Y(0.7), b.X(0.2), b.Y(0.1), b.X(0.5), b.Y(0.1));
         cairo_curve_to(cr, b.X(0.8), b.Y(0.1), b.X(0.75), b.Y(0.7), b.X(0.88), b.Y(0.8));
         cairo_close_path(cr);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.cx(), b.Y(0.86), b.s() * 0.08);
         fillStroke(cr, c, kLine, lw(b));
       }},
      {"whistle",
       [](cairo_t* cr, const Box& b, Rgba c) {
         circle(cr, b.X(0.38), b.Y(0.6), b.s() * 0.3);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.45), b.Y(0.3), b.w * 0.5, b.h * 0.22, 4);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.X(0.38), b.Y(0.6), b.s() * 0.08);
         fillOnly(cr, kLine);
       }},
      {"bottle",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.4), b.Y(0.04), b.w * 0.2, b.h * 0.14, 3);
         fillStroke(cr, colour("white"), kLine, lw(b));
         roundRect(cr, b.X(0.25), b.Y(0.16), b.w * 0.5, b.h * 0.8, b.w * 0.14);
         fillStroke(cr, withAlpha(c, 0.9), kLine, lw(b));
         cairo_rectangle(cr, b.X(0.25), b.Y(0.45), b.w * 0.5, b.h * 0.2);
         fillOnly(cr, colour("white"));
         line(cr, b.X(0.33), b.Y(0.25), b.X(0.33), b.Y(0.4), withAlpha(colour("white"), 0.7), lw(b));
       }},
      {"robot",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // The rod ends at 0.14 of the height, below the head's top edge at 0.12, so the head
         // painted later hides its end.
         line(cr, b.cx(), b.Y(0.04), b.cx(), b.Y(0.14), kLine, lw(b));
         circle(cr, b.cx(), b.Y(0.04), b.s() * 0.04);
         fillOnly(cr, colour("red"));
         roundRect(cr, b.X(0.25), b.Y(0.12), b.w * 0.5, b.h * 0.3, 6);
         fillStroke(cr, c, kLine, lw(b));
         for (double sx : {0.4, 0.6}) {
           circle(cr, b.X(sx), b.Y(0.26), b.s() * 0.05);
           fillOnly(cr, colour("yellow"));
         }
         roundRect(cr, b.X(0.2), b.Y(0.45), b.w * 0.6, b.h * 0.4, 6);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.35), b.Y(0.53), b.w * 0.3, b.h * 0.14, 3);
         fillStroke(cr, colour("white"), kLine, lw(b) * 0.6);
         for (double sx : {0.3, 0.7}) {
           roundRect(cr, b.X(sx) - b.w * 0.07, b.Y(0.85), b.w * 0.14, b.h * 0.12, 3);
           fillStroke(cr, darker(c, 0.3), kLine, lw(b));
         }
       }},
      {"lunchbox",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         cairo_arc(cr, b.cx(), b.Y(0.3), b.w * 0.16, kPi, 2 * kPi);
         strokeOnly(cr, kLine, lw(b) * 1.6);
         roundRect(cr, b.X(0.08), b.Y(0.28), b.w * 0.84, b.h * 0.62, b.w * 0.1);
         fillStroke(cr, c, kLine, lw(b));
         line(cr, b.X(0.08), b.Y(0.45), b.X(0.92), b.Y(0.45), kLine, lw(b));
         circle(cr, b.X(0.5), b.Y(0.67), b.s() * 0.12);
         fillStroke(cr, colour("red"), kLine, lw(b) * 0.6);
         line(cr, b.X(0.5), b.Y(0.55), b.X(0.55), b.Y(0.5), colour("green"), lw(b));
       }},
      {"clock",
       [](cairo_t* cr, const Box& b, Rgba c) {
         for (double sx : {0.25, 0.75}) {
           circle(cr, b.X(sx), b.Y(0.14), b.s() * 0.12);
           fillStroke(cr, c, kLine, lw(b));
         }
         circle(cr, b.cx(), b.Y(0.55), b.s() * 0.4);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.cx(), b.Y(0.55), b.s() * 0.31);
         fillStroke(cr, colour("white"), kLine, lw(b) * 0.6);
         line(cr, b.cx(), b.Y(0.55), b.cx(), b.Y(0.33), kLine, lw(b));
         line(cr, b.cx(), b.Y(0.55), b.X(0.66), b.Y(0.6), kLine, lw(b));
       }},
      {"mitten",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         cairo_move_to(cr, b.X(0.25), b.Y(0.9));
         cairo_line_to(cr, b.X(0.22), b.Y(0.35));
         cairo_curve_to(cr, b.X(0.22), b.Y(0.02), b.X(0.72), b.Y(0.02), b.X(0.72), b.Y(0.35));
         cairo_line_to(cr, b.X(0.72), b.Y(0.45));
         // The thumb bulges out of the right edge between 0.45 and 0.68 of the height. Its control
         // points at 0.95 only pull the curve, which doesn't reach that far.
         cairo_curve_to(cr, b.X(0.95), b.Y(0.35), b.X(0.95), b.Y(0.6), b.X(0.72), b.Y(0.68));
         cairo_line_to(cr, b.X(0.72), b.Y(0.9));
         cairo_close_path(cr);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.2), b.Y(0.78), b.w * 0.56, b.h * 0.16, 4);
         fillStroke(cr, colour("white"), kLine, lw(b));
       }},
      {"wallet",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.08), b.Y(0.22), b.w * 0.84, b.h * 0.6, b.w * 0.08);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.55), b.Y(0.38), b.w * 0.37, b.h * 0.26, b.w * 0.06);
         fillStroke(cr, darker(c, 0.2), kLine, lw(b));
         circle(cr, b.X(0.68), b.Y(0.51), b.s() * 0.05);
         fillOnly(cr, colour("gold"));
       }},
      {"guitar",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.48), b.Y(0.42), b.w * 0.42, b.h * 0.16, 3);
         fillStroke(cr, colour("wood"), kLine, lw(b));
         roundRect(cr, b.X(0.86), b.Y(0.36), b.w * 0.12, b.h * 0.28, 4);
         fillStroke(cr, darker(colour("wood"), 0.3), kLine, lw(b));
         // The body is limited by the box's height or its width, whichever gives less. In a box of
         // 100 by 50 that is min(21, 20) = 20, and the smaller circle then ends at 2.82 * 20 =
         // 56.4, past the neck's start at 48. The neck is painted first so that the body covers
         // that end.
         const double r = std::min(b.h * 0.42, b.w * 0.2);
         // The extra 2 keeps the outline clear of the box's left edge. This circle and the smaller
         // one after it are painted by one call.
         circle(cr, b.x + r + 2, b.Y(0.5), r);
         circle(cr, b.x + r * 2.1, b.Y(0.5), r * 0.72);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.x + r * 1.55, b.Y(0.5), r * 0.28);
         fillOnly(cr, kLine);
       }},
      {"dino",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         // One closed outline, clockwise from the tip of the tail: over the back, round the head,
         // down the chest, then along the two legs from right to left. Closing it joins the rear
         // leg to the tail.
         cairo_move_to(cr, b.X(0.05), b.Y(0.75));
         cairo_curve_to(cr, b.X(0.2), b.Y(0.5), b.X(0.35), b.Y(0.45), b.X(0.5), b.Y(0.45));
         cairo_curve_to(cr, b.X(0.6), b.Y(0.15), b.X(0.7), b.Y(0.08), b.X(0.85), b.Y(0.1));
         cairo_curve_to(cr, b.X(0.98), b.Y(0.12), b.X(0.98), b.Y(0.3), b.X(0.82), b.Y(0.32));
         cairo_curve_to(cr, b.X(0.78), b.Y(0.5), b.X(0.8), b.Y(0.7), b.X(0.7), b.Y(0.78));
         cairo_line_to(cr, b.X(0.72), b.Y(0.95));
         cairo_line_to(cr, b.X(0.6), b.Y(0.95));
         cairo_line_to(cr, b.X(0.55), b.Y(0.8));
         cairo_line_to(cr, b.X(0.38), b.Y(0.8));
         cairo_line_to(cr, b.X(0.36), b.Y(0.95));
         cairo_line_to(cr, b.X(0.24), b.Y(0.95));
         cairo_line_to(cr, b.X(0.25), b.Y(0.78));
         cairo_close_path(cr);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.X(0.84), b.Y(0.18), b.s() * 0.035);
         fillOnly(cr, kLine);
       }},
      {"startoy",
       [](cairo_t* cr, const Box& b, Rgba c) {
         starPath(cr, b.cx(), b.cy() + b.s() * 0.04, b.s() * 0.47, b.s() * 0.26, 5);
         fillStroke(cr, c, kLine, lw(b));
         for (double sx : {-0.1, 0.1}) {
           circle(cr, b.cx() + sx * b.s(), b.cy(), b.s() * 0.04);
         }
         fillOnly(cr, kLine);
         cairo_new_path(cr);
         // From 0.2 to 0.8 of kPi the arc passes through its lowest point, as y points down, so it
         // curves like a smile. Angles between kPi and 2 * kPi would turn it into a frown.
         cairo_arc(cr, b.cx(), b.cy() + b.s() * 0.06, b.s() * 0.1, kPi * 0.2, kPi * 0.8);
         strokeOnly(cr, kLine, lw(b) * 0.8);
       }},
      {"apple",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         cairo_move_to(cr, b.cx(), b.Y(0.3));
         // Control points at 0.0 and 1.0 sit on the box's edges, yet the apple stays inside them:
         // a Bézier curve stays within the hull of its four points and only bends towards the
         // middle two. Both sides meet in the dip at 0.3 of the height.
         cairo_curve_to(cr, b.X(0.2), b.Y(0.1), b.X(0.0), b.Y(0.5), b.X(0.3), b.Y(0.88));
         cairo_curve_to(cr, b.X(0.4), b.Y(0.98), b.X(0.6), b.Y(0.98), b.X(0.7), b.Y(0.88));
         cairo_curve_to(cr, b.X(1.0), b.Y(0.5), b.X(0.8), b.Y(0.1), b.cx(), b.Y(0.3));
         cairo_close_path(cr);
         fillStroke(cr, c, kLine, lw(b));
         line(cr, b.cx(), b.Y(0.3), b.X(0.55), b.Y(0.08), colour("brown"), lw(b) * 1.4);
         ellipse(cr, b.X(0.68), b.Y(0.14), b.w * 0.12, b.h * 0.06);
         fillStroke(cr, colour("green"), kLine, lw(b) * 0.6);
       }},
      {"duck",
       [](cairo_t* cr, const Box& b, Rgba c) {
         ellipse(cr, b.X(0.48), b.Y(0.68), b.w * 0.42, b.h * 0.26);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.X(0.62), b.Y(0.32), b.s() * 0.22);
         fillStroke(cr, c, kLine, lw(b));
         polygon(cr, {b.X(0.78), b.Y(0.32), b.X(0.98), b.Y(0.38), b.X(0.78), b.Y(0.44)});
         fillStroke(cr, colour("orange"), kLine, lw(b) * 0.7);
         circle(cr, b.X(0.66), b.Y(0.28), b.s() * 0.04);
         fillOnly(cr, kLine);
         ellipse(cr, b.X(0.4), b.Y(0.62), b.w * 0.18, b.h * 0.1);
         fillStroke(cr, darker(c, 0.1), kLine, lw(b) * 0.6);
       }},
      {"watch",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.32), b.Y(0.02), b.w * 0.36, b.h * 0.96, b.w * 0.1);
         fillStroke(cr, c, kLine, lw(b));
         // Four lines across each half of the strap, at 0.08 to 0.26 and at 0.74 to 0.92 of the
         // height. The dial painted next is sized by the width, so it hides some of them in a
         // square box. In a box twice as tall as wide it covers only 0.32 to 0.68, and all eight
         // show.
         for (int i = 0; i < 4; ++i) {
           line(cr, b.X(0.36), b.Y(0.08 + i * 0.06), b.X(0.64), b.Y(0.08 + i * 0.06), darker(c, 0.3), lw(b) * 0.5);
           line(cr, b.X(0.36), b.Y(0.74 + i * 0.06), b.X(0.64), b.Y(0.74 + i * 0.06), darker(c, 0.3), lw(b) * 0.5);
         }
         circle(cr, b.cx(), b.cy(), b.w * 0.36);
         fillStroke(cr, colour("silver"), kLine, lw(b));
         circle(cr, b.cx(), b.cy(), b.w * 0.28);
         fillStroke(cr, colour("white"), kLine, lw(b) * 0.6);
         line(cr, b.cx(), b.cy(), b.cx(), b.cy() - b.w * 0.2, kLine, lw(b));
         line(cr, b.cx(), b.cy(), b.cx() + b.w * 0.14, b.cy() + b.w * 0.06, kLine, lw(b));
       }},
      {"scissors",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // The blades cross, so the one that ends at the upper right belongs to the ring at the
         // lower left. The rings are stroked without a fill and stay open, and the pivot is
         // painted last, near the crossing.
         line(cr, b.X(0.3), b.Y(0.65), b.X(0.9), b.Y(0.1), colour("silver"), lw(b) * 2.4);
         line(cr, b.X(0.7), b.Y(0.65), b.X(0.1), b.Y(0.1), colour("silver"), lw(b) * 2.4);
         for (double sx : {0.27, 0.73}) {
           circle(cr, b.X(sx), b.Y(0.78), b.s() * 0.15);
           strokeOnly(cr, kLine, lw(b) * 3.2);
           circle(cr, b.X(sx), b.Y(0.78), b.s() * 0.15);
           strokeOnly(cr, c, lw(b) * 2);
         }
         circle(cr, b.cx(), b.Y(0.45), b.s() * 0.04);
         fillOnly(cr, kLine);
       }},
      {"knife",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_save(cr);
         cairo_translate(cr, b.cx(), b.cy());
         cairo_rotate(cr, -kPi / 4);
         roundRect(cr, -b.s() * 0.46, -b.s() * 0.08, b.s() * 0.36, b.s() * 0.16, 5);
         fillStroke(cr, c, kLine, lw(b));
         // The blade lies along the turned x axis: a straight back edge, a curve to the point at
         // 0.48, then a straight line to the handle at -0.1, where closing the path makes the flat
         // end.
         cairo_new_path(cr);
         cairo_move_to(cr, -b.s() * 0.1, -b.s() * 0.09);
         cairo_line_to(cr, b.s() * 0.28, -b.s() * 0.09);
         cairo_curve_to(cr, b.s() * 0.4, -b.s() * 0.09, b.s() * 0.48, 0, b.s() * 0.48, 0);
         cairo_line_to(cr, -b.s() * 0.1, b.s() * 0.07);
         cairo_close_path(cr);
         fillStroke(cr, colour("silver"), kLine, lw(b));
         cairo_restore(cr);
       }},
      {"lighter",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         cairo_move_to(cr, b.cx(), b.Y(0.04));
         cairo_curve_to(cr, b.X(0.68), b.Y(0.2), b.X(0.62), b.Y(0.34), b.cx(), b.Y(0.36));
         // The second curve returns to the flame's starting point, so the shape is complete
         // without closing the path. The metal top is painted later and covers the flame's foot.
         cairo_curve_to(cr, b.X(0.38), b.Y(0.34), b.X(0.36), b.Y(0.2), b.cx(), b.Y(0.04));
         fillStroke(cr, colour("orange"), kLine, lw(b) * 0.7);
         roundRect(cr, b.X(0.36), b.Y(0.34), b.w * 0.28, b.h * 0.12, 3);
         fillStroke(cr, colour("silver"), kLine, lw(b));
         roundRect(cr, b.X(0.3), b.Y(0.45), b.w * 0.4, b.h * 0.5, b.w * 0.08);
         fillStroke(cr, c, kLine, lw(b));
       }},
      {"spray",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.4), b.Y(0.06), b.w * 0.2, b.h * 0.12, 3);
         fillStroke(cr, colour("white"), kLine, lw(b));
         roundRect(cr, b.X(0.3), b.Y(0.16), b.w * 0.4, b.h * 0.8, b.w * 0.12);
         fillStroke(cr, c, kLine, lw(b));
         for (int i = 0; i < 4; ++i) {
           circle(cr, b.X(0.7 + i * 0.07), b.Y(0.1 - i * 0.01), b.s() * 0.02);
           fillOnly(cr, withAlpha(c, 0.8));
         }
       }},
      {"hammer",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_save(cr);
         cairo_translate(cr, b.cx(), b.cy());
         cairo_rotate(cr, -kPi / 6);
         roundRect(cr, -b.s() * 0.06, -b.s() * 0.2, b.s() * 0.12, b.s() * 0.66, 4);
         fillStroke(cr, colour("wood"), kLine, lw(b));
         roundRect(cr, -b.s() * 0.32, -b.s() * 0.42, b.s() * 0.64, b.s() * 0.24, 4);
         fillStroke(cr, c, kLine, lw(b));
         cairo_restore(cr);
       }},
      {"saw",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         cairo_move_to(cr, b.X(0.3), b.Y(0.3));
         cairo_line_to(cr, b.X(0.96), b.Y(0.45));
         // The teeth are cut from right to left, two points each: a tip at 0.72 of the height and
         // a notch at 0.66. The first tip is at 0.92 of the width and the last notch at 0.32,
         // after which the edge goes on to 0.3. The grip painted afterwards reaches 0.34 and hides
         // that end.
         for (int i = 0; i < 8; ++i) {
           cairo_line_to(cr, b.X(0.92 - i * 0.08), b.Y(0.72));
           cairo_line_to(cr, b.X(0.88 - i * 0.08), b.Y(0.66));
         }
         cairo_line_to(cr, b.X(0.3), b.Y(0.66));
         cairo_close_path(cr);
         fillStroke(cr, colour("silver"), kLine, lw(b));
         roundRect(cr, b.X(0.04), b.Y(0.26), b.w * 0.3, b.h * 0.44, b.w * 0.08);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.12), b.Y(0.36), b.w * 0.12, b.h * 0.22, 3);
         fillOnly(cr, colour("white"));
       }},
      {"drill",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.1), b.Y(0.2), b.w * 0.6, b.h * 0.28, b.h * 0.1);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.25), b.Y(0.45), b.w * 0.22, b.h * 0.45, b.w * 0.06);
         fillStroke(cr, c, kLine, lw(b));
         line(cr, b.X(0.7), b.Y(0.34), b.X(0.96), b.Y(0.34), colour("silver"), lw(b) * 1.8);
       }},
      {"screwdriver",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_save(cr);
         cairo_translate(cr, b.cx(), b.cy());
         cairo_rotate(cr, -kPi / 4);
         roundRect(cr, -b.s() * 0.46, -b.s() * 0.11, b.s() * 0.4, b.s() * 0.22, b.s() * 0.08);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, -b.s() * 0.08, -b.s() * 0.035, b.s() * 0.54, b.s() * 0.07, 2);
         fillStroke(cr, colour("silver"), kLine, lw(b) * 0.7);
         cairo_restore(cr);
       }},
      {"cupcake",
       [](cairo_t* cr, const Box& b, Rgba c) {
         polygon(cr, {b.X(0.15), b.Y(0.5), b.X(0.85), b.Y(0.5), b.X(0.74), b.Y(0.95), b.X(0.26), b.Y(0.95)});
         fillStroke(cr, colour("sky"), kLine, lw(b));
         // The pleats divide the case into four. Its top is 0.7 wide and its bottom 0.48, hence
         // steps of 0.175 and 0.12; i = 2 gives 0.5 at both ends, an upright line. i = 0 and i = 4
         // would fall on the case's own sides and are left out.
         for (int i = 1; i < 4; ++i) {
           line(cr, b.X(0.15 + i * 0.175), b.Y(0.52), b.X(0.26 + i * 0.12), b.Y(0.93), darker(colour("sky"), 0.3),
                lw(b) * 0.6);
         }
         cairo_new_path(cr);
         cairo_move_to(cr, b.X(0.1), b.Y(0.52));
         cairo_curve_to(cr, b.X(0.0), b.Y(0.25), b.X(0.3), b.Y(0.22), b.X(0.35), b.Y(0.25));
         cairo_curve_to(cr, b.X(0.4), b.Y(0.05), b.X(0.6), b.Y(0.05), b.X(0.65), b.Y(0.25));
         cairo_curve_to(cr, b.X(0.7), b.Y(0.22), b.X(1.0), b.Y(0.25), b.X(0.9), b.Y(0.52));
         cairo_close_path(cr);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.cx(), b.Y(0.1), b.s() * 0.08);
         fillStroke(cr, colour("red"), kLine, lw(b) * 0.6);
       }},
      {"doughnut",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         ellipse(cr, b.cx(), b.cy(), b.w * 0.45, b.h * 0.4);
         ellipse(cr, b.cx(), b.cy(), b.w * 0.14, b.h * 0.12);
         // With the even-odd rule an area inside both ellipses counts as outside, so the smaller
         // one becomes a hole. The default rule could fill it, depending on the directions of the
         // two paths. The icing below needs the same rule, so it is only set back after that.
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
         fillStroke(cr, colour("#e0a060"), kLine, lw(b));
         ellipse(cr, b.cx(), b.cy() - b.h * 0.03, b.w * 0.38, b.h * 0.32);
         ellipse(cr, b.cx(), b.cy(), b.w * 0.18, b.h * 0.15);
         fillOnly(cr, c);
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
         // A constant seed, so the sprinkles depend on nothing outside this drawing. The angle is
         // taken before the distance; changing that order, or taking another number in between,
         // moves them.
         Rng rng(7);
         const char* sprinkles[4] = {"yellow", "sky", "white", "green"};
         for (int i = 0; i < 14; ++i) {
           // Distances from 0.24 to 0.34 put the start of a sprinkle on the icing, which spans
           // 0.18 to 0.38 of the width at the sides. The 0.85 below flattens the ring to suit the
           // lower height: 0.34 * 0.85 is 0.289, inside the icing's 0.32.
           const double a = rng.range(0, 2 * kPi), d = rng.range(0.24, 0.34);
           const double x = b.cx() + std::cos(a) * b.w * d, y = b.cy() - b.h * 0.03 + std::sin(a) * b.h * d * 0.85;
           line(cr, x, y, x + b.s() * 0.04, y + b.s() * 0.02, colour(sprinkles[i % 4]), lw(b) * 0.8);
         }
       }},
      {"icecream",
       [](cairo_t* cr, const Box& b, Rgba c) {
         polygon(cr, {b.X(0.25), b.Y(0.45), b.X(0.75), b.Y(0.45), b.X(0.5), b.Y(0.97)});
         fillStroke(cr, colour("#e3a857"), kLine, lw(b));
         line(cr, b.X(0.33), b.Y(0.55), b.X(0.6), b.Y(0.75), darker(colour("#e3a857"), 0.3), lw(b) * 0.6);
         line(cr, b.X(0.67), b.Y(0.55), b.X(0.42), b.Y(0.8), darker(colour("#e3a857"), 0.3), lw(b) * 0.6);
         circle(cr, b.X(0.4), b.Y(0.34), b.s() * 0.2);
         fillStroke(cr, c, kLine, lw(b));
         circle(cr, b.X(0.6), b.Y(0.34), b.s() * 0.2);
         fillStroke(cr, colour("#fff3d6"), kLine, lw(b));
         circle(cr, b.X(0.5), b.Y(0.18), b.s() * 0.18);
         fillStroke(cr, colour("#7b4a2a"), kLine, lw(b));
         circle(cr, b.X(0.52), b.Y(0.04), b.s() * 0.05);
         fillStroke(cr, colour("red"), kLine, lw(b) * 0.6);
       }},
      {"candy",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // Here s is the side, -1 for left and 1 for right, and not the box's s(). Each wrapper
         // end is a triangle pointing at the middle, and the sweet painted afterwards covers the
         // points.
         for (int s : {-1, 1}) {
           polygon(cr, {b.cx() + s * b.w * 0.22, b.cy(), b.cx() + s * b.w * 0.48, b.cy() - b.h * 0.25,
                        b.cx() + s * b.w * 0.48, b.cy() + b.h * 0.25});
           fillStroke(cr, lighter(c, 0.3), kLine, lw(b));
         }
         circle(cr, b.cx(), b.cy(), b.s() * 0.27);
         fillStroke(cr, c, kLine, lw(b));
         cairo_new_path(cr);
         cairo_arc(cr, b.cx(), b.cy(), b.s() * 0.15, 0, kPi * 1.5);
         strokeOnly(cr, colour("white"), lw(b) * 1.2);
       }},
      {"cake",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.1), b.Y(0.45), b.w * 0.8, b.h * 0.45, 8);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.1), b.Y(0.45), b.w * 0.8, b.h * 0.14, 6);
         fillStroke(cr, colour("white"), kLine, lw(b));
         // The candles are measured in fixed lengths: 6 wide, with flames of radius 4 by 7 and an
         // outline of 1.5. Only their places and their height follow the box, so they look thin on
         // a large cake. The 3 taken off centres the 6 on its place.
         for (double sx : {0.3, 0.5, 0.7}) {
           roundRect(cr, b.X(sx) - 3, b.Y(0.22), 6, b.h * 0.22, 2);
           fillStroke(cr, colour("yellow"), kLine, 1.5);
           ellipse(cr, b.X(sx), b.Y(0.17), 4, 7);
           fillOnly(cr, colour("orange"));
         }
       }},
      {"lion",
       [](cairo_t* cr, const Box& b, Rgba c) {
         // A round mane of tufts, ears on top, a muzzle with a nose and a smile.
         const double s = b.s();
         const Rgba mane = colour("#e07b28");
         // Twelve tufts 30 degrees apart. Their centres are about 0.18 from each other and their
         // radius is 0.13, so they overlap into a closed ring that reaches 0.34 + 0.13 = 0.47 from
         // the middle.
         for (int i = 0; i < 12; ++i) {
           const double a = i * kPi / 6;
           circle(cr, b.cx() + std::cos(a) * s * 0.34, b.cy() + std::sin(a) * s * 0.34, s * 0.13);
           fillStroke(cr, mane, kLine, lw(b));
         }
         // This disc has no outline. It covers the inner parts of the tufts with their lines, so
         // that only the scalloped rim of the mane keeps its outline.
         circle(cr, b.cx(), b.cy(), s * 0.36);
         fillOnly(cr, mane);
         // The ears go between mane and face: above the first so that they show, below the second
         // so that the face hides their lower edges.
         for (int side : {-1, 1}) {
           circle(cr, b.cx() + side * s * 0.2, b.cy() - s * 0.22, s * 0.08);
           fillStroke(cr, c, kLine, lw(b));
         }
         circle(cr, b.cx(), b.cy() + s * 0.02, s * 0.27);
         fillStroke(cr, c, kLine, lw(b));
         for (int side : {-1, 1}) {
           circle(cr, b.cx() + side * s * 0.1, b.cy() - s * 0.06, s * 0.035);
           fillOnly(cr, kLine);
           ellipse(cr, b.cx() + side * s * 0.07, b.cy() + s * 0.12, s * 0.08, s * 0.06);
           fillOnly(cr, colour("#fff3d6"));
         }
         polygon(cr, {b.cx() - s * 0.06, b.cy() + s * 0.04, b.cx() + s * 0.06, b.cy() + s * 0.04, b.cx(),
                      b.cy() + s * 0.1});
         fillStroke(cr, colour("#8d4a2b"), kLine, lw(b) * 0.6);
         cairo_new_path(cr);
         cairo_arc(cr, b.cx(), b.cy() + s * 0.12, s * 0.07, kPi * 0.2, kPi * 0.8);
         strokeOnly(cr, kLine, lw(b) * 0.8);
       }},
      {"firetruck",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.05), b.Y(0.35), b.w * 0.9, b.h * 0.38, 6);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.62), b.Y(0.2), b.w * 0.3, b.h * 0.25, 5);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.68), b.Y(0.25), b.w * 0.18, b.h * 0.13, 3);
         fillOnly(cr, colour("#bfe6ff"));
         line(cr, b.X(0.08), b.Y(0.28), b.X(0.55), b.Y(0.18), colour("silver"), lw(b) * 2);
         for (double sx : {0.25, 0.75}) {
           circle(cr, b.X(sx), b.Y(0.76), b.s() * 0.12);
           fillStroke(cr, colour("#333333"), kLine, lw(b));
         }
       }},
      {"tooth",
       [](cairo_t* cr, const Box& b, Rgba c) {
         cairo_new_path(cr);
         cairo_move_to(cr, b.X(0.2), b.Y(0.2));
         // The second control point is the same as the end point, and the next curve starts with
         // its control point there too. That makes a sharp notch between the two bumps instead of
         // a smooth dip.
         cairo_curve_to(cr, b.X(0.35), b.Y(0.05), b.X(0.5), b.Y(0.2), b.X(0.5), b.Y(0.2));
         cairo_curve_to(cr, b.X(0.5), b.Y(0.2), b.X(0.65), b.Y(0.05), b.X(0.8), b.Y(0.2));
         cairo_curve_to(cr, b.X(0.95), b.Y(0.4), b.X(0.8), b.Y(0.6), b.X(0.72), b.Y(0.92));
         cairo_line_to(cr, b.X(0.6), b.Y(0.92));
         cairo_line_to(cr, b.X(0.5), b.Y(0.65));
         cairo_line_to(cr, b.X(0.4), b.Y(0.92));
         cairo_line_to(cr, b.X(0.28), b.Y(0.92));
         cairo_curve_to(cr, b.X(0.2), b.Y(0.6), b.X(0.05), b.Y(0.4), b.X(0.2), b.Y(0.2));
         cairo_close_path(cr);
         // The tooth is white whatever colour is asked for. The parameter is there only because
         // the table's drawers share one signature.
         fillStroke(cr, colour("white"), kLine, lw(b));
         (void)c;
       }},
      {"barn",
       [](cairo_t* cr, const Box& b, Rgba c) {
         polygon(cr, {b.X(0.1), b.Y(0.45), b.X(0.5), b.Y(0.1), b.X(0.9), b.Y(0.45), b.X(0.9), b.Y(0.92), b.X(0.1),
                      b.Y(0.92)});
         fillStroke(cr, c, kLine, lw(b));
         cairo_rectangle(cr, b.X(0.35), b.Y(0.55), b.w * 0.3, b.h * 0.37);
         fillStroke(cr, colour("white"), kLine, lw(b));
         line(cr, b.X(0.35), b.Y(0.55), b.X(0.65), b.Y(0.92), kLine, lw(b) * 0.7);
         line(cr, b.X(0.65), b.Y(0.55), b.X(0.35), b.Y(0.92), kLine, lw(b) * 0.7);
       }},
      {"train",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.08), b.Y(0.3), b.w * 0.55, b.h * 0.42, 6);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.55), b.Y(0.12), b.w * 0.37, b.h * 0.6, 6);
         fillStroke(cr, c, kLine, lw(b));
         roundRect(cr, b.X(0.62), b.Y(0.2), b.w * 0.22, b.h * 0.18, 3);
         fillOnly(cr, colour("#bfe6ff"));
         roundRect(cr, b.X(0.15), b.Y(0.14), b.w * 0.12, b.h * 0.18, 3);
         fillStroke(cr, colour("#555555"), kLine, lw(b));
         for (double sx : {0.22, 0.48, 0.76}) {
           circle(cr, b.X(sx), b.Y(0.78), b.s() * 0.11);
           fillStroke(cr, colour("#333333"), kLine, lw(b));
         }
       }},
      {"doctor",
       [](cairo_t* cr, const Box& b, Rgba c) {
         roundRect(cr, b.X(0.12), b.Y(0.2), b.w * 0.76, b.h * 0.66, 10);
         fillStroke(cr, colour("white"), kLine, lw(b));
         // Two bars make the cross in a single fill. The default winding rule keeps the square
         // where they overlap filled, as both bars run the same way round; the even-odd rule would
         // leave a hole there.
         roundRect(cr, b.X(0.42), b.Y(0.3), b.w * 0.16, b.h * 0.46, 3);
         roundRect(cr, b.X(0.27), b.Y(0.45), b.w * 0.46, b.h * 0.16, 3);
         fillOnly(cr, c);
         roundRect(cr, b.X(0.35), b.Y(0.1), b.w * 0.3, b.h * 0.14, 4);
         fillStroke(cr, colour("grey"), kLine, lw(b));
       }},
      {"flower",
       [](cairo_t* cr, const Box& b, Rgba c) {
         line(cr, b.cx(), b.Y(0.5), b.cx(), b.Y(0.95), colour("green"), lw(b) * 1.6);
         ellipse(cr, b.X(0.38), b.Y(0.75), b.w * 0.12, b.h * 0.06);
         fillStroke(cr, colour("green"), kLine, lw(b) * 0.5);
         // Six petals 60 degrees apart, 0.2 from the centre with a radius of 0.14, so neighbours
         // overlap. The yellow middle must come last, to cover the petal lines that meet there.
         for (int i = 0; i < 6; ++i) {
           const double a = i * kPi / 3;
           circle(cr, b.cx() + std::cos(a) * b.s() * 0.2, b.Y(0.36) + std::sin(a) * b.s() * 0.2, b.s() * 0.14);
           fillStroke(cr, c, kLine, lw(b) * 0.8);
         }
         circle(cr, b.cx(), b.Y(0.36), b.s() * 0.13);
         fillStroke(cr, colour("yellow"), kLine, lw(b) * 0.8);
       }},
  };
  return table;
}

} // namespace

// Tells whether drawObject would accept the name, without drawing or throwing. The match is exact,
// including upper and lower case.
bool knownObject(const std::string& kind) {
  return objects().count(kind) != 0;
}

// Looks the drawer up by name and runs it on the box with the colour looked up by colourName. An
// unknown kind throws std::invalid_argument before the context is touched.
void drawObject(cairo_t* cr, const std::string& kind, const std::string& colourName, double x, double y, double w,
                double h) {
  auto it = objects().find(kind);
  if (it == objects().end()) {
    throw std::invalid_argument("unknown object '" + kind + "'");
  }
  // Drawers change the transform, the clip and the fill rule; saving the state here keeps such
  // changes from reaching the caller's next drawing. The current path isn't part of the saved
  // state.
  cairo_save(cr);
  it->second(cr, Box{x, y, w, h}, colour(colourName));
  cairo_restore(cr);
}

// The number alone decides the bag's look: n - 1 gives the colour by its remainder by 9, the
// corners by its remainder by 3 and the pattern by its quotient by 3. For n = 5 that is 4, so
// orange, 4 % 3 = 1, the roundest corners, and 4 / 3 = 1, dots. Numbers 1 to 9 thus differ in
// colour and in the pairing of corners and pattern.
void drawBag(cairo_t* cr, int n, double x, double y, double w, double h) {
  static const char* colours[9] = {"red", "sky", "green", "purple", "orange", "pink", "teal", "yellow", "brown"};
  // max(1, n) keeps the index from going negative, so 0 and below give red. Above 9 the colours
  // start again: 10 is red too.
  const Rgba c = colour(colours[(std::max(1, n) - 1) % 9]);
  const Box b{x, y, w, h};
  const double l = lw(b);
  // Handle.
  cairo_new_path(cr);
  // The handle reaches down to 0.24 of the height and the body starts at 0.16, so the body painted
  // later hides its lower edge. It is stroked twice, dark and then coloured, which leaves a dark
  // rim of 0.6 line widths on each side.
  roundRect(cr, b.X(0.35), b.Y(0.04), b.w * 0.3, b.h * 0.2, b.h * 0.08);
  strokeOnly(cr, kLine, l * 2.6);
  roundRect(cr, b.X(0.35), b.Y(0.04), b.w * 0.3, b.h * 0.2, b.h * 0.08);
  strokeOnly(cr, darker(c, 0.4), l * 1.4);
  const int shape = (n - 1) % 3;
  if (shape == 1) {
    roundRect(cr, b.X(0.04), b.Y(0.16), b.w * 0.92, b.h * 0.8, b.h * 0.35);
  } else {
    roundRect(cr, b.X(0.04), b.Y(0.16), b.w * 0.92, b.h * 0.8, b.h * (shape == 0 ? 0.12 : 0.05));
  }
  fillStroke(cr, c, kLine, l);
  // The patterns are drawn without regard to the body's shape: the stripes, for one, run the full
  // height of the box. The clip cuts them to the body's 0.16 to 0.96, or they would cross the
  // handle. It has to go before the feet are drawn, as these reach below the body.
  cairo_save(cr);
  roundRect(cr, b.X(0.04), b.Y(0.16), b.w * 0.92, b.h * 0.8, b.h * 0.12);
  cairo_clip(cr);
  const int pattern = (n - 1) / 3;
  if (pattern == 0) {
    for (double sx : {0.3, 0.7}) {
      cairo_rectangle(cr, b.X(sx) - b.w * 0.05, b.y, b.w * 0.1, b.h);
      fillOnly(cr, lighter(c, 0.45));
    }
  } else if (pattern == 1) {
    for (int i = 0; i < 6; ++i) {
      // Six dots in a zigzag: x goes from 0.15 to 0.85 in steps of 0.14, while i % 2 switches the
      // height between 0.35 and 0.65.
      circle(cr, b.X(0.15 + 0.14 * i), b.Y(0.35 + 0.3 * (i % 2)), b.s() * 0.07);
      fillOnly(cr, lighter(c, 0.5));
    }
  } else {
    cairo_rectangle(cr, b.x, b.Y(0.5), b.w, b.h * 0.12);
    fillOnly(cr, darker(c, 0.3));
    starPath(cr, b.X(0.75), b.Y(0.36), b.s() * 0.1, b.s() * 0.045, 5);
    fillOnly(cr, colour("white"));
  }
  cairo_restore(cr);
  for (double sx : {0.2, 0.8}) {
    // The centre at 0.96 plus a radius of 0.04 of the shorter side can't pass the bottom of the
    // box.
    circle(cr, b.X(sx), b.Y(0.96), b.s() * 0.04);
    fillOnly(cr, kLine);
  }
}

// Draws one cleaning tool by its name. It sets no transform or clip itself and, unlike drawObject,
// doesn't save the context's state. Its names are separate from the object table: "bottle" here is
// another picture than the object "bottle". The tools have fixed colours, so none is passed in.
void drawTool(cairo_t* cr, const std::string& kind, double x, double y, double w, double h) {
  const Box b{x, y, w, h};
  const double l = lw(b);
  if (kind == "mop") {
    // The head is the bottom 50 points of the full-size picture (its hit area in the game).
    const double headH = std::min(50.0, h * 0.2);
    // The handle stops 2 above the head's line, and the holder drawn next spans from 10 above that
    // line to 4 below it, hiding the joint. These are fixed lengths and don't shrink with a small
    // box.
    roundRect(cr, b.X(0.45), b.y + 2, b.w * 0.1, b.h - headH - 4, 4);
    fillStroke(cr, colour("wood"), kLine, l);
    roundRect(cr, b.X(0.2), b.y + b.h - headH - 10, b.w * 0.6, 14, 5);
    fillStroke(cr, colour("blue"), kLine, l);
    // Nine strands from 4 % to 96 % of the width: all of them inside the picture.
    for (int i = 0; i < 9; ++i) {
      // The last strand must end at 0.96, so its own width of 0.1 is taken off before the span is
      // divided into eight steps: 0.82 / 8 = 0.1025. Strand 8 starts at 0.04 + 0.82 = 0.86 and
      // ends at 0.96. With another number of strands, the 8 has to change as well.
      const double sx = b.X(0.04 + i * (0.92 - 0.1) / 8);
      roundRect(cr, sx, b.y + b.h - headH, b.w * 0.1, headH - 2, b.w * 0.05);
      fillStroke(cr, colour("#e8f0ff"), kLine, l * 0.6);
    }
  } else if (kind == "sponge") {
    roundRect(cr, b.X(0.04), b.Y(0.1), b.w * 0.92, b.h * 0.5, b.h * 0.14);
    fillStroke(cr, colour("yellow"), kLine, l);
    // The green layer starts at 0.52 while the yellow one goes on to 0.6, so it paints over the
    // yellow's lower edge and no gap opens between them.
    roundRect(cr, b.X(0.04), b.Y(0.52), b.w * 0.92, b.h * 0.38, b.h * 0.1);
    fillStroke(cr, colour("green"), kLine, l);
    Rng rng(11);
    for (int i = 0; i < 7; ++i) {
      // The ranges keep the holes within the yellow part: the lowest centre, 0.45, plus the radius
      // of 0.05 reaches 0.5 of the height at most, above the green layer at 0.52.
      circle(cr, b.X(rng.range(0.12, 0.88)), b.Y(rng.range(0.2, 0.45)), b.s() * 0.05);
      fillOnly(cr, darker(colour("yellow"), 0.2));
    }
  } else if (kind == "brush") {
    roundRect(cr, b.X(0.42), b.Y(0.02), b.w * 0.16, b.h * 0.55, 5);
    fillStroke(cr, colour("sky"), kLine, l);
    ellipse(cr, b.cx(), b.Y(0.7), b.w * 0.42, b.h * 0.16);
    fillStroke(cr, colour("blue"), kLine, l);
    for (int i = 0; i < 7; ++i) {
      // Seven bristles from 0.12 to 0.78 + 0.07 = 0.85 of the width. They start at 0.78 of the
      // height, inside the blue head that ends at 0.86, and are painted over it.
      roundRect(cr, b.X(0.12 + i * 0.11), b.Y(0.78), b.w * 0.07, b.h * 0.2, 3);
      fillStroke(cr, colour("white"), kLine, l * 0.5);
    }
  } else if (kind == "cloth") {
    cairo_new_path(cr);
    cairo_move_to(cr, b.X(0.06), b.Y(0.2));
    cairo_curve_to(cr, b.X(0.3), b.Y(0.05), b.X(0.6), b.Y(0.25), b.X(0.94), b.Y(0.12));
    cairo_line_to(cr, b.X(0.9), b.Y(0.85));
    cairo_curve_to(cr, b.X(0.6), b.Y(0.95), b.X(0.3), b.Y(0.75), b.X(0.08), b.Y(0.9));
    cairo_close_path(cr);
    fillStroke(cr, colour("pink"), kLine, l);
    for (int i = 0; i < 3; ++i) {
      line(cr, b.X(0.15), b.Y(0.35 + i * 0.17), b.X(0.85), b.Y(0.3 + i * 0.17), withAlpha(colour("white"), 0.7), l);
    }
  } else if (kind == "bottle") {
    polygon(cr, {b.X(0.38), b.Y(0.02), b.X(0.62), b.Y(0.02), b.X(0.62), b.Y(0.14), b.X(0.38), b.Y(0.14)});
    fillStroke(cr, colour("red"), kLine, l);
    polygon(cr, {b.X(0.35), b.Y(0.14), b.X(0.65), b.Y(0.14), b.X(0.66), b.Y(0.26), b.X(0.34), b.Y(0.26)});
    fillStroke(cr, colour("white"), kLine, l);
    // The body starts at 0.24, slightly above the end of the neck at 0.26, and covers the joint
    // because it is painted after it.
    roundRect(cr, b.X(0.12), b.Y(0.24), b.w * 0.76, b.h * 0.74, b.w * 0.16);
    fillStroke(cr, withAlpha(colour("lime"), 0.95), kLine, l);
    roundRect(cr, b.X(0.2), b.Y(0.45), b.w * 0.6, b.h * 0.3, 6);
    fillStroke(cr, colour("white"), kLine, l * 0.6);
    starPath(cr, b.cx(), b.Y(0.6), b.s() * 0.16, b.s() * 0.06, 4);
    fillOnly(cr, colour("sky"));
  } else if (kind == "vacuum") {
    roundRect(cr, b.X(0.04), b.Y(0.35), b.w * 0.6, b.h * 0.5, b.h * 0.2);
    fillStroke(cr, colour("red"), kLine, l);
    // Both wheels go into one path and are painted by the one call that follows.
    circle(cr, b.X(0.16), b.Y(0.85), b.s() * 0.1);
    circle(cr, b.X(0.52), b.Y(0.85), b.s() * 0.1);
    fillStroke(cr, colour("#333333"), kLine, l);
    // The hose is stroked twice along the same curve, dark and then grey, so the two sets of
    // points must stay equal. The floor head comes later and covers the open end at 0.75 of the
    // height.
    cairo_new_path(cr);
    cairo_move_to(cr, b.X(0.6), b.Y(0.5));
    cairo_curve_to(cr, b.X(0.8), b.Y(0.3), b.X(0.85), b.Y(0.5), b.X(0.85), b.Y(0.75));
    strokeOnly(cr, kLine, l * 4);
    cairo_new_path(cr);
    cairo_move_to(cr, b.X(0.6), b.Y(0.5));
    cairo_curve_to(cr, b.X(0.8), b.Y(0.3), b.X(0.85), b.Y(0.5), b.X(0.85), b.Y(0.75));
    strokeOnly(cr, colour("grey"), l * 2.4);
    roundRect(cr, b.X(0.7), b.Y(0.75), b.w * 0.28, b.h * 0.16, 4);
    fillStroke(cr, colour("grey"), kLine, l);
    roundRect(cr, b.X(0.14), b.Y(0.44), b.w * 0.3, b.h * 0.14, 4);
    fillOnly(cr, withAlpha(colour("white"), 0.5));
  } else if (kind == "tissue" || kind == "tissueempty") {
    // Both kinds share the roll and its core. The full one is white with a loose sheet at the
    // lower right, and the empty one shows only the brown card.
    const bool full = kind == "tissue";
    ellipse(cr, b.cx(), b.cy(), b.w * 0.45, b.h * 0.42);
    fillStroke(cr, full ? colour("white") : colour("#c9a27a"), kLine, l);
    ellipse(cr, b.cx(), b.cy(), b.w * 0.15, b.h * 0.14);
    fillStroke(cr, colour("#8a6a4a"), kLine, l * 0.7);
    if (full) {
      polygon(cr, {b.X(0.6), b.Y(0.8), b.X(0.9), b.Y(0.78), b.X(0.92), b.Y(0.98), b.X(0.62), b.Y(0.98)});
      fillStroke(cr, colour("white"), kLine, l * 0.7);
    }
  } else {
    // Reached before anything is drawn, since the branches above are tried by name alone. A new
    // tool needs its own branch here; there is no table to add it to.
    throw std::invalid_argument("unknown tool '" + kind + "'");
  }
}

} // namespace assetgen
