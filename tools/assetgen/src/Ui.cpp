// Buttons, pictograms, panels, lettering and the other pieces of the interface.
#include "Art.h"
#include "People.h"
#include "Pictures.h"

#include "core/GateQuestions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Paints the interface's pictures with cairo, in two layers. Small named drawings, placed by a
// centre and one size, sit in a table reached through pictogram(), which throws on an unknown name
// and shields the caller's cairo state. Above them, style functions read options from a
// DrawContext and paint one picture of c.w by c.h points; addUiStyles enters them in the style
// table. The button styles share an order: stateOf, buttonFace, the content moved by the returned
// sink, and finishState last. Cairo state outlives a drawing step, so dashes, clips and fill rules
// are undone where they are used.
const Rgba kInkLine{0.12, 0.13, 0.25, 1};

// Pictograms: white shapes with a dark outline, drawn in a box of size s centred on (cx, cy).
using PictoFn = std::function<void(cairo_t*, double, double, double, Rgba)>;

// Leaves a path and paints nothing; the caller fills or strokes it next. Cairo's y axis points
// down, so positive quarter turns run clockwise: dir 0 points right, 1 down, 2 left and 3 up.
void arrowPath(cairo_t* cr, double cx, double cy, double s, int dir) {
  // An arrow pointing right, turned by dir quarter turns.
  cairo_save(cr);
  // The origin moves to the arrow's centre before the turn, so the arrow turns on the spot instead
  // of swinging around the picture's corner.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, dir * kPi / 2);
  polygon(cr, {-s * 0.45, -s * 0.16, s * 0.05, -s * 0.16, s * 0.05, -s * 0.38, s * 0.48, 0, s * 0.05, s * 0.38,
               s * 0.05, s * 0.16, -s * 0.45, s * 0.16});
  // Cairo does not keep the path in the saved state, so the turned outline survives this restore
  // while the rotation does not. The caller then strokes it in its own units.
  cairo_restore(cr);
}

// The table is built on the first call and kept. Some entries call pictogram() themselves, which
// looks in this table again; that works because those calls run at drawing time, after the table
// is complete. A new composite entry must not lead back to itself, or it would recurse without
// end.
const std::map<std::string, PictoFn>& pictograms() {
  static const std::map<std::string, PictoFn> table = {
      {"play",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         polygon(cr, {cx - s * 0.28, cy - s * 0.38, cx + s * 0.4, cy, cx - s * 0.28, cy + s * 0.38});
         fillStroke(cr, ink, kInkLine, s * 0.06);
       }},
      {"next",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         arrowPath(cr, cx, cy, s, 0);
         fillStroke(cr, ink, kInkLine, s * 0.06);
       }},
      {"left",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         arrowPath(cr, cx, cy, s, 2);
         fillStroke(cr, ink, kInkLine, s * 0.06);
       }},
      {"map",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         polygon(cr, {cx - s * 0.45, cy - s * 0.3, cx - s * 0.15, cy - s * 0.4, cx + s * 0.15, cy - s * 0.3,
                      cx + s * 0.45, cy - s * 0.4, cx + s * 0.45, cy + s * 0.3, cx + s * 0.15, cy + s * 0.4,
                      cx - s * 0.15, cy + s * 0.3, cx - s * 0.45, cy + s * 0.4});
         fillStroke(cr, ink, kInkLine, s * 0.05);
         line(cr, cx - s * 0.15, cy - s * 0.4, cx - s * 0.15, cy + s * 0.3, kInkLine, s * 0.03);
         line(cr, cx + s * 0.15, cy - s * 0.3, cx + s * 0.15, cy + s * 0.4, kInkLine, s * 0.03);
         // The route is an open curve, so it goes through raw cairo calls, and the new path keeps
         // it apart from the fold lines before it.
         cairo_new_path(cr);
         cairo_move_to(cr, cx - s * 0.35, cy + s * 0.15);
         cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.1, cx, cy + s * 0.2, cx + s * 0.25, cy - s * 0.05);
         setDash(cr, s * 0.05, s * 0.04);
         strokeOnly(cr, colour("red"), s * 0.035);
         // Without this the outline of the red spot at the route's end would come out dashed as
         // well.
         noDash(cr);
         circle(cr, cx + s * 0.25, cy - s * 0.14, s * 0.09);
         fillStroke(cr, colour("red"), kInkLine, s * 0.03);
       }},
      {"mapback",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         // The whole map drawing is reused at 80 percent, shifted right and down, which frees the
         // upper left for the arrow. The ink colours the map; the arrow stays yellow.
         pictogram(cr, "map", cx + s * 0.1, cy + s * 0.05, s * 0.8, ink);
         arrowPath(cr, cx - s * 0.22, cy - s * 0.22, s * 0.55, 2);
         fillStroke(cr, colour("yellow"), kInkLine, s * 0.05);
       }},
      {"home",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         polygon(cr, {cx - s * 0.45, cy - s * 0.02, cx, cy - s * 0.42, cx + s * 0.45, cy - s * 0.02,
                      cx + s * 0.33, cy - s * 0.02, cx + s * 0.33, cy + s * 0.4, cx - s * 0.33, cy + s * 0.4,
                      cx - s * 0.33, cy - s * 0.02});
         fillStroke(cr, ink, kInkLine, s * 0.06);
         roundRect(cr, cx - s * 0.1, cy + s * 0.1, s * 0.2, s * 0.3, s * 0.04);
         fillStroke(cr, colour("orange"), kInkLine, s * 0.04);
       }},
      {"lock",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         cairo_new_path(cr);
         // From kPi to 2 * kPi is the upper half of the circle, because angles grow clockwise with
         // y pointing down. The shackle is stroked twice to give an open line an outline: at s =
         // 100, 14 points dark and then 8 points of ink leave a 3 point border on both sides.
         cairo_arc(cr, cx, cy - s * 0.08, s * 0.2, kPi, 2 * kPi);
         strokeOnly(cr, kInkLine, s * 0.14);
         cairo_new_path(cr);
         cairo_arc(cr, cx, cy - s * 0.08, s * 0.2, kPi, 2 * kPi);
         strokeOnly(cr, ink, s * 0.08);
         // The body comes after the shackle and starts at the height where the arc ends, so it
         // covers the lower edge of the shackle's two feet.
         roundRect(cr, cx - s * 0.3, cy - s * 0.08, s * 0.6, s * 0.45, s * 0.06);
         fillStroke(cr, ink, kInkLine, s * 0.06);
         circle(cr, cx, cy + s * 0.12, s * 0.06);
         fillOnly(cr, kInkLine);
       }},
      {"unlock",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         cairo_new_path(cr);
         // The same shackle moved right and a little up. Its right foot lands at 0.42 s while the
         // body below ends at 0.2 s, so it hangs free and the lock looks open.
         cairo_arc(cr, cx + s * 0.22, cy - s * 0.14, s * 0.2, kPi, 2 * kPi);
         strokeOnly(cr, kInkLine, s * 0.14);
         cairo_new_path(cr);
         cairo_arc(cr, cx + s * 0.22, cy - s * 0.14, s * 0.2, kPi, 2 * kPi);
         strokeOnly(cr, ink, s * 0.08);
         roundRect(cr, cx - s * 0.32, cy - s * 0.08, s * 0.52, s * 0.45, s * 0.06);
         fillStroke(cr, ink, kInkLine, s * 0.06);
       }},
      {"speaker",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         polygon(cr, {cx - s * 0.4, cy - s * 0.14, cx - s * 0.2, cy - s * 0.14, cx + s * 0.05, cy - s * 0.36,
                      cx + s * 0.05, cy + s * 0.36, cx - s * 0.2, cy + s * 0.14, cx - s * 0.4, cy + s * 0.14});
         fillStroke(cr, ink, kInkLine, s * 0.06);
         // Two sound waves around the cone's mouth, with radii 0.28 s and 0.42 s, both spanning
         // about 51 degrees above and below the axis. The dark stroke goes under the ink stroke to
         // form the outline.
         for (int i = 1; i <= 2; ++i) {
           cairo_new_path(cr);
           cairo_arc(cr, cx + s * 0.05, cy, s * (0.14 + 0.14 * i), -kPi / 3.5, kPi / 3.5);
           strokeOnly(cr, kInkLine, s * 0.11);
           cairo_new_path(cr);
           cairo_arc(cr, cx + s * 0.05, cy, s * (0.14 + 0.14 * i), -kPi / 3.5, kPi / 3.5);
           strokeOnly(cr, ink, s * 0.06);
         }
       }},
      {"speakeroff",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         // The same cone as in "speaker", point for point, so the two can replace each other
         // without a jump. Change both together.
         polygon(cr, {cx - s * 0.4, cy - s * 0.14, cx - s * 0.2, cy - s * 0.14, cx + s * 0.05, cy - s * 0.36,
                      cx + s * 0.05, cy + s * 0.36, cx - s * 0.2, cy + s * 0.14, cx - s * 0.4, cy + s * 0.14});
         fillStroke(cr, ink, kInkLine, s * 0.06);
         line(cr, cx + s * 0.15, cy - s * 0.15, cx + s * 0.42, cy + s * 0.15, colour("red"), s * 0.1);
         line(cr, cx + s * 0.42, cy - s * 0.15, cx + s * 0.15, cy + s * 0.15, colour("red"), s * 0.1);
       }},
      {"check",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         cairo_new_path(cr);
         cairo_move_to(cr, cx - s * 0.35, cy);
         cairo_line_to(cr, cx - s * 0.1, cy + s * 0.28);
         cairo_line_to(cr, cx + s * 0.38, cy - s * 0.3);
         // A tick is an open line with no inside to fill, so its outline is a wider dark stroke
         // underneath; the same points are then stroked again, narrower, in the ink colour.
         strokeOnly(cr, kInkLine, s * 0.2);
         cairo_move_to(cr, cx - s * 0.35, cy);
         cairo_line_to(cr, cx - s * 0.1, cy + s * 0.28);
         cairo_line_to(cr, cx + s * 0.38, cy - s * 0.3);
         strokeOnly(cr, ink, s * 0.12);
       }},
      {"cross",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         // Both dark bars are drawn before both ink bars. Finishing one bar at a time would leave
         // the second bar's dark edge running across the first one where they meet.
         for (int pass = 0; pass < 2; ++pass) {
           const double lw = pass == 0 ? s * 0.2 : s * 0.12;
           const Rgba c = pass == 0 ? kInkLine : ink;
           line(cr, cx - s * 0.3, cy - s * 0.3, cx + s * 0.3, cy + s * 0.3, c, lw);
           line(cr, cx + s * 0.3, cy - s * 0.3, cx - s * 0.3, cy + s * 0.3, c, lw);
         }
       }},
      {"undo",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         for (int pass = 0; pass < 2; ++pass) {
           cairo_new_path(cr);
           // The arc runs clockwise from the left, just above the middle, to the lower left. The
           // arrowhead sits at the starting end, so the sign reads as turning back, anticlockwise.
           cairo_arc(cr, cx + s * 0.05, cy + s * 0.05, s * 0.26, -kPi * 0.9, kPi * 0.6);
           strokeOnly(cr, pass == 0 ? kInkLine : ink, pass == 0 ? s * 0.17 : s * 0.1);
         }
         polygon(cr, {cx - s * 0.42, cy - s * 0.2, cx - s * 0.1, cy - s * 0.28, cx - s * 0.3, cy + s * 0.05});
         fillStroke(cr, ink, kInkLine, s * 0.04);
       }},
      {"star",
       [](cairo_t* cr, double cx, double cy, double s, Rgba) {
         // The ink parameter has no name here because the star is yellow whatever the caller asks
         // for.
         starPath(cr, cx, cy + s * 0.03, s * 0.45, s * 0.2, 5);
         fillStroke(cr, colour("yellow"), kInkLine, s * 0.05);
       }},
      {"mail",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         roundRect(cr, cx - s * 0.42, cy - s * 0.28, s * 0.84, s * 0.56, s * 0.05);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         cairo_new_path(cr);
         cairo_move_to(cr, cx - s * 0.4, cy - s * 0.25);
         cairo_line_to(cr, cx, cy + s * 0.05);
         cairo_line_to(cr, cx + s * 0.4, cy - s * 0.25);
         strokeOnly(cr, kInkLine, s * 0.05);
       }},
      {"more",
       [](cairo_t* cr, double cx, double cy, double s, Rgba) {
         const char* cols[4] = {"red", "yellow", "green", "sky"};
         for (int i = 0; i < 4; ++i) {
           // Tiles fill row by row: i = 0 and 1 on top, 2 and 3 below. A pitch of 0.4 s with tiles
           // of 0.34 s leaves a gap of 0.06 s. The local name line hides the line() function
           // inside this loop.
           const int column = i % 2, line = i / 2;
           roundRect(cr, cx - s * 0.38 + column * s * 0.4, cy - s * 0.38 + line * s * 0.4, s * 0.34, s * 0.34,
                     s * 0.08);
           fillStroke(cr, colour(cols[i]), kInkLine, s * 0.04);
         }
       }},
      {"thumb",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         roundRect(cr, cx - s * 0.4, cy - s * 0.05, s * 0.18, s * 0.42, s * 0.04);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         cairo_new_path(cr);
         // The hand is one closed outline: up the thumb, over its tip, across the top of the fist
         // and round the knuckles. The cuff is a separate piece with a gap of 0.04 s between them.
         cairo_move_to(cr, cx - s * 0.18, cy - s * 0.02);
         cairo_line_to(cr, cx - s * 0.02, cy - s * 0.4);
         cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.42, cx + s * 0.12, cy - s * 0.25, cx + s * 0.06, cy - s * 0.1);
         cairo_line_to(cr, cx + s * 0.36, cy - s * 0.1);
         cairo_curve_to(cr, cx + s * 0.46, cy - s * 0.08, cx + s * 0.44, cy + s * 0.36, cx + s * 0.3, cy + s * 0.37);
         cairo_line_to(cr, cx - s * 0.18, cy + s * 0.37);
         cairo_close_path(cr);
         fillStroke(cr, ink, kInkLine, s * 0.05);
       }},
      {"bird",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         ellipse(cr, cx, cy + s * 0.05, s * 0.3, s * 0.22);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         circle(cr, cx + s * 0.22, cy - s * 0.15, s * 0.15);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         polygon(cr, {cx + s * 0.35, cy - s * 0.18, cx + s * 0.48, cy - s * 0.12, cx + s * 0.35, cy - s * 0.08});
         fillStroke(cr, colour("orange"), kInkLine, s * 0.03);
         // The wing is painted after the body and in a lighter ink, since in the same colour it
         // would show by its outline alone.
         polygon(cr, {cx - s * 0.05, cy, cx - s * 0.35, cy - s * 0.3, cx - s * 0.2, cy + s * 0.08});
         fillStroke(cr, lighter(ink, 0.2), kInkLine, s * 0.04);
         circle(cr, cx + s * 0.25, cy - s * 0.18, s * 0.03);
         fillOnly(cr, kInkLine);
       }},
      {"globe",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         circle(cr, cx, cy, s * 0.38);
         fillStroke(cr, ink, kInkLine, s * 0.06);
         ellipse(cr, cx, cy, s * 0.16, s * 0.38);
         strokeOnly(cr, kInkLine, s * 0.04);
         line(cr, cx - s * 0.38, cy, cx + s * 0.38, cy, kInkLine, s * 0.04);
         line(cr, cx - s * 0.32, cy - s * 0.18, cx + s * 0.32, cy - s * 0.18, kInkLine, s * 0.03);
         line(cr, cx - s * 0.32, cy + s * 0.18, cx + s * 0.32, cy + s * 0.18, kInkLine, s * 0.03);
       }},
      {"sticker",
       [](cairo_t* cr, double cx, double cy, double s, Rgba) {
         starPath(cr, cx, cy, s * 0.42, s * 0.3, 10);
         fillStroke(cr, colour("pink"), kInkLine, s * 0.05);
         heartPath(cr, cx, cy, s * 0.18);
         fillStroke(cr, colour("red"), kInkLine, s * 0.03);
       }},
      {"door",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         roundRect(cr, cx - s * 0.28, cy - s * 0.42, s * 0.46, s * 0.84, s * 0.04);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         circle(cr, cx + s * 0.08, cy, s * 0.04);
         fillOnly(cr, kInkLine);
         // The arrow crosses the door's right edge: it is centred at 0.26 s, the door ends at 0.18
         // s, and the tip reaches about 0.48 s, still inside the box.
         arrowPath(cr, cx + s * 0.26, cy + s * 0.1, s * 0.45, 0);
         fillStroke(cr, colour("yellow"), kInkLine, s * 0.04);
       }},
      {"question",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         (void)ink;
         // The disc is yellow for any ink, so the colour a caller passes has no effect on this
         // sign.
         circle(cr, cx, cy, s * 0.42);
         fillStroke(cr, colour("yellow"), kInkLine, s * 0.06);
         cairo_new_path(cr);
         // The hook starts at the left, goes over the top and ends at 2.3 * kPi, which is 54
         // degrees past the right-hand point. The following line_to carries on from there to the
         // stem without a break.
         cairo_arc(cr, cx, cy - s * 0.1, s * 0.15, kPi, kPi * 2.3);
         cairo_line_to(cr, cx, cy + s * 0.1);
         strokeOnly(cr, kInkLine, s * 0.08);
         circle(cr, cx, cy + s * 0.24, s * 0.05);
         fillOnly(cr, kInkLine);
       }},
      {"ticket",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         roundRect(cr, cx - s * 0.45, cy - s * 0.25, s * 0.9, s * 0.5, s * 0.06);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         setDash(cr, s * 0.05, s * 0.04);
         line(cr, cx + s * 0.2, cy - s * 0.22, cx + s * 0.2, cy + s * 0.22, kInkLine, s * 0.03);
         noDash(cr);
         // The small plane is sky blue in any case; the ink colours the paper of the ticket.
         pictogram(cr, "plane", cx - s * 0.12, cy, s * 0.45, colour("sky"));
       }},
      {"plane",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         // drawPlaneSide gets a box by its top-left corner, while a pictogram is given by its
         // centre, hence the half sizes taken off: 0.48 s is half of 0.96 s, and 0.25 s half of
         // 0.5 s.
         drawPlaneSide(cr, cx - s * 0.48, cy - s * 0.25, s * 0.96, s * 0.5, ink, colour("red"), 1, false, false);
       }},
      {"planeup",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         cairo_save(cr);
         cairo_translate(cr, cx, cy);
         // This is 36 degrees anticlockwise. The box drawn next is laid out around the new origin,
         // so the plane turns about its own middle.
         cairo_rotate(cr, -kPi / 5);
         drawPlaneSide(cr, -s * 0.5, -s * 0.25, s, s * 0.5, ink, colour("red"), 1, false, false);
         cairo_restore(cr);
       }},
      {"passport",
       [](cairo_t* cr, double cx, double cy, double s, Rgba) {
         roundRect(cr, cx - s * 0.3, cy - s * 0.4, s * 0.6, s * 0.8, s * 0.06);
         fillStroke(cr, colour("navy"), kInkLine, s * 0.05);
         circle(cr, cx, cy - s * 0.05, s * 0.16);
         strokeOnly(cr, colour("gold"), s * 0.05);
         circle(cr, cx + s * 0.28, cy + s * 0.28, s * 0.16);
         fillStroke(cr, colour("red"), kInkLine, s * 0.04);
       }},
      {"security",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         cairo_new_path(cr);
         cairo_move_to(cr, cx - s * 0.35, cy + s * 0.42);
         cairo_line_to(cr, cx - s * 0.35, cy - s * 0.3);
         cairo_line_to(cr, cx + s * 0.35, cy - s * 0.3);
         cairo_line_to(cr, cx + s * 0.35, cy + s * 0.42);
         // The gate is an open frame with no bottom edge, so its outline is again a wide dark
         // stroke under a narrower one. The person and the two lamps follow, to stand in front of
         // it.
         strokeOnly(cr, kInkLine, s * 0.16);
         cairo_move_to(cr, cx - s * 0.35, cy + s * 0.42);
         cairo_line_to(cr, cx - s * 0.35, cy - s * 0.3);
         cairo_line_to(cr, cx + s * 0.35, cy - s * 0.3);
         cairo_line_to(cr, cx + s * 0.35, cy + s * 0.42);
         strokeOnly(cr, ink, s * 0.09);
         circle(cr, cx, cy - s * 0.1, s * 0.09);
         fillStroke(cr, colour("yellow"), kInkLine, s * 0.03);
         roundRect(cr, cx - s * 0.1, cy + s * 0.0, s * 0.2, s * 0.38, s * 0.06);
         fillStroke(cr, colour("yellow"), kInkLine, s * 0.03);
         circle(cr, cx - s * 0.18, cy - s * 0.42, s * 0.06);
         fillStroke(cr, colour("green"), kInkLine, s * 0.02);
         circle(cr, cx + s * 0.18, cy - s * 0.42, s * 0.06);
         fillStroke(cr, colour("red"), kInkLine, s * 0.02);
       }},
      {"bagbelt",
       [](cairo_t* cr, double cx, double cy, double s, Rgba) {
         drawBag(cr, 1, cx - s * 0.3, cy - s * 0.4, s * 0.6, s * 0.5);
         roundRect(cr, cx - s * 0.48, cy + s * 0.12, s * 0.96, s * 0.18, s * 0.09);
         fillStroke(cr, colour("grey"), kInkLine, s * 0.04);
         for (int i = 0; i < 4; ++i) {
           // Four rollers 0.24 s apart, from -0.36 s to 0.36 s, which puts them evenly about the
           // centre.
           circle(cr, cx - s * 0.36 + i * s * 0.24, cy + s * 0.21, s * 0.04);
           fillOnly(cr, kInkLine);
         }
       }},
      {"bus",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         roundRect(cr, cx - s * 0.45, cy - s * 0.25, s * 0.9, s * 0.42, s * 0.1);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         for (int i = 0; i < 3; ++i) {
           // Three windows 0.2 s wide at a pitch of 0.26 s run from -0.36 s to 0.36 s, so the row
           // is centred on the bus.
           roundRect(cr, cx - s * 0.36 + i * s * 0.26, cy - s * 0.18, s * 0.2, s * 0.14, s * 0.03);
           fillStroke(cr, colour("sky"), kInkLine, s * 0.03);
         }
         for (int sgn : {-1, 1}) {
           circle(cr, cx + sgn * s * 0.25, cy + s * 0.2, s * 0.1);
           fillStroke(cr, colour("black"), kInkLine, s * 0.03);
         }
       }},
      {"gate",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         roundRect(cr, cx - s * 0.4, cy - s * 0.42, s * 0.8, s * 0.84, s * 0.06);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         roundRect(cr, cx - s * 0.3, cy - s * 0.08, s * 0.28, s * 0.5, 0);
         // Both door leaves are added before one fillStroke, so they are painted as a single path.
         // This counts on roundRect adding to the current path instead of replacing it.
         roundRect(cr, cx + s * 0.02, cy - s * 0.08, s * 0.28, s * 0.5, 0);
         fillStroke(cr, colour("#bfe6ff"), kInkLine, s * 0.04);
         roundRect(cr, cx - s * 0.2, cy - s * 0.38, s * 0.4, s * 0.22, s * 0.04);
         fillStroke(cr, colour("orange"), kInkLine, s * 0.03);
       }},
      {"meal",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         pictogram(cr, "plane", cx, cy - s * 0.2, s * 0.7, ink);
         ellipse(cr, cx, cy + s * 0.28, s * 0.36, s * 0.1);
         fillStroke(cr, colour("white"), kInkLine, s * 0.04);
         cairo_new_path(cr);
         cairo_arc(cr, cx, cy + s * 0.25, s * 0.2, kPi, 2 * kPi);
         // Closing the half circle draws the flat lower edge of the dish cover; without it the
         // outline would stop at the two ends of the arc.
         cairo_close_path(cr);
         fillStroke(cr, colour("silver"), kInkLine, s * 0.04);
       }},
      {"landing",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         cairo_save(cr);
         cairo_translate(cr, cx, cy - s * 0.1);
         // This is 20 degrees clockwise, the opposite way to "planeup". The runway is drawn after
         // the restore, so it stays level.
         cairo_rotate(cr, kPi / 9);
         drawPlaneSide(cr, -s * 0.45, -s * 0.22, s * 0.9, s * 0.45, ink, colour("red"), 1, false, true);
         cairo_restore(cr);
         roundRect(cr, cx - s * 0.48, cy + s * 0.3, s * 0.96, s * 0.1, s * 0.03);
         fillStroke(cr, colour("grey"), kInkLine, s * 0.03);
       }},
      {"claim",
       [](cairo_t* cr, double cx, double cy, double s, Rgba) {
         cairo_new_path(cr);
         // The belt is the top of a large circle whose centre lies 0.55 s below the middle. With
         // radius 0.5 s its crest is at 0.05 s, close under the two bags, which are painted last
         // so that they stand in front.
         cairo_arc(cr, cx, cy + s * 0.55, s * 0.5, kPi * 1.15, kPi * 1.85);
         strokeOnly(cr, kInkLine, s * 0.16);
         cairo_new_path(cr);
         cairo_arc(cr, cx, cy + s * 0.55, s * 0.5, kPi * 1.15, kPi * 1.85);
         strokeOnly(cr, colour("grey"), s * 0.1);
         drawBag(cr, 4, cx - s * 0.42, cy - s * 0.3, s * 0.38, s * 0.34);
         drawBag(cr, 7, cx + s * 0.02, cy - s * 0.38, s * 0.4, s * 0.36);
       }},
      {"broom",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         line(cr, cx + s * 0.35, cy - s * 0.42, cx - s * 0.05, cy + s * 0.1, kInkLine, s * 0.12);
         // The handle is a plain line, so the wood colour goes over a wider dark line. The
         // bristles come later and cover its lower end.
         line(cr, cx + s * 0.35, cy - s * 0.42, cx - s * 0.05, cy + s * 0.1, colour("wood"), s * 0.07);
         polygon(cr, {cx - s * 0.1, cy + s * 0.02, cx + s * 0.05, cy + s * 0.17, cx - s * 0.2, cy + s * 0.45,
                      cx - s * 0.45, cy + s * 0.2});
         fillStroke(cr, colour("yellow"), kInkLine, s * 0.04);
         starPath(cr, cx + s * 0.22, cy + s * 0.22, s * 0.14, s * 0.05, 4);
         fillStroke(cr, ink, kInkLine, s * 0.02);
       }},
      {"phone",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         cairo_new_path(cr);
         cairo_move_to(cr, cx - s * 0.4, cy - s * 0.1);
         cairo_curve_to(cr, cx - s * 0.4, cy - s * 0.4, cx + s * 0.4, cy - s * 0.4, cx + s * 0.4, cy - s * 0.1);
         cairo_line_to(cr, cx + s * 0.25, cy - s * 0.02);
         cairo_line_to(cr, cx + s * 0.18, cy - s * 0.15);
         cairo_curve_to(cr, cx + s * 0.05, cy - s * 0.2, cx - s * 0.05, cy - s * 0.2, cx - s * 0.18, cy - s * 0.15);
         cairo_line_to(cr, cx - s * 0.25, cy - s * 0.02);
         cairo_close_path(cr);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         roundRect(cr, cx - s * 0.3, cy + s * 0.02, s * 0.6, s * 0.38, s * 0.1);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         for (int i = 0; i < 6; ++i) {
           // Six holes in two rows of three: i = 4 gives column 1, row 1. As in "more", the local
           // line hides the function of that name within the loop.
           const int column = i % 3, line = i / 3;
           circle(cr, cx - s * 0.12 + column * s * 0.12, cy + s * 0.14 + line * s * 0.12, s * 0.035);
           fillOnly(cr, kInkLine);
         }
       }},
      {"lost",
       [](cairo_t* cr, double cx, double cy, double s, Rgba) {
         roundRect(cr, cx - s * 0.4, cy - s * 0.1, s * 0.8, s * 0.5, s * 0.05);
         fillStroke(cr, colour("wood"), kInkLine, s * 0.05);
         // The toys are painted after the box and reach below its top edge at -0.1 s, the teddy
         // down to the middle, so they overlap its front.
         drawObject(cr, "teddy", "brown", cx - s * 0.35, cy - s * 0.45, s * 0.4, s * 0.45);
         drawObject(cr, "ball", "red", cx + s * 0.02, cy - s * 0.35, s * 0.32, s * 0.32);
         pictogram(cr, "question", cx + s * 0.28, cy - s * 0.32, s * 0.35, colour("white"));
       }},
      {"scan",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         circle(cr, cx, cy - s * 0.25, s * 0.12);
         fillStroke(cr, ink, kInkLine, s * 0.04);
         roundRect(cr, cx - s * 0.17, cy - s * 0.1, s * 0.34, s * 0.52, s * 0.1);
         fillStroke(cr, ink, kInkLine, s * 0.04);
         line(cr, cx - s * 0.45, cy, cx + s * 0.45, cy, colour("lime"), s * 0.08);
         // sgn mirrors the corner marks: each pass draws the upper and the lower corner of one
         // side, two short strokes apiece.
         for (int sgn : {-1, 1}) {
           line(cr, cx + sgn * s * 0.3, cy - s * 0.4, cx + sgn * s * 0.42, cy - s * 0.4, colour("lime"), s * 0.05);
           line(cr, cx + sgn * s * 0.42, cy - s * 0.4, cx + sgn * s * 0.42, cy - s * 0.28, colour("lime"), s * 0.05);
           line(cr, cx + sgn * s * 0.3, cy + s * 0.4, cx + sgn * s * 0.42, cy + s * 0.4, colour("lime"), s * 0.05);
           line(cr, cx + sgn * s * 0.42, cy + s * 0.4, cx + sgn * s * 0.42, cy + s * 0.28, colour("lime"), s * 0.05);
         }
       }},
      {"seats",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         for (int i = 0; i < 3; ++i) {
           // Seats 0.27 s wide at a pitch of 0.31 s. The cushion drawn later in the pass overlaps
           // the foot of its own backrest.
           const double x = cx - s * 0.45 + i * s * 0.31;
           roundRect(cr, x, cy - s * 0.3, s * 0.27, s * 0.4, s * 0.06);
           fillStroke(cr, ink, kInkLine, s * 0.04);
           roundRect(cr, x - s * 0.01, cy + s * 0.05, s * 0.29, s * 0.13, s * 0.04);
           fillStroke(cr, lighter(ink, 0.3), kInkLine, s * 0.04);
         }
         line(cr, cx - s * 0.4, cy + s * 0.4, cx - s * 0.4, cy + s * 0.18, kInkLine, s * 0.05);
         line(cr, cx + s * 0.4, cy + s * 0.4, cx + s * 0.4, cy + s * 0.18, kInkLine, s * 0.05);
       }},
      {"toilet",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         roundRect(cr, cx - s * 0.05, cy - s * 0.45, s * 0.35, s * 0.4, s * 0.05);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         cairo_new_path(cr);
         cairo_move_to(cr, cx - s * 0.4, cy - s * 0.05);
         cairo_line_to(cr, cx + s * 0.3, cy - s * 0.05);
         cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.25, cx + s * 0.1, cy + s * 0.3, cx + s * 0.05, cy + s * 0.3);
         cairo_line_to(cr, cx + s * 0.1, cy + s * 0.45);
         cairo_line_to(cr, cx - s * 0.2, cy + s * 0.45);
         cairo_line_to(cr, cx - s * 0.15, cy + s * 0.28);
         cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.25, cx - s * 0.4, cy + s * 0.15, cx - s * 0.4, cy - s * 0.05);
         cairo_close_path(cr);
         fillStroke(cr, ink, kInkLine, s * 0.05);
       }},
      {"cabin",
       [](cairo_t* cr, double cx, double cy, double s, Rgba ink) {
         roundRect(cr, cx - s * 0.15, cy - s * 0.42, s * 0.4, s * 0.5, s * 0.18);
         fillStroke(cr, colour("#bfe6ff"), kInkLine, s * 0.05);
         drawCloud(cr, cx - s * 0.05, cy - s * 0.3, s * 0.22, s * 0.12, colour("white"), kInkLine);
         // The seat is painted after the window and the cloud, because its back and cushion reach
         // in front of the window frame.
         roundRect(cr, cx - s * 0.45, cy - s * 0.2, s * 0.25, s * 0.5, s * 0.08);
         fillStroke(cr, ink, kInkLine, s * 0.05);
         roundRect(cr, cx - s * 0.48, cy + s * 0.22, s * 0.5, s * 0.16, s * 0.05);
         fillStroke(cr, lighter(ink, 0.3), kInkLine, s * 0.05);
       }},
      {"sponge", [](cairo_t* cr, double cx, double cy, double s, Rgba) { drawTool(cr, "sponge", cx - s * 0.42, cy - s * 0.32, s * 0.84, s * 0.64); }},
      {"mop", [](cairo_t* cr, double cx, double cy, double s, Rgba) { drawTool(cr, "mop", cx - s * 0.3, cy - s * 0.48, s * 0.6, s * 0.96); }},
      {"brush", [](cairo_t* cr, double cx, double cy, double s, Rgba) { drawTool(cr, "brush", cx - s * 0.28, cy - s * 0.46, s * 0.56, s * 0.92); }},
      {"cloth", [](cairo_t* cr, double cx, double cy, double s, Rgba) { drawTool(cr, "cloth", cx - s * 0.42, cy - s * 0.36, s * 0.84, s * 0.72); }},
      {"bottle", [](cairo_t* cr, double cx, double cy, double s, Rgba) { drawTool(cr, "bottle", cx - s * 0.22, cy - s * 0.46, s * 0.44, s * 0.92); }},
      {"tissue", [](cairo_t* cr, double cx, double cy, double s, Rgba) { drawTool(cr, "tissue", cx - s * 0.38, cy - s * 0.38, s * 0.76, s * 0.76); }},
  };
  // The caller gets a reference to the one shared table, not a copy, so repeated lookups cost no
  // rebuilding.
  return table;
}

// The three looks a button can have. Pressed changes how the face itself is painted, while
// Disabled paints a normal face and greys the finished picture.
enum class State { Normal, Pressed, Disabled };

// Reads the state option, with normal when it is left out. Another word throws instead of passing
// for normal, and the callers ask before they draw, so a misspelt state stops the picture early.
State stateOf(const DrawContext& c) {
  const std::string s = c.str("state", "normal");
  if (s == "pressed") {
    return State::Pressed;
  }
  if (s == "disabled") {
    return State::Disabled;
  }
  if (s != "normal") {
    throw std::invalid_argument("state must be normal, pressed or disabled, not '" + s + "'");
  }
  return State::Normal;
}

// A raised, glossy button face. Pressed faces sink by 5 points and darken; the returned
// offset moves the content with the face.
double buttonFace(cairo_t* cr, double w, double h, Rgba base, State st, const std::string& shape) {
  // The lip is 6 percent of the height but at least 4 points: 6 points at height 100, and 4 at
  // height 50. Callers repeat this sum to find the face's height, so a change here must be made
  // there too.
  const double lip = std::max(4.0, h * 0.06);
  // A pressed face sinks by exactly the lip's height, so the distance grows with the button.
  const double sink = st == State::Pressed ? lip : 0;
  const Rgba body = st == State::Pressed ? darker(base, 0.28) : base;
  // The 3 point margin leaves room for the outline, and the height gives up the lip. At height 100
  // the face is 88 high and runs from 3 to 91, or from 9 to 97 when pressed, which is just where
  // the lip is drawn.
  const double x = 3, y = 3 + sink, bw = w - 6, bh = h - 6 - lip;
  const double r = shape == "circle" ? std::min(bw, bh) / 2 : std::min(bw, bh) * 0.26;
  // Builds the button's outline at a given top edge. The lip, the face and the clip for the gloss
  // share it, so they keep the same shape and differ in height alone.
  auto path = [&](double yy) {
    if (shape == "circle") {
      ellipse(cr, x + bw / 2, yy + bh / 2, bw / 2, bh / 2);
    } else {
      roundRect(cr, x, yy, bw, bh, r);
    }
  };
  // The lip under the face (hidden when pressed: the face sits on it).
  path(3 + lip);
  // The lip takes its shade from base and not from body, so its colour is the same in both states.
  fillStroke(cr, darker(base, 0.5), kInkLine, 3);
  path(y);
  // The gradient becomes the source for the fill that follows. That fill preserves the path, so
  // the outline below is stroked along the very same edge.
  verticalGradient(cr, y, y + bh, lighter(body, 0.25), darker(body, 0.12));
  cairo_fill_preserve(cr);
  setColour(cr, kInkLine);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  // Gloss.
  cairo_save(cr);
  path(y);
  // The gloss ellipse is centred 12 percent down the face but is 22 percent tall from its centre,
  // so it would stick out above the button without this clip. Cairo can only narrow a clip, so the
  // save and restore around it are what take it off again.
  cairo_clip(cr);
  ellipse(cr, x + bw / 2, y + bh * 0.12, bw * 0.42, bh * 0.22);
  fillOnly(cr, withAlpha({1, 1, 1, 1}, st == State::Pressed ? 0.15 : 0.3));
  cairo_restore(cr);
  // Callers add this to their vertical positions, so that lettering and pictograms go down with
  // the face.
  return sink;
}

// Must be the last step of a button: it greys pixels that are already on the surface, so whatever
// is drawn afterwards would keep its full colour. For the other two states it does nothing.
void finishState(DrawContext& c, State st) {
  if (st == State::Disabled) {
    cairo_surface_t* s = cairo_get_target(c.cr);
    double ox = 0, oy = 0;
    // Turns the picture's own (0, 0) into surface coordinates, so the right area is greyed even
    // when the picture has been moved to another place on the surface. The width and height go on
    // unconverted.
    cairo_user_to_device(c.cr, &ox, &oy);
    desaturate(s, static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(c.w), static_cast<int>(c.h), 1.0, 0.35);
  }
}

// Lays out an icon, a caption or both on a button face. With neither option the plain face is the
// picture, which is allowed.
void button(DrawContext& c) {
  const State st = stateOf(c);
  const Rgba base = c.colourOpt("colour", "sky");
  const double sink = buttonFace(c.cr, c.w, c.h, base, st, c.str("shape", "round"));
  const double lip = std::max(4.0, c.h * 0.06);
  // The height of the face as buttonFace drew it, without margins and lip. The content is centred
  // on this and not on c.h, or it would sit too low by half the lip.
  const double faceH = c.h - 6 - lip;
  const std::string caption = c.str("caption");
  const std::string icon = c.str("icon");
  const double cy = 3 + sink + faceH / 2;
  if (!caption.empty() && !icon.empty()) {
    // A wide button has the icon beside the caption, others have it above. At height 100 the
    // change comes beyond a width of 160: 200 gives side by side, 150 gives stacked.
    const bool side = c.w > c.h * 1.6;
    if (side) {
      const double s = faceH * 0.78;
      pictogram(c.cr, icon, 6 + s * 0.6, cy, s, c.colourOpt("ink", "white"));
      // The caption is centred in what the icon leaves free. For 200 by 100 the face is 88 high
      // and the icon about 69, so the free part runs from about 88 to 194 and the caption is
      // centred near 141.
      text(c.cr, c.fonts, caption, (6 + s * 1.2 + c.w - 6) / 2, cy,
           {faceH * 0.42, colour("white"), kInkLine, 3, c.w - s * 1.3 - 16});
    } else {
      const double s = faceH * 0.62;
      pictogram(c.cr, icon, c.w / 2, 3 + sink + faceH * 0.38, s, c.colourOpt("ink", "white"));
      text(c.cr, c.fonts, caption, c.w / 2, 3 + sink + faceH * 0.82,
           {faceH * 0.22, colour("white"), kInkLine, 2.5, c.w - 20});
    }
  } else if (!icon.empty()) {
    // The smaller of the width and the face's height decides, so a tall, narrow button does not
    // get an icon wider than itself.
    pictogram(c.cr, icon, c.w / 2, cy, std::min(c.w, faceH) * 0.78, c.colourOpt("ink", "white"));
  } else if (!caption.empty()) {
    text(c.cr, c.fonts, caption, c.w / 2, cy, {faceH * 0.5, colour("white"), kInkLine, 3, c.w - 24});
  }
  finishState(c, st);
}

// Map station buttons: a coloured badge with the station's big letter and a pictogram.
void station(DrawContext& c) {
  // The state is read first, so a bad one throws before anything is painted.
  const State st = stateOf(c);
  const Rgba base = c.colourOpt("colour", "sky");
  const double sink = buttonFace(c.cr, c.w, c.h, base, st, "round");
  const double lip = std::max(4.0, c.h * 0.06);
  const double faceH = c.h - 6 - lip;
  const double top = 3 + sink;
  // The pictogram sits a little right of and below the middle, to make room for the letter's badge
  // in the upper left corner.
  pictogram(c.cr, c.str("icon"), c.w * 0.56, top + faceH * 0.58, faceH * 0.62, colour("white"));
  const double r = faceH * 0.22;
  // A centre 1.05 radii in from the face's edges keeps the badge just inside the corner. It is
  // placed from top, which includes the sink, so it moves with a pressed face.
  circle(c.cr, 3 + r * 1.05, top + r * 1.05, r);
  fillStroke(c.cr, colour("white"), kInkLine, 3);
  text(c.cr, c.fonts, c.str("letter"), 3 + r * 1.05, top + r * 1.05, {r * 1.5, darker(base, 0.35), {}, 0, 0});
  finishState(c, st);
}

// The same steps as button, with one large letter as the content. Its text style has a width limit
// of 0, so the size follows from the height of the face alone.
void letterButton(DrawContext& c) {
  const State st = stateOf(c);
  const double sink = buttonFace(c.cr, c.w, c.h, c.colourOpt("colour", "orange"), st, "round");
  const double faceH = c.h - 6 - std::max(4.0, c.h * 0.06);
  text(c.cr, c.fonts, c.str("letter"), c.w / 2, 3 + sink + faceH / 2, {faceH * 0.7, colour("white"), kInkLine, 4, 0});
  finishState(c, st);
}

// A key has no state option and is painted in its normal state, so the sink is 0 here. Labels are
// printed as text, apart from the words star and hash, which are drawn as shapes.
void keypadKey(DrawContext& c) {
  const double sink = buttonFace(c.cr, c.w, c.h, c.colourOpt("colour", "white"), State::Normal, "round");
  const double faceH = c.h - 6 - std::max(4.0, c.h * 0.06);
  const std::string label = c.str("label");
  if (label == "star") {
    starPath(c.cr, c.w / 2, 3 + sink + faceH / 2, faceH * 0.36, faceH * 0.16, 5);
    fillStroke(c.cr, colour("yellow"), kInkLine, 3);
  } else if (label == "hash") {
    // i takes the values -1 and 1, and each pass draws one upright and one level bar on its side
    // of the centre, four bars in all.
    for (int i = -1; i <= 1; i += 2) {
      line(c.cr, c.w / 2 + i * faceH * 0.12, 3 + faceH * 0.2, c.w / 2 + i * faceH * 0.12, 3 + faceH * 0.8, kInkLine,
           faceH * 0.09);
      line(c.cr, c.w / 2 - faceH * 0.3, 3 + faceH * (0.5 + i * 0.13), c.w / 2 + faceH * 0.3,
           3 + faceH * (0.5 + i * 0.13), kInkLine, faceH * 0.09);
    }
  } else {
    text(c.cr, c.fonts, label, c.w / 2, 3 + sink + faceH / 2, {faceH * 0.62, c.colourOpt("ink", "navy"), {}, 0, 0});
  }
}

// Big numerals for gates and seats, with a dot pattern below so the count can be seen too.
void numeral(DrawContext& c) {
  // n is both the numeral printed and the number of dots below it, so the two cannot disagree.
  // With 0 the card shows the numeral alone.
  const int n = c.integer("n");
  roundRect(c.cr, 3, 3, c.w - 6, c.h - 6, 12);
  fillStroke(c.cr, c.colourOpt("colour", "white"), kInkLine, 4);
  // The counting dots: one row of up to five, or two rows (the upper one the longer), smaller, with
  // the numeral a little higher and smaller; either way they stay inside the card's border.
  const bool twoRows = n > 5;
  // Two rows take half the dots rounded up, so 7 gives 4 above and 3 below, and no dot falls into
  // a third row. For a single row the count is at least 1, which keeps the divisions by perRow
  // below valid when n is 0.
  const int perRow = twoRows ? (n + 1) / 2 : std::max(n, 1);
  const double size = twoRows ? 0.5 : 0.56, at = twoRows ? 0.34 : 0.4;
  text(c.cr, c.fonts, std::to_string(n), c.w / 2, c.h * at, {c.h * size, colour("navy"), {}, 0, c.w - 12});
  // Dots stand 2.3 radii apart, so the radius is cut where a full row would be wider than the card
  // less 20 points. On a card 60 wide, five dots get 40 / 11.5, about 3.5, instead of 5.
  const double d = std::min(twoRows ? 4.2 : 5.0, (c.w - 20) / (2.3 * perRow));
  const double rowY[2] = {twoRows ? c.h * 0.7 : c.h * 0.8, c.h * 0.7 + d * 2.5};
  for (int i = 0; i < n; ++i) {
    // The lower row holds what the upper one leaves over. Its own count is used for centring, so
    // for 7 the three lower dots stand centred under the four.
    const int row = i / perRow, inRow = row == 0 ? std::min(perRow, n) : n - perRow;
    const double x = c.w / 2 + ((i % perRow) - (inRow - 1) / 2.0) * d * 2.3;
    circle(c.cr, x, rowY[row], d);
    fillOnly(c.cr, colour("orange"));
  }
}

void caption(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string look = c.str("look", "plain");
  const std::string s = c.str("text");
  const std::string icon = c.str("icon");
  // The left edge of the room for the words; an icon pushes it further right.
  double left = 6;
  if (look == "pill" || look == "banner") {
    // For the pill the corner radius is half the height, which makes both ends full half circles.
    // With the plain look no background is drawn and the words stand on a transparent picture.
    roundRect(cr, 3, 3, c.w - 6, c.h - 6, look == "pill" ? (c.h - 6) / 2 : 14);
    fillStroke(cr, c.colourOpt("colour", "sky"), kInkLine, 3.5);
  }
  if (!icon.empty()) {
    const double ps = c.h * 0.8;
    pictogram(cr, icon, 8 + ps / 2, c.h / 2, ps, colour("white"));
    // At height 50 the icon is 40 wide and centred at 28, so the words begin no further left than
    // 52. They are centred in the rest of the picture, not in the whole of it.
    left = 12 + ps;
  }
  const double cx = (left + c.w - 6) / 2;
  // The maxwidth option can make the words narrower but not wider than the free room, since the
  // smaller of the two counts.
  const double maxWidth = std::min(c.w - left - 12, c.num("maxwidth", c.w));
  TextStyle style{c.h * c.num("scale", 0.6), c.colourOpt("ink", "white"), kInkLine, c.num("outline", 4), maxWidth};
  if (!c.has("line2")) {
    text(cr, c.fonts, s, cx, c.h / 2, style);
    return;
  }
  // Two lines at one size: the size at which the wider of them fits.
  const std::string second = c.str("line2");
  // Both lines are measured at the full size before either is drawn, because the shared size
  // depends on the wider one.
  const double widest = std::max(textWidth(cr, c.fonts, s, style.size), textWidth(cr, c.fonts, second, style.size));
  if (widest > maxWidth) {
    // Width is taken to grow in step with the size, so one ratio is enough: 250 points in a room
    // of 200 gives 0.8 of the size.
    style.size *= maxWidth / widest;
  }
  // The limit has been dealt with above. Left in place, it could have each line fitted by itself,
  // and the two might end up at different sizes.
  style.maxWidth = 0;
  text(cr, c.fonts, s, cx, c.h * 0.28, style);
  text(cr, c.fonts, second, cx, c.h * 0.72, style);
}

// Praise words: colourful lettering between stars; the try-again picture has a cloud.
void praise(DrawContext& c) {
  cairo_t* cr = c.cr;
  const int stars = c.integer("stars", 0);
  // Half the height as corner radius gives the ribbon round ends.
  roundRect(cr, 4, 6, c.w - 8, c.h - 12, (c.h - 12) / 2);
  fillStroke(cr, c.colourOpt("colour", "orange"), kInkLine, 4);
  // The stars stand at the two ends of the ribbon, as many at each, the words between them: an odd
  // count split unevenly left the words off the ribbon's middle.
  const double r = c.h * 0.15, pitch = r * 2.2, edge = 24 + r;
  // Rounding up makes an odd count even: 3 asked for gives 2 at each end, 4 in all. With 0 there
  // are none.
  const int left = (stars + 1) / 2, right = left;
  for (int i = 0; i < left + right; ++i) {
    // The left group grows inwards from the left end and the right group inwards from the right,
    // so the two mirror each other.
    const double x = i < left ? edge + i * pitch : c.w - edge - (i - left) * pitch;
    starPath(cr, x, c.h * 0.5, r, r * 0.45, 5);
    fillStroke(cr, colour("yellow"), kInkLine, 2);
  }
  // How much each end takes from the words. At height 100 the radius is 15, the pitch 33 and the
  // first star stands at 39, so two stars take 39 + 33 + 15 + 8 = 95 points. Without stars a
  // margin of 20 is kept.
  const double starZone = std::max(left, right) > 0 ? edge + (std::max(left, right) - 1) * pitch + r + 8 : 20;
  text(cr, c.fonts, c.str("text"), c.w / 2, c.h * 0.52, {c.h * 0.56, colour("white"), kInkLine, 4, c.w - 2 * starZone});
}

void title(DrawContext& c) {
  cairo_t* cr = c.cr;
  // Full at both ends: the small plane flies behind the title, and a cloud low at its ends let the
  // plane's tail fin poke out above it.
  drawCloud(cr, 10, c.h * 0.18, c.w - 20, c.h * 0.78, colour("white"), colour("#5aa0d8"), true);
  text(cr, c.fonts, "Airport", c.w * 0.5, c.h * 0.4, {c.h * 0.3, colour("orange"), colour("navy"), 6, c.w * 0.7});
  text(cr, c.fonts, "Trip", c.w * 0.5, c.h * 0.72, {c.h * 0.3, colour("sky"), colour("navy"), 6, c.w * 0.5});
  // The plane is painted after the cloud and the words, so it lies on top where they overlap. It
  // is turned about its own middle by 0.35 radians, some 20 degrees anticlockwise.
  cairo_save(cr);
  cairo_translate(cr, c.w * 0.82, c.h * 0.2);
  cairo_rotate(cr, -0.35);
  drawPlaneSide(cr, -c.w * 0.13, -c.h * 0.12, c.w * 0.26, c.h * 0.24, colour("white"), colour("red"), 1, true, false);
  cairo_restore(cr);
}

// Text that starts at x (instead of being centred there).
void textFrom(cairo_t* cr, const Fonts& fonts, const std::string& s, double x, double cy, const TextStyle& style) {
  // text() centres what it draws, so the start is turned into a centre by adding half the width.
  double width = textWidth(cr, fonts, s, style.size);
  if (style.maxWidth > 0) {
    // A line over its limit counts with the limit as its width, or the centre would move too far
    // right: 300 points limited to 200 are centred at x + 100 and still begin at x.
    width = std::min(width, style.maxWidth);
  }
  text(cr, fonts, s, x + width / 2, cy, style);
}

// The grown-ups' column of the settings panel, right of the sticker advert: what each button at
// the top does, and the music switch's line (the switch itself and the version are the scene's).
// Laid out in the panel's own points: its top-left corner is at (42, 624) on the screen.
void settingsGuide(DrawContext& c) {
  cairo_t* cr = c.cr;
  // The column starts at a fixed 400 points and ends 28 from the right edge, so a wider panel
  // widens the column and not the space to its left.
  const double left = 400, right = c.w - 28, middle = (left + right) / 2;
  roundRect(cr, left, 70, right - left, 520, 22);
  fillStroke(cr, withAlpha(colour("white"), 0.7), withAlpha(colour("purple"), 0.5), 3);
  text(cr, c.fonts, "For grown-ups", middle, 104, {30, colour("purple"), {}, 0, right - left - 40});
  text(cr, c.fonts, "The buttons at the top leave the game and open:", middle, 138,
       {18, colour("#5e5873"), {}, 0, right - left - 40});
  // One line of the guide. The icon must be a name in the pictogram table, because pictogram()
  // throws on others.
  struct Row {
    const char* icon;
    const char* colourName;
    const char* words;
  };
  const Row rows[] = {
      {"star", "orange", "Rate: give Airport Trip stars in the store"},
      {"mail", "sky", "Mail: write to us, with a question or an idea"},
      {"more", "green", "More: the other apps we make for children"},
      {"thumb", "blue", "Facebook: our news page"},
      {"bird", "teal", "Twitter: our news in short"},
      {"globe", "purple", "Web: our website"},
      {"sticker", "pink", "Get stickers: the Airport Trip sticker set"},
  };
  const double textLeft = left + 62, textWidthMax = right - textLeft - 16;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // Seven rows 38 apart put the last at 406, its tile ending at 422, above the dividing line at
    // 448. An eighth row would reach 460 and cross it, so adding one means moving the line and the
    // music part down.
    const double y = 178 + static_cast<double>(i) * 38;
    roundRect(cr, left + 20, y - 16, 32, 32, 8);
    fillStroke(cr, colour(rows[i].colourName), kInkLine, 2);
    pictogram(cr, rows[i].icon, left + 36, y, 24, colour("white"));
    // Words longer than the column are held to textWidthMax, which leaves 16 points to the frame's
    // right edge.
    textFrom(cr, c.fonts, rows[i].words, textLeft, y, {19, colour("#2d2740"), {}, 0, textWidthMax});
  }
  line(cr, left + 20, 448, right - 20, 448, withAlpha(colour("purple"), 0.35), 2);
  roundRect(cr, left + 20, 459, 32, 32, 8);
  fillStroke(cr, colour("purple"), kInkLine, 2);
  pictogram(cr, "speaker", left + 36, 475, 24, colour("white"));
  textFrom(cr, c.fonts, "Music", textLeft, 475, {24, colour("#2d2740"), {}, 0, 0});
  textFrom(cr, c.fonts, "The tunes behind the game; its sounds stay on.", left + 20, 514,
           {16, colour("#5e5873"), {}, 0, 300});
}

// A sliding switch, on (green, the knob at the right) or off (grey, the knob at the left).
void switchPicture(DrawContext& c) {
  cairo_t* cr = c.cr;
  const bool on = c.flag("on");
  // The track has 4 points of margin on each side, and a radius of half its height makes its ends
  // round.
  const double h = c.h - 8, r = h / 2;
  roundRect(cr, 4, 4, c.w - 8, h, r);
  fillStroke(cr, on ? colour("#43a047") : colour("#9e9aa8"), kInkLine, 3.5);
  // The knob's centre is one radius in from the end of the track, so it is concentric with the
  // rounded end. Its own radius, 5 smaller, shows an even ring of the track around it.
  const double knobX = on ? c.w - 4 - r : 4 + r;
  circle(cr, knobX, 4 + r, r - 5);
  fillStroke(cr, colour("white"), kInkLine, 2.5);
  // The word is centred in the part of the track the knob leaves free. In a picture of 100 by 48
  // the knob for on stands at 76 and the word at 32; for off they are at 24 and 68.
  const double wordsX = on ? (4 + knobX - r) / 2 + 2 : (knobX + r + c.w - 4) / 2 - 2;
  text(cr, c.fonts, on ? "ON" : "OFF", wordsX, 4 + r, {h * 0.46, colour("white"), kInkLine, 2.5, c.w - h - 16});
}

void panel(DrawContext& c) {
  cairo_t* cr = c.cr;
  // The kind picks the shape. The simpler kinds return from their own branch; the rest share the
  // framed panel at the end, and a kind that no branch knows gets that frame with no additions.
  const std::string kind = c.str("kind");
  const Rgba base = c.colourOpt("colour", "cream");
  const Rgba rim = c.colourOpt("rim", "orange");
  if (kind == "bar") {
    verticalGradient(cr, 0, c.h, lighter(rim, 0.2), darker(rim, 0.25));
    // The bar is drawn beyond the left, right and bottom edges, so the picture's edge cuts it off
    // there and the outline shows along the top.
    roundRect(cr, -10, 6, c.w + 20, c.h + 20, 24);
    cairo_fill_preserve(cr);
    strokeOnly(cr, kInkLine, 4);
    return;
  }
  if (kind == "header" || kind == "footer") {
    // The edge that faces the middle of the screen is the one to be seen. At height 100 a header
    // runs from -20 to 94 and shows its lower edge; a footer runs from 6 to 120 and shows its
    // upper one.
    const double y = kind == "header" ? -20 : 6;
    roundRect(cr, -10, y, c.w + 20, c.h + 14, 26);
    verticalGradient(cr, 0, c.h, lighter(rim, 0.2), darker(rim, 0.2));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kInkLine, 4);
    if (c.has("text")) {
      text(cr, c.fonts, c.str("text"), c.w / 2, c.h / 2, {c.h * 0.42, colour("white"), kInkLine, 4, c.w * 0.6});
    }
    for (int i = 0; i < 12; ++i) {
      // Twelve stars have eleven gaps, so dividing by 11 puts the first at 40 and the last at 40
      // from the right edge.
      starPath(cr, 40 + i * (c.w - 80) / 11.0, kind == "header" ? c.h * 0.82 : c.h * 0.5, 7, 3, 5);
      fillOnly(cr, withAlpha(colour("white"), 0.5));
    }
    return;
  }
  if (kind == "counter") {
    // A counter box: an icon at the left and a white slot for the label.
    roundRect(cr, 3, 3, c.w - 6, c.h - 6, (c.h - 6) / 2);
    fillStroke(cr, rim, kInkLine, 3.5);
    // The slot begins at 0.95 of the height, just past the icon, which is centred at half the
    // height and reaches to 0.9 of it.
    roundRect(cr, c.h * 0.95, 9, c.w - c.h * 0.95 - 10, c.h - 18, (c.h - 18) / 2);
    fillStroke(cr, colour("white"), kInkLine, 2.5);
    pictogram(cr, c.str("icon"), c.h * 0.5, c.h / 2, c.h * 0.8, colour("white"));
    return;
  }
  if (kind == "slot") {
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 18);
    fillStroke(cr, colour("white"), rim, 6);
    // The dashed box holds the widest answer picture (150 points) with room to spare.
    roundRect(cr, 10, 10, c.w - 20, c.h - 20, 12);
    // The dash pattern stays set on the cairo context until it is cleared, so it must be cleared
    // before the return or later strokes would be dashed too.
    setDash(cr, 10, 8);
    strokeOnly(cr, withAlpha(rim, 0.5), 3);
    noDash(cr);
    return;
  }
  if (kind == "tray") {
    roundRect(cr, 4, 10, c.w - 8, c.h - 14, 26);
    verticalGradient(cr, 10, c.h, colour("#d8dde6"), colour("#9aa3b2"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kInkLine, 4);
    roundRect(cr, 20, 22, c.w - 40, c.h - 40, 18);
    // A half-transparent white layer keeps the grey gradient visible beneath it, so the inside of
    // the tray looks lighter than its rim.
    fillOnly(cr, withAlpha(colour("white"), 0.35));
    return;
  }
  // Framed panels (result, dialog, parents, settings, apps, tool frames, strips).
  const double border = std::max(6.0, std::min(c.w, c.h) * 0.03);
  // Corners scale with the shorter side up to a limit: a side of 100 gives a radius of 20, and
  // from 170 upwards it stays at 34.
  roundRect(cr, 4, 4, c.w - 8, c.h - 8, std::min(34.0, std::min(c.w, c.h) * 0.2));
  fillStroke(cr, rim, kInkLine, 4);
  // The whole area is first painted in the rim colour and the inside is laid over it, inset by
  // border. What stays uncovered is the frame, 12 points wide for a shorter side of 400 and never
  // under 6.
  roundRect(cr, 4 + border, 4 + border, c.w - 8 - 2 * border, c.h - 8 - 2 * border,
            std::min(26.0, std::min(c.w, c.h) * 0.16));
  verticalGradient(cr, 0, c.h, lighter(base, 0.2), base);
  cairo_fill_preserve(cr);
  strokeOnly(cr, darker(rim, 0.3), 2.5);
  if (kind == "result") {
    // Five gold stars, or with stars=empty five to be won (a flight that asks to try again).
    const bool empty = c.str("stars") == "empty";
    for (int i = 0; i < 5; ++i) {
      const double x = c.w / 2 + (i - 2) * 70;
      // The stars stand 70 apart around the middle and drop by 8 for each step away from it, at
      // heights 42, 34, 26, 34 and 42, which makes a shallow arch.
      starPath(cr, x, 26 + std::abs(i - 2) * 8, 22, 9, 5);
      fillStroke(cr, empty ? colour("#e3e6ec") : colour("yellow"), empty ? colour("#9aa3b2") : kInkLine, 3);
    }
  } else if (kind == "dialog" || kind == "parents" || kind == "settings") {
    const double tab = c.num("tab", 56);
    // The tab starts at -2, so its middle lies at tab / 2 - 2, the height used for the icon: 26
    // for the usual 56. A taller tab moves the icon with it.
    roundRect(cr, c.w * 0.3, -2, c.w * 0.4, tab, tab / 2 - 2);
    fillStroke(cr, rim, kInkLine, 4);
    if (c.has("icon")) {
      pictogram(cr, c.str("icon"), c.w / 2, tab / 2 - 2, tab * 0.82, colour("white"));
    }
    // The guide flag counts for settings panels alone; dialogs and the parents panel ignore it.
    if (kind == "settings" && c.flag("guide")) {
      settingsGuide(c);
    }
  } else if (kind == "app") {
    roundRect(cr, 16, 16, 130, 130, 24);
    fillOnly(cr, withAlpha(colour("white"), 0.6));
  }
}

void glow(DrawContext& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2;
  // With 0 rays the loop is skipped, so nothing is divided by the count and the soft centre is all
  // that is drawn.
  const int rays = c.integer("rays", 12);
  const Rgba col = c.colourOpt("colour", "yellow");
  const double turn = c.num("turn", 0) * kPi / 180;
  for (int i = 0; i < rays; ++i) {
    // Each ray covers half of its step, so rays and gaps are equally wide. With 12 rays the step
    // is 30 degrees and the ray 15. The turn option is in degrees and is added to every start.
    const double a0 = turn + 2 * kPi * i / rays, a1 = a0 + kPi / rays;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
    // The colour fades to nothing at the radius where the wedge ends, so the rays show no hard
    // outer edge.
    radialGradient(cr, cx, cy, r, withAlpha(col, 0.85), withAlpha(col, 0));
    cairo_fill(cr);
  }
  radialGradient(cr, cx, cy, r * 0.6, withAlpha(colour("white"), 0.7), withAlpha(col, 0));
  circle(cr, cx, cy, r * 0.6);
  cairo_fill(cr);
}

// The speech balloon: an oval body a little above the picture's centre and a tail at the
// bottom, so that what the scenes put at its centre (+10 points) sits inside the body.
void balloon(DrawContext& c) {
  cairo_t* cr = c.cr;
  // The body is raised by 12 points, which together with ry leaves space at the bottom for the
  // tail to come down to 4 points above the picture's edge.
  const double cx = c.w / 2, cy = c.h / 2 - 12, rx = c.w / 2 - 6, ry = c.h * 0.36;
  cairo_new_path(cr);
  ellipse(cr, cx, cy, rx, ry);
  // Starts the tail as a separate piece; otherwise cairo could join it to the oval with an extra
  // line.
  cairo_new_sub_path(cr);
  polygon(cr, {cx + rx * 0.1, cy + ry * 0.8, cx + rx * 0.55, c.h - 4, cx + rx * 0.5, cy + ry * 0.6});
  setColour(cr, kInkLine);
  // Body and tail are stroked together before either is filled. The white fills then cover the
  // inner half of the 8 point line and the part of it between the two shapes, so a single outline
  // of about 4 points runs round the whole balloon.
  cairo_set_line_width(cr, 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  ellipse(cr, cx, cy, rx, ry);
  fillOnly(cr, colour("white"));
  polygon(cr, {cx + rx * 0.1, cy + ry * 0.8, cx + rx * 0.55, c.h - 4, cx + rx * 0.5, cy + ry * 0.6});
  fillOnly(cr, colour("white"));
}

// The hint hand points up and to the left, 50 degrees from straight up, with the finger's line
// through the picture's centre. Unturned it points at what lies up-left of it (the scenes put
// it below and right of what it shows); the body scanner turns it by 230 degrees clockwise,
// which makes it point straight down at the Scan button below it.
void pointerHand(DrawContext& c) {
  cairo_t* cr = c.cr;
  const Rgba skin = colour("#ffd9b8"), ink = kInkLine;
  // Negative means anticlockwise on a y axis that points down, which takes a finger pointing
  // straight up over to the left.
  constexpr double kTurn = -50 * kPi / 180;
  // The hand in units of its length, the finger along -y from the origin: finger, fist, cuff.
  struct Box {
    double x, y, w, h, r;
  };
  const Box finger{-0.1, -0.56, 0.2, 0.6, 0.1};
  const Box fist{-0.16, -0.14, 0.66, 0.46, 0.18};
  const Box cuff{-0.04, 0.3, 0.46, 0.17, 0.06};
  // The turned hand's extent, to size it into the picture with its finger's line centred.
  double extent = 0;
  for (const Box& b : {finger, fist, cuff}) {
    for (double px : {b.x, b.x + b.w}) {
      for (double py : {b.y, b.y + b.h}) {
        // The same rotation cairo_rotate applies below, done by hand because the size has to be
        // known before drawing. Corners are enough to test, as no other point of a box lies
        // further out.
        const double tx = px * std::cos(kTurn) - py * std::sin(kTurn);
        const double ty = px * std::sin(kTurn) + py * std::cos(kTurn);
        // Keeps the largest ratio between a corner's distance from the centre and the half picture
        // less 5 points, across and down. In a picture of 110 by 110 the cuff's far corner, about
        // 0.63 out, decides: 0.63 / 50 gives a scale near 79 points per unit.
        extent = std::max({extent, std::abs(tx) / (c.w / 2 - 5), std::abs(ty) / (c.h / 2 - 5)});
      }
    }
  }
  const double unit = 1 / extent;
  cairo_save(cr);
  cairo_translate(cr, c.w / 2, c.h / 2);
  cairo_rotate(cr, kTurn);
  cairo_scale(cr, unit, unit);
  // Line widths are scaled along with the drawing, so they are divided by the scale first. This
  // keeps the outline 4 points thick at any picture size.
  const double line = 4 / unit;
  auto part = [&](const Box& b, Rgba fill) {
    roundRect(cr, b.x, b.y, b.w, b.h, b.r);
    fillStroke(cr, fill, ink, line);
  };
  part(finger, skin);
  // The fist covers the lower end of the finger and the cuff later covers the bottom of the fist,
  // so the order of the parts hides their joints.
  part(fist, skin);
  for (int i = 0; i < 3; ++i) {
    const double x = 0.15 + 0.12 * i;
    // The namespace is spelled out because the local double named line hides the function.
    assetgen::line(cr, x, -0.1, x, 0.04, darker(skin, 0.3), 3 / unit);
  }
  part(cuff, colour("sky"));
  cairo_restore(cr);
}

void sparkle(DrawContext& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2 - 2;
  radialGradient(cr, cx, cy, r, withAlpha(c.colourOpt("colour", "white"), 0.9), withAlpha(colour("white"), 0));
  circle(cr, cx, cy, r);
  cairo_fill(cr);
  // An inner radius of 0.18 of the outer one makes four thin rays; a larger value would turn the
  // sparkle into a plump star.
  starPath(cr, cx, cy, r, r * 0.18, 4);
  fillOnly(cr, colour("white"));
}

void starPicture(DrawContext& c) {
  const double r = std::min(c.w, c.h) / 2 - 4;
  starPath(c.cr, c.w / 2, c.h / 2 + r * 0.06, r, r * 0.45, 5);
  verticalGradient(c.cr, 0, c.h, colour("#fff27a"), colour("gold"));
  // The path is kept so that the edge line follows the same star the gradient has filled.
  cairo_fill_preserve(c.cr);
  strokeOnly(c.cr, colour("#b36b00"), std::max(2.0, r * 0.08));
  ellipse(c.cr, c.w * 0.42, c.h * 0.38, r * 0.15, r * 0.08);
  fillOnly(c.cr, withAlpha(colour("white"), 0.7));
}

void crossPicture(DrawContext& c) {
  circle(c.cr, c.w / 2, c.h / 2, std::min(c.w, c.h) / 2 - 4);
  fillStroke(c.cr, colour("white"), colour("red"), 6);
  pictogram(c.cr, "cross", c.w / 2, c.h / 2, std::min(c.w, c.h) * 0.8, colour("red"));
}

void note(DrawContext& c) {
  cairo_t* cr = c.cr;
  ellipse(cr, c.w * 0.3, c.h * 0.78, c.w * 0.2, c.h * 0.13);
  ellipse(cr, c.w * 0.75, c.h * 0.68, c.w * 0.2, c.h * 0.13);
  // Both note heads are painted as one path, so this relies on ellipse adding to what is there.
  fillStroke(cr, colour("purple"), kInkLine, 3);
  // The stems end flush with the right edge of their heads: 0.3 + 0.2 = 0.5 for the first and 0.75
  // + 0.2 = 0.95 for the second. Moving a head means moving its stem and the beam above.
  polygon(cr, {c.w * 0.44, c.h * 0.78, c.w * 0.5, c.h * 0.78, c.w * 0.5, c.h * 0.22, c.w * 0.44, c.h * 0.22});
  polygon(cr, {c.w * 0.89, c.h * 0.68, c.w * 0.95, c.h * 0.68, c.w * 0.95, c.h * 0.1, c.w * 0.89, c.h * 0.1});
  fillOnly(cr, kInkLine);
  polygon(cr, {c.w * 0.44, c.h * 0.22, c.w * 0.95, c.h * 0.1, c.w * 0.95, c.h * 0.22, c.w * 0.44, c.h * 0.34});
  fillOnly(cr, kInkLine);
}

void arrow(DrawContext& c) {
  const std::string dir = c.str("dir");
  // Any word other than right, down or left gives 3 turns, an arrow pointing up; a misspelt
  // direction raises no error here.
  const int turns = dir == "right" ? 0 : dir == "down" ? 1 : dir == "left" ? 2 : 3;
  arrowPath(c.cr, c.w / 2, c.h / 2, std::max(c.w, c.h) * 0.95, turns);
  fillStroke(c.cr, c.colourOpt("colour", "yellow"), kInkLine, 5);
}

// The codes of the check-in desks: 1 red circle, 2 yellow triangle, 3 green square, 4 blue star.
void mark(DrawContext& c) {
  cairo_t* cr = c.cr;
  const int n = c.integer("n");
  const std::string kind = c.str("kind");
  const double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2 - 4;
  if (kind == "request") {
    // A little desk of the colour with its shape on the front.
    roundRect(cr, 4, c.h * 0.45, c.w - 8, c.h * 0.5, 8);
    fillStroke(cr, codeColour(n), kInkLine, 3.5);
    codeShape(cr, n, cx, c.h * 0.28, r * 0.42, 3);
    // The shape appears twice: above the desk in its own drawing, and again in white on the desk's
    // front.
    codeShapePath(cr, n, cx, c.h * 0.7, r * 0.28);
    fillStroke(cr, colour("white"), kInkLine, 2.5);
  } else if (kind == "empty") {
    codeShapePath(cr, n, cx, cy, r * 0.85);
    fillOnly(cr, withAlpha(colour("cream"), 0.9));
    // Filling used up the path, so the shape is built a second time for its dashed edge.
    codeShapePath(cr, n, cx, cy, r * 0.85);
    setDash(cr, 8, 6);
    strokeOnly(cr, darker(codeColour(n), 0.3), 4);
    noDash(cr);
  } else if (kind == "stamped") {
    codeShapePath(cr, n, cx, cy, r * 0.9);
    fillOnly(cr, withAlpha(codeColour(n), 0.9));
    codeShapePath(cr, n, cx, cy, r * 0.55);
    strokeOnly(cr, withAlpha(colour("white"), 0.8), 4);
    // The generator is made from the row's path, so speckles may differ between pictures, and
    // renaming one may change its pattern.
    Rng rng = Rng::forName(c.row.path);
    for (int i = 0; i < 10; ++i) {
      // Offsets reach 0.7 of the radius in both directions, which gathers the speckles around the
      // middle of the mark.
      circle(cr, cx + rng.range(-r, r) * 0.7, cy + rng.range(-r, r) * 0.7, rng.range(1.5, 3.5));
      fillOnly(cr, withAlpha(colour("white"), 0.45));
    }
  } else {
    // Baggage label: a square tag in the middle of the picture, hung beside its bag (which stands
    // to the right), and the string from the tag's hole to the bag across the picture's right half,
    // so that the tag reads as tied to that bag rather than floating beside it.
    const double side = c.h, x0 = cx - side / 2;
    // The hole sits in the tag's upper right, the side where the bag is, so the string does not
    // cross the shape printed on the tag.
    const double holeX = x0 + side * 0.8, holeY = side * 0.2;
    cairo_new_path(cr);
    cairo_move_to(cr, holeX, holeY);
    cairo_curve_to(cr, holeX + side * 0.3, holeY - side * 0.1, c.w - side * 0.3, c.h * 0.15, c.w - 4, c.h * 0.4);
    // The string is painted before the tag, which covers its first stretch. The white hole then
    // goes on top at the string's starting point.
    strokeOnly(cr, kInkLine, 3);
    roundRect(cr, x0 + 3, 3, side - 6, side - 6, 8);
    fillStroke(cr, codeColour(n), kInkLine, 3);
    circle(cr, holeX, holeY, 4);
    fillStroke(cr, colour("white"), kInkLine, 1.5);
    codeShapePath(cr, n, cx - 2, cy + 2, r * 0.55);
    fillStroke(cr, colour("white"), kInkLine, 2.5);
  }
}

void moreFrame(DrawContext& c) {
  cairo_t* cr = c.cr;
  // A frame whose window (the icon's place) stays transparent.
  cairo_new_path(cr);
  // Both rectangles must be in one path for the window to stay open, which is why nothing is
  // filled between them and why the path is started afresh.
  roundRect(cr, 3, 3, c.w - 6, c.h - 6, 22);
  roundRect(cr, 12, 18, 108, 108, 18);
  // Under the even-odd rule a point inside both rectangles is crossed twice and counts as outside,
  // so the window is left unpainted instead of being covered.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColour(cr, colour("purple"));
  cairo_fill_preserve(cr);
  strokeOnly(cr, kInkLine, 3.5);
  // The rule is part of cairo's state and would also apply to the lettering and stars that follow,
  // so the usual one is put back.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  text(cr, c.fonts, "MORE", c.w / 2, c.h - 21, {22, colour("white"), kInkLine, 2.5, c.w - 20});
  for (int i = 0; i < 3; ++i) {
    starPath(cr, 30 + i * 40, 10, 5, 2, 5);
    fillOnly(cr, colour("yellow"));
  }
}

void appIcon(DrawContext& c) {
  cairo_t* cr = c.cr;
  const Rgba bg = c.colourOpt("colour", "sky");
  roundRect(cr, 2, 2, c.w - 4, c.h - 4, c.w * 0.22);
  verticalGradient(cr, 0, c.h, lighter(bg, 0.3), bg);
  cairo_fill_preserve(cr);
  strokeOnly(cr, kInkLine, 3);
  const std::string icon = c.str("icon");
  // Objects are tried before pictograms, so a name known to both is drawn as the object and takes
  // the tint option. A name known to neither ends in the exception from pictogram().
  if (knownObject(icon)) {
    drawObject(cr, icon, c.str("tint", "red"), c.w * 0.15, c.h * 0.15, c.w * 0.7, c.h * 0.7);
  } else {
    pictogram(cr, icon, c.w / 2, c.h / 2, c.w * 0.7, colour("white"));
  }
}

// A ticket. Its scene prints on it, in points from its top-left corner: the passenger's name
// from x 77 at height 73, the two flags centred at (113, 129) and (311, 128), the origin's
// name from x 63 and the destination's from x 260, both at height 178 and up to 100 points
// long. The stub and the barcode keep clear of those.
void ticket(DrawContext& c) {
  cairo_t* cr = c.cr;
  const Rgba col = c.colourOpt("colour", "sky");
  const double stub = c.w * 0.915;
  roundRect(cr, 3, 3, c.w - 6, c.h - 6, 16);
  fillStroke(cr, colour("white"), kInkLine, 4);
  cairo_save(cr);
  roundRect(cr, 3, 3, c.w - 6, c.h - 6, 16);
  // The colour band and the stub are plain rectangles with square corners. The clip cuts them to
  // the card's rounded outline, and the restore lifts it before the lettering.
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, c.w, c.h * 0.3);
  fillOnly(cr, col);
  cairo_rectangle(cr, stub, 0, c.w - stub, c.h);
  fillOnly(cr, lighter(col, 0.5));
  cairo_restore(cr);
  // The band says what the ticket is; the passenger's name is printed under it.
  text(cr, c.fonts, "BOARDING PASS", stub / 2, c.h * 0.16, {c.h * 0.14, colour("white"), kInkLine, 3, stub * 0.8});
  setDash(cr, 8, 6);
  line(cr, stub, 8, stub, c.h - 8, kInkLine, 2.5);
  // Ends the dashes of the tear-off line, or the arrow's outline after it would be broken up too.
  noDash(cr);
  // Where the destination flag is printed, an arrow from the origin flag's place.
  arrowPath(cr, c.w * 0.5, c.h * 0.6, 50, 0);
  fillStroke(cr, col, kInkLine, 2.5);
  cairo_save(cr);
  // The plane is moved to the middle of the stub and then turned a quarter anticlockwise, so it is
  // drawn at (0, 0) in the turned axes.
  cairo_translate(cr, (stub + c.w) / 2, c.h * 0.5);
  cairo_rotate(cr, -kPi / 2);
  pictogram(cr, "plane", 0, 0, 30, colour("white"));
  cairo_restore(cr);
  // The barcode between the two names, under the arrow.
  for (int i = 0; i < 8; ++i) {
    // The bars are 2, 3 and 4 points wide in turn, at a pitch of 8, so at least 4 points stay
    // white between neighbours.
    cairo_rectangle(cr, c.w * 0.45 + i * 8, c.h * 0.86, (i % 3) + 2, c.h * 0.08);
    fillOnly(cr, kInkLine);
  }
}

// The open passport. Its scene puts the photo centred 86 from the left and 138 from the
// bottom, the name and home labels from x 90 at 86 and 69 from the bottom, and the stamp
// mark 85 right and 6 above the centre; the page leaves those places free.
void passport(DrawContext& c) {
  cairo_t* cr = c.cr;
  // The scene places the photo and the two labels from the picture's bottom-left corner; `base=`
  // says how far under the card's bottom that corner lies (a card drawn in a box of the picture).
  const double base = c.h + c.num("base", 0);
  roundRect(cr, 3, 3, c.w - 6, c.h - 6, 14);
  fillStroke(cr, colour("navy"), kInkLine, 4);
  roundRect(cr, 12, 10, c.w - 24, c.h - 20, 8);
  fillStroke(cr, colour("#fff8e6"), darker(colour("cream"), 0.3), 2);
  // The booklet's fold, marked at the top only: the name runs across it lower down.
  line(cr, c.w / 2, 12, c.w / 2, 36, withAlpha(colour("navy"), 0.4), 3);
  // The photo's place is 88 square, so 44 is taken off both ways from its centre at 86 from the
  // left and 138 above base. With a height of 200 and base=20 that centre is at 82 from the top.
  roundRect(cr, 86 - 44, base - 138 - 44, 88, 88, 8);
  fillStroke(cr, colour("#e3f0ff"), withAlpha(colour("navy"), 0.5), 2);
  for (int i = 0; i < 2; ++i) {
    // The rules lie 10 points under the labels' heights: 76 against 86 above the bottom for the
    // name, and 59 against 69 for the home. All of these count from base, so they shift together
    // with the photo.
    line(cr, 90, base - 76 + i * 17, 186, base - 76 + i * 17, withAlpha(colour("grey"), 0.5), 1.5);
  }
  // The stamp mark lands right of the photo, high on the card: the title goes under it.
  pictogram(cr, "plane", c.w * 0.55, 24, 24, colour("sky"));
  text(cr, c.fonts, "PASSPORT", c.w * 0.78, c.h - 24, {15, colour("navy"), {}, 0, 100});
}

void device(DrawContext& c) {
  cairo_t* cr = c.cr;
  roundRect(cr, c.w * 0.12, c.h * 0.16, c.w * 0.76, c.h * 0.68, 22);
  fillStroke(cr, colour("#30343f"), kInkLine, 4);
  roundRect(cr, c.w * 0.18, c.h * 0.24, c.w * 0.64, c.h * 0.52, 10);
  fillOnly(cr, colour("#9fdcff"));
  // The plane is turned a quarter anticlockwise about the screen's centre. Its length is taken
  // from the picture's height, because after the turn it runs up and down.
  cairo_save(cr);
  cairo_translate(cr, c.w / 2, c.h / 2);
  cairo_rotate(cr, -kPi / 2);
  drawPlaneSide(cr, -c.h * 0.16, -c.h * 0.09, c.h * 0.32, c.h * 0.18, colour("white"), colour("red"), 1, false, false);
  cairo_restore(cr);
  for (int s : {-1, 1}) {
    cairo_new_path(cr);
    // The arcs are centred 0.9 radians to either side of straight down, and each is 0.5 radians
    // long, so they lie below the device at its left and right.
    cairo_arc(cr, c.w / 2, c.h * 0.5, c.w * 0.47, kPi / 2 + s * 0.9 - 0.25, kPi / 2 + s * 0.9 + 0.25);
    strokeOnly(cr, colour("orange"), 8);
    arrowPath(cr, c.w / 2 + s * c.w * 0.42, c.h * 0.9, 36, 1);
  }
}

void stickerAd(DrawContext& c) {
  cairo_t* cr = c.cr;
  roundRect(cr, 4, 4, c.w - 8, c.h - 8, 24);
  fillStroke(cr, colour("#fff2f8"), colour("pink"), 6);
  text(cr, c.fonts, "Airport Trip stickers", c.w / 2, 34, {28, colour("magenta"), colour("white"), 3, c.w - 30});
  const char* things[6] = {"plane", "star", "ticket", "home", "globe", "sticker"};
  for (int i = 0; i < 6; ++i) {
    // Three to a row: i = 4 gives column 1, row 1, which lands at half the width and 0.7 of the
    // height. Two rows are all this spacing is laid out for.
    const int column = i % 3, line = i / 3;
    const double x = c.w * (0.2 + 0.3 * column), y = c.h * (0.4 + 0.3 * line);
    circle(cr, x, y, 42);
    fillStroke(cr, colour("white"), kInkLine, 3);
    // The names must exist in the pictogram table. Sky is the ink, which the star and the sticker
    // ignore in favour of their own colours.
    pictogram(cr, things[i], x, y, 60, colour("sky"));
  }
}

// The words of a name, one a line.
std::vector<std::string> wordsOf(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  // The added space closes the last word, which would otherwise never be stored. Repeated spaces
  // make no empty words, and an empty name gives an empty list.
  for (char ch : name + " ") {
    if (ch != ' ') {
      word += ch;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// A question of the parental gate: a name card with the written name of its answer picture in
// capitals, one word a line. Nothing on it hints at the answer's shape or colour, and every
// name is written at the same size, so a child who cannot read has only the letters to go by.
void quest(DrawContext& c) {
  const int q = c.integer("q");
  const char* name = gate::answerNameOfQuestion(q);
  const char* answer = gate::answerPictureOfQuestion(q);
  // A question without an answer stops the run here, before anything is painted and before the
  // pointers are used.
  if (name == nullptr || answer == nullptr) {
    throw std::invalid_argument("question number " + std::to_string(q) + " has no answer picture");
  }
  // The picture named as the answer must also be in the catalogue, so a question cannot be
  // produced whose answer has no row there.
  if (c.catalogue.find(answer) == nullptr) {
    throw std::invalid_argument(std::string("the answer picture ") + answer + " is not in the manifest");
  }
  cairo_t* cr = c.cr;
  roundRect(cr, 3, 3, c.w - 6, c.h - 6, 16);
  fillStroke(cr, colour("#f4f8ff"), kInkLine, 4);
  const double innerW = c.w - 30;
  const double innerH = c.h - 24;
  // One size for every question: the largest at which every word of every name fits a line
  // and the longest name fits the card's height.
  double size = innerH;
  size_t mostLines = 1;
  // This goes through all the answer names, not just the one on this card, since the common size
  // depends on the widest word and the longest name among them. A new long name therefore makes
  // the lettering smaller on the other cards too.
  for (const char* other : gate::kAnswerName) {
    const std::vector<std::string> words = wordsOf(other);
    mostLines = std::max(mostLines, words.size());
    for (const std::string& w : words) {
      // Words are measured at size 100 and scaled from that: 300 points wide in a room of 150
      // allows size 50. The lower bound of 1 avoids a division by zero for a word without width.
      size = std::min(size, innerW * 100 / std::max(1.0, textWidth(cr, c.fonts, w, 100)));
    }
  }
  constexpr double kLineStep = 1.1;
  // The height shares the room among the lines of the longest name: 110 points for two lines at a
  // step of 1.1 allow size 50.
  size = std::min(size, innerH / (kLineStep * static_cast<double>(mostLines)));
  const std::vector<std::string> lines = wordsOf(name);
  const double step = size * kLineStep;
  // The centre of the first line, set so that the block as a whole is centred: three lines begin
  // one step above the middle, and a single line sits right on it.
  const double top = c.h / 2 - step * (static_cast<double>(lines.size()) - 1) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    text(cr, c.fonts, lines[i], c.w / 2, top + step * static_cast<double>(i),
         {size, colour("navy"), kInkLine, 0, innerW});
  }
}

} // namespace

// Lets a caller ask whether a name exists without running into the exception pictogram() throws.
bool knownPictogram(const std::string& name) {
  return pictograms().count(name) != 0;
}

// The way into the table, for the styles here as well as for entries built from other entries. An
// unknown name throws before the context is touched.
void pictogram(cairo_t* cr, const std::string& name, double cx, double cy, double size, Rgba ink) {
  auto it = pictograms().find(name);
  if (it == pictograms().end()) {
    throw std::invalid_argument("unknown pictogram '" + name + "'");
  }
  // Keeps line widths, colours, dashes and transforms set by a drawing from reaching the caller.
  // The path is not part of what cairo saves, so a caller should not count on one it began before
  // this call.
  cairo_save(cr);
  it->second(cr, cx, cy, size, ink);
  cairo_restore(cr);
}

// Enters the styles into the caller's table, each with a list of option names and its drawing
// function. The lists name options that the function reads without a fallback, so they should be
// kept in step with it. Assigning through the brackets replaces an entry that already has the same
// style name.
void addUiStyles(StyleTable& t) {
  t["button"] = {{}, button};
  t["station"] = {{{"letter", "icon"}}, station};
  // Style names are chosen apart from the function names: letter leads to letterButton, key to
  // keypadKey and hand to pointerHand. Renaming a function leaves the style name untouched.
  t["letter"] = {{{"letter"}}, letterButton};
  t["key"] = {{{"label"}}, keypadKey};
  t["numeral"] = {{{"n"}}, numeral};
  t["caption"] = {{{"text"}}, caption};
  t["praise"] = {{{"text"}}, praise};
  t["title"] = {{}, title};
  t["panel"] = {{{"kind"}}, panel};
  t["switch"] = {{}, switchPicture};
  t["glow"] = {{}, glow};
  t["balloon"] = {{}, balloon};
  t["hand"] = {{}, pointerHand};
  t["sparkle"] = {{}, sparkle};
  t["star"] = {{}, starPicture};
  t["cross"] = {{}, crossPicture};
  t["note"] = {{}, note};
  t["arrow"] = {{{"dir"}}, arrow};
  t["mark"] = {{{"kind", "n"}}, mark};
  t["moreframe"] = {{}, moreFrame};
  t["appicon"] = {{{"icon"}}, appIcon};
  t["ticket"] = {{}, ticket};
  t["passport"] = {{}, passport};
  t["device"] = {{}, device};
  t["stickerad"] = {{}, stickerAd};
  t["quest"] = {{{"q"}}, quest};
}

} // namespace assetgen
