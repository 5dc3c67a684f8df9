/*
 * Turns a finger's movement into endless scroll actions on a list of world nodes. setWorld() and
 * setCar() come first, since begin() tests a rectangle built from the car and step() walks the
 * stored nodes. begin() records the finger, step() adds motion, and halt() or end() clears that
 * motion again.
 */
#include "scenes/activities/apron/Drive.h"

#include <utility>

#include "engine/actions.h"

namespace apron {

using engine::Node;
using engine::Vec2;

// Turns by, not to: a rotation to ±360 takes the shorter way round and turns nothing.
engine::FiniteTimeAction* wheelTurns(float seconds, float degrees, int turns) {
  return engine::Repeat::create(engine::RotateBy::create(seconds, degrees), turns);
}

engine::Action* wheelTurning(float seconds, float degrees) {
  return engine::RepeatForever::create(engine::RotateBy::create(seconds, degrees));
}

void Drive::setWorld(std::vector<Node*> nodes) {
  world_ = std::move(nodes);
  // starts_ runs parallel to world_, index for index; resetWorld() relies on both having the same
  // length.
  starts_.clear();
  for (const Node* n : world_) {
    starts_.push_back(n->position());
  }
}

void Drive::setCar(Node* body, Node* cart, std::array<Node*, 2> wheels) {
  body_ = body;
  cart_ = cart;
  wheels_ = wheels;
}

engine::Rect Drive::carArea() const {
  if (body_ == nullptr || cart_ == nullptr) {
    return {};
  }
  const engine::Size body = body_->contentSize();
  const engine::Size cart = cart_->contentSize();
  return {body_->positionX() - body.width / 2 - cart.width, body_->positionY() - body.height / 2,
          body.width + cart.width, 2 * body.height};
}

bool Drive::begin(const engine::TouchSet& touches) {
  const engine::Touch* on = ignores(touches) ? nullptr : kit::touchOn(touches, carArea());
  if (on == nullptr) {
    return false;
  }
  lastTouch_ = on->location;
  driving_ = true;
  wheel_.take(*on);
  return true;
}

void Drive::step(const engine::TouchSet& touches) {
  const engine::Touch* finger = wheel_.in(touches);
  if (!driving_ || finger == nullptr) {
    return;
  }
  const Vec2 at = finger->location;
  carSound_.start();
  // World nodes keep their earlier moves, so steps add up: a finger going 600, 570, 550 gives 30,
  // then 20, and the world then scrolls 50 per 0.5 s.
  dragStep_ = lastTouch_.x - at.x;
  lastTouch_ = at;
  scene_->freezeScene();
  for (Node* n : world_) {
    n->runAction(engine::RepeatForever::create(engine::MoveBy::create(kStepSeconds, {dragStep_, 0})));
  }
  for (Node* w : wheels_) {
    // Unlike the world's moves, turns must not pile up, or the wheels would spin faster with each
    // step.
    w->stopAllActions();
    w->runAction(wheelTurning(kTurnSeconds, dragStep_ <= 0 ? 360.0f : -360.0f));
  }
  scene_->runAction(
      engine::Sequence::create({engine::DelayTime::create(kSampleSeconds), scene_->callback(&SceneBase::unfreeze)}));
}

void Drive::halt() {
  carSound_.stop();
  for (Node* n : world_) {
    n->stopAllActions();
  }
  for (Node* w : wheels_) {
    w->stopAllActions();
  }
}

void Drive::end() {
  // halt() alone leaves driving_ and the finger as they are, so a later step() can set the car
  // going again.
  driving_ = false;
  wheel_.letGo();
  halt();
}

void Drive::resetWorld() {
  for (std::size_t i = 0; i < world_.size(); ++i) {
    world_[i]->setPosition(starts_[i]);
  }
}

void Drive::shiftWorld(float dx) {
  for (Node* n : world_) {
    n->setPosition(n->position() + Vec2{dx, 0});
  }
}

float Drive::worldX() const {
  return world_.empty() ? 0.0f : world_.front()->positionX();
}

} // namespace apron
