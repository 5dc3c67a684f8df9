#include "scenes/activities/baggage_sorting/SceneBermain4.h"

#include <algorithm>
#include <cmath>

#include "scenes/kit/Numbered.h"
#include "scenes/kit/PanelStyle.h"

using engine::DelayTime;
using engine::FadeIn;
using engine::RepeatForever;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

REGISTER_SCENE(SceneBermain4);

namespace {

// The scene's row: its panel (it shows no passengers).
constexpr kit::PanelStyle kPanel{.panelZ = 5, .overlayZ = 4, .menuZ = 5};

// Row keys 1-4 start a bag on these rows.
constexpr int kRowOfKey[5] = {-1, 2, 1, 3, 0};

// The whole of a spin away: a turn while shrinking to nothing.
engine::FiniteTimeAction* spinAway() {
  return Spawn::create({RotateBy::create(0.8f, 360), ScaleTo::create(0.8f, 0)});
}

} // namespace

SceneBermain4::SceneBermain4() : SceneOf(kit::PassengerVariant{}, kPanel) {}

bool SceneBermain4::init() {
  sorted = 0;
  previousRow = -1;
  previousBag = -1;
  previousColour = -1;
  currentColour = -1;
  swallowing = false;
  bags.clear();

  // An empty sprite carries the repeating belt sound, so that stopAllActions on the scene in
  // randomAnimConveyor does not end it.
  soundTimer = engine::Sprite::create();
  addChild(soundTimer);
  addSprite("gfx/BGBermain4.png", {512, 384});
  const engine::Rect frameA{0, 0, kBeltFrame.width, kBeltFrame.height};
  const engine::Rect frameB{0, kBeltFrame.height, kBeltFrame.width, kBeltFrame.height};
  for (int r = 0; r < kRows; ++r) {
    belts[r] = engine::Sprite::create("gfx/Conveyor.png", frameA);
    belts[r]->setPosition(kBeltSpots[r]);
    addChild(belts[r]);
    belts[r]->runAction(RepeatForever::create(
        engine::Animate::create(engine::Animation::create({engine::SpriteFrame::create("gfx/Conveyor.png", frameA),
                                                           engine::SpriteFrame::create("gfx/Conveyor.png", frameB)},
                                                          0.1f))));
    basketInsides[r] = addSprite(kit::numbered("gfx/KeranjangDalam%d.png", r + 1), kBasketInsideSpots[r]);
    basketInsides[r]->setScaleX(0.8f);
    basketInsides[r]->setTag(r + 1);
    basketFronts[r] = addSprite(kit::numbered("gfx/KeranjangDepan%d.png", r + 1), kBasketFrontSpots[r]);
    basketFronts[r]->setScale(0.8f);
  }
  addResultPictures();
  addResultOverlay();
  addButtonMenu();
  return true;
}

void SceneBermain4::playOpening() {
  GlobalVar::playGameTheme();
  soundTimer->runAction(RepeatForever::create(
      Sequence::create({callback(&SceneBermain4::suaraLoop), DelayTime::create(kBeltSoundInterval)})));
  sorted = 0;
  freeze = true;
  popBackMapButton();
  afterOpening();
}

void SceneBermain4::afterOpening() {
  sorted = 0;
  freeze = false;
  schedule([this](float dt) { bersihkanBendera(dt); }, 1, "bersihkanBendera");
  schedule([this](float dt) { selesai(dt); }, 1, "selesai");
  runAction(RepeatForever::create(
      Sequence::create({callback(&SceneBermain4::randomAnimConveyor), DelayTime::create(kBagInterval)})));
}

void SceneBermain4::suaraLoop() {
  beltSound.stop();
  beltSound.start();
}

void SceneBermain4::lagiActionsFinish() {
  swallowing = false;
}

engine::Sprite* SceneBermain4::heldBag() const {
  return bagDrag.isDragging() ? static_cast<engine::Sprite*>(bagDrag.item()) : nullptr;
}

void SceneBermain4::randomAnimConveyor() {
  if (sorted > kLastSorted) {
    // This also ends the repeating action that called it. Bags already on the belts ride on, as
    // their actions run on the bags themselves.
    stopAllActions();
    return;
  }
  // Row key, bag number and colour are drawn separately, each barred only from repeating its own
  // last value; the -1 set by init bars nothing on the first draw.
  int key = 0;
  do {
    key = GlobalVar::getRandom(1, 4);
  } while (key == previousRow);
  previousRow = key;
  int number = 0;
  do {
    number = GlobalVar::getRandom(1, 9);
  } while (number == previousBag);
  previousBag = number;
  int colour = 0;
  do {
    colour = GlobalVar::getRandom(1, 4);
  } while (colour == previousColour);
  previousColour = colour;
  currentColour = colour;

  engine::Sprite* bag = engine::Sprite::create(kit::numbered("gfx/Tas%d.png", number));
  bag->setPosition(kStartX, kBagHeights[kRowOfKey[key]]);
  // A bag 228 high is scaled by 0.5 but keeps its content size, so code that reads contentSize
  // works with the unscaled box and code that reads boundingBox with the scaled one.
  const float height = bag->contentSize().height;
  if (height > kBagHeight) {
    bag->setScale(kBagHeight / height);
  } else {
    bag->setContentSize(kSmallBagBox);
  }
  rideTo(bag, kRideLength, kRideSeconds);
  bag->setTag(colour);
  addChild(bag);
  bags.push_back(bag);
  addSprite(kit::numbered("gfx/Label%d.png", colour), kLabelSpot, 0, bag);
}

void SceneBermain4::rideTo(engine::Sprite* bag, float length, float seconds) {
  engine::Action* ride = bag->runAction(
      Sequence::create({engine::MoveBy::create(seconds, {length, 0}), callback(&SceneBermain4::cekKena)}));
  ride->setTag(kRideTag);
}

void SceneBermain4::keepOnScreen(engine::Node* bag) {
  const engine::Size size = bag->contentSize();
  // A 129 x 114 bag stays between x 64.5 and 959.5 and between y 57 and 711. std::clamp needs its
  // low bound not above the high one, so a bag must fit into 1024 x 768.
  const float x = std::clamp(bag->positionX(), size.width / 2, 1024 - size.width / 2);
  const float y = std::clamp(bag->positionY(), size.height / 2, 768 - size.height / 2);
  bag->setPosition(x, y);
}

void SceneBermain4::touchesBegan(const engine::TouchSet& touches) {
  if (freeze || isResultShown()) {
    return;
  }
  // A bag is taken by its colour tag too, and of bags on top of one another the one seen in front.
  // Under the panel nothing is there to take: the bags hidden by its halt stay out of reach.
  if (bagDrag.pickUpTopmost(bags, touches,
                            [](const engine::Node* bag) { return bag->tag() != kFinished && bag->isVisible(); }) >= 0) {
    bagDrag.item()->stopActionByTag(kRideTag);
  }
}

void SceneBermain4::touchesMoved(const engine::TouchSet& touches) {
  engine::Sprite* bag = heldBag();
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (bag == nullptr || finger == nullptr || bag->tag() == kFinished) {
    return;
  }
  bagDrag.follow(finger->location);
  bag->setRotation(kHeldRotation);
  keepOnScreen(bag);
}

void SceneBermain4::touchesEnded(const engine::TouchSet& touches) {
  engine::Sprite* bag = heldBag();
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (bag == nullptr || finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  // Out of the hand before anything is tested, so that the basket check sees it.
  bagDrag.release();
  bag->stopActionByTag(kRideTag);
  bag->setRotation(0);
  // Pushed back inside the screen first, so that a bag let go partly off the screen is tested where
  // it shows.
  keepOnScreen(bag);
  const engine::Size size = bag->contentSize();
  const engine::Rect foot{bag->positionX() - size.width / 2, bag->positionY() - size.height / 2, size.width / 5,
                          size.height / 5};
  if (const int r = basketFor(bag, foot, at); r >= 0) {
    bag->setPosition(basketInsides[r]->position() + Vec2{0, 10});
    cekKena();
    return;
  }
  for (int r = 0; r < kRows; ++r) {
    const Vec2 belt = belts[r]->position();
    const engine::Size beltSize = belts[r]->contentSize();
    if (foot.intersectsRect({belt.x - beltSize.width / 2, belt.y, beltSize.width, beltSize.height / 2})) {
      // On from the finger's x to the middle of the basket, in the whole part of (900 - x) / 100 s.
      bag->setPosition(at.x, kBagHeights[r]);
      rideTo(bag, kRideLength - at.x, std::trunc(900 - at.x) / 100);
      return;
    }
  }
  bag->setTag(kFinished);
  showCross(bag->position());
  bag->runAction(Sequence::create({spinAway(), engine::ToggleVisibility::create()}));
}

namespace {

float overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
  return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

engine::Rect SceneBermain4::basketArea(int row) const {
  const engine::Rect inside = basketInsides[row]->boundingBox();
  const engine::Rect front = basketFronts[row]->boundingBox();
  const float minX = std::min(inside.minX(), front.minX());
  const float minY = std::min(inside.minY(), front.minY());
  return {minX, minY, std::max(inside.maxX(), front.maxX()) - minX, std::max(inside.maxY(), front.maxY()) - minY};
}

int SceneBermain4::basketFor(const engine::Sprite* bag, const engine::Rect& foot, Vec2 finger) const {
  // Under the finger: where two baskets' pictures meet, the one whose middle is nearer.
  int aimed = -1;
  float nearest = 0;
  for (int r = 0; r < kRows; ++r) {
    const engine::Rect area = basketArea(r);
    const float off = std::abs(finger.y - area.midY());
    if (area.containsPoint(finger) && (aimed < 0 || off < nearest)) {
      aimed = r;
      nearest = off;
    }
  }
  if (aimed >= 0) {
    return aimed;
  }
  // Else the one under the most of the bag, once its foot or half of it is over a basket; beside the
  // baskets, over a belt's end, it rides on.
  const engine::Rect box = bag->boundingBox();
  int most = -1;
  float mostShared = 0;
  bool footIn = false;
  for (int r = 0; r < kRows; ++r) {
    const engine::Rect inside = basketInsides[r]->boundingBox();
    footIn = footIn || foot.intersectsRect(inside);
    if (const float shared = overlap(box, inside); shared > mostShared) {
      most = r;
      mostShared = shared;
    }
  }
  return footIn || 2 * mostShared >= box.size.width * box.size.height ? most : -1;
}

void SceneBermain4::showCross(Vec2 at) {
  // The cross belongs to the scene, not to the bag, or it would shrink away with it. It starts to
  // show after 0.5 s and removes itself after 1.2 s.
  engine::Sprite* cross = addSprite("gfx/Silang.png", at, kHeldZ);
  cross->setOpacity(0);
  cross->runAction(Sequence::create({DelayTime::create(0.5f), FadeIn::create(0.1f), callback(&SceneBermain4::sSalah),
                                     ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0.2f, 0.73f), DelayTime::create(0.2f),
                                     engine::RemoveSelf::create()}));
}

void SceneBermain4::cekKena() {
  const engine::Sprite* held = heldBag();
  // A copy: nothing here takes bags out of the list, but the walk stays safe if that changes.
  const std::vector<engine::Sprite*> all = bags;
  for (engine::Sprite* bag : all) {
    // The bag in the hand stays there however still it is held, and a bag that is finished was
    // counted (or failed) once and for all.
    if (bag == held || bag->tag() == kFinished || bag->rotation() != 0) {
      continue;
    }
    const engine::Rect box = bag->boundingBox();
    // Only the bottom edge counts: a box 114 high leaves a strip of 4.
    const engine::Rect strip{box.minX(), box.minY(), box.size.width, box.size.height - 110};
    for (int r = 0; r < kRows; ++r) {
      if (strip.intersectsRect(basketInsides[r]->boundingBox())) {
        swallow(bag, r);
        break;
      }
    }
  }
}

void SceneBermain4::swallow(engine::Sprite* bag, int row) {
  GlobalVar::playEffect("sfx/masuk");
  bag->stopActionByTag(kRideTag);
  bag->setPosition(basketInsides[row]->position() + Vec2{0, 10});
  // Holds selesai back while the bag spins for 0.8 s.
  swallowing = true;
  // The colours are compared before kFinished overwrites the bag's tag.
  if (basketInsides[row]->tag() == bag->tag()) {
    ++sorted;
  } else {
    showCross(bag->position());
  }
  bag->setTag(kFinished);
  bag->runAction(
      Sequence::create({spinAway(), engine::ToggleVisibility::create(), callback(&SceneBermain4::lagiActionsFinish)}));
}

void SceneBermain4::bersihkanBendera(float /*dt*/) {
  const engine::Sprite* held = heldBag();
  std::erase_if(bags, [held](engine::Sprite* bag) {
    if (bag == held || bag->isVisible()) {
      return false;
    }
    bag->removeFromParent();
    return true;
  });
}

void SceneBermain4::selesai(float /*dt*/) {
  if (sorted > kLastSorted && !swallowing) {
    unschedule("selesai");
    freeze = true;
    result();
  }
}

void SceneBermain4::haltForResult() {
  stopAllActions();
  beltSound.stop();
  engine::audio().stopAllEffects();
  soundTimer->stopAllActions();
  // A bag still in the hand is let go: the finger lifted over the panel drops nothing.
  bagDrag.release();
  for (engine::Sprite* bag : bags) {
    // A stopped bag never reaches the end of its ride or spin, so it is hidden here directly.
    bag->stopAllActions();
    if (bag->isVisible()) {
      bag->setVisible(false);
    }
  }
  for (engine::Sprite* belt : belts) {
    belt->stopAllActions();
  }
}

void SceneBermain4::onClosing() {
  // haltForResult leaves this timer scheduled; it ends here.
  unschedule("bersihkanBendera");
  unschedule("selesai");
}

void SceneBermain4::stopSceneSounds() {
  beltSound.stop();
}
