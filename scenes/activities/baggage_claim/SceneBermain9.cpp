/*
 * Lets the child hand bags from a running belt to passengers who come in two groups of three.
 * mulai() walks a group in, and each arrival leads through keGenerate() to generateSoal(), which
 * stores a wish twice: in wishSlots, from which generateTas() draws bags for the belt, and in the
 * passenger's tag, which touchesEnded() compares with the dragged bag's. deliver() counts the
 * served and calls for the next group or the result. Bags leave by being hidden; bersihkanTas()
 * sweeps them up once a second.
 */
#include "scenes/activities/baggage_claim/SceneBermain9.h"

#include <algorithm>

#include "scenes/kit/Animations.h"
#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using engine::DelayTime;
using engine::JumpBy;
using engine::JumpTo;
using engine::MoveBy;
using engine::Place;
using engine::RepeatForever;
using engine::Sequence;
using engine::Vec2;

REGISTER_SCENE(SceneBermain9);

namespace {

// The scene's rows: standard idle strips and the angry strip with its tail; the panel above the
// hall.
constexpr kit::PassengerVariant kPassengers{kit::IdleStrip::Standard, kit::AngryStrip::WithTail};
constexpr kit::PanelStyle kPanel{.panelZ = 15, .overlayZ = 9, .menuZ = 15};

// How long each star of the burst over a served passenger lives: ten times the kit's burst's.
constexpr float kStarLife = 0.002f;

constexpr const char* kGenerateTas = "generateTas";
constexpr const char* kBersihkanTas = "bersihkanTas";

} // namespace

SceneBermain9::SceneBermain9() : SceneOf(kPassengers, kPanel) {}

bool SceneBermain9::init() {
  group = 0;
  arrivals = 0;
  served = 0;
  lastBag = kOpeningLastBag;
  bagsPickable = true;
  runHandle = kit::LoopSound::kSilent;

  addSprite("gfx/BG1Bermain9.png", {512, 384});
  plane = addSprite("gfx/PesawatTerbang.png", {1200, 722});
  addSprite("gfx/PesawatGedi.png", {255, 606});
  addSprite("gfx/Mobil.png", {871, 554});
  addSprite("gfx/BG2Bermain9.png", {512, 384});
  addSprite("gfx/ConveyorAlasRail.png", {512, 138}, 2);
  belt = engine::Sprite::create("gfx/ConveyorRail.png", {0, 0, 1024, 270});
  belt->setPosition(511, 134);
  addChild(belt, 2);
  belt->runAction(RepeatForever::create(engine::Animate::create(
      engine::Animation::create({engine::SpriteFrame::create("gfx/ConveyorRail.png", {0, 0, 1024, 270}),
                                 engine::SpriteFrame::create("gfx/ConveyorRail.png", {0, 270, 1024, 270})},
                                0.1f))));
  for (int k = 0; k < kit::kCharacterCount; ++k) {
    // Passengers get their picture when their group comes.
    passengers[k] = engine::Sprite::create();
    passengers[k]->setPosition(kOffStage);
    // Until generateSoal() writes a wish here, the tag is just k and may match a bag's by chance;
    // touchesEnded() therefore also asks for a balloon whose scale is not 0.
    passengers[k]->setTag(k);
    addChild(passengers[k], 1);
    // A child of the passenger, so the balloon travels with him; scale 0 means no wish is showing.
    balloons[k] = addSprite("gfx/BalonKata.png", {50, 310}, 1, passengers[k]);
    balloons[k]->setScale(0);
    balloonBags[k] = engine::Sprite::create();
    balloonBags[k]->setPosition(50, 320);
    balloonBags[k]->setScale(0);
    passengers[k]->addChild(balloonBags[k], 1);
  }
  addResultPictures();
  addResultOverlay();
  addButtonMenu();
  return true;
}

void SceneBermain9::playOpening() {
  GlobalVar::playGameTheme();
  // generateTas() first fires after 1 s but the first passenger arrives after 2 s, so the slots
  // need wishes before anybody has asked.
  for (int slot = 1; slot <= 3; ++slot) {
    wishSlots[slot] = kOpeningWishes[slot];
  }
  lastBag = kOpeningLastBag;
  beltSound.start();
  freeze = true;
  schedule([this](float dt) { generateTas(dt); }, 1, kGenerateTas);
  schedule([this](float dt) { bersihkanTas(dt); }, 1, kBersihkanTas);
  popBackMapButton();
  plane->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(9, {-1500, 0}), Place::create({1200, 722})})));
  afterOpening();
}

void SceneBermain9::afterOpening() {
  freeze = false;
  served = 0;
  mulai();
}

void SceneBermain9::mulai() {
  arrivals = 0;
  ++group;
  if (group > 2) {
    return;
  }
  const int p = (group - 1) * kGroupSize;
  const int q = p + 1;
  const int r = p + 2;
  for (const int i : {p, q, r}) {
    chara.putIntoIdle(passengers[i], i);
  }
  // The rightmost goes first and the others follow 2 s apart, landing at 2, 4 and 6 s.
  // keGenerate() just counts arrivals, so this order must agree with passengerAt().
  passengers[r]->runAction(
      Sequence::create({JumpTo::create(2, kRightSpot, 2, 10), callback(&SceneBermain9::keGenerate)}));
  passengers[q]->runAction(Sequence::create(
      {DelayTime::create(2), JumpTo::create(2, kMiddleSpot, 2, 10), callback(&SceneBermain9::keGenerate)}));
  passengers[p]->runAction(Sequence::create(
      {DelayTime::create(4), JumpTo::create(2, kLeftSpot, 2, 10), callback(&SceneBermain9::keGenerate)}));
  runAction(
      Sequence::create({callback(&SceneBermain9::sRunLoop), DelayTime::create(6), callback(&SceneBermain9::stopSRun)}));
}

void SceneBermain9::keGenerate() {
  ++arrivals;
  generateSoal(arrivals);
}

int SceneBermain9::passengerAt(int slot) const {
  // Slot 1 is the right spot, so the indices run backwards: in group 2, slot 1 gives 3 + (3 - 1) =
  // 5 and slot 3 gives 3.
  return (group - 1) * kGroupSize + (kGroupSize - slot);
}

void SceneBermain9::generateSoal(int slot) {
  if (slot < 1 || slot > 3 || group < 1 || group > 2) {
    return;
  }
  // The other two slots: for slot 2 these are 2 % 3 + 1 = 3 and 3 % 3 + 1 = 1. The loop below
  // draws until the new wish differs from both, so it needs at least three kinds of bag to end.
  const int a = wishSlots[slot % 3 + 1];
  const int b = wishSlots[(slot + 1) % 3 + 1];
  int wish = 0;
  do {
    wish = GlobalVar::getRandom(0, kBags - 1);
  } while (wish == a || wish == b);
  wishSlots[slot] = wish;
  const int who = passengerAt(slot);
  passengers[who]->setTag(wish);
  balloonBags[who]->initWithFile(kit::numbered("gfx/Tas%d.png", wish + 1));
  balloons[who]->runAction(kit::popIn(0, 0.2f, 0.8f));
  balloonBags[who]->runAction(kit::popIn(0, 0.2f, 0.7f));
}

void SceneBermain9::generateTas(float /*dt*/) {
  int n = wishSlots[GlobalVar::getRandom(1, 3)];
  // Never the same bag twice in a row; the stand-in may be a bag nobody waits for.
  while (n == lastBag) {
    n = GlobalVar::getRandom(1, kBags - 1);
  }
  engine::Sprite* bag = addSprite(kit::numbered("gfx/TasBesar%d.png", n + 1), kBeltStart, 2);
  bag->setTag(n);
  bagList.push_back(bag);
  lastBag = n;
  // Hidden at the end of the belt, so that bersihkanTas takes it away.
  bag->runAction(Sequence::create({engine::BezierTo::create(kBeltSeconds, kBeltPath), engine::Hide::create()}));
}

void SceneBermain9::bersihkanTas(float /*dt*/) {
  // Bags get hidden at the end of the belt, after a dropped bag's fall, and on delivery. List
  // entry and sprite go in the same pass, so bagList keeps no pointer to a removed bag.
  std::erase_if(bagList, [](engine::Sprite* bag) {
    if (bag->isVisible()) {
      return false;
    }
    bag->removeFromParent();
    return true;
  });
}

void SceneBermain9::touchesBegan(const engine::TouchSet& touches) {
  if (freeze || !bagsPickable) {
    return;
  }
  // Hidden bags stay in bagList until the next sweep, so they are filtered out here.
  if (bagDrag.pickUpFirst(bagList, touches, [](const engine::Node* bag) { return bag->isVisible(); }) >= 0) {
    // Off the belt's path.
    bagDrag.item()->stopAllActions();
  }
}

void SceneBermain9::touchesMoved(const engine::TouchSet& touches) {
  if (const engine::Touch* finger = kit::dragTouch(*this, touches)) {
    bagDrag.follow(finger->location);
  }
}

void SceneBermain9::touchesEnded(const engine::TouchSet& touches) {
  if (!bagDrag.isDragging() || kit::dragTouch(*this, touches) == nullptr) {
    return;
  }
  auto* bag = static_cast<engine::Sprite*>(bagDrag.item());
  for (int k = 0; k < kit::kCharacterCount; ++k) {
    // Only a wish that is showing takes its bag.
    if (bagDrag.isOver(passengers[k]) && passengers[k]->tag() == bag->tag() && balloons[k]->scale() != 0) {
      bagDrag.release();
      deliver(k, bag);
      return;
    }
  }
  // Let go above this height, the bag goes to z 1, under the belt's 2, and falls behind it.
  if (bag->positionY() > kBehindBeltY) {
    bag->setZOrder(1);
  }
  bagDrag.flyBack(Sequence::create({MoveBy::create(0.5f, {0, -1000}), engine::Hide::create()}));
}

void SceneBermain9::deliver(int passenger, engine::Sprite* bag) {
  ++served;
  engine::Sprite* p = passengers[passenger];
  // Replaces the wish, so a second bag of the same kind finds no match here.
  p->setTag(kServed);
  chara.cheer(p, passenger);
  const Vec2 at = p->position() + Vec2{0, -100};
  // The dragged bag is hidden below and swept away, so a copy makes the exit, on the passenger's
  // own timing (0.5 + 0.5 + 2 s).
  engine::Sprite* copy = engine::Sprite::create(bag->pictureName());
  copy->setPosition(at);
  Particle(at);
  p->setZOrder(0);
  copy->setScale(0.7f);
  p->runAction(
      Sequence::create({DelayTime::create(0.5f), callback(&SceneBermain9::sRun05), JumpBy::create(0.5f, {0, 80}, 2, 10),
                        callback(&SceneBermain9::sRun2), JumpBy::create(2, {-900, 0}, 2, 10)}));
  // At once and for good, also when the wish is still popping up.
  for (engine::Sprite* s : {balloons[passenger], balloonBags[passenger]}) {
    s->stopAllActions();
    s->setScale(0);
  }
  addChild(copy, 0);
  copy->runAction(Sequence::create(
      {DelayTime::create(0.5f), JumpBy::create(0.5f, {0, 80}, 2, 10), JumpBy::create(2, {-900, 0}, 2, 10)}));
  bag->setVisible(false);
  // served runs on across both groups, so it equals kGroupSize once. The next group sets out after
  // 2.5 s, while the passenger just served, who needs 3 s, is still on his way out.
  if (served == kGroupSize) {
    runAction(Sequence::create({DelayTime::create(2.5f), callback(&SceneBermain9::mulai)}));
  } else if (served == kServedToWin) {
    runAction(Sequence::create({DelayTime::create(2.5f), callback(&SceneBermain9::result)}));
  }
}

void SceneBermain9::Particle(Vec2 at) {
  engine::ParticleEmitter* stars = kit::starBurst(at);
  stars->setLife(kStarLife);
  addChild(stars, 5);
}

void SceneBermain9::sRunLoop() {
  runHandle = GlobalVar::playEffect("sfx/run");
}

void SceneBermain9::stopSRun() {
  // stopSceneSounds() may come after the timed stop, so a handle already given up is skipped.
  if (runHandle != kit::LoopSound::kSilent) {
    engine::audio().stopEffect(runHandle);
    runHandle = kit::LoopSound::kSilent;
  }
}

void SceneBermain9::haltForResult() {
  bagsPickable = false;
  belt->stopAllActions();
  unschedule(kGenerateTas);
  unschedule(kBersihkanTas);
  // Also drops a pending stopSRun(), so the run sound is ended by stopAllEffects() and its handle
  // has to be cleared here.
  stopAllActions();
  beltSound.stop();
  engine::audio().stopAllEffects();
  runHandle = kit::LoopSound::kSilent;
  // A bag still in the hand drops away without a sound: it can no longer be served, and nothing
  // plays over the applause.
  if (bagDrag.isDragging()) {
    engine::Node* held = bagDrag.item();
    bagDrag.release();
    held->runAction(Sequence::create({MoveBy::create(0.5f, {0, -1000}), engine::Hide::create()}));
  }
}

void SceneBermain9::stopSceneSounds() {
  beltSound.stop();
  stopSRun();
}
