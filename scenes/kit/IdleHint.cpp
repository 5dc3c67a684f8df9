#include "scenes/kit/IdleHint.h"

#include "engine/actions.h"
#include "scenes/kit/Animations.h"

namespace kit {

engine::Sprite* IdleHint::add(engine::Node* parent, int z) {
  engine::Sprite* hand = engine::Sprite::create(kPicture);
  parent->addChild(hand, z);
  use(hand);
  return hand;
}

void IdleHint::use(engine::Sprite* hand) {
  hand_ = hand;
  hide();
}

void IdleHint::showDrag(engine::Vec2 from, engine::Vec2 to) {
  from_ = from;
  to_ = to;
  armed_ = true;
  hide();
  waitThenShow();
}

void IdleHint::touched() {
  hide();
  if (armed_) {
    waitThenShow();
  }
}

void IdleHint::stop() {
  armed_ = false;
  hide();
}

void IdleHint::hide() {
  if (hand_ != nullptr) {
    hand_->stopAllActions();
    hand_->setVisible(false);
  }
}

void IdleHint::waitThenShow() {
  if (hand_ == nullptr) {
    return;
  }
  const engine::Vec2 start = from_ + kFingertip;
  hand_->runAction(
      engine::Sequence::create({engine::DelayTime::create(kWaitSeconds), engine::CallFunc::create([this, start] {
                                  hand_->setPosition(start);
                                  hand_->setOpacity(0);
                                  hand_->setVisible(true);
                                  hand_->runAction(dragGesture(to_ + kFingertip, start));
                                })}));
}

} // namespace kit
