/*
 * Shows a wide map that slides in, then follows one finger, and leaves for the station whose
 * button is pressed. The scenery sits in two layers and the station buttons in a menu between
 * them, so playOpening, skipOpening and shiftWorld each have to move all three alike. Touches
 * first serve to skip the slide-in; afterOpening then starts the traffic and enables the buttons.
 * One table ties each button to its place, callback and selector, and the selector is also the
 * index of its entry in routes.
 */
#include "scenes/front/SceneMap.h"

#include "core/CustomVar.h"
#include "core/Trip.h"
#include "scenes/kit/Animations.h"

REGISTER_SCENE(SceneMap);

namespace {
using engine::Animate;
using engine::CallFunc;
using engine::CallFuncN;
using engine::DelayTime;
using engine::JumpBy;
using engine::MoveBy;
using engine::Rect;
using engine::RepeatForever;
using engine::Sequence;
using engine::Vec2;

// Marks the delayed call to afterOpening so that skipOpening can cancel it.
constexpr int kOpeningTag = 17;
// The wrap limits are positions inside the world layer, whose three pictures stand 1024 points
// apart, so dragging the map does not change when something wraps.
constexpr float kAircraftWrapAt = 3100;
constexpr float kAircraftWrapTo = -124;
constexpr float kCloudWrapAt = 3100;
constexpr float kCloudWrapTo = -100;

// Selector 0 is Home (the menu); each station's button writes its own.
constexpr int kToMenu = 0;

// The stations: the button's pictures and place in the world, the selector it writes (the trip's
// station it leads to, core/Trip.h; the map leaves the music to the station's own opening) and the
// callback the button calls.
struct Station {
  const char* normal = nullptr;
  const char* pressed = nullptr;
  Vec2 position;
  // Also the index into the vector built by routes, so it has to be unique and lie between 1 and
  // kStations.
  int selector = 0;
  void (SceneMap::*press)(engine::Node*) = nullptr;
};

// clang-format off
const Station kStationTable[SceneMap::kStations] = {
    {"gfx/ButtonATicket1.png",        "gfx/ButtonATicket2.png",        {178, 465},   1,
     &SceneMap::ButtonBermain1Callback},
    {"gfx/ButtonBCheck1.png",         "gfx/ButtonBCheck2.png",         {520, 444},   2,
     &SceneMap::ButtonBermain2Callback},
    {"gfx/ButtonCSecurity1.png",      "gfx/ButtonCSecurity2.png",      {857, 471},   3,
     &SceneMap::ButtonBermain3Callback},
    {"gfx/ButtonDDrop1.png",          "gfx/ButtonDDrop2.png",          {1197, 448},  4,
     &SceneMap::ButtonBermain4Callback},
    {"gfx/ButtonEBoarding1.png",      "gfx/ButtonEBoarding2.png",      {1536, 432},  5,
     &SceneMap::ButtonBermain5Callback},
    {"gfx/ButtonFBoardingGate1.png",  "gfx/ButtonFBoardingGate2.png",  {1875, 463},  6,
     &SceneMap::ButtonBermain6Callback},
    {"gfx/ButtonGPleasant1.png",      "gfx/ButtonGPleasant2.png",      {2216, 420},  7,
     &SceneMap::ButtonBermain7Callback},
    {"gfx/ButtonHLanding1.png",       "gfx/ButtonHlanding2.png",       {2558, 432},  8,
     &SceneMap::ButtonBermain8Callback},
    {"gfx/ButtonIClaim1.png",         "gfx/ButtonIClaim2.png",         {2894, 426},  9,
     &SceneMap::ButtonBermain9Callback},
    {"gfx/ButtonSampah1.png",         "gfx/ButtonSampah2.png",         {521, 63},    10,
     &SceneMap::ButtonMini1Callback},
    {"gfx/ButtonTelepon1.png",        "gfx/ButtonTelepon2.png",        {77, 167},    11,
     &SceneMap::ButtonMini2Callback},
    {"gfx/ButtonLost1.png",           "gfx/ButtonLost2.png",           {2498, 122},  12,
     &SceneMap::ButtonMini3Callback},
    {"gfx/ButtonFlight1.png",         "gfx/ButtonFlight2.png",         {2998, 192},  13,
     &SceneMap::ButtonMini4Callback},
};
// clang-format on

struct Ripple {
  Vec2 position;
  // Rest in seconds after each run of the frames; the differing rests keep the ripples from moving
  // in step.
  float pause = 0;
};

const Ripple kRippleTable[SceneMap::kRipples] = {
    {{959, 57}, 0},      {{1034, 57}, 0.5f}, {{1264, 61}, 1.5f}, {{1216, 37}, 0.2f},  {{1839, 71}, 0.1f},
    {{1806, 39}, 0.05f}, {{2019, 45}, 0.1f}, {{2140, 53}, 1.5f}, {{2068, 61}, 0.15f}, {{1122, 39}, 0},
};

// The four frames of the ripple picture, 86 x 34 points each, from its top-left corner.
constexpr float kRippleW = 86;
constexpr float kRippleH = 34;
const Rect kRippleFrames[4] = {{0, 0, kRippleW, kRippleH},
                               {kRippleW, 0, kRippleW, kRippleH},
                               {0, kRippleH, kRippleW, kRippleH},
                               {kRippleW, kRippleH, kRippleW, kRippleH}};

// Seven frames of 0.2 seconds run forward and back in 1.4 seconds. A pause of 1.5 makes the loop
// 2.9 seconds long; a pause of 0 loops the bare animation.
engine::FiniteTimeAction* rippleLoopPart(float pause) {
  std::vector<engine::SpriteFrame*> frames;
  for (int k : {0, 1, 2, 3, 2, 1, 0}) {
    frames.push_back(engine::SpriteFrame::create("gfx/AirRiak.png", kRippleFrames[k]));
  }
  engine::FiniteTimeAction* animate = Animate::create(engine::Animation::create(frames, 0.2f));
  if (pause <= 0) {
    return animate;
  }
  return Sequence::create({animate, DelayTime::create(pause)});
}
} // namespace

bool SceneMap::init() {
  opening = true;
  drag = false;
  scroll = 0;

  world = engine::Layer::create();
  addChild(world, 0);
  addSprite("gfx/BG1Map.png", {512, 384}, 0, world);
  addSprite("gfx/BG2Map.png", {1536, 384}, 0, world);
  addSprite("gfx/BG3Map.png", {2560, 384}, 0, world);
  heli = addSprite("gfx/HeliMabul.png", {-124, 615}, 0, world);
  plane = addSprite("gfx/PesawatMabul.png", {-124, 654}, 0, world);
  for (int i = 0; i < kClouds; ++i) {
    clouds[i] = addSprite("gfx/Awan.png", {234.0f + 300.0f * static_cast<float>(i), 701}, 0, world);
    if (i == 3 || i == 6 || i == 8) {
      clouds[i]->setScale(1.4f);
    }
  }

  // The front layer at z 2 draws the lamps and ripples over the station buttons, whose menu is at
  // z 1, while the world lies behind them at z 0.
  front = engine::Layer::create();
  addChild(front, 2);
  addSprite("gfx/LampuDepanButton.png", {1536, 331}, 2, front);
  for (const Ripple& r : kRippleTable) {
    engine::Sprite* ripple = engine::Sprite::create("gfx/AirRiak.png", kRippleFrames[0]);
    ripple->setPosition(r.position);
    front->addChild(ripple, 0);
    ripple->runAction(RepeatForever::create(rippleLoopPart(r.pause)));
  }

  std::vector<engine::MenuItem*> items;
  for (int i = 0; i < kStations; ++i) {
    const Station& s = kStationTable[i];
    stations[i] = makeButton(s.normal, s.pressed, s.position, s.press);
    // Stations stay disabled until afterOpening, so none can be pressed while the map is still
    // sliding. Home is left enabled.
    stations[i]->setEnabled(false);
    items.push_back(stations[i]);
  }
  buttonHome = makeButton("gfx/ButtonHome1.png", "gfx/ButtonHome2.png", {75, 705}, &SceneMap::ButtonHomeCallback);
  items.push_back(buttonHome);
  addMenu(items, 1);
  return true;
}

void SceneMap::playOpening() {
  CustomVar::fromMenu = false;
  GlobalVar::playMainTheme();
  freeze = true;

  buttonHome->setScale(0);
  buttonHome->runAction(kit::popIn(0.2f));

  // Whatever scrolls starts 1025 points to the left and slides back into place. The buttons are
  // listed one by one because they are not children of either layer; Home is left out since it
  // stays fixed on the screen.
  std::vector<engine::Node*> sliding{world, front};
  sliding.insert(sliding.end(), std::begin(stations), std::end(stations));
  for (engine::Node* n : sliding) {
    n->setPositionX(n->positionX() - kSlideIn);
    n->runAction(Sequence::create({DelayTime::create(0.2f), MoveBy::create(1.5f, {kSlideIn, 0})}));
  }

  // 1.7 seconds is the slide's 0.2 delay plus its 1.5 of movement, so the map is in place when
  // afterOpening runs.
  engine::Action* later = runAction(Sequence::create({DelayTime::create(1.7f), callback(&SceneMap::afterOpening)}));
  later->setTag(kOpeningTag);
}

// Stopping the moves leaves everything part way, so the layers are set to 0 and the buttons to
// their table positions. The pending afterOpening has to be cancelled as well, or it would run a
// second time and put a second endless flight on each aircraft and cloud.
void SceneMap::skipOpening() {
  world->stopAllActions();
  front->stopAllActions();
  world->setPosition(0, 0);
  front->setPosition(0, 0);
  for (int i = 0; i < kStations; ++i) {
    stations[i]->stopAllActions();
    stations[i]->setPosition(kStationTable[i].position);
  }
  stopActionByTag(kOpeningTag);
  opening = false;
  freeze = false;
  afterOpening();
}

void SceneMap::afterOpening() {
  opening = false;
  freeze = false;

  // cekPos looks at the position just at the end of a pass. From -124 the first pass ends at 2976,
  // short of the 3100 limit, so the aircraft flies on; the second ends at 6076 and puts it back at
  // -124. The plane below follows the same rule.
  heli->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(12.5f, {3100, 0}), CallFuncN::create([this](engine::Node* n) { cekPos(n); })})));
  plane->runAction(RepeatForever::create(
      Sequence::create({MoveBy::create(9.5f, {3100, 0}), CallFuncN::create([this](engine::Node* n) { cekPos(n); })})));
  for (int i = 0; i < kClouds; ++i) {
    // With a jump height of 0 the cloud drifts level, and it is checked after every 100 points.
    // The first one starts at 234, is still let through at 3034 and goes back to -100 from 3134.
    clouds[i]->runAction(RepeatForever::create(Sequence::create({
        JumpBy::create(4.5f, {100, 0}, 0, 1),
        CallFunc::create([this, i] { cek(i); }),
        JumpBy::create(4.5f, {100, 0}, 0, 1),
        CallFunc::create([this, i] { cek(i); }),
    })));
  }
  for (engine::ImageButton* b : stations) {
    b->setEnabled(true);
  }
}

void SceneMap::cekPos(engine::Node* node) {
  if (node != nullptr && node->positionX() > kAircraftWrapAt) {
    node->setPositionX(kAircraftWrapTo);
  }
}

void SceneMap::cek(int index) {
  if (index < 0 || index >= kClouds) {
    return;
  }
  if (clouds[index]->positionX() > kCloudWrapAt) {
    clouds[index]->setPositionX(kCloudWrapTo);
  }
}

// All parts need the same dx, or the buttons would slide off the picture. The scroll value is not
// changed here; touchesMoved keeps it in step.
void SceneMap::shiftWorld(float dx) {
  world->setPositionX(world->positionX() + dx);
  front->setPositionX(front->positionX() + dx);
  for (engine::ImageButton* b : stations) {
    b->setPositionX(b->positionX() + dx);
  }
}

void SceneMap::touchesBegan(const engine::TouchSet& touches) {
  if (touches.empty()) {
    return;
  }
  // The touch that skips the opening does nothing else: it does not start a drag.
  if (opening) {
    skipOpening();
    return;
  }
  // During a drag, touches without the dragging finger are ignored, so a second finger cannot take
  // over and make the map jump.
  if (freeze || (drag && dragFinger.ignores(touches))) {
    return;
  }
  dragFinger.take(*touches.front());
  lastTouch = touchLocation(touches);
  drag = true;
}

void SceneMap::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = dragFinger.in(touches);
  if (!drag || finger == nullptr) {
    return;
  }
  const engine::Vec2 at = finger->location;
  float dx = at.x - lastTouch.x;
  // Trims the step so that the map stops exactly at its ends. With scroll -2000 and dx -80, r is
  // -2080, which is 30 too far: dx becomes -50 and scroll -2050. At the left end, scroll -10 and
  // dx 30 give dx 10 and scroll 0.
  const float r = scroll + dx;
  if (r > 0) {
    dx -= r;
    scroll = 0;
  } else if (r < kScrollMin) {
    dx -= r - kScrollMin;
    scroll = kScrollMin;
  } else {
    scroll = r;
  }
  // Follows the finger even when the map is held at an end, so that turning back moves it at once.
  lastTouch = at;
  shiftWorld(dx);
}

void SceneMap::touchesEnded(const engine::TouchSet& touches) {
  // Lifting some other finger leaves the drag running.
  if (!dragFinger.ignores(touches)) {
    drag = false;
  }
}

void SceneMap::keyBackClicked() {
  ButtonHomeCallback(buttonHome);
}

// Searches by selector, not by row: selector 1 is found in row 0.
const engine::ImageButton* SceneMap::stationButton(int mapStation) const {
  for (int i = 0; i < kStations; ++i) {
    if (kStationTable[i].selector == mapStation) {
      return stations[i];
    }
  }
  return nullptr;
}

// row is the zero-based place in kStationTable. The callbacks below pass fixed rows, so moving a
// table row means changing them too. ButtonMini1Callback, for instance, passes 9 and leaves with
// selector 10.
void SceneMap::pressStation(int row) {
  leaveWith(kStationTable[row].selector);
}

void SceneMap::ButtonBermain1Callback(engine::Node*) {
  pressStation(0);
}
void SceneMap::ButtonBermain2Callback(engine::Node*) {
  pressStation(1);
}
void SceneMap::ButtonBermain3Callback(engine::Node*) {
  pressStation(2);
}
void SceneMap::ButtonBermain4Callback(engine::Node*) {
  pressStation(3);
}
void SceneMap::ButtonBermain5Callback(engine::Node*) {
  pressStation(4);
}
void SceneMap::ButtonBermain6Callback(engine::Node*) {
  pressStation(5);
}
void SceneMap::ButtonBermain7Callback(engine::Node*) {
  pressStation(6);
}
void SceneMap::ButtonBermain8Callback(engine::Node*) {
  pressStation(7);
}
void SceneMap::ButtonBermain9Callback(engine::Node*) {
  pressStation(8);
}
void SceneMap::ButtonMini1Callback(engine::Node*) {
  pressStation(9);
}
void SceneMap::ButtonMini2Callback(engine::Node*) {
  pressStation(10);
}
void SceneMap::ButtonMini3Callback(engine::Node*) {
  pressStation(11);
}
void SceneMap::ButtonMini4Callback(engine::Node*) {
  pressStation(12);
}
void SceneMap::ButtonHomeCallback(engine::Node*) {
  leaveWith(kToMenu);
}

std::vector<SceneRoute> SceneMap::routes() const {
  // One entry more than there are stations, because index 0 is Home; selectors 1 to 13 fill the
  // rest.
  std::vector<SceneRoute> all(kStations + 1);
  all[kToMenu] = {"SceneMenu", MusicOnLeave::Main};
  for (const Station& s : kStationTable) {
    // A selector the trip has no station for gets a route with a null scene.
    const TripStation* station = trip::onTheMap(s.selector);
    all[static_cast<std::size_t>(s.selector)] = {station != nullptr ? station->scene : nullptr, MusicOnLeave::Keep};
  }
  return all;
}
