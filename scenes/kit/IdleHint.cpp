/*
 * Plays a drag gesture with a hint hand after a spell without touches. showDrag() arms it and
 * starts the delay, touched() restarts the delay, and when it runs out showNow() asks for the two
 * points and starts the gesture. Delay and gesture are both actions run on the hand, so hide()
 * cancels whichever is running.
 */
#include "scenes/kit/IdleHint.h"

#include <utility>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/runtime.h"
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
  showDrag([from, to] { return Leg{from, to}; });
}

void IdleHint::showDrag(std::function<Leg()> leg) {
  leg_ = std::move(leg);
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
  // Without a hand showDrag() only arms; the wait then starts at the first touched() after use().
  if (hand_ == nullptr) {
    return;
  }
  hand_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kWaitSeconds), engine::CallFunc::create([this] { showNow(); })}));
}

void IdleHint::showNow() {
  // A finger still on the glass (driving, holding something) is a child at play: wait on.
  const engine::Director* director = engine::Runtime::liveDirector();
  if (director != nullptr && director->anyTouchDown()) {
    waitThenShow();
    return;
  }
  const auto [from, to] = leg_();
  // For a point (100, 200) the hand's middle goes to (140, 170).
  const engine::Vec2 start = from + kFingertip;
  hand_->setPosition(start);
  hand_->setOpacity(0);
  hand_->setVisible(true);
  hand_->runAction(dragGesture(to + kFingertip, start));
}

} // namespace kit
