// Backgrounds: skies, halls, the cabin, the apron and the rooms of the side games. Where a
// scene draws other pictures through a background (windows of a hall, the office hatch,
// the cabin's bulkhead), those parts are left transparent.
#include "Art.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace assetgen {

namespace {

const Rgba kLine{0.14, 0.12, 0.2, 1};

// Screen y (design points, upwards) to picture y (downwards) for a full-height picture.
double up(double designY, double h) {
  return h - designY;
}

void sky(cairo_t* cr, double w, double y0, double y1, Rgba top, Rgba bottom) {
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  verticalGradient(cr, y0, y1, top, bottom);
  cairo_fill(cr);
}

void clouds(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double y1, int n, double size) {
  for (int i = 0; i < n; ++i) {
    const double w = rng.range(size * 0.7, size * 1.3);
    drawCloud(cr, rng.range(x0, x1 - w), rng.range(y0, y1), w, w * 0.5, withAlpha(colour("white"), 0.9),
              withAlpha(colour("#a8d4f5"), 0.9));
  }
}

void floorTiles(cairo_t* cr, double w, double y0, double y1, Rgba a, Rgba b, double tile) {
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  verticalGradient(cr, y0, y1, a, darker(a, 0.1));
  cairo_fill(cr);
  for (double x = 0; x < w; x += tile) {
    for (double y = y0; y < y1; y += tile * 0.5) {
      if (static_cast<int>(x / tile + (y - y0) / (tile * 0.5)) % 2 == 0) {
        cairo_rectangle(cr, x, y, tile, tile * 0.5);
        fillOnly(cr, withAlpha(b, 0.5));
      }
    }
  }
  line(cr, 0, y0, w, y0, darker(a, 0.35), 4);
}

void wall(cairo_t* cr, double w, double y0, double y1, Rgba c) {
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  verticalGradient(cr, y0, y1, lighter(c, 0.1), c);
  cairo_fill(cr);
}

void runway(cairo_t* cr, double x0, double x1, double y, double thickness) {
  cairo_rectangle(cr, x0, y, x1 - x0, thickness);
  fillOnly(cr, colour("#6b7280"));
  setDash(cr, thickness * 1.5, thickness);
  line(cr, x0, y + thickness / 2, x1, y + thickness / 2, colour("white"), std::max(2.0, thickness * 0.12));
  noDash(cr);
}

void tower(cairo_t* cr, double x, double base, double h) {
  roundRect(cr, x - h * 0.06, base - h, h * 0.12, h, 4);
  fillStroke(cr, colour("#e9edf3"), kLine, 3);
  roundRect(cr, x - h * 0.16, base - h * 1.12, h * 0.32, h * 0.18, 8);
  fillStroke(cr, colour("#5ab4f0"), kLine, 3);
  roundRect(cr, x - h * 0.18, base - h * 1.17, h * 0.36, h * 0.06, 4);
  fillStroke(cr, colour("red"), kLine, 3);
}

void terminal(cairo_t* cr, double x, double base, double w, double h, Rgba c, bool roofSign = true) {
  roundRect(cr, x, base - h, w, h, 14);
  verticalGradient(cr, base - h, base, lighter(c, 0.2), c);
  cairo_fill_preserve(cr);
  strokeOnly(cr, kLine, 3);
  for (double wx = x + 20; wx < x + w - 40; wx += 60) {
    roundRect(cr, wx, base - h * 0.75, 40, h * 0.4, 6);
    fillOnly(cr, colour("#8fd0ff"));
  }
  if (roofSign) {
    roundRect(cr, x + w * 0.3, base - h - 18, w * 0.4, 26, 10);
    fillStroke(cr, colour("orange"), kLine, 3);
  }
}

void palm(cairo_t* cr, double x, double base, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x + h * 0.1, base - h * 0.4, x - h * 0.05, base - h * 0.7, x + h * 0.05, base - h);
  strokeOnly(cr, colour("#8a5a2b"), h * 0.07);
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi + i * kPi / 4;
    cairo_save(cr);
    cairo_translate(cr, x + h * 0.05, base - h);
    cairo_rotate(cr, a + kPi / 2);
    ellipse(cr, 0, -h * 0.2, h * 0.06, h * 0.22);
    fillStroke(cr, colour("green"), kLine, 2);
    cairo_restore(cr);
  }
}

// Transparent window band: clears the rectangle and draws mullions and a frame.
void windowBand(cairo_t* cr, double w, double y0, double y1, double pane) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  cairo_fill(cr);
  cairo_restore(cr);
  for (double x = 0; x <= w; x += pane) {
    cairo_rectangle(cr, x - 6, y0, 12, y1 - y0);
    fillStroke(cr, colour("#d0d6e0"), kLine, 2);
  }
  cairo_rectangle(cr, 0, y0 - 10, w, 14);
  cairo_rectangle(cr, 0, y1 - 4, w, 14);
  fillStroke(cr, colour("#d0d6e0"), kLine, 2);
}

void apron(cairo_t* cr, double w, double h, double worldX, bool arrive) {
  // Continuous across pieces: everything is placed in world x. Where the arrival's drive ends the
  // first piece is put back in its place while the second stays where it stopped, some 230 points
  // over the first; between world x 760 and 1300 that apron shows only sky, grass and tarmac, so
  // the two meet without a seam.
  const auto clearOfSeam = [arrive](double x0, double x1) { return !arrive || x1 <= 760 || x0 >= 1300; };
  sky(cr, w, 0, h * 0.48, arrive ? colour("#ffb37a") : colour("#69c0ff"),
      arrive ? colour("#ffe6b0") : colour("#d9f1ff"));
  Rng rng(arrive ? 99 : 42);
  for (int i = 0; i < 40; ++i) {
    const double cxw = rng.range(0, 5120), cyw = rng.range(30, 200), cw = rng.range(120, 220);
    if (cxw + cw > worldX && cxw < worldX + w && clearOfSeam(cxw, cxw + cw)) {
      drawCloud(cr, cxw - worldX, cyw, cw, cw * 0.5, withAlpha(colour("white"), 0.85),
                withAlpha(colour("#a8d4f5"), 0.8));
    }
  }
  cairo_rectangle(cr, 0, h * 0.4, w, h * 0.1);
  fillOnly(cr, arrive ? colour("#9bd36b") : colour("#7cc46a"));
  for (double x = -worldX; x < w; x += 600) {
    if (x + 500 > 0) {
      if (arrive) {
        for (const auto& [at, size] : {std::pair{80.0, 120.0}, std::pair{400.0, 90.0}}) {
          if (clearOfSeam(worldX + x + at - size / 2, worldX + x + at + size / 2)) {
            palm(cr, x + at, h * 0.48, size);
          }
        }
      } else {
        terminal(cr, x + 60, h * 0.48, 360, 90, colour("#e9dcc8"));
      }
    }
  }
  cairo_rectangle(cr, 0, h * 0.48, w, h * 0.52);
  verticalGradient(cr, h * 0.48, h, colour("#8e96a3"), colour("#6b7380"));
  cairo_fill(cr);
  for (double x = -std::fmod(worldX, 300.0); x < w; x += 300) {
    if (clearOfSeam(worldX + x, worldX + x + 160)) {
      roundRect(cr, x, h * 0.78, 160, 10, 4);
      fillOnly(cr, colour("#ffd54a"));
    }
  }
  line(cr, 0, h * 0.6, w, h * 0.6, withAlpha(colour("white"), 0.6), 5);
}

void scene(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string kind = c.str("kind");
  const double w = c.w, h = c.h;
  Rng rng = Rng::forName(c.row.path);
  if (kind == "splash") {
    radialGradient(cr, w / 2, h / 2, w * 0.7, colour("#fff8e1"), colour("#ffd180"));
    cairo_paint(cr);
    for (int i = 0; i < 30; ++i) {
      circle(cr, rng.range(0, w), rng.range(0, h), rng.range(6, 24));
      fillOnly(cr, withAlpha(colour("white"), 0.4));
    }
  } else if (kind == "menu" || kind == "backdrop") {
    sky(cr, w, 0, h, colour("#4fb3ff"), colour("#d6f0ff"));
    // Behind the panels the backdrop's sun sits high and small: the settings' button bar and the
    // more-apps header hide it whole rather than leaving a sliver of it between them and a panel.
    if (kind == "backdrop") {
      circle(cr, w * 0.86, 60, 40);
    } else {
      circle(cr, w * 0.86, h * 0.14, 60);
    }
    fillStroke(cr, colour("#ffe066"), colour("#ffb300"), 4);
    if (kind == "backdrop") {
      clouds(cr, rng, 0, w, 40, h * 0.5, 7, 200);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.78);
    cairo_curve_to(cr, w * 0.25, h * 0.7, w * 0.45, h * 0.82, w * 0.7, h * 0.74);
    cairo_curve_to(cr, w * 0.85, h * 0.7, w * 0.95, h * 0.76, w, h * 0.74);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillStroke(cr, colour("#8fd16b"), kLine, 3);
    // The backdrop stands behind the panels of the gate, the settings, the more-apps list and the
    // cleaning chooser: a tower or a building behind them would peek out beside their edges.
    if (kind == "menu") {
      tower(cr, w * 0.12, h * 0.8, 130);
      // Half hidden behind the Play button: a sign on its roof would peek out beside the button.
      terminal(cr, w * 0.6, h * 0.82, 300, 70, colour("#efe3cf"), false);
    }
    runway(cr, 0, w, h * 0.88, 30);
  } else if (kind == "map") {
    const int part = c.integer("part", 1);
    // The world x of the piece's left edge: each piece is centred on its own 1024 points of the
    // world, and one wider than that (the last, which the scroll carries 2 points past the world's
    // end) reaches as far into its neighbours on both sides.
    const double worldX = (part - 1) * 1024.0 + 512 - w / 2;
    sky(cr, w, 0, h * 0.5, colour("#5cb8ff"), colour("#dff3ff"));
    Rng clouds2(7 + part);
    clouds(cr, clouds2, 0, w, 20, 160, 3, 160);
    cairo_rectangle(cr, 0, h * 0.5, w, h * 0.5);
    verticalGradient(cr, h * 0.5, h, colour("#9aa3af"), colour("#7d8693"));
    cairo_fill(cr);
    if (part == 2) {
      // Short enough for its cab to stay below the top of the screen; its foot stands behind the
      // terminal, which is drawn over it.
      tower(cr, w * 0.78, h * 0.22, 130);
    }
    // The terminal runs along the map; the stations stand in front of it.
    roundRect(cr, -20, h * 0.2, w + 40, h * 0.3, 0);
    verticalGradient(cr, h * 0.2, h * 0.5, colour("#fff4e0"), colour("#e6d2b2"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 3);
    for (double x = 30 - std::fmod(worldX, 120.0); x < w; x += 120) {
      roundRect(cr, x, h * 0.26, 80, h * 0.1, 8);
      fillOnly(cr, colour("#8fd0ff"));
    }
    if (part == 3) {
      // A hangar with an arched roof and its sliding doors behind the terminal.
      const double x0 = w * 0.55, x1 = w * 0.95, top = h * 0.06, foot = h * 0.2;
      const double eave = foot - (foot - top) * 0.45;
      cairo_new_path(cr);
      cairo_move_to(cr, x0, foot);
      cairo_line_to(cr, x0, eave);
      cairo_curve_to(cr, x0 + (x1 - x0) * 0.1, top, x1 - (x1 - x0) * 0.1, top, x1, eave);
      cairo_line_to(cr, x1, foot);
      cairo_close_path(cr);
      fillStroke(cr, colour("#c9d1de"), kLine, 3);
      roundRect(cr, x0 + 30, eave - 6, x1 - x0 - 60, foot - eave + 10, 4);
      fillStroke(cr, colour("#9aa6b8"), kLine, 3);
      for (int i = 1; i < 6; ++i) {
        const double x = x0 + 30 + i * (x1 - x0 - 60) / 6;
        line(cr, x, eave - 6, x, foot, kLine, 2);
      }
    }
    // A yellow taxi line with its side markings runs along the apron.
    line(cr, 0, h * 0.66, w, h * 0.66, colour("#ffd54a"), 6);
    for (double x = 60 - std::fmod(worldX, 240.0); x < w; x += 240) {
      line(cr, x, h * 0.6, x + 60, h * 0.6, colour("white"), 5);
      line(cr, x, h * 0.72, x + 60, h * 0.72, colour("white"), 5);
    }
    // Road and the water in front (world x 900 to 2200), where the ripples play.
    cairo_rectangle(cr, 0, h * 0.8, w, h * 0.06);
    fillOnly(cr, colour("#5b6270"));
    // The pond is drawn whole in world x and cut by the piece's edges, so only its own two
    // ends are rounded and it runs on across the joins.
    const double waterL = std::max(0.0, 900 - worldX), waterR = std::min(w, 2200 - worldX);
    if (waterR > waterL) {
      roundRect(cr, 900 - worldX, h * 0.86, 1300, h * 0.16, 30);
      verticalGradient(cr, h * 0.86, h, colour("#4fc3f7"), colour("#1e88e5"));
      cairo_fill(cr);
    }
    for (double x = 0; x < w; x += 8) {
      const double wx = worldX + x;
      if (wx < 900 || wx > 2200) {
        cairo_rectangle(cr, x, h * 0.86, 8, h * 0.14);
        fillOnly(cr, colour("#7cc46a"));
      }
    }
    // A row of apron lamps in front of each lettered station, as in front of E, whose row is a
    // picture of its own ("gfx/LampuDepanButton.png", drawn 115 points under E's centre); the
    // stations' world positions are the map's.
    const std::pair<double, double> stations[] = {{178, 465},  {520, 444},  {857, 471},  {1197, 448},
                                                  {1875, 463}, {2216, 420}, {2558, 432}, {2894, 426}};
    for (const auto& [sx, sy] : stations) {
      drawApronLights(cr, sx - worldX - 100, up(sy - 115, h) - 20, 200, 40);
    }
  } else if (kind == "skyview") {
    // Outside, seen through the windows of a hall.
    sky(cr, w, 0, h * 0.62, colour("#4fb3ff"), colour("#e3f5ff"));
    clouds(cr, rng, 0, w, 20, h * 0.25, 5, 170);
    cairo_rectangle(cr, 0, h * 0.3, w, h * 0.7);
    fillOnly(cr, colour("#8a929f"));
    cairo_rectangle(cr, 0, h * 0.28, w, h * 0.05);
    fillOnly(cr, colour("#7cc46a"));
    runway(cr, 0, w, h * 0.34, 22);
    tower(cr, w * c.num("tower", 0.9), h * 0.29, 110);
  } else if (kind == "hall" || kind == "claimhall") {
    const double winTop = up(kind == "hall" ? 740 : 745, h), winBottom = up(kind == "hall" ? 500 : 480, h);
    // The floor reaches up to the window sill: passengers queue far up the screen.
    wall(cr, w, 0, h, colour("#f3e6cf"));
    floorTiles(cr, w, up(kind == "hall" ? 490 : 472, h), h, colour("#d8d2c8"), colour("#c2b9aa"), 64);
    windowBand(cr, w, winTop, winBottom, 128);
    if (kind == "hall") {
      // The ticket sign hangs from the top of the windows, where no passenger stands in front of it.
      roundRect(cr, w * 0.62, winTop + 10, 150, 50, 10);
      fillStroke(cr, colour("navy"), kLine, 3);
      pictogram(cr, "ticket", w * 0.62 + 75, winTop + 35, 46, colour("white"));
    } else {
      roundRect(cr, w - 190, winBottom + 30, 150, 56, 10);
      fillStroke(cr, colour("navy"), kLine, 3);
      pictogram(cr, "claim", w - 115, winBottom + 58, 50, colour("white"));
    }
  } else if (kind == "checkin") {
    wall(cr, w, 0, h, colour("#e8f1fb"));
    for (int i = 0; i < 4; ++i) {
      roundRect(cr, 50 + i * 250, 120, 170, 90, 10);
      fillStroke(cr, codeColour(i + 1), kLine, 3);
      codeShape(cr, i + 1, 135 + i * 250, 165, 28, 3);
    }
    floorTiles(cr, w, up(500, h), h, colour("#d9dee6"), colour("#c3cad6"), 64);
    // The escalator comes down from the top right to the waiting spot.
    polygon(cr, {w * 0.72, h * 0.42, w * 1.05, h * 0.02, w * 1.05, h * 0.2, w * 0.78, h * 0.5});
    fillStroke(cr, colour("#9aa3af"), kLine, 3);
    for (int i = 0; i < 8; ++i) {
      const double f = i / 8.0;
      line(cr, w * (0.73 + 0.32 * f), h * (0.42 - 0.4 * f), w * (0.78 + 0.27 * f), h * (0.5 - 0.3 * f),
           colour("#6b7280"), 3);
    }
  } else if (kind == "security" || kind == "bodyscan") {
    wall(cr, w, 0, h, kind == "security" ? colour("#e6eef7") : colour("#eae6f7"));
    cairo_rectangle(cr, 0, h * 0.25, w, 20);
    fillOnly(cr, colour("#ffcf4d"));
    // In the luggage room the floor meets the wall just above the bin's foot (the bin stands at
    // y 483 to 603), so the bin stands on the floor rather than hanging on the wall.
    floorTiles(cr, w, up(kind == "security" ? 488 : 300, h), h, colour("#cfd6e0"), colour("#b8c1ce"), 72);
    // The sign hangs at the top right: the top left is where the Back-to-map button sits.
    const double signX = w * 0.96 - 170;
    roundRect(cr, signX, h * 0.06, 170, 70, 12);
    fillStroke(cr, colour("navy"), kLine, 3);
    pictogram(cr, "security", signX + 85, h * 0.06 + 35, 56, colour("white"));
  } else if (kind == "baggage") {
    wall(cr, w, 0, h, colour("#c7b299"));
    for (double y = 12; y < h * 0.9; y += 40) {
      for (double x = (static_cast<int>(y / 40) % 2) * 40; x < w; x += 80) {
        roundRect(cr, x + 2, y, 76, 36, 3);
        fillOnly(cr, withAlpha(colour("#b09a80"), 0.6));
      }
    }
    cairo_rectangle(cr, 0, h * 0.92, w, h * 0.08);
    fillOnly(cr, colour("#6b7280"));
  } else if (kind == "gateroad") {
    sky(cr, w, 0, h * 0.55, colour("#5cb8ff"), colour("#dff3ff"));
    cairo_rectangle(cr, 0, up(360, h), w, 360);
    fillOnly(cr, colour("#6b7280"));
    cairo_rectangle(cr, 0, up(360, h), w, 26);
    fillOnly(cr, colour("#c8ccd4"));
    setDash(cr, 70, 50);
    line(cr, 0, up(150, h), w, up(150, h), colour("white"), 8);
    noDash(cr);
  } else if (kind == "gatefront") {
    // A terminal facade segment (1024 wide); its doorway is centred 353 from the left.
    wall(cr, w, 0, h, colour("#f2e3c6"));
    cairo_rectangle(cr, 0, h - 20, w, 20);
    fillOnly(cr, colour("#c9b48f"));
    const double dl = 353 - 125, dr = 353 + 125, dt = h - 240;
    roundRect(cr, dl - 14, dt - 14, dr - dl + 28, h - dt + 14, 10);
    fillStroke(cr, colour("#9aa3af"), kLine, 3);
    cairo_rectangle(cr, dl, dt, dr - dl, h - dt);
    fillOnly(cr, colour("#3b4252"));
    roundRect(cr, 353 - 52, 110, 104, 96, 14);
    fillStroke(cr, colour("navy"), kLine, 3);
    for (double x = 560; x < w - 60; x += 150) {
      roundRect(cr, x, 90, 110, 170, 10);
      fillStroke(cr, colour("#9fdcff"), kLine, 3);
    }
    roundRect(cr, 20, 20, w - 40, 44, 12);
    fillStroke(cr, colour("#ff8c1a"), kLine, 3);
  } else if (kind == "apron") {
    apron(cr, w, h, (c.integer("part", 1) - 1) * 1024.0 + c.num("offset", 0), c.str("world") == "arrive");
  } else if (kind == "cabin" || kind == "cabinclean") {
    wall(cr, w, 0, h, colour("#eef1f6"));
    roundRect(cr, -20, 20, w + 40, 150, 40);
    fillStroke(cr, colour("#dfe4ec"), kLine, 3);
    for (double x = 60; x < w; x += 190) {
      roundRect(cr, x, 210, 80, 110, 36);
      fillStroke(cr, colour("#9fdcff"), kLine, 3);
      drawCloud(cr, x + 12, 240, 50, 26, colour("white"), withAlpha(colour("#a8d4f5"), 0.8));
    }
    floorTiles(cr, w, h * 0.72, h, colour("#6d7c99"), colour("#5d6b86"), 80);
    polygon(cr, {w * 0.44, h * 0.72, w * 0.56, h * 0.72, w * 0.62, h, w * 0.38, h});
    fillOnly(cr, colour("#c0392b"));
  } else if (kind == "cabinfront") {
    // Only the bulkhead on the left: the waiting passengers stand behind it.
    const double top = up(560, h), bottom = up(120, h);
    roundRect(cr, -20, top, 490, bottom - top, 24);
    verticalGradient(cr, top, bottom, colour("#d9dfe8"), colour("#b7c0ce"));
    cairo_fill_preserve(cr);
    strokeOnly(cr, kLine, 4);
    roundRect(cr, 40, top + 40, 380, 120, 16);
    fillStroke(cr, colour("#9fdcff"), kLine, 3);
    pictogram(cr, "meal", 230, top + 100, 90, colour("white"));
    for (double x = 30; x < 460; x += 46) {
      roundRect(cr, x, top + 200, 30, bottom - top - 230, 12);
      fillOnly(cr, withAlpha(colour("#8e99ab"), 0.35));
    }
  } else if (kind == "waiting") {
    wall(cr, w, 0, h, colour("#e3f0e8"));
    roundRect(cr, 60, 40, w - 120, 280, 16);
    fillStroke(cr, colour("#bfe6ff"), kLine, 4);
    drawPlaneSide(cr, 560, 130, 320, 120, colour("white"), colour("blue"), -1, true, true);
    drawCloud(cr, 140, 80, 160, 80, colour("white"), withAlpha(colour("#a8d4f5"), 0.8));
    // Three mullions inside the frame; the frame's outline goes over their ends.
    for (int i = 1; i < 4; ++i) {
      const double x = 60 + i * (w - 120) / 4;
      line(cr, x, 40, x, 320, kLine, 6);
    }
    roundRect(cr, 60, 40, w - 120, 280, 16);
    strokeOnly(cr, kLine, 4);
    floorTiles(cr, w, up(340, h), h, colour("#cdbfa8"), colour("#b8a98f"), 70);
  } else if (kind == "restroom") {
    wall(cr, w, 0, h, colour("#e6f4fb"));
    for (double y = 0; y < h * 0.75; y += 48) {
      for (double x = 0; x < w; x += 48) {
        cairo_rectangle(cr, x + 1, y + 1, 46, 46);
        fillOnly(cr, withAlpha(colour("white"), 0.5));
      }
    }
    floorTiles(cr, w, h * 0.8, h, colour("#b9c7d6"), colour("#a5b5c7"), 60);
    // The toilet: tank, raised lid and bowl, where the crusts are.
    const double tx = 705;
    roundRect(cr, tx - 80, up(590, h), 160, 110, 16);
    fillStroke(cr, colour("white"), kLine, 4);
    ellipse(cr, tx, up(400, h), 95, 110);
    fillStroke(cr, colour("white"), kLine, 4);
    ellipse(cr, tx, up(400, h), 70, 85);
    fillStroke(cr, colour("#eef3f8"), kLine, 3);
    ellipse(cr, tx, up(190, h), 110, 90);
    fillStroke(cr, colour("white"), kLine, 4);
    ellipse(cr, tx, up(180, h), 80, 62);
    fillStroke(cr, colour("#cfe9ff"), kLine, 3);
    roundRect(cr, tx - 50, up(110, h), 100, 70, 12);
    fillStroke(cr, colour("white"), kLine, 4);
    // Roll holder where the empty roll hangs.
    line(cr, 520, up(435, h), 600, up(435, h), colour("silver"), 10);
  } else if (kind == "phoneroom") {
    wall(cr, w, 0, h, colour("#fff0d9"));
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
    fillOnly(cr, colour("#f5d7a8"));
    roundRect(cr, 80, 70, 260, 200, 14);
    fillStroke(cr, colour("#bfe6ff"), kLine, 4);
    drawCloud(cr, 110, 110, 120, 60, colour("white"), withAlpha(colour("#a8d4f5"), 0.8));
    for (int i = 0; i < 12; ++i) {
      starPath(cr, rng.range(380, w - 40), rng.range(40, 300), 10, 4, 5);
      fillOnly(cr, withAlpha(colour("orange"), 0.5));
    }
  } else if (kind == "lostback") {
    wall(cr, w, 0, h, colour("#f6e7d7"));
    floorTiles(cr, w, h * 0.7, h, colour("#c8a27a"), colour("#b48e66"), 70);
  } else if (kind == "lostfront") {
    // The office wall with the service hatch (transparent) where the passenger stands.
    wall(cr, w, 0, h, colour("#7fb8e6"));
    for (double x = 0; x < w; x += 64) {
      line(cr, x, 0, x, h, withAlpha(colour("white"), 0.25), 3);
    }
    const double hatchL = 240, hatchR = 590, hatchTop = up(650 - 268, h);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundRect(cr, hatchL, hatchTop, hatchR - hatchL, h - hatchTop + 20, 30);
    cairo_fill(cr);
    cairo_restore(cr);
    roundRect(cr, hatchL - 12, hatchTop - 12, hatchR - hatchL + 24, 24, 10);
    fillStroke(cr, colour("#f2c14e"), kLine, 3);
    roundRect(cr, 300, 20, 300, 70, 14);
    fillStroke(cr, colour("white"), kLine, 3);
    pictogram(cr, "lost", 450, 55, 60, colour("white"));
  } else if (kind == "skytile") {
    // Seamless from top to bottom: one colour with clouds that never touch the edges.
    setColour(cr, colour("#6cc4ff"));
    cairo_paint(cr);
    for (int i = 0; i < 9; ++i) {
      const double cw = rng.range(90, 170);
      drawCloud(cr, rng.range(0, w - cw), rng.range(20, h - cw * 0.5 - 20), cw, cw * 0.5,
                withAlpha(colour("white"), 0.55), withAlpha(colour("white"), 0.3));
    }
    for (int i = 0; i < 14; ++i) {
      const double x = rng.range(20, w - 20), y = rng.range(20, h - 80);
      line(cr, x, y, x, y + rng.range(30, 60), withAlpha(colour("white"), 0.4), 3);
    }
  } else {
    throw std::invalid_argument("unknown scene kind '" + kind + "'");
  }
}

} // namespace

void addSceneStyles(StyleTable& t) {
  t["scene"] = {{{"kind"}}, scene};
}

} // namespace assetgen
