/*
 * Draws the cartoon people of the generated pictures with cairo. A Look holds what stays the same
 * about a character (colours, hair, outline) and a Pose what changes from frame to frame (eyes,
 * mouth, arms, bob). The style functions near the end read their parameters and frame number from
 * a DrawContext, choose a Look and a Pose, and pass them to drawPerson, or straight to drawHead
 * for portraits; drawPerson itself finishes with drawHead. Sizes are mostly fractions of the given
 * box or head radius, so one figure serves many picture sizes. Paint order is the layering:
 * whatever is drawn later covers what came before.
 */
#include "People.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Takes channels from 0 to 255 and gives an opaque colour in cairo's 0 to 1 range. The divisor is
// a double, so nothing is lost to integer division: 180 becomes about 0.706. Values are not
// clamped.
Rgba rgb(int r, int g, int b) {
  return {r / 255.0, g / 255.0, b / 255.0, 1};
}

} // namespace

// Each case sets only what differs from Look's own defaults, so a field left out here (dress,
// beard, bodyWide) keeps the default. An index outside 0 to 4 gets the last look instead of
// failing.
Look passengerLook(int index) {
  Look l;
  switch (index) {
  case 0: // Tomas Pell: red shirt, short brown hair, brown outline
    l.skin = rgb(255, 216, 180);
    l.shirt = rgb(225, 50, 55);
    l.pants = rgb(40, 60, 120);
    l.hair = rgb(120, 70, 35);
    l.outline = rgb(70, 35, 15);
    l.shoes = rgb(60, 40, 30);
    l.hairStyle = Hair::Short;
    l.outlineWidth = 4;
    break;
  case 1: // Lulu: yellow dress, black pigtails, navy outline
    l.skin = rgb(240, 195, 150);
    l.shirt = rgb(255, 205, 30);
    l.pants = rgb(255, 160, 40);
    l.hair = rgb(30, 25, 30);
    l.outline = rgb(25, 35, 90);
    l.shoes = rgb(220, 40, 90);
    l.hairStyle = Hair::Pigtails;
    l.outlineWidth = 3.5;
    l.dress = true;
    l.accent = rgb(230, 60, 120);
    break;
  case 2: // Pedro Salas: green shirt, black spiky hair, thin dark-green outline
    l.skin = rgb(215, 160, 115);
    l.shirt = rgb(60, 170, 70);
    l.pants = rgb(130, 95, 60);
    l.hair = rgb(20, 20, 20);
    l.outline = rgb(20, 75, 30);
    l.shoes = rgb(40, 40, 40);
    l.hairStyle = Hair::Spiky;
    l.outlineWidth = 3;
    break;
  case 3: // Nora: purple dress, orange bun, thick purple outline
    l.skin = rgb(255, 225, 200);
    l.shirt = rgb(150, 80, 205);
    l.pants = rgb(110, 60, 160);
    l.hair = rgb(240, 120, 30);
    l.outline = rgb(70, 25, 105);
    l.shoes = rgb(90, 40, 120);
    l.hairStyle = Hair::Bun;
    l.outlineWidth = 4.5;
    l.dress = true;
    l.accent = rgb(255, 230, 90);
    break;
  case 4: // Omar Fadil: blue shirt, bald with a beard and glasses, thick black outline
    l.skin = rgb(160, 105, 70);
    l.shirt = rgb(30, 120, 215);
    l.pants = rgb(60, 60, 70);
    l.hair = rgb(35, 30, 30);
    l.outline = rgb(15, 15, 20);
    l.shoes = rgb(30, 30, 30);
    l.hairStyle = Hair::Bald;
    l.outlineWidth = 5;
    // A factor on the torso width that drawPerson works out, applied before its cap of 86 % of the
    // box. In a box of 280 by 256 the plain width is about 107, so 1.5 makes it about 161; the
    // arms thicken too, as they are sized from the torso.
    l.bodyWide = 1.5;
    l.beard = true;
    l.glasses = true;
    break;
  default: // Kirana: pink top, long black hair with a headband, maroon outline
    l.skin = rgb(230, 180, 135);
    l.shirt = rgb(255, 120, 170);
    l.pants = rgb(70, 160, 190);
    l.hair = rgb(45, 25, 20);
    l.outline = rgb(110, 25, 45);
    l.shoes = rgb(250, 250, 250);
    l.hairStyle = Hair::Long;
    l.outlineWidth = 3.5;
    l.bodyWide = 1.15;
    l.accent = rgb(60, 200, 200);
    break;
  }
  return l;
}

// With Hair::Cap the hair colour paints the cap, its darker brim, the brows and the moustache, and
// the accent paints the star. driverHead starts from this look and recolours it, so changes to the
// outline or hair style here reach the driver as well.
Look officerLook() {
  Look l;
  l.skin = rgb(250, 205, 165);
  l.shirt = rgb(35, 60, 120);
  l.pants = rgb(25, 35, 70);
  l.hair = rgb(20, 30, 60);
  l.outline = rgb(10, 15, 35);
  l.shoes = rgb(15, 15, 15);
  l.hairStyle = Hair::Cap;
  l.outlineWidth = 4;
  l.bodyWide = 1.2;
  l.moustache = true;
  l.accent = rgb(250, 200, 40);
  return l;
}

namespace {

// Draws one eye around (ex, ey), where s is roughly its radius. Closed and Happy are a single
// curved line and return early; the other values paint the white, the pupil and a highlight, and
// Half then lays a lid over them. The lower limits on the line widths keep the eye visible on
// small heads.
void drawEye(cairo_t* cr, const Look& L, const Pose& P, double ex, double ey, double s) {
  const Rgba ink = darker(L.outline, 0.2);
  switch (P.eyes) {
  case Eyes::Closed:
    cairo_new_path(cr);
    // The y axis points down, so angles between 0 and pi trace the lower half of a circle: a
    // closed lid sags. Happy uses angles between pi and 2 pi and therefore arches upwards.
    cairo_arc(cr, ex, ey - s * 0.2, s * 0.9, kPi * 0.15, kPi * 0.85);
    strokeOnly(cr, ink, std::max(2.0, s * 0.35));
    return;
  case Eyes::Happy:
    cairo_new_path(cr);
    cairo_arc(cr, ex, ey + s * 0.5, s * 0.9, kPi * 1.15, kPi * 1.85);
    strokeOnly(cr, ink, std::max(2.0, s * 0.35));
    return;
  default:
    break;
  }
  ellipse(cr, ex, ey, s * 0.85, s * 1.05);
  fillStroke(cr, {1, 1, 1, 1}, ink, std::max(1.5, s * 0.18));
  circle(cr, ex, ey + s * 0.15, s * 0.55);
  fillOnly(cr, rgb(30, 30, 40));
  circle(cr, ex + s * 0.2, ey - s * 0.1, s * 0.18);
  fillOnly(cr, {1, 1, 1, 1});
  if (P.eyes == Eyes::Half) {
    // The clip is a little larger than the eye, so the skin-coloured lid covers the upper outline
    // too. The rectangle runs from 1.3 s above the centre to 0.05 s above it, which is where the
    // lid's edge line is then drawn. The restore drops the clip, which would otherwise cut off all
    // later drawing.
    cairo_save(cr);
    ellipse(cr, ex, ey, s * 0.95, s * 1.15);
    cairo_clip(cr);
    cairo_rectangle(cr, ex - s * 1.2, ey - s * 1.3, s * 2.4, s * 1.25);
    fillOnly(cr, darker(L.skin, 0.08));
    cairo_restore(cr);
    line(cr, ex - s * 0.9, ey - s * 0.05, ex + s * 0.9, ey - s * 0.05, ink, std::max(1.5, s * 0.25));
  }
}

// The mouth is centred near (mx, my) and scaled by s. Talking shapes share the drawings of other
// moods: Talk1 is the open chewing mouth, Talk2 is Oh and Talk3 is Grin, so altering one of these
// changes both uses.
void drawMouth(cairo_t* cr, const Look& L, Mouth m, double mx, double my, double s) {
  const Rgba ink = darker(L.outline, 0.2);
  const Rgba inside = rgb(150, 30, 45);
  const double lw = std::max(2.0, s * 0.12);
  // cairo_arc joins its start to the current point with a straight line if there is one. Starting
  // from an empty path keeps a stray line out of the smile and the frown.
  cairo_new_path(cr);
  switch (m) {
  case Mouth::Smile:
    cairo_arc(cr, mx, my - s * 0.35, s * 0.55, kPi * 0.2, kPi * 0.8);
    strokeOnly(cr, ink, lw);
    break;
  case Mouth::Grin:
  case Mouth::Talk3:
    cairo_move_to(cr, mx - s * 0.6, my - s * 0.15);
    cairo_curve_to(cr, mx - s * 0.5, my + s * 0.65, mx + s * 0.5, my + s * 0.65, mx + s * 0.6, my - s * 0.15);
    cairo_close_path(cr);
    fillStroke(cr, inside, ink, lw);
    ellipse(cr, mx, my + s * 0.3, s * 0.28, s * 0.13);
    fillOnly(cr, rgb(240, 110, 120));
    break;
  case Mouth::Frown:
    cairo_arc(cr, mx, my + s * 0.45, s * 0.5, kPi * 1.2, kPi * 1.8);
    strokeOnly(cr, ink, lw * 1.2);
    break;
  case Mouth::Shout:
    // Open and turned down at both corners.
    cairo_new_path(cr);
    cairo_move_to(cr, mx - s * 0.5, my + s * 0.3);
    cairo_curve_to(cr, mx - s * 0.35, my - s * 0.4, mx + s * 0.35, my - s * 0.4, mx + s * 0.5, my + s * 0.3);
    cairo_curve_to(cr, mx + s * 0.2, my + s * 0.1, mx - s * 0.2, my + s * 0.1, mx - s * 0.5, my + s * 0.3);
    cairo_close_path(cr);
    fillStroke(cr, rgb(120, 20, 30), ink, lw);
    break;
  case Mouth::Oh:
  case Mouth::Talk2:
    ellipse(cr, mx, my, s * 0.2, s * 0.26);
    fillStroke(cr, inside, ink, lw);
    break;
  case Mouth::ChewClosed:
    cairo_move_to(cr, mx - s * 0.4, my);
    cairo_curve_to(cr, mx - s * 0.2, my - s * 0.15, mx, my + s * 0.15, mx + s * 0.1, my);
    cairo_curve_to(cr, mx + s * 0.2, my - s * 0.15, mx + s * 0.3, my + s * 0.1, mx + s * 0.4, my);
    strokeOnly(cr, ink, lw);
    break;
  case Mouth::ChewOpen:
  case Mouth::Talk1:
    ellipse(cr, mx, my, s * 0.32, s * 0.16);
    fillStroke(cr, inside, ink, lw);
    break;
  case Mouth::Flat:
    cairo_move_to(cr, mx - s * 0.35, my);
    cairo_line_to(cr, mx + s * 0.35, my);
    strokeOnly(cr, ink, lw);
    break;
  }
}

// depth sets where the fringe ends, and a larger value gives less hair: the fringe's points lie at
// cy - r * depth + 0.3 r, which is 0.65 r above the centre for 0.95 and 0.85 r above it for 1.15.
void hairCap(cairo_t* cr, const Look& L, double cx, double cy, double r, double depth) {
  // Hair over the top of the head with a scalloped fringe, clipped to the head's outline.
  cairo_save(cr);
  // Half the line width is added because a stroke straddles its path. The hair thus covers the
  // head's outline across the top instead of stopping inside it.
  circle(cr, cx, cy, r + L.outlineWidth * 0.5);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 1.2, cy - r * 1.3);
  cairo_line_to(cr, cx + r * 1.2, cy - r * 1.3);
  cairo_line_to(cr, cx + r * 1.2, cy - r * depth + r * 0.35);
  const int bumps = 5;
  // The fringe runs from right to left, so that closing the path goes up the left side. Each of
  // the five scallops is 0.48 r wide: the first goes from cx + 1.2 r to cx + 0.72 r, and the last
  // ends at cx - 1.2 r.
  for (int i = bumps; i > 0; --i) {
    const double x1 = cx - r * 1.2 + (i - 0.5) * (2.4 * r / bumps);
    const double x2 = cx - r * 1.2 + (i - 1) * (2.4 * r / bumps);
    cairo_curve_to(cr, x1 + r * 0.2, cy - r * depth + r * 0.55, x1 - r * 0.1, cy - r * depth + r * 0.5, x2,
                   cy - r * depth + r * 0.3);
  }
  cairo_close_path(cr);
  fillOnly(cr, L.hair);
  cairo_restore(cr);
}

} // namespace

// Paints a head whose face is a circle of radius r around (cx, cy), working from back to front:
// hair behind the head, ears, face, hair on top, then the features. Hair reaches well outside the
// circle, for example 1.47 r above the centre for a bun and 1.47 r to each side for pigtails, so
// the caller has to leave room for it.
void drawHead(cairo_t* cr, const Look& L, const Pose& P, double cx, double cy, double r) {
  // Heads with a radius under 50 get thinner lines in proportion: an outline width of 4 becomes 2
  // at radius 25. Larger heads keep the width as given, and 1.5 is the lower limit.
  const double ow = std::max(1.5, L.outlineWidth * std::min(1.0, r / 50));
  // Behind the head.
  if (L.hairStyle == Hair::Long) {
    // This slab hangs to 1.3 r below the head's centre. drawPerson puts the shoulders 0.82 r below
    // it and paints them earlier, so the long hair falls over the shoulders but stays behind the
    // face.
    roundRect(cr, cx - r * 1.08, cy - r * 0.6, r * 2.16, r * 1.9, r * 0.5);
    fillStroke(cr, L.hair, L.outline, ow);
  }
  if (L.hairStyle == Hair::Pigtails) {
    for (int s : {-1, 1}) {
      circle(cr, cx + s * r * 1.05, cy + r * 0.1, r * 0.42);
      fillStroke(cr, L.hair, L.outline, ow);
      circle(cr, cx + s * r * 0.82, cy - r * 0.15, r * 0.14);
      fillStroke(cr, L.accent, L.outline, ow * 0.6);
    }
  }
  if (L.hairStyle == Hair::Bun) {
    circle(cr, cx, cy - r * 1.05, r * 0.42);
    fillStroke(cr, L.hair, L.outline, ow);
  }
  if (L.hairStyle == Hair::Spiky) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.95, cy - r * 0.2);
    const int spikes = 6;
    // Walks over the top of the head from the left (pi) to the right (2 pi). Seven tips alternate
    // between 1.45 r and 1.25 r, with a notch between neighbours at 0.95 r. The notches lie inside
    // the face circle, which is painted afterwards and hides them. The last tip has no notch after
    // it, hence the check on i.
    for (int i = 0; i <= spikes; ++i) {
      const double a = kPi + kPi * i / spikes;
      const double tip = (i % 2 == 0) ? 1.45 : 1.25;
      const double ax = cx + std::cos(a) * r * tip;
      const double ay = cy + std::sin(a) * r * tip;
      const double b = kPi + kPi * (i + 0.5) / spikes;
      cairo_line_to(cr, ax, ay);
      if (i < spikes) {
        cairo_line_to(cr, cx + std::cos(b) * r * 0.95, cy + std::sin(b) * r * 0.95);
      }
    }
    cairo_close_path(cr);
    fillStroke(cr, L.hair, L.outline, ow);
  }
  // Ears.
  for (int s : {-1, 1}) {
    circle(cr, cx + s * r * 0.97, cy + r * 0.08, r * 0.2);
    fillStroke(cr, L.skin, L.outline, ow);
  }
  // Face.
  circle(cr, cx, cy, r);
  fillStroke(cr, L.skin, L.outline, ow);
  switch (L.hairStyle) {
  case Hair::Short:
  case Hair::Pigtails:
  case Hair::Bun:
    // The last argument moves the fringe: spiky hair uses 1.15 to show more forehead, long hair
    // 0.9 to show less.
    hairCap(cr, L, cx, cy, r, 0.95);
    break;
  case Hair::Spiky:
    hairCap(cr, L, cx, cy, r, 1.15);
    break;
  case Hair::Long:
    hairCap(cr, L, cx, cy, r, 0.9);
    // The headband is a thick arc, clipped to the face so that its ends stop at the edge of the
    // head.
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.15, r * 1.02, kPi * 1.1, kPi * 1.9);
    strokeOnly(cr, L.accent, r * 0.16);
    cairo_restore(cr);
    break;
  case Hair::Bald:
    ellipse(cr, cx - r * 0.35, cy - r * 0.62, r * 0.22, r * 0.1);
    fillOnly(cr, withAlpha({1, 1, 1, 1}, 0.45));
    break;
  case Hair::Cap:
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 1.02, cy - r * 0.35);
    cairo_curve_to(cr, cx - r * 1.0, cy - r * 1.45, cx + r * 1.0, cy - r * 1.45, cx + r * 1.02, cy - r * 0.35);
    cairo_close_path(cr);
    fillStroke(cr, L.hair, L.outline, ow);
    ellipse(cr, cx, cy - r * 0.35, r * 1.15, r * 0.16);
    fillStroke(cr, darker(L.hair, 0.3), L.outline, ow);
    starPath(cr, cx, cy - r * 0.8, r * 0.2, r * 0.09, 5);
    fillStroke(cr, L.accent, L.outline, ow * 0.5);
    cairo_restore(cr);
    break;
  }
  // Cheeks.
  for (int s : {-1, 1}) {
    ellipse(cr, cx + s * r * 0.55, cy + r * 0.3, r * 0.16, r * 0.1);
    fillOnly(cr, P.blush ? withAlpha(rgb(230, 30, 30), 0.55) : withAlpha(rgb(255, 110, 120), 0.35));
  }
  // A translucent red over the middle of the face. It has to come before the eyes, brows and
  // mouth, or these would be tinted as well.
  if (P.flushed) {
    ellipse(cr, cx, cy + r * 0.1, r * 0.85, r * 0.6);
    fillOnly(cr, withAlpha(rgb(230, 40, 40), 0.3));
  }
  // Eyes and brows.
  const double es = r * 0.17;
  for (int s : {-1, 1}) {
    drawEye(cr, L, P, cx + s * r * 0.36, cy - r * 0.02, es);
    // Tested before the plain angry brows, since a flushed face has both flags set and would
    // otherwise never get the heavy ones.
    if (P.angryBrows && P.flushed) {
      // Low, thick and pressing on the eyes: they show under a cap's brim.
      line(cr, cx + s * r * 0.62, cy - r * 0.3, cx + s * r * 0.12, cy - r * 0.1, darker(L.hair, 0.1),
           std::max(3.0, r * 0.12));
    } else if (P.angryBrows) {
      // The outer end is higher than the inner one, so the two brows slope down towards the nose.
      // Multiplying the x offsets by s mirrors them.
      line(cr, cx + s * r * 0.58, cy - r * 0.42, cx + s * r * 0.16, cy - r * 0.25, darker(L.hair, 0.1),
           std::max(2.5, r * 0.09));
    } else if (L.hairStyle == Hair::Bald || L.hairStyle == Hair::Cap) {
      // Calm brows are drawn only for bald heads and caps; the other hair styles show brows only
      // when angry.
      cairo_new_path(cr);
      cairo_arc(cr, cx + s * r * 0.36, cy - r * 0.12, r * 0.2, kPi * 1.2, kPi * 1.8);
      strokeOnly(cr, darker(L.hair, 0.1), std::max(2.0, r * 0.06));
    }
  }
  if (L.glasses) {
    for (int s : {-1, 1}) {
      circle(cr, cx + s * r * 0.36, cy - r * 0.02, es * 1.6);
      strokeOnly(cr, rgb(30, 30, 30), std::max(2.0, r * 0.05));
    }
    line(cr, cx - r * 0.1, cy - r * 0.05, cx + r * 0.1, cy - r * 0.05, rgb(30, 30, 30), std::max(2.0, r * 0.05));
  }
  // Nose.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + r * 0.12, r * 0.09, kPi * 0.1, kPi * 0.9);
  strokeOnly(cr, darker(L.skin, 0.3), std::max(1.5, r * 0.04));
  // At the middle the beard covers from about 0.35 r to 0.95 r below the centre. The mouth sits at
  // 0.5 r, inside that band, which is why a lighter patch follows and the mouth is painted after
  // both.
  if (L.beard) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.95, cy + r * 0.05);
    cairo_curve_to(cr, cx - r * 0.9, cy + r * 1.25, cx + r * 0.9, cy + r * 1.25, cx + r * 0.95, cy + r * 0.05);
    cairo_curve_to(cr, cx + r * 0.6, cy + r * 0.45, cx - r * 0.6, cy + r * 0.45, cx - r * 0.95, cy + r * 0.05);
    cairo_close_path(cr);
    fillStroke(cr, L.hair, L.outline, ow * 0.7);
  }
  if (L.moustache) {
    ellipse(cr, cx - r * 0.17, cy + r * 0.3, r * 0.2, r * 0.08);
    ellipse(cr, cx + r * 0.17, cy + r * 0.3, r * 0.2, r * 0.08);
    fillOnly(cr, L.hair);
  }
  if (L.beard) {
    // Keep the mouth readable on the beard.
    ellipse(cr, cx, cy + r * 0.5, r * 0.34, r * 0.2);
    fillOnly(cr, lighter(L.skin, 0.15));
  }
  drawMouth(cr, L, P.mouth, cx, cy + r * 0.5, r * 0.7);
}

// Fits a whole figure into the box at (x, y) of size w by h. Heights are stacked upwards from the
// feet: legs, then torso, then the head in what is left. The arms' joints are worked out first,
// because the pose decides whether the sleeves go behind the torso or in front of it.
void drawPerson(cairo_t* cr, const Look& L, const Pose& P, double x, double y, double w, double h) {
  const double cx = x + w / 2;
  const double footY = y + h - 2;
  const double legH = P.seated ? h * 0.2 : h * 0.25;
  const double torsoH = h * 0.29;
  // The head takes the height left over by legs and torso, unless the box is too narrow. For a
  // standing figure of 164 by 263 that leaves about 113, so r is 53.8; the width limit would be
  // 55.8.
  double r = std::min((h - legH - torsoH - 8) / 2.1, w * 0.34);
  const double ow = L.outlineWidth;
  const double bob = P.bob;
  // The bob is in pixels and points down. Half is added here and half again for the torso, so with
  // a bob of 10 the hips sink by 5 and the shoulders and head by 10, while the feet stay put. The
  // body squashes instead of sliding.
  const double legTop = footY - legH + bob * 0.5;
  const double torsoTop = legTop - torsoH + bob * 0.5;
  const double headCy = torsoTop - r * 0.82;
  // The width follows the head as well as the box, which keeps a figure in proportion in a wide
  // frame. The last limit holds even for a large bodyWide.
  const double tw = std::min(std::min(w * 0.62, r * 2.05) * L.bodyWide, w * 0.86);
  const double at = std::max(9.0, tw * 0.19);
  const double armLen = h * 0.3;

  dropShadow(cr, cx, footY - 2, tw * 0.7, h * 0.025, 0.22);

  // Legs and shoes.
  const double legW = tw * 0.28;
  if (P.seated) {
    // A seated figure has a block for the lap and two short shins. It uses the trouser colour even
    // for a dress.
    roundRect(cr, cx - tw * 0.52, legTop - 4, tw * 1.04, legH * 0.45, legW * 0.4);
    fillStroke(cr, L.pants, L.outline, ow);
    for (int s : {-1, 1}) {
      roundRect(cr, cx + s * tw * 0.24 - legW / 2, legTop + legH * 0.3, legW, legH * 0.55, legW * 0.3);
      fillStroke(cr, L.pants, L.outline, ow);
      ellipse(cr, cx + s * tw * 0.26, footY - legH * 0.1, legW * 0.62, legH * 0.13);
      fillStroke(cr, L.shoes, L.outline, ow);
    }
  } else {
    for (int s : {-1, 1}) {
      // The legs start 6 above the hip line, and the torso, painted later, reaches 6 below it. The
      // overlap hides the joint.
      roundRect(cr, cx + s * tw * 0.22 - legW / 2, legTop - 6, legW, footY - legTop - legH * 0.05, legW * 0.3);
      // Under a dress the standing legs are bare, so a dress wearer's trouser colour shows only
      // when seated.
      fillStroke(cr, L.dress ? L.skin : L.pants, L.outline, ow);
      ellipse(cr, cx + s * tw * 0.26, footY - legH * 0.1, legW * 0.7, legH * 0.13);
      fillStroke(cr, L.shoes, L.outline, ow);
    }
  }

  // Arms: the hand positions follow the pose; the sleeve is drawn behind the torso.
  struct Arm {
    // The shoulder, the elbow and the hand, in picture coordinates.
    double sx, sy, ex, ey, hx, hy;
  };
  Arm arms[2];
  for (int i = 0; i < 2; ++i) {
    const double s = i == 0 ? -1 : 1;
    Arm a{};
    a.sx = cx + s * (tw / 2 - at * 0.4);
    a.sy = torsoTop + at * 0.6;
    Arms pose = P.arms;
    // Wave is not a position of its own: the arm on the picture's left hangs down and the one on
    // the right goes up. It is settled here for each arm, before the positions are chosen.
    if (pose == Arms::Wave) {
      pose = s < 0 ? Arms::Down : Arms::Up;
    }
    switch (pose) {
    case Arms::Down:
      a.hx = cx + s * (tw / 2 + at * 0.35);
      a.hy = torsoTop + torsoH * 0.92;
      a.ex = (a.sx + a.hx) / 2 + s * at * 0.2;
      a.ey = (a.sy + a.hy) / 2;
      break;
    case Arms::Half:
      a.hx = cx + s * (tw / 2 + armLen * 0.62);
      a.hy = torsoTop - armLen * 0.05;
      a.ex = cx + s * (tw / 2 + armLen * 0.35);
      a.ey = torsoTop + at * 0.9;
      break;
    case Arms::Up:
      a.hx = cx + s * (tw / 2 + armLen * 0.35);
      a.hy = torsoTop - armLen * 0.78;
      a.ex = cx + s * (tw / 2 + armLen * 0.3);
      a.ey = torsoTop - armLen * 0.2;
      break;
    case Arms::Akimbo:
      a.ex = cx + s * (tw / 2 + at * 1.3);
      a.ey = torsoTop + torsoH * 0.45;
      a.hx = cx + s * (tw / 2 - at * 0.1);
      a.hy = torsoTop + torsoH * 0.82;
      break;
    case Arms::Hold:
    case Arms::Wave:
      a.ex = cx + s * (tw / 2 + at * 0.2);
      a.ey = torsoTop + torsoH * 0.6;
      a.hx = cx + s * tw * 0.12;
      a.hy = torsoTop + torsoH * 0.45;
      break;
    }
    // Room for the hand and its outline: with an arm thickness of 20 and an outline of 4 the
    // margin is 19, while the hand reaches about 14 from its centre. std::clamp needs its lower
    // bound to be no greater than the upper one, so the box must be at least two margins wide.
    const double margin = at * 0.75 + ow;
    a.hx = std::clamp(a.hx, x + margin, x + w - margin);
    a.hy = std::max(a.hy, y + margin);
    a.ex = std::clamp(a.ex, x + margin, x + w - margin);
    arms[i] = a;
  }
  auto sleeve = [&](const Arm& a, double width, Rgba c) {
    cairo_new_path(cr);
    cairo_move_to(cr, a.sx, a.sy);
    cairo_line_to(cr, a.ex, a.ey);
    cairo_line_to(cr, a.hx, a.hy);
    strokeOnly(cr, c, width);
  };
  // In these poses the hands lie beside or above the body. With Akimbo and Hold they rest on it,
  // so those sleeves have to be painted after the torso.
  const bool armsBehind = P.arms == Arms::Down || P.arms == Arms::Up || P.arms == Arms::Half || P.arms == Arms::Wave;
  auto drawArms = [&] {
    // Both outlines go down before either filling. The outline is a wider stroke that shows by ow
    // on each side. In the Hold pose the hands nearly meet, and finishing one arm at a time would
    // draw the second arm's outline across the first sleeve.
    for (const auto& a : arms) {
      sleeve(a, at + ow * 2, L.outline);
    }
    for (const auto& a : arms) {
      sleeve(a, at, L.shirt);
    }
  };
  if (armsBehind) {
    drawArms();
  }

  // Torso (a dress flares out towards the hem).
  cairo_new_path(cr);
  if (L.dress) {
    cairo_move_to(cr, cx - tw * 0.42, torsoTop + 4);
    cairo_line_to(cr, cx + tw * 0.42, torsoTop + 4);
    cairo_line_to(cr, cx + tw * 0.62, legTop + torsoH * 0.15);
    cairo_curve_to(cr, cx + tw * 0.3, legTop + torsoH * 0.22, cx - tw * 0.3, legTop + torsoH * 0.22, cx - tw * 0.62,
                   legTop + torsoH * 0.15);
    cairo_close_path(cr);
  } else {
    roundRect(cr, cx - tw / 2, torsoTop, tw, legTop - torsoTop + 6, tw * 0.25);
  }
  fillStroke(cr, L.shirt, L.outline, ow);
  // Collar and buttons give the shirt a front.
  polygon(cr, {cx - tw * 0.16, torsoTop + 1, cx, torsoTop + torsoH * 0.22, cx + tw * 0.16, torsoTop + 1});
  fillStroke(cr, lighter(L.shirt, 0.45), L.outline, ow * 0.6);
  // A shirt gets two buttons, at 0.55 and 0.8 of the torso's height; a dress gets a sash in the
  // accent colour instead.
  if (!L.dress) {
    for (int i = 1; i <= 2; ++i) {
      circle(cr, cx, torsoTop + torsoH * (0.3 + 0.25 * i), std::max(2.0, tw * 0.03));
      fillOnly(cr, darker(L.shirt, 0.4));
    }
  } else {
    roundRect(cr, cx - tw * 0.45, legTop - torsoH * 0.45, tw * 0.9, torsoH * 0.1, 3);
    fillOnly(cr, withAlpha(L.accent, 0.9));
  }
  if (!armsBehind) {
    drawArms();
  }
  // The hands come after the torso in every pose, whichever side the sleeves are on.
  for (const auto& a : arms) {
    circle(cr, a.hx, a.hy, at * 0.62);
    fillStroke(cr, L.skin, L.outline, ow * 0.8);
  }

  // The head is last because it overlaps the torso: its centre is only 0.82 r above the shoulders,
  // which leaves no gap for a neck.
  drawHead(cr, L, P, cx, headCy, r);
}

namespace {

struct FrameSize {
  int w, h;
};
// The frame sizes of the passengers' sheets, as the game cuts them.
FrameSize standingFrame(int who) {
  // The order matches passengerLook's index, and the clamp keeps the lookup inside the table.
  // charaGroup needs only the ratio of width to height.
  static const FrameSize sizes[6] = {{168, 267}, {185, 291}, {168, 307}, {196, 267}, {284, 260}, {232, 272}};
  return sizes[std::clamp(who, 0, 5)];
}

// Gives the pose for one frame of a named strip. frame counts from 0 and must be below 4, as it
// indexes the tables unchecked; the callers take it modulo 4. The notes inside count frames from
// 1, so their frame 4 is frame == 3 here. h turns the bob fractions into pixels: 0.04 of a height
// of 267 is about 10.7. An unknown sheet name leaves the default pose.
Pose sheetPose(const std::string& sheet, int frame, double h) {
  Pose p;
  if (sheet == "idle") {
    // Frames 2-4 blink and settle; the idle strip plays 1 ... 2 3 4 3 2.
    const double bobs[4] = {0, 0.015, 0.03, 0.04};
    p.bob = bobs[frame] * h;
    p.eyes = frame == 0 ? Eyes::Open : (frame == 1 ? Eyes::Half : Eyes::Closed);
    p.mouth = frame == 3 ? Mouth::Oh : Mouth::Smile;
  } else if (sheet == "happy") {
    const Arms arms[4] = {Arms::Down, Arms::Half, Arms::Up, Arms::Up};
    p.arms = arms[frame];
    // Arms go up frame by frame; the last frame (held longest) beams with closed eyes.
    p.eyes = frame == 3 ? Eyes::Happy : Eyes::Open;
    p.mouth = frame == 0 ? Mouth::Smile : Mouth::Grin;
  } else if (sheet == "angry") {
    // Frame 4 is the one the angry strip holds; frame 1 ends the strip of some scenes.
    p.angryBrows = frame > 0;
    p.mouth = frame == 0 ? Mouth::Flat : Mouth::Frown;
    p.arms = frame >= 2 ? Arms::Akimbo : Arms::Down;
    p.blush = frame == 3;
    p.bob = frame == 3 ? 0.01 * h : 0;
  } else if (sheet == "sit") {
    p.seated = true;
    const double bobs[4] = {0, 0.012, 0.024, 0.024};
    p.bob = bobs[frame] * h;
    p.eyes = frame == 0 ? Eyes::Open : (frame == 3 ? Eyes::Happy : (frame == 1 ? Eyes::Half : Eyes::Closed));
    p.arms = Arms::Down;
  } else if (sheet == "chew") {
    p.seated = true;
    p.arms = Arms::Hold;
    const Mouth m[4] = {Mouth::ChewClosed, Mouth::ChewOpen, Mouth::ChewClosed, Mouth::ChewOpen};
    p.mouth = m[frame];
    p.eyes = frame >= 2 ? Eyes::Happy : Eyes::Open;
    // Only odd frames bob, the same ones in which the mouth is open, so the head dips with each
    // bite.
    p.bob = (frame % 2) * 0.012 * h;
  }
  return p;
}

void charaSheet(DrawContext& c) {
  const int who = c.integer("who");
  const std::string sheet = c.str("sheet");
  Pose pose = sheetPose(sheet, c.frame % 4, c.h);
  drawPerson(c.cr, passengerLook(who), pose, 2, 2, c.w - 4, c.h - 4);
}

// The passenger as a big plain figure (body scanner): the same look at about twice the size.
void charaFigure(DrawContext& c) {
  Pose p;
  p.arms = Arms::Down;
  drawPerson(c.cr, passengerLook(c.integer("who")), p, 4, 4, c.w - 8, c.h - 8);
}

// The X-ray view: the figure's shape in glowing blue with a skeleton inside.
void charaXray(DrawContext& c) {
  cairo_t* cr = c.cr;
  // The figure is painted on a transparent surface of its own, so that it can be recoloured as one
  // shape without touching what is already in the picture.
  const OwnedSurface owned(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(c.w), static_cast<int>(c.h)));
  cairo_surface_t* shape = owned.get();
  OwnedContext sc(cairo_create(shape));
  Pose p;
  Look look = passengerLook(c.integer("who"));
  drawPerson(sc.get(), look, p, 4, 4, c.w - 8, c.h - 8);
  // Drawing on the surface is finished here, before silhouette changes its pixels and it becomes
  // the source for the paint below.
  sc.reset();
  silhouette(shape, {0.25, 0.75, 1.0, 0.55});
  cairo_set_source_surface(cr, shape, 0, 0);
  cairo_paint(cr);

  // Skeleton, in the proportions drawPerson uses.
  const double h = c.h - 8, w = c.w - 8, x = 4, y = 4;
  const double cx = x + w / 2;
  const double footY = y + h - 2;
  // These lines repeat drawPerson's sums for a standing figure without bob. Change the proportions
  // in one place only and the bones no longer fit the blue shape.
  const double legH = h * 0.25, torsoH = h * 0.29;
  const double r = std::min((h - legH - torsoH - 8) / 2.1, w * 0.34);
  const double legTop = footY - legH, torsoTop = legTop - torsoH, headCy = torsoTop - r * 0.82;
  const double tw = std::min(std::min(w * 0.62, r * 2.05) * look.bodyWide, w * 0.86);
  const Rgba bone{0.92, 0.97, 1.0, 0.95};
  const double bw = std::max(4.0, w * 0.035);
  circle(cr, cx, headCy, r * 0.8);
  strokeOnly(cr, bone, bw);
  for (int s : {-1, 1}) {
    circle(cr, cx + s * r * 0.3, headCy - r * 0.05, r * 0.17);
    fillOnly(cr, bone);
  }
  line(cr, cx, torsoTop - r * 0.1, cx, legTop, bone, bw);
  for (int i = 0; i < 4; ++i) {
    // Four ribs, at 0.15, 0.33, 0.51 and 0.69 of the torso's height. Their ends lie lower than
    // their middles, so they arch upwards.
    const double yy = torsoTop + torsoH * (0.15 + 0.18 * i);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - tw * 0.36, yy + torsoH * 0.05);
    cairo_curve_to(cr, cx - tw * 0.2, yy - torsoH * 0.05, cx + tw * 0.2, yy - torsoH * 0.05, cx + tw * 0.36,
                   yy + torsoH * 0.05);
    strokeOnly(cr, bone, bw * 0.8);
  }
  ellipse(cr, cx, legTop, tw * 0.28, torsoH * 0.08);
  strokeOnly(cr, bone, bw);
  for (int s : {-1, 1}) {
    line(cr, cx + s * tw * 0.22, legTop, cx + s * tw * 0.24, footY - legH * 0.12, bone, bw);
    line(cr, cx + s * tw * 0.42, torsoTop + bw, cx + s * tw * 0.55, torsoTop + torsoH * 0.9, bone, bw);
  }
}

void charaPhoto(DrawContext& c) {
  cairo_t* cr = c.cr;
  roundRect(cr, 2, 2, c.w - 4, c.h - 4, 8);
  fillStroke(cr, colour("#cfe9ff"), colour("#5a6b80"), 3);
  cairo_save(cr);
  roundRect(cr, 4, 4, c.w - 8, c.h - 8, 6);
  cairo_clip(cr);
  const Look look = passengerLook(c.integer("who"));
  // The shoulders run to 1.2 times the picture's height and the clip trims them to the card. In a
  // card of 100 by 120 they start at 84, exactly where the chin of a head with radius 30 ends.
  roundRect(cr, c.w * 0.14, c.h * 0.7, c.w * 0.72, c.h * 0.5, c.w * 0.2);
  fillStroke(cr, look.shirt, look.outline, 3);
  Pose p;
  drawHead(cr, look, p, c.w / 2, c.h * 0.45, std::min(c.w, c.h) * 0.3);
  cairo_restore(cr);
}

// Several passengers side by side: the picture on the result panel.
void charaGroup(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string layout = c.str("layout", "row");
  if (layout == "pair") {
    Pose wave;
    wave.arms = Arms::Wave;
    wave.eyes = Eyes::Happy;
    wave.mouth = Mouth::Grin;
    // Under "Try again!": arms down, eyes open and a kind smile, no cheering.
    if (c.str("mood") == "calm") {
      wave.arms = Arms::Down;
      wave.eyes = Eyes::Open;
      wave.mouth = Mouth::Smile;
    }
    // On the flight game's panel the praise ribbon hangs over the picture's top, the Continue button
    // comes up under its lower right and the counters stand to its right: the two stand in the band
    // between the ribbon and the button, a little smaller than a full-height pair.
    cairo_save(cr);
    // cairo applies the last of these to a point first. Together they shrink the pair to 85 %
    // around the point (0.1 w, 0.06 h) and put that point at (0.1 w, 0.19 h). The lower edge of
    // the front figure's box moves from 0.72 h to about 0.75 h.
    cairo_translate(cr, c.w * 0.1, c.h * 0.19);
    cairo_scale(cr, 0.85, 0.85);
    cairo_translate(cr, -c.w * 0.1, -c.h * 0.06);
    // The two boxes overlap between 0.4 w and 0.5 w. Painting passenger 0 second puts that one in
    // front.
    drawPerson(cr, passengerLook(1), wave, c.w * 0.4, c.h * 0.06, c.w * 0.43, c.h * 0.65);
    drawPerson(cr, passengerLook(0), wave, c.w * 0.1, c.h * 0.1, c.w * 0.4, c.h * 0.62);
    cairo_restore(cr);
    return;
  }
  // The order of painting, from back to front, not from left to right. pos below gives the slot
  // for the same position i, so the two tables must be changed together: from the left the row
  // reads 0, 4, 3, 1, 5, 2.
  const int order[6] = {4, 5, 3, 1, 0, 2};
  // The raised arms reach past a person's frame: the row keeps clear of the picture's edges so
  // that the hands at both ends stay in.
  const double margin = c.w * 0.05;
  for (int i = 0; i < 6; ++i) {
    const int who = order[i];
    const FrameSize fs = standingFrame(who);
    const double hh = c.h - 4;
    // Each figure keeps the proportions of its own frame and is centred on its slot, so wide ones
    // overlap their neighbours. At a height of 260, passenger 4 is 284 wide.
    const double ww = hh * fs.w / fs.h;
    const double slot = (c.w - 2 * margin) / 6.0;
    const int pos[6] = {1, 4, 2, 3, 0, 5};
    Pose p;
    p.arms = Arms::Up;
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Grin;
    drawPerson(cr, passengerLook(who), p, margin + slot * (pos[i] + 0.5) - ww / 2, 2, ww, hh);
  }
}

void officer(DrawContext& c) {
  const std::string mood = c.str("mood", "idle");
  // Any mood but idle uses the angry strip, of which mainly the bob survives: the lines below
  // force crossed brows, a frown and hands on hips from the first frame, where the strip itself is
  // still calm.
  Pose p = sheetPose(mood == "idle" ? "idle" : "angry", c.frame % 4, c.h);
  if (mood != "idle") {
    p.arms = Arms::Akimbo;
    p.angryBrows = true;
    p.mouth = Mouth::Frown;
    p.blush = c.frame == 3;
    // The frame the alarm shows: a face the child sees is cross from across the hall (the
    // moustache hides a plain frown).
    if (c.frame == 3) {
      p.mouth = Mouth::Shout;
      p.flushed = true;
    }
  }
  drawPerson(c.cr, officerLook(), p, 2, 2, c.w - 4, c.h - 4);
}

// The shuttle driver's head: frame 1 blinks, frame 2 is the usual look.
void driverHead(DrawContext& c) {
  // The driver keeps the officer's cap and outline. Setting hair recolours the cap, and accent its
  // star.
  Look l = officerLook();
  l.shirt = colour("orange");
  l.hair = colour("#e65c00");
  l.skin = colour("#f2c194");
  l.moustache = false;
  l.beard = false;
  l.accent = colour("white");
  Pose p;
  p.eyes = c.frame == 0 ? Eyes::Closed : Eyes::Open;
  p.mouth = Mouth::Grin;
  cairo_t* cr = c.cr;
  roundRect(cr, c.w * 0.2, c.h * 0.78, c.w * 0.6, c.h * 0.3, 14);
  fillStroke(cr, l.shirt, l.outline, 4);
  drawHead(cr, l, p, c.w / 2, c.h * 0.5, c.h * 0.33);
}

Look tomasLook() {
  Look l = passengerLook(0);
  l.shirt = colour("#3fa9f5");
  l.hair = colour("#8a4b1f");
  l.outlineWidth = 6;
  return l;
}

// Tomas of the toy telephone. The head sheets hold four mouth shapes each; the four sheets
// differ in expression, so each digit looks a little different.
void tomas(DrawContext& c) {
  cairo_t* cr = c.cr;
  const std::string part = c.str("part");
  const Look l = tomasLook();
  if (part == "head") {
    const std::string sheet = c.str("sheet", "A");
    Pose p;
    const Mouth mouths[4] = {Mouth::Smile, Mouth::Talk1, Mouth::Talk3, Mouth::Talk2};
    // The mouth depends on the frame alone. Sheet A changes nothing else; the other sheets add
    // half-closed eyes, happy eyes or raised brows from the second frame on.
    p.mouth = mouths[c.frame % 4];
    if (sheet == "C") {
      p.eyes = c.frame == 0 ? Eyes::Open : Eyes::Half;
    } else if (sheet == "D") {
      p.eyes = c.frame == 0 ? Eyes::Open : Eyes::Happy;
    }
    // The face sits above the body: 60 % across (the sprite's anchor is at 70 %).
    const double r = c.h * 0.34;
    drawHead(cr, l, p, c.w * 0.6, c.h - c.h * 0.5, r);
    if (sheet == "B" && c.frame > 0) {
      // These brows are added on top of the finished head, around the same centre. Short hair gets
      // no calm brows from drawHead, so none are doubled.
      for (int s : {-1, 1}) {
        line(cr, c.w * 0.6 + s * r * 0.55, c.h * 0.5 - r * 0.45, c.w * 0.6 + s * r * 0.2, c.h * 0.5 - r * 0.5,
             darker(l.hair, 0.2), r * 0.07);
      }
    }
    return;
  }
  if (part == "body") {
    // The shape reaches 1.25 times the picture's height, so its lower rounded corners fall outside
    // and the body is cut straight at the edge.
    roundRect(cr, c.w * 0.05, c.h * 0.25, c.w * 0.9, c.h * 1.0, c.w * 0.25);
    fillStroke(cr, l.shirt, l.outline, l.outlineWidth);
    polygon(cr, {c.w * 0.38, c.h * 0.26, c.w * 0.5, c.h * 0.55, c.w * 0.62, c.h * 0.26});
    fillStroke(cr, colour("white"), l.outline, 4);
    starPath(cr, c.w * 0.3, c.h * 0.7, c.h * 0.12, c.h * 0.05, 5);
    fillStroke(cr, colour("yellow"), l.outline, 3);
    return;
  }
  // The arm rises from the lower left to a hand at the top right that holds the receiver.
  cairo_new_path(cr);
  cairo_move_to(cr, c.w * 0.15, c.h);
  cairo_curve_to(cr, c.w * 0.2, c.h * 0.6, c.w * 0.5, c.h * 0.35, c.w * 0.72, c.h * 0.3);
  // The same curve is stroked twice, 12 wider for the outline, which leaves 6 showing on each
  // side. Both copies of the curve must stay identical.
  strokeOnly(cr, l.outline, c.w * 0.3 + 12);
  cairo_new_path(cr);
  cairo_move_to(cr, c.w * 0.15, c.h);
  cairo_curve_to(cr, c.w * 0.2, c.h * 0.6, c.w * 0.5, c.h * 0.35, c.w * 0.72, c.h * 0.3);
  strokeOnly(cr, l.shirt, c.w * 0.3);
  circle(cr, c.w * 0.75, c.h * 0.25, c.w * 0.2);
  fillStroke(cr, l.skin, l.outline, 5);
  for (int i = 0; i < 3; ++i) {
    line(cr, c.w * 0.66, c.h * (0.18 + 0.06 * i), c.w * 0.85, c.h * (0.16 + 0.06 * i), darker(l.skin, 0.3), 3);
  }
}

} // namespace

// Ties each style name to its drawing function, together with a list of parameter names. Those
// functions are local to this source, so the table is the way for the rest of the program to reach
// them.
void addPeopleStyles(StyleTable& t) {
  t["chara"] = {{{"who", "sheet"}}, charaSheet};
  t["chara-figure"] = {{{"who"}}, charaFigure};
  t["chara-xray"] = {{{"who"}}, charaXray};
  t["chara-photo"] = {{{"who"}}, charaPhoto};
  t["chara-group"] = {{}, charaGroup};
  t["officer"] = {{{"mood"}}, officer};
  t["driver"] = {{}, driverHead};
  t["tomas"] = {{{"part"}}, tomas};
}

} // namespace assetgen
