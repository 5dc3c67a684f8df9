// A thing the child drags with a finger and that goes back where it was picked up unless it is
// dropped where it belongs: a passenger to the queue or to a desk, a stamp onto a passport, a bag
// onto the belt, an item into a tray, trash into the bin. A scene keeps one Drag per kind of thing
// it lets the child drag; the scene decides what a drop means, the Drag does the rest:
//
//   pickUp(item, at[, k])      touch begin: when the finger is on the item, it is held and its
//                              return point is where it stands; the pick-up sound plays
//   pickUpFirst(items, at, ok) the same for the first of `items` (in order) under the finger that
//                              `ok` allows; returns its index (-1: none)
//   follow(at)                 touch move: the held item on the finger, never below the floor, at
//                              the drag z (and scale)
//   isOver(target)             a drop test: the held item's box meets the target's box (or a zone)
//   flyBack([way])             a miss: the scene freezes, the fly-back sound plays and the item goes
//                              home (`way`, by default a move to the return point in the fly-back
//                              time); once home the scene thaws and the home call-back runs
//   release()                  touch end: the drag is over, the item stays where the scene put it
//
// What was picked up last (item(), index()) stays known after the drag, for what the scene does
// with it afterwards.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "core/SceneBase.h"
#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/node.h"

namespace kit {

struct DragStyle {
  // The held item's y never goes below this (a passenger stays on the floor).
  std::optional<float> floorY = std::nullopt;
  // Given to the held item at every move (drawn above the rest while dragged).
  std::optional<int> zWhileDragged = std::nullopt;
  std::optional<float> scaleWhileDragged = std::nullopt;
  // Played when an item is picked up, and when it flies back (nullptr: silent).
  const char* pickUpSound = "sfx/button1";
  const char* flyBackSound = "sfx/bendabalik";
  float flyBackSeconds = 0.5f;
};

class Drag {
public:
  // `home` runs once an item that flew back is home, after the scene has thawed.
  explicit Drag(SceneBase& scene, DragStyle how = {}, std::function<void()> home = {})
      : style(how), scene_(&scene), home_(std::move(home)) {}

  bool pickUp(engine::Node* item, engine::Vec2 at, int index = -1);
  template <class Items>
  int pickUpFirst(const Items& items, engine::Vec2 at, const std::function<bool(const engine::Node*)>& ok = {}) {
    int index = 0;
    for (engine::Node* item : items) {
      if ((!ok || ok(item)) && pickUp(item, at, index)) {
        return index;
      }
      ++index;
    }
    return -1;
  }

  void follow(engine::Vec2 at);
  [[nodiscard]] bool isOver(const engine::Node* target) const;
  [[nodiscard]] bool isOver(const engine::Rect& zone) const;
  void flyBack(engine::FiniteTimeAction* way = nullptr);
  // The default way home: a move to the return point in the fly-back time.
  [[nodiscard]] engine::FiniteTimeAction* wayHome() const;
  void release() { dragging_ = false; }

  [[nodiscard]] bool isDragging() const { return dragging_; }
  [[nodiscard]] engine::Node* item() const { return item_; }
  [[nodiscard]] int index() const { return index_; }
  [[nodiscard]] engine::Vec2 returnPoint() const { return returnPoint_; }

  // How this scene's drag behaves; a scene may tune it before a drag starts.
  DragStyle style;

private:
  SceneBase* scene_;
  std::function<void()> home_;
  engine::Node* item_ = nullptr;
  int index_ = -1;
  engine::Vec2 returnPoint_;
  bool dragging_ = false;
};

} // namespace kit
