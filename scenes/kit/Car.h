// The airport car that three scenes drive (the gate shuttle, boarding and arrival): the drive, its
// wheels and its driver. The car keeps its place on the screen; the world (the terminal, the apron
// and what stands on it) scrolls past while the child drags the car, and each scene decides where
// its world ends. What differs between the scenes is a style: where a finger takes the wheel,
// whether a step forward stops the wheels' earlier turns, how long the driver looks ahead between
// blinks and how often he nods.
//
// The drive:
//   begin(touches)   touch begin: the first finger on the car's area takes the wheel, unless
//                    another finger has it
//   step(touches)    touch move of that finger while driving: sample(), then roll()
//   sample(touches)  the first half of a step: the car's sound loops on, the step is measured and
//                    the scene freezes for the sample time; false when the move is not the wheel's
//   roll()           the second half: the world and the wheels take the step measured
//   ignores(touches) the touches are other fingers' while one drives: not the drive's to end
//   lifted(touches)  touch end, also while the scene is frozen: the wheel's finger among them ends
//                    the drive; whether it did
//   halt()           the world, the wheels and the car's sound stop where they are; the finger may
//                    still be on the car (a limit)
//   end()            touch end: halt(), and the drive is over
//   resetWorld()     every world node back where it started; shiftWorld(dx) pushes them all
//
// A step is sampled through the scene's freeze flag: the scene freezes for 0.2 s after each one, so
// at most one move is taken per 0.2 s. Each step starts on every world node one more endless move
// by (last touch x - touch x, 0) per 0.5 s while the earlier ones keep running, so the car goes
// faster the longer the child keeps dragging. The wheels turn a full turn every 0.5 s, forward
// (clockwise) when the finger goes right or stays, backward when it goes left (wheelDegrees). The
// car's sound loops from the first step until the drive halts.
//
// A drive is its finger's, from the touch that takes the wheel until it lifts: a new touch never
// drives on an old drive, even one whose lift the scene never saw (it comes with the same finger's
// id, from somewhere else): the old drive ends there, and a touch in the sky took the car 640 points
// back by the old touch's x.
#pragma once

#include <array>
#include <vector>

#include "core/SceneBase.h"
#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "scenes/kit/Drag.h"
#include "scenes/kit/IdleHint.h"
#include "scenes/kit/LoopSound.h"

namespace kit {

// A wheel's turns, one every `seconds`, by `degrees` each (+360 clockwise, -360 counter-clockwise):
// `turns` of them, or forever.
[[nodiscard]] engine::FiniteTimeAction* wheelTurns(float seconds, float degrees, int turns);
[[nodiscard]] engine::Action* wheelTurning(float seconds, float degrees);
// A wheel's turn for a drag step (last touch x - touch x): +360, forward, for a step of 0 or less
// (the finger went right or stayed), -360 for a step above 0 (it went left).
[[nodiscard]] float wheelDegrees(float step);

// Where a finger takes the wheel.
enum class WheelArea {
  // The body's box (the shuttle, whose passengers sit right behind it).
  Body,
  // The body and a strip of the cart's width in front of it (to its left), twice the body's height:
  // a child takes the cart for the car.
  BodyAndCart,
};

struct DriveStyle {
  WheelArea area = WheelArea::BodyAndCart;
  // A step forward leaves the wheels' turns going on running beside its own in place of stopping
  // them first (the newest sets the wheel's angle, so they still turn once every 0.5 s); a step
  // backward always stops them first.
  bool leaveTurnsOnForward = false;
};

class Drive {
public:
  static constexpr float kSampleSeconds = 0.2f;
  static constexpr float kStepSeconds = 0.5f;
  static constexpr float kTurnSeconds = 0.5f;

  explicit Drive(SceneBase& scene, DriveStyle how = {}) : scene_(&scene), style_(how) {}

  // The nodes that scroll, the first of them the one whose x tells where the drive has got to.
  // Their positions now are their start positions.
  void setWorld(std::vector<engine::Node*> nodes);
  // `cart` may be nullptr where the style's area is the body alone.
  void setCar(engine::Node* body, engine::Node* cart, std::array<engine::Node*, 2> wheels);

  // The style's area from where the body and the cart stand now. BodyAndCart: left x = body.x -
  // body.width / 2 - cart.width, bottom y = body.y - body.height / 2, width = body.width +
  // cart.width, height = 2 x body.height, from their unscaled sizes.
  [[nodiscard]] engine::Rect carArea() const;

  bool begin(const engine::TouchSet& touches);
  void step(const engine::TouchSet& touches);
  bool sample(const engine::TouchSet& touches);
  void roll();
  void halt();
  void end();
  [[nodiscard]] bool ignores(const engine::TouchSet& touches) const { return driving_ && wheel_.ignores(touches); }
  bool lifted(const engine::TouchSet& touches);

  void resetWorld();
  void shiftWorld(float dx);

  [[nodiscard]] bool isDriving() const { return driving_; }
  // The first world node's x.
  [[nodiscard]] float worldX() const;
  // Last touch x minus touch x of the last step (0 before the first).
  [[nodiscard]] float lastStep() const { return dragStep_; }
  [[nodiscard]] const std::vector<engine::Node*>& world() const { return world_; }
  [[nodiscard]] const LoopSound& sound() const { return carSound_; }
  // The car's sound off (the scene leaves, or a step goes nowhere).
  void stopSound() { carSound_.stop(); }

private:
  SceneBase* scene_;
  DriveStyle style_;
  std::vector<engine::Node*> world_;
  std::vector<engine::Vec2> starts_;
  engine::Node* body_ = nullptr;
  engine::Node* cart_ = nullptr;
  std::array<engine::Node*, 2> wheels_{};
  engine::Vec2 lastTouch_;
  // Where the touch on the wheel began: the same finger's id from elsewhere is a new touch.
  engine::Vec2 wheelStart_;
  float dragStep_ = 0;
  bool driving_ = false;
  Finger wheel_;
  LoopSound carSound_{"sfx/mobil"};
};

// What shows a child that the car is to be dragged, and which way it goes, where the scene shows
// nothing of it: an arrow beside the car's front pointing the way, blinking, put away at the first
// step that way; and the hint hand (IdleHint) dragging the car that way after a few seconds without
// a touch, until the drive has got there.
//
//   add(parent, z, arrow)  the hand and, unless nullptr, the arrow picture, both hidden
//   show(way)              the drive begins: `way` +1, the finger goes right, or -1, left
//   showBy(leg)            the hand alone, its leg asked of `leg` each time it shows (a scene whose
//                          way changes)
//   stepped(step)          a step of the drive (Drive::lastStep): one the right way puts the arrow away
//   touched()              every touch begin: the hand hides and waits again
//   done()                 the drive has got there: arrow and hand go
class DriveHint {
public:
  // How far the hand drags the car, and how far the arrow stands from the car's front.
  static constexpr float kHandReach = 220;
  static constexpr float kArrowGap = 70;

  explicit DriveHint(const Drive& drive) : drive_(&drive) {}

  void add(engine::Node* parent, int z, const char* arrowPicture = nullptr);
  void show(float way);
  void showBy(std::function<IdleHint::Leg()> leg);
  void stepped(float step);
  void touched() { hand_.touched(); }
  void done();

  [[nodiscard]] engine::Sprite* arrow() const { return arrow_; }
  [[nodiscard]] const IdleHint& hand() const { return hand_; }

private:
  const Drive* drive_;
  IdleHint hand_;
  engine::Sprite* arrow_ = nullptr;
  float way_ = 1;
};

struct DriverStyle {
  // One round of looking ahead and blinking, at 0.2 s a frame: five frames ahead (b), the blink
  // (a), then ahead again for the rest of the round.
  int blinkRoundFrames = 8;
  // A tap's nods: down 10 and up again in 1 s, so many times.
  int nods = 2;
};

// The car's driver: his head above the car body, "gfx/OmTigoKepala.png", two 166 x 166 frames side
// by side (a at (0, 0), b at (166, 0)). He looks ahead (b) and now and then blinks (a). Tapped, he
// nods with a word ("sfx/sopir"), at most once a second; the scene decides in which phases a tap
// reaches him.
class Driver {
public:
  static constexpr float kFrameSeconds = 0.2f;
  static constexpr float kNodDepth = 10;
  static constexpr float kNodHalfSeconds = 0.5f;
  // A tap is answered again this long after the last one.
  static constexpr float kReadyAgainSeconds = 1;

  explicit Driver(SceneBase& scene, DriverStyle how = {}) : scene_(&scene), style_(how) {}

  // The head at `at` showing frame a, added to `parent` at z.
  engine::Sprite* addHead(engine::Node* parent, engine::Vec2 at, int z);
  [[nodiscard]] engine::Sprite* head() const { return head_; }

  // The blinking, forever.
  void animate();
  // The head's actions stop. A nod under way is undone, so the head never stays sunk in the car.
  void stop();
  // A touch at `at`: on the head while the driver is ready, "sfx/sopir" and the nods; ready again a
  // second later. Returns whether it was answered.
  bool tap(engine::Vec2 at);
  // Ready for the next tap.
  void finish() { ready_ = true; }
  [[nodiscard]] bool isReady() const { return ready_; }

private:
  SceneBase* scene_;
  DriverStyle style_;
  engine::Sprite* head_ = nullptr;
  // The head only ever moves sideways, except when it nods.
  float restY_ = 0;
  bool ready_ = true;
};

} // namespace kit
