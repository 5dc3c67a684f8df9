// The base of the three cleaning games (waiting room, rest room, cabin). A game adds only its room:
// its layout, its phases and what ends each of them. What they share lives here, under the names the
// games use:
//
//   Sorting (drag with a return point):
//     setSortingItems(items)      the items to sort, in grab order; tag kTagTrash or kTagLost. Their
//                                 scales now are the scales they settle at in the basket.
//     trashBin, basketInner, basketFront  the drop targets (a room without basket leaves it null)
//     grabItem(at)                touch begin: the first item (in order) under the finger that is
//                                 not placed and runs no action; the hint hand goes
//     moveItem(at)                touch move: the held item at draggedItemZ, centred on the finger
//     dropItem()                  touch end: trash over the bin zone into the bin, a lost item on the
//                                 basket into its slot (each then sNaruh and CekTag), anything else
//                                 back to its return point with "sfx/bendabalik"
//     freezeOnDrop, returnSeconds, hideDropped  how a room's drops differ (defaults: the waiting
//                                 room's)
//     CekTag()                    after each accepted drop: thaws; the scene checks its counter
//     clearSortingArea(first)     the bin, the basket and the items from `first` on slide away
//     AnimasiTempatSampah()       the bin's lid opens and shuts
//
//   Tools (rubbing a spot clean):
//     Tool                        the tool sprite, its button and panel, its looping rub sound,
//                                 the part of it that wipes and its z while dragged
//     showToolButton(tool)        a phase opens: the button pops, the panel slides in (1 s)
//     AnimSudahPencetButton(tool) the button shrinks away and the panel slides out
//     grabTool(tool, at)          touch begin on the tool's box (whatever its opacity)
//     moveTool(tool, at, spots)   touch move: the tool on the finger at its drag z, the rub
//                                 sound looping; returns the first dirty spot its working area
//                                 meets (-1: none)
//     rubSpot(spots, i, step)     one rub; the counter counts the spot once clean
//     releaseTool(tool)           touch end: the rub sound stops; the tool stays where it is
//     retireTool(tool)            a group is clean: sound off, drag over, the tool fades out (1 s)
//
//   Hint hand and sparkles:
//     loopHint(at, opacity, gesture)  the hand at `at`, visible, running the gesture
//     stopHint()                  the hand stops and hides
//     PartikelSelesai(point)      one sparkle burst (sparkleSeconds long) at z 100
#pragma once

#include <vector>

#include "core/GlobalVar.h"
#include "engine/engine.h"
#include "scenes/kit/ActivityScene.h"
#include "scenes/sidegames/cleaning/Cleaning.h"

namespace cleaning {

struct Tool {
  // The drawing place a dragged tool keeps: it is not raised.
  static constexpr int kKeepZ = -1;

  explicit Tool(const char* rubSoundName, WorkingArea wipes = WorkingArea::WholeBox, int zWhileDragged = 1)
      : rubSound(rubSoundName), area(wipes), dragZ(zWhileDragged) {}
  engine::Sprite* sprite = nullptr;
  engine::ImageButton* button = nullptr;
  engine::Sprite* panel = nullptr;
  engine::Vec2 panelIn;
  engine::Vec2 panelOut;
  LoopSound rubSound;
  // The part of the tool that rubs, and its z while it is dragged (kKeepZ: unchanged).
  WorkingArea area;
  int dragZ;
};

template <class T> class CleaningScene : public kit::ActivityScene<T> {
public:
  // After each accepted drop (the item has settled and "sfx/naruh" played).
  virtual void CekTag() { this->unfreeze(); }

  void AnimasiTempatSampah() {
    if (trashBin != nullptr) {
      trashBin->runAction(lidAnimation());
    }
  }

  void PartikelSelesai(engine::Vec2 point) { this->addChild(sparkleBurst(point, sparkleSeconds), kSparkleZ); }

  [[nodiscard]] int progressCounter() const { return counter; }
  [[nodiscard]] int selectedItem() const { return selectedIndex; }
  [[nodiscard]] bool isDragging() const { return dragFlag; }

protected:
  explicit CleaningScene(const kit::PanelStyle& style) : kit::ActivityScene<T>(kit::PassengerVariant{}, style) {}

  // --- sorting -------------------------------------------------------------------------------
  void setSortingItems(const std::vector<engine::Sprite*>& list) {
    items = list;
    itemScales.clear();
    itemKinds.clear();
    for (engine::Sprite* s : items) {
      itemScales.push_back(s->scale());
      itemKinds.push_back(s->tag());
    }
  }

  bool grabItem(engine::Vec2 at) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      engine::Sprite* s = items[i];
      if (s->tag() == kTagDone || s->numberOfRunningActions() > 0 || !s->boundingBox().containsPoint(at)) {
        continue;
      }
      selectedIndex = static_cast<int>(i);
      dragFlag = true;
      returnPoint = s->position();
      stopHint();
      return true;
    }
    return false;
  }

  void moveItem(engine::Vec2 at) {
    engine::Sprite* s = heldItem();
    if (s == nullptr) {
      return;
    }
    s->setZOrder(draggedItemZ);
    s->setPosition(at);
  }

  void dropItem() {
    engine::Sprite* s = heldItem();
    dragFlag = false;
    if (s == nullptr) {
      return;
    }
    using engine::Sequence;
    using engine::Spawn;
    const engine::Rect box = s->boundingBox();
    if (trashBin != nullptr && s->tag() == kTagTrash && box.intersectsRect(binZone(trashBin))) {
      if (freezeOnDrop) {
        this->freeze = true;
      }
      s->setZOrder(0);
      trashBin->setZOrder(1);
      s->setPosition(trashBin->position() + engine::Vec2{0, 50});
      ++counter;
      std::vector<engine::FiniteTimeAction*> steps{
          Spawn::create({engine::ScaleTo::create(0.3f, 0), engine::MoveBy::create(0.3f, {0, -100})}),
          this->callback(&SceneBase::sNaruh)};
      if (hideDropped) {
        steps.push_back(engine::Hide::create());
      }
      steps.push_back(this->callback(&CleaningScene::CekTag));
      s->runAction(Sequence::create(steps));
      s->setTag(kTagDone);
      AnimasiTempatSampah();
    } else if (basketInner != nullptr && s->tag() == kTagLost && box.intersectsRect(basketInner->boundingBox())) {
      if (freezeOnDrop) {
        this->freeze = true;
      }
      s->setZOrder(0);
      s->setTag(kTagDone);
      s->setPosition(basketInner->position() + engine::Vec2{0, 50});
      ++counter;
      s->runAction(Sequence::create({Spawn::create({engine::MoveTo::create(0.3f, basketSlot(selectedIndex)),
                                                    engine::ScaleTo::create(0.3f, itemScales[selectedIndex])}),
                                     this->callback(&SceneBase::sNaruh), this->callback(&CleaningScene::CekTag)}));
    } else {
      this->freeze = true;
      GlobalVar::playEffect("sfx/bendabalik");
      s->runAction(
          Sequence::create({engine::MoveTo::create(returnSeconds, returnPoint), this->callback(&SceneBase::unfreeze)}));
    }
  }

  // The bin, the basket and the items from `first` on leave the room (1 s, ease-back-in).
  void clearSortingArea(std::size_t first) {
    auto away = [](engine::Node* n, engine::Vec2 to) {
      if (n != nullptr) {
        n->runAction(engine::EaseBackIn::create(engine::MoveTo::create(1, to)));
      }
    };
    for (std::size_t i = first; i < items.size(); ++i) {
      away(items[i], kBasketAway);
    }
    away(basketInner, kBasketAway);
    away(basketFront, kBasketFrontAway);
    away(trashBin, kBinAway);
  }

  // --- tools ---------------------------------------------------------------------------------
  void showToolButton(Tool& tool) {
    using engine::Sequence;
    if (tool.button != nullptr) {
      tool.button->runAction(Sequence::create(
          {engine::DelayTime::create(0.5f), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1))}));
    }
    if (tool.panel != nullptr) {
      tool.panel->runAction(engine::MoveTo::create(0.5f, tool.panelIn));
    }
  }

  void AnimSudahPencetButton(Tool& tool) {
    using engine::Sequence;
    if (tool.button != nullptr) {
      tool.button->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 0)));
    }
    if (tool.panel != nullptr) {
      tool.panel->runAction(
          Sequence::create({engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, tool.panelOut)}));
    }
  }

  bool grabTool(Tool& tool, engine::Vec2 at) {
    if (tool.sprite == nullptr || !tool.sprite->boundingBox().containsPoint(at)) {
      return false;
    }
    dragFlag = true;
    returnPoint = tool.sprite->position();
    stopHint();
    return true;
  }

  // The tool follows the finger at its drag z with its rub sound looping; returns the first dirty
  // spot its working area meets, -1 when none.
  int moveTool(Tool& tool, engine::Vec2 at, const std::vector<engine::Sprite*>& spots) {
    if (tool.dragZ != Tool::kKeepZ) {
      tool.sprite->setZOrder(tool.dragZ);
    }
    tool.sprite->setPosition(at);
    tool.rubSound.start();
    return firstDirtySpot(spots, workingArea(tool.sprite, tool.area));
  }

  // One rub on spots[index]; the progress counter counts the spot once it is clean.
  bool rubSpot(const std::vector<engine::Sprite*>& spots, int index, int step) {
    if (index < 0 || static_cast<std::size_t>(index) >= spots.size()) {
      return false;
    }
    const bool clean = rub(spots[static_cast<std::size_t>(index)], step);
    counter += clean ? 1 : 0;
    return clean;
  }

  void releaseTool(Tool& tool) {
    dragFlag = false;
    tool.rubSound.stop();
  }

  void retireTool(Tool& tool) {
    tool.rubSound.stop();
    dragFlag = false;
    tool.sprite->stopAllActions();
    tool.sprite->runAction(engine::FadeOut::create(1));
  }

  // --- hint hand -----------------------------------------------------------------------------
  void loopHint(engine::Vec2 at, std::uint8_t opacity, engine::Action* gesture) {
    if (hintHand == nullptr) {
      return;
    }
    hintHand->stopAllActions();
    hintHand->setPosition(at);
    hintHand->setOpacity(opacity);
    hintHand->setVisible(true);
    hintHand->runAction(gesture);
  }

  void stopHint() {
    if (hintHand != nullptr) {
      hintHand->stopAllActions();
      hintHand->setVisible(false);
    }
  }

  // One burst at each spot's position plus `offset`.
  void sparkleOver(const std::vector<engine::Sprite*>& spots, engine::Vec2 offset) {
    for (engine::Sprite* s : spots) {
      PartikelSelesai(s->position() + offset);
    }
  }

  [[nodiscard]] engine::Sprite* heldItem() const {
    return selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < items.size()
               ? items[static_cast<std::size_t>(selectedIndex)]
               : nullptr;
  }

  // Lost items take the basket's slots in their order among the items.
  [[nodiscard]] engine::Vec2 basketSlot(int itemIndex) const {
    int k = 0;
    for (int i = 0; i < itemIndex && i < static_cast<int>(items.size()); ++i) {
      k += itemKinds[static_cast<std::size_t>(i)] == kTagLost ? 1 : 0;
    }
    return kBasketSlots[k < 5 ? k : 4];
  }

  static constexpr engine::Vec2 kBasketAway{-168, 62};
  static constexpr engine::Vec2 kBasketFrontAway{-173, 54};
  static constexpr engine::Vec2 kBinAway{1230, 133};

  std::vector<engine::Sprite*> items;
  std::vector<float> itemScales;
  std::vector<int> itemKinds;
  engine::Sprite* trashBin = nullptr;
  engine::Sprite* basketInner = nullptr;
  engine::Sprite* basketFront = nullptr;
  engine::Sprite* hintHand = nullptr;
  int draggedItemZ = 2;
  // An accepted drop freezes the scene until CekTag; a rejected one flies back in returnSeconds.
  bool freezeOnDrop = true;
  float returnSeconds = 0.5f;
  // Trash that went into the bin is hidden once it has shrunk away (before CekTag).
  bool hideDropped = false;
  float sparkleSeconds = 0.3f;

  bool dragFlag = false;
  int selectedIndex = -1;
  int counter = 0;
  engine::Vec2 returnPoint;
};

} // namespace cleaning
