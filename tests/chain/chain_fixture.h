// What the chain tests share: a case goes on from every result panel either by its Continue button
// or by the back key, and looks at the screens the game reported and the music playing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/game_test.h"
#include "testkit/play.h"

namespace chain {

struct Onward {
  const char* name;
  bool byBackKey; // the back key acts as Continue once a panel shows
};

inline void PrintTo(const Onward& onward, std::ostream* out) {
  *out << onward.name;
}

class ChainFixture : public GameTest, public ::testing::WithParamInterface<Onward> {
protected:
  // Leaves the panel on screen the way this case goes on.
  void goOn() {
    if (GetParam().byBackKey) {
      sim.back();
    } else {
      sim.tap(play::centre(play::continueButton(sim)));
    }
  }
  ::testing::AssertionResult goOnTo(const std::string& next) {
    if (play::continueButton(sim) == nullptr) {
      return ::testing::AssertionFailure() << "no Continue button in " << sim.sceneName();
    }
    goOn();
    return play::waitForScene(sim, next, 1);
  }
  [[nodiscard]] std::vector<std::string> screensReported() const {
    std::vector<std::string> names;
    for (const auto& e : sim.events("bridge", "method", "logEvent")) {
      names.push_back(e.text("arg"));
    }
    return names;
  }
  std::string music() { return sim.sound().music(); }
};

} // namespace chain
