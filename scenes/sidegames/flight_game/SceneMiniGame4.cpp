/*
 * Runs an endless flight from its opening demonstration to the result panel. playOpening() starts
 * the scroll tick; gameStart() adds the ticks that spawn flyers, release them and change the pace,
 * and the per-frame collision test in update(). They all share the flyers list, where a flyer's
 * scale tells star from obstacle. A crash has to call stop() before it starts its own actions,
 * since stop() clears those of the plane. The distance counted by the pace tick then decides the
 * praise, pictures and sound of the result.
 */
#include "scenes/sidegames/flight_game/SceneMiniGame4.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math.h"
#include "scenes/kit/Animations.h"
#include "scenes/kit/PanelStyle.h"
#include "scenes/kit/ResultPanel.h"

using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

REGISTER_SCENE(SceneMiniGame4);

namespace {

// The panel drops in over the stopped flight (which froze the scene itself). Continue shows at full
// size after 1 s; the back key always goes back to the map.
constexpr kit::PanelStyle kPanel{.panelZ = 15,
                                 .overlayZ = 9,
                                 .menuZ = 15,
                                 .freezes = false,
                                 .continueShowDelay = 1,
                                 .continuePops = false,
                                 .backKeyContinues = false,
                                 .charactersPicture = "gfx/Chara1B.png",
                                 .charactersFrom = {375, 970},
                                 .charactersTo = {375, 384},
                                 .praiseTo = {512, 519}};

// The first tile fills the screen, the second waits above it and the third lies below. The third
// starts at -384, already under the wrap limit, so the first scroll tick sends it to the top of
// the column: 1152 + 767 = 1919.
constexpr Vec2 kSkyPositions[3] = {{512, 384}, {512, 1152}, {512, -384}};
// A sky tile below this is put back on top of the column, this far above the tile before it.
constexpr float kSkyWrapBelow = -383;
constexpr float kSkySpacing = 767;
// Puffs of a crash: over the flyers (z 2), under the panel's overlay (z 9).
constexpr int kPuffZ = 8;
// A flyer this far below the screen is released.
constexpr float kFlyerGoneBelow = -300;

struct Praise {
  int upTo;
  const char* picture;
};
// The limits are inclusive and must ascend, because praiseFor() takes the first row that holds the
// distance: 5 earns the first picture, 6 the second, and 31 passes every row and earns
// kBestPraise.
constexpr Praise kPraiseByDistance[] = {{5, "gfx/Result1YouDidIt.png"},
                                        {10, "gfx/Result2GoodJob.png"},
                                        {20, "gfx/Result3NiceJob.png"},
                                        {30, "gfx/Result4Great.png"}};
constexpr const char* kBestPraise = "gfx/Result5Excellent.png";

// The counters' places on the result panel.
constexpr Vec2 kStarsPanelOnResult{602, 419};
constexpr Vec2 kStarsLabelOnResult{632, 419};
constexpr Vec2 kMeterPanelOnResult{602, 334};
constexpr Vec2 kMeterLabelOnResult{632, 334};

// Keys of the four ticks. stop() cancels them by these names, so a tick added here must also go
// into the list there.
constexpr const char* kWalkRoad = "walkRoad";
constexpr const char* kGenerateSprite = "generateSprite";
constexpr const char* kClearVector = "clearVector";
constexpr const char* kCekTimer = "cekTimer";

// A line of the shipped face at 36 points is 46 points high: the box is that high (rather than 44)
// so that the digits take one line inside it; they stay centred where they were.
engine::Label* makeCounterLabel() {
  engine::Label* label =
      engine::Label::create("0000", "fonts/Dimbo.ttf", 36, {150, 46}, engine::HAlign::Center, engine::VAlign::Center);
  label->setColor(engine::kBlack);
  return label;
}

} // namespace

SceneMiniGame4::SceneMiniGame4() : SceneOf(kit::PassengerVariant{}, kPanel) {}

bool SceneMiniGame4::init() {
  levelChange = false;
  starsCollected = 0;
  flightSound.forget();
  scrollStepNow = kStartScrollStep;
  intervalSpawn = kStartSpawnInterval;
  secondsInCycle = 0;
  distanceFlown = 0;
  speedingUp = true;
  flying = false;
  crashed = false;
  // The list holds plain pointers: clearing it drops the entries but takes no sprite out of the
  // scene.
  flyers.clear();

  for (int k = 0; k < 3; ++k) {
    skies[k] = addSprite("gfx/BGMiniGame4.png", kSkyPositions[k]);
  }
  bottomBar = addSprite("gfx/PanelnyaPanel.png", {512, 67}, 5);
  starsPanel = addSprite("gfx/PanelBintang.png", {307, 43}, 5);
  meterPanel = addSprite("gfx/PanelMeter.png", {716, 43}, 5);
  plane = addSprite("gfx/Pesawat.png", kPlaneStart);
  // As a child of the plane the marker moves with it, and its box is in the plane's own
  // coordinates, which hitRect() relies on.
  hitMarker = addSprite("gfx/Pesawat.png", kHitMarkerAt, 0, plane);
  hitMarker->setTag(kHitMarkerTag);
  hitMarker->setOpacity(0);

  starsLabel = makeCounterLabel();
  starsLabel->setPosition(330, 43);
  addChild(starsLabel, 5);
  meterLabel = makeCounterLabel();
  meterLabel->setPosition(733, 43);
  addChild(meterLabel, 5);

  addResultPictures();
  tutorial = addSprite("gfx/TutorialDevice.png", {512, 500}, 4);
  addResultOverlay();
  addButtonMenu();
  setAccelerometerEnabled(true);
  return true;
}

// Steering is frozen, but the sky already scrolls; the flyers list stays empty until gameStart().
// The demonstration takes 0.25 + 2 * 1.5 = 3.25 s and so ends before the flight begins at 4 s. A
// longer one needs a larger kOpeningSeconds, or afterOpening() hides it halfway.
void SceneMiniGame4::playOpening() {
  GlobalVar::playGameTheme();
  GlobalVar::playEffect("sfx/title_bermain4");
  freeze = true;
  flightSound.start();
  popBackMapButton();
  // The device tips 30 degrees to one side, then to the other, and comes level; twice.
  tutorial->runAction(Sequence::create(
      {DelayTime::create(kTutorialStart),
       engine::Repeat::create(Sequence::create({engine::RotateTo::create(0.5f, 330), engine::RotateTo::create(0.5f, 30),
                                                engine::RotateTo::create(0.5f, 0)}),
                              kTutorialRounds)}));
  runAction(Sequence::create({DelayTime::create(kOpeningSeconds), callback(&SceneMiniGame4::afterOpening)}));
  schedule([this](float dt) { walkRoad(dt); }, 0.1f, kWalkRoad);
}

void SceneMiniGame4::afterOpening() {
  freeze = false;
  tutorial->setVisible(false);
  gameStart();
}

// The pace and distance clock starts here, so the seconds of the opening do not count towards the
// meter.
void SceneMiniGame4::gameStart() {
  flying = true;
  schedule([this](float dt) { clearVector(dt); }, 0.1f, kClearVector);
  schedule([this](float dt) { cekTimer(dt); }, 1.0f, kCekTimer);
  schedule([this](float dt) { generateSprite(dt); }, intervalSpawn, kGenerateSprite);
  scheduleUpdate();
}

void SceneMiniGame4::stop() {
  flying = false;
  flightSound.stop();
  for (engine::Sprite* flyer : flyers) {
    // A star collected just before the crash still has its counting step waiting in its actions;
    // stopping them would lose it from the total.
    if (flyer->tag() != kTagCollected) {
      flyer->stopAllActions();
    }
  }
  unscheduleUpdate();
  // The pace tick has to go along with the spawn tick, because cekTimer() schedules spawning again
  // and would bring it back.
  for (const char* tick : {kWalkRoad, kGenerateSprite, kClearVector, kCekTimer}) {
    unschedule(tick);
  }
  plane->stopAllActions();
  for (engine::Sprite* sky : skies) {
    sky->stopAllActions();
  }
}

// For a plane 100 wide the margin is 80. At x = 512 the room is 432 on either side, so 0.5 g moves
// it 21.6 to 533.6, and -1 g moves it 43.2 to 468.8. The steps shrink as the room does.
float SceneMiniGame4::steer(float x, float width, double a) {
  if (!std::isfinite(a) || a == 0) {
    return x;
  }
  const double margin = kSoftMargin + width / 2.0;
  const double room = a < 0 ? x - margin : kScreenWidth - x - margin;
  // Up to 10 g the step stops at the margin by itself; a harder knock would throw the plane off the
  // screen, where nothing can meet it and the flight would never end, and a huge sample would carry
  // it beyond any float. Bounded here, in double, before it becomes a position.
  const double moved = x + room / 10 * a;
  // The upper bound is never let below the margin: std::clamp requires ordered bounds, which a
  // very wide plane would otherwise break.
  return static_cast<float>(std::clamp(moved, margin, std::max(margin, kScreenWidth - margin)));
}

void SceneMiniGame4::didAccelerate(const engine::Acceleration& acceleration) {
  if (freeze) {
    return;
  }
  plane->setPositionX(steer(plane->positionX(), plane->contentSize().width, acceleration.x));
}

// Each move lasts as long as the tick, so one runs into the next. A step of 15 gives 30 points a
// tick, about 300 a second.
void SceneMiniGame4::walkRoad(float /*dt*/) {
  const Vec2 by{0, -2 * scrollStepNow};
  for (engine::Sprite* flyer : flyers) {
    flyer->runAction(engine::MoveBy::create(0.1f, by));
  }
  for (int k = 0; k < 3; ++k) {
    skies[k]->runAction(engine::MoveBy::create(0.1f, by));
    if (skies[k]->positionY() < kSkyWrapBelow) {
      // The index (k + 2) % 3 names the tile before k in the ring, which is the topmost one when k
      // drops out: tile 0 goes above tile 2, tile 1 above 0, tile 2 above 1.
      skies[k]->setPositionY(skies[(k + 2) % 3]->positionY() + kSkySpacing);
    }
  }
}

// Two different spawn points keep the pair apart. Kinds 3 to 6 are all stars, so an obstacle can
// come only from the redraw over 0 to 6. That happens when both kinds match, one time in four, and
// half of the kinds still allowed are obstacles: 1/4 * 1/2 = 1/8.
void SceneMiniGame4::generateSprite(float /*dt*/) {
  const int first = GlobalVar::getRandom(0, 3);
  int second = GlobalVar::getRandom(0, 3);
  while (second == first) {
    second = GlobalVar::getRandom(0, 3);
  }
  const int secondKind = GlobalVar::getRandom(3, 6);
  int firstKind = GlobalVar::getRandom(3, 6);
  while (firstKind == secondKind) {
    firstKind = GlobalVar::getRandom(0, 6);
  }
  flyers.push_back(addFlyer(firstKind, first));
  flyers.push_back(addFlyer(secondKind, second));
}

engine::Sprite* SceneMiniGame4::addFlyer(int kind, int point) {
  const bool obstacle = kind < 3;
  engine::Sprite* flyer = addSprite(obstacle ? kObstaclePictures[kind] : kStarPicture, kSpawnPoints[point], 2);
  // update() compares the scale for exact equality, so it must be set from these constants and not
  // be animated while the flyer can still be hit.
  flyer->setScale(obstacle ? kObstacleScale : kStarScale);
  return flyer;
}

// Each sprite leaves the scene and the list in the same step, so the other ticks never meet a
// pointer to a flyer already released.
void SceneMiniGame4::clearVector(float /*dt*/) {
  std::erase_if(flyers, [](engine::Sprite* flyer) {
    if (flyer->isVisible() && flyer->positionY() >= kFlyerGoneBelow) {
      return false;
    }
    flyer->removeFromParent();
    return true;
  });
}

// Shifts the marker's size to the plane's lower-left corner plus the marker's middle: with that
// corner at (400, 150) and the middle at (36, 76), the rectangle starts at (436, 226).
engine::Rect SceneMiniGame4::hitRect() const {
  const engine::Rect box = plane->boundingBox();
  const engine::Rect marker = hitMarker->boundingBox();
  return {box.minX() + marker.midX(), box.minY() + marker.midY(), marker.size.width, marker.size.height};
}

void SceneMiniGame4::update(float /*dt*/) {
  const engine::Rect planeBox = plane->boundingBox();
  for (engine::Sprite* flyer : flyers) {
    if (!flyer->isVisible() || !flyer->boundingBox().intersectsRect(planeBox)) {
      continue;
    }
    // The first flyer over the plane is the only one looked at in this frame.
    if (flyer->scale() == kStarScale) {
      collect(flyer);
    } else if (flyer->scale() == kObstacleScale && flyer->boundingBox().intersectsRect(hitRect())) {
      crash(flyer);
    }
    return;
  }
}

void SceneMiniGame4::collect(engine::Sprite* star) {
  // The new scale matches neither test in update(), so a star still over the plane is not
  // collected a second time.
  star->setScale(kCollectedScale);
  star->setZOrder(15);
  star->setTag(kTagCollected);
  sBintang();
  star->runAction(Sequence::create({engine::MoveTo::create(0.3f, starsPanel->position() + kCollectedOffset),
                                    callback(&SceneMiniGame4::updateBintang), engine::ToggleVisibility::create()}));
}

// Runs when the star reaches the panel, 0.3 s after the touch. The star is hidden right after,
// which lets clearVector() release it.
void SceneMiniGame4::updateBintang() {
  ++starsCollected;
  GlobalVar::setLabelWithValue(starsLabel, starsCollected, 4);
}

// The order matters: the scene's and the plane's old actions are cleared first, since clearing
// them later would also cancel the bump, the shake and the queued result.
void SceneMiniGame4::crash(const engine::Sprite* obstacle) {
  crashed = true;
  stopAllActions();
  stop();
  freeze = true;
  selector = 1;
  plane->runAction(Sequence::create({callback(&SceneMiniGame4::sNubruk), engine::JumpBy::create(0.6f, {0, 0}, 50, 1)}));
  plane->runAction(Sequence::create({engine::RotateTo::create(0.08f, -12), engine::RotateTo::create(0.08f, 12),
                                     engine::RotateTo::create(0.08f, -8), engine::RotateTo::create(0.08f, 8),
                                     engine::RotateTo::create(0.08f, 0)}));
  // The shake adds up to zero (10 - 20 + 20 - 20 + 10), and Place then sets the exact resting
  // position, so no rounding is left over.
  const Vec2 rest = position();
  runAction(
      Sequence::create({engine::MoveBy::create(0.05f, {kShake, 0}), engine::MoveBy::create(0.05f, {-2 * kShake, 0}),
                        engine::MoveBy::create(0.05f, {2 * kShake, 0}), engine::MoveBy::create(0.05f, {-2 * kShake, 0}),
                        engine::MoveBy::create(0.05f, {kShake, 0}), engine::Place::create(rest)}));
  puffAt(meetingPoint(obstacle));
  // 1.5 s lets the 0.6 s bump and puffs finish, and a star still on its way be counted, before the
  // panel comes.
  runAction(Sequence::create({DelayTime::create(1.5f), callback(&SceneMiniGame4::result)}));
}

// Takes the middle of the overlap on each axis: spans 100 to 200 and 150 to 300 share 150 to 200,
// giving 175. It needs rectangles that do meet, which update() has checked.
Vec2 SceneMiniGame4::meetingPoint(const engine::Sprite* obstacle) const {
  const engine::Rect a = obstacle->boundingBox();
  const engine::Rect b = hitRect();
  return {(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
          (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
}

void SceneMiniGame4::puffAt(Vec2 at) {
  // Puffs of smoke swelling out round the point and fading, over everything of the flight but
  // under the panel's overlay.
  for (int i = 0; i < kPuffs; ++i) {
    // Five puffs leave 72 degrees apart, on an ellipse reaching 40 points sideways and 30 up or
    // down.
    const engine::math::SinCos turn = engine::math::sinCosDegrees(360.0 * i / kPuffs);
    const Vec2 out{static_cast<float>(40 * turn.cos), static_cast<float>(30 * turn.sin)};
    engine::Sprite* puff = addSprite(kPuffPicture, at, kPuffZ);
    puff->setScale(0.6f);
    puff->runAction(Sequence::create(
        {engine::Spawn::create(
             {engine::MoveBy::create(kPuffSeconds, out), engine::ScaleTo::create(kPuffSeconds, 1.6f),
              Sequence::create({DelayTime::create(kPuffSeconds / 2), engine::FadeOut::create(kPuffSeconds / 2)})}),
         engine::RemoveSelf::create()}));
  }
}

// Steps fall at 30, 60 and 90 s of a cycle. Speeding up, the scroll step goes 15, 22, 29, 36 and
// the spawn interval 0.6, 0.53, 0.46, 0.39; the next cycle walks both back. The meter rises in
// either direction, three per cycle.
void SceneMiniGame4::cekTimer(float /*dt*/) {
  ++secondsInCycle;
  // Must be tested before the 30-second step: 120 is a multiple of 30 too, and a fourth step would
  // carry the pace past its range.
  if (secondsInCycle == kCycleSeconds) {
    speedingUp = !speedingUp;
    secondsInCycle = 0;
  } else if (secondsInCycle % kStepSeconds == 0) {
    const float sign = speedingUp ? 1.0f : -1.0f;
    scrollStepNow += sign * kScrollStepChange;
    intervalSpawn -= sign * kSpawnIntervalChange;
    ++distanceFlown;
    GlobalVar::setLabelWithValue(meterLabel, distanceFlown, 4);
    levelChange = true;
  }
  if (levelChange) {
    levelChange = false;
    schedule([this](float dt) { generateSprite(dt); }, intervalSpawn, kGenerateSprite);
  }
}

const char* SceneMiniGame4::praiseFor(int distance) {
  if (distance <= kTryAgainUpTo) {
    return kTryAgainPicture;
  }
  for (const Praise& p : kPraiseByDistance) {
    if (distance <= p.upTo) {
      return p.picture;
    }
  }
  return kBestPraise;
}

// The pictures are exchanged once the base class has run. The same limit governs praiseFor() and
// playResultSounds(), so panel, children, praise and sound agree.
void SceneMiniGame4::result() {
  ActivityScene::result();
  if (distanceFlown <= kTryAgainUpTo) {
    resultPanel().panel()->initWithFile(kTryAgainPanel);
    resultPanel().characters()->initWithFile(kTryAgainCharacters);
  }
  moveCountersOntoPanel();
}

// crash() has already stopped the ticks and the flyers before it queues result(), so only the
// accelerometer is left to switch off.
void SceneMiniGame4::haltForResult() {
  setAccelerometerEnabled(false);
}

std::string SceneMiniGame4::resultPraise() {
  return praiseFor(distanceFlown);
}

void SceneMiniGame4::playResultSounds() {
  GlobalVar::playEffect("sfx/cringresult");
  if (distanceFlown <= kTryAgainUpTo) {
    sLose();
  } else {
    GlobalVar::playEffect("sfx/applause");
  }
}

// The counters lie at z 5, under the overlay at 9, so they are raised to the panel's 15. Scale 0
// lets the pop-in grow them from nothing.
void SceneMiniGame4::moveCountersOntoPanel() {
  const std::pair<engine::Node*, Vec2> moves[] = {{starsPanel, kStarsPanelOnResult},
                                                  {starsLabel, kStarsLabelOnResult},
                                                  {meterPanel, kMeterPanelOnResult},
                                                  {meterLabel, kMeterLabelOnResult}};
  for (const auto& [node, to] : moves) {
    node->setPosition(to);
    node->setZOrder(15);
    node->setScale(0);
    node->runAction(kit::popIn(0.5f));
  }
}

void SceneMiniGame4::ButtonBackMapCallback(engine::Node* sender) {
  stop();
  ActivityScene::ButtonBackMapCallback(sender);
}

// Leaving by Back skips haltForResult(), so the accelerometer is switched off here as well.
void SceneMiniGame4::onClosing() {
  setAccelerometerEnabled(false);
}

void SceneMiniGame4::stopSceneSounds() {
  flightSound.stop();
}
