// What the soak keeps an eye on while a session plays, read from the trace as each event is
// written: which scene every looping effect was started in, the changes of scene, and every call
// to the platform with whether a grown-up opened the way to it.
//
// A looping effect belongs to the scene that was being made or was on screen when it started. A
// scene reports itself to the platform (logEvent with its class name) as it is made, before its
// layout and opening run, so every sound from that report on is the new scene's; after a pop, the
// sounds are the uncovered scene's again. Whenever a change of scene is asked for, and after every
// step, each looping effect still playing must belong to the scene that runs (or is coming in):
// one from an earlier scene is a loop its scene left playing.
//
// A platform call other than logEvent is an outside call. The parents' settings may make theirs
// (showRate, showMail, showMore, showFacebook, showTwitter, showWebsite, showUrl) only in a visit
// entered from the parental gate while its screen showed the three right answers; the gate itself
// may ask for one other app (openOtherApps) while its screen shows the right answers. Any other
// outside call is a fault, and so is a gate that lets anyone into the settings with wrong answers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/trace.h"

namespace sim {
class Simulator;
}

namespace soak {

class Watch {
public:
  // Becomes the sink of the simulator's trace.
  explicit Watch(sim::Simulator& sim);

  // After a step: every looping effect playing belongs to the scene that runs.
  void checkLoops();
  // The first fault seen, if any.
  [[nodiscard]] const std::optional<std::string>& fault() const { return fault_; }
  // Changes of scene asked for and ends of the game so far: a scene was left when this grew.
  [[nodiscard]] std::int64_t departures() const { return departures_; }
  // The scene that runs (or is coming in): its class name and a number no other visit shares.
  [[nodiscard]] const std::string& sceneName() const;
  [[nodiscard]] int visit() const { return active_; }

  // What the session met, for the soak's summary.
  [[nodiscard]] std::map<std::string, int> visitsByScene() const;
  [[nodiscard]] int outsideCallsLetThrough() const { return outsideCalls_; }
  [[nodiscard]] int loopsStarted() const { return loopsStarted_; }
  // Button clicks ("sfx/touch") heard so far.
  [[nodiscard]] int clicks() const { return clicks_; }

private:
  struct Visit {
    std::string name;
    // The settings entered from a gate that showed the right answers.
    bool openedByGate = false;
    // The gate asked for another app already.
    bool otherAppAsked = false;
  };
  void see(const engine::Trace::Event& e);
  void sceneChange(const std::string& action, const std::string& to);
  void outsideCall(const std::string& method);
  void loopsBelongTo(int owner, const std::string& when);
  void fail(const std::string& message);

  sim::Simulator& sim_;
  // Every scene made in this session, by visit number (0: none yet).
  std::vector<Visit> visits_{Visit{"no scene"}};
  // The director's stack of scenes, as visit numbers.
  std::vector<int> stack_;
  // The scene made last (it reported itself), which the next change of scene brings in.
  int made_ = 0;
  // Whose sounds start now.
  int active_ = 0;
  // The visit each looping effect started in, by effect id.
  std::map<std::int64_t, int> loopOwners_;
  std::int64_t departures_ = 0;
  int outsideCalls_ = 0;
  int loopsStarted_ = 0;
  int clicks_ = 0;
  std::optional<std::string> fault_;
};

} // namespace soak
