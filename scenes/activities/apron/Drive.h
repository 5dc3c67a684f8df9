// Driving the airport car along an apron wider than the screen. The car keeps its place on the
// screen; the world (backgrounds, the plane, its doors, the stairs, the loader, the arrows, the
// foreground) scrolls past it while the child drags the car. Boarding drives it to the right, the
// arrival to the left; each scene decides where the apron ends (its limits), the drive does the
// rest:
//
//   begin(touches) touch begin: a finger on the car's area takes the wheel
//   step(touches)  touch move of that finger while driving: one step of the drive (below)
//   ignores(touches)  the touches are other fingers' while one drives: not the drive's to end
//   halt()         the world, the wheels and the car's sound stop where they are; the finger may
//                  still be on the car (a limit)
//   end()          touch end: halt(), and the drive is over
//   resetWorld()   every world node back where it started; shiftWorld(dx) pushes them all
//
// A step is sampled through the scene's freeze flag: the scene freezes for 0.2 s after each one, so
// at most one move is processed per 0.2 s. Each step starts on every world node one more endless
// move by (last touch x - touch x, 0) per 0.5 s while the earlier ones keep running, so the car
// goes faster the longer the child keeps dragging. The wheels turn a full turn every 0.5 s, forward
// (clockwise) when the finger goes right or stays, backward when it goes left. The car's sound loops
// from the first step until the drive halts.
#pragma once

#include <array>
#include <vector>

#include "core/SceneBase.h"
#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/LoopSound.h"

namespace apron {

// A wheel's turns, one every `seconds`, by `degrees` each (+360 clockwise, -360 counter-clockwise):
// `turns` of them, or forever.
[[nodiscard]] engine::FiniteTimeAction* wheelTurns(float seconds, float degrees, int turns);
[[nodiscard]] engine::Action* wheelTurning(float seconds, float degrees);

class Drive {
public:
  static constexpr float kSampleSeconds = 0.2f;
  static constexpr float kStepSeconds = 0.5f;
  static constexpr float kTurnSeconds = 0.5f;

  explicit Drive(SceneBase& scene) : scene_(&scene) {}

  // The nodes that scroll, the first of them the apron's first background piece (its x is where
  // the drive has got to). Their positions now are their start positions.
  void setWorld(std::vector<engine::Node*> nodes);
  void setCar(engine::Node* body, engine::Node* cart, std::array<engine::Node*, 2> wheels);

  // Left x = body.x - body.width / 2 - cart.width, bottom y = body.y - body.height / 2, width =
  // body.width + cart.width, height = 2 x body.height, from where the body and the cart stand now
  // and their unscaled sizes: the body and a strip of the cart's width in front of it (to its left).
  [[nodiscard]] engine::Rect carArea() const;

  // The first of the fingers on the car's area takes the wheel, unless another finger has it.
  bool begin(const engine::TouchSet& touches);
  void step(const engine::TouchSet& touches);
  void halt();
  void end();
  [[nodiscard]] bool ignores(const engine::TouchSet& touches) const { return driving_ && wheel_.ignores(touches); }

  void resetWorld();
  void shiftWorld(float dx);

  [[nodiscard]] bool isDriving() const { return driving_; }
  // The first background piece's x.
  [[nodiscard]] float worldX() const;
  // Last touch x minus touch x of the last step (0 before the first).
  [[nodiscard]] float lastStep() const { return dragStep_; }
  [[nodiscard]] const std::vector<engine::Node*>& world() const { return world_; }
  [[nodiscard]] const kit::LoopSound& sound() const { return carSound_; }
  // The car's sound off (the scene leaves).
  void stopSound() { carSound_.stop(); }

private:
  SceneBase* scene_;
  std::vector<engine::Node*> world_;
  std::vector<engine::Vec2> starts_;
  engine::Node* body_ = nullptr;
  engine::Node* cart_ = nullptr;
  std::array<engine::Node*, 2> wheels_{};
  engine::Vec2 lastTouch_;
  float dragStep_ = 0;
  bool driving_ = false;
  kit::Finger wheel_;
  kit::LoopSound carSound_{"sfx/mobil"};
};

} // namespace apron
