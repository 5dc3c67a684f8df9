// A thing the child drags with a finger and that goes back where it was picked up unless it is
// dropped where it belongs: a passenger to the queue or to a desk, a stamp onto a passport, a bag
// onto the belt, an item into a tray, trash into the bin. A scene keeps one Drag per kind of thing
// it lets the child drag; the scene decides what a drop means, the Drag does the rest:
//
//   pickUp(item, touches[, k]) touch begin: when a finger of `touches` is on the item, it is held
//                              by that finger and its return point is where it stands; the
//                              pick-up sound plays
//   pickUpFirst(items, touches, ok)  the same for the first of `items` (in order) under a finger
//                              that `ok` allows; returns its index (-1: none)
//   pickUpTopmost(items, touches, ok)  the same for the one of them drawn on top under a finger:
//                              what the child sees there and reaches for
//   follow(at)                 touch move: the held item at the finger, never below the floor, at
//                              the drag z (and scale)
//   isOver(target)             a drop test: the held item's box meets the target's box (or a zone)
//   flyBack([way])             a miss: the scene freezes, the fly-back sound plays and the item goes
//                              home (`way`, by default a move to the return point in the fly-back
//                              time); once home the scene thaws and the home call-back runs
//   release()                  touch end: the drag is over, the item stays where the scene put it
//
// One finger carries one piece, and a scene's pieces go one at a time: while a finger carries a
// piece of any of the scene's drags, no drag of that scene picks up anything more, and the moves
// and ends of every other finger are not the piece's: a scene's move and end handlers take their
// point from dragTouch, which leaves them out. The scenes are made for one piece in the hand (a
// drop or a fly-back freezes the whole scene), and a small child gains little from two at once; a
// second finger on another piece or on the floor, or a palm on the glass, changes nothing for the
// piece carried, and buttons take any finger as before. A finger whose end never reached the scene
// carries nothing any more: the next touch answers for its piece.
//
// What was picked up last (item(), index()) stays known after the drag, for what the scene does
// with it afterwards.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneBase.h"
#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/input.h"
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
  // The item's visible children are part of it for a finger (a bag's colour tag, a passenger's
  // speech balloon), not only its own picture.
  bool childrenTouch = false;
};

// The first of `touches` on `item`: on its box, or with `withChildren` on the box of one of its
// visible children (one shrunk to nothing has none); nullptr when none is.
[[nodiscard]] const engine::Touch* touchOnItem(const engine::TouchSet& touches, const engine::Node* item,
                                               bool withChildren);
// Of `items` that `ok` allows, the one drawn on top under a finger of `touches` (by its children too,
// with `withChildren`); nullptr when none is under a finger.
[[nodiscard]] engine::Node* topmostUnder(const std::vector<engine::Node*>& items, const engine::TouchSet& touches,
                                         bool withChildren, const std::function<bool(const engine::Node*)>& ok = {});
// `a` is drawn over `b`: of two nodes of one parent the one of the higher z, or of one z the one
// given it later; otherwise as their ancestors below the parent they share.
[[nodiscard]] bool drawnAbove(const engine::Node* a, const engine::Node* b);

// The first of `touches` on `box`, nullptr when none is.
[[nodiscard]] const engine::Touch* touchOn(const engine::TouchSet& touches, const engine::Rect& box);

// One finger followed from the touch that takes hold until it lifts: a drag's, a car's wheel, a
// scroll of the world. A finger that lifted unseen (its end never reached the scene) holds nothing;
// a touch that begins with its id is a new one.
class Finger {
public:
  void take(const engine::Touch& touch) { id_ = touch.id; }
  void letGo() { id_.reset(); }
  // Its touch among `touches` (its move or its end), nullptr when it is not among them or holds
  // nothing.
  [[nodiscard]] const engine::Touch* in(const engine::TouchSet& touches) const;
  // It holds, on the screen, and `touches` are other fingers': what the holder leaves alone.
  [[nodiscard]] bool ignores(const engine::TouchSet& touches) const;
  // It holds and is still on the screen.
  [[nodiscard]] bool holds() const;

private:
  std::optional<int> id_;
};

class Drag {
public:
  // `home` runs once an item that flew back is home, after the scene has thawed.
  explicit Drag(SceneBase& scene, DragStyle how = {}, std::function<void()> home = {});
  Drag(const Drag&) = delete;
  Drag& operator=(const Drag&) = delete;
  ~Drag();

  bool pickUp(engine::Node* item, const engine::TouchSet& touches, int index = -1);
  template <class Items>
  int pickUpFirst(const Items& items, const engine::TouchSet& touches,
                  const std::function<bool(const engine::Node*)>& ok = {}) {
    int index = 0;
    for (engine::Node* item : items) {
      if ((!ok || ok(item)) && pickUp(item, touches, index)) {
        return index;
      }
      ++index;
    }
    return -1;
  }

  template <class Items>
  int pickUpTopmost(const Items& items, const engine::TouchSet& touches,
                    const std::function<bool(const engine::Node*)>& ok = {}) {
    const std::vector<engine::Node*> all(std::begin(items), std::end(items));
    engine::Node* top = topmostUnder(all, touches, style.childrenTouch, ok);
    const auto at = std::find(all.begin(), all.end(), top);
    const int index = static_cast<int>(at - all.begin());
    return top != nullptr && pickUp(top, touches, index) ? index : -1;
  }

  void follow(engine::Vec2 at);
  [[nodiscard]] bool isOver(const engine::Node* target) const;
  [[nodiscard]] bool isOver(const engine::Rect& zone) const;
  void flyBack(engine::FiniteTimeAction* way = nullptr);
  // The default way home: a move to the return point in the fly-back time.
  [[nodiscard]] engine::FiniteTimeAction* wayHome() const;
  void release();

  [[nodiscard]] bool isDragging() const { return dragging_; }
  [[nodiscard]] engine::Node* item() const { return item_; }
  [[nodiscard]] int index() const { return index_; }
  [[nodiscard]] engine::Vec2 returnPoint() const { return returnPoint_; }

  // How this scene's drag behaves; a scene may tune it before a drag starts.
  DragStyle style;

  // The pieces of `scene` held by no finger on the screen (what random play looks for after every
  // step), one line each: a drag that still carries what its finger let go of unseen, and a piece a
  // drag took another in place of while it still carried it, left hanging.
  [[nodiscard]] static std::vector<std::string> strandedIn(const SceneBase& scene);

private:
  friend const engine::Touch* dragTouch(const SceneBase& scene, const engine::TouchSet& touches);

  // A finger carries a piece of one of the scene's drags: no drag of the scene takes more.
  [[nodiscard]] bool handBusy(const engine::TouchSet& touches) const;

  SceneBase* scene_;
  std::function<void()> home_;
  engine::Node* item_ = nullptr;
  int index_ = -1;
  engine::Vec2 returnPoint_;
  bool dragging_ = false;
  Finger finger_;
  // A piece left hanging: taken over by another while carried.
  std::optional<std::string> abandoned_;
};

// The touch of `touches` that `scene`'s drags answer to in a move or an end: the finger carrying a
// piece of theirs, nullptr when that finger is not among them (another finger moved or lifted:
// nothing of the drags' is to be done); while no finger carries one, the first of them.
[[nodiscard]] const engine::Touch* dragTouch(const SceneBase& scene, const engine::TouchSet& touches);

} // namespace kit
