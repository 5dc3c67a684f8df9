// The airport car's driver: his head above the car body, "gfx/OmTigoKepala.png", two 166 x 166
// frames side by side (a at (0, 0), b at (166, 0)). He looks ahead (b) and now and then blinks (a):
// b, b, b, b, b, a, b, b at 0.2 s a frame, over and over. Tapped, he nods with a word ("sfx/sopir"),
// at most once a second: in any phase, while the scene is frozen and under the result panel too.
#pragma once

#include "core/SceneBase.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

namespace apron {

class Driver {
public:
  static constexpr float kFrameSeconds = 0.2f;
  static constexpr float kNodDepth = 10;
  static constexpr float kNodHalfSeconds = 0.5f;
  static constexpr int kNods = 2;
  // A tap is answered again this long after the last one.
  static constexpr float kReadyAgainSeconds = 1;

  explicit Driver(SceneBase& scene) : scene_(&scene) {}

  // The head at `at` showing frame a, added to `parent` at z.
  engine::Sprite* addHead(engine::Node* parent, engine::Vec2 at, int z);
  [[nodiscard]] engine::Sprite* head() const { return head_; }

  // animOmTigo: the blinking, forever.
  void animate();
  // The head's actions stop. A nod under way is undone, so the head never stays sunk in the car.
  void stop();
  // A touch at `at`: on the head while the driver is ready, "sfx/sopir" and the nod (down 10 and up
  // again in 1 s, twice); ready again a second later. Returns whether it was answered.
  bool tap(engine::Vec2 at);
  // bOmFinish: ready for the next tap.
  void finish() { ready_ = true; }
  [[nodiscard]] bool isReady() const { return ready_; }

private:
  SceneBase* scene_;
  engine::Sprite* head_ = nullptr;
  // The head only ever moves sideways, except when it nods.
  float restY_ = 0;
  bool ready_ = true;
};

} // namespace apron
