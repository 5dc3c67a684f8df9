/*
 * Changes nodes over time: position, scale, rotation, opacity, colour, visibility and sprite
 * frame, and runs call-backs between them. FiniteTimeAction::step adds up frame times and hands
 * update a progress from 0 to 1; the combinations and easings turn that progress into one for the
 * actions inside them, which they drive through update. startWithTarget has to come before either
 * call, because it reads the node's current values and resets the run state. ActionManager keeps
 * the started actions in slots on their node, holds a reference to both, steps them once a frame
 * and lets go of those that are done.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

namespace {
// Frame times are sums of 1/60 s; a part ends when its end is reached within this margin, so that
// thirty frames complete a 0.5 s wait in the thirtieth frame and not the thirty-first.
constexpr double kTimeEpsilon = 1e-6;

// Works in double so that a falling value does not wrap: from 200 to 100 at t = 0.25 gives 175.
// The clamp keeps the cast in range when t lies outside 0 to 1.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, double t) {
  const double v = a + (static_cast<double>(b) - a) * t;
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Cubic Bézier in one coordinate. At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8; at t = 1
// only d is left, so a path ends exactly on its end point.
float bezierAt(float a, float b, float c, float d, double t) {
  const double u = 1 - t;
  return static_cast<float>(u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d);
}
} // namespace

// --- base --------------------------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
  target_ = target;
  // Clearing the flag lets one object run again, which Repeat and RepeatForever rely on when they
  // stop and restart their inner action.
  stopped_ = false;
}

void Action::stop() {
  stopped_ = true;
}

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

void FiniteTimeAction::step(float dt) {
  if (done_ || stopped_) {
    return;
  }
  elapsed_ += dt;
  // An action of no length meets this in its first step, so the division below never sees a zero
  // duration.
  if (elapsed_ + kTimeEpsilon >= duration_) {
    // Set before update, so code called from the last update already finds the action marked done.
    done_ = true;
    update(1.0);
  } else {
    update(elapsed_ / duration_);
  }
}

// --- moves -------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) {
  return pooled(new MoveBy(duration, delta));
}
// A clone is built from the creation values alone; elapsed time and start position are not carried
// over, so it begins from the start on whatever node it is given.
Action* MoveBy::clone() const {
  return create(static_cast<float>(duration()), delta_);
}

void MoveBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = previous_ = target->position();
}

// For example, a move by 100 from x = 0 puts the node at 50 at t = 0.5. If something else then
// shifts it to 60, start_ becomes 10 and t = 0.6 gives 70. Two moves on one node therefore add up
// instead of overwriting each other.
void MoveBy::update(double t) {
  // Whatever moved the node since our last frame (another move, the scene's code) is kept.
  start_ += target_->position() - previous_;
  const Vec2 p = start_ + Vec2{static_cast<float>(delta_.x * t), static_cast<float>(delta_.y * t)};
  target_->setPosition(p);
  previous_ = p;
}

MoveTo* MoveTo::create(float duration, Vec2 destination) {
  return pooled(new MoveTo(duration, destination));
}
// Copies the destination and not delta_, which depends on where the run began.
Action* MoveTo::clone() const {
  return create(static_cast<float>(duration()), destination_);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The way to go is fixed here, and the inherited update keeps foreign movement, so a node pushed
  // by 10 during the move ends 10 away from the destination.
  delta_ = destination_ - target->position();
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  return pooled(new JumpBy(duration, delta, height, jumps));
}
Action* JumpBy::clone() const {
  return create(static_cast<float>(duration()), delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = previous_ = target->position();
}

void JumpBy::update(double t) {
  // f is the progress within the current jump, and 4f(1 - f) rises from 0 to 1 at its middle and
  // back. With two jumps, t = 0.25 gives f = 0.5, the full height. At t = 1 a whole number of
  // jumps leaves f = 0, so the node lands exactly on delta_.
  const double f = std::fmod(t * jumps_, 1.0);
  const double y = height_ * 4 * f * (1 - f) + delta_.y * t;
  const double x = delta_.x * t;
  start_ += target_->position() - previous_;
  const Vec2 p = start_ + Vec2{static_cast<float>(x), static_cast<float>(y)};
  target_->setPosition(p);
  previous_ = p;
}

JumpTo* JumpTo::create(float duration, Vec2 destination, float height, int jumps) {
  return pooled(new JumpTo(duration, destination, height, jumps));
}
Action* JumpTo::clone() const {
  return create(static_cast<float>(duration()), destination_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Comes after the base start and replaces delta_ on each start, so a repeated JumpTo measures
  // again from where the node then is.
  delta_ = destination_ - target->position();
}

BezierBy* BezierBy::create(float duration, const BezierPath& path) {
  return pooled(new BezierBy(duration, path));
}
Action* BezierBy::clone() const {
  return create(static_cast<float>(duration()), path_);
}

void BezierBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = previous_ = target->position();
}

void BezierBy::update(double t) {
  // The path is relative to the node's start, hence 0 as the first point; start_ is added
  // afterwards.
  const float x = bezierAt(0, path_.control1.x, path_.control2.x, path_.end.x, t);
  const float y = bezierAt(0, path_.control1.y, path_.control2.y, path_.end.y, t);
  start_ += target_->position() - previous_;
  const Vec2 p = start_ + Vec2{x, y};
  target_->setPosition(p);
  previous_ = p;
}

BezierTo* BezierTo::create(float duration, const BezierPath& path) {
  return pooled(new BezierTo(duration, path));
}
Action* BezierTo::clone() const {
  return create(static_cast<float>(duration()), absolute_);
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  const Vec2 from = target->position();
  // The inherited update wants points relative to the start. absolute_ stays untouched, so a clone
  // or a second run can work them out again from another position.
  path_ = {absolute_.control1 - from, absolute_.control2 - from, absolute_.end - from};
}

// --- scale, rotation, opacity, colour ----------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
  return pooled(new ScaleTo(duration, scale, scale));
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return pooled(new ScaleTo(duration, scaleX, scaleY));
}
Action* ScaleTo::clone() const {
  return create(static_cast<float>(duration()), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  startX_ = target->scaleX();
  startY_ = target->scaleY();
}

// Sets the scale outright from the values read at the start, so unlike the moves it overwrites a
// scale set by other code during the run.
void ScaleTo::update(double t) {
  target_->setScale(static_cast<float>(startX_ + (endX_ - startX_) * t),
                    static_cast<float>(startY_ + (endY_ - startY_) * t));
}

ScaleBy* ScaleBy::create(float duration, float factor) {
  return pooled(new ScaleBy(duration, factor, factor));
}
ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return pooled(new ScaleBy(duration, factorX, factorY));
}
Action* ScaleBy::clone() const {
  return create(static_cast<float>(duration()), factorX_, factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // The end is computed from the scale found at each start, so repeats multiply: a factor of 2
  // repeated three times takes a scale of 1 to 8.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
  return pooled(new RotateTo(duration, degrees));
}
Action* RotateTo::clone() const {
  return create(static_cast<float>(duration()), destination_);
}

void RotateTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->rotation();
  // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
  // node turns on to 370 rather than back through 180; the last frame then sets 10.
  float diff = std::fmod(destination_ - start_, 360.0f);
  if (diff > 180) {
    diff -= 360;
  } else if (diff < -180) {
    diff += 360;
  }
  difference_ = diff;
}

void RotateTo::update(double t) {
  // The last frame lands on the destination itself rather than on an equivalent angle.
  target_->setRotation(t == 1.0 ? destination_ : static_cast<float>(start_ + difference_ * t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return pooled(new RotateBy(duration, degrees));
}
Action* RotateBy::clone() const {
  return create(static_cast<float>(duration()), delta_);
}

void RotateBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->rotation();
}

// The angle is not reduced to the shorter way, so 720 degrees makes two full turns.
void RotateBy::update(double t) {
  target_->setRotation(static_cast<float>(start_ + delta_ * t));
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  return pooled(new FadeTo(duration, opacity));
}
Action* FadeTo::clone() const {
  return create(static_cast<float>(duration()), end_);
}

void FadeTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->opacity();
}

void FadeTo::update(double t) {
  // An easing can pass a t outside 0 to 1. Without the clamp a fade from 100 to 200 could run past
  // 200 before coming back.
  target_->setOpacity(lerpByte(start_, end_, std::clamp(t, 0.0, 1.0)));
}

FadeIn* FadeIn::create(float duration) {
  return pooled(new FadeIn(duration));
}
Action* FadeIn::clone() const {
  return create(static_cast<float>(duration()));
}
FadeOut* FadeOut::create(float duration) {
  return pooled(new FadeOut(duration));
}
Action* FadeOut::clone() const {
  return create(static_cast<float>(duration()));
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return pooled(new TintTo(duration, {r, g, b}));
}
Action* TintTo::clone() const {
  return create(static_cast<float>(duration()), end_.r, end_.g, end_.b);
}

void TintTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->color();
}

void TintTo::update(double t) {
  // One clamped progress serves all three channels, so an easing that overshoots cannot push the
  // colour past its end.
  const double k = std::clamp(t, 0.0, 1.0);
  target_->setColor({lerpByte(start_.r, end_.r, k), lerpByte(start_.g, end_.g, k), lerpByte(start_.b, end_.b, k)});
}

Blink* Blink::create(float duration, int times) {
  return pooled(new Blink(duration, times));
}
Action* Blink::clone() const {
  return create(static_cast<float>(duration()), times_);
}

void Blink::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

void Blink::update(double t) {
  // At t = 1 the fmod below would land on the start of a slice and leave the node in the opposite
  // state, so the end is handled apart.
  if (t >= 1.0) {
    target_->setVisible(originalVisible_);
    return;
  }
  // Each of the `times` slices shows the opposite state in its first half and the original in its
  // second, so the node blinks `times` times and ends as it began.
  const double slice = 1.0 / times_;
  // With two blinks a slice is 0.5: a visible node is hidden for t below 0.25, shown up to 0.5,
  // hidden up to 0.75 and shown again to the end.
  const double within = std::fmod(t, slice);
  target_->setVisible(within < slice / 2 ? !originalVisible_ : originalVisible_);
}

// Puts the visibility back, so a blink cut short in its hidden half does not leave the node
// hidden. Before a first start there may be no node to restore.
void Blink::stop() {
  if (target_ != nullptr) {
    target_->setVisible(originalVisible_);
  }
  FiniteTimeAction::stop();
}

DelayTime* DelayTime::create(float duration) {
  return pooled(new DelayTime(duration));
}
Action* DelayTime::clone() const {
  return create(static_cast<float>(duration()));
}

// The length is taken from the animation once, here; without an animation the action has no length
// and update shows nothing.
Animate::Animate(Animation* animation)
    : FiniteTimeAction(animation != nullptr ? animation->duration() : 0), animation_(animation) {}

Animate* Animate::create(Animation* animation) {
  return pooled(new Animate(animation));
}
Action* Animate::clone() const {
  return create(animation_.get());
}

void Animate::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // No frame has this index, so the first update of each run sets its frame even if the previous
  // run ended on the same one.
  shown_ = -1;
}

void Animate::update(double t) {
  // The kind check is what makes the cast to Sprite below valid; on other nodes the action just
  // lets its time pass.
  if (!animation_ || animation_->frames().empty() || target_->kind() != NodeKind::Sprite) {
    return;
  }
  const auto count = static_cast<int>(animation_->frames().size());
  // Each frame gets an equal share. Of four frames, t = 0.5 shows index 2, and t = 1 would give 4
  // and is held at 3. The margin keeps a t rounded just below a boundary from showing the earlier
  // frame.
  const int index = std::clamp(static_cast<int>(std::floor(t * count + kTimeEpsilon)), 0, count - 1);
  if (index != shown_) {
    shown_ = index;
    static_cast<Sprite*>(target_)->setDisplayFrame(animation_->frames()[static_cast<std::size_t>(index)].get());
  }
}

// --- instant actions ---------------------------------------------------------------------------

void InstantAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  fired_ = false;
}

void InstantAction::update(double t) {
  if (!fired_) {
    // Set before fire, so a call-back that leads back into update cannot fire the action twice in
    // one run.
    fired_ = true;
    fire();
  }
}

Show* Show::create() {
  return pooled(new Show());
}
void Show::fire() {
  target_->setVisible(true);
}
Hide* Hide::create() {
  return pooled(new Hide());
}
void Hide::fire() {
  target_->setVisible(false);
}
ToggleVisibility* ToggleVisibility::create() {
  return pooled(new ToggleVisibility());
}
void ToggleVisibility::fire() {
  target_->setVisible(!target_->isVisible());
}
Place* Place::create(Vec2 position) {
  return pooled(new Place(position));
}
void Place::fire() {
  target_->setPosition(position_);
}
RemoveSelf* RemoveSelf::create() {
  return pooled(new RemoveSelf());
}
void RemoveSelf::fire() {
  target_->removeFromParent(true);
}
CallFunc* CallFunc::create(std::function<void()> fn) {
  return pooled(new CallFunc(std::move(fn)));
}
void CallFunc::fire() {
  // Calling an empty std::function throws, so an action made without a function does nothing
  // instead.
  if (fn_) {
    fn_();
  }
}
CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  return pooled(new CallFuncN(std::move(fn)));
}
void CallFuncN::fire() {
  if (fn_) {
    fn_(target_);
  }
}
CallFuncValue* CallFuncValue::create(std::function<void(Node*, int)> fn, int value) {
  return pooled(new CallFuncValue(std::move(fn), value));
}
void CallFuncValue::fire() {
  if (fn_) {
    fn_(target_, value_);
  }
}

// --- combinations ------------------------------------------------------------------------------

namespace {
double totalDuration(const std::vector<FiniteTimeAction*>& actions) {
  double sum = 0;
  for (const FiniteTimeAction* a : actions) {
    sum += a != nullptr ? a->duration() : 0;
  }
  return sum;
}

double longestDuration(const std::vector<FiniteTimeAction*>& actions) {
  double longest = 0;
  for (const FiniteTimeAction* a : actions) {
    longest = std::max(longest, a != nullptr ? a->duration() : 0);
  }
  return longest;
}

// Repeat::create and TargetedAction::create return null for a null action; dropping such parts
// here lets the combination run with the rest, and lets the constructors use each part unchecked.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> kept;
  for (FiniteTimeAction* a : actions) {
    if (a != nullptr) {
      kept.push_back(a);
    }
  }
  return kept;
}

// Each part carries its own run state, so a copied combination needs copies of its parts and
// cannot share them.
template <class Holder> std::vector<FiniteTimeAction*> cloned(const std::vector<Holder>& actions) {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(actions.size());
  for (const auto& a : actions) {
    copies.push_back(a->cloneFinite());
  }
  return copies;
}
} // namespace

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(totalDuration(actions)) {
  double at = 0;
  for (FiniteTimeAction* a : actions) {
    actions_.emplace_back(a);
    starts_.push_back(at);
    at += a->duration();
  }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return pooled(new Sequence(withoutNulls(actions)));
}
Action* Sequence::clone() const {
  return create(cloned(actions_));
}

// Starts no part yet. Each is started by update when its turn comes, so it reads the node as the
// parts before it left it.
void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::update(double t) {
  const double now = std::max(0.0, t) * duration();
  // One long frame can finish several parts. With lengths 0.5, 0 and 1, t = 0.4 means 0.6 s: the
  // first part ends, the instant one fires, and the third gets a progress of 0.1.
  while (current_ < actions_.size()) {
    FiniteTimeAction* part = actions_[current_].get();
    if (!currentStarted_) {
      part->startWithTarget(target_);
      currentStarted_ = true;
    }
    const double end = starts_[current_] + part->duration();
    // The test on t finishes the remaining parts on the last update even if the summed times round
    // short. A part of no length ends here too and never reaches the division below.
    if (now + kTimeEpsilon >= end || t >= 1.0) {
      part->update(1.0);
      if (stopped_) {
        return; // a call-back stopped this sequence: nothing after it may run
      }
      // Stopped before the next part starts, because a stop may write to the node, as Blink's
      // does, and would undo what the next part has set.
      part->stop();
      ++current_;
      currentStarted_ = false;
      continue;
    }
    part->update((now - starts_[current_]) / part->duration());
    return;
  }
}

void Sequence::stop() {
  // Only the current part can be running: the earlier ones were stopped as they ended and the
  // later ones have not been started.
  if (current_ < actions_.size() && currentStarted_) {
    actions_[current_]->stop();
  }
  FiniteTimeAction::stop();
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(longestDuration(actions)) {
  for (FiniteTimeAction* a : actions) {
    actions_.emplace_back(a);
  }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return pooled(new Spawn(withoutNulls(actions)));
}
Action* Spawn::clone() const {
  return create(cloned(actions_));
}

void Spawn::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  // All parts start together, so each reads the node's values before any of them has changed it.
  for (auto& a : actions_) {
    a->startWithTarget(target);
  }
}

void Spawn::update(double t) {
  const double now = std::max(0.0, t) * duration();
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) {
      continue;
    }
    FiniteTimeAction* part = actions_[i].get();
    // Each part runs at its own pace. With lengths 1 and 2, t = 0.25 means 0.5 s and gives them
    // 0.5 and 0.25; at t = 0.5 the shorter one gets its final 1.0.
    const bool ends = t >= 1.0 || now + kTimeEpsilon >= part->duration();
    part->update(ends ? 1.0 : now / part->duration());
    if (stopped_) {
      return;
    }
    if (ends) {
      // A finished part gets no more updates, so it does not keep writing its end value while the
      // longer parts run on.
      finished_[i] = true;
      part->stop();
    }
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // finished_ is empty until the first start, so stopping a Spawn that never ran touches none of
    // its parts.
    if (i < finished_.size() && !finished_[i]) {
      actions_[i]->stop();
    }
  }
  FiniteTimeAction::stop();
}

// Reads the action's length at once, so create has to turn null away first. A negative count
// becomes zero, which gives an action of no length that never starts its inner one.
Repeat::Repeat(FiniteTimeAction* action, int times)
    : FiniteTimeAction(action->duration() * std::max(times, 0)), inner_(action), times_(std::max(times, 0)) {}

Repeat* Repeat::create(FiniteTimeAction* action, int times) {
  if (action == nullptr) {
    return nullptr;
  }
  return pooled(new Repeat(action, times));
}
Action* Repeat::clone() const {
  return create(inner_->cloneFinite(), times_);
}

void Repeat::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  completed_ = 0;
  if (times_ > 0) {
    inner_->startWithTarget(target);
  }
}

void Repeat::update(double t) {
  const double passes = std::max(0.0, t) * times_;
  // Each pass gets its final update even when a frame skips over it. With three passes, t = 0.9
  // means 2.7: two are completed and the third gets 0.7. An inner action of no length runs all its
  // passes in a single frame.
  while (completed_ < times_ && (passes + kTimeEpsilon >= completed_ + 1 || t >= 1.0)) {
    inner_->update(1.0);
    // Checked before the restart, which would otherwise set the inner action going again after a
    // call-back had stopped the repeat.
    if (stopped_) {
      return;
    }
    inner_->stop();
    ++completed_;
    if (completed_ < times_) {
      inner_->startWithTarget(target_);
    }
  }
  if (completed_ < times_) {
    inner_->update(std::max(0.0, passes - completed_));
  }
}

void Repeat::stop() {
  if (completed_ < times_) {
    inner_->stop();
  }
  FiniteTimeAction::stop();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  if (action == nullptr) {
    return nullptr;
  }
  return pooled(new RepeatForever(action));
}
Action* RepeatForever::clone() const {
  return create(inner_->cloneFinite());
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  if (stopped_) {
    return;
  }
  inner_->step(dt);
  // An inner action of no length runs once a frame rather than spinning within one.
  while (!stopped_ && inner_->isDone() && !inner_->wasStopped()) {
    // Read before the restart, which sets the elapsed time back to 0. The time left over goes into
    // the next pass, so the rhythm does not drift: an inner action of 0.1 s and a frame of 0.25 s
    // give two whole passes and a third that is 0.05 s in.
    const double left = inner_->overflow();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (inner_->duration() <= 0) {
      break;
    }
    inner_->step(static_cast<float>(left));
  }
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

TargetedAction::TargetedAction(Node* target, FiniteTimeAction* action)
    : FiniteTimeAction(action->duration()), forced_(target), inner_(action) {}

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
  if (target == nullptr || action == nullptr) {
    return nullptr;
  }
  return pooled(new TargetedAction(target, action));
}
Action* TargetedAction::clone() const {
  // The copy acts on the same forced node, whatever node it is later added to.
  return create(forced_.get(), inner_->cloneFinite());
}

void TargetedAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Only the inner action gets the forced node. The outer one stays with the node it was added to,
  // and the manager looks at that node alone when it decides whether to step.
  inner_->startWithTarget(forced_.get());
}

void TargetedAction::update(double t) {
  inner_->update(t);
}

void TargetedAction::stop() {
  inner_->stop();
  FiniteTimeAction::stop();
}

// --- easing ------------------------------------------------------------------------------------

double easing::backIn(double t) {
  const double s = kBackAmount;
  // For a positive s this dips below 0 before it rises to 1, which draws the node back first.
  // Inner actions must therefore bear a negative progress.
  return t * t * ((s + 1) * t - s);
}

// backIn mirrored, 1 - backIn(1 - t): it goes past 1 and settles back on it.
double easing::backOut(double t) {
  const double s = kBackAmount;
  const double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

// Four parabolas that meet at 1. 7.5625 is 2.75 squared, so the first reaches 1 at t = 1/2.75; the
// next ones dip to 0.75, 0.9375 and 0.984375 and each comes back to 1, the last at t = 1.
double easing::bounceOut(double t) {
  if (t < 1 / 2.75) {
    return 7.5625 * t * t;
  }
  if (t < 2 / 2.75) {
    const double u = t - 1.5 / 2.75;
    return 7.5625 * u * u + 0.75;
  }
  if (t < 2.5 / 2.75) {
    const double u = t - 2.25 / 2.75;
    return 7.5625 * u * u + 0.9375;
  }
  const double u = t - 2.625 / 2.75;
  return 7.5625 * u * u + 0.984375;
}

EaseAction::EaseAction(FiniteTimeAction* inner) : FiniteTimeAction(inner->duration()), inner_(inner) {}

void EaseAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseAction::update(double t) {
  // The end is passed as exactly 1.0 and not as a computed value, since RotateTo compares with 1.0
  // to land on its destination and the combinations finish their parts on it.
  inner_->update(t >= 1.0 ? 1.0 : ease(t));
}

void EaseAction::stop() {
  inner_->stop();
  FiniteTimeAction::stop();
}

EaseBackIn* EaseBackIn::create(FiniteTimeAction* inner) {
  // The null check has to stand before the constructor, which reads the inner action's length.
  return inner != nullptr ? pooled(new EaseBackIn(inner)) : nullptr;
}
Action* EaseBackIn::clone() const {
  return create(inner_->cloneFinite());
}
EaseBackOut* EaseBackOut::create(FiniteTimeAction* inner) {
  return inner != nullptr ? pooled(new EaseBackOut(inner)) : nullptr;
}
Action* EaseBackOut::clone() const {
  return create(inner_->cloneFinite());
}
EaseBounceOut* EaseBounceOut::create(FiniteTimeAction* inner) {
  return inner != nullptr ? pooled(new EaseBounceOut(inner)) : nullptr;
}
Action* EaseBounceOut::clone() const {
  return create(inner_->cloneFinite());
}

// --- the manager -------------------------------------------------------------------------------

ActionManager::~ActionManager() {
  clear();
}

// Returns the action that really runs, which is a copy when the given one was still running; a
// caller that wants to remove it later needs this pointer. A null action or node starts nothing.
Action* ActionManager::add(Action* action, Node* target) {
  if (action == nullptr || target == nullptr) {
    return nullptr;
  }
  if (action->target() != nullptr && !action->isDone()) {
    // One action object runs on one node; a second node gets its own copy.
    log::error("an action already running was started again; running a copy");
    action = action->clone();
  }
  // This reference belongs to the slot, and dropSlot gives it back.
  action->retain();
  target->actionSlots().push_back(action);
  if (!target->inActionList) {
    target->inActionList = true;
    // One reference for the node's place in the list, however many actions it has; it keeps the
    // node alive until update or clear takes it off.
    target->retain();
    targets_.push_back(target);
  }
  action->startWithTarget(target);
  return action;
}

void ActionManager::dropSlot(Node* target, std::size_t index) {
  auto& slots = target->actionSlots();
  Action* action = slots[index];
  if (action == nullptr) {
    return;
  }
  // While update walks this node's slots, erasing would shift the later actions down and one would
  // miss its step, so the slot is only emptied.
  if (target == stepping_) {
    slots[index] = nullptr; // compacted once the node's step is over
  } else {
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(index));
  }
  action->stop();
  // Comes last, since it may free the action; by then no slot points to it.
  action->release();
}

void ActionManager::remove(Action* action, Node* target) {
  auto& slots = target->actionSlots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] == action) {
      dropSlot(target, i);
      return;
    }
  }
}

// Drops only the first action with the tag; a second one with the same tag keeps running. Slots
// can be null while the node is being stepped.
void ActionManager::removeByTag(int tag, Node* target) {
  auto& slots = target->actionSlots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] != nullptr && slots[i]->tag() == tag) {
      dropSlot(target, i);
      return;
    }
  }
}

void ActionManager::removeAll(Node* target) {
  auto& slots = target->actionSlots();
  // Goes backwards so that an erase moves only slots already dealt with. The size is checked again
  // in case dropping one action takes others with it.
  for (std::size_t i = slots.size(); i-- > 0;) {
    if (i < slots.size()) {
      dropSlot(target, i);
    }
  }
}

void ActionManager::update(float dt) {
  // Both counts are taken beforehand, so nodes and actions added by call-backs during this update
  // get their first step in the next one. Indexes are used because such additions may move the
  // vectors' storage.
  const std::size_t count = targets_.size();
  for (std::size_t n = 0; n < count; ++n) {
    Node* target = targets_[n];
    // A node that is not running keeps its actions where they are, and they go on from there once
    // it runs again.
    if (!target->isRunning()) {
      continue;
    }
    stepping_ = target;
    auto& slots = target->actionSlots();
    const std::size_t actionCount = slots.size();
    for (std::size_t i = 0; i < actionCount && i < slots.size(); ++i) {
      Action* action = slots[i];
      if (action == nullptr) {
        continue;
      }
      // A call-back may remove the very action that is running it; this reference keeps the object
      // alive until its step has returned.
      const Ptr<Action> keep(action);
      action->step(dt);
      // The slot is compared again because the step may already have dropped the action, which
      // must not be released a second time.
      if (i < slots.size() && slots[i] == action && action->isDone()) {
        dropSlot(target, i);
      }
    }
    stepping_ = nullptr;
    std::erase(slots, nullptr);
  }
  // Nodes left without actions leave the list (and may be freed here).
  std::vector<Node*> idle;
  std::erase_if(targets_, [&idle](Node* t) {
    if (t->actionSlots().empty()) {
      t->inActionList = false;
      // Only collected here and released after the erase, because freeing a node in the middle of
      // it could reach back into the list being changed.
      idle.push_back(t);
      return true;
    }
    return false;
  });
  for (Node* t : idle) {
    t->release();
  }
}

void ActionManager::clear() {
  std::vector<Node*> targets;
  // Empties the member list first, so the loops below work on a list that nothing called from them
  // can alter.
  targets.swap(targets_);
  for (Node* t : targets) {
    removeAll(t);
    t->inActionList = false;
  }
  // The nodes are let go in a second pass, once the actions on all of them have been stopped, so
  // none is freed by this list while another's actions are still being dropped.
  for (Node* t : targets) {
    t->release();
  }
}

} // namespace engine
