/*
 * Builds a picture of the running game from the simulator's trace and holds looping effects and
 * outside calls against it. Events enter through see(), which numbers the visits, notes who
 * started each loop, and hands changes of scene to sceneChange() and platform calls to
 * outsideCall(). The stack, the active scene and the loop owners are all indexes into visits_, so
 * entries there are appended and never removed. The first breach found is kept as the fault.
 */
#include "tools/soak/watch.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "tools/soak/gate_screen.h"

namespace soak {

namespace {

constexpr const char* kGate = "ScenePersetujuan";
constexpr const char* kSettings = "SceneSetting";

constexpr std::array<std::string_view, 7> kSettingsCalls{"showRate",    "showMail",    "showMore", "showFacebook",
                                                         "showTwitter", "showWebsite", "showUrl"};

bool isSettingsCall(const std::string& method) {
  for (std::string_view m : kSettingsCalls) {
    if (method == m) {
      return true;
    }
  }
  return false;
}

// The gate's screen as it is drawn now (the running scene, which is still the gate while a change of
// scene it asked for waits for the next frame).
GateScreen gateShown() {
  return readGate(engine::director().runningScene());
}

} // namespace

Watch::Watch(sim::Simulator& sim) : sim_(sim) {
  // The sink keeps this object's address, so the Watch must stay alive and in place while the
  // trace can still write events.
  sim_.trace().setSink([this](const engine::Trace::Event& e) { see(e); });
}

// The reference points into visits_ and may dangle once another scene is added; copy the name to
// keep it longer.
const std::string& Watch::sceneName() const {
  return visits_[static_cast<std::size_t>(active_)].name;
}

void Watch::fail(const std::string& message) {
  if (!fault_) {
    fault_ = "at " + engine::Trace::fixed(sim_.time(), 3) + " s: " + message;
  }
}

void Watch::see(const engine::Trace::Event& e) {
  if (e.kind == "bridge") {
    const std::string method = e.text("method");
    if (method != "logEvent") {
      outsideCall(method);
      return;
    }
    visits_.push_back({e.text("arg")});
    made_ = static_cast<int>(visits_.size()) - 1;
    // The new scene owns sounds from here on, while stack_ still ends in the scene being left;
    // sceneChange() relies on that to see where the change came from.
    active_ = made_;
    if (stack_.empty()) {
      // The first scene is run, not changed to: no change of scene is told.
      stack_.push_back(made_);
    }
  } else if (e.kind == "effect") {
    const std::string action = e.text("action");
    if (action == "play" && e.text("name") == "sfx/touch.ogg") {
      ++clicks_;
    }
    if (action == "play" && e.flag("loop")) {
      loopOwners_[e.integer("id")] = active_;
      ++loopsStarted_;
    } else if (action == "stop") {
      loopOwners_.erase(e.integer("id"));
    } else if (action == "stop-all") {
      loopOwners_.clear();
    }
  } else if (e.kind == "sound" && e.text("action") == "shutdown") {
    loopOwners_.clear();
  } else if (e.kind == "scene") {
    ++departures_;
    sceneChange(e.text("action"), e.text("to"));
  } else if (e.kind == "exit") {
    ++departures_;
  }
}

void Watch::sceneChange(const std::string& action, const std::string& to) {
  if (action == "pop") {
    if (!stack_.empty()) {
      stack_.pop_back();
    }
    // An emptied stack falls back to visit 0, the "no scene" entry, so active_ stays a valid
    // index.
    active_ = stack_.empty() ? 0 : stack_.back();
    loopsBelongTo(active_, "as " + to + " comes back");
    return;
  }
  if (made_ == 0 || visits_[static_cast<std::size_t>(made_)].name != to) {
    // A scene that did not report itself as it was made.
    visits_.push_back({to});
    made_ = static_cast<int>(visits_.size()) - 1;
  }
  // Taken only after the push_back above, which may move the elements of visits_.
  Visit& coming = visits_[static_cast<std::size_t>(made_)];
  // Must run before stack_ is updated below, while its top is still the gate.
  if (to == kSettings && !stack_.empty() && visits_[static_cast<std::size_t>(stack_.back())].name == kGate) {
    coming.openedByGate = gateShown().answeredRight();
    if (!coming.openedByGate) {
      fail("the parental gate leads into the parents' settings without the three right answers on its screen");
    }
  }
  loopsBelongTo(made_, "as " + to + " comes in");
  // With visit 1 on the stack and visit 2 coming in, a push gives {1, 2}; any other action
  // replaces the top and gives {2}.
  if (action == "push" || stack_.empty()) {
    stack_.push_back(made_);
  } else {
    stack_.back() = made_;
  }
  active_ = made_;
}

void Watch::outsideCall(const std::string& method) {
  Visit& here = visits_[static_cast<std::size_t>(active_)];
  if (isSettingsCall(method)) {
    if (here.name == kSettings && here.openedByGate) {
      ++outsideCalls_;
      return;
    }
    fail("outside call " + method + " from " + here.name +
         (here.name == kSettings ? ", which was not entered through the gate's right answers"
                                 : ", outside the parents' settings"));
    return;
  }
  if (method == "openOtherApps") {
    // The flag is kept per visit, so entering the gate anew allows one more call.
    if (here.name == kGate && !here.otherAppAsked && gateShown().answeredRight()) {
      here.otherAppAsked = true;
      ++outsideCalls_;
      return;
    }
    fail("outside call openOtherApps from " + here.name +
         (here.name == kGate ? (here.otherAppAsked ? ", a second time for one right answer"
                                                   : " without the three right answers on its screen")
                             : ", outside the parental gate"));
    return;
  }
  fail("outside call " + method + " from " + here.name + ", which no page may make");
}

void Watch::loopsBelongTo(int owner, const std::string& when) {
  for (const auto& [id, name] : sim_.sound().loopingEffects()) {
    const auto known = loopOwners_.find(static_cast<std::int64_t>(id));
    // A loop with no recorded start counts as visit 0, so it is a fault under any real scene. A
    // menu loop from visit 1 likewise fails when visit 2 comes in.
    const int started = known != loopOwners_.end() ? known->second : 0;
    if (started != owner) {
      std::string message = "the looping effect " + name + " started in ";
      message += visits_[static_cast<std::size_t>(started)].name;
      message += " still plays ";
      message += when;
      fail(message);
      return;
    }
  }
}

std::map<std::string, int> Watch::visitsByScene() const {
  std::map<std::string, int> counts;
  // Starts at 1 to leave out the "no scene" entry.
  for (std::size_t i = 1; i < visits_.size(); ++i) {
    counts[visits_[i].name] += 1;
  }
  return counts;
}

void Watch::checkLoops() {
  loopsBelongTo(active_, "while " + sceneName() + " runs");
}

} // namespace soak
