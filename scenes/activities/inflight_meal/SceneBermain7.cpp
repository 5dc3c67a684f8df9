/*
 * Takes four passengers through seating, belts and meals, with state choosing what a touch does.
 * mulai and seat hand over to each other until the seats are full, closeBelt leads on to the meal,
 * and there randomMakanan and animBenar take turns until kMeals is reached. Tags do the matching:
 * passenger with seat, then passenger with food. freeze keeps new touches out during the
 * animations, and timed callbacks lift it. Two counters change their meaning: counter first counts
 * passengers called in and later names the one being fed, while progress counts belt taps and then
 * meals.
 */
#include "scenes/activities/inflight_meal/SceneBermain7.h"

#include <array>
#include <string>

#include "scenes/kit/Animations.h"
#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using engine::DelayTime;
using engine::JumpBy;
using engine::JumpTo;
using engine::MoveBy;
using engine::MoveTo;
using engine::Place;
using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

REGISTER_SCENE(SceneBermain7);

namespace {

// The scene's rows: standard idle strips (it shows neither the happy nor the angry strip); the panel
// above the cabin, its halt stopping every effect.
constexpr kit::PassengerVariant kPassengers{kit::IdleStrip::Standard, kit::AngryStrip::WithTail};
constexpr kit::PanelStyle kPanel{.panelZ = 15, .overlayZ = 9, .menuZ = 15, .haltStopsEffects = true};

// One row for each character, not for each seat: the frame size in its sheets, the shift added to
// the seat point, and the shift from the passenger to the food it is given. The fourth character,
// for example, sits 30 further left and has its food 20 to the right.
constexpr std::array<SceneBermain7::Seated, kit::kCharacterCount> kSeated{{
    {{174, 246}, {0, 0}, {0, -50}},
    {{222, 286}, {0, 20}, {0, -50}},
    {{170, 278}, {0, 10}, {0, -50}},
    {{190, 240}, {-30, 0}, {20, -50}},
    {{264, 230}, {0, -5}, {0, -50}},
    {{212, 252}, {0, 0}, {0, -50}},
}};

std::string seatedSheet(int index) {
  return kit::numbered("gfx/Chara%dDudukIdle.png", kit::characterNumber(index));
}

std::string chewingSheet(int index) {
  return kit::numbered("gfx/Chara%dDudukNgunyah.png", kit::characterNumber(index));
}

std::string seatNumberPicture(int number) {
  return kit::numbered("gfx/Angka%d.png", number);
}

} // namespace

const SceneBermain7::Seated& SceneBermain7::seated(int index) {
  return kSeated[static_cast<std::size_t>(kit::characterIndex(index))];
}

SceneBermain7::SceneBermain7() : SceneOf(kPassengers, kPanel) {}

engine::SpriteFrame* SceneBermain7::getSpriteFrameCharaDuduk(int index) {
  return kit::sheetFrame(seatedSheet(index), seated(index).frame, 1);
}

engine::SpriteFrame* SceneBermain7::getSpriteFrameCharaNgunyah(int index) {
  return kit::sheetFrame(chewingSheet(index), seated(index).frame, 1);
}

// The strip goes up to frame 4 and back to 2, leaving out a second 1, because it is repeated and
// starts with 1 again. A round is 6 x 0.2 = 1.2 s.
engine::Animate* SceneBermain7::getAnimasiCharaDuduk(int index) {
  return kit::sheetStrip(seatedSheet(index), seated(index).frame, {1, 2, 3, 4, 3, 2}, 0.2f);
}

// Ten frames of 0.2 s make 2 s, the same time animMakan waits before it ends the chewing. Change
// the two together.
engine::Animate* SceneBermain7::getAnimasiCharaNgunyah(int index) {
  return kit::sheetStrip(chewingSheet(index), seated(index).frame, {1, 2, 3, 4, 3, 4, 3, 2, 3, 4}, 0.2f);
}

bool SceneBermain7::init() {
  state = kCreated;
  counter = 0;
  seatTaken = -1;
  progress = -1;
  wishIndex = -1;
  foodTaken = false;
  for (int i = 0; i < kSeatNumbers; ++i) {
    seatNumbers[i] = i;
  }
  // The shuffled list gives the seats different numbers; only its first kSeats entries are used.
  shuffle(seatNumbers, kSeatNumbers);

  addSprite("gfx/BG1Bermain7.png", {512, 384});
  for (int k = 0; k < kSeats; ++k) {
    // Passengers get their picture when the opening deals the characters; the ones waiting stand
    // behind the cabin's front.
    passengers[k] = engine::Sprite::create();
    passengers[k]->setPosition(kWaitingSpot);
    addChild(passengers[k]);
    balloons[k] = addSprite("gfx/BalonKata.png", {40, 330}, 0, passengers[k]);
    balloons[k]->setScale(0);
    seatWanted[k] = engine::Sprite::create();
    seatWanted[k]->setPosition(40, 330);
    seatWanted[k]->setScale(0);
    passengers[k]->addChild(seatWanted[k]);
    wishes[k] = engine::Sprite::create();
    wishes[k]->setPosition(40, 330);
    wishes[k]->setScale(0);
    passengers[k]->addChild(wishes[k]);
  }
  for (int k = 0; k < kSeats; ++k) {
    seats[k] = addSprite("gfx/KursiBermain7.png", kSeatSpots[k], 1);
    // Seat tags count from 1, like the number pictures: an entry of 2 gives tag 3 and the picture
    // Angka3. generateAngka puts the same number on a passenger.
    seats[k]->setTag(seatNumbers[k] + 1);
  }
  for (int k = 0; k < kSeats; ++k) {
    belts[k] = engine::Sprite::create("gfx/SabukPengaman.png", kOpenBelt);
    belts[k]->setPosition(kBeltSpots[k]);
    addChild(belts[k], 1);
  }
  for (int k = 0; k < kSeats; ++k) {
    addSprite(seatNumberPicture(seatNumbers[k] + 1), kSeatSpots[k] + Vec2{0, 90}, 1);
  }
  for (int k = 0; k < kFoods; ++k) {
    // The foods wait kBelowTray away from their homes until STATE3 slides them up.
    foods[k] = addSprite(kFoodPictures[k], kFoodHomes[k] + kBelowTray, 2);
    foods[k]->setTag(k);
  }
  addSprite("gfx/BG2Bermain7.png", {512, 384});
  addSprite("gfx/PanelMakanan.png", {507, 59}, 1);
  addResultPictures();
  addResultOverlay();
  addButtonMenu();
  pointerHand = addSprite("gfx/TanganPointer.png", kPointerSpot, 20);
  pointerHand->setVisible(false);
  closedBelt = engine::SpriteFrame::create("gfx/SabukPengaman.png", kClosedBelt);
  return true;
}

void SceneBermain7::playOpening() {
  GlobalVar::playGameTheme();
  freeze = true;
  generateChara();
  popBackMapButton();
  afterOpening();
}

void SceneBermain7::afterOpening() {
  // The first passenger is coming in: the scene thaws when it stands in the aisle, not now.
  STATE1();
}

void SceneBermain7::STATE1() {
  state = kSeating;
}

// The base class deals the characters first, since the passengers need their pictures.
// generateAngka then already starts the first walk-in. STATE1 follows within the same playOpening
// call, so state is kSeating well before the balloon is due.
void SceneBermain7::generateChara() {
  kit::ActivityScene::generateChara();
  passengers[0]->setPosition(kEntryPoint);
  generateAngka();
}

// Draws again until the seat index is new, so order becomes a permutation of the seats and each
// passenger wants a different one. With order {2, 0, 3, 1}, passenger 0 asks for the number on
// seat 2. A free index remains at each draw, as k is below kSeats.
void SceneBermain7::generateAngka() {
  int order[kSeats] = {};
  for (int k = 0; k < kSeats; ++k) {
    bool taken = true;
    while (taken) {
      order[k] = GlobalVar::getRandom(0, kSeats - 1);
      taken = false;
      for (int j = 0; j < k; ++j) {
        taken = taken || order[j] == order[k];
      }
    }
  }
  for (int k = 0; k < kSeats; ++k) {
    const int number = seatNumbers[order[k]] + 1;
    seatWanted[k]->initWithFile(seatNumberPicture(number));
    passengers[k]->setTag(number);
  }
  mulai();
}

engine::Sprite* SceneBermain7::currentPassenger() const {
  const int i = currentIndex();
  return i >= 0 && i < kSeats ? passengers[i] : nullptr;
}

void SceneBermain7::mulai() {
  const int n = counter;
  counter = n + 1;
  if (n >= kSeats) {
    STATE2();
    return;
  }
  freeze = true;
  passengers[n]->runAction(Sequence::create(
      {callback(&SceneBermain7::sRun05), JumpBy::create(0.3f, {150, 0}, 5, 5), callback(&SceneBermain7::gantiZOrder),
       DelayTime::create(0.3f), callback(&SceneBermain7::sRun1), JumpTo::create(1, kAislePoint, 5, 7),
       callback(&SceneBermain7::animBalonKata), callback(&SceneBermain7::unfreeze)}));
  // The next passenger moves up to the entry point after 0.6 s, just when the current one leaves
  // it for the aisle. Its own first jump counts on starting there.
  if (n + 1 < kSeats) {
    passengers[n + 1]->runAction(Sequence::create({DelayTime::create(0.6f), Place::create(kEntryPoint)}));
  }
}

// Runs between the two jumps and lifts the passenger from behind the cabin's front to above the
// seats.
void SceneBermain7::gantiZOrder() {
  if (engine::Sprite* p = currentPassenger()) {
    p->setZOrder(3);
  }
}

void SceneBermain7::animBalonKata() {
  const int i = currentIndex();
  if (state != kSeating || i < 0 || i >= kSeats) {
    return;
  }
  balloons[i]->runAction(kit::popIn(0, 0.2f, 0.8f));
  seatWanted[i]->runAction(kit::popIn(0, 0.2f));
}

// The freeze set here lasts through the 0.2 s pause and is lifted by mulai's sequence or by
// STATE2.
void SceneBermain7::seat(int passenger, int seatIndex) {
  freeze = true;
  passengerDrag.release();
  seatTaken = seatIndex;
  engine::Sprite* p = passengers[passenger];
  const int c = charaArray[passenger];
  p->setPosition(kSeatPoints[seatIndex] + seated(c).seatOffset);
  // The standing animation has to stop before the seated picture is set, or it would go on
  // changing the frames.
  p->stopAllActions();
  p->initWithSpriteFrame(getSpriteFrameCharaDuduk(c));
  p->runAction(RepeatForever::create(getAnimasiCharaDuduk(c)));
  p->setZOrder(2);
  // The belt is drawn over the seated passenger.
  belts[seatIndex]->setZOrder(3);
  // At once and for good, also when the balloon is still popping up.
  for (engine::Sprite* s : {balloons[passenger], seatWanted[passenger]}) {
    s->stopAllActions();
    s->setScale(0);
  }
  runAction(Sequence::create({DelayTime::create(0.2f), callback(&SceneBermain7::mulai)}));
}

// Reached from mulai with the scene still frozen by the last seat call, so the thaw has to happen
// here.
void SceneBermain7::STATE2() {
  freeze = false;
  state = kBelts;
  progress = 0;
  pointerHand->setVisible(true);
  pointerHand->runAction(RepeatForever::create(engine::Blink::create(1, 2)));
}

void SceneBermain7::closeBelt(int belt) {
  pointerHand->stopAllActions();
  pointerHand->setVisible(false);
  belts[belt]->initWithSpriteFrame(closedBelt.get());
  GlobalVar::playEffect("sfx/click_sabuk");
  // Every tap counts, also on a belt already shut.
  if (++progress == kSeats) {
    STATE3();
  }
}

// progress starts again from 0, now for meals. The foods rise for 1 s, and the first wish is timed
// for their arrival.
void SceneBermain7::STATE3() {
  state = kMeal;
  progress = 0;
  firstMealHint.use(pointerHand);
  for (int k = 0; k < kFoods; ++k) {
    foods[k]->runAction(MoveTo::create(1, kFoodHomes[k]));
  }
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain7::randomMakanan)}));
}

// Serves one wish per call and deals a new round when the four in wishOrder are used up. The
// wishes and tags of a whole round are set at its start, though only one balloon is up at a time.
void SceneBermain7::randomMakanan() {
  freeze = false;
  ++wishIndex;
  if (wishIndex == 0 || wishIndex == kSeats) {
    wishIndex = 0;
    wishOrder = shuffledRange(kSeats);
    // Two passengers may want the same food: it comes back to the tray after every meal.
    for (int k = 0; k < kSeats; ++k) {
      const int w = GlobalVar::getRandom(0, kFoods - 1);
      wishes[k]->initWithFile(kFoodPictures[w]);
      foods[w]->setTag(w + kWishTag);
      passengers[k]->setTag(w + kWishTag);
    }
  }
  const int p = wishOrder[static_cast<std::size_t>(wishIndex)];
  // Only the first meal has the hand, which goes from the food's home to the passenger. Taking
  // kWishTag off the passenger's tag gives the food's index.
  if (progress == 0) {
    firstMealHint.showDrag(kFoodHomes[passengers[p]->tag() - kWishTag], passengers[p]->position());
  }
  wishes[p]->runAction(kit::popIn(0, 0.2f));
  balloons[p]->runAction(kit::popIn(0, 0.2f));
  runAction(Sequence::create({DelayTime::create(0.2f), callback(&SceneBermain7::unfreeze)}));
}

void SceneBermain7::touchesBegan(const engine::TouchSet& touches) {
  // Told of the touch before the freeze test, so that a touch the scene ignores still reaches the
  // hint.
  if (state == kMeal) {
    firstMealHint.touched();
  }
  if (freeze) {
    return;
  }
  switch (state) {
  case kSeating:
    passengerDrag.pickUp(currentPassenger(), touches, currentIndex());
    break;
  case kBelts: {
    const Vec2 at = touchLocation(touches);
    for (int k = 0; k < kSeats; ++k) {
      if (belts[k]->boundingBox().containsPoint(at)) {
        closeBelt(k);
        break;
      }
    }
    break;
  }
  case kMeal:
    // A food taken while it still slides onto the tray stops there, in the hand.
    if (foodDrag.pickUpFirst(foods, touches) >= 0) {
      foodDrag.item()->stopAllActions();
    }
    break;
  default:
    break;
  }
}

void SceneBermain7::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  if (state == kSeating) {
    passengerDrag.follow(at);
  } else if (state == kMeal && foodDrag.isDragging()) {
    foodDrag.follow(at);
    if (!offerFood()) {
      foodTaken = false;
    }
  }
}

// Called at each move, so the food is served as soon as it is over the right passenger, without
// waiting for the lift. The tag alone is not enough: passengers whose turn is still to come
// already carry their wish, and the balloon's scale tells whose turn it is.
bool SceneBermain7::offerFood() {
  const engine::Node* food = foodDrag.item();
  for (int k = 0; k < kSeats; ++k) {
    // Only a wish whose balloon has fully grown is served.
    if (foodDrag.isOver(passengers[k]) && passengers[k]->tag() == food->tag() && balloons[k]->scale() == 1.0f) {
      chewing[k] = true;
      counter = k;
      foodTaken = true;
      // index() is still read after this release, here and in animBenar, so it must go on naming
      // the food.
      foodDrag.release();
      // The new tag keeps the passenger from being served again while the balloon shrinks.
      passengers[k]->setTag(kFed);
      foods[foodDrag.index()]->setPosition(passengers[k]->position() + seated(charaArray[k]).foodOffset);
      animBenar();
      return true;
    }
  }
  return false;
}

void SceneBermain7::touchesEnded(const engine::TouchSet& touches) {
  if (kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  if (state == kSeating && passengerDrag.isDragging()) {
    const int i = currentIndex();
    engine::Sprite* p = currentPassenger();
    for (int k = 0; k < kSeats; ++k) {
      // Over several seats, the passenger's own seat takes it wherever it is among them.
      if (passengerDrag.isOver(seats[k]) && seats[k]->tag() == p->tag()) {
        // seat has already released the drag, and returning here skips the flight back to the
        // aisle.
        seat(i, k);
        return;
      }
    }
    passengerDrag.flyBack(MoveTo::create(0.5f, kAislePoint));
  } else if (state == kMeal && foodDrag.isDragging() && !foodTaken) {
    // Back to its place on the tray, not to where it was taken: one taken on its way up would go
    // back below the screen.
    foodDrag.flyBack(MoveTo::create(foodDrag.style.flyBackSeconds, kFoodHomes[foodDrag.index()]));
  }
  passengerDrag.release();
  foodDrag.release();
}

// Expects counter to name the passenger and foodDrag.index() the food, both set by offerFood just
// before. The freeze stays on until randomMakanan.
void SceneBermain7::animBenar() {
  if (state != kMeal) {
    return;
  }
  ++progress;
  firstMealHint.stop();
  foodTaken = false;
  freeze = true;
  GlobalVar::playEffect("sfx/makan");
  animMakan();
  const int fed = counter;
  wishes[fed]->runAction(ScaleTo::create(0.2f, 0));
  balloons[fed]->runAction(ScaleTo::create(0.2f, 0));
  const int eaten = foodDrag.index();
  engine::Sprite* food = foods[eaten];
  // After the last meal the eaten food does not come back and the others leave the tray. The
  // result follows after 1 s, and no further wish is dealt.
  if (progress == kMeals) {
    food->runAction(ScaleTo::create(0.2f, 0));
    for (int k = 0; k < kFoods; ++k) {
      if (k != eaten) {
        foods[k]->runAction(MoveBy::create(0.5f, kBelowTray));
      }
    }
    runAction(Sequence::create({DelayTime::create(1), callback(&SceneBermain7::result)}));
    return;
  }
  // The food shrinks, jumps below the tray, grows and slides home in 0.2 + 0.1 + 0.5 = 0.8 s. The
  // next wish waits just as long, so it finds the tray full.
  food->runAction(Sequence::create({ScaleTo::create(0.2f, 0), Place::create(kFoodHomes[eaten] + kBelowTray),
                                    ScaleTo::create(0.1f, 1), MoveTo::create(0.5f, kFoodHomes[eaten])}));
  runAction(Sequence::create({DelayTime::create(0.8f), callback(&SceneBermain7::randomMakanan)}));
}

// offerFood marks the passenger in chewing; the first mark found is cleared and the search ends
// there, one passenger a call.
void SceneBermain7::animMakan() {
  for (int k = 0; k < kSeats; ++k) {
    if (!chewing[k]) {
      continue;
    }
    chewing[k] = false;
    engine::Sprite* p = passengers[k];
    const int c = charaArray[k];
    p->stopAllActions();
    p->initWithSpriteFrame(getSpriteFrameCharaNgunyah(c));
    p->runAction(getAnimasiCharaNgunyah(c));
    // The callbacks are member functions without arguments, so each passenger has a finisher of
    // its own. The table has to follow the order of the passengers.
    static constexpr void (SceneBermain7::*kFinish[kSeats])() = {
        &SceneBermain7::bFinishMakan0, &SceneBermain7::bFinishMakan1, &SceneBermain7::bFinishMakan2,
        &SceneBermain7::bFinishMakan3};
    p->runAction(Sequence::create({DelayTime::create(2), callback(kFinish[k])}));
    return;
  }
}

// Stops what is left of the chewing and starts the same seated loop that seat uses; the position
// is not touched.
void SceneBermain7::bFinishMakan(int passenger) {
  engine::Sprite* p = passengers[passenger];
  const int c = charaArray[passenger];
  p->stopAllActions();
  p->initWithSpriteFrame(getSpriteFrameCharaDuduk(c));
  p->runAction(RepeatForever::create(getAnimasiCharaDuduk(c)));
}

// A food still in the hand is taken from it and sent below the tray. Its slide is stopped first,
// so that two moves do not pull at it.
void SceneBermain7::haltForResult() {
  if (!foodDrag.isDragging()) {
    return;
  }
  const int held = foodDrag.index();
  foodDrag.release();
  foods[held]->stopAllActions();
  foods[held]->runAction(MoveTo::create(0.5f, kFoodHomes[held] + kBelowTray));
}
