// The game's hint hand where nothing else shows a child what to do: after a few seconds without a
// touch (and no finger left on the glass) it shows the gesture, a finger dragging a thing to where it goes, over and
// over, and the first touch hides it. A child who plays on never sees it; one who stops sees it again after the same
// wait, until the scene says the child has done it.
//
//   add(parent, z) / use(hand)  the hand "gfx/TanganPointer.png" made (hidden), or a scene's own
//   showDrag(from, to)     from now on: after kWaitSeconds without a touch the hand drags from
//                          `from` to `to` (the fingertip on them), until the next touch
//   showDrag(leg)          the same, the two points asked of `leg` each time the hand shows (a
//                          world that scrolls, a car that moves)
//   touched()              every touch begin: the hand hides and the wait starts again
//   stop()                 done: the hand hides and waits no more
#pragma once

#include <functional>
#include <utility>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace kit {

class IdleHint {
public:
  static constexpr const char* kPicture = "gfx/TanganPointer.png";
  static constexpr float kWaitSeconds = 4;
  // The hand's middle from its fingertip.
  static constexpr engine::Vec2 kFingertip{40, -30};

  engine::Sprite* add(engine::Node* parent, int z);
  void use(engine::Sprite* hand);

  // From, to.
  using Leg = std::pair<engine::Vec2, engine::Vec2>;

  void showDrag(engine::Vec2 from, engine::Vec2 to);
  void showDrag(std::function<Leg()> leg);
  void touched();
  void stop();

  [[nodiscard]] bool isWaiting() const { return armed_; }
  [[nodiscard]] bool isShowing() const { return hand_ != nullptr && hand_->isVisible(); }
  [[nodiscard]] engine::Sprite* hand() const { return hand_; }

private:
  void hide();
  void waitThenShow();
  void showNow();

  engine::Sprite* hand_ = nullptr;
  std::function<Leg()> leg_;
  bool armed_ = false;
};

} // namespace kit
