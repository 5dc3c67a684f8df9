/*
 * Turns a finger's sideways travel into endless moves of the world and turns of the wheels, while
 * the car's body itself is never moved. A drive starts when a touch lands on the car's area; each
 * sample then measures the travel since the last one and freezes the scene briefly, and rolling
 * applies that measure. The hint reads the same car area and the sign of the same step to place
 * and put away its arrow. The driver's head is independent of the drive and runs its own timer on
 * the scene.
 */
#include "scenes/kit/Car.h"

#include <utility>

#include "core/GlobalVar.h"

namespace kit {

using engine::Node;
using engine::Vec2;

namespace {

constexpr const char* kDriverPicture = "gfx/OmTigoKepala.png";
constexpr engine::Rect kDriverAhead{166, 0, 166, 166};
constexpr engine::Rect kDriverBlinking{0, 0, 166, 166};
constexpr int kFramesBeforeBlink = 5;

} // namespace

// Turns by, not to: a rotation to ±360 takes the shorter way round and turns nothing.
engine::FiniteTimeAction* wheelTurns(float seconds, float degrees, int turns) {
  return engine::Repeat::create(engine::RotateBy::create(seconds, degrees), turns);
}

engine::Action* wheelTurning(float seconds, float degrees) {
  return engine::RepeatForever::create(engine::RotateBy::create(seconds, degrees));
}

float wheelDegrees(float step) {
  return step <= 0 ? 360.0f : -360.0f;
}

// --- the drive ---------------------------------------------------------------------------------

void Drive::setWorld(std::vector<Node*> nodes) {
  world_ = std::move(nodes);
  starts_.clear();
  // `starts_` keeps the order of `world_`, so resetWorld() can pair them by index.
  for (const Node* n : world_) {
    starts_.push_back(n->position());
  }
}

void Drive::setCar(Node* body, Node* cart, std::array<Node*, 2> wheels) {
  body_ = body;
  cart_ = cart;
  wheels_ = wheels;
}

// Gives an empty box while a node the style needs is missing. For example, a 300 x 100 body at
// (500, 200) with a cart 120 wide gives left x 500 - 150 - 120 = 230, bottom y 150, width 420 and
// height 200.
engine::Rect Drive::carArea() const {
  if (body_ == nullptr) {
    return {};
  }
  if (style_.area == WheelArea::Body) {
    return body_->boundingBox();
  }
  if (cart_ == nullptr) {
    return {};
  }
  const engine::Size body = body_->contentSize();
  const engine::Size cart = cart_->contentSize();
  return {body_->positionX() - body.width / 2 - cart.width, body_->positionY() - body.height / 2,
          body.width + cart.width, 2 * body.height};
}

bool Drive::begin(const engine::TouchSet& touches) {
  // The wheel's finger down again: its lift went unseen, and that drive is over.
  if (driving_ && wheel_.in(touches) != nullptr) {
    // Ending first frees the finger, so the touch is then judged like any new one: if it misses
    // the car, the old drive is still over and begin() returns false.
    end();
  }
  const engine::Touch* on = ignores(touches) ? nullptr : touchOn(touches, carArea());
  if (on == nullptr) {
    return false;
  }
  // The first step is measured from here, so taking the wheel does not itself move the world.
  lastTouch_ = on->location;
  wheelStart_ = on->startLocation;
  driving_ = true;
  wheel_.take(*on);
  return true;
}

bool Drive::lifted(const engine::TouchSet& touches) {
  if (!driving_ || wheel_.in(touches) == nullptr) {
    return false;
  }
  end();
  return true;
}

void Drive::step(const engine::TouchSet& touches) {
  if (sample(touches)) {
    roll();
  }
}

bool Drive::sample(const engine::TouchSet& touches) {
  const engine::Touch* finger = wheel_.in(touches);
  if (!driving_ || finger == nullptr) {
    return false;
  }
  if (finger->startLocation != wheelStart_) {
    // Another touch of the wheel's finger, begun where the scene did not see it (frozen).
    end();
    return false;
  }
  const Vec2 at = finger->location;
  carSound_.start();
  // From x 400 to x 430 the step is -30: the finger goes right and the world goes left.
  dragStep_ = lastTouch_.x - at.x;
  lastTouch_ = at;
  // Nothing here tests the freeze flag; holding moves back meanwhile is up to the caller.
  // `lastTouch_` stays put until the next sample, so that one measures all the travel in between.
  scene_->freezeScene();
  scene_->runAction(
      engine::Sequence::create({engine::DelayTime::create(kSampleSeconds), scene_->callback(&SceneBase::unfreeze)}));
  return true;
}

// Moves add up: after steps of -30 and -20 the world runs 50 points left every 0.5 s. Both wheels
// must have been set by setCar(), as they are used unchecked.
void Drive::roll() {
  for (Node* n : world_) {
    n->runAction(engine::RepeatForever::create(engine::MoveBy::create(kStepSeconds, {dragStep_, 0})));
  }
  const float degrees = wheelDegrees(dragStep_);
  const bool leaveOn = style_.leaveTurnsOnForward && degrees > 0;
  for (Node* w : wheels_) {
    if (!leaveOn) {
      w->stopAllActions();
    }
    w->runAction(wheelTurning(kTurnSeconds, degrees));
  }
}

// Stops every action on these nodes, including any the scene started itself. The finger keeps the
// wheel, so its next step sets the world rolling again.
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
  driving_ = false;
  wheel_.letGo();
  halt();
}

// Only positions change. Moves still running would carry the nodes off again, so halt() or end()
// comes first.
void Drive::resetWorld() {
  for (std::size_t i = 0; i < world_.size(); ++i) {
    world_[i]->setPosition(starts_[i]);
  }
}

// The stored start positions are left alone, so a later resetWorld() undoes the shift too.
void Drive::shiftWorld(float dx) {
  for (Node* n : world_) {
    n->setPosition(n->position() + Vec2{dx, 0});
  }
}

float Drive::worldX() const {
  return world_.empty() ? 0.0f : world_.front()->positionX();
}

// --- the hint of the drive ----------------------------------------------------------------------

void DriveHint::add(Node* parent, int z, const char* arrowPicture) {
  hand_.add(parent, z);
  if (arrowPicture != nullptr) {
    arrow_ = engine::Sprite::create(arrowPicture);
    arrow_->setVisible(false);
    parent->addChild(arrow_, z);
  }
}

void DriveHint::show(float way) {
  // Only the sign of `way` counts, and 0 is taken as right.
  way_ = way < 0 ? -1.0f : 1.0f;
  if (arrow_ != nullptr) {
    const engine::Rect car = drive_->carArea();
    // With a car area from x 230 to 650, the arrow stands at 720 for right and at 160 for left.
    arrow_->setPosition(way_ > 0 ? car.maxX() + kArrowGap : car.minX() - kArrowGap, car.midY());
    // Ends an earlier blink, which would otherwise run beside the new one and could have left the
    // arrow hidden.
    arrow_->stopAllActions();
    arrow_->setVisible(true);
    arrow_->runAction(engine::RepeatForever::create(engine::Blink::create(1, 5)));
  }
  // The leg is worked out when the hand asks for it, so it follows the car's area and `way_` as
  // they are then. It captures `this`, so the hint must stay at one address while the hand can
  // show.
  showBy([this] {
    const Vec2 from = drive_->carArea().center();
    return IdleHint::Leg{from, from + Vec2{way_ * kHandReach, 0}};
  });
}

void DriveHint::showBy(std::function<IdleHint::Leg()> leg) {
  hand_.showDrag(std::move(leg));
}

void DriveHint::stepped(float step) {
  // A step is last touch x - touch x: the finger going right is a step below 0.
  if (arrow_ != nullptr && step * way_ < 0) {
    arrow_->stopAllActions();
    arrow_->setVisible(false);
  }
}

void DriveHint::done() {
  hand_.stop();
  if (arrow_ != nullptr) {
    arrow_->stopAllActions();
    arrow_->setVisible(false);
  }
}

// --- the driver --------------------------------------------------------------------------------

engine::Sprite* Driver::addHead(Node* parent, Vec2 at, int z) {
  head_ = engine::Sprite::create(kDriverPicture, kDriverBlinking);
  head_->setPosition(at);
  restY_ = at.y;
  parent->addChild(head_, z);
  return head_;
}

void Driver::animate() {
  engine::SpriteFrame* ahead = engine::SpriteFrame::create(kDriverPicture, kDriverAhead);
  engine::SpriteFrame* blinking = engine::SpriteFrame::create(kDriverPicture, kDriverBlinking);
  std::vector<engine::SpriteFrame*> round(static_cast<std::size_t>(style_.blinkRoundFrames), ahead);
  // The round needs at least six frames, or this index lies outside the vector. With 8, frames 0
  // to 4 look ahead, 5 blinks, 6 and 7 look ahead: 1.6 s in all.
  round[kFramesBeforeBlink] = blinking;
  head_->runAction(
      engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(round, kFrameSeconds))));
}

// This ends the blinking as well, until animate() is called again. The head must have been added
// first; unlike tap(), this does not check for it.
void Driver::stop() {
  head_->stopAllActions();
  head_->setPositionY(restY_);
}

bool Driver::tap(Vec2 at) {
  if (!ready_ || head_ == nullptr || !head_->boundingBox().containsPoint(at)) {
    return false;
  }
  ready_ = false;
  GlobalVar::playEffect("sfx/sopir");
  engine::FiniteTimeAction* nod = engine::Sequence::create({engine::MoveBy::create(kNodHalfSeconds, {0, -kNodDepth}),
                                                            engine::MoveBy::create(kNodHalfSeconds, {0, kNodDepth})});
  // Two nods take 2 s but the driver is ready after 1 s, so a second tap can start nods over the
  // first. Each goes down and up by the same amount, so the head still ends at its old height.
  head_->runAction(style_.nods == 1 ? nod : engine::Repeat::create(nod, style_.nods));
  // The timer runs on the scene, not the head, so stop() cannot cancel it and leave the driver
  // deaf to taps. The driver must outlive it.
  scene_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kReadyAgainSeconds), engine::CallFunc::create([this] { finish(); })}));
  return true;
}

} // namespace kit
