// The people of the game, drawn front-on in a cartoon style: the six passengers (each with its
// own body colour, hair and outline so that children tell them apart), the security officer,
// the shuttle driver and Tomas of the toy telephone.
#pragma once

#include "Draw.h"

namespace assetgen {

enum class Hair { Short, Pigtails, Spiky, Bun, Bald, Long, Cap };

struct Look {
  Rgba skin, shirt, pants, hair, outline, shoes;
  Hair hairStyle = Hair::Short;
  double outlineWidth = 4;
  double bodyWide = 1.0; // torso width factor (the wide passenger has a round belly)
  bool beard = false;
  bool glasses = false;
  bool dress = false;
  bool moustache = false;
  Rgba accent{1, 1, 1, 1}; // headband, cap badge, collar
};

enum class Arms { Down, Half, Up, Akimbo, Wave, Hold };
enum class Eyes { Open, Half, Closed, Happy };
enum class Mouth { Smile, Grin, Frown, Shout, Oh, ChewClosed, ChewOpen, Flat, Talk1, Talk2, Talk3 };

struct Pose {
  double bob = 0; // upper body lowered by this many points
  Arms arms = Arms::Down;
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  bool angryBrows = false;
  bool blush = false;   // red cheeks of anger
  bool flushed = false; // the whole face red: cross enough to be seen across the room
  bool seated = false;
  double squash = 1.0; // vertical squash of the body
};

// Passenger look by character index 0-5 (any other index is passenger 6, as in the game).
Look passengerLook(int index);
Look officerLook();

// Draws a whole standing or seated figure into the box (x, y, w, h), feet on its bottom edge.
void drawPerson(cairo_t* cr, const Look& look, const Pose& pose, double x, double y, double w, double h);
// Head only, centred on (cx, cy) with radius r (used by portraits and the driver).
void drawHead(cairo_t* cr, const Look& look, const Pose& pose, double cx, double cy, double r);

} // namespace assetgen
