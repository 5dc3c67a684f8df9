// Timed actions: a node's properties changed over time, instant steps, and their combinations.
//
// Every frame each running action advances by the frame's time. Interval actions map their elapsed
// time to a progress t in [0, 1] and apply update(t); a sequence maps its progress onto its parts,
// so an instant part fires in the frame in which its moment is reached and time left over in a frame
// passes on to the next part. Moves stack: each applies only its own change since its previous frame,
// starting from wherever the node is now.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;
class Animation;

class Action : public Ref {
public:
  // A fresh, unstarted action with the same parameters.
  [[nodiscard]] virtual Action* clone() const = 0;
  virtual void startWithTarget(Node* target);
  // Stops where it is; pending call-backs never fire.
  virtual void stop();
  virtual void step(float dt) = 0;
  [[nodiscard]] virtual bool isDone() const = 0;

  [[nodiscard]] Node* target() const { return target_; }
  [[nodiscard]] int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  [[nodiscard]] bool wasStopped() const { return stopped_; }

protected:
  Node* target_ = nullptr;
  bool stopped_ = false;

private:
  int tag_ = -1;
};

// An action with a duration (0 for instant ones), driven through update(progress).
class FiniteTimeAction : public Action {
public:
  [[nodiscard]] double duration() const { return duration_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  [[nodiscard]] bool isDone() const override { return stopped_ || done_; }
  // Applies the state at progress t (0 at the start, 1 at the end; eases may go beyond).
  virtual void update(double t) = 0;
  // Time of the last step that went past the end (for repeating without losing time).
  [[nodiscard]] double overflow() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0.0; }
  [[nodiscard]] FiniteTimeAction* cloneFinite() const { return static_cast<FiniteTimeAction*>(clone()); }

protected:
  explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}

private:
  double duration_;
  double elapsed_ = 0;
  bool done_ = false;
};

// --- moves (stacking) --------------------------------------------------------------------------

class MoveBy : public FiniteTimeAction {
public:
  static MoveBy* create(float duration, Vec2 delta);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

protected:
  MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
  Vec2 delta_;
  Vec2 start_;
  Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
  static MoveTo* create(float duration, Vec2 destination);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;

private:
  MoveTo(float duration, Vec2 destination) : MoveBy(duration, {}), destination_(destination) {}
  Vec2 destination_;
};

// At progress t, with f = (t * jumps) mod 1, the node is offset from its start by
// (delta.x * t, delta.y * t + 4 * height * f * (1 - f)).
class JumpBy : public FiniteTimeAction {
public:
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

protected:
  JumpBy(float duration, Vec2 delta, float height, int jumps)
      : FiniteTimeAction(duration), delta_(delta), height_(height), jumps_(jumps) {}
  Vec2 delta_;
  float height_;
  int jumps_;
  Vec2 start_;
  Vec2 previous_;
};

class JumpTo : public JumpBy {
public:
  static JumpTo* create(float duration, Vec2 destination, float height, int jumps);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;

private:
  JumpTo(float duration, Vec2 destination, float height, int jumps)
      : JumpBy(duration, {}, height, jumps), destination_(destination) {}
  Vec2 destination_;
};

struct BezierPath {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

// A cubic Bezier from the start, relative to it (BezierBy) or to absolute points (BezierTo).
class BezierBy : public FiniteTimeAction {
public:
  static BezierBy* create(float duration, const BezierPath& path);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

protected:
  BezierBy(float duration, const BezierPath& path) : FiniteTimeAction(duration), path_(path) {}
  BezierPath path_;
  Vec2 start_;
  Vec2 previous_;
};

class BezierTo : public BezierBy {
public:
  static BezierTo* create(float duration, const BezierPath& path);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;

private:
  BezierTo(float duration, const BezierPath& path) : BezierBy(duration, path), absolute_(path) {}
  BezierPath absolute_;
};

// --- scale, rotation, opacity, colour ----------------------------------------------------------

class ScaleTo : public FiniteTimeAction {
public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

protected:
  ScaleTo(float duration, float sx, float sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
  float endX_, endY_;
  float startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
  static ScaleBy* create(float duration, float factor);
  static ScaleBy* create(float duration, float factorX, float factorY);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;

private:
  ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, 1, 1), factorX_(fx), factorY_(fy) {}
  float factorX_, factorY_;
};

// Takes the shorter way round: the difference is brought into [-180, 180].
class RotateTo : public FiniteTimeAction {
public:
  static RotateTo* create(float duration, float degrees);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

private:
  RotateTo(float duration, float degrees) : FiniteTimeAction(duration), destination_(degrees) {}
  float destination_;
  float start_ = 0;
  float difference_ = 0;
};

class RotateBy : public FiniteTimeAction {
public:
  static RotateBy* create(float duration, float degrees);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

private:
  RotateBy(float duration, float degrees) : FiniteTimeAction(duration), delta_(degrees) {}
  float delta_;
  float start_ = 0;
};

class FadeTo : public FiniteTimeAction {
public:
  static FadeTo* create(float duration, std::uint8_t opacity);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

protected:
  FadeTo(float duration, std::uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}
  std::uint8_t end_;
  std::uint8_t start_ = 255;
};

// Fades from the current opacity to 255.
class FadeIn : public FadeTo {
public:
  static FadeIn* create(float duration);
  [[nodiscard]] Action* clone() const override;

private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades from the current opacity to 0.
class FadeOut : public FadeTo {
public:
  static FadeOut* create(float duration);
  [[nodiscard]] Action* clone() const override;

private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public FiniteTimeAction {
public:
  static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;

private:
  TintTo(float duration, Color3B to) : FiniteTimeAction(duration), end_(to) {}
  Color3B end_;
  Color3B start_;
};

// Blinks `times` times, evenly spread, ending with the visibility the node had at the start.
class Blink : public FiniteTimeAction {
public:
  static Blink* create(float duration, int times);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

private:
  Blink(float duration, int times) : FiniteTimeAction(duration), times_(times < 1 ? 1 : times) {}
  int times_;
  bool originalVisible_ = true;
};

class DelayTime : public FiniteTimeAction {
public:
  static DelayTime* create(float duration);
  [[nodiscard]] Action* clone() const override;
  void update(double t) override {}

private:
  explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
};

// Shows the animation's frames in turn, each for its delay; the last frame stays.
class Animate : public FiniteTimeAction {
public:
  static Animate* create(Animation* animation);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;
  [[nodiscard]] Animation* animation() const { return animation_.get(); }

private:
  explicit Animate(Animation* animation);
  Ptr<Animation> animation_;
  int shown_ = -1;
};

// --- instant actions ---------------------------------------------------------------------------

class InstantAction : public FiniteTimeAction {
public:
  void startWithTarget(Node* target) override;
  void update(double t) override;

protected:
  InstantAction() : FiniteTimeAction(0) {}
  virtual void fire() = 0;

private:
  bool fired_ = false;
};

class Show : public InstantAction {
public:
  static Show* create();
  [[nodiscard]] Action* clone() const override { return create(); }

private:
  Show() = default;
  void fire() override;
};

class Hide : public InstantAction {
public:
  static Hide* create();
  [[nodiscard]] Action* clone() const override { return create(); }

private:
  Hide() = default;
  void fire() override;
};

class ToggleVisibility : public InstantAction {
public:
  static ToggleVisibility* create();
  [[nodiscard]] Action* clone() const override { return create(); }

private:
  ToggleVisibility() = default;
  void fire() override;
};

class Place : public InstantAction {
public:
  static Place* create(Vec2 position);
  [[nodiscard]] Action* clone() const override { return create(position_); }

private:
  explicit Place(Vec2 p) : position_(p) {}
  void fire() override;
  Vec2 position_;
};

// Removes the node from its parent (stopping its actions and schedules).
class RemoveSelf : public InstantAction {
public:
  static RemoveSelf* create();
  [[nodiscard]] Action* clone() const override { return create(); }

private:
  RemoveSelf() = default;
  void fire() override;
};

class CallFunc : public InstantAction {
public:
  static CallFunc* create(std::function<void()> fn);
  [[nodiscard]] Action* clone() const override { return create(fn_); }

private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  void fire() override;
  std::function<void()> fn_;
};

// A call-back given the node the action runs on.
class CallFuncN : public InstantAction {
public:
  static CallFuncN* create(std::function<void(Node*)> fn);
  [[nodiscard]] Action* clone() const override { return create(fn_); }

private:
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  void fire() override;
  std::function<void(Node*)> fn_;
};

// A call-back given the node and a value fixed when the action was made.
class CallFuncValue : public InstantAction {
public:
  static CallFuncValue* create(std::function<void(Node*, int)> fn, int value);
  [[nodiscard]] Action* clone() const override { return create(fn_, value_); }

private:
  CallFuncValue(std::function<void(Node*, int)> fn, int value) : fn_(std::move(fn)), value_(value) {}
  void fire() override;
  std::function<void(Node*, int)> fn_;
  int value_;
};

// --- combinations ------------------------------------------------------------------------------

class Sequence : public FiniteTimeAction {
public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

private:
  explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
  std::vector<Ptr<FiniteTimeAction>> actions_;
  std::vector<double> starts_;
  std::size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

private:
  explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
  std::vector<Ptr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

class Repeat : public FiniteTimeAction {
public:
  static Repeat* create(FiniteTimeAction* action, int times);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

private:
  Repeat(FiniteTimeAction* action, int times);
  Ptr<FiniteTimeAction> inner_;
  int times_;
  int completed_ = 0;
};

// Restarts its action every time it ends, carrying over the time left in that frame.
class RepeatForever : public Action {
public:
  static RepeatForever* create(FiniteTimeAction* action);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  [[nodiscard]] bool isDone() const override { return stopped_; }

private:
  explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}
  Ptr<FiniteTimeAction> inner_;
};

// Runs an action on another node, as a part of this node's sequence.
class TargetedAction : public FiniteTimeAction {
public:
  static TargetedAction* create(Node* target, FiniteTimeAction* action);
  [[nodiscard]] Action* clone() const override;
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

private:
  TargetedAction(Node* target, FiniteTimeAction* action);
  Ptr<Node> forced_;
  Ptr<FiniteTimeAction> inner_;
};

// --- easing ------------------------------------------------------------------------------------

namespace easing {
inline constexpr double kBackAmount = 1.70158;
double backIn(double t);
double backOut(double t);
double bounceOut(double t);
} // namespace easing

class EaseAction : public FiniteTimeAction {
public:
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

protected:
  explicit EaseAction(FiniteTimeAction* inner);
  [[nodiscard]] virtual double ease(double t) const = 0;
  Ptr<FiniteTimeAction> inner_;
};

class EaseBackIn : public EaseAction {
public:
  static EaseBackIn* create(FiniteTimeAction* inner);
  [[nodiscard]] Action* clone() const override;

private:
  using EaseAction::EaseAction;
  [[nodiscard]] double ease(double t) const override { return easing::backIn(t); }
};

class EaseBackOut : public EaseAction {
public:
  static EaseBackOut* create(FiniteTimeAction* inner);
  [[nodiscard]] Action* clone() const override;

private:
  using EaseAction::EaseAction;
  [[nodiscard]] double ease(double t) const override { return easing::backOut(t); }
};

class EaseBounceOut : public EaseAction {
public:
  static EaseBounceOut* create(FiniteTimeAction* inner);
  [[nodiscard]] Action* clone() const override;

private:
  using EaseAction::EaseAction;
  [[nodiscard]] double ease(double t) const override { return easing::bounceOut(t); }
};

// --- the manager -------------------------------------------------------------------------------

// Holds every running action by its node and advances them each frame. Safe against call-backs
// that stop actions, remove nodes or start new actions while it walks them.
class ActionManager {
public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  Action* add(Action* action, Node* target);
  void remove(Action* action, Node* target);
  void removeByTag(int tag, Node* target);
  void removeAll(Node* target);
  void update(float dt);
  [[nodiscard]] std::size_t targetCount() const { return targets_.size(); }
  // Drops every action of every node (at shutdown).
  void clear();

private:
  void dropSlot(Node* target, std::size_t index);
  std::vector<Node*> targets_;
  Node* stepping_ = nullptr;
};

} // namespace engine
