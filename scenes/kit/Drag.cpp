/*
 * Holds one item and its drag state between touch events. A successful pickUp sets item, index and
 * return point together, and a failed one changes nothing. follow needs a running drag, while
 * isOver and flyBack need only an item, so they still work after release.
 */
#include "scenes/kit/Drag.h"

#include "core/GlobalVar.h"

namespace kit {

bool Drag::pickUp(engine::Node* item, engine::Vec2 at, int index) {
  if (item == nullptr || !item->boundingBox().containsPoint(at)) {
    return false;
  }
  if (style.pickUpSound != nullptr) {
    GlobalVar::playEffect(style.pickUpSound);
  }
  item_ = item;
  index_ = index;
  returnPoint_ = item->position();
  dragging_ = true;
  return true;
}

void Drag::follow(engine::Vec2 at) {
  if (!dragging_ || item_ == nullptr) {
    return;
  }
  if (style.floorY && at.y < *style.floorY) {
    at.y = *style.floorY;
  }
  item_->setPosition(at);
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
  return item_ != nullptr && item_->boundingBox().intersectsRect(zone);
}

engine::FiniteTimeAction* Drag::wayHome() const {
  return engine::MoveTo::create(style.flyBackSeconds, returnPoint_);
}

void Drag::flyBack(engine::FiniteTimeAction* way) {
  // Cleared before the flight, so that a late follow can't pull the item off its way.
  dragging_ = false;
  // Without an item no action would thaw the scene, so this returns before freezing it.
  if (item_ == nullptr) {
    return;
  }
  scene_->freezeScene();
  if (style.flyBackSound != nullptr) {
    GlobalVar::playEffect(style.flyBackSound);
  }
  // Stopping the item's actions in flight would skip both the thaw and the home call-back. The
  // callback keeps `this`, so the Drag has to outlive the flight.
  item_->runAction(engine::Sequence::create({way != nullptr ? way : wayHome(), engine::CallFunc::create([this] {
                                               scene_->unfreeze();
                                               if (home_) {
                                                 home_();
                                               }
                                             })}));
}

} // namespace kit
