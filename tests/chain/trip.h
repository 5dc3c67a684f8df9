// The trip from launch as far as it is built, played by touches alone: the scenes' own play…
// helpers one after another. The chain tests and the game benchmark (bench/game) share it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "activities/check_in/play.h"
#include "activities/ticket_counter/play.h"
#include "hosts/sim/simulator.h"
#include "support/play.h"

namespace chain {

// Launch, the menu's Play, the ticket counter, Continue, the check-in desks: returns with the
// check-in desks' Continue button up.
inline ::testing::AssertionResult playFromLaunchToCheckInPanel(sim::Simulator& sim) {
  for (const auto& step : std::vector<std::function<::testing::AssertionResult()>>{
           [&] { return play::launchToMenu(sim); }, [&] { return play::playFromMenu(sim); },
           [&] { return ticket_counter::playSceneBermain1(sim); },
           [&] { return play::continueTo(sim, "SceneBermain2"); }, [&] { return check_in::playSceneBermain2(sim); }}) {
    if (auto r = step(); !r) {
      return r;
    }
  }
  return ::testing::AssertionSuccess();
}

} // namespace chain
