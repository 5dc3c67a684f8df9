// Each scene's own game as its tests play it, by touches and time from what the screen shows, up to
// its result panel: the scenes' play… helpers (testkit/<the scene's folder>/play.h), by the scene's
// class name. The ways-out test (tests/chain) reaches every panel with them, the soak (tools/soak)
// plays the scenes through with them now and then. A scene built without a helper here has none
// yet.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "hosts/sim/simulator.h"

namespace play {

using SceneGame = ::testing::AssertionResult (*)(sim::Simulator&);

// The game of the scene of that class, nullptr when it has none. The luggage scanner's ends as the
// body scanner is asked for, the telephone's after a few keys (neither has a panel); every other
// returns with the panel's Continue up.
[[nodiscard]] SceneGame sceneGame(const std::string& className);

} // namespace play
