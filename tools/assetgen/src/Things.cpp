// Props and furniture: bags, flags, desks and stamps, seats, bins, stains, shelves, the
// scanners, belts and the telephone's parts.
#include "Art.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace assetgen {

namespace {

// Draws the props as vector shapes with cairo, each function painting one picture from the
// options, size and frame number in its DrawContext. addThingStyles enters the functions in a
// style table, and that table is how the code outside reaches them. Shapes are painted back to
// front, so a later shape covers an earlier one and the order of calls matters. Most measures are
// fractions of the picture's width and height, mixed with fixed points for margins and outlines.
// Sprites with several frames choose their pose from c.frame, which counts from 0. Things that
// hold something come in parts, so that the contents can stand between the back and the front.
const Rgba kLine{0.14, 0.12, 0.2, 1};

// Keeps a margin of 3 points on each side, since half of an outline's width falls outside the
// shape it follows: in a picture 100 wide the bag spans 3 to 97.
void bag(DrawContext& c) {
  drawBag(c.cr, c.integer("n"), 3, 3, c.w - 6, c.h - 6);
}

// A drawing as the X-ray shows it: its shape, flat, in one see-through colour.
template <typename Draw> void paintSilhouette(cairo_t* cr, double w, double h, Rgba tint, Draw draw) {
  const OwnedSurface owned(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h)));
  OwnedContext sc(cairo_create(owned.get()));
  draw(sc.get());
  sc.reset();
  silhouette(owned.get(), tint);
  cairo_set_source_surface(cr, owned.get(), 0, 0);
  cairo_paint(cr);
}

// The luggage scanner's screen while bag n is inside: the bag's shape in X-ray blue with what is
// packed in it, dense things orange and soft ones green, on the screen's dark glass.
void xrayBag(DrawContext& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  roundRect(cr, 1.5, 1.5, w - 3, h - 3, 10);
  fillStroke(cr, colour("#0d2740"), kLine, 3);
  for (double y = 8; y < h - 4; y += 6) {
    line(cr, 8, y, w - 8, y, withAlpha(colour("#8ff0ff"), 0.08), 1.5);
  }
  const double bh = h * 0.82, bw = std::min(w * 0.7, bh * 1.35);
  const double bx = (w - bw) / 2, by = (h - bh) / 2;
  paintSilhouette(cr, w, h, {0.35, 0.85, 1.0, 0.55}, [&](cairo_t* sc) { drawBag(sc, c.integer("n"), bx, by, bw, bh); });
  static const char* const packed[] = {"teddy", "shoe", "book", "toothbrush", "mug",  "camera", "headphones",
                                       "duck",  "comb", "ball", "sunglasses", "doll", "toycar"};
  Rng rng = Rng::forName(c.row.path);
  const int count = 3;
  for (int i = 0; i < count; ++i) {
    const char* kind = packed[rng.pick(0, static_cast<int>(std::size(packed)) - 1)];
    const double ow = bw * 0.26, oh = bh * 0.5;
    const double ox = bx + bw * (0.12 + 0.28 * i) + rng.range(-4, 4), oy = by + bh * 0.3 + rng.range(-4, 4);
    const Rgba tint = i % 2 == 0 ? Rgba{1.0, 0.62, 0.2, 0.85} : Rgba{0.45, 0.95, 0.5, 0.8};
    paintSilhouette(cr, w, h, tint, [&](cairo_t* sc) { drawObject(sc, kind, "grey", ox, oy, ow, oh); });
  }
}

void object(DrawContext& c) {
  drawObject(c.cr, c.str("kind"), c.str("colour", "red"), 3, 3, c.w - 6, c.h - 6);
}

void tool(DrawContext& c) {
  drawTool(c.cr, c.str("kind"), 3, 3, c.w - 6, c.h - 6);
}

// Flags: simplified so that all eight differ at a glance.
void flag(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string country = c.str("country");
  // From here on w and h are the flag's own size without its margin, so all the fractions below
  // are parts of the flag and not of the picture.
  const double x = 4, y = 4, w = c.w - 8, h = c.h - 8;
  cairo_save(cr);
  // The clip gives the flag its rounded corners, so the designs can be painted with plain square
  // rectangles that run right to the edges.
  roundRect(cr, x, y, w, h, 6);
  cairo_clip(cr);
  // Takes its box in fractions of the flag: (0, 0.5, 1, 0.5) is the lower half over the full
  // width.
  auto rect = [&](double fx, double fy, double fw, double fh, const char* col) {
    cairo_rectangle(cr, x + w * fx, y + h * fy, w * fw, h * fh);
    fillOnly(cr, colour(col));
  };
  // Paints into any box of the flag, so one drawing serves as the whole flag for the uk and as the
  // upper left quarter for australia. The order is blue ground, white diagonals, red diagonals,
  // then the upright cross in white and in red on top.
  auto unionFlag = [&](double fx, double fy, double fw, double fh) {
    const double ux = x + w * fx, uy = y + h * fy, uw = w * fw, uh = h * fh;
    cairo_rectangle(cr, ux, uy, uw, uh);
    fillOnly(cr, colour("#1f3f8f"));
    line(cr, ux, uy, ux + uw, uy + uh, colour("white"), uh * 0.2);
    line(cr, ux + uw, uy, ux, uy + uh, colour("white"), uh * 0.2);
    line(cr, ux, uy, ux + uw, uy + uh, colour("red"), uh * 0.07);
    line(cr, ux + uw, uy, ux, uy + uh, colour("red"), uh * 0.07);
    // Both arms go into one path and run the same way round, so under cairo's default winding rule
    // their crossing is filled too. The white arm spans 0.42 to 0.58 of the width and the red one
    // 0.46 to 0.54, which leaves a white edge of 0.04 on each side.
    cairo_rectangle(cr, ux + uw * 0.42, uy, uw * 0.16, uh);
    cairo_rectangle(cr, ux, uy + uh * 0.38, uw, uh * 0.24);
    fillOnly(cr, colour("white"));
    cairo_rectangle(cr, ux + uw * 0.46, uy, uw * 0.08, uh);
    cairo_rectangle(cr, ux, uy + uh * 0.43, uw, uh * 0.14);
    fillOnly(cr, colour("red"));
  };
  if (country == "australia") {
    rect(0, 0, 1, 1, "#1f3f8f");
    unionFlag(0, 0, 0.5, 0.5);
    // The large star sits in the quarter below the small union flag; the table that follows holds
    // the centres of the smaller stars on the right half, as fractions of the flag.
    starPath(cr, x + w * 0.25, y + h * 0.75, h * 0.14, h * 0.06, 7);
    fillOnly(cr, colour("white"));
    const double stars[5][2] = {{0.75, 0.2}, {0.62, 0.45}, {0.88, 0.4}, {0.75, 0.8}, {0.82, 0.58}};
    for (const auto& s : stars) {
      starPath(cr, x + w * s[0], y + h * s[1], h * 0.08, h * 0.035, 7);
      fillOnly(cr, colour("white"));
    }
  } else if (country == "indonesia") {
    rect(0, 0, 1, 0.5, "#e01e2b");
    rect(0, 0.5, 1, 0.5, "white");
  } else if (country == "japan") {
    rect(0, 0, 1, 1, "white");
    // The radius comes from the height alone, so the disc stays round whatever the flag's
    // proportions.
    circle(cr, x + w / 2, y + h / 2, h * 0.3);
    fillOnly(cr, colour("#d1002f"));
  } else if (country == "korea") {
    rect(0, 0, 1, 1, "white");
    const double cx = x + w / 2, cy = y + h / 2, r = h * 0.24;
    // cairo_arc joins a line from the current point to the start of the arc if there is one, so
    // the path is cleared first. Angles grow clockwise because y points down: pi to 2 pi is the
    // upper half.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
    fillOnly(cr, colour("#cd2e3a"));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, kPi);
    fillOnly(cr, colour("#0047a0"));
    // Two circles of half the radius turn the straight border into a wave: the red one on the left
    // dips into the blue half, the blue one on the right rises into the red. They must come after
    // both halves. With h = 100, r is 24 and the small circles have radius 12, centred 12 points
    // either side of the middle.
    circle(cr, cx - r / 2, cy, r / 2);
    fillOnly(cr, colour("#cd2e3a"));
    circle(cr, cx + r / 2, cy, r / 2);
    fillOnly(cr, colour("#0047a0"));
    const double bars[4][2] = {{0.18, 0.22}, {0.82, 0.22}, {0.18, 0.78}, {0.82, 0.78}};
    for (const auto& b : bars) {
      for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x + w * b[0], y + h * b[1]);
        // The test is true for the upper left and lower right corners, where both fractions lie on
        // the same side of 0.5, and false for the other two. Diagonally opposite corners thus
        // share a tilt and neighbours mirror each other.
        cairo_rotate(cr, (b[0] < 0.5) == (b[1] < 0.5) ? -0.6 : 0.6);
        // The three bars start at -0.09, -0.02 and 0.05 of the height and are 0.04 thick, so the
        // group spans -0.09 to 0.09 and is centred on the point it turns about.
        cairo_rectangle(cr, -h * 0.12, -h * 0.09 + i * h * 0.07, h * 0.24, h * 0.04);
        fillOnly(cr, colour("black"));
        cairo_restore(cr);
      }
    }
  } else if (country == "uk") {
    unionFlag(0, 0, 1, 1);
  } else if (country == "usa") {
    // Each pass paints a red and a white stripe. In the last pass red takes the thirteenth stripe
    // and white starts at 13/13, the flag's bottom edge, where the clip cuts it away. The divisor
    // is 13.0 because whole-number division would give 0.
    for (int i = 0; i < 7; ++i) {
      rect(0, i * 2 / 13.0, 1, 1 / 13.0, "#b22234");
      rect(0, (i * 2 + 1) / 13.0, 1, 1 / 13.0, "white");
    }
    rect(0, 0, 0.42, 7 / 13.0, "#3c3b6e");
    for (int i = 0; i < 12; ++i) {
      // Four columns and three rows: star 6 lands in column 2 of row 1, counted from 0. The local
      // name line hides the drawing function line inside this loop.
      const int column = i % 4, line = i / 4;
      starPath(cr, x + w * (0.06 + 0.1 * column), y + h * (0.09 + 0.14 * line), h * 0.05, h * 0.02, 5);
      fillOnly(cr, colour("white"));
    }
  } else if (country == "france") {
    // The divisions use 3.0, since 1 / 3 in whole numbers is 0 and the stripes would have no
    // width.
    rect(0, 0, 1 / 3.0, 1, "#0055a4");
    rect(1 / 3.0, 0, 1 / 3.0, 1, "white");
    rect(2 / 3.0, 0, 1 / 3.0, 1, "#ef4135");
  } else if (country == "brazil") {
    rect(0, 0, 1, 1, "#009b3a");
    polygon(cr,
            {x + w * 0.5, y + h * 0.1, x + w * 0.92, y + h * 0.5, x + w * 0.5, y + h * 0.9, x + w * 0.08, y + h * 0.5});
    fillOnly(cr, colour("#fedf00"));
    circle(cr, x + w * 0.5, y + h * 0.5, h * 0.24);
    fillOnly(cr, colour("#002776"));
    cairo_new_path(cr);
    // The white band is the top of a larger circle, radius 0.4 h against the disc's 0.24 h, whose
    // centre lies below the disc's. The negative angles select the part above that centre, so the
    // band arches upwards.
    cairo_arc(cr, x + w * 0.45, y + h * 0.8, h * 0.4, -kPi * 0.62, -kPi * 0.28);
    strokeOnly(cr, colour("white"), h * 0.05);
  } else if (country == "cutenesia") {
    // The game's own home country.
    rect(0, 0, 1, 1, "#ff9ec4");
    rect(0, 0.7, 1, 0.3, "#7fd0ff");
    heartPath(cr, x + w * 0.5, y + h * 0.42, h * 0.24);
    fillStroke(cr, colour("white"), colour("#e0457b"), 3);
  } else {
    // A country without a drawing stops with an error that names it, instead of giving a blank
    // flag.
    throw std::invalid_argument("unknown country '" + country + "'");
  }
  // The restore drops the clip before the outline is drawn; with the clip still set, the outer
  // half of the 3-point line would be cut off.
  cairo_restore(cr);
  roundRect(cr, x, y, w, h, 6);
  strokeOnly(cr, kLine, 3);
}

// Check-in desks and stamps carry their colour and the colour's shape.
void desk(DrawContext& c) {
  cairo_t* cr = c.cr;
  const int n = c.integer("n");
  // The colour and the shape drawn below both come from n, so the two codes agree.
  const Rgba col = codeColour(n);
  roundRect(cr, 4, 6, c.w - 8, c.h * 0.22, 8);
  fillStroke(cr, colour("#f4efe6"), kLine, 3.5);
  roundRect(cr, 10, c.h * 0.24, c.w - 20, c.h * 0.74, 10);
  verticalGradient(cr, c.h * 0.24, c.h, lighter(col, 0.15), darker(col, 0.15));
  // The gradient is the current source here. cairo_fill_preserve keeps the path, so that the next
  // call can outline the same shape; cairo_fill would clear it. The same pair of calls is used
  // wherever a gradient shape has an outline.
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 3.5);
  // The stamp stands in the middle of the desk, so the colour's shape is shown at both ends.
  const double r = c.h * 0.17;
  for (double fx : {0.17, 0.83}) {
    circle(cr, c.w * fx, c.h * 0.62, r * 1.25);
    fillStroke(cr, colour("white"), kLine, 3);
    // The shape stays within its white disc: with h = 100, r is 17, the disc has a radius of 21.25
    // and the shape a size of 14.45.
    codeShape(cr, n, c.w * fx, c.h * 0.63, r * 0.85, 3);
  }
}

void stamp(DrawContext& c) {
  cairo_t* cr = c.cr;
  const int n = c.integer("n");
  const Rgba col = codeColour(n);
  // Knob, handle and base are painted in this order so that each covers the end of the one before:
  // the handle runs down to 0.60 of the height while the base already begins at 0.56.
  circle(cr, c.w / 2, c.h * 0.18, c.w * 0.24);
  fillStroke(cr, col, kLine, 3.5);
  roundRect(cr, c.w * 0.38, c.h * 0.22, c.w * 0.24, c.h * 0.38, 6);
  fillStroke(cr, colour("wood"), kLine, 3.5);
  roundRect(cr, c.w * 0.08, c.h * 0.56, c.w * 0.84, c.h * 0.4, 10);
  fillStroke(cr, col, kLine, 3.5);
  // The shape is filled white because the base under it already has the code colour; the colour
  // itself would not stand out there.
  codeShapePath(cr, n, c.w / 2, c.h * 0.76, c.h * 0.11);
  fillStroke(cr, colour("white"), kLine, 2.5);
}

void counter(DrawContext& c) {
  cairo_t* cr = c.cr;
  roundRect(cr, 4, 4, c.w - 8, 34, 12);
  fillStroke(cr, colour("#f7f2ea"), kLine, 4);
  // The front starts at 36 while the top ends at 38, so the two overlap and no gap shows between
  // them.
  roundRect(cr, 16, 36, c.w - 32, c.h - 40, 10);
  verticalGradient(cr, 36, c.h, colour("#5aa9e6"), colour("#2f6fb0"));
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 4);
  // A light plate under each thing the scene puts on the counter, centred where it stands
  // (plates= their centres across, platey= their middle down, in points of the picture).
  const double plateY = c.num("platey", c.h * 0.6);
  // Plates are 128 by 116 points and do not scale with the picture: a centre at 200 gives a plate
  // from 136 to 264. An empty list draws none.
  for (double x : c.opt().numbers("plates")) {
    roundRect(cr, x - 64, plateY - 58, 128, 116, 10);
    fillOnly(cr, withAlpha(colour("white"), 0.18));
  }
}

void barrier(DrawContext& c) {
  cairo_t* cr = c.cr;
  // Two posts with a strap between them, standing along the queue lane.
  for (double fy : {0.1, 0.9}) {
    roundRect(cr, c.w * 0.3, c.h * fy - 40, c.w * 0.4, 80, 6);
    fillStroke(cr, colour("silver"), kLine, 3);
    circle(cr, c.w * 0.5, c.h * fy - 44, c.w * 0.28);
    fillStroke(cr, colour("silver"), kLine, 3);
  }
  // Painted after the posts so that it crosses in front of them. It starts 30 points above the
  // upper post's middle and ends 30 above the lower one's: with h = 600 the posts are centred at
  // 60 and 540 and the strap runs from 30 to 510.
  roundRect(cr, c.w * 0.38, c.h * 0.1 - 30, c.w * 0.24, c.h * 0.8, 5);
  fillStroke(cr, colour("red"), kLine, 2.5);
  ellipse(cr, c.w * 0.5, c.h - 8, c.w * 0.45, 6);
  fillOnly(cr, withAlpha(colour("black"), 0.2));
}

void queueUnit(DrawContext& c) {
  cairo_t* cr = c.cr;
  // The rail sticks out 4 points on both sides, which puts its end outlines outside the picture.
  // Units set edge to edge therefore show one unbroken rail.
  roundRect(cr, -4, c.h * 0.25, c.w + 8, 16, 6);
  fillStroke(cr, colour("blue"), kLine, 2.5);
  roundRect(cr, c.w / 2 - 9, c.h * 0.18, 18, c.h * 0.72, 5);
  fillStroke(cr, colour("silver"), kLine, 3);
  circle(cr, c.w / 2, c.h * 0.18, 12);
  fillStroke(cr, colour("silver"), kLine, 3);
  ellipse(cr, c.w / 2, c.h * 0.92, 34, 8);
  fillStroke(cr, colour("grey"), kLine, 3);
}

void escalator(DrawContext& c) {
  cairo_t* cr = c.cr;
  // A glass balustrade rising to the right: passengers behind it stay visible.
  const double x0 = 10, y0 = c.h - 20, x1 = c.w, y1 = 40;
  // The glass is a full band high at the right edge and a fifth of that at the foot on the left,
  // so it tapers down to the start of the climb.
  const double band = c.h * 0.32;
  polygon(cr, {x0, y0, x1, y1, x1, y1 + band, x0, y0 + band * 0.2});
  fillOnly(cr, withAlpha(colour("#bfe8ff"), 0.35));
  // A line has no outline of its own, so a wide dark line goes under a narrower coloured one: 16
  // under 10 leaves 3 points of outline on each side.
  line(cr, x0, y0, x1, y1, kLine, 16);
  line(cr, x0, y0, x1, y1, colour("#333a48"), 10);
  polygon(cr, {x0 - 6, y0 + band * 0.2, x1, y1 + band, x1, y1 + band + 22, x0 - 6, y0 + band * 0.2 + 22});
  fillStroke(cr, colour("silver"), kLine, 3);
}

void seatRow(DrawContext& c) {
  cairo_t* cr = c.cr;
  const int seats = 5;
  const double sw = c.w / seats;
  for (int i = 0; i < seats; ++i) {
    const double x = i * sw;
    roundRect(cr, x + 10, 6, sw - 20, c.h * 0.55, 22);
    fillStroke(cr, colour("#2b7bd6"), kLine, 4);
    roundRect(cr, x + 6, c.h * 0.5, sw - 12, c.h * 0.22, 14);
    fillStroke(cr, colour("#5aa0f0"), kLine, 4);
    // The leg is a tenth of the seat's width and starts at 0.45 of it, which centres it. It starts
    // at 0.7 of the height, just inside the cushion's lower edge at 0.72.
    roundRect(cr, x + sw * 0.45, c.h * 0.7, sw * 0.1, c.h * 0.28, 4);
    fillStroke(cr, colour("steel"), kLine, 3);
  }
  // One bar joins all the seats. It is drawn after the loop so that it lies over every leg.
  roundRect(cr, 0, c.h * 0.9, c.w, c.h * 0.08, 4);
  fillStroke(cr, colour("steel"), kLine, 3);
}

// A cabin seat of the in-flight meal, seen from the aisle.
void seat(DrawContext& c) {
  cairo_t* cr = c.cr;
  const Rgba col = c.colourOpt("colour", "#3d7fd9");
  roundRect(cr, c.w * 0.12, 4, c.w * 0.76, c.h * 0.72, 26);
  fillStroke(cr, col, kLine, 4);
  roundRect(cr, c.w * 0.24, 12, c.w * 0.52, c.h * 0.14, 10);
  fillStroke(cr, colour("white"), kLine, 3);
  roundRect(cr, c.w * 0.04, c.h * 0.62, c.w * 0.92, c.h * 0.3, 16);
  fillStroke(cr, lighter(col, 0.2), kLine, 4);
  // Each armrest is 0.14 wide, so starting at 0.02 and 0.84 leaves the same 0.02 free at either
  // side. They come last and lie over the back and the cushion.
  for (double fx : {0.02, 0.84}) {
    roundRect(cr, c.w * fx, c.h * 0.5, c.w * 0.14, c.h * 0.2, 6);
    fillStroke(cr, colour("steel"), kLine, 3);
  }
}

void cushion(DrawContext& c) {
  roundRect(c.cr, 4, 4, c.w - 8, c.h - 8, 18);
  verticalGradient(c.cr, 0, c.h, colour("#6aa6f0"), colour("#2b6cc0"));
  cairo_fill_preserve(c.cr);
  strokeOnly(c.cr, kLine, 4);
}

// Seat belt: frame 1 open (two loose ends), frame 2 closed (buckled across).
void seatBelt(DrawContext& c) {
  cairo_t* cr = c.cr;
  // c.frame counts from 0, so the second frame has the number 1.
  const bool closed = c.frame == 1;
  const Rgba strap = colour("#3a3f52");
  if (closed) {
    roundRect(cr, 4, c.h * 0.25, c.w - 8, c.h * 0.5, 4);
    fillStroke(cr, strap, kLine, 2);
    roundRect(cr, c.w / 2 - 16, 3, 32, c.h - 6, 5);
    fillStroke(cr, colour("silver"), kLine, 2.5);
    roundRect(cr, c.w / 2 - 8, c.h * 0.3, 16, c.h * 0.4, 3);
    fillOnly(cr, colour("red"));
  } else {
    // Both strap ends go into one path and are painted by a single call, which relies on roundRect
    // adding to the path rather than starting a new one.
    roundRect(cr, 4, c.h * 0.25, c.w * 0.32, c.h * 0.5, 4);
    roundRect(cr, c.w * 0.64, c.h * 0.25, c.w * 0.32, c.h * 0.5, 4);
    fillStroke(cr, strap, kLine, 2);
    // The left half carries the wide buckle and the right half the narrow tongue, with a gap
    // between: at a width of 200 the buckle spans 68 to 88 and the tongue 120 to 130.
    roundRect(cr, c.w * 0.34, 4, 20, c.h - 8, 4);
    fillStroke(cr, colour("silver"), kLine, 2.5);
    roundRect(cr, c.w * 0.6, c.h * 0.3, 10, c.h * 0.4, 2);
    fillStroke(cr, colour("silver"), kLine, 2);
  }
}

// Overhead lockers: the closed frame and the open frame.
void locker(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string side = c.str("side");
  // The second frame is the open one for the right side and the closed one for any other side:
  // right gives closed, open; left gives open, closed.
  const bool open = (side == "right") == (c.frame == 1);
  roundRect(cr, 6, 20, c.w - 12, c.h - 60, 26);
  fillStroke(cr, colour("#e8ecf3"), kLine, 4);
  if (open) {
    roundRect(cr, 22, 40, c.w - 44, c.h - 110, 16);
    fillOnly(cr, colour("#4a5468"));
    drawBag(cr, 3, c.w * 0.2, c.h * 0.3, c.w * 0.36, c.h * 0.32);
    // The opened door hangs below the body, which ends 40 points above the picture's bottom to
    // make room for it. It starts 12 points higher than that and is painted last, so it covers the
    // body's lower edge.
    polygon(cr, {16, c.h - 52, c.w - 16, c.h - 52, c.w - 30, c.h - 4, 30, c.h - 4});
    fillStroke(cr, colour("#d5dbe6"), kLine, 4);
  } else {
    roundRect(cr, 22, 40, c.w - 44, c.h - 110, 16);
    fillStroke(cr, colour("#d5dbe6"), kLine, 3);
    roundRect(cr, c.w / 2 - 40, c.h - 100, 80, 18, 8);
    fillStroke(cr, colour("steel"), kLine, 3);
  }
}

// Armrests: one frame lowered, the other raised (which one depends on the side).
void armrest(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string side = c.str("side");
  // Same test as in locker: the right side is raised in its second frame, any other side in its
  // first.
  const bool raised = (side == "right") == (c.frame == 1);
  if (raised) {
    roundRect(cr, c.w * 0.3, 3, c.w * 0.4, c.h - 6, 8);
  } else {
    roundRect(cr, 3, c.h * 0.55, c.w - 6, c.h * 0.4, 8);
  }
  // Both branches above only lay down a path; this one call paints whichever was chosen.
  fillStroke(cr, colour("steel"), kLine, 3);
}

// Seat backs: frame 1 reclined (tilted back, lower), frame 2 upright.
void seatBack(DrawContext& c) {
  cairo_t* cr = c.cr;
  const bool upright = c.frame == 1;
  cairo_save(cr);
  if (!upright) {
    // The steps act on the shape in reverse order: the bottom centre moves to the origin, the seat
    // back turns about it, is squashed to 0.8 of its height and moves back. The bottom centre
    // therefore stays put while the top leans to the left by about 0.18 of the height.
    cairo_translate(cr, c.w / 2, c.h);
    cairo_scale(cr, 1, 0.8);
    cairo_rotate(cr, -0.18);
    cairo_translate(cr, -c.w / 2, -c.h);
  }
  roundRect(cr, c.w * 0.1, 6, c.w * 0.8, c.h - 12, 26);
  verticalGradient(cr, 0, c.h, colour("#5b96e8"), colour("#2b65b8"));
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 4);
  roundRect(cr, c.w * 0.22, 14, c.w * 0.56, c.h * 0.18, 10);
  fillStroke(cr, colour("white"), kLine, 3);
  cairo_restore(cr);
}

// The trash bin with its lid: frame 1 closed, frame 2 open. The body takes the lower part so
// that whatever lies on it stays visible.
void bin(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string kind = c.str("kind", "lid");
  const Rgba col = c.colourOpt("colour", "green");
  // The small bin has a higher body, with less space kept free above it for the lid.
  const double top = kind == "small" ? c.h * 0.22 : c.h * 0.3;
  polygon(cr, {c.w * 0.12, top, c.w * 0.88, top, c.w * 0.8, c.h - 4, c.w * 0.2, c.h - 4});
  verticalGradient(cr, top, c.h, lighter(col, 0.1), darker(col, 0.2));
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 4);
  // The grooves draw together towards the bottom, as the sides do: the first goes from 0.35 to
  // 0.36 of the width, the middle one stays at 0.5, and the third goes from 0.65 to 0.64.
  for (int i = 1; i < 4; ++i) {
    line(cr, c.w * (0.2 + 0.15 * i), top + 16, c.w * (0.22 + 0.14 * i), c.h - 18, darker(col, 0.35), 3);
  }
  // The recycling arrows say what the bin is for.
  pictogram(cr, "undo", c.w / 2, top + (c.h - top) * 0.5, c.w * 0.32, colour("white"));
  // A bin of any other kind keeps its lid shut in every frame.
  const bool open = kind == "lid" && c.frame == 1;
  if (open) {
    cairo_save(cr);
    // The rim's left end becomes the origin and so the hinge. The negative angle turns against the
    // clock, about 69 degrees, which swings the lid's free right end upwards.
    cairo_translate(cr, c.w * 0.1, top);
    cairo_rotate(cr, -1.2);
    roundRect(cr, 0, -16, c.w * 0.82, 16, 6);
    fillStroke(cr, darker(col, 0.15), kLine, 4);
    cairo_restore(cr);
  } else {
    // The lid reaches 2 points below the rim and the knob 2 points into the lid, so the parts join
    // without a gap.
    roundRect(cr, c.w * 0.06, top - 16, c.w * 0.88, 18, 6);
    fillStroke(cr, darker(col, 0.15), kLine, 4);
    roundRect(cr, c.w * 0.4, top - 26, c.w * 0.2, 12, 4);
    fillStroke(cr, darker(col, 0.3), kLine, 3);
  }
}

// The shadow fills the whole picture, so the row's size sets its shape; only the strength is an
// option.
void shadow(DrawContext& c) {
  dropShadow(c.cr, c.w / 2, c.h / 2, c.w / 2, c.h / 2, c.num("alpha", 0.35));
}

// Dirt: puddles, stains and crusts with a ragged outline, and the cleaning liquid.
void blob(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int lobes) {
  cairo_new_path(cr);
  // A random start angle turns the lobes, so two blobs of the same size and lobe count need not
  // look alike. Each draw moves the caller's generator on: an added or removed draw here also
  // changes what the caller draws afterwards.
  const double phase = rng.range(0, 2 * kPi);
  // Four steps per lobe are enough to show each bulge while keeping the edge ragged. The end is
  // included: 5 lobes give 20 steps and 21 points, the last at the same angle as the first.
  for (int i = 0; i <= lobes * 4; ++i) {
    const double a = 2 * kPi * i / (lobes * 4);
    // The factor runs from 0.64 to 1.0, since the sine adds at most 0.18 either way to 0.82. The
    // outline thus never goes beyond rx and ry, and callers need to allow only for the line's
    // width. The closing point takes no random offset.
    const double k = 0.82 + 0.18 * std::sin(a * lobes + phase + (i == lobes * 4 ? 0 : rng.range(-0.3, 0.3)));
    const double x = cx + std::cos(a) * rx * k, y = cy + std::sin(a) * ry * k;
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void dirt(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string kind = c.str("kind");
  // The generator is set up from the row's path, so a picture's shape does not depend on which
  // others were drawn before it. A row with another path gets another sequence.
  Rng rng = Rng::forName(c.row.path);
  if (kind == "puddle") {
    // A blob reaches its radii at most, so these keep it 4 points from the edge, enough for the
    // outer half of the 3-point outline.
    blob(cr, rng, c.w / 2, c.h / 2, c.w / 2 - 4, c.h / 2 - 4, 5);
    fillStroke(cr, withAlpha(colour("#6fb8ff"), 0.75), withAlpha(colour("#2f78c8"), 0.9), 3);
    ellipse(cr, c.w * 0.35, c.h * 0.38, c.w * 0.12, c.h * 0.1);
    fillOnly(cr, withAlpha(colour("white"), 0.7));
  } else if (kind == "stain") {
    blob(cr, rng, c.w / 2, c.h / 2, c.w / 2 - 4, c.h / 2 - 4, 4);
    fillStroke(cr, colour("#8d6b3f"), colour("#5a4020"), 3);
    for (int i = 0; i < 4; ++i) {
      circle(cr, rng.range(c.w * 0.25, c.w * 0.75), rng.range(c.h * 0.25, c.h * 0.75), rng.range(3, 6));
      fillOnly(cr, colour("#6b4f2a"));
    }
  } else if (kind == "crust") {
    // The lobe count is drawn before blob starts, because arguments are evaluated before the call,
    // so it takes the generator's first number and the outline the ones after.
    blob(cr, rng, c.w / 2, c.h / 2, c.w / 2 - 3, c.h / 2 - 3, rng.pick(5, 8));
    fillStroke(cr, colour("#b59b4a"), colour("#6f5a20"), 3);
    circle(cr, c.w * 0.4, c.h * 0.45, 4);
    fillOnly(cr, colour("#7a6428"));
  } else {
    // Cleaning liquid: hangs from its top edge (the sprite's anchor) like a drip.
    cairo_new_path(cr);
    // The drop is symmetrical: the control points on the way down at 0.95 and 0.6 of the width are
    // mirrored at 0.4 and 0.05 on the way back up. Every kind not named above ends up here.
    cairo_move_to(cr, c.w * 0.1, 4);
    cairo_line_to(cr, c.w * 0.9, 4);
    cairo_curve_to(cr, c.w * 0.95, c.h * 0.6, c.w * 0.6, c.h * 0.95, c.w * 0.5, c.h - 3);
    cairo_curve_to(cr, c.w * 0.4, c.h * 0.95, c.w * 0.05, c.h * 0.6, c.w * 0.1, 4);
    cairo_close_path(cr);
    fillStroke(cr, withAlpha(colour("lime"), 0.85), colour("green"), 3);
    ellipse(cr, c.w * 0.38, c.h * 0.35, c.w * 0.1, c.h * 0.12);
    fillOnly(cr, withAlpha(colour("white"), 0.7));
  }
}

void trash(DrawContext& c) {
  cairo_t* cr = c.cr;
  const int n = c.integer("n");
  const double w = c.w, h = c.h;
  // Numbers outside 1 to 6 get the sweet wrapper and raise no error.
  switch (n) {
  case 1: // crumpled paper
  {
    // The fixed seed gives every crumpled paper the same folds, whatever its row. The braces
    // around this case are needed: C++ does not let the later cases jump past an initialised
    // variable in the same scope.
    Rng rng(5);
    blob(cr, rng, w / 2, h / 2, w * 0.42, h * 0.4, 7);
    fillStroke(cr, colour("white"), kLine, 3);
    line(cr, w * 0.3, h * 0.35, w * 0.6, h * 0.6, colour("grey"), 2);
    line(cr, w * 0.6, h * 0.3, w * 0.4, h * 0.7, colour("grey"), 2);
    break;
  }
  case 2: // drink can
    roundRect(cr, w * 0.25, h * 0.12, w * 0.5, h * 0.78, 8);
    fillStroke(cr, colour("red"), kLine, 3);
    cairo_rectangle(cr, w * 0.25, h * 0.4, w * 0.5, h * 0.16);
    fillOnly(cr, colour("white"));
    break;
  case 3: // banana peel
    for (int i = -1; i <= 1; ++i) {
      cairo_save(cr);
      // The three strips share this turning point, at -0.8, 0 and 0.8 radians. Each ellipse is
      // centred 0.22 h above it and is 0.26 h from centre to tip, so all of them reach 0.04 h past
      // the point and overlap there.
      cairo_translate(cr, w / 2, h * 0.62);
      cairo_rotate(cr, i * 0.8);
      ellipse(cr, 0, -h * 0.22, w * 0.1, h * 0.26);
      fillStroke(cr, colour("yellow"), kLine, 3);
      cairo_restore(cr);
    }
    break;
  case 4: // bottle
    drawObject(cr, "bottle", "sky", w * 0.12, h * 0.05, w * 0.76, h * 0.9);
    break;
  case 5: // juice box
    roundRect(cr, w * 0.22, h * 0.2, w * 0.56, h * 0.72, 5);
    fillStroke(cr, colour("orange"), kLine, 3);
    line(cr, w * 0.6, h * 0.2, w * 0.7, h * 0.05, colour("pink"), 4);
    circle(cr, w * 0.5, h * 0.56, w * 0.14);
    fillStroke(cr, colour("yellow"), kLine, 2);
    break;
  case 6: // apple core
    ellipse(cr, w / 2, h * 0.55, w * 0.16, h * 0.3);
    fillStroke(cr, colour("cream"), kLine, 3);
    ellipse(cr, w / 2, h * 0.22, w * 0.26, h * 0.12);
    ellipse(cr, w / 2, h * 0.86, w * 0.24, h * 0.1);
    fillStroke(cr, colour("red"), kLine, 3);
    line(cr, w / 2, h * 0.12, w * 0.55, h * 0.02, colour("brown"), 3);
    break;
  default: // sweet wrapper
    drawObject(cr, "candy", "purple", w * 0.05, h * 0.15, w * 0.9, h * 0.7);
    break;
  }
}

void tissueRoll(DrawContext& c) {
  drawTool(c.cr, c.flag("full") ? "tissue" : "tissueempty", 3, 3, c.w - 6, c.h - 6);
}

void shelf(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string kind = c.str("kind");
  const Rgba col = c.colourOpt("colour", "wood");
  if (kind == "tall" || kind == "wall") {
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 8);
    fillStroke(cr, darker(col, 0.25), kLine, 4);
    roundRect(cr, 14, 14, c.w - 28, c.h - 28, 4);
    fillOnly(cr, darker(col, 0.45));
    // Evenly spaced, or with boards= at those tops (points from the picture's top) between the top
    // and the bottom board: where the things the room puts on the shelf stand.
    std::vector<double> tops = c.opt().numbers("boards");
    if (tops.empty()) {
      const int boards = kind == "tall" ? 5 : 4;
      for (int i = 1; i < boards; ++i) {
        tops.push_back(10 + i * (c.h - 30) / boards);
      }
    }
    tops.insert(tops.begin(), 10);
    tops.push_back(c.h - 20);
    for (const double y : tops) {
      roundRect(cr, 6, y, c.w - 12, 14, 4);
      fillStroke(cr, col, kLine, 3);
    }
  } else {
    // A shelf board with brackets.
    roundRect(cr, 4, c.h * 0.55, c.w - 8, c.h * 0.18, 6);
    fillStroke(cr, col, kLine, 4);
    for (double fx : {0.15, 0.85}) {
      polygon(cr, {c.w * fx - 8, c.h * 0.72, c.w * fx + 8, c.h * 0.72, c.w * fx + 8, c.h * 0.95});
      fillStroke(cr, darker(col, 0.3), kLine, 3);
    }
  }
}

void basin(DrawContext& c) {
  cairo_t* cr = c.cr;
  const Rgba col = c.colourOpt("colour", "sky");
  // The inside is a picture of its own, so that whatever lies in the basin can be placed between
  // it and the outer bowl.
  if (c.str("part") == "inside") {
    ellipse(cr, c.w / 2, c.h * 0.4, c.w / 2 - 4, c.h * 0.35);
    fillStroke(cr, darker(col, 0.35), kLine, 4);
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, 4, c.h * 0.2);
    cairo_line_to(cr, c.w - 4, c.h * 0.2);
    cairo_curve_to(cr, c.w - 10, c.h * 0.9, c.w * 0.7, c.h - 4, c.w / 2, c.h - 4);
    cairo_curve_to(cr, c.w * 0.3, c.h - 4, 10, c.h * 0.9, 4, c.h * 0.2);
    cairo_close_path(cr);
    verticalGradient(cr, 0, c.h, lighter(col, 0.2), darker(col, 0.2));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 4);
    // The rim is painted last to cover the bowl's straight upper edge, which lies at the same
    // height, and so gives it a round opening.
    ellipse(cr, c.w / 2, c.h * 0.2, c.w / 2 - 4, 8);
    fillStroke(cr, lighter(col, 0.4), kLine, 3);
  }
}

void table(DrawContext& c) {
  cairo_t* cr = c.cr;
  roundRect(cr, 4, 8, c.w - 8, 26, 8);
  fillStroke(cr, colour("wood"), kLine, 4);
  for (double fx : {0.12, 0.88}) {
    // The legs start at 32 and the table top ends at 34, so they join without a gap.
    roundRect(cr, c.w * fx - 9, 32, 18, c.h - 36, 5);
    fillStroke(cr, darker(colour("wood"), 0.2), kLine, 3);
  }
}

void chair(DrawContext& c) {
  cairo_t* cr = c.cr;
  roundRect(cr, c.w * 0.15, 4, c.w * 0.7, c.h * 0.5, 14);
  fillStroke(cr, colour("orange"), kLine, 4);
  roundRect(cr, c.w * 0.06, c.h * 0.48, c.w * 0.88, c.h * 0.14, 8);
  fillStroke(cr, lighter(colour("orange"), 0.2), kLine, 4);
  for (double fx : {0.16, 0.84}) {
    roundRect(cr, c.w * fx - 6, c.h * 0.6, 12, c.h * 0.38, 4);
    fillStroke(cr, colour("steel"), kLine, 3);
  }
}

// The wicker basket of the lost-and-found room and the lost-and-found basket of the cleaning games.
void basket(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string part = c.str("part", "whole");
  const Rgba col = c.colourOpt("colour", "#d9a35b");
  if (part == "inside") {
    ellipse(cr, c.w / 2, c.h * 0.35, c.w / 2 - 4, c.h * 0.3);
    fillStroke(cr, darker(col, 0.45), kLine, 4);
    // Covers the lower half of the opening's ellipse, which leaves the upper half as the far rim
    // with the back wall below it.
    cairo_rectangle(cr, 4, c.h * 0.35, c.w - 8, c.h * 0.6);
    fillOnly(cr, darker(col, 0.2));
    return;
  }
  // The front part fills its picture almost to the top, while the whole basket keeps the upper
  // quarter free. Everything below is measured from top, so both share one drawing.
  const double top = part == "front" ? 4 : c.h * 0.25;
  polygon(cr, {4, top, c.w - 4, top, c.w - 18, c.h - 4, 18, c.h - 4});
  fillStroke(cr, col, kLine, 4);
  for (int i = 1; i < 4; ++i) {
    const double y = top + (c.h - top) * i / 4;
    line(cr, 10, y, c.w - 10, y, darker(col, 0.3), 3);
  }
  // The upright canes lean 4 points towards the middle at the bottom, following the sides: the
  // first three to the right, the others to the left.
  for (int i = 1; i < 8; ++i) {
    line(cr, c.w * i / 8.0, top + 4, c.w * i / 8.0 + (i < 4 ? 4 : -4), c.h - 8, darker(col, 0.25), 2);
  }
  roundRect(cr, 0, top - 6, c.w, 14, 6);
  fillStroke(cr, darker(col, 0.1), kLine, 3.5);
  if (c.has("icon")) {
    // The badge is centred between the rim and the bottom, 4 points lower: with h = 200 the whole
    // basket has its top at 50 and the badge at 129. It is sized by the shorter side, so it fits
    // narrow and flat baskets alike.
    circle(cr, c.w / 2, (top + c.h) / 2 + 4, std::min(c.w, c.h) * 0.2);
    fillStroke(cr, colour("white"), kLine, 3);
    pictogram(cr, c.str("icon"), c.w / 2, (top + c.h) / 2 + 4, std::min(c.w, c.h) * 0.32, colour("white"));
  }
}

// Baskets at the end of the sorting belts: colour-coded, with the colour's shape on the front.
void sortBasket(DrawContext& c) {
  cairo_t* cr = c.cr;
  const int n = c.integer("n");
  const Rgba col = codeColour(n);
  // The inside part is finished and returned here; all that follows is the front, which stands
  // before the items dropped in.
  if (c.str("part") == "inside") {
    ellipse(cr, c.w / 2, c.h * 0.3, c.w / 2 - 4, c.h * 0.22);
    fillStroke(cr, darker(col, 0.5), kLine, 4);
    polygon(cr, {4, c.h * 0.3, c.w - 4, c.h * 0.3, c.w - 14, c.h - 4, 14, c.h - 4});
    fillStroke(cr, darker(col, 0.25), kLine, 4);
    return;
  }
  polygon(cr, {4, 8, c.w - 4, 8, c.w - 14, c.h - 4, 14, c.h - 4});
  verticalGradient(cr, 0, c.h, lighter(col, 0.15), darker(col, 0.15));
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 4);
  roundRect(cr, 0, 2, c.w, 14, 6);
  fillStroke(cr, lighter(col, 0.3), kLine, 3);
  // The white disc sets the shape off from the front, which has the same code colour.
  circle(cr, c.w / 2, c.h * 0.58, c.h * 0.3);
  fillStroke(cr, colour("white"), kLine, 3);
  codeShape(cr, n, c.w / 2, c.h * 0.59, c.h * 0.2, 3);
}

void lfBasket(DrawContext& c) {
  cairo_t* cr = c.cr;
  const Rgba col = colour("#4aa3df");
  if (c.str("part") == "inside") {
    ellipse(cr, c.w / 2, c.h * 0.3, c.w / 2 - 4, c.h * 0.24);
    fillStroke(cr, darker(col, 0.5), kLine, 4);
    polygon(cr, {4, c.h * 0.3, c.w - 4, c.h * 0.3, c.w - 16, c.h - 4, 16, c.h - 4});
    fillStroke(cr, darker(col, 0.2), kLine, 4);
    return;
  }
  polygon(cr, {4, 10, c.w - 4, 10, c.w - 16, c.h - 4, 16, c.h - 4});
  verticalGradient(cr, 0, c.h, lighter(col, 0.15), darker(col, 0.1));
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 4);
  roundRect(cr, 0, 2, c.w, 14, 6);
  fillStroke(cr, lighter(col, 0.3), kLine, 3);
  // A teddy and a question mark: this basket is for lost things, not for rubbish.
  drawObject(cr, "teddy", "brown", c.w / 2 - 48, 22, 44, c.h - 34);
  // Teddy and question mark are placed in points from the middle, not in fractions of the width,
  // so they stay together on a wider basket. The teddy ends 4 points left of the middle and the
  // mark is centred 26 right of it.
  pictogram(cr, "question", c.w / 2 + 26, c.h * 0.58, c.h * 0.5, colour("white"));
}

// Scanner machine parts.
void scanner(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string part = c.str("part");
  if (part == "conveyor") {
    // The guard along the back of the belt: the officer stands behind it, his shoes out of
    // sight, not on the belt.
    roundRect(cr, 8, 22, c.w - 16, 40, 8);
    verticalGradient(cr, 22, 62, colour("#dfe4ec"), colour("#b4bdcb"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 3);
    line(cr, 20, 34, c.w - 20, 34, withAlpha(colour("white"), 0.7), 3);
    // Belt surface 63 points below the top edge, where the bag rides.
    roundRect(cr, 4, 55, c.w - 8, 34, 16);
    fillStroke(cr, colour("#3a3f52"), kLine, 4);
    for (int i = 0; i < 16; ++i) {
      line(cr, 20 + i * (c.w - 40) / 15.0, 60, 20 + i * (c.w - 40) / 15.0, 84, colour("#5a6074"), 3);
    }
    roundRect(cr, 20, 88, c.w - 40, 40, 6);
    fillStroke(cr, colour("#c9cfda"), kLine, 4);
    for (double fx : {0.1, 0.5, 0.9}) {
      roundRect(cr, c.w * fx - 10, 126, 20, c.h - 130, 4);
      fillStroke(cr, colour("steel"), kLine, 3);
    }
  } else if (part == "inside") {
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 20);
    fillStroke(cr, colour("#2b3040"), kLine, 4);
    roundRect(cr, 30, 30, c.w - 60, c.h - 80, 14);
    fillOnly(cr, colour("#161a24"));
  } else {
    // Casing: the bag disappears into it; the screen on top shows an X-ray bag.
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 24);
    verticalGradient(cr, 0, c.h, colour("#e6ebf2"), colour("#aab4c4"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 4);
    roundRect(cr, c.w * 0.2, 18, c.w * 0.6, c.h * 0.3, 10);
    fillStroke(cr, colour("#173b5c"), kLine, 3);
    roundRect(cr, c.w * 0.38, 34, c.w * 0.24, c.h * 0.16, 6);
    strokeOnly(cr, colour("#8ff0ff"), 3);
    for (int i = 0; i < 6; ++i) {
      roundRect(cr, 10 + i * 16, c.h * 0.45, 12, c.h * 0.45, 4);
      fillStroke(cr, colour("#ffb347"), kLine, 2);
    }
    starPath(cr, c.w * 0.75, c.h * 0.7, 22, 9, 3);
    fillStroke(cr, colour("yellow"), kLine, 2.5);
  }
}

void detector(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string part = c.str("part");
  const Rgba body = colour("#d9dee8");
  if (part == "inner") {
    // The back pillar with the detector head reaching left. The scene sets its two lamps (36
    // points across) on the head, centred 31 and 73 points from the picture's left and 26 and
    // 67 points from its top; the head's dark panel holds both with room around them.
    roundRect(cr, c.w - 71, 20, 50, c.h - 44, 12);
    fillStroke(cr, body, kLine, 4);
    // Painted after the pillar so that the head covers the pillar's upper end.
    roundRect(cr, 4, 2, c.w - 20, 100, 18);
    fillStroke(cr, body, kLine, 4);
    // The lamps reach 18 points around their centres, so together they take up 13 to 91 across and
    // 8 to 85 down. The panel spans 9 to 97 and 5 to 97. If the scene moves the lamps, this has to
    // follow.
    roundRect(cr, 9, 5, 88, 92, 12);
    fillOnly(cr, colour("#3a4256"));
  } else {
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 14);
    verticalGradient(cr, 0, c.h, lighter(body, 0.2), darker(body, 0.15));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 4);
    for (int i = 0; i < 5; ++i) {
      circle(cr, c.w / 2, 50 + i * 40, 6);
      fillOnly(cr, colour("#7f8aa0"));
    }
  }
}

// Detector lamps: frame 1 off, frame 2 lit.
void lamp(DrawContext& c) {
  cairo_t* cr = c.cr;
  const Rgba col = c.colourOpt("colour", "green");
  const bool lit = c.frame == 1;
  circle(cr, c.w / 2, c.h / 2, c.w / 2 - 2);
  if (lit) {
    // Both branches set only the source and leave the circle's path as it is, so the fill and
    // outline after them serve lit and unlit lamps alike. The bright spot lies up and left of the
    // centre.
    radialGradient(cr, c.w * 0.4, c.h * 0.4, c.w / 2, lighter(col, 0.6), col);
  } else {
    setColour(cr, darker(col, 0.6));
  }
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 2.5);
}

} // namespace

void drawApronLights(cairo_t* cr, double x, double y, double w, double h) {
  roundRect(cr, x + 4, y + h * 0.45, w - 8, h * 0.4, 6);
  fillStroke(cr, colour("#59606f"), kLine, 3);
  for (int i = 0; i < 6; ++i) {
    const double lx = x + 20 + i * (w - 40) / 5.0;
    circle(cr, lx, y + h * 0.4, 8);
    radialGradient(cr, lx, y + h * 0.4, 12, colour("#fff6a0"), colour("orange"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 2);
  }
}

namespace {

void apronLights(DrawContext& c) {
  drawApronLights(c.cr, 0, 0, c.w, c.h);
}

void bodyScanner(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string part = c.str("part");
  if (part == "inside") {
    // Steel blue rather than night blue: a passenger with dark hair still stands out.
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 40);
    verticalGradient(cr, 0, c.h, colour("#6d93bd"), colour("#46688f"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 4);
    for (int i = 0; i < 10; ++i) {
      line(cr, 30, 40 + i * (c.h - 80) / 9.0, c.w - 30, 40 + i * (c.h - 80) / 9.0, withAlpha(colour("#8ff0ff"), 0.15),
           2);
    }
  } else if (part == "outside") {
    // A frame: the opening stays transparent so the passenger can be seen inside.
    cairo_new_path(cr);
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 60);
    roundRect(cr, 60, 70, c.w - 120, c.h - 70, 40);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    verticalGradient(cr, 0, c.h, colour("#eef2f7"), colour("#b9c3d2"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 3; ++i) {
      circle(cr, c.w / 2 + (i - 1) * 40, 36, 10);
      fillStroke(cr, i == 1 ? colour("lime") : colour("sky"), kLine, 2);
    }
  } else {
    // A low step in the lower half of the picture: the passenger's legs show down to it, so
    // what the scene hides low on the body lies on the legs rather than on the machine. It runs
    // on past the bottom of the picture, which is the bottom of the screen: the passenger's
    // shoes stand behind it, not below the machine.
    const double top = c.h * 0.5;
    roundRect(cr, 4, top, c.w - 8, c.h - top + 30, 18);
    verticalGradient(cr, top, c.h, colour("#cfd6e2"), colour("#8d98aa"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 4);
    const double mid = top + 28;
    for (int i = 0; i < 4; ++i) {
      const double x = c.w * 0.5 + (i - 1.5) * 30 - 10;
      polygon(cr, {x, mid - 8, x + 20, mid - 8, x + 10, mid + 8});
      fillOnly(cr, colour("yellow"));
    }
  }
}

// The body scanner's tray, seen from the front: its inside (the far rim and the floor) behind
// what is put in it, and a low front lip in front. The scene drops items with their centres 35
// to 107 points above the picture's bottom edge: the back reaches that high and the lip stays
// below it, so they lie in the tray and show.
void tray(DrawContext& c) {
  cairo_t* cr = c.cr;
  const Rgba col = colour("#9aa6b8");
  if (c.str("part") == "inside") {
    polygon(cr, {4, c.h * 0.2, c.w - 4, c.h * 0.2, c.w - 20, c.h - 4, 20, c.h - 4});
    fillStroke(cr, darker(col, 0.45), kLine, 4);
    ellipse(cr, c.w / 2, c.h * 0.2, c.w / 2 - 4, c.h * 0.12);
    fillStroke(cr, darker(col, 0.25), kLine, 4);
  } else {
    // The lip takes only the part below 0.74 of the height, while the back begins at 0.2. A higher
    // lip would hide more of what lies in the tray.
    polygon(cr, {6, c.h * 0.74, c.w - 6, c.h * 0.74, c.w - 20, c.h - 4, 20, c.h - 4});
    verticalGradient(cr, c.h * 0.74, c.h, lighter(col, 0.2), darker(col, 0.1));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 4);
  }
}

// The security officers' telephone on the wall: its handset on the hook at the top, a coiled cord
// down the side, a little screen and the twelve keys, so that it reads as a telephone.
void wallPhone(DrawContext& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  const double bodyX = w * 0.16, bodyW = w * 0.72, bodyY = h * 0.2, bodyH = h * 0.76;
  roundRect(cr, bodyX, bodyY, bodyW, bodyH, 14);
  verticalGradient(cr, bodyY, bodyY + bodyH, colour("#ffd966"), colour("#f5b82e"));
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 4);
  // The screen, lit green, with a line of text.
  roundRect(cr, bodyX + 12, bodyY + 34, bodyW - 24, h * 0.12, 5);
  fillStroke(cr, colour("#b8f0c0"), kLine, 2.5);
  line(cr, bodyX + 20, bodyY + 34 + h * 0.06, bodyX + bodyW - 30, bodyY + 34 + h * 0.06,
       withAlpha(colour("#2e7d32"), 0.7), 3);
  // Twelve keys in four rows.
  const double keysTop = bodyY + 46 + h * 0.12, keyW = (bodyW - 30) / 3, keyH = (bodyY + bodyH - 10 - keysTop) / 4;
  for (int i = 0; i < 12; ++i) {
    const int column = i % 3, row = i / 3;
    const double kx = bodyX + 9 + column * (keyW + 6), ky = keysTop + row * keyH;
    roundRect(cr, kx, ky, keyW, keyH - 5, 4);
    fillStroke(cr, i == 9 ? colour("red") : (i == 11 ? colour("lime") : colour("white")), kLine, 2);
  }
  // The coiled cord, from the handset's left end down the side of the body.
  cairo_new_path(cr);
  const double cordX = bodyX - 2, cordTop = h * 0.16, cordBottom = h * 0.7;
  for (int i = 0; i <= 60; ++i) {
    const double t = i / 60.0, y = cordTop + (cordBottom - cordTop) * t;
    const double x = cordX - 6 - 5 * std::sin(t * kPi * 14);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  strokeOnly(cr, kLine, 2.5);
  // The handset across the hook: an earpiece and a mouthpiece joined by the grip.
  const double hy = h * 0.1, left = w * 0.05, right = w * 0.95;
  cairo_new_path(cr);
  cairo_move_to(cr, left, hy + 14);
  cairo_curve_to(cr, left, hy - 12, right, hy - 12, right, hy + 14);
  cairo_line_to(cr, right - 16, hy + 18);
  cairo_curve_to(cr, right - 24, hy + 4, left + 24, hy + 4, left + 16, hy + 18);
  cairo_close_path(cr);
  fillStroke(cr, colour("navy"), kLine, 3);
  ellipse(cr, left + 10, hy + 17, 12, 7);
  fillStroke(cr, colour("navy"), kLine, 3);
  ellipse(cr, right - 10, hy + 17, 12, 7);
  fillStroke(cr, colour("navy"), kLine, 3);
}

// The toy telephone: the set, the keypad plate, the receiver and its coiled cable.
void phone(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string part = c.str("part");
  if (part == "body") {
    roundRect(cr, 6, 6, c.w - 12, c.h - 12, 50);
    verticalGradient(cr, 0, c.h, colour("#ff7aa8"), colour("#d6336c"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 5);
    roundRect(cr, c.w * 0.2, 24, c.w * 0.6, 60, 14);
    fillStroke(cr, colour("#c8f7ff"), kLine, 4);
  } else if (part == "keypanel") {
    roundRect(cr, 6, 6, c.w - 12, c.h - 12, 30);
    fillStroke(cr, colour("#ffe3ee"), kLine, 4);
  } else if (part == "receiver") {
    cairo_new_path(cr);
    cairo_move_to(cr, c.w * 0.3, c.h - 10);
    cairo_curve_to(cr, c.w * 0.1, c.h * 0.6, c.w * 0.1, c.h * 0.4, c.w * 0.3, 10);
    // The receiver is one curve drawn with a very thick line, first dark and 8 points wider, then
    // in pink, which leaves 4 points of outline on each side. Both passes must use the same curve.
    strokeOnly(cr, kLine, c.w * 0.34 + 8);
    cairo_new_path(cr);
    cairo_move_to(cr, c.w * 0.3, c.h - 10);
    cairo_curve_to(cr, c.w * 0.1, c.h * 0.6, c.w * 0.1, c.h * 0.4, c.w * 0.3, 10);
    strokeOnly(cr, colour("#ff5c93"), c.w * 0.34);
    for (double fy : {0.1, 0.9}) {
      ellipse(cr, c.w * 0.45, c.h * fy, c.w * 0.4, c.h * 0.09);
      fillStroke(cr, colour("#ff5c93"), kLine, 4);
    }
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 12);
    // Each pass of the loop adds one turn of the coil: it swings back to the left, drops near the
    // bottom and comes up a little lower than the turn before. The end points sink from 0.3 of the
    // height to 0.75.
    for (int i = 0; i < 10; ++i) {
      const double x = 8 + (c.w - 16) * (i + 0.5) / 10;
      cairo_curve_to(cr, x - 10, c.h * 0.2 + i * c.h * 0.06, x + 10, c.h * 0.95, x + 6, c.h * 0.3 + i * 0.05 * c.h);
    }
    // The path is built a second time below for the pink line, 5 wide on these 9, so 2 points of
    // outline remain. A change to one loop has to be made in the other.
    strokeOnly(cr, kLine, 9);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 12);
    for (int i = 0; i < 10; ++i) {
      const double x = 8 + (c.w - 16) * (i + 0.5) / 10;
      cairo_curve_to(cr, x - 10, c.h * 0.2 + i * c.h * 0.06, x + 10, c.h * 0.95, x + 6, c.h * 0.3 + i * 0.05 * c.h);
    }
    strokeOnly(cr, colour("#ff5c93"), 5);
  }
}

void flushLever(DrawContext& c) {
  cairo_t* cr = c.cr;
  // Pivot at 20 % of the width (the sprite's anchor), handle to the right.
  circle(cr, c.w * 0.2, c.h / 2, c.h * 0.32);
  fillStroke(cr, colour("silver"), kLine, 3.5);
  roundRect(cr, c.w * 0.2, c.h * 0.3, c.w * 0.76, c.h * 0.4, c.h * 0.18);
  fillStroke(cr, colour("silver"), kLine, 3.5);
  // The pin is painted last, or the lever arm, which starts at the pivot's centre, would cover
  // part of it.
  circle(cr, c.w * 0.2, c.h / 2, c.h * 0.1);
  fillOnly(cr, kLine);
}

void lightBar(DrawContext& c) {
  cairo_t* cr = c.cr;
  // The glow fades in from nothing at the top. Its strength is set over the whole height, but the
  // shape stops at 0.7 of it, where it reaches about 0.63 and meets the solid bar.
  verticalGradient(cr, 0, c.h, withAlpha(colour("lime"), 0), withAlpha(colour("lime"), 0.9));
  roundRect(cr, 0, 0, c.w, c.h * 0.7, 6);
  cairo_fill(cr);
  roundRect(cr, 0, c.h * 0.7, c.w, c.h * 0.3, 4);
  fillOnly(cr, colour("#d8ffb0"));
}

// Sorting belts: two frames, the rollers shifted by half a step. A slab seen from a little above:
// the four rows put their bags' bottoms between 39 and 77 points above the frame's middle, so the
// top face spans those heights and every bag rides on it.
void conveyor(DrawContext& c) {
  cairo_t* cr = c.cr;
  // Fixed distances from the picture's top, not fractions, because the heights of the bags are
  // fixed points too: the top face runs from 46 to 84 and the front face from 84 to 112.
  const double top = 46, front = 84, bottom = 112;
  roundRect(cr, 4, top, c.w - 8, bottom - top, 18);
  fillStroke(cr, colour("#2e3242"), kLine, 4);
  // The second frame moves the rollers by 20 of the 40 points between them, so alternating the two
  // frames looks like steady motion.
  const double step = 40, shift = c.frame * step / 2;
  cairo_save(cr);
  // cairo_clip uses up the path, which is why the same rectangle is built again right after it to
  // be filled.
  roundRect(cr, 6, top + 2, c.w - 12, front - top - 2, 16);
  cairo_clip(cr);
  roundRect(cr, 6, top + 2, c.w - 12, front - top - 2, 16);
  fillOnly(cr, colour("#464c63"));
  // Starts one step before the left edge and runs one past the right, so neither frame has a gap
  // at the ends. The clip removes what lies outside the belt.
  for (double x = -step + shift; x < c.w + step; x += step) {
    line(cr, x, top + 4, x + 10, front - 4, colour("#5c6380"), 6);
  }
  cairo_restore(cr);
  line(cr, 14, front, c.w - 14, front, kLine, 3);
  // Legs stand every 120 points and stop short of the right edge: a belt 400 wide has them at 30,
  // 150 and 270.
  for (double x = 30; x < c.w - 20; x += 120) {
    roundRect(cr, x, bottom, 14, c.h - bottom - 6, 4);
    fillStroke(cr, colour("steel"), kLine, 3);
  }
  for (int i = 0; i < 4; ++i) {
    circle(cr, 26 + i * 12, (front + bottom) / 2, 3);
    fillOnly(cr, colour("yellow"));
  }
}

// The curved claim belt follows the bags' path (a cubic from x 1100 to -200 through
// (661, 232) and (347, 234) in screen points; the belt sprite sits at (511, 134)).
void claimBelt(DrawContext& c) {
  cairo_t* cr = c.cr;
  // The screen position of the picture's lower left corner, given that the sprite's centre is at
  // (511, 134). If the scene moves the sprite, these numbers must change with it, or bags and belt
  // drift apart.
  const double left = 511 - c.w / 2, bottom = 134 - c.h / 2;
  auto X = [&](double sx) { return sx - left; };
  // Screen y points up and picture y points down, so the height is turned over. For a picture of
  // 1000 by 200, left is 11 and bottom 34, so the screen point (661, 232) becomes (650, 2).
  auto Y = [&](double sy) { return c.h - (sy - bottom); };
  // Shifts the whole curve by dy screen points, so a negative value draws it below the bags' path.
  // The end points are those of the path itself, at x 1100 and -200.
  auto path = [&](double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, X(1100), Y(100 + dy));
    cairo_curve_to(cr, X(661), Y(232 + dy), X(347), Y(234 + dy), X(-200), Y(100 + dy));
  };
  if (c.str("part") == "base") {
    // The base lies 15 points lower than the belt and is slightly wider, so it shows below the
    // belt's edge as its side.
    path(-70);
    strokeOnly(cr, kLine, 70);
    path(-70);
    strokeOnly(cr, colour("#8b93a6"), 62);
    return;
  }
  path(-55);
  strokeOnly(cr, kLine, 64);
  path(-55);
  strokeOnly(cr, colour("#3a3f52"), 56);
  // A dash and its gap make 40 points, and the second frame starts 20 further on, half a period,
  // so the marks move along as the frames alternate.
  const double dashes[2] = {14, 26};
  cairo_set_dash(cr, dashes, 2, c.frame * 20.0);
  path(-55);
  strokeOnly(cr, colour("#5c6378"), 44);
  // The dash pattern stays set in the context, so it has to go before the silver edge, which is
  // one solid line.
  noDash(cr);
  path(-22);
  strokeOnly(cr, colour("silver"), 8);
}

// Water ripples: four frames of rings that grow and fade.
void ripple(DrawContext& c) {
  cairo_t* cr = c.cr;
  const double t = (c.frame + 1) / 4.0;
  for (int i = 0; i < 2; ++i) {
    // The second ring runs 0.3 ahead of the first. The limit of 1 keeps it inside the picture: the
    // frames give 0.25, 0.5, 0.75 and 1 for the first and 0.55, 0.8, 1 and 1 for the second.
    const double k = std::min(1.0, t + i * 0.3);
    ellipse(cr, c.w / 2, c.h / 2, (c.w / 2 - 3) * k, (c.h / 2 - 3) * k);
    // The wider blue line under the white one leaves a thin edge, so the ring shows on light and
    // on dark water. Both fade as the ring grows: blue from 0.425 at a size of 0.25 to 0.2 at full
    // size, white from 0.825 to 0.45.
    strokeOnly(cr, withAlpha(colour("#1565c0"), 0.5 - 0.3 * k), 5);
    ellipse(cr, c.w / 2, c.h / 2, (c.w / 2 - 3) * k, (c.h / 2 - 3) * k);
    strokeOnly(cr, withAlpha(colour("white"), 0.95 - 0.5 * k), 2.5);
  }
}

// The belt loader (two frames: the belt's cleats move) and the passenger stairs.
void loader(DrawContext& c) {
  cairo_t* cr = c.cr;
  polygon(cr, {10, c.h - 40, c.w - 10, 12, c.w - 10, 36, 10, c.h - 16});
  fillStroke(cr, colour("#3a3f52"), kLine, 4);
  for (int i = 0; i < 5; ++i) {
    // The fraction of the way up the belt. The first frame has cleats at 0, 0.2 and so on to 0.8;
    // the second puts them half a gap further, at 0.1 to 0.9.
    const double f = (i + c.frame * 0.5) / 5.0;
    const double x = 16 + f * (c.w - 32), y = c.h - 40 - f * (c.h - 52);
    line(cr, x, y + 2, x, y + 22, colour("yellow"), 4);
  }
  roundRect(cr, 20, c.h - 30, c.w - 40, 20, 6);
  fillStroke(cr, colour("orange"), kLine, 3);
  for (double fx : {0.25, 0.75}) {
    circle(cr, c.w * fx, c.h - 10, 8);
    fillStroke(cr, colour("black"), kLine, 2);
  }
}

void stairs(DrawContext& c) {
  cairo_t* cr = c.cr;
  const int steps = 8;
  for (int i = 0; i < steps; ++i) {
    const double y = 40 + i * (c.h - 90) / steps;
    // Each step is 4 points taller than the distance between steps, so the next one overlaps it.
    // The last ends at h - 46, just behind the platform that starts at h - 48.
    roundRect(cr, c.w * 0.22, y, c.w * 0.56, (c.h - 90) / steps + 4, 3);
    fillStroke(cr, colour("silver"), kLine, 3);
  }
  for (double fx : {0.16, 0.84}) {
    line(cr, c.w * fx, 10, c.w * fx, c.h - 40, kLine, 14);
    line(cr, c.w * fx, 10, c.w * fx, c.h - 40, colour("white"), 8);
  }
  roundRect(cr, c.w * 0.06, c.h - 48, c.w * 0.88, 30, 8);
  fillStroke(cr, colour("orange"), kLine, 4);
  for (double fx : {0.2, 0.8}) {
    circle(cr, c.w * fx, c.h - 14, 11);
    fillStroke(cr, colour("black"), kLine, 2);
  }
}

// Splash pieces: coloured discs and the letters of the maker's name.
void disc(DrawContext& c) {
  cairo_t* cr = c.cr;
  const Rgba col = c.colourOpt("colour", "orange");
  // size < 1 leaves a clear margin, so what stands behind the disc's picture still shows.
  const double r = (std::min(c.w, c.h) / 2 - 4) * c.num("size", 1);
  if (c.flag("soft")) {
    // A bubble of light: bright in the middle, fading into whatever is behind it.
    circle(cr, c.w / 2, c.h / 2, r);
    radialGradient(cr, c.w / 2, c.h / 2, r, withAlpha(lighter(col, 0.6), c.num("alpha", 0.8)), withAlpha(col, 0));
    cairo_fill(cr);
    return;
  }
  circle(cr, c.w / 2, c.h / 2, r);
  radialGradient(cr, c.w * 0.4, c.h * 0.4, r * 1.2, lighter(col, 0.4), col);
  cairo_fill_preserve(cr);
  strokeOnly(cr, c.colourOpt("rim", "white"), std::max(3.0, r * 0.06));
}

void glyph(DrawContext& c) {
  // dx moves the letter off the picture's centre, to even out the gaps of a word whose
  // letters stand at fixed places, and dy (downwards) brings it onto the word's baseline; never
  // so far that the letter or its outline is cut. Every letter stands on the baseline of a
  // capital H centred in the picture, whatever its own shape.
  const std::string letter = c.str("text");
  const double size = c.num("size", c.h * 0.8);
  TextStyle style{size, c.colourOpt("colour", "red"), colour("white"), std::max(3.0, size * 0.0625), c.w - 6};
  style.baselineOf = "H";
  const double inkWidth = std::min(textWidth(c.cr, c.fonts, letter, style.size), style.maxWidth);
  const double room = std::max(0.0, (c.w - inkWidth) / 2 - style.outlineWidth - 1);
  const double dx = std::clamp(c.num("dx", 0), -room, room);
  const double roomY = std::max(0.0, (c.h - size * 0.9) / 2 - style.outlineWidth - 1);
  const double dy = std::clamp(c.num("dy", 0), -roomY, roomY);
  text(c.cr, c.fonts, letter, c.w / 2 + dx, c.h / 2 + dy, style);
}

void contour(DrawContext& c) {
  cairo_t* cr = c.cr;
  // A corner radius of half the height turns both ends into half circles.
  roundRect(cr, 6, 6, c.w - 12, c.h - 12, (c.h - 12) / 2);
  fillStroke(cr, withAlpha(colour("white"), 0.85), colour("navy"), 5);
}

void building(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string part = c.str("part");
  if (part == "inside") {
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 10);
    verticalGradient(cr, 0, c.h, colour("#f5e6c8"), colour("#d9c39a"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 4);
    roundRect(cr, c.w * 0.1, c.h * 0.45, c.w * 0.8, c.h * 0.5, 10);
    fillOnly(cr, colour("#8a6a4a"));
    return;
  }
  // Front wall with a wide door on its right-hand side, where the passengers walk in.
  roundRect(cr, 4, 60, c.w - 8, c.h - 64, 10);
  verticalGradient(cr, 0, c.h, colour("#ffe7b8"), colour("#f0b870"));
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 4);
  // The roof spans 30 to 90 and is painted over the wall, which begins at 60, so it hides the
  // wall's upper corners.
  roundRect(cr, 0, 30, c.w, 60, 16);
  fillStroke(cr, colour("red"), kLine, 4);
  pictogram(cr, "plane", c.w / 2, 60, 50, colour("white"));
  for (int i = 0; i < 4; ++i) {
    // The windows have fixed heights and distances, from 140 down to 580, and do not spread out in
    // a taller picture; only their width follows the picture's.
    roundRect(cr, 24, 140 + i * 120, c.w * 0.5, 80, 8);
    fillStroke(cr, colour("#bfe6ff"), kLine, 3);
  }
}

void foreground(DrawContext& c) {
  cairo_t* cr = c.cr;
  Rng rng = Rng::forName(c.row.path);
  // The next cone stands a random distance on. The generator, taken from the row's path, gives a
  // cone's height first and then the gap to the next, so one more draw inside the loop would move
  // all the later cones.
  for (double x = 60; x < c.w - 40; x += rng.range(220, 380)) {
    const double h = rng.range(34, 52);
    polygon(cr, {x - h * 0.35, c.h - 6, x + h * 0.35, c.h - 6, x, c.h - 6 - h});
    fillStroke(cr, colour("orange"), kLine, 3);
    cairo_rectangle(cr, x - h * 0.2, c.h - 6 - h * 0.55, h * 0.4, h * 0.12);
    fillOnly(cr, colour("white"));
    roundRect(cr, x - h * 0.45, c.h - 10, h * 0.9, 8, 3);
    fillStroke(cr, colour("orange"), kLine, 2);
  }
}

void lightning(DrawContext& c) {
  // The corners are listed as x and y in turn, going round the bolt: down its left side to the
  // tip, then back up the right.
  polygon(c.cr, {c.w * 0.55, 4, c.w * 0.15, c.h * 0.55, c.w * 0.45, c.h * 0.55, c.w * 0.3, c.h - 4, c.w * 0.88,
                 c.h * 0.38, c.w * 0.56, c.h * 0.38, c.w * 0.78, 4});
  fillStroke(c.cr, colour("yellow"), colour("#c76b00"), 5);
}

} // namespace

void addThingStyles(StyleTable& t) {
  t["bag"] = {{{"n"}}, bag};
  t["xraybag"] = {{{"n"}}, xrayBag};
  t["object"] = {{{"kind"}}, object};
  t["tool"] = {{{"kind"}}, tool};
  t["flag"] = {{{"country"}}, flag};
  t["desk"] = {{{"n"}}, desk};
  t["stamp"] = {{{"n"}}, stamp};
  t["counter"] = {{}, counter};
  t["barrier"] = {{}, barrier};
  t["queueunit"] = {{}, queueUnit};
  t["escalator"] = {{}, escalator};
  t["seatrow"] = {{}, seatRow};
  t["seat"] = {{}, seat};
  t["cushion"] = {{}, cushion};
  t["seatbelt"] = {{}, seatBelt};
  t["locker"] = {{{"side"}}, locker};
  t["armrest"] = {{{"side"}}, armrest};
  t["seatback"] = {{}, seatBack};
  t["bin"] = {{}, bin};
  t["shadow"] = {{}, shadow};
  t["dirt"] = {{{"kind"}}, dirt};
  t["trash"] = {{{"n"}}, trash};
  t["tissueroll"] = {{}, tissueRoll};
  t["shelf"] = {{{"kind"}}, shelf};
  t["basin"] = {{{"part"}}, basin};
  t["table"] = {{}, table};
  t["chair"] = {{}, chair};
  t["basket"] = {{}, basket};
  t["sortbasket"] = {{{"part", "n"}}, sortBasket};
  t["lfbasket"] = {{{"part"}}, lfBasket};
  t["scanner"] = {{{"part"}}, scanner};
  t["detector"] = {{{"part"}}, detector};
  t["lamp"] = {{}, lamp};
  t["apronlights"] = {{}, apronLights};
  t["bodyscanner"] = {{{"part"}}, bodyScanner};
  t["tray"] = {{{"part"}}, tray};
  t["wallphone"] = {{}, wallPhone};
  t["phone"] = {{{"part"}}, phone};
  t["flushlever"] = {{}, flushLever};
  t["lightbar"] = {{}, lightBar};
  t["conveyor"] = {{}, conveyor};
  t["claimbelt"] = {{{"part"}}, claimBelt};
  t["ripple"] = {{}, ripple};
  t["loader"] = {{}, loader};
  t["stairs"] = {{}, stairs};
  t["disc"] = {{}, disc};
  t["glyph"] = {{{"text"}}, glyph};
  t["contour"] = {{}, contour};
  t["building"] = {{{"part"}}, building};
  t["foreground"] = {{}, foreground};
  t["lightning"] = {{}, lightning};
}

} // namespace assetgen
