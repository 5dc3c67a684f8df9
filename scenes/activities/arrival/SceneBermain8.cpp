/*
 * Runs the unloading as a chain of phases held in state. A STATEn method opens a phase, the touch
 * handlers act on what that phase allows, and a success goes through animBenar(), whose timed
 * sequences lead by way of animJalan() to the next STATEn. freeze shuts touches out while scripted
 * moves run, so whatever sets it needs an unfreeze later in its chain. The drive differs: update()
 * watches the world's x and opens the last phase itself. Parallel sequences share no signal, just
 * matching delays, so a changed duration has to be followed through the others.
 */
#include "scenes/activities/arrival/SceneBermain8.h"

#include <algorithm>
#include <vector>

#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using engine::DelayTime;
using engine::Hide;
using engine::JumpBy;
using engine::JumpTo;
using engine::MoveBy;
using engine::MoveTo;
using engine::Place;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

REGISTER_SCENE(SceneBermain8);

namespace {

// The scene's rows: standard idle strips, the angry strip with its tail; the panel above the
// terminal and the foreground, its halt stopping every effect.
constexpr kit::PassengerVariant kPassengerRow{kit::IdleStrip::Standard, kit::AngryStrip::WithTail};
constexpr kit::PanelStyle kPanel{.panelZ = 15, .overlayZ = 10, .menuZ = 15, .haltStopsEffects = true};
// Passengers into the car, above the others but behind the car while dragged; one dropped away
// from it speaks for itself.
constexpr kit::DragStyle kPassengerDrag{
    .floorY = SceneBermain8::kPassengerFloorY, .zWhileDragged = 4, .flyBackSound = nullptr};
// The stairs and the loader to their doors, each sounding when picked up and flying back.
constexpr kit::DragStyle kPushDrag{};

// Five seconds cover both opening moves: the plane's ends at 1 + 2 = 3 s, the ground's at 3 + 2 =
// 5 s.
constexpr float kOpeningSeconds = 5;
constexpr Vec2 kDoorOpens{50, 0};
// When the passengers leave the plane, one after the other.
constexpr float kPassengerDelays[SceneBermain8::kPassengers] = {0, 2.3f, 3.7f, 5.1f};
// When the bags come down the belt, bag k after kBagDelays[k] (the last bag first).
constexpr float kBagDelays[apron::kBags] = {3.1f, 2.3f, 1.5f, 0};
// The last passenger leaves at 5.1 s and needs 0.5 + 0.2 + 2.5 + 0.3 + 0.3 + 1 = 4.8 s, landing at
// 9.9 s; at 9.7 s he is already in his final hop.
constexpr float kStairsLeaveAfter = 9.7f;
// The last bag starts at 3.1 s and takes 0.5 + 0.2 + 1 = 1.7 s, so it is down at 4.8 s, before the
// belt stops.
constexpr float kBeltStopsAfter = 5;
constexpr Vec2 kToTheTerminal{300, 0};
constexpr float kTerminalPieceX = 512;
constexpr float kTerminalInsideX = 262;
constexpr float kTerminalFrontX = 80;
// The car drives to the terminal on the left: the finger goes left.
constexpr float kToTheLeft = -1;
constexpr int kHintZ = 11;

} // namespace

SceneBermain8::SceneBermain8() : SceneOf(kPassengerRow, kPanel, kPassengerDrag, kPushDrag) {}

bool SceneBermain8::init() {
  state = kCreated;
  // Both counters start one step outside the range because gantiZOrder() moves them before use: ++
  // gives passenger 0 first, -- gives the last bag first.
  passengersOut = -1;
  bagsOut = apron::kBags;
  passengersPlaced = 0;
  bagsPlaced = 0;
  onTarget = false;
  stairsDocked = false;
  loaderDocked = false;

  for (int k = 0; k < kPassengers; ++k) {
    passengers[k] = engine::Sprite::create();
    // Scale 0 keeps them unseen until gantiZOrder() gives each its size as it leaves the plane.
    passengers[k]->setScale(0);
    passengers[k]->setTag(kWaiting);
    addChild(passengers[k]);
    bags[k] = engine::Sprite::create(kit::numbered("gfx/Tas%d.png", k + 1));
    bags[k]->setAnchorPoint({0, 0});
    bags[k]->setScale(0);
    bags[k]->setTag(kWaiting);
    addChild(bags[k]);
  }
  addBackgrounds("Bermain8", -3585);
  terminalInside = addSprite("gfx/GedungDalam.png", {-2939, 419});
  terminalFront = addSprite("gfx/GedungDepan.png", {-3121, 384}, 10);
  addPlane("Bermain8", {1318, 457}, {1156, 374}, {1248, 459});
  cart = addSprite("gfx/Kereta.png", {855, 49});
  shadow = addSprite("gfx/MobilBayangan.png", {585, 30});
  body = addSprite("gfx/MobilBadan.png", {485, 110});
  rearWheel = addSprite("gfx/MobilBan.png", {290, 60});
  frontWheel = addSprite("gfx/MobilBan.png", {640, 60});
  omTigo.addHead(this, {406, 240}, 0);
  omTigo.animate();
  addLoaderStairsAndForeground({-277, 279}, {498, -228}, {-1275, 50});
  addArrows("gfx/PanahGeserKanan.png", {328, 260}, {498, 183});
  addResultPictures();
  addResultOverlay();
  addButtonMenu();
  // Above the terminal's front and the foreground strip.
  driveHint.add(this, kHintZ, "gfx/PanahGeserKiri.png");

  setUpDrive({loaderArrow, arrowUp, terminalInside, terminalFront, foreground});
  return true;
}

void SceneBermain8::playOpening() {
  scheduleUpdate();
  GlobalVar::playGameTheme();
  freeze = true;
  popBackMapButton();
  for (engine::Node* n : planeAndDoors()) {
    n->runAction(Sequence::create({DelayTime::create(1), MoveBy::create(2, {-750, 0})}));
  }
  for (engine::Node* n : backgroundsAndCar()) {
    n->runAction(Sequence::create({DelayTime::create(3), MoveBy::create(2, {700, 0})}));
  }
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain8::sPesawat),
                              DelayTime::create(kOpeningSeconds - 1), callback(&SceneBermain8::afterOpening)}));
  generateChara();
  generateTas();
}

void SceneBermain8::afterOpening() {
  freeze = false;
  STATE1();
}

void SceneBermain8::STATE1() {
  // afterOpening() has just opened the touches; they close again for the second in which the
  // stairs rise, so a drag cannot fight the MoveBy.
  freeze = true;
  state = kStairs;
  passengersOut = -1;
  passengerStairs->runAction(MoveBy::create(1, {0, 170}));
  apron::showBlinking(arrowUp);
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain8::unfreeze)}));
}

void SceneBermain8::STATE2() {
  state = kLoader;
  bagsOut = apron::kBags;
  apron::showBlinking(loaderArrow);
}

void SceneBermain8::STATE3() {
  state = kLoading;
  for (int k = 0; k < kPassengers; ++k) {
    // Clears the z values left from the way out of the plane. From here on passengers and bags use
    // 0 to 4, below kCarZ (7), so they are drawn behind the car.
    passengers[k]->setZOrder(0);
    bags[k]->setZOrder(0);
  }
}

void SceneBermain8::STATE4() {
  state = kToTerminal;
  freeze = true;
  std::vector<engine::Node*> world(backgrounds.begin(), backgrounds.end());
  for (engine::Node* n : planeAndDoors()) {
    world.push_back(n);
  }
  for (engine::Node* n : world) {
    n->runAction(MoveBy::create(1, kToTheTerminal));
  }
  omTigo.stop();
  std::vector<engine::Node*> car = carGroup();
  // Passengers and bags are children of the scene, not of the car, so each has to be moved the
  // same 300 in the same second or the car would leave them behind.
  for (int k = 0; k < kPassengers; ++k) {
    car.push_back(passengers[k]);
    car.push_back(bags[k]);
  }
  for (engine::Node* n : car) {
    n->runAction(MoveTo::create(1, n->position() + kToTheTerminal));
  }
  runAction(
      Sequence::create({DelayTime::create(1), callback(&SceneBermain8::animOmTigo), callback(&SceneBermain8::unfreeze),
                        engine::CallFunc::create([this] { driveHint.show(kToTheLeft); })}));
}

void SceneBermain8::STATE5() {
  state = kAtTerminal;
  freeze = true;
  drive.stopSound();
  for (int k = 0; k < kPassengers; ++k) {
    if (passengers[k]->zOrder() != 0) {
      continue;
    }
    passengers[k]->runAction(Sequence::create(
        {callback(&SceneBermain8::sRun1), JumpTo::create(1, bags[k]->position() + Vec2{0, 150}, 5, 5),
         DelayTime::create(0.5f), callback(&SceneBermain8::sRun2), JumpBy::create(2, {-800, 0}, 5, 10)}));
    bags[k]->setZOrder(0);
    // The bag waits out the passenger's 1 s hop, rises 50 during his 0.5 s pause, then makes the
    // same 2 s jump, so the pair moves off together; both are done at 3.5 s, when the result is
    // called.
    bags[k]->runAction(
        Sequence::create({DelayTime::create(1), MoveBy::create(0.5f, {0, 50}), JumpBy::create(2, {-800, 0}, 5, 10)}));
  }
  runAction(Sequence::create(
      {DelayTime::create(3.5f), callback(&SceneBermain8::unfreeze), callback(&SceneBermain8::result)}));
}

// Reached from dock() in the first two phases, once the door has opened, and from each placing in
// the third; state picks the branch.
void SceneBermain8::animBenar() {
  switch (state) {
  case kStairs: {
    // Read after dock() has slid the door 50 to the right, so the -50 below leads back to where
    // the closed door was: a door at x 600 opens to 650, and the passenger steps out from 650 to
    // 600. The copy also stays put when the door closes later.
    const Vec2 door = planeCabinDoor->position();
    for (int k = 0; k < kPassengers; ++k) {
      engine::Sprite* p = passengers[k];
      p->setPosition(door);
      p->setScale(0);
      // The callback takes the next passenger by counter, not by k, so it fits this k only while
      // kPassengerDelays increases with k.
      p->runAction(Sequence::create(
          {DelayTime::create(kPassengerDelays[k]), callback(&SceneBermain8::gantiZOrder),
           MoveTo::create(0.5f, door + Vec2{-50, 0}), DelayTime::create(0.2f),
           Spawn::create({JumpBy::create(2.5f, {0, -300}, 5, 15), ScaleTo::create(2.5f, kPassengerScale)}),
           JumpBy::create(0.3f, {0, -50}, 10, 1), JumpBy::create(0.3f, {300, 0}, 7, 3),
           JumpTo::create(1, kWaitingPoints[k], 7, 6)}));
    }
    // Touches reopen at 10.7 s, a second before STATE2(): until then state is still kStairs, and
    // stairsDocked keeps touchesBegan() from picking the stairs up again.
    passengerStairs->runAction(
        Sequence::create({DelayTime::create(kStairsLeaveAfter), MoveTo::create(1, kStairsParking),
                          callback(&SceneBermain8::animJalan), callback(&SceneBermain8::unfreeze)}));
    planeCabinDoor->runAction(Sequence::create(
        {DelayTime::create(kStairsLeaveAfter), callback(&SceneBermain8::sPintu), MoveBy::create(0.5f, -kDoorOpens)}));
    runAction(Sequence::create({DelayTime::create(0.7f), callback(&SceneBermain8::sRunLoop), DelayTime::create(9.5f),
                                callback(&SceneBermain8::stopSRun)}));
    break;
  }
  case kLoader: {
    playEffectConviyor();
    const Vec2 door = planeCargoDoor->position();
    for (int k = 0; k < apron::kBags; ++k) {
      engine::Sprite* b = bags[k];
      b->setPosition(door);
      // Here the counter falls, so kBagDelays has to decrease with k: bag 3 leaves at 0 s, bag 0
      // at 3.1 s.
      b->runAction(Sequence::create({DelayTime::create(kBagDelays[k]), callback(&SceneBermain8::gantiZOrder),
                                     MoveTo::create(0.5f, door + Vec2{-50, 0}), DelayTime::create(0.2f),
                                     Spawn::create({MoveBy::create(1, {0, -150}), ScaleTo::create(1, kPassengerScale)}),
                                     Place::create(kGroundPoints[k])}));
    }
    planeCargoDoor->runAction(Sequence::create(
        {DelayTime::create(kBeltStopsAfter), callback(&SceneBermain8::stopEffectConviyor),
         callback(&SceneBermain8::sPintu), MoveBy::create(0.5f, -kDoorOpens), callback(&SceneBermain8::unfreeze)}));
    runAction(Sequence::create({DelayTime::create(kBeltStopsAfter + 0.5f), callback(&SceneBermain8::animTanggaBalik)}));
    break;
  }
  case kLoading:
    // Checked after every placing; the eighth, 4 + 4, moves on, whatever the order.
    if (passengersPlaced + bagsPlaced == kPassengers + apron::kBags) {
      STATE4();
    }
    break;
  default:
    break;
  }
}

void SceneBermain8::animJalan() {
  if (state == kStairs) {
    planeCabinDoor->setZOrder(0);
    beltLoader->runAction(MoveBy::create(1, {500, 0}));
    runAction(
        Sequence::create({DelayTime::create(1), callback(&SceneBermain8::unfreeze), callback(&SceneBermain8::STATE2)}));
  } else if (state == kLoader) {
    planeCargoDoor->setZOrder(0);
    // Stopped before the move, so that a nod under way does not run along with it and the head
    // sets off from its rest height; animOmTigo() resumes when the car has arrived.
    omTigo.stop();
    // In this order, each drawn above those before it: the shadow over the body's lower edge, the
    // head and the wheels on top.
    for (engine::Node* part : std::vector<engine::Node*>{body, shadow, cart, omTigo.head(), rearWheel, frontWheel}) {
      part->setZOrder(kCarZ);
      part->runAction(MoveBy::create(1, {-1000, 0}));
    }
    // Five turns of 0.2 s fill the 1 s the car takes, and the negative angle turns the wheels the
    // way of a car rolling left.
    for (engine::Node* wheel : {rearWheel, frontWheel}) {
      wheel->runAction(kit::wheelTurns(0.2f, -360, 5));
    }
    runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain8::animOmTigo),
                                callback(&SceneBermain8::unfreeze), callback(&SceneBermain8::STATE3)}));
  }
}

void SceneBermain8::animTanggaBalik() {
  beltLoader->stopAllActions();
  beltLoader->runAction(Sequence::create({MoveTo::create(2, {-400, 0}), Hide::create()}));
  for (int k = 0; k < apron::kBags; ++k) {
    // From here the bags wait 100 to the right of and 100 above their ground points: bag 0 goes
    // from (438, 219) to (538, 319).
    bags[k]->runAction(Sequence::create({DelayTime::create(1), Place::create(kGroundPoints[k] + Vec2{100, 100})}));
  }
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain8::animJalan)}));
}

void SceneBermain8::gantiZOrder() {
  switch (state) {
  case kStairs:
    if (passengersOut + 1 < kPassengers) {
      const int n = ++passengersOut;
      passengers[n]->setZOrder(1);
      passengers[n]->setScale(charaArray[n] == 4 ? 0.2f : 0.25f);
    }
    break;
  case kLoader:
    if (bagsOut > 0) {
      const int m = --bagsOut;
      bags[m]->setZOrder(m);
      bags[m]->setScale(0.25f);
    }
    break;
  case kLoading:
    for (int k = 0; k < kPassengers; ++k) {
      // Placed ones have tag 0 and keep the z of their place in the car; one that is still
      // waiting, or has come back, gets its index as z.
      if (passengers[k]->tag() == kWaiting) {
        passengers[k]->setZOrder(k);
      }
      if (bags[k]->tag() == kWaiting) {
        bags[k]->setZOrder(k);
      }
    }
    break;
  default:
    break;
  }
}

void SceneBermain8::sRunLoop() {
  runSound.start();
}

void SceneBermain8::stopSRun() {
  runSound.stop();
}

void SceneBermain8::playEffectConviyor() {
  beltSound.start();
}

void SceneBermain8::stopEffectConviyor() {
  beltSound.stop();
}

// --- touches ---------------------------------------------------------------------------------

void SceneBermain8::touchesBegan(const engine::TouchSet& touches) {
  driveHint.touched();
  if (freeze) {
    return;
  }
  switch (state) {
  case kStairs:
    if (!stairsDocked && pushDrag.pickUp(passengerStairs, touches)) {
      apron::putAway(arrowUp);
    }
    break;
  case kLoader:
    if (!loaderDocked && pushDrag.pickUp(beltLoader, touches)) {
      apron::putAway(loaderArrow);
    }
    break;
  case kLoading: {
    // The one the child sees in front under the finger, passenger or bag; in the order of their
    // indices the finger took the one behind.
    std::vector<engine::Node*> waiting;
    for (int k = 0; k < kPassengers; ++k) {
      // Passenger k sits at 2k and bag k at 2k + 1, so half the index, rounded down, gives k for
      // either: bag 2 is entry 5, and 5 / 2 = 2.
      waiting.insert(waiting.end(), {passengers[k], bags[k]});
    }
    engine::Node* top =
        kit::topmostUnder(waiting, touches, false, [](const engine::Node* n) { return n->tag() == kWaiting; });
    const auto at = std::find(waiting.begin(), waiting.end(), top);
    const int k = static_cast<int>(at - waiting.begin()) / 2;
    // Without a hit find() returns the end and k becomes 8 / 2 = 4, out of range, so this test has
    // to come before passengers[k].
    if (top == nullptr) {
      break;
    }
    if (top == passengers[k]) {
      passengerDrag.pickUp(top, touches, k);
    } else {
      bagDrag.pickUp(top, touches, k);
    }
    break;
  }
  case kToTerminal:
    drive.begin(touches);
    break;
  default:
    break;
  }
}

void SceneBermain8::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (freeze || finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  switch (state) {
  case kStairs:
  case kLoader:
    if (pushDrag.isDragging()) {
      onTarget = pushToDoor(at);
      if (onTarget) {
        dock();
      }
    }
    break;
  case kLoading:
    passengerDrag.follow(at);
    bagDrag.follow(at);
    break;
  case kToTerminal:
    drive.step(touches);
    driveHint.stepped(drive.lastStep());
    break;
  default:
    break;
  }
}

void SceneBermain8::touchesEnded(const engine::TouchSet& touches) {
  // The wheel's finger ends its drive whenever it lifts, within the 0.2 s after a step too: the car
  // rolled on for good with its sound, and the next touch anywhere drove on from the old touch.
  if (state == kToTerminal && drive.lifted(touches)) {
    return;
  }
  if (freeze || kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  switch (state) {
  case kStairs:
  case kLoader:
    if (pushDrag.isDragging() && !onTarget) {
      pushDrag.flyBack();
    }
    pushDrag.release();
    break;
  case kLoading:
    if (passengerDrag.isDragging()) {
      const int k = passengerDrag.index();
      if (passengerDrag.isOver(body)) {
        placePassenger(k);
      } else {
        sulkBack(k, passengerDrag.returnPoint());
      }
    }
    passengerDrag.release();
    if (bagDrag.isDragging()) {
      if (bagDrag.isOver(cart)) {
        placeBag(bagDrag.index());
      } else {
        bagDrag.flyBack();
      }
    }
    bagDrag.release();
    break;
  case kToTerminal:
    if (!drive.ignores(touches)) {
      drive.end();
    }
    break;
  default:
    break;
  }
}

void SceneBermain8::dock() {
  // Shuts touches at once, so further moves of the same finger cannot dock a second time.
  freeze = true;
  engine::Sprite* door = nullptr;
  if (state == kStairs) {
    door = planeCabinDoor;
    stairsDocked = true;
  } else {
    door = planeCargoDoor;
    loaderDocked = true;
    beltLoader->runAction(apron::beltRunning());
  }
  // In front of whoever comes out, since gantiZOrder() gives them 0 to 3; animJalan() sets the
  // door back to 0.
  door->setZOrder(5);
  sPintu();
  door->runAction(MoveBy::create(0.5f, kDoorOpens));
  runAction(Sequence::create({DelayTime::create(0.5f), callback(&SceneBermain8::animBenar)}));
}

void SceneBermain8::placePassenger(int k) {
  if (passengersPlaced >= kPassengers) {
    return;
  }
  // Seat and z follow the order of placing, not k: if passenger 2 comes first, n is 1 and he sits
  // at (213, 179) with z 3, while the fourth gets z 0, behind the others.
  const int n = ++passengersPlaced;
  passengers[k]->setTag(0);
  passengers[k]->setZOrder(kPassengers - n);
  passengers[k]->setPosition(kCarPlaces[n - 1]);
  animBenar();
}

void SceneBermain8::placeBag(int k) {
  if (bagsPlaced >= apron::kBags) {
    return;
  }
  const int m = ++bagsPlaced;
  bags[k]->setTag(0);
  bags[k]->setZOrder(apron::kBags - m);
  bags[k]->setPosition(kCartPlaces[m - 1]);
  animBenar();
}

// --- the drive ---------------------------------------------------------------------------------

void SceneBermain8::update(float /*dt*/) {
  if (!drive.isDriving() || state != kToTerminal) {
    return;
  }
  const float x = drive.worldX();
  if (x > kFarEndX && x < kTerminalX) {
    return;
  }
  // The car's sound stops with the world, at either end.
  drive.halt();
  if (x <= kFarEndX) {
    // Pushed back inside the limit, for example from -3350 to -3300. driving_ stays true, so the
    // same finger can go on.
    drive.shiftWorld(kPushBack);
    return;
  }
  drive.end();
  driveHint.done();
  // No more checks after arrival, so STATE5() is entered once.
  unscheduleUpdate();
  // The world overshoots kTerminalX by varying amounts, so x may be 290 or 330 here; fixed places
  // even that out. The terminal's front stays 262 - 80 = 182 left of its inside, as in init()
  // (-2939 and -3121).
  backgrounds[0]->setPositionX(kTerminalPieceX);
  terminalInside->setPositionX(kTerminalInsideX);
  terminalFront->setPositionX(kTerminalFrontX);
  STATE5();
}

void SceneBermain8::stopSceneSounds() {
  ApronScene::stopSceneSounds();
  // The run sound is a private member of this class, so the base's stop cannot cover it.
  runSound.stop();
}
