/*
 * Runs the shared play of the cleaning games on top of ActivityScene: sorting items into bin or
 * basket, rubbing spots with tools, and tapping objects in steps. Sorting goes from
 * setSortingItems() through grabItem() and moveItem() to dropItem(); a tool goes from grabTool()
 * through moveTool() and rubSpot() to releaseTool(). Tapping starts with beginTapStep(), which
 * sets the counter to 0, and goes on with tapStepAt(). All three raise that same counter and share
 * one hint hand, hidden by a successful grab or a tap on an object.
 */
#include "scenes/sidegames/cleaning/CleaningScene.h"

#include <algorithm>

#include "core/GlobalVar.h"
#include "scenes/kit/Animations.h"
#include "scenes/kit/IdleHint.h"
#include "scenes/kit/ResultPanel.h"

namespace cleaning {

using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {

// The wait before the hand comes back to the next thing to tap, stopped by each tap.
constexpr int kNextTapHintTag = 0x7a9;

} // namespace

CleaningScene::CleaningScene(const char* className, const kit::PanelStyle& style)
    : ActivityScene(className, kit::PassengerVariant{}, style) {}

void CleaningScene::CekTag() {
  // Runs last in the sequence after a sorted drop, ending the freeze that dropItem() may have set.
  unfreeze();
}

void CleaningScene::AnimasiTempatSampah() {
  if (trashBin != nullptr) {
    trashBin->runAction(lidAnimation());
  }
}

void CleaningScene::PartikelSelesai(Vec2 point) {
  addChild(sparkleBurst(point, sparkleSeconds), kSparkleZ);
}

// --- layout ----------------------------------------------------------------------------------

engine::Sprite* CleaningScene::addSpot(const std::string& picture, Vec2 at, int z) {
  engine::Sprite* spot = addSprite(picture, at, z);
  // firstDirtySpot() looks for the tag and rub() counts down from the opacity, so a spot needs
  // both.
  spot->setOpacity(kDirtyOpacity);
  spot->setTag(kTagTrash);
  return spot;
}

engine::Sprite* CleaningScene::addLostItem(int k, Vec2 at, int z) {
  // k must be 0 to 4, the range of kLostItems.
  const LostItem& lost = kLostItems[k];
  engine::Sprite* item = addSprite(lost.picture, at, z);
  item->setScale(lost.scale);
  item->setTag(kTagLost);
  return item;
}

void CleaningScene::addTrashBin(Vec2 at, int z, const char* shadow) {
  trashBin = engine::Sprite::create(kBinPicture, kBinLidClosed);
  trashBin->setPosition(at);
  addChild(trashBin, z);
  if (shadow != nullptr) {
    // The shadow is a child of the bin, so it travels along when the bin moves in or out.
    addSprite(shadow, {80, 5}, -1, trashBin);
  }
}

// --- sorting ---------------------------------------------------------------------------------

void CleaningScene::setSortingItems(const std::vector<engine::Sprite*>& list) {
  // Scales and tags are copied now because a drop later changes them; call this once the items
  // have both. The three lists share one index with itemDrag.
  items = list;
  itemScales.clear();
  itemKinds.clear();
  for (engine::Sprite* s : items) {
    itemScales.push_back(s->scale());
    itemKinds.push_back(s->tag());
  }
}

bool CleaningScene::grabItem(const engine::TouchSet& touches) {
  // Items already sorted, or with an action still running, cannot be picked up.
  const int taken = itemDrag.pickUpFirst(
      items, touches, [](const engine::Node* s) { return s->tag() != kTagDone && s->numberOfRunningActions() == 0; });
  if (taken < 0) {
    return false;
  }
  stopHint();
  return true;
}

void CleaningScene::moveItem(Vec2 at) {
  itemDrag.follow(at);
}

void CleaningScene::dropItem() {
  engine::Sprite* s = heldItem();
  if (s == nullptr) {
    itemDrag.release();
    return;
  }
  // The tag must match the target: trash held over the basket alone, or a lost item over the bin
  // alone, ends in flyBack().
  if (trashBin != nullptr && s->tag() == kTagTrash && itemDrag.isOver(binZone(trashBin))) {
    itemDrag.release();
    if (freezeOnDrop) {
      freeze = true;
    }
    // Counted at the drop, before the 0.3 s of settling, so CekTag() runs with the new total.
    ++counter;
    throwIntoBin(s, callback(&CleaningScene::CekTag));
  } else if (basketInner != nullptr && s->tag() == kTagLost && itemDrag.isOver(basketInner)) {
    itemDrag.release();
    if (freezeOnDrop) {
      freeze = true;
    }
    s->setZOrder(0);
    s->setTag(kTagDone);
    s->setPosition(basketInner->position() + Vec2{0, 50});
    ++counter;
    // Read after release(), so this depends on release() leaving the index in place.
    const int k = itemDrag.index();
    s->runAction(
        Sequence::create({Spawn::create({engine::MoveTo::create(0.3f, basketSlot(k)),
                                         engine::ScaleTo::create(0.3f, itemScales[static_cast<std::size_t>(k)])}),
                          callback(&SceneBase::sNaruh), callback(&CleaningScene::CekTag)}));
  } else {
    itemDrag.flyBack();
  }
}

void CleaningScene::throwIntoBin(engine::Sprite* thing, engine::FiniteTimeAction* settled) {
  // Needs a trashBin. With the thing at z 0 and the bin at 1, it sinks behind the bin's picture,
  // from 50 above the bin's position to 50 below it.
  thing->setZOrder(0);
  trashBin->setZOrder(1);
  thing->setPosition(trashBin->position() + Vec2{0, 50});
  std::vector<engine::FiniteTimeAction*> steps{
      Spawn::create({engine::ScaleTo::create(0.3f, 0), engine::MoveBy::create(0.3f, {0, -100})}),
      callback(&SceneBase::sNaruh)};
  if (hideDropped) {
    steps.push_back(engine::Hide::create());
  }
  steps.push_back(settled);
  thing->runAction(Sequence::create(steps));
  // Keeps the thing out of grabItem()'s choice even after its actions end.
  thing->setTag(kTagDone);
  AnimasiTempatSampah();
}

void CleaningScene::bringInSortingArea() {
  auto in = [](engine::Node* n, Vec2 to) {
    if (n != nullptr) {
      n->runAction(engine::EaseBackOut::create(engine::MoveTo::create(1, to)));
    }
  };
  in(basketInner, kBasketIn);
  in(basketFront, kBasketFrontIn);
  in(trashBin, kBinIn);
}

void CleaningScene::clearSortingArea(std::size_t first) {
  auto away = [](engine::Node* n, Vec2 to) {
    if (n != nullptr) {
      n->runAction(engine::EaseBackIn::create(engine::MoveTo::create(1, to)));
    }
  };
  for (std::size_t i = first; i < items.size(); ++i) {
    // Items head for the inner basket's own target with the same time and easing, so they leave
    // together with it. Those before `first` stay where they are.
    away(items[i], kBasketAway);
  }
  away(basketInner, kBasketAway);
  away(basketFront, kBasketFrontAway);
  away(trashBin, kBinAway);
}

engine::Sprite* CleaningScene::heldItem() const {
  const int k = itemDrag.index();
  return k >= 0 && static_cast<std::size_t>(k) < items.size() ? items[static_cast<std::size_t>(k)] : nullptr;
}

Vec2 CleaningScene::basketSlot(int itemIndex) const {
  // Counts the lost items before this one by their original kinds, since the tags of sorted items
  // have turned to kTagDone. With trash, lost, trash, lost, the item at index 3 gets k = 1 and
  // rests at (150, 62).
  int k = 0;
  for (int i = 0; i < itemIndex && i < static_cast<int>(items.size()); ++i) {
    k += itemKinds[static_cast<std::size_t>(i)] == kTagLost ? 1 : 0;
  }
  return kBasketSlots[k < 5 ? k : 4];
}

// --- tools -----------------------------------------------------------------------------------

void CleaningScene::showToolButton(Tool& tool) {
  if (tool.button != nullptr) {
    tool.button->runAction(kit::popIn(0.5f));
  }
  if (tool.panel != nullptr) {
    tool.panel->runAction(engine::MoveTo::create(0.5f, tool.panelIn));
  }
}

void CleaningScene::AnimSudahPencetButton(Tool& tool) {
  if (tool.button != nullptr) {
    tool.button->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 0)));
  }
  if (tool.panel != nullptr) {
    // The wait equals the button's shrinking time, so the panel leaves once the button has gone.
    tool.panel->runAction(
        Sequence::create({engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, tool.panelOut)}));
  }
}

bool CleaningScene::grabTool(Tool& tool, const engine::TouchSet& touches) {
  if (tool.retired || !toolDrag.pickUp(tool.sprite, touches)) {
    return false;
  }
  // toolDrag is shared between tools, so each grab sets this tool's own drawing order.
  toolDrag.style.zWhileDragged = tool.dragZ;
  stopHint();
  return true;
}

int CleaningScene::moveTool(Tool& tool, Vec2 at, const std::vector<engine::Sprite*>& spots) {
  toolDrag.follow(at);
  // Called on each move, so start() has to cope with a sound already playing.
  tool.rubSound.start();
  return firstDirtySpot(spots, workingArea(tool.sprite, tool.area));
}

bool CleaningScene::rubSpot(const std::vector<engine::Sprite*>& spots, int index, int step) {
  // Lets the -1 that moveTool() returns for no spot be passed straight in.
  if (index < 0 || static_cast<std::size_t>(index) >= spots.size()) {
    return false;
  }
  const bool clean = rub(spots[static_cast<std::size_t>(index)], step);
  counter += clean ? 1 : 0;
  return clean;
}

bool CleaningScene::rubSpotPair(const std::vector<engine::Sprite*>& spots, const std::vector<engine::Sprite*>& partners,
                                int index, int step) {
  if (index < 0 || static_cast<std::size_t>(index) >= spots.size()) {
    return false;
  }
  const auto k = static_cast<std::size_t>(index);
  // A spot with no partner at its index is rubbed alone.
  const bool clean = rubPair(spots[k], k < partners.size() ? partners[k] : nullptr, step);
  counter += clean ? 1 : 0;
  return clean;
}

void CleaningScene::releaseTool(Tool& tool) {
  toolDrag.release();
  tool.rubSound.stop();
  keepClearOfWayOut(tool.sprite);
}

void CleaningScene::keepClearOfWayOut(engine::Node* node) const {
  static constexpr float kGap = 4;
  const kit::ResultPanel& panel = resultPanel();
  for (const engine::Node* button : {static_cast<const engine::Node*>(panel.backMapButton()),
                                     static_cast<const engine::Node*>(panel.continueButton())}) {
    if (button == nullptr || !button->isVisible() || button->scale() <= 0) {
      continue;
    }
    const engine::Rect out = button->worldBoundingBox();
    // Measured anew for each button, since the first one may have moved the node.
    const engine::Rect box = node->worldBoundingBox();
    if (!box.intersectsRect(out)) {
      continue;
    }
    // Takes the shorter way out, down or right. A node at x 700 to 800, y 100 to 220 against a
    // button at x 750 to 850, y 200 to 300 gives down 24 and right 154, so the node drops 24 and
    // ends 4 below the button.
    const float down = box.maxY() - out.minY() + kGap;
    const float right = out.maxX() - box.minX() + kGap;
    if (down <= right) {
      node->setPositionY(node->positionY() - down);
    } else {
      node->setPositionX(node->positionX() + right);
    }
  }
}

void CleaningScene::retireTool(Tool& tool) {
  // grabTool() refuses the tool from here on; sound and drag are ended too, as the tool may still
  // be held.
  tool.retired = true;
  tool.rubSound.stop();
  toolDrag.release();
  tool.sprite->stopAllActions();
  tool.sprite->runAction(engine::FadeOut::create(1));
}

// --- tapping ---------------------------------------------------------------------------------

void CleaningScene::beginTapStep(TapStep& step) {
  // A wait left from the step before would bring the hand back during the new one.
  stopActionByTag(kNextTapHintTag);
  // Keeps a pointer, not a copy, so the step must stay alive while it is the current one.
  tapStep_ = &step;
  tapped_.assign(step.objects.size(), false);
  counter = 0;
  hintTapStep(step);
}

void CleaningScene::hintTapStep(const TapStep& step) {
  if (step.hintObject < step.objects.size()) {
    loopHint(step.objects[step.hintObject]->position() + Vec2{50, -50}, 225, blinkGesture());
  }
}

bool CleaningScene::tapStepAt(Vec2 at) {
  TapStep* step = tapStep_;
  if (step == nullptr) {
    return false;
  }
  for (std::size_t i = 0; i < step->objects.size(); ++i) {
    engine::Sprite* object = step->objects[i];
    // Where boxes overlap, the first object in the list takes the tap.
    if (!object->boundingBox().containsPoint(at)) {
      continue;
    }
    stopHint();
    if (i < step->doneFrames.size()) {
      object->initWithSpriteFrame(step->doneFrames[i].get());
    }
    GlobalVar::playEffect(step->sound);
    // A repeated tap still plays the sound but does not count. With three objects, taps on 0, 0
    // and 2 leave the counter at 2; a tap on 1 then makes it 3 and completes the step.
    const bool counts = !tapped_[i];
    tapped_[i] = true;
    if (counts) {
      ++counter;
    }
    if (!counts || static_cast<std::size_t>(counter) != step->objects.size()) {
      hintNextTapLater();
      return false;
    }
    // Stopped before then(), which may begin the next step with a hint of its own.
    stopActionByTag(kNextTapHintTag);
    if (step->then) {
      step->then();
    }
    return true;
  }
  return false;
}

// --- hint hand -------------------------------------------------------------------------------

void CleaningScene::hintNextTapLater() {
  stopActionByTag(kNextTapHintTag);
  engine::Action* later = runAction(engine::Sequence::create(
      {engine::DelayTime::create(kit::IdleHint::kWaitSeconds), engine::CallFunc::create([this] {
         TapStep* step = tapStep_;
         // Looked up when the wait ends, so the hand goes to the first object still untapped at
         // that moment; with all tapped, nothing shows.
         const auto next = std::find(tapped_.begin(), tapped_.end(), false);
         if (step == nullptr || next == tapped_.end()) {
           return;
         }
         const engine::Sprite* object = step->objects[static_cast<std::size_t>(next - tapped_.begin())];
         loopHint(object->position() + Vec2{50, -50}, 225, blinkGesture());
       })}));
  later->setTag(kNextTapHintTag);
}

void CleaningScene::loopHint(Vec2 at, std::uint8_t opacity, engine::Action* gesture) {
  if (hintHand == nullptr) {
    return;
  }
  // The old gesture must stop first, or it would go on moving and fading the hand against the new
  // one.
  hintHand->stopAllActions();
  hintHand->setPosition(at);
  hintHand->setOpacity(opacity);
  hintHand->setVisible(true);
  hintHand->runAction(gesture);
}

void CleaningScene::stopHint() {
  if (hintHand != nullptr) {
    hintHand->stopAllActions();
    hintHand->setVisible(false);
  }
}

void CleaningScene::sparkleOver(const std::vector<engine::Sprite*>& spots, Vec2 offset) {
  for (engine::Sprite* s : spots) {
    PartikelSelesai(s->position() + offset);
  }
}

} // namespace cleaning
