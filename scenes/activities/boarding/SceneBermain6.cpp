/*
 * Runs the boarding game as a chain of states: drive to the stairs, push them to the cabin door,
 * drag the passengers onto them, drive on to the cargo door, push the loader there and put the
 * bags on it, after which the plane leaves and the result shows. The touch handlers and the
 * per-frame drive check choose what to do from state, and the STATE methods move it on. While
 * timed sequences play, freeze keeps new touches and drags out, and callbacks in those sequences
 * lift it. progressCounter starts from zero for boarding and again for loading, and a full count
 * triggers the next step.
 */
#include "scenes/activities/boarding/SceneBermain6.h"

#include <vector>

#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using engine::CallFuncN;
using engine::DelayTime;
using engine::Hide;
using engine::JumpBy;
using engine::JumpTo;
using engine::MoveBy;
using engine::MoveTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

REGISTER_SCENE(SceneBermain6);

namespace {

// The scene's rows: standard idle strips, the angry strip with its tail; the panel over everything
// but the foreground strip.
constexpr kit::PassengerVariant kPassengerRow{kit::IdleStrip::Standard, kit::AngryStrip::WithTail};
constexpr kit::PanelStyle kPanel{.panelZ = 5, .overlayZ = 4, .menuZ = 5};
// Passengers onto the stairs, above the car while dragged, without a sound when picked up; one
// dropped elsewhere speaks for itself.
constexpr kit::DragStyle kPassengerDrag{
    .floorY = SceneBermain6::kFloorY, .zWhileDragged = 3, .pickUpSound = nullptr, .flyBackSound = nullptr};
// The stairs and the loader to their doors, above everything but the foreground, silent.
constexpr kit::DragStyle kPushDrag{.zWhileDragged = 5, .pickUpSound = nullptr, .flyBackSound = nullptr};

// The bag with index 3 sets this length: it waits 3 * 1.5 = 4.5 s, then hops 0.5, pauses 0.2 and
// jumps 0.3, landing at 5.5 s.
constexpr float kBoardingSeconds = 5.5f;
constexpr float kHopSeconds = 0.5f;
// Arriving at the stairs the world comes on a little more and the car backs up beside them; at
// the cargo door the world goes back a little.
constexpr float kStairsOvershoot = -150;
// Used twice in STATE2, for the car and for the bags lying in it, so that both move back by the
// same amount.
constexpr float kCarBackAtStairs = -100;
constexpr float kCargoOvershoot = 100;
constexpr Vec2 kDriveOn{300, 0};
constexpr int kCarZ = 2;

// The car drives to the right: the finger goes right.
constexpr float kForward = 1;
constexpr int kHintZ = 11;

} // namespace

SceneBermain6::SceneBermain6() : SceneOf(kPassengerRow, kPanel, kPassengerDrag, kPushDrag) {}

bool SceneBermain6::init() {
  state = kCreated;
  progressCounter = -1;
  passengerAvailable.fill(true);
  bagAvailable.fill(true);
  // A working copy: mulai seats the passengers by it, STATE2 swaps in the seats beside the stairs,
  // and a passenger dropped off the stairs sulks back to its entry.
  seatPoints = kSeatsAtStart;
  bagPoints = kBagPointsAtStart;

  addBackgrounds("Bermain6", 512);
  addPlane("Bermain6", {3783, 456}, {3944, 374}, {3853, 460});
  addLoaderStairsAndForeground({4127, 280}, {3851, -56}, {1545, 49});
  shadow = addSprite("gfx/MobilBayangan.png", {381, 30});
  // Runs from the last to the first, so that passengers 0 and 1, the front row, are added after
  // the two who sit behind them.
  for (int k = kPassengers - 1; k >= 0; --k) {
    passengers[k] = engine::Sprite::create();
    passengers[k]->setPosition(kPassengerStart);
    passengers[k]->setScale(kPassengerScale);
    passengers[k]->setTag(kInCar);
    addChild(passengers[k]);
    bags[k] = addSprite(kit::numbered("gfx/Tas%d.png", k + 1), kBagStart);
    bags[k]->setScale(kPassengerScale);
  }
  body = addSprite("gfx/MobilBodi.png", {527, 109}, kCarZ);
  cart = addSprite("gfx/MobilKereta.png", {159, 50}, kCarZ);
  omTigo.addHead(this, {604, 241}, kCarZ);
  omTigo.animate();
  frontWheel = addSprite("gfx/MobilRoda.png", {723, 60}, kCarZ);
  rearWheel = addSprite("gfx/MobilRoda.png", {371, 60}, kCarZ);
  addArrows("gfx/PanahGeserKiri.png", {4029, 290}, {3843, 191});
  addResultPictures();
  addResultOverlay();
  addButtonMenu();
  // Above the foreground strip, which the car drives behind.
  driveHint.add(this, kHintZ, "gfx/PanahGeserKanan.png");

  // Must come after the sprites are made, since the foreground and arrow pointers are handed over
  // here.
  setUpDrive({foreground, loaderArrow, arrowUp});
  generateChara();
  return true;
}

void SceneBermain6::playOpening() {
  // The frame updates start here, but update does nothing until STATE1 puts the scene into a
  // driving state.
  scheduleUpdate();
  GlobalVar::playGameTheme();
  freeze = true;
  popBackMapButton();
  afterOpening();
}

void SceneBermain6::afterOpening() {
  freeze = false;
  mulai();
}

// Seats everybody by a timetable: passenger and bag k start together at 1.5 * k seconds, so at 0,
// 1.5, 3 and 4.5. The scene itself runs a separate timer that hands control to the child, so a
// change to the delays or hops here must be matched in kBoardingSeconds.
void SceneBermain6::mulai() {
  freeze = true;
  generateTas();
  for (int k = 0; k < kPassengers; ++k) {
    const float d = 1.5f * static_cast<float>(k);
    const Vec2 hop = k < 3 ? Vec2{300, 0} : Vec2{200, 0};
    passengers[k]->runAction(Sequence::create(
        {DelayTime::create(d), callback(&SceneBermain6::sRun05), JumpBy::create(kHopSeconds, hop, 5, 5),
         DelayTime::create(0.5f), callback(&SceneBermain6::sRun05), JumpTo::create(kHopSeconds, seatPoints[k], 5, 5)}));
    // The bag leaves with its owner but pauses and jumps for less time, so it is in the car 1 s
    // after the start, half a second before the owner's second jump ends.
    bags[k]->runAction(Sequence::create({DelayTime::create(d), JumpBy::create(kHopSeconds, hop, 5, 5),
                                         DelayTime::create(0.2f), JumpTo::create(0.3f, bagPoints[k], 10, 1)}));
  }
  runAction(Sequence::create(
      {DelayTime::create(kBoardingSeconds), callback(&SceneBermain6::unfreeze), callback(&SceneBermain6::STATE1)}));
}

void SceneBermain6::STATE1() {
  state = kToStairs;
  driveHint.show(kForward);
}

// Entered from checkDrive once the car touches the stairs. The car jumps back in one step, without
// an action, and the scene then waits for the stairs to be pushed.
void SceneBermain6::STATE2() {
  state = kStairs;
  for (engine::Node* part : carGroup()) {
    part->setPosition(part->position() + Vec2{kCarBackAtStairs, 0});
  }
  seatPoints = kSeatsAtStairs;
  for (int k = 0; k < kPassengers; ++k) {
    // Fixed points rather than offsets, set after the loop above, so no earlier shift of a
    // passenger or bag can count twice. bagPoints still holds the places from the start, hence the
    // added offset; seatPoints has just been replaced and needs none.
    passengers[k]->setPosition(seatPoints[k]);
    bags[k]->setPosition(bagPoints[k] + Vec2{kCarBackAtStairs, 0});
  }
  apron::showBlinking(arrowUp);
}

// The cabin door slides 50 to the left in half a second, and touches stay frozen until it is open,
// because board reads the door's position to aim the climbers. STATE4 slides it back by the same
// 50.
void SceneBermain6::STATE3() {
  state = kBoarding;
  progressCounter = 0;
  freeze = true;
  sPintu();
  planeCabinDoor->runAction(Sequence::create({MoveBy::create(0.5f, {-50, 0}), callback(&SceneBermain6::unfreeze)}));
}

// The door closes and the stairs leave while the car waits half a second, then drives 300 on by
// itself in another half. Control returns to the child after 1 s, when that move is over.
void SceneBermain6::STATE4() {
  state = kToCargo;
  freeze = true;
  sPintu();
  planeCabinDoor->runAction(MoveBy::create(0.5f, {50, 0}));
  passengerStairs->runAction(Sequence::create({MoveBy::create(1, {600, 0}), Hide::create()}));
  omTigo.stop();
  // Makes a new action on every call, so that each part gets one of its own.
  auto moveOn = [this] { return CallFuncN::create([this](engine::Node* n) { animasiMove(n); }); };
  // The passengers are left out because board has hidden all of them by now; the bags are still in
  // the car and must travel with it.
  for (engine::Node* n :
       std::vector<engine::Node*>{omTigo.head(), shadow, body, cart, bags[0], bags[1], bags[2], bags[3]}) {
    n->runAction(Sequence::create({DelayTime::create(0.5f), moveOn()}));
  }
  for (engine::Node* wheel : {frontWheel, rearWheel}) {
    wheel->runAction(
        Sequence::create({DelayTime::create(0.5f), Spawn::create({moveOn(), kit::wheelTurns(0.25f, 360, 2)})}));
  }
  runAction(Sequence::create({DelayTime::create(0.5f), callback(&SceneBermain6::animOmTigo), DelayTime::create(0.5f),
                              callback(&SceneBermain6::unfreeze),
                              engine::CallFunc::create([this] { driveHint.show(kForward); })}));
}

void SceneBermain6::STATE5() {
  state = kLoader;
  apron::showBlinking(loaderArrow);
}

void SceneBermain6::STATE6() {
  state = kLoading;
  progressCounter = 0;
  freeze = true;
  sPintu();
  // gantiZOrderPintu raised the cabin door to 5 during boarding; with the last climber inside it
  // goes back down.
  planeCabinDoor->setZOrder(0);
  planeCargoDoor->runAction(MoveBy::create(0.5f, {-60, 0}));
  // The freeze lasts the whole second, longer than the door's half, and ends in sTangga, which
  // also sets the belt running.
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain6::sTangga)}));
}

void SceneBermain6::animasiMove(engine::Node* node) {
  node->runAction(MoveBy::create(0.5f, kDriveOn));
}

void SceneBermain6::bOmFinish() {
  omTigo.finish();
}

// Puts back the whole set that the current state lets the child drag, so the caller need not say
// which one was moved. In other states it does nothing.
void SceneBermain6::balikinZOrder() {
  if (state == kBoarding) {
    for (int k = 0; k < kPassengers; ++k) {
      passengers[k]->setZOrder(0);
    }
  } else if (state == kLoading) {
    for (engine::Sprite* b : bags) {
      b->setZOrder(0);
    }
  }
}

// Last step before a climber or a riding bag is hidden: it drops below the siblings at 0.
void SceneBermain6::prosesGantiZOrder(engine::Node* node) {
  node->setZOrder(-1);
}

// Called when a climber reaches the doorway, so that the door covers it for its last short hop.
// The state decides which door is meant.
void SceneBermain6::gantiZOrderPintu() {
  if (state == kBoarding) {
    planeCabinDoor->setZOrder(5);
  } else if (state == kLoading) {
    planeCargoDoor->setZOrder(5);
  }
}

void SceneBermain6::sTangga() {
  freeze = false;
  beltSound.start();
  beltLoader->runAction(apron::beltRunning());
}

// The loader's running animation is stopped before it slides away, and the cargo door closes.
// Touches are let in again at 0.5 + 0.6 = 1.1 s, but every bag is already marked as loaded, so
// none can be picked up before landas freezes the scene at 1.5 s.
void SceneBermain6::selesai() {
  freeze = true;
  beltSound.stop();
  beltLoader->stopAllActions();
  beltLoader->runAction(Sequence::create({MoveBy::create(1, {-500, 0}), Hide::create()}));
  sPintu();
  planeCargoDoor->runAction(
      Sequence::create({MoveBy::create(0.5f, {60, 0}), DelayTime::create(0.6f), callback(&SceneBermain6::unfreeze)}));
  runAction(Sequence::create({DelayTime::create(1.5f), callback(&SceneBermain6::landas)}));
}

// The plane moves right for 4 s while the ground and the car slide left for the first 2. The
// result follows at 2 + 2 = 4 s, when the plane's move ends, and the freeze stays on throughout.
void SceneBermain6::landas() {
  freeze = true;
  sPesawat();
  omTigo.stop();
  for (engine::Node* n : planeAndDoors()) {
    n->runAction(MoveBy::create(4, {1200, 0}));
  }
  for (engine::Node* n : backgroundsAndCar()) {
    n->runAction(MoveBy::create(2, {-550, 0}));
  }
  runAction(Sequence::create({DelayTime::create(2), callback(&SceneBermain6::animOmTigo), DelayTime::create(2),
                              callback(&SceneBermain6::result)}));
}

// --- touches ---------------------------------------------------------------------------------

void SceneBermain6::touchesBegan(const engine::TouchSet& touches) {
  driveHint.touched();
  // While one finger carries a piece or drives, the others play no part, the driver's included.
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (finger == nullptr || drive.ignores(touches)) {
    return;
  }
  const Vec2 at = finger->location;
  // Comes before the freeze check, so the driver gets taps even while a sequence is playing.
  omTigo.tap(at);
  if (freeze) {
    return;
  }
  switch (state) {
  case kToStairs:
  case kToCargo:
    drive.begin(touches);
    break;
  case kStairs:
  case kLoader: {
    engine::Sprite* pushed = state == kStairs ? passengerStairs : beltLoader;
    if (pushDrag.pickUp(pushed, touches)) {
      // Only when the piece was really taken; after a miss the arrow stays to show what to push.
      apron::putAway(state == kStairs ? arrowUp : loaderArrow);
    }
    break;
  }
  case kBoarding:
    // Only a passenger still in the car can be taken; a touch on nobody takes nobody.
    passengerDrag.pickUpFirst(passengers, touches, [this](const engine::Node* p) {
      // The filter is given a node, not an index, so the slot is looked up to find its flag.
      for (int k = 0; k < kPassengers; ++k) {
        if (passengers[k] == p) {
          return passengerAvailable[k];
        }
      }
      return false;
    });
    break;
  case kLoading: {
    const int k = bagDrag.pickUpFirst(bags, touches, [this](const engine::Node* b) {
      for (int i = 0; i < apron::kBags; ++i) {
        if (bags[i] == b) {
          return bagAvailable[i];
        }
      }
      return false;
    });
    if (k >= 0) {
      bagPoints[k] = bags[k]->position();
    }
    break;
  }
  default:
    break;
  }
}

void SceneBermain6::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (freeze || finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  switch (state) {
  case kToStairs:
  case kToCargo:
    drive.step(touches);
    driveHint.stepped(drive.lastStep());
    break;
  case kStairs:
  case kLoader:
    if (pushToDoor(at)) {
      // Dragging raised the piece to 5. It is lowered before the next state begins, while the drag
      // still knows which piece it was.
      pushDrag.item()->setZOrder(0);
      if (state == kStairs) {
        STATE3();
      } else {
        STATE6();
      }
    }
    break;
  case kBoarding:
    if (passengerDrag.isDragging()) {
      passengerDrag.follow(at);
      // The passenger behind the one taken moves down into the front row.
      if (passengerDrag.index() == 0) {
        // Only the height changes, and it is set to the same value on every move, so repeating it
        // makes no difference.
        passengers[2]->setPositionY(kSeatsAtStart[0].y);
      } else if (passengerDrag.index() == 1) {
        passengers[3]->setPositionY(kSeatsAtStart[1].y);
      }
    }
    break;
  case kLoading:
    bagDrag.follow(at);
    break;
  default:
    break;
  }
}

// Unlike the other two handlers this one does not stop at freeze, so a lifted finger can still let
// go of a piece while touches are blocked.
void SceneBermain6::touchesEnded(const engine::TouchSet& touches) {
  if (kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  switch (state) {
  case kToStairs:
  case kToCargo:
    // Only a drive ends, by its own finger: while the car drives on by itself (frozen), a lifted
    // finger must not stop the doors, the stairs and the wheels halfway.
    if (drive.isDriving() && !drive.ignores(touches)) {
      drive.end();
      freeze = false;
    }
    break;
  case kStairs:
  case kLoader:
    // Released away from the door they stay where they are, and the next touch starts anew.
    pushDrag.release();
    break;
  case kBoarding:
    if (passengerDrag.isDragging()) {
      const int k = passengerDrag.index();
      if (passengerDrag.isOver(passengerStairs)) {
        board(k);
      } else {
        sulkBack(k, seatPoints[k]);
      }
    }
    // After board the drag has already ended; this call covers the passenger who was sent back.
    passengerDrag.release();
    break;
  case kLoading:
    if (bagDrag.isDragging()) {
      if (bagDrag.isOver(beltLoader)) {
        load(bagDrag.index());
      } else {
        bagDrag.flyBack();
      }
    }
    // load does not end the drag itself, so it ends here for a loaded bag as well as for one
    // flying back.
    bagDrag.release();
    break;
  default:
    break;
  }
}

// Swaps the dragged passenger for a new happy sprite that climbs the stairs, and hides the
// original. Clearing the availability flag first means nobody can be picked up or counted twice.
void SceneBermain6::board(int k) {
  engine::Sprite* p = passengers[k];
  const int who = charaArray[k];
  passengerAvailable[k] = false;
  passengerDrag.release();
  p->setZOrder(3);
  progressCounter += 1;
  kit::playHappyVoice(who);
  p->setTag(0);
  p->setPosition(passengerStairs->position());

  engine::Sprite* climber = engine::Sprite::createWithSpriteFrame(getSpriteFrameChara(who));
  climber->runAction(getAnimasiCharaSenang(who));
  climber->setScale(kPassengerScale);
  climber->setPosition(passengerStairs->position());
  addChild(climber);
  // The door has slid 50 left, so 50 to its right is where it stood when closed, which is the
  // opening. With the door now at x 750 the climber heads for 800, shrinking to 0.2, then hops to
  // 770 behind the raised door.
  const Vec2 door = planeCabinDoor->position();
  climber->runAction(
      Sequence::create({callback(&SceneBermain6::sRun2),
                        Spawn::create({ScaleTo::create(2, 0.2f), JumpTo::create(2, door + Vec2{50, 0}, 5, 10)}),
                        callback(&SceneBermain6::gantiZOrderPintu), JumpTo::create(0.2f, door + Vec2{20, 0}, 2, 2),
                        CallFuncN::create([this](engine::Node* n) { prosesGantiZOrder(n); }), Hide::create()}));
  p->setVisible(false);
  if (progressCounter == kPassengers) {
    freeze = true;
    // The climb takes 2 + 0.2 = 2.2 s, so the last passenger is inside before the door closes and
    // the state changes. Leaving earlier would make gantiZOrderPintu see the wrong state.
    runAction(Sequence::create({DelayTime::create(2.5f), callback(&SceneBermain6::STATE4)}));
  }
}

// Works like board, with a copy of the bag's picture riding up the loader in a straight line. The
// cargo door is raised to 1 at once, above the copy, instead of by a callback on arrival.
void SceneBermain6::load(int k) {
  engine::Sprite* b = bags[k];
  bagAvailable[k] = false;
  planeCargoDoor->setZOrder(1);
  progressCounter += 1;
  b->setTag(0);
  GlobalVar::playEffect("sfx/naruh");
  engine::Sprite* riding = engine::Sprite::create(b->pictureName());
  riding->setScale(kPassengerScale);
  riding->setPosition(beltLoader->position());
  addChild(riding);
  const Vec2 door = planeCargoDoor->position();
  riding->runAction(
      Sequence::create({Spawn::create({ScaleTo::create(2, 0.2f), MoveTo::create(2, door + Vec2{50, 0})}),
                        MoveTo::create(0.2f, door + Vec2{20, 0}),
                        CallFuncN::create([this](engine::Node* n) { prosesGantiZOrder(n); }), Hide::create()}));
  b->setVisible(false);
  if (progressCounter == apron::kBags) {
    // The ride also lasts 2.2 s, so the last bag is gone before the loader pulls away.
    runAction(Sequence::create({DelayTime::create(2.5f), callback(&SceneBermain6::selesai)}));
  }
}

// --- the drive ---------------------------------------------------------------------------------

void SceneBermain6::update(float /*dt*/) {
  if (drive.isDriving() && (state == kToStairs || state == kToCargo)) {
    checkDrive();
  }
}

// The world's x falls as the car drives right, so a value above the start means the child has
// reversed too far. Arrival at the stairs is judged by the pictures overlapping, at the cargo door
// by a fixed x. Being back past the start is handled first and never counts as arriving.
void SceneBermain6::checkDrive() {
  const float x = drive.worldX();
  const bool backPastStart = x > kApronStartX;
  const bool arrived =
      state == kToStairs ? body->boundingBox().intersectsRect(passengerStairs->boundingBox()) : x < kCargoDoorX;
  if (!backPastStart && !arrived) {
    return;
  }
  freeze = false;
  // Both outcomes halt the drive, but only an arrival goes on to end it.
  drive.halt();
  if (backPastStart) {
    // The finger stays on the car: the child drives on from the start.
    drive.resetWorld();
    return;
  }
  drive.end();
  driveHint.done();
  if (state == kToStairs) {
    drive.shiftWorld(kStairsOvershoot);
    STATE2();
  } else {
    // This can lift x above kCargoDoorX again. STATE5 then leaves the driving states, so update no
    // longer tests it.
    drive.shiftWorld(kCargoOvershoot);
    STATE5();
  }
}

// Only the frame updates are left to stop here, since selesai has already silenced the belt and
// halted the loader.
void SceneBermain6::haltForResult() {
  unscheduleUpdate();
}
