/*
 * Supplies the geometry, spot cleaning, sparkles and hint gestures for the cleaning games, as free
 * functions that keep no state of their own. A spot's progress lives in its sprite: the opacity
 * holds the dirt left and the tag says whether it is done. A tool's workingArea() goes to
 * firstDirtySpot(), and the spot found is then meant for rub() or rubPair(). The action and
 * particle functions only build objects; the caller has to run or add them.
 */
#include "scenes/sidegames/cleaning/Cleaning.h"

#include "scenes/kit/Animations.h"

namespace cleaning {

using engine::DelayTime;
using engine::FadeIn;
using engine::FadeOut;
using engine::MoveBy;
using engine::MoveTo;
using engine::Place;
using engine::Rect;
using engine::RepeatForever;
using engine::Sequence;
using engine::Vec2;

Rect binZone(const engine::Node* bin) {
  Rect zone = bin->boundingBox();
  // Only the origin moves: a box from y 20 to 251 becomes 120 to 351, so a drop that reaches just
  // the bin's lowest part misses.
  zone.origin.y += kBinZoneRaise;
  return zone;
}

engine::Animate* lidAnimation() {
  engine::Animation* lid = engine::Animation::create(
      {engine::SpriteFrame::create(kBinPicture, kBinLidOpen), engine::SpriteFrame::create(kBinPicture, kBinLidClosed)},
      0.3f);
  return engine::Animate::create(lid);
}

Rect mopHitArea(const engine::Node* mop) {
  const engine::Size size = mop->contentSize();
  const Vec2 at = mop->position();
  // Takes the position as the picture's middle and leaves scale out: a 120 by 200 mop at (300,
  // 400) wipes x 240 to 360, y 300 to 350.
  return {at.x - size.width / 2, at.y - size.height / 2, size.width, kMopEdgeHeight};
}

Rect workingArea(const engine::Node* tool, WorkingArea area) {
  switch (area) {
  case WorkingArea::MopEdge:
    return mopHitArea(tool);
  case WorkingArea::LowerHalf: {
    const engine::Size size = tool->contentSize();
    const Vec2 at = tool->position();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height / 2};
  }
  case WorkingArea::WholeBox:
    break;
  }
  return tool->boundingBox();
}

namespace {

// The opacity left after taking `step` off (never below 0).
int fade(engine::Sprite* s, int step) {
  const int left = static_cast<int>(s->opacity()) - step;
  // Only the sprite's opacity is clamped; the returned value can be negative, as with 20 - 25 =
  // -5, which rub() also takes as clean.
  s->setOpacity(static_cast<std::uint8_t>(left > 0 ? left : 0));
  return left;
}

} // namespace

bool rub(engine::Sprite* spot, int step) {
  // Turning down a finished spot makes true come once per spot, so callers can count by it.
  if (spot == nullptr || spot->tag() == kTagDone) {
    return false;
  }
  if (fade(spot, step) > 0) {
    return false;
  }
  spot->setTag(kTagDone);
  spot->stopAllActions();
  return true;
}

bool rubPair(engine::Sprite* spot, engine::Sprite* partner, int step) {
  if (spot == nullptr || spot->tag() == kTagDone) {
    return false;
  }
  // The partner fades only after the check above; rub() alone would protect the spot but not its
  // partner.
  if (partner != nullptr) {
    fade(partner, step);
  }
  return rub(spot, step);
}

int firstDirtySpot(const std::vector<engine::Sprite*>& spots, const Rect& area) {
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const engine::Sprite* s = spots[i];
    if (s != nullptr && s->tag() == kTagTrash && s->boundingBox().intersectsRect(area)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

engine::ParticleEmitter* sparkleBurst(Vec2 at, float seconds) {
  engine::ParticleEmitter* burst = engine::ParticleEmitter::createFlower();
  burst->setTexture(kSparklePicture);
  burst->setDuration(seconds);
  burst->setSpeed(150.5f);
  burst->setBlendAdditive(true);
  burst->setAutoRemoveOnFinish(true);
  // Components above 1 saturate to white.
  burst->setStartColor({3.5f, 3.5f, 3.5f, 3.0f});
  burst->setStartColorVar({3.5f, 3.5f, 3.5f, 3.0f});
  burst->setEndColor({3.1f, 3.1f, 3.1f, 3.2f});
  burst->setEndColorVar({3.1f, 3.1f, 3.1f, 3.2f});
  burst->setPosition(at);
  return burst;
}

RepeatForever* sortingGesture(Vec2 binTarget, Vec2 lostStart, Vec2 basketTarget, Vec2 trashStart) {
  // Both jumps follow a fade-out, so the hand is not seen leaping; one round lasts 5.7 s.
  return RepeatForever::create(Sequence::create({
      FadeIn::create(0.5f),
      MoveTo::create(1, binTarget),
      DelayTime::create(1),
      FadeOut::create(0.2f),
      DelayTime::create(0.3f),
      Place::create(lostStart),
      FadeIn::create(0.5f),
      MoveTo::create(1, basketTarget),
      DelayTime::create(1),
      FadeOut::create(0.2f),
      Place::create(trashStart),
  }));
}

RepeatForever* toolGesture(Vec2 toolStart, Vec2 target) {
  // The two moves cancel out, so the hand is back on the target after each rub; a whole round
  // lasts 2.9 s.
  engine::FiniteTimeAction* scrub =
      engine::Repeat::create(Sequence::create({MoveBy::create(0.5f, {60, 0}), MoveBy::create(0.5f, {-60, 0})}), 2);
  return RepeatForever::create(Sequence::create({
      FadeIn::create(0.2f),
      MoveTo::create(0.5f, target),
      scrub,
      FadeOut::create(0.2f),
      Place::create(toolStart),
  }));
}

RepeatForever* oneLegGesture(Vec2 target, Vec2 start) {
  return kit::dragGesture(target, start);
}

RepeatForever* blinkGesture() {
  return RepeatForever::create(engine::Blink::create(1, 2));
}

} // namespace cleaning
