/*
 * Picks the next command of a random play session from what the simulator's scene shows at that
 * moment. Each call of Player::next yields one Command, taken first from the queue of planned
 * steps, then from the grown-up at the gate, then from the choices for a hand with fingers down,
 * and last from those for a free hand. The chosen command is booked into the set of held fingers
 * and the background flag, which steer the next call. The random draws come from one seeded
 * sequence, so adding, dropping or reordering a draw changes the rest of a session for the same
 * seed.
 */
#include "tools/soak/player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GateQuestions.h"
#include "engine/engine.h"
#include "hosts/common/scene_walk.h"
#include "hosts/sim/simulator.h"
#include "tools/soak/gate_screen.h"
#include "tools/soak/watch.h"

namespace soak {

namespace {

using hosts::script::Command;
using hosts::script::Verb;

constexpr engine::Rect kScreen{0, 0, hosts::script::kScreen.width, hosts::script::kScreen.height};
constexpr double kFrame = hosts::script::kFrameSeconds;

// Something on screen a finger can land on: its box as far as it is on the screen.
struct Target {
  engine::Rect box;
  bool button = false;
  // A way out of the scene: pressed less often than the rest, so that a scene is played for a while.
  bool wayOut = false;
};

// A box wholly off the screen comes out with a width or height of 0, not a negative one, and
// targetsOn drops it. A box from x -50 to 30 keeps 0 to 30, so its centre is a point a finger can
// reach.
engine::Rect clipped(const engine::Rect& box) {
  const float x0 = std::max(box.minX(), kScreen.minX());
  const float y0 = std::max(box.minY(), kScreen.minY());
  const float x1 = std::min(box.maxX(), kScreen.maxX());
  const float y1 = std::min(box.maxY(), kScreen.maxY());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool leavesTheScene(const std::string& picture) {
  return std::any_of(std::begin(kWayOut), std::end(kWayOut), [&](const char* p) { return picture == p; });
}

std::vector<Target> targetsOn(engine::Scene* scene) {
  std::vector<Target> all;
  for (engine::Node* n : hosts::nodesInDrawingOrder(scene)) {
    const engine::NodeKind kind = n->kind();
    if (kind != engine::NodeKind::Sprite && kind != engine::NodeKind::Label && kind != engine::NodeKind::Button) {
      continue;
    }
    if (!n->isVisibleOnScreen()) {
      continue;
    }
    const engine::Rect box = clipped(n->worldBoundingBox());
    if (box.size.width <= 0 || box.size.height <= 0) {
      continue;
    }
    all.push_back({box, kind == engine::NodeKind::Button, leavesTheScene(n->pictureName())});
  }
  return all;
}

// A whole number of frames, so that the script's times are exact.
double frames(std::uint64_t n) {
  return static_cast<double>(n) * kFrame;
}

Command tapAt(engine::Vec2 at) {
  Command c;
  c.verb = Verb::Tap;
  c.at = at;
  return c;
}

Command waitFor(double seconds) {
  Command c;
  c.verb = Verb::Wait;
  c.seconds = seconds;
  return c;
}

Command plain(Verb verb) {
  Command c;
  c.verb = verb;
  return c;
}

// The button showing `picture`, when it is up at its full size with its centre on the screen.
std::optional<engine::Vec2> readyButton(const sim::Simulator& sim, const std::string& picture) {
  for (const engine::Node* n : sim.nodesShowing(picture)) {
    const engine::Vec2 at = n->worldBoundingBox().center();
    // The margin below 1 lets through a scale that ends a hair short of full size through float
    // rounding.
    if (n->scale() >= 0.999f && kScreen.containsPoint(at)) {
      return at;
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<engine::Vec2> wayOutButton(const sim::Simulator& sim) {
  for (const char* picture : kWayOut) {
    for (const engine::Node* n : sim.nodesShowing(picture)) {
      const engine::Rect box = n->worldBoundingBox();
      const engine::Vec2 at = box.center();
      // Unlike readyButton this asks for no full scale: a button still growing counts as soon as
      // its box has some area. The order of kWayOut decides when several show.
      if (box.size.width > 0 && box.size.height > 0 && kScreen.containsPoint(at)) {
        return at;
      }
    }
  }
  return std::nullopt;
}

bool hasWayOutButton(const sim::Simulator& sim) {
  return std::any_of(std::begin(kWayOut), std::end(kWayOut),
                     [&](const char* picture) { return !sim.nodesShowing(picture).empty(); });
}

Command Player::next(const sim::Simulator& sim, const Watch& watch) {
  // The coin is tossed once per visit, not per step, so a grown-up who takes over stays for the
  // whole visit. In other scenes the && skips the draw and the flag falls to false.
  if (watch.visit() != gateVisit_) {
    gateVisit_ = watch.visit();
    grownUp_ = watch.sceneName() == "ScenePersetujuan" && random_.chance(0.5);
  }
  Command c;
  // Planned steps go before everything else, so a palm's later fingers and a tap's release follow
  // their first touch with nothing in between.
  if (!planned_.empty()) {
    c = planned_.front();
    planned_.pop_front();
  } else if (auto grownUp = grownUp_ && !backgrounded_ && fingers_.empty() ? grownUpStep(sim, watch) : std::nullopt) {
    c = *grownUp;
  } else if (!fingers_.empty()) {
    c = heldFingerStep(sim);
  } else {
    c = childStep(sim);
  }
  switch (c.verb) {
  case Verb::Background:
    // The device cancels the touches on the screen as the game goes.
    backgrounded_ = true;
    // Left in the map, these fingers would send the next calls to heldFingerStep, which has no way
    // to bring the game back; only childStep sends Foreground.
    fingers_.clear();
    planned_.clear();
    break;
  case Verb::Foreground:
    backgrounded_ = false;
    break;
  case Verb::Touch:
  case Verb::Move:
    // The point kept is the one onScreen returns, not the raw c.at, and heldFingerStep later lifts
    // the finger there.
    fingers_[c.finger] = hosts::script::onScreen(c.at);
    break;
  case Verb::Release:
    fingers_.erase(c.finger);
    break;
  // Tap and Drag end here too: they leave no finger down after their step, so the map stays as it
  // was.
  default:
    break;
  }
  severalFingers_ += fingers_.size() >= 2 ? 1 : 0;
  return c;
}

int Player::freeFinger() const {
  for (int k = 0; k < kFingers; ++k) {
    if (!fingers_.contains(k)) {
      return k;
    }
  }
  return -1;
}

int Player::anyFinger() {
  auto it = fingers_.begin();
  // At least one finger must be down, or below(0) would divide by zero. heldFingerStep, the only
  // caller, runs only then.
  std::advance(it, static_cast<long>(random_.below(fingers_.size())));
  return it->first;
}

// Plays one tap or wait per call and reads the gate afresh each time, so no progress is stored. An
// empty result hands the step to childStep.
std::optional<Command> Player::grownUpStep(const sim::Simulator& sim, const Watch& watch) {
  if (watch.sceneName() != "ScenePersetujuan" || engine::director().isInTransition()) {
    return std::nullopt;
  }
  const GateScreen gate = readGate(sim.scene());
  if (gate.questions.size() != 3) {
    return waitFor(frames(15));
  }
  std::string wanted;
  // A wrong answer is undone before anything else is pressed, one tap per step until those left
  // are right.
  if (!gate.rightSoFar()) {
    wanted = "gfx/ButtonUndo1.png";
  } else if (gate.letters.size() < gate.questions.size()) {
    // The number of answers entered is also the index of the next question: with one entered,
    // questions[1] is asked. Letter 3 gives 'A' + 2, the picture gfx/ButtonChooseC1.png.
    const int letter = gate::expectedLetter(gate.questions[gate.letters.size()]);
    wanted = std::string("gfx/ButtonChoose") + static_cast<char>('A' + letter - 1) + "1.png";
  } else {
    wanted = "gfx/ButtonOpen2.png";
  }
  if (const auto at = readyButton(sim, wanted)) {
    return tapAt(*at);
  }
  // Still popping in.
  return waitFor(frames(15));
}

Command Player::heldFingerStep(const sim::Simulator& sim) {
  const std::uint64_t roll = random_.below(100);
  const std::vector<Target> targets = targetsOn(sim.scene());
  const auto somewhere = [&] {
    return !targets.empty() && random_.chance(0.5)
               ? targets[random_.below(targets.size())].box.center()
               : engine::Vec2{static_cast<float>(random_.between(-100, kScreen.maxX() + 100)),
                              static_cast<float>(random_.between(-100, kScreen.maxY() + 100))};
  };
  const int free = freeFinger();
  // With all three fingers down there is none to add, so rolls 30 to 41 become moves too. Likewise
  // rolls 70 to 73 fall through to the wait when no finger is free or nothing is on screen.
  if (roll < 30 || (roll < 42 && free < 0)) {
    Command c;
    c.verb = Verb::Move;
    c.finger = anyFinger();
    c.at = somewhere();
    return c;
  }
  if (roll < 42) {
    // Another finger comes down beside the others and stays: on a piece, on the floor, anywhere.
    Command c;
    c.verb = Verb::Touch;
    c.finger = free;
    c.at = somewhere();
    return c;
  }
  if (roll < 70) {
    // Any of them lifts, the first or a later one.
    Command c;
    c.verb = Verb::Release;
    c.finger = anyFinger();
    c.at = fingers_.at(c.finger);
    return c;
  }
  if (roll < 74 && free >= 0 && !targets.empty()) {
    // A free finger taps something (a button, a piece) while the others stay down.
    Command c;
    c.verb = Verb::Touch;
    c.finger = free;
    c.at = targets[random_.below(targets.size())].box.center();
    // The release copies the touch's finger and point, and next() plays it on the following call.
    Command lift = c;
    lift.verb = Verb::Release;
    planned_.push_back(lift);
    return c;
  }
  if (roll < 82) {
    return waitFor(frames(1 + random_.below(90)));
  }
  if (roll < 90) {
    Command c;
    c.verb = Verb::Tilt;
    c.tilt = random_.between(-1, 1);
    return c;
  }
  if (roll < 97) {
    return plain(Verb::Back);
  }
  return plain(Verb::Background);
}

Command Player::childStep(const sim::Simulator& sim) {
  // On the other draws the child plays on with the game in the background.
  if (backgrounded_ && random_.chance(0.4)) {
    return plain(Verb::Foreground);
  }
  const std::vector<Target> targets = targetsOn(sim.scene());
  std::vector<const Target*> buttons;
  std::vector<const Target*> waysOut;
  for (const Target& t : targets) {
    // Ways out are kept from the buttons list, so the frequent button taps miss them; they stay in
    // targets, where the general taps and drags can still hit them.
    if (t.wayOut) {
      waysOut.push_back(&t);
    } else if (t.button) {
      buttons.push_back(&t);
    }
  }
  const auto pointIn = [this](const engine::Rect& box, double spread) {
    // A spread of 0.6 gives a margin of 0.2, so the point lies between 20% and 80% of each side; a
    // spread of 1 covers the whole box.
    const double margin = (1 - spread) / 2;
    // Braces fix the order of the two draws, x before y. As plain function arguments they could
    // swap between compilers and break replay by seed.
    return engine::Vec2{
        static_cast<float>(box.minX() + box.size.width * random_.between(margin, 1 - margin)),
        static_cast<float>(box.minY() + box.size.height * random_.between(margin, 1 - margin)),
    };
  };
  const auto anywhere = [this](float beyond) {
    return engine::Vec2{static_cast<float>(random_.between(-beyond, kScreen.maxX() + beyond)),
                        static_cast<float>(random_.between(-beyond, kScreen.maxY() + beyond))};
  };

  // A band whose list is empty passes its roll on to the next that fits: with no way out, roll 1
  // taps a button, and with no targets at all, rolls 57 to 75 press Back.
  const std::uint64_t roll = random_.below(100);
  if (roll < 2 && !waysOut.empty()) {
    return tapAt(pointIn(waysOut[random_.below(waysOut.size())]->box, 0.6));
  }
  if (roll < 34 && !buttons.empty()) {
    return tapAt(pointIn(buttons[random_.below(buttons.size())]->box, 0.6));
  }
  if (roll < 54 && !targets.empty()) {
    return tapAt(pointIn(targets[random_.below(targets.size())].box, 1));
  }
  if (roll < 57) {
    return tapAt(anywhere(0));
  }
  if (roll < 61 && !targets.empty()) {
    Command c;
    c.verb = Verb::Touch;
    c.at = pointIn(targets[random_.below(targets.size())].box, 1);
    if (random_.chance(0.25)) {
      // A palm: three fingers land at once (in three frames of their own, a child's "at once"),
      // close together, on a thing and round about it.
      ++palms_;
      for (int k = 1; k < kFingers; ++k) {
        Command more = c;
        more.finger = k;
        more.at = c.at + engine::Vec2{static_cast<float>(random_.between(-90, 90)),
                                      static_cast<float>(random_.between(-90, 90))};
        planned_.push_back(more);
      }
    }
    return c;
  }
  if (roll < 74 && !targets.empty()) {
    Command c;
    c.verb = Verb::Drag;
    c.at = pointIn(targets[random_.below(targets.size())].box, 1);
    // Of 20 draws, 10 end on a target's centre, 9 anywhere on the screen and 1 up to 300 beyond
    // its edges.
    const std::uint64_t where = random_.below(20);
    if (where < 10) {
      c.to = targets[random_.below(targets.size())].box.center();
    } else if (where < 19) {
      c.to = anywhere(0);
    } else {
      c.to = anywhere(300);
    }
    c.seconds = frames(1 + random_.below(72));
    return c;
  }
  if (roll < 76) {
    return plain(Verb::Back);
  }
  if (roll < 85) {
    Command c;
    c.verb = Verb::Tilt;
    c.tilt = random_.chance(0.05) ? random_.between(-20, 20) : random_.between(-1, 1);
    return c;
  }
  if (roll < 98) {
    // One wait in ten is long, 120 to 599 frames; the others last 1 to 120.
    return waitFor(random_.chance(0.1) ? frames(120 + random_.below(480)) : frames(1 + random_.below(120)));
  }
  if (roll < 99) {
    return plain(backgrounded_ ? Verb::Foreground : Verb::Background);
  }
  return plain(Verb::Surface);
}

} // namespace soak
