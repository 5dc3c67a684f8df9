/*
 * Plays a drag game in which a street of nine segments slides past a car that stays in place, and
 * four passengers are dropped on gate zones. touchesBegan decides whether a finger drives or
 * carries, and carMovable and passengersPickable keep the other choice shut until the lift. A
 * passenger's tag joins the steps: it holds the wanted gate, touchesEnded compares it with the
 * zone's tag, and it becomes kDelivered after a match. The scroll position is not stored but read
 * from the first back, and update corrects it once it has passed an end.
 */
#include "scenes/activities/gate_shuttle/SceneBermain5.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "scenes/kit/Animations.h"
#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using engine::DelayTime;
using engine::MoveBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

REGISTER_SCENE(SceneBermain5);

namespace {

// The scene's rows: standard idle strips, the angry strip with its tail; the Back-to-map button
// pops half a second into the opening.
constexpr kit::PassengerVariant kPassengerRow{kit::IdleStrip::Standard, kit::AngryStrip::WithTail};
constexpr kit::PanelStyle kPanel{.panelZ = 5, .overlayZ = 4, .menuZ = 5, .backMapPopDelay = 0.5f};

// Passenger 0 in front, then 1 (the back row right), 2 and 3 (left): a touch takes the one seen on
// top under the finger, by its body or its balloon.
constexpr int kDrawingOrder[SceneBermain5::kPassengers] = {3, 2, 1, 0};
// A doorway this far inside the screen's edges is in reach: the hand drags a passenger there.
constexpr float kHintReach = 200;
// The passenger in the back row behind passengers 0 and 2, who moves up into their seat while they
// are carried (-1: none).
constexpr int kBehind[SceneBermain5::kPassengers] = {1, -1, 3, -1};

} // namespace

SceneBermain5::SceneBermain5() : SceneOf(kPassengerRow, kPanel) {}

// Puts the game state back to its start before the nodes are built. seats is a working copy of
// kSeats because a delivery changes it: the passenger in the back row takes over the freed front
// seat.
bool SceneBermain5::init() {
  carMovable = true;
  passengersPickable = true;
  selected = -1;
  lastGate = -1;
  delivered = 0;
  std::copy(std::begin(kSeats), std::end(kSeats), std::begin(seats));

  for (int k = 0; k < kGates; ++k) {
    backs[k] = addSprite("gfx/BG1Bermain5.png", {kLeftEnd + kSegmentWidth * static_cast<float>(k), kBackY});
  }
  for (int k = 0; k < kGates; ++k) {
    engine::Sprite* front =
        addSprite("gfx/BG2Bermain5.png", {kLeftEnd + kSegmentWidth * static_cast<float>(k), kFrontY});
    fronts[k] = front;
    // Doors, number, walker and greeter are children of the front and use its coordinates, so they
    // scroll with it and are left out of the street list below.
    rightDoors[k] = addSprite("gfx/PintuKanan.png", kRightDoorSpot, 1, front);
    leftDoors[k] = addSprite("gfx/PintuKiri.png", kLeftDoorSpot, 1, front);
    gateNumbers[k] = addSprite(kit::numbered("gfx/Angka%d.png", k + 1), kGateNumberSpot, 1, front);
    walkers[k] = engine::Sprite::create();
    walkers[k]->setPosition(kWalkerSpot);
    walkers[k]->setScale(0.8f);
    walkers[k]->setTag(kWalkerTag);
    // At z 0 the walker lies under the doors, which are at 1, so they can close in front of it.
    front->addChild(walkers[k], 0);
    greeters[k] = engine::Sprite::create();
    greeters[k]->setScale(0.8f);
    greeters[k]->setTag(kGreeterTag);
    front->addChild(greeters[k], 1);
  }
  for (int k = 0; k < kGates; ++k) {
    // The zones are hidden and serve only through their bounding boxes. They are children of the
    // scene, not of a front, so that their boxes share the passengers' coordinates, which is why
    // the street list has to move them too.
    zones[k] = engine::ColorLayer::create({255, 255, 255, 0}, kZoneSize.width, kZoneSize.height);
    zones[k]->setPosition(kZoneX + kSegmentWidth * static_cast<float>(k), kZoneY);
    zones[k]->setTag(k);
    zones[k]->setVisible(false);
    addChild(zones[k], 4);
  }

  for (const int k : kDrawingOrder) {
    // Passengers get their picture when the opening deals the characters.
    passengers[k] = engine::Sprite::create();
    passengers[k]->setPosition(seats[k]);
    passengers[k]->setScale(0.8f);
    addChild(passengers[k], 2);
    balloons[k] = addSprite("gfx/BalonKata.png", kBalloonSpot, 3, passengers[k]);
    balloons[k]->setScale(0);
    balloonNumbers[k] = engine::Sprite::create();
    balloonNumbers[k]->setPosition(kBalloonSpot);
    balloonNumbers[k]->setScale(0);
    passengers[k]->addChild(balloonNumbers[k], 3);
  }

  addSprite("gfx/MobilBayanganBermain5.png", {335, 32}, 2);
  body = addSprite("gfx/MobilBodi.png", kBodySpot, 4);
  for (int w = 0; w < 2; ++w) {
    wheels[w] = addSprite("gfx/MobilRoda.png", kWheelSpots[w], 4);
  }
  omTigo.addHead(this, kHeadSpot, 4);
  omTigo.animate();

  addResultPictures();
  addResultOverlay();
  addButtonMenu();
  // Over the car and a carried passenger, under the panel.
  driveHint.add(this, 4);

  std::vector<engine::Node*> street;
  for (int k = 0; k < kGates; ++k) {
    street.insert(street.end(), {backs[k], fronts[k], zones[k]});
  }
  drive.setWorld(street);
  drive.setCar(body, nullptr, {wheels[0], wheels[1]});
  return true;
}

void SceneBermain5::playOpening() {
  scheduleUpdate();
  GlobalVar::playGameTheme();
  generateChara();
  for (int k = 0; k < kPassengers; ++k) {
    passengers[k]->setPosition(seats[k]);
    // Each character's picture has a size of its own: the balloon's spot inside it follows.
    const engine::Size size = passengers[k]->contentSize();
    // The balloon is a child of a scaled sprite, so the distance on screen is divided by the scale
    // and counted from the picture's middle. At 0.8, passenger 0's {-38, 196} becomes {-47.5, 245}
    // plus half the picture's size. generateChara has to run first, as it sets that size.
    const Vec2 spot = kBalloonFromSeat[k] * (1 / passengers[k]->scale()) + Vec2{size.width / 2, size.height / 2};
    balloons[k]->setPosition(spot);
    balloonNumbers[k]->setPosition(spot);
  }
  generateAngkaSoal();
  freeze = true;
  popBackMapButton();
  afterOpening();
}

void SceneBermain5::afterOpening() {
  freeze = false;
  driveHint.showBy([this] { return hintLeg(); });
}

// Returns at once for a passenger whose zone has its middle between 200 and 824. At the left end
// gate 1's zone has its middle at 232 + 121 = 353 and qualifies, while gate 2's is at 1377. When
// none qualifies, the loop has kept the x of the zone nearest to the car, and the leg drags the
// car that way.
kit::IdleHint::Leg SceneBermain5::hintLeg() const {
  const Vec2 car = body->boundingBox().center();
  int nearest = -1;
  float nearestX = 0;
  for (int k = 0; k < kPassengers; ++k) {
    // This test must stay ahead of the lookup below: the tag is used as an index into the nine
    // zones, and kDelivered is 100.
    if (passengers[k]->tag() == kDelivered || !passengers[k]->isVisible()) {
      continue;
    }
    const engine::Rect zone = zones[passengers[k]->tag()]->boundingBox();
    if (zone.midX() > kHintReach && zone.midX() < 1024 - kHintReach) {
      return {passengers[k]->boundingBox().center(), zone.center()};
    }
    if (nearest < 0 || std::abs(zone.midX() - car.x) < std::abs(nearestX - car.x)) {
      nearest = k;
      nearestX = zone.midX();
    }
  }
  // A finger going right brings the gates on the right.
  const float way = nearestX > car.x ? 1.0f : -1.0f;
  return {car, car + Vec2{way * kit::DriveHint::kHandReach, 0}};
}

// The first four of the shuffled gates are dealt out, so no two passengers share one. Tags count
// from 0 and pictures from 1: gate index 4 shows Angka5 and matches zones[4].
void SceneBermain5::generateAngkaSoal() {
  const std::vector<int> gates = shuffledRange(kGates);
  for (int k = 0; k < kPassengers; ++k) {
    balloonNumbers[k]->initWithFile(kit::numbered("gfx/Angka%d.png", gates[k] + 1));
    passengers[k]->setTag(gates[k]);
    balloons[k]->runAction(kit::popIn(0, 0.2f, 0.8f));
    balloonNumbers[k]->runAction(kit::popIn(0, 0.2f, 1));
  }
}

float SceneBermain5::scrollPosition() const {
  return backs[0]->positionX();
}

void SceneBermain5::touchesBegan(const engine::TouchSet& touches) {
  driveHint.touched();
  // While one finger carries a passenger or drives, the others play no part, the driver's included.
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (freeze || finger == nullptr || drive.ignores(touches)) {
    return;
  }
  const Vec2 at = finger->location;
  // The car is tried before the passengers, so a finger that starts a drive cannot also pick
  // someone up.
  if (carMovable && delivered < kPassengers && drive.begin(touches)) {
    passengersPickable = false;
  }
  if (passengersPickable) {
    const int k = passengerDrag.pickUpTopmost(std::span(passengers).first(kPassengers), touches,
                                              [](const engine::Node* p) { return p->isVisible(); });
    if (k >= 0) {
      selected = k;
      // Locks the car while a passenger is carried, which also makes update return early.
      // touchesEnded unlocks it.
      carMovable = false;
    }
  }
  omTigo.tap(at);
}

void SceneBermain5::touchesMoved(const engine::TouchSet& touches) {
  if (freeze) {
    return;
  }
  if (carMovable && drive.isDriving()) {
    if (drive.sample(touches)) {
      driveOn();
    }
  } else if (passengersPickable && passengerDrag.isDragging()) {
    const engine::Touch* finger = kit::dragTouch(*this, touches);
    if (finger == nullptr) {
      return;
    }
    Vec2 at = finger->location;
    // Only the height is limited: a finger at y 600 holds the passenger at 470, which is still
    // within the zones' height of 380 to 586.
    at.y = std::clamp(at.y, kLowestY, kHighestY);
    passengerDrag.follow(at);
    // The passenger behind moves up by position only. Its entry in seats stays as it was, so
    // seatPassengers or animasiSalah can still send it back.
    if (const int behind = kBehind[selected]; behind >= 0) {
      passengers[behind]->setPosition(seats[selected]);
    }
  }
}

// A positive step moves the street towards gate 1. At the left end it is dropped before roll, so
// neither street nor wheels move. The right end has no such test here; update takes back what goes
// too far.
void SceneBermain5::driveOn() {
  balikinZOder();
  const bool left = drive.lastStep() > 0;
  if (left && scrollPosition() >= kLeftEnd) {
    drive.stopSound();
    return;
  }
  drive.roll();
  if (left) {
    closeIdleDoors();
  }
  seatPassengers();
}

// A door with a running action is opening, waiting or closing for a delivery. Its moves are
// relative, so placing it now would make it end in the wrong spot.
void SceneBermain5::closeIdleDoors() {
  for (int k = 0; k < kGates; ++k) {
    if (rightDoors[k]->numberOfRunningActions() == 0) {
      rightDoors[k]->setPosition(kRightDoorSpot);
    }
    if (leftDoors[k]->numberOfRunningActions() == 0) {
      leftDoors[k]->setPosition(kLeftDoorSpot);
    }
  }
}

// Uses seats, not kSeats, so a passenger who has taken over a front seat stays there. This is also
// what brings back one who was let go outside every zone.
void SceneBermain5::seatPassengers() {
  for (int k = 0; k < kPassengers; ++k) {
    if (passengers[k]->tag() == kDelivered) {
      passengers[k]->setVisible(false);
    } else {
      passengers[k]->setPosition(seats[k]);
    }
  }
}

void SceneBermain5::touchesEnded(const engine::TouchSet& touches) {
  // Another finger's lift is nothing to the car driven or the passenger carried.
  if (drive.ignores(touches) || kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  // The sample's freeze ends with the drive, and only then: after a wrong gate the scene stays
  // frozen for its second whatever finger lifts.
  if (drive.isDriving()) {
    drive.end();
    closeIdleDoors();
    freeze = false;
  }
  if (passengersPickable && passengerDrag.isDragging()) {
    passengerDrag.release();
    engine::Sprite* p = passengers[selected];
    p->setZOrder(2);
    int zone = -1;
    // The first overlapping zone decides. Zones are 242 wide and 1024 apart, which leaves 782
    // between neighbours.
    for (int i = 0; i < kGates; ++i) {
      if (zones[i]->boundingBox().intersectsRect(p->boundingBox())) {
        zone = i;
        break;
      }
    }
    if (zone < 0) {
      // It stays where it was let go until the car moves again.
      passengersPickable = true;
    } else if (zones[zone]->tag() == p->tag()) {
      p->setZOrder(0);
      balloons[selected]->setScale(0);
      balloonNumbers[selected]->setScale(0);
      // The count goes up before animasiBenar, which compares it with kPassengers to find the last
      // delivery.
      ++delivered;
      p->setTag(kDelivered);
      lastGate = zone;
      // The freed front seat now belongs to the one behind for good: after passenger 0 is
      // delivered, seats[1] is {273, 179}. If that one has been delivered already, it is hidden
      // and the change does not show.
      if (selected == 0) {
        seats[1] = seats[0];
      } else if (selected == 2) {
        seats[3] = seats[2];
      }
      animasiBenar();
    } else {
      // The second of freeze covers animasiSalah's 0.5 s of sulking and 0.5 s of walking back.
      // With a shorter one the passenger could be picked up while the move still pulls at it.
      freeze = true;
      animasiSalah();
      runAction(Sequence::create(
          {DelayTime::create(1), callback(&SceneBermain5::balikinZOder), callback(&SceneBermain5::unfreeze)}));
    }
    carMovable = true;
  }
  passengersPickable = true;
}

// The sprite from the car is only hidden; the gate's own greeter and walker take on the
// character's pictures. The greeter cheers for the 1.7 s the doors need to open, then the walker
// appears in its place and goes in during the 2 s they stay open.
void SceneBermain5::animasiBenar() {
  carMovable = true;
  const int m = charaArray[selected];
  kit::playHappyVoice(m);
  engine::Sprite* p = passengers[selected];
  p->stopAllActions();
  p->setVisible(false);

  engine::Sprite* walker = walkers[lastGate];
  engine::Sprite* greeter = greeters[lastGate];
  // Placed before the walker is lowered, so both stand at (354, 80). The walker's jump of 50 up
  // then ends on kWalkerSpot while it shrinks from 0.8 to 0.5.
  greeter->setPosition(walker->position() + Vec2{0, -50});
  greeter->runAction(getAnimasiCharaSenang(m));
  greeter->runAction(Sequence::create({DelayTime::create(1.7f), engine::Hide::create()}));
  walker->setVisible(false);
  walker->initWithSpriteFrame(getSpriteFrameChara(m));
  walker->runAction(getAnimasiCharaSenang(m));
  walker->setPosition(walker->position() + Vec2{0, -50});
  walker->runAction(
      Sequence::create({DelayTime::create(1.7f), engine::Show::create(),
                        engine::Spawn::create({ScaleTo::create(2, 0.5f), engine::JumpBy::create(2, {0, 50}, 5, 5)})}));
  rightDoors[lastGate]->runAction(
      Sequence::create({MoveBy::create(1.7f, {100, 0}), DelayTime::create(2), MoveBy::create(1.7f, {-100, 0})}));
  leftDoors[lastGate]->runAction(
      Sequence::create({MoveBy::create(1.7f, {-100, 0}), DelayTime::create(2), MoveBy::create(1.7f, {100, 0})}));
  // Kept by value: the idle call comes 5.4 s later, when selected may already be another
  // passenger.
  const int k = selected;
  runAction(Sequence::create({callback(&SceneBermain5::sGerbang), DelayTime::create(1.7f),
                              callback(&SceneBermain5::sRun2), DelayTime::create(2), callback(&SceneBermain5::sGerbang),
                              DelayTime::create(1.7f), engine::CallFunc::create([this, k] { idle(k); })}));
  if (delivered == kPassengers) {
    driveHint.done();
    // The doors take 1.7 + 2 + 1.7 = 5.4 s, so the result waits until they have shut.
    runAction(Sequence::create({DelayTime::create(5.5f), callback(&SceneBermain5::result)}));
  }
}

void SceneBermain5::animasiSalah() {
  const int k = selected;
  engine::Sprite* p = passengers[k];
  chara.sulk(p, charaArray[k]);
  p->runAction(Sequence::create({DelayTime::create(0.5f), engine::MoveTo::create(0.5f, seats[k]),
                                 engine::CallFunc::create([this, k] { idle(k); })}));
  // The one that moved up into its seat while it was carried goes back to its own, so that no two
  // share a seat.
  const int behind = kBehind[k];
  if (behind >= 0 && passengers[behind]->tag() != kDelivered && passengers[behind]->position() != seats[behind]) {
    passengers[behind]->runAction(
        Sequence::create({DelayTime::create(0.5f), engine::MoveTo::create(0.5f, seats[behind])}));
  }
}

void SceneBermain5::animIdle() {
  idle(selected);
}

void SceneBermain5::idle(int k) {
  if (k >= 0 && k < kPassengers) {
    chara.putIntoIdle(passengers[k], charaArray[k]);
  }
}

// Goes through the passengers in the order init adds them, from the rearmost to the front one.
void SceneBermain5::balikinZOder() {
  for (const int k : kDrawingOrder) {
    passengers[k]->setZOrder(2);
  }
}

// Acts only on a position outside -7680 to 512: 530 goes back to 512 and -7700 to -7680. The drive
// is halted first so that it does not go on from the old position.
void SceneBermain5::update(float /*dt*/) {
  if (!carMovable) {
    return;
  }
  const float at = scrollPosition();
  if (at <= kLeftEnd && at >= kRightEnd) {
    return;
  }
  freeze = false;
  drive.halt();
  // Back at the nearest end at once.
  const float end = at >= kBackToLeftEndFrom ? kLeftEnd : kRightEnd;
  for (int k = 0; k < kGates; ++k) {
    const float shift = kSegmentWidth * static_cast<float>(k);
    backs[k]->setPositionX(end + shift);
    fronts[k]->setPositionX(end + shift);
    // A zone keeps its own distance from its segment. At the right end zone 8 lands on -7680 - 512
    // + 232 + 8192 = 232, just where zone 0 stands at the left end.
    zones[k]->setPositionX(end - kLeftEnd + kZoneX + shift);
  }
}

// touchesBegan tests both flags before it starts a drive or a carry, and with carMovable off
// update leaves the street alone.
void SceneBermain5::haltForResult() {
  carMovable = false;
  passengersPickable = false;
}

void SceneBermain5::stopSceneSounds() {
  drive.stopSound();
}
