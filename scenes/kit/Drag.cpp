/*
 * Ties a piece to the one finger that carries it, and finds which piece a touch means. Every drag
 * is listed for as long as it lives, so the drags of a scene can see each other and refuse a
 * second piece while one is carried. A piece goes from pickUp() through follow() to either
 * release() or flyBack(), which freezes the scene until the piece is home. Whether a finger is
 * still down is asked of the director, since a touch set need not contain it. The free functions
 * do the hit tests and work out which of two nodes is drawn on top.
 */
#include "scenes/kit/Drag.h"

#include <algorithm>

#include "core/GlobalVar.h"
#include "engine/director.h"
#include "engine/runtime.h"

namespace kit {

namespace {

// Every drag alive: a scene's drags hold one piece between them.
std::vector<const Drag*>& liveDrags() {
  // The list does not own the drags: the constructor enters each one and the destructor takes it
  // out, so no pointer here outlives its drag.
  static std::vector<const Drag*> all;
  return all;
}

// "gfx/Tas3.png (piece 2) at 512 300"
std::string describe(const engine::Node* item, int index) {
  const engine::Vec2 at = item != nullptr ? item->position() : engine::Vec2{};
  return (item != nullptr ? item->pictureName() : std::string("nothing")) + " (piece " + std::to_string(index) +
         ") at " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
}

} // namespace

const engine::Touch* Finger::in(const engine::TouchSet& touches) const {
  if (!id_) {
    return nullptr;
  }
  const auto it = std::find_if(touches.begin(), touches.end(),
                               [this](const engine::Touch* t) { return t != nullptr && t->id == *id_; });
  return it != touches.end() ? *it : nullptr;
}

// False also when no finger was taken or no director is live.
bool Finger::holds() const {
  const engine::Director* director = engine::Runtime::liveDirector();
  return id_ && director != nullptr && director->isTouchDown(*id_);
}

// A finger that lifted unseen no longer holds, so it ignores nothing and cannot lock out later
// touches.
bool Finger::ignores(const engine::TouchSet& touches) const {
  return holds() && in(touches) == nullptr;
}

Drag::Drag(SceneBase& scene, DragStyle how, std::function<void()> home)
    : style(how), scene_(&scene), home_(std::move(home)) {
  liveDrags().push_back(this);
}

Drag::~Drag() {
  std::erase(liveDrags(), this);
}

bool Drag::handBusy(const engine::TouchSet& touches) const {
  // A finger of these touches already carries another drag's piece when that drag took it from them
  // (a palm's other fingers take nothing more), or when it lifted unseen and comes down again.
  return std::any_of(liveDrags().begin(), liveDrags().end(), [&](const Drag* d) {
    // With finger 1 carrying a piece, a touch of finger 2 alone is busy for every drag of the
    // scene. Finger 1 coming down again is busy for the other drags, but not for the one it
    // carried for.
    return d->scene_ == scene_ && d->dragging_ &&
           (d->finger_.ignores(touches) || (d != this && d->finger_.in(touches) != nullptr));
  });
}

std::vector<std::string> Drag::strandedIn(const SceneBase& scene) {
  std::vector<std::string> stranded;
  for (const Drag* d : liveDrags()) {
    if (d->scene_ != &scene) {
      continue;
    }
    // Still marked as dragging though the director says the finger is up: the lift never reached
    // this drag.
    if (d->dragging_ && !d->finger_.holds()) {
      stranded.push_back(describe(d->item_, d->index_) + " hangs, carried by no finger");
    }
    if (d->abandoned_) {
      stranded.push_back(*d->abandoned_);
    }
  }
  return stranded;
}

const engine::Touch* dragTouch(const SceneBase& scene, const engine::TouchSet& touches) {
  for (const Drag* d : liveDrags()) {
    if (d->scene_ == &scene && d->dragging_ && d->finger_.holds()) {
      // May be nullptr: when the carrying finger is not among these touches, another finger's
      // touch must not stand in for it and pull the piece away. The first touch is used only when
      // nothing is carried.
      return d->finger_.in(touches);
    }
  }
  return touches.empty() ? nullptr : touches.front();
}

const engine::Touch* touchOn(const engine::TouchSet& touches, const engine::Rect& box) {
  const auto on = std::find_if(touches.begin(), touches.end(), [&box](const engine::Touch* t) {
    return t != nullptr && box.containsPoint(t->location);
  });
  return on != touches.end() ? *on : nullptr;
}

// `item` must not be nullptr. Touch locations are compared with boxes in the space of the item's
// parent, and the item's own visibility is not checked.
const engine::Touch* touchOnItem(const engine::TouchSet& touches, const engine::Node* item, bool withChildren) {
  if (const engine::Touch* on = touchOn(touches, item->boundingBox())) {
    return on;
  }
  if (!withChildren) {
    return nullptr;
  }
  // A child's box is in the item's space, so it is carried one level up to match the touches. Only
  // direct children are tried, not their own children.
  const engine::Transform toParent = item->nodeToParentTransform();
  for (const engine::Node* child : item->children()) {
    const engine::Rect box = toParent.applyToRect(child->boundingBox());
    if (!child->isVisible() || box.size.width <= 0 || box.size.height <= 0) {
      continue;
    }
    if (const engine::Touch* on = touchOn(touches, box)) {
      return on;
    }
  }
  return nullptr;
}

engine::Node* topmostUnder(const std::vector<engine::Node*>& items, const engine::TouchSet& touches, bool withChildren,
                           const std::function<bool(const engine::Node*)>& ok) {
  engine::Node* top = nullptr;
  for (engine::Node* item : items) {
    // Keeps the highest match so far, so the order of `items` does not matter. An empty `ok`
    // accepts every item.
    if (item != nullptr && (!ok || ok(item)) && touchOnItem(touches, item, withChildren) != nullptr &&
        (top == nullptr || drawnAbove(item, top))) {
      top = item;
    }
  }
  return top;
}

// The order is decided where the two branches part, not by the nodes' own z. If `a` has z 9 under
// a parent of z 1, and `b` has z 0 under that parent's sibling of z 2, `b` is above.
bool drawnAbove(const engine::Node* a, const engine::Node* b) {
  if (a == b) {
    return false;
  }
  std::vector<const engine::Node*> upFromA;
  std::vector<const engine::Node*> upFromB;
  for (const engine::Node* n = a; n != nullptr; n = n->parent()) {
    upFromA.push_back(n);
  }
  for (const engine::Node* n = b; n != nullptr; n = n->parent()) {
    upFromB.push_back(n);
  }
  // Down from the root the two share to their branches' first nodes below the ancestor they share.
  auto belowA = upFromA.rbegin();
  auto belowB = upFromB.rbegin();
  while (belowA != upFromA.rend() && belowB != upFromB.rend() && *belowA == *belowB) {
    ++belowA;
    ++belowB;
  }
  // One holds the other: a child's branch of z 0 or more is drawn over its parent, one below 0 under.
  if (belowA == upFromA.rend()) {
    return (*belowB)->zOrder() < 0;
  }
  if (belowB == upFromB.rend()) {
    return (*belowA)->zOrder() >= 0;
  }
  const engine::Node* x = *belowA;
  const engine::Node* y = *belowB;
  // At equal z the later arrival is on top.
  return x->zOrder() != y->zOrder() ? x->zOrder() > y->zOrder() : x->arrival() > y->arrival();
}

bool Drag::pickUp(engine::Node* item, const engine::TouchSet& touches, int index) {
  if (item == nullptr || handBusy(touches)) {
    return false;
  }
  const engine::Touch* on = touchOnItem(touches, item, style.childrenTouch);
  if (on == nullptr) {
    return false;
  }
  // Reached when this drag's own finger comes down on another piece, or its finger is gone without
  // a release. Only the first such case is kept, for strandedIn() to report.
  if (dragging_ && item_ != nullptr && item_ != item && !abandoned_) {
    abandoned_ = describe(item_, index_) + " was left hanging when " + describe(item, index) + " was taken";
  }
  if (style.pickUpSound != nullptr) {
    GlobalVar::playEffect(style.pickUpSound);
  }
  item_ = item;
  index_ = index;
  // Read before follow() moves the piece, as this is where wayHome() leads.
  returnPoint_ = item->position();
  dragging_ = true;
  finger_.take(*on);
  return true;
}

// `item_` is kept, so isOver() and flyBack() still work on the piece after the finger has let go.
void Drag::release() {
  dragging_ = false;
  finger_.letGo();
}

void Drag::follow(engine::Vec2 at) {
  if (!dragging_ || item_ == nullptr) {
    return;
  }
  // With a floor of 120, a touch at y 80 puts the piece at y 120; x still follows the finger.
  if (style.floorY && at.y < *style.floorY) {
    at.y = *style.floorY;
  }
  item_->setPosition(at);
  // Neither release() nor flyBack() puts the z-order or scale back; that is left to the caller or
  // the `home_` callback.
  if (style.zWhileDragged) {
    item_->setZOrder(*style.zWhileDragged);
  }
  if (style.scaleWhileDragged) {
    item_->setScale(*style.scaleWhileDragged);
  }
}

bool Drag::isOver(const engine::Node* target) const {
  return target != nullptr && isOver(target->boundingBox());
}

bool Drag::isOver(const engine::Rect& zone) const {
  // The piece's whole box counts, not the finger's point, and touching the zone with a part of it
  // is enough.
  return item_ != nullptr && item_->boundingBox().intersectsRect(zone);
}

engine::FiniteTimeAction* Drag::wayHome() const {
  return engine::MoveTo::create(style.flyBackSeconds, returnPoint_);
}

void Drag::flyBack(engine::FiniteTimeAction* way) {
  release();
  // Returns before the freeze, because without a piece no action would run to lift it.
  if (item_ == nullptr) {
    return;
  }
  scene_->freezeScene();
  if (style.flyBackSound != nullptr) {
    GlobalVar::playEffect(style.flyBackSound);
  }
  // The unfreeze hangs on the piece's own action: stopping the piece's actions in flight would
  // leave the scene frozen. It comes before `home_`, so that callback may freeze the scene again.
  // The drag must outlive the flight.
  item_->runAction(engine::Sequence::create({way != nullptr ? way : wayHome(), engine::CallFunc::create([this] {
                                               scene_->unfreeze();
                                               if (home_) {
                                                 home_();
                                               }
                                             })}));
}

} // namespace kit
