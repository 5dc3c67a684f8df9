/*
 * Runs the cabin game as a chain of six steps, each started by the end of the one before. init
 * builds the whole cabin and gives every tapping step the call that opens the next; playOpening
 * draws the trash pictures and enters sorting. From then on currentStep decides what a touch does,
 * while the base class does the dragging, tapping and rubbing and raises the shared counter that
 * ends sorting and vacuuming. freeze holds back new touches while things slide or fade between
 * steps.
 */
#include "scenes/sidegames/cleaning/cabin/SceneMiniGame1c.h"

#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using cleaning::kTagTrash;
using engine::DelayTime;
using engine::Rect;
using engine::Sequence;
using engine::Vec2;

REGISTER_SCENE(SceneMiniGame1c);

namespace {

// The panel leads on to lost and found; the effects still playing are left alone.
constexpr kit::PanelStyle kPanel = cleaning::roomPanel();

// Each thing that is tapped shows one frame of its picture before and the other after.
struct TwoFrames {
  const char* picture = nullptr;
  Rect before;
  Rect after;
};
// Rects are x, y, width, height within the picture. The order of the two frames differs from
// picture to picture: the right locker and right armrest start on the second frame, the left ones
// on the first, so a rect can't be copied from one side to the other.
constexpr TwoFrames kRightLocker{"gfx/LokerKanan.png", {310, 0, 310, 310}, {0, 0, 310, 310}};
constexpr TwoFrames kLeftLocker{"gfx/LokerKiri.png", {0, 0, 310, 310}, {310, 0, 310, 310}};
constexpr TwoFrames kRightArmrest{"gfx/KursiPeganganKanan.png", {48, 0, 48, 57}, {0, 0, 48, 57}};
constexpr TwoFrames kLeftArmrest{"gfx/KursiPeganganKiri.png", {0, 0, 48, 57}, {48, 0, 48, 57}};
constexpr TwoFrames kSeatBack{"gfx/KursiSandaran.png", {0, 0, 140, 158}, {140, 0, 140, 158}};
// The belt picture holds the open belt above the buckled one.
constexpr TwoFrames kBelt{"gfx/SabukPengaman.png", {0, 0, 148, 31}, {0, 31, 148, 31}};

constexpr Vec2 kRightLockerAt{869, 613};
constexpr Vec2 kLeftLockerAt{155, 613};
// Armrests 1-4 are the right-hand ones, 5-8 the left-hand ones.
constexpr int kArmrestCount = 8;
// Order matters where boxes overlap, since a tap goes to the first object that holds the finger.
// With 48-wide pictures centred on x 210 and 245, a tap at x 225 lies in both and counts for the
// first armrest, not the sixth.
constexpr Vec2 kArmrestSpots[kArmrestCount] = {{210, 245}, {400, 245}, {775, 245}, {965, 245},
                                               {60, 245},  {245, 245}, {625, 245}, {810, 245}};
constexpr int kRightArmrests = 4;
// One seat per x: its back, belt and cushion share this x and differ only in height.
constexpr float kSeatX[4] = {135, 325, 700, 890};
constexpr float kSeatBackY = 285;
constexpr float kBeltY = 210;
constexpr float kCushionY = 180;
constexpr Vec2 kStainSpots[14] = {{108, 277}, {289, 241}, {732, 282}, {859, 243}, {913, 296}, {230, 288}, {174, 194},
                                  {321, 204}, {679, 202}, {912, 201}, {324, 113}, {530, 117}, {746, 113}, {482, 173}};
// The first six stains are on the backrests, the rest on the cushions.
constexpr int kBackrestStains = 6;
constexpr Vec2 kTrashSpots[5] = {{540, 211}, {755, 52}, {445, 42}, {140, 238}, {715, 214}};

constexpr Vec2 kLostSpots[cleaning::kLostItemCount] = {{456, 231}, {706, 330}, {506, 170}, {256, 231}, {316, 261}};

// The hand shows the way from lost item 2 (item 7 of ten) to the basket; rubs stain 2 with the
// vacuum.
constexpr std::size_t kHintLostItem = 6;
constexpr std::size_t kHintStain = 1;
// The objects the hand blinks beside: belt 3, seat back 3, armrest 7, the left locker.
constexpr std::size_t kHintBelt = 2;
constexpr std::size_t kHintSeatBack = 2;
constexpr std::size_t kHintArmrest = 6;
constexpr std::size_t kHintLocker = 1;

engine::Sprite* framed(const TwoFrames& f) {
  return engine::Sprite::create(f.picture, f.before);
}

engine::SpriteFrame* doneFrame(const TwoFrames& f) {
  return engine::SpriteFrame::create(f.picture, f.after);
}

} // namespace

SceneMiniGame1c::SceneMiniGame1c() : SceneOf(kPanel) {}

bool SceneMiniGame1c::init() {
  counter = -1;
  selectedIndex = -1;
  currentStep = kCreated;
  vacuum.rubSound.forget();
  // A dragged item must pass over the resting items (z 2) and the basket's front (z 3), yet stay
  // under the hint hand (z 5).
  itemDrag.style.zWhileDragged = 4;
  sparkleSeconds = 0.2f;

  background = addSprite("gfx/BGMiniGame1c.png", {512, 384});
  rightLocker = framed(kRightLocker);
  rightLocker->setPosition(kRightLockerAt);
  addChild(rightLocker);
  leftLocker = framed(kLeftLocker);
  leftLocker->setPosition(kLeftLockerAt);
  addChild(leftLocker);
  // Objects and done frames are matched by index, and the hint index counts in the same order:
  // right locker 0, left locker 1. The call-back holds `this`, and the step is a member because it
  // must outlive its taps.
  lockerStep = {
      {rightLocker, leftLocker}, {doneFrame(kRightLocker), doneFrame(kLeftLocker)}, kHintLocker, "sfx/touch", [this] {
        result();
      }};

  std::vector<engine::Ptr<engine::SpriteFrame>> armrestsDone;
  for (int k = 0; k < kArmrestCount; ++k) {
    // k = 3 still takes the right-hand picture, at x 965; k = 4 is the first left-hand one, at x
    // 60.
    const TwoFrames& f = k < kRightArmrests ? kRightArmrest : kLeftArmrest;
    engine::Sprite* armrest = framed(f);
    armrest->setPosition(kArmrestSpots[k]);
    addChild(armrest);
    armrests.push_back(armrest);
    armrestsDone.emplace_back(doneFrame(f));
  }
  // The step copies the list, so it is filled only after the loop; an armrest added later would
  // not be tappable.
  armrestStep = {armrests, armrestsDone, kHintArmrest, "sfx/touch", [this] { STATE6(); }};

  std::vector<engine::Ptr<engine::SpriteFrame>> seatBacksDone;
  std::vector<engine::Ptr<engine::SpriteFrame>> beltsDone;
  for (const float x : kSeatX) {
    engine::Sprite* back = framed(kSeatBack);
    back->setPosition({x, kSeatBackY});
    addChild(back);
    seatBacks.push_back(back);
    seatBacksDone.emplace_back(doneFrame(kSeatBack));
    engine::Sprite* belt = framed(kBelt);
    belt->setPosition({x, kBeltY});
    // z 1 keeps the belts above the stains, which are added later at z 0.
    addChild(belt, 1);
    belts.push_back(belt);
    beltsDone.emplace_back(doneFrame(kBelt));
  }
  seatBackStep = {seatBacks, seatBacksDone, kHintSeatBack, "sfx/touch", [this] { STATE5(); }};
  beltStep = {belts, beltsDone, kHintBelt, "sfx/click_sabuk", [this] { STATE3(); }};
  for (const float x : kSeatX) {
    cushions.push_back(addSprite("gfx/KursiDudukan.png", {x, kCushionY}));
  }
  for (int k = 0; k < kStainCount; ++k) {
    stains.push_back(addSpot(k < kBackrestStains ? "gfx/Noda1Sandaran.png" : "gfx/Noda2Dudukan.png", kStainSpots[k]));
  }
  vacuum.sprite = addSprite("gfx/Vacum.png", kVacuumPosition, 2);
  // Invisible until STATE3 fades it in. grabTool ignores opacity, so it is the step test in
  // touchesBegan that keeps the unseen vacuum from being picked up earlier.
  vacuum.sprite->setOpacity(0);

  std::vector<engine::Sprite*> things;
  for (const Vec2 at : kTrashSpots) {
    // Their pictures are drawn when the cabin opens.
    engine::Sprite* trash = engine::Sprite::create();
    trash->setPosition(at);
    trash->setTag(kTagTrash);
    addChild(trash, 2);
    things.push_back(trash);
  }
  for (int k = 0; k < cleaning::kLostItemCount; ++k) {
    things.push_back(addLostItem(k, kLostSpots[k], 2));
  }
  // Trash takes items 0-4 and lost items 5-9; randomGambar and the sorting hint rely on this
  // order. The call comes after the lost items have their size, because the scales are recorded
  // here.
  setSortingItems(things);

  addTrashBin(kBinAway, 0, "gfx/TempahSampahBayanganKabin.png");
  basketInner = addSprite("gfx/BaskomLFDalam.png", kBasketAway);
  // The shadow lies under the basket.
  addSprite("gfx/BaskomBayanganKabin.png", {135, -10}, -1, basketInner);
  basketFront = addSprite("gfx/BaskomLFDepan.png", kBasketFrontAway, 3);

  hintHand = addSprite("gfx/TanganPointer.png", kHintStart, 5);
  hintHand->setVisible(false);

  addResultPictures();
  addResultOverlay();
  addButtonMenu();
  return true;
}

void SceneMiniGame1c::playOpening() {
  freeze = true;
  GlobalVar::playGameTheme();
  // The trash sprites have no picture until this call, so it has to come before sorting starts.
  randomGambar();
  counter = 0;
  popBackMapButton();
  afterOpening();
}

void SceneMiniGame1c::afterOpening() {
  freeze = false;
  STATE1();
}

void SceneMiniGame1c::randomGambar() {
  int order[kTrashPictures] = {0, 1, 2, 3, 4, 5, 6};
  // All seven numbers are shuffled and the first five used, so no picture appears twice. An order
  // starting 3, 0, 6 gives Sampah4, Sampah1 and Sampah7. kTrashCount must not exceed
  // kTrashPictures.
  shuffle(order, kTrashPictures);
  for (int k = 0; k < kTrashCount; ++k) {
    items[static_cast<std::size_t>(k)]->initWithFile(kit::numbered("gfx/Sampah%d.png", order[k] + 1));
  }
}

// --- sorting ---------------------------------------------------------------------------------

void SceneMiniGame1c::STATE1() {
  freeze = true;
  currentStep = kSorting;
  counter = 0;
  bringInSortingArea();
  // The wait matches the 1 s slide-in. petunjuk reads where the bin and basket stand, so run any
  // sooner it would aim the hand at places outside the room.
  runAction(Sequence::create(
      {DelayTime::create(1), callback(&SceneMiniGame1c::unfreeze), callback(&SceneMiniGame1c::petunjuk)}));
}

void SceneMiniGame1c::CekTag() {
  // An accepted drop froze the scene; without this thaw no further item could be picked up.
  freeze = false;
  if (counter < kItemCount) {
    return;
  }
  // Everything is sorted: the bin and the basket with what is in them leave the cabin.
  freeze = true;
  // From item 0 on means all ten. The freeze above lasts until they are gone, and only then do the
  // belts begin.
  clearSortingArea(0);
  runAction(Sequence::create(
      {DelayTime::create(1), callback(&SceneMiniGame1c::unfreeze), callback(&SceneMiniGame1c::STATE2)}));
}

// --- the tapping steps and the vacuum --------------------------------------------------------

void SceneMiniGame1c::STATE2() {
  currentStep = kBelts;
  beginTapStep(beltStep);
}

void SceneMiniGame1c::STATE3() {
  currentStep = kVacuuming;
  // The belts leave the counter at 4. Without this reset ProsesHilang would see 14 after only ten
  // clean stains. The tapping steps need no such line, as beginTapStep resets it. Nothing is
  // frozen here, so the vacuum can be taken while it is still fading in.
  counter = 0;
  vacuum.sprite->runAction(engine::FadeIn::create(1));
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneMiniGame1c::petunjuk)}));
}

void SceneMiniGame1c::STATE4() {
  currentStep = kSeatBacks;
  beginTapStep(seatBackStep);
}

void SceneMiniGame1c::STATE5() {
  currentStep = kArmrests;
  beginTapStep(armrestStep);
}

void SceneMiniGame1c::STATE6() {
  currentStep = kLockers;
  beginTapStep(lockerStep);
}

// Null while sorting or vacuuming, which have gestures of their own in petunjuk.
cleaning::TapStep* SceneMiniGame1c::tapStepNow() {
  switch (currentStep) {
  case kBelts:
    return &beltStep;
  case kSeatBacks:
    return &seatBackStep;
  case kArmrests:
    return &armrestStep;
  case kLockers:
    return &lockerStep;
  default:
    return nullptr;
  }
}

void SceneMiniGame1c::petunjuk() {
  if (currentStep == kSorting) {
    const Vec2 trash1 = items[0]->position();
    const Vec2 lost = items[kHintLostItem]->position();
    loopHint(hintHand->position(), 0,
             cleaning::sortingGesture(trashBin->position() + Vec2{50, -70}, lost + Vec2{50, -50},
                                      basketInner->position() + Vec2{50, -30}, trash1 + Vec2{50, -50}));
  } else if (currentStep == kVacuuming) {
    // Taken from where the vacuum is now, since it stays where it was let go. At its starting
    // place the hand goes from (444, 194) to (289, 191), just below the second stain.
    const Vec2 beside = vacuum.sprite->position() + Vec2{50, -50};
    loopHint(beside, 225, cleaning::toolGesture(beside, stains[kHintStain]->position() + Vec2{0, -50}));
  } else if (const cleaning::TapStep* taps = tapStepNow()) {
    hintTapStep(*taps);
  }
}

void SceneMiniGame1c::ProsesHilang() {
  // selectedIndex must be a valid stain; touchesMoved sets it just before calling. One rub may not
  // be enough, and the counter moves only when the stain comes clean.
  rubSpot(stains, selectedIndex, cleaning::kStainRubStep);
  if (counter != kStainCount) {
    return;
  }
  freeze = true;
  // Ending the drag here matters: touchesMoved doesn't look at freeze, only at whether something
  // is held.
  retireTool(vacuum);
  runAction(Sequence::create({DelayTime::create(1), callback(&SceneMiniGame1c::panggilPartikel),
                              callback(&SceneMiniGame1c::unfreeze), callback(&SceneMiniGame1c::STATE4)}));
}

void SceneMiniGame1c::panggilPartikel() {
  GlobalVar::playEffect("sfx/star");
  sparkleOver(stains, {});
}

// --- touches ---------------------------------------------------------------------------------

void SceneMiniGame1c::touchesBegan(const engine::TouchSet& touches) {
  // Only the start of a touch is refused. Moves and ends are still handled, so a drag under way
  // can finish.
  if (freeze) {
    return;
  }
  if (currentStep == kSorting) {
    grabItem(touches);
  } else if (currentStep == kVacuuming) {
    if (grabTool(vacuum, touches)) {
      // Both scales are absolute, so a vacuum let go at 0.93 and taken again still swings between
      // 0.9 and 1 instead of shrinking a little each time.
      engine::Action* pulse = engine::RepeatForever::create(
          Sequence::create({engine::ScaleTo::create(0.2f, 0.9f), engine::ScaleTo::create(0.2f, 1)}));
      pulse->setTag(kPulseTag);
      vacuum.sprite->runAction(pulse);
    }
  } else {
    tapStepAt(touchLocation(touches));
  }
}

void SceneMiniGame1c::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  // Other fingers on the screen don't steer the drag.
  if (!isDragging() || finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  if (currentStep == kSorting) {
    moveItem(at);
    return;
  }
  if (currentStep != kVacuuming) {
    return;
  }
  const int hit = moveTool(vacuum, at, stains);
  // The hand may have come while the vacuum was already held.
  stopHint();
  // -1 means no dirty stain was met. One move rubs one stain at most, even where several lie under
  // the vacuum.
  if (hit >= 0) {
    selectedIndex = hit;
    ProsesHilang();
  }
}

void SceneMiniGame1c::touchesEnded(const engine::TouchSet& touches) {
  if (!isDragging() || kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  if (currentStep == kSorting) {
    dropItem();
  } else if (currentStep == kVacuuming) {
    // Only the pulse stops (at whatever size it has reached); a fade-in still running goes on.
    vacuum.sprite->stopActionByTag(kPulseTag);
    releaseTool(vacuum);
  }
  // Both are released whatever the step: isDragging is true while either is held, and one left
  // over would let later moves through.
  itemDrag.release();
  toolDrag.release();
}

void SceneMiniGame1c::stopSceneSounds() {
  // The rub sound loops, so it would not end by itself if the vacuum were still held.
  vacuum.rubSound.stop();
}
