#include "scenes/sidegames/lost_and_found/SceneMiniGame3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/GlobalVar.h"
#include "scenes/kit/Animations.h"
#include "scenes/kit/PanelStyle.h"
#include "scenes/kit/Passengers.h"

using engine::DelayTime;
using engine::JumpTo;
using engine::MoveTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

REGISTER_SCENE(SceneMiniGame3);

namespace {

// The scene's rows: the short idle strip and the long angry strip of five frames; the panel drops
// in while the office goes on, Continue shows after 1 s.
constexpr kit::PassengerVariant kPassengers{kit::IdleStrip::Short, kit::AngryStrip::LongFive};
constexpr kit::PanelStyle kPanel{.panelZ = 15,
                                 .overlayZ = 9,
                                 .menuZ = 15,
                                 .backMapPopEases = false,
                                 .freezes = false,
                                 .continueShowDelay = 1,
                                 .praiseFirstPicture = "gfx/Area2Benda4.png"};

// Balloon scale 0: the picture fits itself into the balloon.
constexpr float kFit = 0;

struct LostObject {
  const char* picture = nullptr;
  Vec2 home;
  float balloon = kFit;
  float given = 1;
};

// Every object stands on something: a board of a shelf, the floor, the basin, the basket, the table or
// the chair. Moved from where the first layout had them, which left them in the air: the phone, the
// purse and the comb on the pink board; the ring, the mug and the pen on the wooden one; the
// toothbrush on the floor; the bottle on a board of the first tall shelf, the mitten on one of the
// other two; the star toy, which vanished into the umbrella, on the chair.
constexpr LostObject kObjects[SceneMiniGame3::kObjectCount] = {
    {"gfx/Area2Benda4.png", {367, 205}, kFit, 0.7f},  {"gfx/Area2Benda2.png", {279, 184}, kFit, 0.7f},
    {"gfx/Area2Benda5.png", {457, 156}, kFit, 0.7f},  {"gfx/Area2Benda3.png", {333, 117}, kFit, 0.7f},
    {"gfx/Area2Benda1.png", {221, 131}, kFit, 0.7f},  {"gfx/Area1Benda1.png", {93, 596}, kFit, 0.7f},
    {"gfx/Area1Benda2.png", {105, 449}, kFit, 0.7f},  {"gfx/Area1Benda3.png", {73, 319}, kFit, 0.7f},
    {"gfx/Area1Benda5.png", {63, 120}, 0.7f, 0.7f},   {"gfx/Area1Benda4.png", {165, 61}, kFit, 0.7f},
    {"gfx/Area2Benda6.png", {336, 54}, kFit, 0.7f},   {"gfx/Area2Benda7.png", {515, 211}, 1.5f, 1},
    {"gfx/Area2Benda9.png", {736, 226}, kFit, 0.7f},  {"gfx/Area2Benda8.png", {624, 219}, kFit, 0.7f},
    {"gfx/Area2Benda11.png", {221, 304}, kFit, 0.7f}, {"gfx/Area2Benda12.png", {522, 376}, kFit, 0.7f},
    {"gfx/Area3Benda1.png", {527, 528}, 1.5f, 1},     {"gfx/Area3Benda2.png", {668, 512}, 1.5f, 1},
    {"gfx/Area3Benda3.png", {582, 350}, 1.5f, 1},     {"gfx/Area3Benda4.png", {648, 361}, 1.5f, 1},
    {"gfx/Area3Benda5.png", {455, 208}, 1.5f, 1},     {"gfx/Area4Benda1.png", {598, 526}, 1.5f, 1},
    {"gfx/Area4Benda2.png", {782, 540}, 1.5f, 1},     {"gfx/Area4Benda4.png", {784, 448}, 1.5f, 1},
    {"gfx/Area4Benda6.png", {775, 350}, kFit, 0.7f},  {"gfx/Area4Benda3.png", {965, 582}, kFit, 0.7f},
    {"gfx/Area4Benda5.png", {933, 457}, kFit, 0.7f},  {"gfx/Area4Benda7.png", {898, 345}, kFit, 0.7f},
    {"gfx/Area4Benda8.png", {959, 344}, kFit, 0.7f},  {"gfx/Area4Benda9.png", {745, 260}, 1.5f, 1},
    {"gfx/Area1Benda6.png", {513, 103}, 0.7f, 1},     {"gfx/Area1Benda10.png", {809, 51}, kFit, 0.7f},
    {"gfx/Area1Benda11.png", {917, 71}, kFit, 0.7f},  {"gfx/Area1Benda7.png", {668, 137}, kFit, 0.7f},
    {"gfx/Area1Benda8.png", {611, 182}, kFit, 0.7f},  {"gfx/Area1Benda9.png", {788, 172}, kFit, 0.7f},
    {"gfx/Area2Benda10.png", {897, 173}, 1.5f, 1},
};

// The objects on the low shelves and the floor are drawn above the furniture in front of them.
constexpr int kFirstFrontObject = 30;
// The hint hand, above every object (at most 5, dragged), under the panel.
constexpr int kHintZ = 14;
// Object 8 lies there smaller than its picture.
constexpr int kSmallObject = 8;
constexpr float kSmallObjectScale = 0.8f;
// A wrong try: the right object pulses twice and stays at the low scale.
constexpr float kPulseLow = 0.8f;

const LostObject& row(int k) {
  return kObjects[static_cast<std::size_t>(std::clamp(k, 0, SceneMiniGame3::kObjectCount - 1))];
}

} // namespace

SceneMiniGame3::SceneMiniGame3() : SceneOf(kPassengers, kPanel) {}

Vec2 SceneMiniGame3::homeOf(int k) {
  return row(k).home;
}

const char* SceneMiniGame3::pictureOf(int k) {
  return row(k).picture;
}

float SceneMiniGame3::givenScale(int k) {
  return row(k).given;
}

float SceneMiniGame3::balloonScale(int k, engine::Size picture) {
  if (row(k).balloon != kFit) {
    return row(k).balloon;
  }
  // Over the fit in both directions, the shorter side comes down to it; over it in one direction
  // only, the picture keeps its size.
  const float sx = picture.width > kBalloonFit ? kBalloonFit / picture.width : 1;
  const float sy = picture.height > kBalloonFit ? kBalloonFit / picture.height : 1;
  return std::max(sx, sy);
}

bool SceneMiniGame3::init() {
  selector = -1;
  chara_ = 0;
  wanted = -1;
  selected = -1;
  distance = {};

  auto addObjects = [this](int first, int last) {
    for (int k = first; k <= last; ++k) {
      const int z = k < kFirstFrontObject ? 1 : 2;
      engine::Sprite* object = addSprite(pictureOf(k), homeOf(k), z);
      object->setTag(k);
      if (k == kSmallObject) {
        object->setScale(kSmallObjectScale);
      }
      objects[static_cast<std::size_t>(k)] = object;
      zOrders[static_cast<std::size_t>(k)] = z;
    }
  };

  backWall = addSprite("gfx/BG1MiniGame3.png", {512, 384});
  passenger = engine::Sprite::createWithSpriteFrame(getSpriteFrameChara(0));
  passenger->setPosition(kPassengerAtCreation);
  addChild(passenger);
  frontWall = addSprite("gfx/BG2MiniGame3.png", {512, 518});
  addSprite("gfx/RakBesarA.png", {800, 405});
  addSprite("gfx/RakKayu.png", {603, 507});
  addSprite("gfx/RakPingky.png", {603, 343});
  addObjects(0, 3);
  addSprite("gfx/RakTembok.png", {104, 384});
  addSprite("gfx/BaskomDalam.png", {140, 106});
  addObjects(4, 24);
  addSprite("gfx/RakBesarB.png", {911, 405});
  addObjects(25, 29);
  addSprite("gfx/RakBesarC.png", {1002, 405});
  addSprite("gfx/BaskomLuar.png", {139, 53});
  addSprite("gfx/Meja.png", {777, 99});
  addSprite("gfx/Kursi.png", {891, 143});
  addSprite("gfx/Keranjang.png", {517, 67});
  addObjects(30, kObjectCount - 1);
  balloon = addSprite("gfx/BalonKata.png", kBalloonSpot);
  balloon->setScale(0);
  wantedPicture = engine::Sprite::create();
  wantedPicture->setPosition(100, 120);
  wantedPicture->setScale(0);
  balloon->addChild(wantedPicture);

  firstTryHint.add(this, kHintZ);
  addResultPictures();
  addResultOverlay();
  addButtonMenu();
  return true;
}

void SceneMiniGame3::playOpening() {
  GlobalVar::playGameTheme();
  freeze = true;
  popBackMapButton();
  animCharaMasuk();
  // The first passenger can be served while still walking in.
  afterOpening();
}

void SceneMiniGame3::animCharaMasuk() {
  ++chara_;
  sRun1();
  chara.putIntoIdle(passenger, chara_);
  passenger->setPosition(kPassengerEntry);
  passenger->runAction(Sequence::create({JumpTo::create(1, kCounterSpot, 5, 5), callback(&SceneMiniGame3::unfreeze)}));
  balloon->runAction(kit::popIn(1, 0.2f, kBalloonScale));
  generateSoal();
}

void SceneMiniGame3::generateSoal() {
  do {
    wanted = GlobalVar::getRandom(0, kObjectCount - 1);
  } while (!objects[static_cast<std::size_t>(wanted)]->isVisible());
  wantedPicture->initWithFile(pictureOf(wanted));
  wantedPicture->runAction(kit::popIn(1, 0.2f, balloonScale(wanted, wantedPicture->contentSize())));
  if (chara_ == 1) {
    firstTryHint.showDrag(homeOf(wanted), kCounterSpot);
  }
}

std::vector<int> SceneMiniGame3::drawnTopFirst() const {
  std::vector<int> order(objects.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = static_cast<int>(order.size() - 1 - i);
  }
  // Within one z the later object is drawn over the earlier one.
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return objects[static_cast<std::size_t>(a)]->zOrder() > objects[static_cast<std::size_t>(b)]->zOrder();
  });
  return order;
}

void SceneMiniGame3::touchesBegan(const engine::TouchSet& touches) {
  firstTryHint.touched();
  if (freeze) {
    return;
  }
  // The finger takes what it is seen to touch, the object drawn on top there: taken in the order of
  // their indices, a few objects (the star toy on the umbrella) would lie under another's box for
  // good. Only what lies there to be found counts: an object given away is hidden and stays out of
  // reach, so that it can neither take the touch nor, sent home, cover the one the passenger wants.
  for (const int k : drawnTopFirst()) {
    engine::Sprite* object = objects[static_cast<std::size_t>(k)];
    if (object->isVisible() && object->tag() != kTagGiven && objectDrag.pickUp(object, touches, k)) {
      object->stopAllActions();
      selected = k;
      return;
    }
  }
}

void SceneMiniGame3::touchesMoved(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (objectDrag.isDragging() && finger != nullptr) {
    objectDrag.follow(finger->location);
  }
}

void SceneMiniGame3::touchesEnded(const engine::TouchSet& touches) {
  const engine::Touch* finger = kit::dragTouch(*this, touches);
  if (!objectDrag.isDragging() || finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  const Vec2 from = objectDrag.returnPoint();
  distance = {std::abs(at.x - from.x), std::abs(at.y - from.y)};
  engine::Sprite* object = objects[static_cast<std::size_t>(selected)];
  const bool reached = passenger->boundingBox().containsPoint(at) || (distance.x < kTapReach && distance.y < kTapReach);
  firstTryHint.stop();
  if (reached && object->tag() == wanted) {
    handOver(object);
  } else {
    refuse();
  }
  objectDrag.release();
}

void SceneMiniGame3::handOver(engine::Sprite* object) {
  freeze = true;
  chara.cheer(passenger, chara_);
  Particle(object->position());
  object->setZOrder(2);
  object->setTag(kTagGiven);
  object->runAction(
      Sequence::create({DelayTime::create(0.5f), Spawn::create({MoveTo::create(0.5f, passenger->position() + kHandOver),
                                                                ScaleTo::create(0.5f, givenScale(selected))})}));
  runAction(Sequence::create({DelayTime::create(1.5f), callback(&SceneMiniGame3::animCharaKeluar)}));
}

void SceneMiniGame3::refuse() {
  freeze = true;
  chara.sulk(passenger, chara_);
  // Made angry on the way in (the first passenger can be served then), it still comes all the way
  // to the counter, at the same pace, rather than stay half behind the wall.
  if (const float left = passenger->positionX() - kCounterSpot.x; left > 0) {
    const float seconds = left / (kPassengerEntry.x - kCounterSpot.x);
    passenger->runAction(
        JumpTo::create(seconds, kCounterSpot, 5, std::max(1, static_cast<int>(std::ceil(5 * seconds)))));
  }
  // The way back to idle runs on the passenger, so a right object given within the second stops it
  // with everything else the passenger runs, and the idle strip never covers the happy one.
  passenger->runAction(Sequence::create({DelayTime::create(1), callback(&SceneMiniGame3::animIdle)}));
  for (engine::Sprite* o : objects) {
    if (o->tag() == wanted) {
      o->runAction(Sequence::create({ScaleTo::create(0.25f, 1), ScaleTo::create(0.25f, kPulseLow),
                                     ScaleTo::create(0.25f, 1), ScaleTo::create(0.25f, kPulseLow)}));
    }
  }
  objectDrag.flyBack(MoveTo::create(0.3f, homeOf(selected)));
}

void SceneMiniGame3::animCharaKeluar() {
  balloon->setScale(0);
  wantedPicture->setScale(0);
  engine::Sprite* given = objects[static_cast<std::size_t>(selected)];
  backWall->setZOrder(-1);
  passenger->setZOrder(-1);
  given->setZOrder(-1);
  passenger->stopAllActions();
  sRun1();
  passenger->runAction(JumpTo::create(1, kPassengerExit, 5, 5));
  given->runAction(Sequence::create({JumpTo::create(1, kObjectExit, 5, 5), engine::Hide::create()}));
  runAction(Sequence::create({DelayTime::create(1.5f), callback(&SceneMiniGame3::nextOrResult)}));
}

void SceneMiniGame3::nextOrResult() {
  if (chara_ >= kLastPassenger) {
    result();
  } else {
    animCharaMasuk();
  }
}

void SceneMiniGame3::balikinZOrder() {
  for (std::size_t k = 0; k < objects.size(); ++k) {
    objects[k]->setZOrder(zOrders[k]);
  }
}

void SceneMiniGame3::Particle(Vec2 point) {
  GlobalVar::playEffect("sfx/star");
  engine::ParticleEmitter* stars = kit::starBurst(point);
  stars->setLife(0.002f);
  addChild(stars, 5);
}

void SceneMiniGame3::animIdle() {
  chara.startIdle(passenger, chara_);
}

engine::Animate* SceneMiniGame3::getAnimasiCharaSenang(int /*index*/) {
  return chara.happy(chara_);
}
