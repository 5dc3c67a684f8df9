/*
 * Puts the driver's head into the scene, makes it blink and answers taps with a nod. addHead()
 * must run before animate() or stop(), which need the head; tap() returns false without one.
 */
#include "scenes/activities/apron/Driver.h"

#include <vector>

#include "core/GlobalVar.h"
#include "engine/actions.h"

namespace apron {

namespace {

constexpr const char* kPicture = "gfx/OmTigoKepala.png";
constexpr engine::Rect kFrameA{0, 0, 166, 166};
constexpr engine::Rect kFrameB{166, 0, 166, 166};

} // namespace

engine::Sprite* Driver::addHead(engine::Node* parent, engine::Vec2 at, int z) {
  head_ = engine::Sprite::create(kPicture, kFrameA);
  head_->setPosition(at);
  restY_ = at.y;
  parent->addChild(head_, z);
  return head_;
}

void Driver::animate() {
  engine::SpriteFrame* a = engine::SpriteFrame::create(kPicture, kFrameA);
  engine::SpriteFrame* b = engine::SpriteFrame::create(kPicture, kFrameB);
  head_->runAction(engine::RepeatForever::create(
      engine::Animate::create(engine::Animation::create({b, b, b, b, b, a, b, b}, kFrameSeconds))));
}

// The blinking ends here too, so the caller has to start it again with animate().
void Driver::stop() {
  head_->stopAllActions();
  head_->setPositionY(restY_);
}

bool Driver::tap(engine::Vec2 at) {
  if (!ready_ || head_ == nullptr || !head_->boundingBox().containsPoint(at)) {
    return false;
  }
  ready_ = false;
  GlobalVar::playEffect("sfx/sopir");
  // From y 240 the head goes to 230, 240, 230 and 240, 2 s in all.
  head_->runAction(
      engine::Repeat::create(engine::Sequence::create({engine::MoveBy::create(kNodHalfSeconds, {0, -kNodDepth}),
                                                       engine::MoveBy::create(kNodHalfSeconds, {0, kNodDepth})}),
                             kNods));
  // The timer runs on the scene, not on the head: there stop() would cancel it and ready_ would
  // stay false.
  scene_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kReadyAgainSeconds), engine::CallFunc::create([this] { finish(); })}));
  return true;
}

} // namespace apron
